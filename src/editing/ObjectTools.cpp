// TObjectTools: selecting, moving, resizing, adding, deleting and rotating
// objects and locations.
#include "ObjectTools.h"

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

TObjectTools::TObjectTools(TEditor& editor, TPropertyRows& rows)
    : FEditor(editor), FMap(editor.Map), FState(editor.State), FRows(rows) {}

uint8_t TObjectTools::HandleAt(int px, int py, const TMapObject* object) const {
    if (!object)
        return HandleOutside;
    if (object->Kind == okTeleport || object->Kind == okButton)
        return HandleMove;
    const TViewport& viewport = FEditor.Viewport;
    const TCellRect r = object->GetRect();
    if (!r.Contains(viewport.ColumnAt(px), viewport.RowAt(py)))
        return HandleOutside;
    // The viewport clamps to the map, so an object on a map edge has no
    // handle on that side.
    const TViewRect view = viewport.CellRectToScreen(r);
    const int reachX = HandleReachFor(view.Right - view.Left);
    const int reachY = HandleReachFor(view.Bottom - view.Top);
    bool left = reachX > 0 && viewport.ColumnAt(px - reachX) < r.Left;
    bool right = reachX > 0 && viewport.ColumnAt(px + reachX) > r.Right;
    bool top = reachY > 0 && viewport.RowAt(py - reachY) < r.Top;
    bool bottom = reachY > 0 && viewport.RowAt(py + reachY) > r.Bottom;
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

TLocation* TObjectTools::NearestLocation(int px, int py) const {
    const TViewport& viewport = FEditor.Viewport;
    TLocation* best = nullptr;
    int64_t bestDistance = 65536;
    for (int i = 0; i < FMap.LocationCount(); ++i) {
        TLocation* location = FMap.GetLocation(i);
        // From the middle of the location's cell.
        const int64_t dx =
            px - (int64_t(viewport.CellLeft(location->X)) + viewport.CellLeft(location->X + 1)) / 2;
        const int64_t dy =
            py - (int64_t(viewport.CellTop(location->Y)) + viewport.CellTop(location->Y + 1)) / 2;
        const int64_t distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            best = location;
            bestDistance = distance;
        }
    }
    return best;
}

void TObjectTools::SetSelection(TMapObject* only) {
    FState.Selection.clear();
    if (only)
        FState.Selection.push_back(only);
    FState.PrimaryObject = only;
}

void TObjectTools::ObjectPress(int x, int y) {
    TMapObject* o = FMap.ObjectAt(FState.CursorX, FState.CursorY);
    if (FState.PrimaryObject) {
        const uint8_t h = HandleAt(x, y, FState.PrimaryObject);
        if (h == HandleOutside || h == HandleMove) {
            FState.DragHandle = HandleMove;
        } else {
            // A handle of the primary object wins over anything under it.
            FState.DragHandle = h;
            o = FState.PrimaryObject;
        }
    }
    if (o) {
        if (!FState.IsSelected(o)) {
            SetSelection(o);
            FEditor.RefreshEditorUI();
            FState.DragHandle = HandleMove;
        }
        FState.Dragging = true;
        FState.DragAnchorX = FState.CursorX;
        FState.DragAnchorY = FState.CursorY;
    } else if (FState.PrimaryObject) {
        SetSelection(nullptr);
        FEditor.RefreshEditorUI();
    }
}

void TObjectTools::ObjectToggle() {
    TMapObject* o = FMap.ObjectAt(FState.CursorX, FState.CursorY);
    if (!o)
        return;
    auto& selection = FState.Selection;
    const auto it = std::find(selection.begin(), selection.end(), o);
    if (it != selection.end())
        selection.erase(it);
    else
        selection.push_back(o);
    FState.PrimaryObject = selection.empty() ? nullptr : selection.front();
    FEditor.RefreshEditorUI();
    // Dragging on moves the selection as it now is.
    FState.DragHandle = HandleMove;
    FState.Dragging = true;
    FState.DragAnchorX = FState.CursorX;
    FState.DragAnchorY = FState.CursorY;
}

