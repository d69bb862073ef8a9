// TKestrelApplication: the editor's QApplication. It sets the editor's style,
// window icon and thread use, and its notify is the last line of the general
// error handler: no error escapes an event handler.
#pragma once

#include <QApplication>
#include <QIcon>

namespace kestrel {

class TKestrelApplication : public QApplication {
public:
    TKestrelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The window icon in the sizes window managers show.
    static QIcon WindowIcon();
    static constexpr int WindowIconSizes[] = {16, 24, 32, 48, 64};
    // The most threads Qt's painting may use.
    static constexpr int PaintThreads = 2;
};

} // namespace kestrel
