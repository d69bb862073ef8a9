// TEditor: the dispatch of the map view's mouse events and of the keys to
// the tools of the current edit mode.
#include "Editor.h"

namespace {

constexpr int KeyScrollStep = 30;

bool Has(TShiftState shift, TShiftFlag flag) {
    return (shift & flag) != 0;
}

} // namespace

// A press acts on the cell of the last mouse move; only the handle test of
// object mode looks at the press's own point.
void TEditor::ImageMouseDown(TMouseButton, TShiftState shift, int x, int y) {
    State.LastMouseX = x;
    State.LastMouseY = y;
    State.LastShift = shift;
    State.StrokeChanged = false;
    if (Has(shift, ssMiddle)) {
        State.PanStartX = x;
        State.PanStartY = y;
        State.DragAnchorX = Scroll.ScrollX;
        State.DragAnchorY = Scroll.ScrollY;
    } else if (Has(shift, ssRight)) {
        // The window opens the context menu.
    } else if (Has(shift, ssDouble)) {
        // The second press of a double click does nothing else in any mode.
        if (State.EditMode == emSelObj && Settings.SBTxALPHA && !State.Selection.empty() &&
            HasPropRow(QStringLiteral("target")) && HasPropRow(QStringLiteral("wait"))) {
            Host().EditTriggerTarget(State.Selection);
            BuildPropList();
            Host().PropGridChanged();
        }
    } else if (Has(shift, ssLeft)) {
        if (Has(shift, ssCtrl)) {
            State.BandActive = true;
            if (State.EditMode == emBrickArray)
                ChangeEditMode(TCmd::PenAct);
            State.SelX1 = State.SelX2 = State.CursorX;
            State.SelY1 = State.SelY2 = State.CursorY;
        } else {
            LeftPress(x, y);
        }
    }
    Host().RedrawMap();
    UpdateActionStates();
    Host().ActionStatesChanged();
}

// Left button without Ctrl, by the first of Alt, Shift, none.
void TEditor::LeftPress(int x, int y) {
    const TShiftState shift = State.LastShift;
    const TEditMode mode = State.EditMode;
    if (Has(shift, ssAlt)) {
        if (IsBrickMode(mode))
            PickBrush();
        else if (mode == emSelObj)
            SetTeleportDestination();
        return;
    }
    if (Has(shift, ssShift)) {
        if (mode == emPen || mode == emClear)
            PaintCursorCell(0);
        else if (mode == emSelObj)
            ObjectToggle();
        return;
    }
    switch (mode) {
    case emPen:
        PenPress();
        break;
    case emClear:
        PaintCursorCell(0);
        break;
    case emFrame:
    case emBar:
        StartRectangle();
        break;
    case emFill:
        FloodFillAtCursor();
        break;
    case emFillAll:
        ReplaceAllAtCursor();
        break;
    case emSelObj:
        ObjectPress(x, y);
        break;
    case emSelLoc:
        LocationPress();
        break;
    case emBrickArray:
        BlockPress();
        break;
    }
}

