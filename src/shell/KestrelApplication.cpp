// The editor's application object: its look and thread use, and the
// last-resort error handler.
#include "KestrelApplication.h"

#include "ImageStrips.h"
#include "KestrelMessage.h"
#include "KestrelStyle.h"

#include <QPixmap>
#include <QStyle>
#include <QThread>
#include <QThreadPool>
#include <algorithm>

namespace kestrel {

TKestrelApplication::TKestrelApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The menu bar stays in the window, as the editor's layout has it, also
    // on desktops with a global menu: asking the desktop for one is a
    // message bus round trip before the window can show.
    setAttribute(Qt::AA_DontUseNativeMenuBar);
    // The style the user chose or the desktop's, with the editor's pictures.
    setStyle(new TKestrelStyle(style()->name()));
    // Qt fills large areas on a pool of threads, one per core. The editor's
    // widgets are small, so on a many-core machine the first frame would
    // wait for a dozen threads to start for no gain.
    QThreadPool::globalInstance()->setMaxThreadCount(
        std::min(PaintThreads, QThread::idealThreadCount()));
    setWindowIcon(WindowIcon());
}

// Ready to draw from the build; the large PNG, scaled, stands in for a
// missing one.
QIcon TKestrelApplication::WindowIcon() {
    QIcon icon;
    for (int size : WindowIconSizes) {
        QImage picture = TImageStrips::BuiltInPicture(
            QStringLiteral(":/kestrel/ready/kestrel-%1.argb").arg(size),
            QStringLiteral(":/kestrel/kestrel.png"));
        if (picture.size() != QSize(size, size))
            picture = picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

bool TKestrelApplication::notify(QObject* receiver, QEvent* event) {
    bool result = false;
    // An error out of a handler ends that handler only; the program goes on.
    RunGuarded(activeWindow(), [&] { result = QApplication::notify(receiver, event); });
    return result;
}

} // namespace kestrel
