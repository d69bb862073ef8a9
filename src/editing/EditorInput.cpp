// TEditor: the dispatch of the map view's mouse events and of the keys to
// the tools of the current edit mode.
#include "Editor.h"

namespace kestrel {

namespace {

constexpr int KeyScrollStep = 30; // view pixels

bool Has(TShiftState shift, TShiftFlag flag) {
    return (shift & flag) != 0;
}

} // namespace

// A press acts on the cell of the last mouse move; only the handle test of
// object mode looks at the press's own point.
void TEditor::MapPress(TMouseButton, TShiftState shift, int x, int y) {
    // Two buttons never share a gesture: what the last press started ends
    // here, recorded, at the cell it had reached.
    EndGesture();
    State.LastMouseX = x;
    State.LastMouseY = y;
    State.LastShift = shift;
    State.StrokeChanged = false;
    if (FCellPick && Has(shift, ssLeft) && !Has(shift, ssMiddle) && !Has(shift, ssRight)) {
        // The eyedropper's press takes the brick and starts nothing.
        const auto picked = std::move(FCellPick);
        FCellPick = nullptr;
        UpdateCursorShape();
        picked(FBrickFinder.ShownBrick(State.CursorX, State.CursorY));
        Changed.Emit(chMapView);
        return;
    }
    if (Has(shift, ssMiddle)) {
        State.PanStartX = x;
        State.PanStartY = y;
        State.DragAnchorX = Viewport.ScrollX;
        State.DragAnchorY = Viewport.ScrollY;
        State.Gesture = TGesture::Pan;
    } else if (Has(shift, ssRight)) {
        // The window opens the context menu.
    } else if (Has(shift, ssDouble)) {
        // The second press of a double click does nothing else in any mode.
        if (State.EditMode == emSelObj && Settings.DoubleClickOpensTriggerTarget &&
            !State.Selection.empty() && FPropertyRows.HasPropRow(QStringLiteral("target")) &&
            FPropertyRows.HasPropRow(QStringLiteral("wait"))) {
            RecordEdit(QStringLiteral("Trigger target"), [this] {
                Host().EditTriggerTarget(State.Selection);
                return true;
            });
            FPropertyRows.BuildPropList();
            Changed.Emit(chPropRows);
        }
    } else if (Has(shift, ssLeft)) {
        if (Has(shift, ssCtrl)) {
            if (State.EditMode == emBrickArray)
                ChangeEditMode(TCmd::Pen);
            State.BandActive = true;
            State.Gesture = TGesture::Band;
            State.SelX1 = State.SelX2 = State.CursorX;
            State.SelY1 = State.SelY2 = State.CursorY;
        } else {
            LeftPress(x, y);
        }
    }
    Changed.Emit(chMapView);
    UpdateActionStates();
    Changed.Emit(chCommands);
}

// Left button without Ctrl, by the first of Alt, Shift, none.
void TEditor::LeftPress(int x, int y) {
    const TShiftState shift = State.LastShift;
    const TEditMode mode = State.EditMode;
    if (Has(shift, ssAlt)) {
        if (IsBrickMode(mode))
            FBrushTools.PickBrush();
        else if (mode == emSelObj)
            FObjectTools.SetTeleportDestination();
        return;
    }
    if (Has(shift, ssShift)) {
        if (mode == emPen || mode == emClear) {
            FBrushTools.PaintCursorCell(0);
            State.Gesture = TGesture::Stroke;
        } else if (mode == emSelObj) {
            FObjectTools.ObjectToggle();
            if (State.Dragging)
                StartDrag(TGesture::ObjectDrag);
        }
        return;
    }
    switch (mode) {
    case emPen:
        FBrushTools.PenPress();
        State.Gesture = TGesture::Stroke;
        break;
    case emClear:
        FBrushTools.PaintCursorCell(0);
        State.Gesture = TGesture::Stroke;
        break;
    case emFrame:
    case emBar:
        FBrushTools.StartRectangle();
        State.Gesture = TGesture::Rectangle;
        break;
    case emFill:
        FBrushTools.FloodFillAtCursor();
        break;
    case emFillAll:
        FBrushTools.ReplaceAllAtCursor();
        break;
    case emSelObj:
        FObjectTools.ObjectPress(x, y);
        if (State.Dragging)
            StartDrag(TGesture::ObjectDrag);
        break;
    case emSelLoc:
        FObjectTools.LocationPress();
        if (State.Dragging)
            StartDrag(TGesture::LocationDrag);
        break;
    case emBrickArray:
        FBrushTools.BlockPress();
        // Outside the block the press dropped it and goes on as a pen
        // stroke.
        State.Gesture = State.Dragging ? TGesture::BlockDrag : TGesture::Stroke;
        break;
    }
}

void TEditor::MapMove(TShiftState shift, int x, int y) {
    State.LastMouseX = x;
    State.LastMouseY = y;
    State.LastShift = shift;
    bool redraw = false;
    const int oldX = State.CursorX;
    const int oldY = State.CursorY;
    const int c = Viewport.ColumnAt(x);
    const int r = Viewport.RowAt(y);
    const bool cellChanged = c != State.CursorX || r != State.CursorY;
    if (cellChanged) {
        State.CursorX = c;
        State.CursorY = r;
        redraw = true;
    }
    UpdateCursorShape();
    // Only the gesture in progress follows the mouse: a button still held
    // after its gesture ended does nothing.
    const TGesture gesture = State.Gesture;
    if (gesture == TGesture::Band || gesture == TGesture::Rectangle) {
        State.SelX2 = State.CursorX;
        State.SelY2 = State.CursorY;
        redraw = true;
    } else if (gesture == TGesture::Pan) {
        Viewport.SetScrollX(State.DragAnchorX + Viewport.MapDistance(State.PanStartX - x));
        Viewport.SetScrollY(State.DragAnchorY + Viewport.MapDistance(State.PanStartY - y));
        CursorFollowsScroll();
        redraw = true;
    } else if (gesture != TGesture::None) {
        if (State.EditMode == emBrickArray && !State.Dragging) {
            // The block was not grabbed (Space, or a press that did not
            // start a drag): it follows from where the mouse was, not from
            // an anchor left by an earlier drag or a middle-button pan.
            State.DragAnchorX = oldX - State.SelX1;
            State.DragAnchorY = oldY - State.SelY1;
        }
        LeftMove(shift, cellChanged, redraw);
    }
    if (redraw)
        Changed.Emit(chMapView);
    UpdateStatusBar();
}

// A move with the left button (or Space) held.
void TEditor::LeftMove(TShiftState shift, bool cellChanged, bool& redraw) {
    redraw = true;
    if (Has(shift, ssShift)) {
        if (State.EditMode == emPen)
            FBrushTools.PaintCursorCell(0);
        return;
    }
    if (Has(shift, ssAlt) || Has(shift, ssCtrl))
        return;
    switch (State.EditMode) {
    case emPen:
        FBrushTools.PaintCursorCell(State.Brush);
        break;
    case emClear:
        FBrushTools.PaintCursorCell(0);
        break;
    case emSelObj:
        if (!State.Dragging) {
            redraw = cellChanged;
            break;
        }
        FObjectTools.DragStep();
        if (cellChanged)
            State.StrokeChanged = true;
        break;
    case emSelLoc:
        if (!State.Dragging || !State.SelLocation) {
            redraw = cellChanged;
            break;
        }
        State.SelLocation->SetX(State.CursorX);
        State.SelLocation->SetY(State.CursorY);
        if (cellChanged)
            State.StrokeChanged = true;
        break;
    case emBrickArray:
        FBrushTools.PlaceBlock();
        break;
    case emFrame:
    case emBar:
    case emFill:
    case emFillAll:
        redraw = cellChanged;
        break;
    }
}

void TEditor::MapRelease(TMouseButton button, TShiftState shift, int x, int y) {
    State.LastMouseX = x;
    State.LastMouseY = y;
    State.LastShift = shift;
    if (!ReleaseEndsGesture(button)) {
        RefreshEditorUI();
        Changed.Emit(chMapView);
        return;
    }
    if (State.Gesture == TGesture::Band) {
        State.BandActive = false;
        if (State.SelX1 > State.SelX2)
            std::swap(State.SelX1, State.SelX2);
        if (State.SelY1 > State.SelY2)
            std::swap(State.SelY1, State.SelY2);
        if (IsBrickMode(State.EditMode))
            FBrushTools.LiftBlock();
        else if (State.EditMode == emSelObj)
            FObjectTools.BandSelect();
    }
    FinishGesture();
    RefreshEditorUI();
    Changed.Emit(chMapView);
}

// An object or location drag records what it changed from here.
void TEditor::StartDrag(TGesture gesture) {
    State.Gesture = gesture;
    FObjectTools.DragStarts();
}

// A gesture ends with the release of the button that started it; Space
// painting ends with the key.
bool TEditor::ReleaseEndsGesture(TMouseButton button) const {
    switch (State.Gesture) {
    case TGesture::None:
    case TGesture::SpaceStroke:
        return false;
    case TGesture::Pan:
        return button == TMouseButton::Middle;
    default:
        return button == TMouseButton::Left;
    }
}

// What the release of the gesture's button does after the band's own step.
void TEditor::FinishGesture() {
    const TGesture gesture = State.Gesture;
    State.Gesture = TGesture::None;
    State.BandActive = false;
    switch (gesture) {
    case TGesture::Stroke:
    case TGesture::SpaceStroke:
        // A Clear stroke is undoable on its own, like a pen stroke; left
        // unrecorded it would be undone together with the next edit.
        if (State.StrokeChanged && (State.EditMode == emPen || State.EditMode == emClear))
            Snapshot(QStringLiteral("Brick Paint"));
        break;
    case TGesture::Rectangle:
        if (State.StrokeChanged)
            FBrushTools.FinishRectangle();
        break;
    case TGesture::ObjectDrag:
        FObjectTools.DragFinish();
        break;
    case TGesture::LocationDrag:
        FObjectTools.LocationDragFinish();
        break;
    case TGesture::BlockDrag:
        FBrushTools.PlaceBlock();
        break;
    case TGesture::None:
    case TGesture::Band:
    case TGesture::Pan:
        break;
    }
    State.Dragging = false;
    State.StrokeChanged = false;
}

// Interrupted, a band is dropped: it has changed nothing, and lifting or
// selecting under it would hand the interrupting input something the user
// never let go of.
void TEditor::EndGesture() {
    State.SpaceHeld = false;
    if (State.Gesture == TGesture::None)
        return;
    FinishGesture();
    RefreshEditorUI();
    Changed.Emit(chMapView);
}

// ---- Keys -----------------------------------------------------------------

void TEditor::KeyDown(int key, TShiftState) {
    switch (key) {
    case vkLeft:
    case vkUp:
    case vkRight:
    case vkDown:
        if (IsBrickMode(State.EditMode)) {
            FBrushTools.PickerKey(key);
            return;
        }
        // A nudge moves what is selected, not a drag half done.
        EndGesture();
        if (State.EditMode == emSelObj)
            FObjectTools.NudgeObjects(key);
        else if (State.EditMode == emSelLoc)
            FObjectTools.NudgeLocation(key);
        else
            FBrushTools.NudgeBlock(key);
        Changed.Emit(chMapView);
        return;
    case vkSpace:
        SpaceKey();
        return;
    default:
        return;
    }
}

// Space stamps the brush once (only over a smaller value) or clears the
// cell, then makes mouse moves paint as if the left button were held; in
// brick-array mode the block follows the mouse. Key repeats stamp into the
// Space stroke already going.
void TEditor::SpaceKey() {
    const TEditMode mode = State.EditMode;
    const bool painting = mode == emPen || mode == emClear;
    if (State.Gesture == TGesture::SpaceStroke) {
        State.SpaceHeld = true;
        if (painting && FBrushTools.StampCursorCell())
            State.StrokeChanged = true;
        return;
    }
    if (painting) {
        EndGesture();
        if (FBrushTools.StampCursorCell())
            Snapshot(mode == emPen ? QStringLiteral("use pen") : QStringLiteral("use clear pen"));
        State.Gesture = TGesture::SpaceStroke;
        State.StrokeChanged = false;
    } else if (mode == emBrickArray && State.Gesture == TGesture::None) {
        State.Gesture = TGesture::SpaceStroke;
    }
    State.SpaceHeld = true;
}

// What the mouse painted with Space held is one undoable stroke, as if the
// left button had been held.
void TEditor::KeyUp(int, TShiftState) {
    if (State.Gesture == TGesture::SpaceStroke)
        EndGesture();
    State.SpaceHeld = false;
}

void TEditor::KeyPress(QChar ch) {
    switch (ch.toUpper().unicode()) {
    case 'A':
        Viewport.SetScrollX(Viewport.ScrollX - Viewport.MapDistance(KeyScrollStep));
        break;
    case 'D':
        Viewport.SetScrollX(Viewport.ScrollX + Viewport.MapDistance(KeyScrollStep));
        break;
    case 'W':
        Viewport.SetScrollY(Viewport.ScrollY - Viewport.MapDistance(KeyScrollStep));
        break;
    case 'S':
        Viewport.SetScrollY(Viewport.ScrollY + Viewport.MapDistance(KeyScrollStep));
        break;
    default:
        return;
    }
    CursorFollowsScroll();
    Changed.Emit(chMapView);
}

} // namespace kestrel