void TEditor::ImageMouseMove(TShiftState shift, int x, int y) {
    State.LastMouseX = x;
    State.LastMouseY = y;
    State.LastShift = shift;
    bool redraw = false;
    const int oldX = State.CursorX;
    const int oldY = State.CursorY;
    const int c = Scroll.ColumnAt(x);
    const int r = Scroll.RowAt(y);
    const bool cellChanged = c != State.CursorX || r != State.CursorY;
    if (cellChanged) {
        State.CursorX = c;
        State.CursorY = r;
        redraw = true;
    }
    UpdateCursorShape();
    const bool left = Has(shift, ssLeft);
    if (State.BandActive || ((State.EditMode == emFrame || State.EditMode == emBar) && left)) {
        State.SelX2 = State.CursorX;
        State.SelY2 = State.CursorY;
        redraw = true;
    } else if (Has(shift, ssMiddle)) {
        Scroll.SetScrollX(State.DragAnchorX + State.PanStartX - x);
        Scroll.SetScrollY(State.DragAnchorY + State.PanStartY - y);
        CursorFollowsScroll();
        redraw = true;
    } else if (left || State.SpaceHeld) {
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
        Host().RedrawMap();
    UpdateStatusBar();
}

// A move with the left button (or Space) held.
void TEditor::LeftMove(TShiftState shift, bool cellChanged, bool& redraw) {
    redraw = true;
    if (Has(shift, ssShift)) {
        if (State.EditMode == emPen)
            PaintCursorCell(0);
        return;
    }
    if (Has(shift, ssAlt) || Has(shift, ssCtrl))
        return;
    switch (State.EditMode) {
    case emPen:
        PaintCursorCell(State.Brush);
        break;
    case emClear:
        PaintCursorCell(0);
        break;
    case emSelObj:
        if (!State.Dragging) {
            redraw = cellChanged;
            break;
        }
        DragStep();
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
        PlaceBlock();
        break;
    case emFrame:
    case emBar:
    case emFill:
    case emFillAll:
        redraw = cellChanged;
        break;
    }
}

void TEditor::ImageMouseUp(TMouseButton, TShiftState shift, int x, int y) {
    State.LastMouseX = x;
    State.LastMouseY = y;
    State.LastShift = shift;
    if (State.BandActive) {
        State.BandActive = false;
        if (State.SelX1 > State.SelX2)
            std::swap(State.SelX1, State.SelX2);
        if (State.SelY1 > State.SelY2)
            std::swap(State.SelY1, State.SelY2);
        if (IsBrickMode(State.EditMode))
            LiftBlock();
        else if (State.EditMode == emSelObj)
            BandSelect();
    }
    ReleaseTool();
    State.Dragging = false;
    RefreshEditorUI();
    Host().RedrawMap();
}

void TEditor::ReleaseTool() {
    switch (State.EditMode) {
    case emPen:
        if (State.StrokeChanged)
            Snapshot(QStringLiteral("Brick Paint"));
        break;
    case emClear:
        // A Clear stroke is undoable on its own, like a pen stroke; left
        // unrecorded it would be undone together with the next edit.
        if (State.StrokeChanged)
            Snapshot(QStringLiteral("Brick Paint"));
        break;
    case emFrame:
    case emBar:
        if (State.StrokeChanged)
            FinishRectangle();
        break;
    case emSelObj:
        if (State.Dragging)
            DragFinish();
        break;
    case emSelLoc:
        if (State.StrokeChanged)
            Snapshot(QStringLiteral("Moved location"));
        break;
    case emBrickArray:
        if (State.Dragging)
            PlaceBlock();
        break;
    case emFill:
    case emFillAll:
        break; // the fills record at the press
    }
    State.StrokeChanged = false;
}

// ---- Keys -----------------------------------------------------------------

void TEditor::FormKeyDown(int key, TShiftState) {
    switch (key) {
    case vkLeft:
    case vkUp:
    case vkRight:
    case vkDown:
        if (IsBrickMode(State.EditMode)) {
            PickerKey(key);
            return;
        }
        if (State.EditMode == emSelObj)
            NudgeObjects(key);
        else if (State.EditMode == emSelLoc)
            NudgeLocation(key);
        else
            NudgeBlock(key);
        Host().RedrawMap();
        return;
    case vkSpace:
        SpaceKey();
        return;
    default:
        return;
    }
}

// Space stamps the brush once (only over a smaller value) or clears the
// cell, then makes mouse moves paint as if the left button were held.
void TEditor::SpaceKey() {
    const int cx = State.CursorX;
    const int cy = State.CursorY;
    if (State.EditMode == emPen && Map.GetBrick(cx, cy) < State.Brush) {
        Map.SetBrick(cx, cy, State.Brush);
        Snapshot(QStringLiteral("use pen"));
        Host().RedrawMap();
    } else if (State.EditMode == emClear && Map.GetBrick(cx, cy) != 0) {
        Map.SetBrick(cx, cy, 0);
        Snapshot(QStringLiteral("use clear pen"));
        Host().RedrawMap();
    }
    State.SpaceHeld = true;
}

void TEditor::FormKeyUp(int, TShiftState) {
    // What the mouse painted with Space held is one undoable stroke, as if
    // the left button had been held.
    const bool spaceStroke = State.SpaceHeld && State.StrokeChanged &&
                             (State.EditMode == emPen || State.EditMode == emClear);
    State.SpaceHeld = false;
    if (spaceStroke) {
        State.StrokeChanged = false;
        Snapshot(QStringLiteral("Brick Paint"));
        UpdateActionStates();
        Host().ActionStatesChanged();
    }
}

void TEditor::FormKeyPress(QChar ch) {
    switch (ch.toUpper().unicode()) {
    case 'A':
        Scroll.SetScrollX(Scroll.ScrollX - KeyScrollStep);
        break;
    case 'D':
        Scroll.SetScrollX(Scroll.ScrollX + KeyScrollStep);
        break;
    case 'W':
        Scroll.SetScrollY(Scroll.ScrollY - KeyScrollStep);
        break;
    case 'S':
        Scroll.SetScrollY(Scroll.ScrollY + KeyScrollStep);
        break;
    default:
        return;
    }
    CursorFollowsScroll();
    Host().RedrawMap();
}
