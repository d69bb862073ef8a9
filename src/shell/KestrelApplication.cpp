// The editor's application object and its last-resort error handler.
#include "KestrelApplication.h"

#include "KestrelMessage.h"

TKestrelApplication::TKestrelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TKestrelApplication::notify(QObject* receiver, QEvent* event) {
    bool result = false;
    // An error out of a handler ends that handler only; the program goes on.
    RunGuarded(activeWindow(), [&] { result = QApplication::notify(receiver, event); });
    return result;
}