void TObjectTools::BandSelect() {
    FState.Selection.clear();
    for (int i = 0; i < FMap.ObjectCount(); ++i) {
        TMapObject* o = FMap.GetObject(i);
        const TCellRect r = o->GetRect();
        if (r.Left >= FState.SelX1 && r.Right <= FState.SelX2 && r.Top >= FState.SelY1 &&
            r.Bottom <= FState.SelY2)
            FState.Selection.push_back(o);
    }
    FState.PrimaryObject = FState.Selection.empty() ? nullptr : FState.Selection.front();
    FEditor.RefreshEditorUI();
}

void TObjectTools::DragStep() {
    // A move shows the shifted selection only; the map changes at the
    // release.
    TMapObject* o = FState.PrimaryObject;
    if (FState.DragHandle == HandleMove || !o)
        return;
    const TCellRect r = o->GetRect();
    const int cx = FState.CursorX;
    const int cy = FState.CursorY;
    const uint8_t h = FState.DragHandle;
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
    FEditor.Symmetry().FollowObjects(FDragTwins);
}

void TObjectTools::DragStarts() {
    FDragStart = FEditor.SnapshotNow();
    FDragTwins.clear();
    if (FState.EditMode == emSelObj)
        FDragTwins = FEditor.Symmetry().TwinsOf(FState.Selection);
}

void TObjectTools::DragFinish() {
    const int dx = FState.CursorX - FState.DragAnchorX;
    const int dy = FState.CursorY - FState.DragAnchorY;
    // A click that did not move leaves every object where it stands, even
    // one a rotation left reaching past the map's edge.
    if (FState.DragHandle == HandleMove && (dx != 0 || dy != 0)) {
        // Each object is clamped on its own.
        for (TMapObject* o : FState.Selection) {
            o->SetXClamped(o->X + dx);
            o->SetYClamped(o->Y + dy);
        }
    }
    FEditor.Symmetry().FollowObjects(FDragTwins);
    FDragTwins.clear();
    // Whatever the drag changed is recorded, also a move made with Shift or
    // Alt held (which does not mark the stroke); a drag that changed nothing
    // leaves the list order alone too, so it records nothing.
    if (!FEditor.ChangedFrom(FDragStart))
        return;
    FMap.SortObjects();
    FEditor.Snapshot(QStringLiteral("Moved object"));
}

void TObjectTools::LocationDragFinish() {
    FEditor.RecordIfDiffers(FDragStart, QStringLiteral("Moved location"));
}

void TObjectTools::SetTeleportDestination() {
    if (!FState.PrimaryObject || !FRows.HasPropRow(QStringLiteral("goto x")))
        return;
    const auto twins = FEditor.Symmetry().TwinsOf(FState.Selection);
    FRows.SetSelectionProp(propGotoX, FState.CursorX);
    FRows.SetSelectionProp(propGotoY, FState.CursorY);
    FEditor.Symmetry().FollowObjects(twins);
    FEditor.Snapshot(QStringLiteral("Moved Teleport destination"));
}

void TObjectTools::NudgeObjects(int key) {
    const TMapSnapshot before = FEditor.SnapshotNow();
    const auto twins = FEditor.Symmetry().TwinsOf(FState.Selection);
    for (TMapObject* o : FState.Selection) {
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
    FEditor.Symmetry().FollowObjects(twins);
    FEditor.RecordNudge(before, QStringLiteral("Moved object"));
    // The position rows follow the nudge; the key handler redraws.
    FRows.FillPropValues();
}

void TObjectTools::LocationPress() {
    TLocation* found = nullptr;
    for (int i = 0; i < FMap.LocationCount() && !found; ++i) {
        TLocation* location = FMap.GetLocation(i);
        if (location->X == FState.CursorX && location->Y == FState.CursorY)
            found = location;
    }
    // The first press selects, a press on the selected location drags it.
    FState.Dragging = found && found == FState.SelLocation;
    if (found)
        FState.SelLocation = found;
    FRows.BuildPropList();
}

void TObjectTools::NudgeLocation(int key) {
    TLocation* location = FState.SelLocation;
    if (!location)
        return;
    const TMapSnapshot before = FEditor.SnapshotNow();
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
        if (location->X + 1 < FMap.Width())
            location->SetX(location->X + 1);
        break;
    case vkDown:
        if (location->Y + 1 < FMap.Height())
            location->SetY(location->Y + 1);
        break;
    default:
        break;
    }
    FEditor.RecordNudge(before, QStringLiteral("Moved location"));
    FRows.FillPropValues();
}

