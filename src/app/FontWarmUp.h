// TFontWarmUp: reads the system's font configuration on a helper thread.
// Reading it (dozens of configuration files and the font caches) is the
// largest single cost of the editor's start; the helper does it while the
// application connects to the display, and the window finds it done.
// TApplicationFontWarmUp then, once the application exists, has Qt list
// the fonts and match the application's font, while the window builds its
// first widgets: the list and the matches are shared by every thread, so
// the window's own first text costs half as much.
#pragma once

#include <thread>

namespace kestrel {

class TFontWarmUp {
public:
    TFontWarmUp();
    ~TFontWarmUp();
    TFontWarmUp(const TFontWarmUp&) = delete;
    TFontWarmUp& operator=(const TFontWarmUp&) = delete;

    // Returns once the configuration is read. Called before the first widget
    // asks for a font, so the window never reads it a second time alongside.
    void Wait();

private:
    std::thread FThread;
};

class TApplicationFontWarmUp {
public:
    // Made once the application object exists; gone before it goes.
    TApplicationFontWarmUp();
    ~TApplicationFontWarmUp();
    TApplicationFontWarmUp(const TApplicationFontWarmUp&) = delete;
    TApplicationFontWarmUp& operator=(const TApplicationFontWarmUp&) = delete;

private:
    std::thread FThread;
};

} // namespace kestrel
