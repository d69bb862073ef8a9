// TMapView: the map view. Draws the map through the renderer into
// a back buffer, repaints when the engine's Changed signal says the map
// view changed, and hands its mouse events to the editing engine.
#pragma once

#include "Editor.h"
#include "MapRenderer.h"

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <optional>

class QMouseEvent;

namespace kestrel {

class TMapView : public QWidget {
    Q_OBJECT
public:
    TMapView(TEditor& editor, const TMapRenderer& renderer, QWidget* parent = nullptr);

    // The pop-up menu is asked for at this global point.
    std::function<void(const QPoint&)> PopupRequested;
    // The view's size changed.
    std::function<void()> Resized;
    // Ctrl+wheel: zoom in (steps > 0) or out around this view point.
    std::function<void(int, const QPoint&)> ZoomWheel;
    // Runs once, after the first paint.
    std::function<void()> FirstPaint;

    // Asks for a repaint of what changed since the view was last brought up
    // to date: the changed parts, or a scroll of the window's pixels and
    // the strips it uncovers.
    void Invalidate();

    static TShiftState ShiftOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

    // The map cell under the mouse; none while the mouse is off the view or
    // over the view beyond the map's edges.
    std::optional<QPoint> CellUnderMouse() const;

protected:
    // The tool-tip over a marked cell gives its problems' messages.
    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Press(QMouseEvent* event, TShiftState extra);
    TRenderInputs Inputs() const;
    // The view's part of the window's backing store as an image sharing its
    // pixels, or a null image where the painter draws elsewhere.
    QImage Surface(QPainter& painter) const;
    void PaintSurface(QImage& surface, const QRegion& region);

    TEditor& FEditor;
    const TMapRenderer& FRenderer;
    // What the window's pixels show once the pending repaints are done.
    TDrawnScene FDrawn;
    TDrawnScene FSpareScene;
    // The next paint draws everything, not only the region Qt asks for.
    bool FPendingWhole = true;
    // Only for painters that do not draw into the window (grab, render).
    QImage FBackBuffer;
    bool FPainted = false;
    // The part of a wheel notch not scrolled yet (touchpads send fractions).
    QPoint FWheelRest;
    // The mouse is over the view (it moved here since it last left).
    bool FMouseInside = false;
    // Last, so it ends before anything it repaints goes.
    TChangeSignal::TSubscription FEditorChanges;
};

} // namespace kestrel
