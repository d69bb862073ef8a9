// The dialogs open centred on the screen, not over the main window.
#include "ScreenCentre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kestrel {

void CentreOnScreen(QWidget& window) {
    const QWidget* parent = window.parentWidget();
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The platform window gives the frame its size.
    window.winId();
    const QSize frame = window.frameGeometry().size();
    window.move(area.left() + (area.width() - frame.width()) / 2,
                area.top() + (area.height() - frame.height()) / 2);
}

} // namespace kestrel
