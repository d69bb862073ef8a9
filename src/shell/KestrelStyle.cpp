#include "KestrelStyle.h"

#include "FlatDrawing.h"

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

namespace {

// Draws with `draw` on `painter`, by way of a flat recording when it can be
// made.
void DrawFlatWhereItCan(QPainter& painter, const std::function<void(QPainter&)>& draw) {
    TFlatDrawing flat;
    if (flat.Record(painter, draw))
        flat.Replay(painter);
    else
        draw(painter);
}

} // namespace

void TKestrelStyle::drawControl(ControlElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    if (element != CE_ToolBar || !painter)
        return QProxyStyle::drawControl(element, option, painter, widget);
    DrawFlatWhereItCan(
        *painter, [&](QPainter& on) { QProxyStyle::drawControl(element, option, &on, widget); });
}

void TKestrelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                       QPainter* painter, const QWidget* widget) const {
    if (control != CC_ScrollBar || !painter)
        return QProxyStyle::drawComplexControl(control, option, painter, widget);
    DrawFlatWhereItCan(*painter, [&](QPainter& on) {
        QProxyStyle::drawComplexControl(control, option, &on, widget);
    });
}

} // namespace kestrel
