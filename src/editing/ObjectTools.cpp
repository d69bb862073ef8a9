// TEditor: selecting, moving, resizing, adding, deleting and rotating
// objects and locations.
#include "Editor.h"

#include <algorithm>
#include <cstdint>

namespace kestrel {

namespace {

// Handles lie within this many pixels of an edge, inside the object.
constexpr int HandleReach = 6;

// The reach along one axis of an object this many view pixels long: less
// on a small object seen from afar, so its middle still moves it.
int HandleReachFor(int length) {
    return std::min(HandleReach, length / 2 - 1);
}

bool IsDoorKind(uint8_t kind) {
    return kind == okDoor || kind == okDoorTrigger;
}

bool HoldsLeft(uint8_t h) {
    return h == 0 || h == 4 || h == 7;
}
bool HoldsRight(uint8_t h) {
    return h == 2 || h == 5 || h == 6;
}
bool HoldsTop(uint8_t h) {
    return h == 1 || h == 4 || h == 5;
}
bool HoldsBottom(uint8_t h) {
    return h == 3 || h == 6 || h == 7;
}

} // namespace

uint8_t TEditor::HandleAt(int px, int py, const TMapObject* object) const {
    if (!object)
        return HandleOutside;
    if (object->Kind == okTeleport || object->Kind == okButton)
        return HandleMove;
    const TCellRect r = object->GetRect();
    if (!r.Contains(Viewport.ColumnAt(px), Viewport.RowAt(py)))
        return HandleOutside;
    // The viewport clamps to the map, so an object on a map edge has no
    // handle on that side.
    const TViewRect view = Viewport.CellRectToScreen(r);
    const int reachX = HandleReachFor(view.Right - view.Left);
    const int reachY = HandleReachFor(view.Bottom - view.Top);
    bool left = reachX > 0 && Viewport.ColumnAt(px - reachX) < r.Left;
    bool right = reachX > 0 && Viewport.ColumnAt(px + reachX) > r.Right;
    bool top = reachY > 0 && Viewport.RowAt(py - reachY) < r.Top;
    bool bottom = reachY > 0 && Viewport.RowAt(py + reachY) > r.Bottom;
    if (IsDoorKind(object->Kind)) {
        // Doors resize only along their length.
        if (object->GetProp(propOrientation) == 1)
            left = right = false;
        else
            top = bottom = false;
    }
    if (left && top)
        return 4;
    if (right && top)
        return 5;
    if (right && bottom)
        return 6;
    if (left && bottom)
        return 7;
    if (left)
        return 0;
    if (right)
        return 2;
    if (top)
        return 1;
    if (bottom)
        return 3;
    return HandleMove;
}

TLocation* TEditor::NearestLocation(int px, int py) const {
    TLocation* best = nullptr;
    int64_t bestDistance = 65536;
    for (int i = 0; i < Map.LocationCount(); ++i) {
        TLocation* location = Map.GetLocation(i);
        // From the middle of the location's cell.
        const int64_t dx =
            px - (int64_t(Viewport.CellLeft(location->X)) + Viewport.CellLeft(location->X + 1)) / 2;
        const int64_t dy =
            py - (int64_t(Viewport.CellTop(location->Y)) + Viewport.CellTop(location->Y + 1)) / 2;
        const int64_t distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            best = location;
            bestDistance = distance;
        }
    }
    return best;
}

void TEditor::SetSelection(TMapObject* only) {
    State.Selection.clear();
    if (only)
        State.Selection.push_back(only);
    State.PrimaryObject = only;
}

void TEditor::ObjectPress(int x, int y) {
    TMapObject* o = Map.ObjectAt(State.CursorX, State.CursorY);
    if (State.PrimaryObject) {
        const uint8_t h = HandleAt(x, y, State.PrimaryObject);
        if (h == HandleOutside || h == HandleMove) {
            State.DragHandle = HandleMove;
        } else {
            // A handle of the primary object wins over anything under it.
            State.DragHandle = h;
            o = State.PrimaryObject;
        }
    }
    if (o) {
        if (!State.IsSelected(o)) {
            SetSelection(o);
            RefreshEditorUI();
            State.DragHandle = HandleMove;
        }
        State.Dragging = true;
        State.DragAnchorX = State.CursorX;
        State.DragAnchorY = State.CursorY;
    } else if (State.PrimaryObject) {
        SetSelection(nullptr);
        RefreshEditorUI();
    }
}

