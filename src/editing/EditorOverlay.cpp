// OverlayOf: the editor's rules for what the view shows over the map,
// turned into the plain values the renderer draws.
#include "EditorOverlay.h"

#include "Editor.h"

#include <algorithm>

namespace kestrel {

namespace {

bool LeftHeld(const TEditorState& state) {
    return (state.LastShift & ssLeft) != 0;
}

// The pen and the eraser show the cell they paint; the other tools hide it
// while the left button is down.
bool CursorCellShown(const TEditorState& state) {
    const TEditMode mode = state.EditMode;
    return mode == emPen || mode == emClear || !LeftHeld(state);
}

// A frame or bar shows its rectangle once the drag has moved.
bool RectangleDragged(const TEditorState& state) {
    const TEditMode mode = state.EditMode;
    return (mode == emFrame || mode == emBar) && LeftHeld(state) && state.StrokeChanged;
}

// How far a plain move being dragged carries the selected objects.
QPoint DragShift(const TEditorState& state) {
    if (state.EditMode == emSelObj && state.Dragging && state.DragHandle == HandleMove)
        return {state.CursorX - state.DragAnchorX, state.CursorY - state.DragAnchorY};
    return {};
}

} // namespace

TViewOverlay OverlayOf(const TEditorState& state) {
    const TEditMode mode = state.EditMode;
    TViewOverlay overlay;

    // In the object and location modes the cursor cell goes under the
    // objects and locations, so their selection and hover marks stay visible.
    overlay.CursorShown = CursorCellShown(state);
    overlay.CursorUnderItems = mode == emSelObj || mode == emSelLoc;
    overlay.CursorX = state.CursorX;
    overlay.CursorY = state.CursorY;

    const bool dragged = RectangleDragged(state);
    overlay.RectangleShown = state.BandActive || mode == emBrickArray || dragged;
    overlay.RectangleInsideShown = mode == emFrame && dragged;
    overlay.Rectangle = {std::min(state.SelX1, state.SelX2), std::min(state.SelY1, state.SelY2),
                         std::max(state.SelX1, state.SelX2), std::max(state.SelY1, state.SelY2)};

    if (mode == emBrickArray) {
        overlay.FloatingBlock = &state.FloatBricks;
        overlay.FloatCells = {state.SelX1, state.SelY1, state.SelX2, state.SelY2};
    }

    overlay.Selection.assign(state.Selection.begin(), state.Selection.end());
    overlay.SelectionOutlined = mode == emSelObj || mode == emBrickArray;
    overlay.DragShift = DragShift(state);

    if (mode == emSelLoc) {
        overlay.SelectedLocation = state.SelLocation;
        overlay.HoveredLocation = state.HoverLocation;
    }
    return overlay;
}

void AddLinks(TViewOverlay& overlay, const TMap& map, const TEditorState& state, bool every,
              TLinkFinder* finder) {
    if (every) {
        overlay.Links = finder ? finder->Links(map) : FindLinks(map);
        overlay.AllDestinations = true;
        return;
    }
    if (state.EditMode != emSelObj)
        return;
    std::vector<const TMapObject*> shown(state.Selection.begin(), state.Selection.end());
    if (const TMapObject* hovered = map.ObjectAt(state.CursorX, state.CursorY)) {
        overlay.HoveredObject = hovered;
        shown.push_back(hovered);
    }
    overlay.Links = LinksTouching(map, shown);
}

// The search's marks come from the map, not from the editing state alone.
TViewOverlay TEditor::Overlay() const {
    TViewOverlay overlay = OverlayOf(State);
    Comparison.AddTo(overlay, Command(TCmd::ShowDifferences).Checked);
    if (FBrickFinder.Active())
        overlay.Highlight.Cells = &FBrickFinder.Marks();
    FSymmetry.FillOverlay(overlay);
    overlay.Problems = Checker.Marks();
    AddLinks(overlay, Map, State, Command(TCmd::ShowLinks).Checked, &FLinkFinder);
    return overlay;
}

} // namespace kestrel
