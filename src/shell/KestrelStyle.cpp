#include "KestrelStyle.h"

#include "FlatDrawing.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace kestrel {

namespace {

// Two chevrons side by side, each `size` / 4 wide, pointing right for a
// horizontal bar and down for a vertical one. Set pixel by pixel: a
// painter on each of the three bars' pictures cost a tenth of a
// millisecond at every start.
QPixmap Chevrons(int size, const QColor& color, Qt::Orientation bar) {
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const QRgb ink = qPremultiply(color.rgba());
    const int half = size / 4;
    const int mid = size / 2;
    const auto set = [&](int x, int y) {
        // Pointing down: the right-pointing picture turned a quarter clockwise.
        if (bar == Qt::Horizontal)
            picture.setPixel(x, y, ink);
        else
            picture.setPixel(size - 1 - y, x, ink);
    };
    for (int left : {size / 4 - 1, size / 2 - 1}) {
        for (int i = 0; i < half; ++i) {
            set(left + i, mid - half + i);
            set(left + i, mid + half - i - 1);
        }
    }
    return QPixmap::fromImage(picture);
}

} // namespace

QIcon TKestrelStyle::ExtensionIcon(Qt::Orientation bar, const QColor& color) {
    QIcon icon;
    for (int size : {8, 16})
        icon.addPixmap(Chevrons(size, color, bar));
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
