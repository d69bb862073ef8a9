#include "FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace kestrel {

// fontconfig sets up its configuration once, safely from any thread: the
// later calls, Qt's among them, use the one read here.
TFontWarmUp::TFontWarmUp() : FThread([] { FcInit(); }) {}

TFontWarmUp::~TFontWarmUp() {
    Wait();
}

void TFontWarmUp::Wait() {
    if (FThread.joinable())
        FThread.join();
}

} // namespace kestrel
