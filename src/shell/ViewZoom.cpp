// The zoom of the map view: the four zoom commands, Ctrl+wheel (through
// the view) and the level's panel in the status bar.
#include "KestrelMessage.h"
#include "MainWindow.h"
#include "MapView.h"

#include <QLabel>
#include <QStatusBar>

namespace kestrel {

void TMainWindow::ZoomCommand(TCmd cmd) {
    const TViewport& scroll = FEditor->Viewport;
    int level = scroll.Zoom;
    switch (cmd) {
    case TCmd::ZoomIn:
        level = TViewport::ZoomStep(level, 1);
        break;
    case TCmd::ZoomOut:
        level = TViewport::ZoomStep(level, -1);
        break;
    case TCmd::ZoomReset:
        level = ZoomFull;
        break;
    case TCmd::ZoomFit:
        level = scroll.FitZoom();
        break;
    default:
        return;
    }
    ZoomAround(level, QPoint(scroll.ViewWidth / 2, scroll.ViewHeight / 2));
}

void TMainWindow::ZoomAround(int level, const QPoint& at) {
    TEditor& ed = *FEditor;
    RunGuarded(this, [&] {
        ed.Viewport.ZoomAround(level, at.x(), at.y());
        // As after an edge scroll: the cursor cell and a drag in progress
        // follow the map under the mouse.
        ed.MapMove(ed.State.LastShift, ed.State.LastMouseX, ed.State.LastMouseY);
        UpdateZoomStatus();
        MapView->Invalidate();
    });
}

void TMainWindow::BuildZoomStatus() {
    StatusZoom = new QLabel(StatusBar);
    StatusZoom->setObjectName(QStringLiteral("StatusZoom"));
    StatusZoom->setFixedWidth(60);
    StatusZoom->setFrameShape(QFrame::Panel);
    StatusZoom->setFrameShadow(QFrame::Sunken);
    StatusZoom->setAlignment(Qt::AlignCenter);
    StatusBar->addWidget(StatusZoom);
    UpdateZoomStatus();
}

// "12.5%", "25%", ... "200%".
void TMainWindow::UpdateZoomStatus() {
    if (!StatusZoom || !FEditor)
        return;
    const int tenths = FEditor->Viewport.Zoom * 125; // of a per cent
    StatusZoom->setText(tenths % 10 == 0
                            ? QStringLiteral("%1%").arg(tenths / 10)
                            : QStringLiteral("%1.%2%").arg(tenths / 10).arg(tenths % 10));
}

} // namespace kestrel
