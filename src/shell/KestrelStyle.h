// TKestrelStyle: the desktop's own style with the editor's pictures for the
// tool bar and menu bar extension buttons. The style's own pictures are PNG
// files whose reading loads every image format plugin, a cost paid at every
// start for buttons that only show when a bar overflows. Tool bars and
// scroll bars look as the style draws them, drawn with cheaper strokes
// where they can be (FlatDrawing.h).
#pragma once

#include <QProxyStyle>

namespace kestrel {

class TKestrelStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Wraps the style named `baseKey`, the one the application would use.
    explicit TKestrelStyle(const QString& baseKey) : QProxyStyle(baseKey) {}
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

    // The double chevron of an overflowing bar: pointing right for a
    // horizontal bar, down for a vertical one; drawn in `color`.
    static QIcon ExtensionIcon(Qt::Orientation bar, const QColor& color);
};

} // namespace kestrel
