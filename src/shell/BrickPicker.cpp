// The brush picker: painting and clicks.
#include "BrickPicker.h"

#include "KestrelMessage.h"
#include "MapView.h"

#include <QMouseEvent>
#include <QPainter>

namespace kestrel {

// Shows the editor's bricks through an image buffer and turns mouse presses into brush choices.
// Both handlers work on the shared editor: painting reads its picker layout and position, and a
// press lets it choose the brush before Picked hears of it.
TBrickPicker::TBrickPicker(TEditor& editor, const TMapRenderer& renderer, QWidget* parent)
    : QWidget(parent), FEditor(editor), FRenderer(renderer) {
    setObjectName(QStringLiteral("Picker"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TBrickPicker::paintEvent(QPaintEvent*) {
    RunGuarded(this, [&] {
        const TEditorState& state = FEditor.State;
        FRenderer.PaintPicker(FBackBuffer, width(), height(), state.PickerLayout, state.PickerCol,
                              state.PickerRow, FEditor.Map.HasPalette());
        QPainter painter(this);
        // WA_OpaquePaintEvent stops Qt from clearing the widget first, so pixels that a buffer of
        // another size would leave uncovered are filled here.
        if (FBackBuffer.size() != size())
            painter.fillRect(rect(), Qt::black);
        painter.drawImage(0, 0, FBackBuffer);
    });
}

void TBrickPicker::mousePressEvent(QMouseEvent* event) {
    // Buttons other than right and middle count as left.
    TMouseButton button = TMouseButton::Left;
    if (event->button() == Qt::RightButton)
        button = TMouseButton::Right;
    else if (event->button() == Qt::MiddleButton)
        button = TMouseButton::Middle;
    const QPoint p = event->position().toPoint();
    RunGuarded(this, [&] {
        FEditor.PickerPress(button, TMapView::ShiftOf(event->buttons(), event->modifiers()), p.x(),
                            p.y());
        if (Picked)
            Picked(FEditor.State.Brush);
    });
}

} // namespace kestrel
