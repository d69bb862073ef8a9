#include "FontWarmUp.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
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

// Qt's font list and its matches are made under its font database's lock,
// safely from any thread; the engines this thread loads are its own.
TApplicationFontWarmUp::TApplicationFontWarmUp()
    : FThread([] {
          QFontDatabase::families();
          const QFontMetrics metrics(QGuiApplication::font());
          metrics.height();
          metrics.horizontalAdvance(QStringLiteral("Pen mode"));
      }) {}

TApplicationFontWarmUp::~TApplicationFontWarmUp() {
    FThread.join();
}

} // namespace kestrel