void TEditor::ObjectToggle() {
    TMapObject* o = Map.ObjectAt(State.CursorX, State.CursorY);
    if (!o)
        return;
    auto& selection = State.Selection;
    const auto it = std::find(selection.begin(), selection.end(), o);
    if (it != selection.end())
        selection.erase(it);
    else
        selection.push_back(o);
    State.PrimaryObject = selection.empty() ? nullptr : selection.front();
    RefreshEditorUI();
    // Dragging on moves the selection as it now is.
    State.DragHandle = HandleMove;
    State.Dragging = true;
    State.DragAnchorX = State.CursorX;
    State.DragAnchorY = State.CursorY;
}

void TEditor::BandSelect() {
    State.Selection.clear();
    for (int i = 0; i < Map.ObjectCount(); ++i) {
        TMapObject* o = Map.GetObject(i);
        const TCellRect r = o->GetRect();
        if (r.Left >= State.SelX1 && r.Right <= State.SelX2 && r.Top >= State.SelY1 &&
            r.Bottom <= State.SelY2)
            State.Selection.push_back(o);
    }
    State.PrimaryObject = State.Selection.empty() ? nullptr : State.Selection.front();
    RefreshEditorUI();
}

void TEditor::DragStep() {
    // A move shows the shifted selection only; the map changes at the
    // release.
    TMapObject* o = State.PrimaryObject;
    if (State.DragHandle == HandleMove || !o)
        return;
    const TCellRect r = o->GetRect();
    const int cx = State.CursorX;
    const int cy = State.CursorY;
    const uint8_t h = State.DragHandle;
    // The left and top edges take their new length before their position:
    // clamped with the old, longer length, an edge dragged inwards near the
    // far side of the map would pull the object away from its other edge.
    if (HoldsLeft(h)) {
        const int n = r.Right - cx + 1;
        o->SetProp(propLengthX, n > 0 ? n : 1);
        if (n > 0)
            o->SetXClamped(cx);
    }
    if (HoldsRight(h)) {
        const int n = cx - o->X + 1;
        o->SetProp(propLengthX, n > 0 ? n : 1);
    }
    if (HoldsTop(h)) {
        const int n = r.Bottom - cy + 1;
        o->SetProp(propLengthY, n > 0 ? n : 1);
        if (n > 0)
            o->SetYClamped(cy);
    }
    if (HoldsBottom(h)) {
        const int n = cy - o->Y + 1;
        o->SetProp(propLengthY, n > 0 ? n : 1);
    }
}

void TEditor::DragFinish() {
    const int dx = State.CursorX - State.DragAnchorX;
    const int dy = State.CursorY - State.DragAnchorY;
    // A click that did not move leaves every object where it stands, even
    // one a rotation left reaching past the map's edge.
    if (State.DragHandle == HandleMove && (dx != 0 || dy != 0)) {
        // Each object is clamped on its own.
        for (TMapObject* o : State.Selection) {
            o->SetXClamped(o->X + dx);
            o->SetYClamped(o->Y + dy);
        }
    }
    // Whatever the drag changed is recorded, also a move made with Shift or
    // Alt held (which does not mark the stroke); a drag that changed nothing
    // leaves the list order alone too, so it records nothing.
    if (!ChangedFrom(FDragStart))
        return;
    Map.SortObjects();
    Snapshot(QStringLiteral("Moved object"));
}

void TEditor::SetTeleportDestination() {
    if (!State.PrimaryObject || !FPropertyRows.HasPropRow(QStringLiteral("goto x")))
        return;
    FPropertyRows.SetSelectionProp(propGotoX, State.CursorX);
    FPropertyRows.SetSelectionProp(propGotoY, State.CursorY);
    Snapshot(QStringLiteral("Moved Teleport destination"));
}

void TEditor::NudgeObjects(int key) {
    const TMapSnapshot before = SnapshotNow();
    for (TMapObject* o : State.Selection) {
        switch (key) {
        case vkLeft:
            o->SetXClamped(o->X - 1);
            break;
        case vkUp:
            o->SetYClamped(o->Y - 1);
            break;
        case vkRight:
            o->SetXClamped(o->X + 1);
            break;
        case vkDown:
            o->SetYClamped(o->Y + 1);
            break;
        default:
            break;
        }
    }
    RecordNudge(before, QStringLiteral("Moved object"));
    // The position rows follow the nudge; the key handler redraws.
    FPropertyRows.FillPropValues();
}