void TObjectTools::AddObject(int kind) {
    if (kind < okTeleport || kind > okAreaWaterIllusion)
        return;
    // The file stores the object count in one byte.
    if (FMap.ObjectCount() >= TMap::MaxObjects) {
        FEditor.Host().ObjectLimitReached();
        return;
    }
    TMapObject* o = FMap.AddObject();
    o->FromRecord(DefaultRecord(kind));
    o->SetXClamped(FState.CursorX);
    o->SetYClamped(FState.CursorY);
    FEditor.Symmetry().AddTwins({o});
    SetSelection(o);
    FMap.SortObjects();
    FEditor.Execute(TCmd::SelectObjects);
    FEditor.Snapshot(QStringLiteral("Add Object"));
    FEditor.RefreshEditorUI();
    FEditor.Changed.Emit(chMapView);
}

void TObjectTools::AddLocation() {
    TLocation* location = FMap.AddLocation();
    FState.SelLocation = location;
    location->SetX(FState.CursorX);
    location->SetY(FState.CursorY);
    location->SetText(QStringLiteral("Location"));
    FEditor.Execute(TCmd::SelectLocations);
    FEditor.Snapshot(QStringLiteral("Add Location"));
    // Undo is available from now on.
    FEditor.UpdateActionStates();
}

void TObjectTools::DeleteSelection() {
    if (FState.EditMode == emSelObj && FState.PrimaryObject) {
        const std::vector<TMapObject*> doomed = FState.Selection;
        const auto twins = FEditor.Symmetry().TwinsOf(doomed);
        SetSelection(nullptr);
        for (TMapObject* o : doomed)
            FMap.DeleteObject(o);
        FEditor.Symmetry().DeleteTwins(twins);
        FEditor.Snapshot(QStringLiteral("Delete object"));
    } else if (FState.EditMode == emSelLoc && FState.SelLocation) {
        TLocation* doomed = FState.SelLocation;
        FState.SelLocation = nullptr;
        if (FState.HoverLocation == doomed)
            FState.HoverLocation = nullptr;
        FMap.DeleteLocation(doomed);
        FEditor.Snapshot(QStringLiteral("Delete location "));
    } else if (FState.EditMode == emBrickArray) {
        // Nothing is dropped: the lifted area stays empty, and the cells the
        // block was dragged over keep their bricks. A lift is recorded by
        // the drop as one step; a pasted block changed nothing.
        FState.FloatBricks.SetSize(0, 0);
        FState.FloatTransparent = true;
        FEditor.ChangeEditMode(TCmd::Pen);
    }
    FEditor.Changed.Emit(chMapView);
    FEditor.RefreshEditorUI();
}

void TObjectTools::Rotate() {
    if (!FState.PrimaryObject)
        return;
    FEditor.RecordEdit(QStringLiteral("Rotate"), [this] {
        const auto twins = FEditor.Symmetry().TwinsOf(FState.Selection);
        for (TMapObject* o : FState.Selection) {
            if (o->HasProp(propDirection)) {
                const int steps = PropInfo(propDirection).Max + 1;
                o->SetProp(propDirection, (o->GetProp(propDirection) + 1) % steps);
            } else if (o->HasProp(propOrientation)) {
                o->SetProp(propOrientation, 1 - o->GetProp(propOrientation));
            }
        }
        FEditor.Symmetry().FollowObjects(twins);
        return true;
    });
    FRows.FillPropValues();
    FEditor.Changed.Emit(chMapView);
}

} // namespace kestrel
