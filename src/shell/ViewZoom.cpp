// The zoom of the map view: the four zoom commands, Ctrl+wheel (through
// the view) and the level's panel in the status bar.
#include "KestrelMessage.h"
#include "MainForm.h"
#include "MapView.h"

#include <QLabel>
#include <QStatusBar>

void TMainForm::ZoomActExecute(TCmd cmd) {
    const TMyScroll& scroll = FEditor->Scroll;
    int level = scroll.Zoom;
    switch (cmd) {
    case TCmd::ZoomInAct:
        level = TMyScroll::ZoomStep(level, 1);
        break;
    case TCmd::ZoomOutAct:
        level = TMyScroll::ZoomStep(level, -1);
        break;
    case TCmd::ZoomResetAct:
        level = ZoomFull;
        break;
    case TCmd::ZoomFitAct:
        level = scroll.FitZoom();
        break;
    default:
        return;
    }
    ZoomAround(level, QPoint(scroll.ViewWidth / 2, scroll.ViewHeight / 2));
}

void TMainForm::ZoomAround(int level, const QPoint& at) {
    TEditor& ed = *FEditor;
    RunGuarded(this, [&] {
        ed.Scroll.ZoomAround(level, at.x(), at.y());
        // As after an edge scroll: the cursor cell and a drag in progress
        // follow the map under the mouse.
        ed.ImageMouseMove(ed.State.LastShift, ed.State.LastMouseX, ed.State.LastMouseY);
        UpdateZoomStatus();
        RedrawMap();
    });
}

void TMainForm::BuildZoomStatus() {
    StatusZoom = new QLabel(Status);
    StatusZoom->setObjectName(QStringLiteral("StatusZoom"));
    StatusZoom->setFixedWidth(60);
    StatusZoom->setFrameShape(QFrame::Panel);
    StatusZoom->setFrameShadow(QFrame::Sunken);
    StatusZoom->setAlignment(Qt::AlignCenter);
    Status->addWidget(StatusZoom);
    UpdateZoomStatus();
}

// "12.5%", "25%", ... "200%".
void TMainForm::UpdateZoomStatus() {
    if (!StatusZoom || !FEditor)
        return;
    const int tenths = FEditor->Scroll.Zoom * 125; // of a per cent
    StatusZoom->setText(tenths % 10 == 0
                            ? QStringLiteral("%1%").arg(tenths / 10)
                            : QStringLiteral("%1.%2%").arg(tenths / 10).arg(tenths % 10));
}