void TEditor::LocationPress() {
    TLocation* found = nullptr;
    for (int i = 0; i < Map.LocationCount() && !found; ++i) {
        TLocation* location = Map.GetLocation(i);
        if (location->X == State.CursorX && location->Y == State.CursorY)
            found = location;
    }
    // The first press selects, a press on the selected location drags it.
    State.Dragging = found && found == State.SelLocation;
    if (found)
        State.SelLocation = found;
    FPropertyRows.BuildPropList();
}

void TEditor::NudgeLocation(int key) {
    TLocation* location = State.SelLocation;
    if (!location)
        return;
    const TMapSnapshot before = SnapshotNow();
    // The location stays on the map instead of wrapping round its one-byte
    // coordinates.
    switch (key) {
    case vkLeft:
        if (location->X > 0)
            location->SetX(location->X - 1);
        break;
    case vkUp:
        if (location->Y > 0)
            location->SetY(location->Y - 1);
        break;
    case vkRight:
        if (location->X + 1 < Map.Width())
            location->SetX(location->X + 1);
        break;
    case vkDown:
        if (location->Y + 1 < Map.Height())
            location->SetY(location->Y + 1);
        break;
    default:
        break;
    }
    RecordNudge(before, QStringLiteral("Moved location"));
    FPropertyRows.FillPropValues();
}

void TEditor::AddObject(int kind) {
    if (kind < okTeleport || kind > okAreaWaterIllusion)
        return;
    // The file stores the object count in one byte.
    if (Map.ObjectCount() >= TMap::MaxObjects) {
        Host().ObjectLimitReached();
        return;
    }
    TMapObject* o = Map.AddObject();
    o->FromRecord(DefaultRecord(kind));
    o->SetXClamped(State.CursorX);
    o->SetYClamped(State.CursorY);
    SetSelection(o);
    Map.SortObjects();
    Execute(TCmd::SelectObjects);
    Snapshot(QStringLiteral("Add Object"));
    RefreshEditorUI();
    Changed.Emit(chMapView);
}

void TEditor::AddLocation() {
    TLocation* location = Map.AddLocation();
    State.SelLocation = location;
    location->SetX(State.CursorX);
    location->SetY(State.CursorY);
    location->SetText(QStringLiteral("Location"));
    Execute(TCmd::SelectLocations);
    Snapshot(QStringLiteral("Add Location"));
    // Undo is available from now on.
    UpdateActionStates();
}

void TEditor::DeleteSelection() {
    if (State.EditMode == emSelObj && State.PrimaryObject) {
        const std::vector<TMapObject*> doomed = State.Selection;
        SetSelection(nullptr);
        for (TMapObject* o : doomed)
            Map.DeleteObject(o);
        Snapshot(QStringLiteral("Delete object"));
    } else if (State.EditMode == emSelLoc && State.SelLocation) {
        TLocation* doomed = State.SelLocation;
        State.SelLocation = nullptr;
        if (State.HoverLocation == doomed)
            State.HoverLocation = nullptr;
        Map.DeleteLocation(doomed);
        Snapshot(QStringLiteral("Delete location "));
    } else if (State.EditMode == emBrickArray) {
        // The dropped block is empty, so the lifted area stays empty.
        State.FloatBricks.Fill(0);
        State.FloatTransparent = true;
        ChangeEditMode(TCmd::Pen);
    }
    Changed.Emit(chMapView);
    RefreshEditorUI();
}

void TEditor::Rotate() {
    if (!State.PrimaryObject)
        return;
    RecordEdit(QStringLiteral("Rotate"), [this] {
        for (TMapObject* o : State.Selection) {
            if (o->HasProp(propDirection)) {
                const int steps = PropInfo(propDirection).Max + 1;
                o->SetProp(propDirection, (o->GetProp(propDirection) + 1) % steps);
            } else if (o->HasProp(propOrientation)) {
                o->SetProp(propOrientation, 1 - o->GetProp(propOrientation));
            }
        }
        return true;
    });
    FPropertyRows.FillPropValues();
    Changed.Emit(chMapView);
}

} // namespace kestrel
