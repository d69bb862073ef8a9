// TPaintArea: painting and mouse presses handed to the owning dialog.
#include "PaintArea.h"

#include <QMouseEvent>
#include <QPainter>

namespace kestrel {

void TPaintArea::paintEvent(QPaintEvent* event) {
    if (OnPaint) {
        QPainter painter(this);
        OnPaint(painter);
    }
    QFrame::paintEvent(event);
}

void TPaintArea::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown)
        OnMouseDown(*event);
    else
        QFrame::mousePressEvent(event);
}

} // namespace kestrel
