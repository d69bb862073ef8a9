#include "KestrelStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace kestrel {

namespace {

// Two chevrons side by side, each `size` / 4 wide, pointing right.
QPixmap Chevrons(int size, const QColor& color) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(color);
    const int half = size / 4;
    const int mid = size / 2;
    for (int left : {size / 4 - 1, size / 2 - 1}) {
        for (int i = 0; i < half; ++i) {
            painter.drawPoint(left + i, mid - half + i);
            painter.drawPoint(left + i, mid + half - i - 1);
        }
    }
    return pixmap;
}

} // namespace

QIcon TKestrelStyle::ExtensionIcon(Qt::Orientation bar, const QColor& color) {
    QIcon icon;
    for (int size : {8, 16}) {
        QPixmap pixmap = Chevrons(size, color);
        if (bar == Qt::Vertical)
            pixmap = pixmap.transformed(QTransform().rotate(90));
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon TKestrelStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                  const QWidget* widget) const {
    if (which == SP_ToolBarHorizontalExtensionButton ||
        which == SP_ToolBarVerticalExtensionButton) {
        const QPalette palette = widget ? widget->palette() : QApplication::palette();
        return ExtensionIcon(which == SP_ToolBarHorizontalExtensionButton ? Qt::Horizontal
                                                                          : Qt::Vertical,
                             palette.color(QPalette::ButtonText));
    }
    return QProxyStyle::standardIcon(which, option, widget);
}

} // namespace kestrel
