// TLinkTools: Go to Target, Go to Sources and Go to Cell.
#include "LinkTools.h"

#include "Editor.h"
#include "MapLinks.h"

#include <algorithm>

namespace kestrel {

namespace {

bool IsTeleportKind(const TMapObject& object) {
    return object.Kind == okTeleport || object.Kind == okAreaTeleport;
}

// The cells of a teleport's destination: the cell and the two above it,
// as the view frames them.
TCellRect DestinationCells(const TMapObject& object) {
    const int x = object.GetProp(propGotoX), y = object.GetProp(propGotoY);
    return {x, y, x, y};
}

TCellRect Union(const std::vector<TMapObject*>& objects) {
    TCellRect all = objects.front()->GetRect();
    for (const TMapObject* o : objects) {
        const TCellRect r = o->GetRect();
        all = {std::min(all.Left, r.Left), std::min(all.Top, r.Top), std::max(all.Right, r.Right),
               std::max(all.Bottom, r.Bottom)};
    }
    return all;
}

// Each object once, in the order first met.
void AddOnce(std::vector<TMapObject*>& list, TMapObject* object) {
    if (std::find(list.begin(), list.end(), object) == list.end())
        list.push_back(object);
}

} // namespace

TLinkTools::TLinkTools(TEditor& editor) : FEditor(editor) {}

bool TLinkTools::CanGoToTarget() const {
    if (FEditor.State.EditMode != emSelObj)
        return false;
    return Continues(false) || !StepsFor(false).empty();
}

bool TLinkTools::CanGoToSources() const {
    if (FEditor.State.EditMode != emSelObj)
        return false;
    return Continues(true) || !StepsFor(true).empty();
}

void TLinkTools::GoToTarget() {
    Follow(false);
}

void TLinkTools::GoToSources() {
    Follow(true);
}

std::vector<TLinkTools::TStep> TLinkTools::StepsFor(bool sources) const {
    const TMap& map = FEditor.Map;
    std::vector<TMapObject*> found;
    std::vector<TStep> steps;
    for (TMapObject* o : FEditor.State.Selection) {
        const std::vector<TMapObject*> ends = sources ? SourcesOf(map, *o) : TargetsOf(map, *o);
        for (TMapObject* end : ends)
            AddOnce(found, end);
    }
    if (!found.empty()) {
        // All of them first, then each alone.
        steps.push_back({found, Union(found), false});
        if (found.size() > 1)
            for (TMapObject* o : found)
                steps.push_back({{o}, o->GetRect(), false});
        return steps;
    }
    // A teleport's destination is a cell: the view centres it, the
    // selection stays.
    if (!sources)
        for (TMapObject* o : FEditor.State.Selection)
            if (IsTeleportKind(*o))
                steps.push_back({{}, DestinationCells(*o), true});
    return steps;
}

// The cycle goes on while the selection is what its last press left and
// every object it names is still on the map.
bool TLinkTools::Continues(bool sources) const {
    if (FSteps.empty() || FSources != sources || FEditor.State.Selection != FLeft)
        return false;
    for (const TStep& step : FSteps)
        for (const TMapObject* o : step.Select)
            if (FEditor.Map.IndexOfObject(o) < 0)
                return false;
    return true;
}

void TLinkTools::Follow(bool sources) {
    if (!Continues(sources)) {
        FSteps = StepsFor(sources);
        FSources = sources;
        FNext = 0;
    }
    if (FSteps.empty())
        return;
    // The press selecting all of them comes only first.
    if (FNext >= FSteps.size())
        FNext = FSteps.front().Select.size() > 1 ? 1 : 0;
    Take(FSteps[FNext++]);
}

void TLinkTools::Take(TStep step) {
    TEditorState& state = FEditor.State;
    if (!step.Select.empty()) {
        state.Selection = step.Select;
        state.PrimaryObject = step.Select.front();
    }
    // Before the refresh, which asks whether the cycle goes on.
    FLeft = state.Selection;
    if (step.Centre)
        CentreOn(step.Cells);
    else
        ShowCells(step.Cells);
    FEditor.CursorFollowsScroll();
    FEditor.RefreshEditorUI();
    FEditor.Changed.Emit(chMapView);
}

void TLinkTools::GoToCell(int x, int y) {
    const int cx = std::clamp(x, 0, std::max(0, FEditor.Map.Width() - 1));
    const int cy = std::clamp(y, 0, std::max(0, FEditor.Map.Height() - 1));
    CentreOn({cx, cy, cx, cy});
    TEditorState& state = FEditor.State;
    state.CursorX = cx;
    state.CursorY = cy;
    FEditor.UpdateCursorShape();
    FEditor.UpdateStatusBar();
    FEditor.Changed.Emit(chMapView);
}

void TLinkTools::ShowCells(const TCellRect& cells) {
    const TViewport& s = FEditor.Viewport;
    const TViewRect view = s.CellRectToScreen(cells);
    if (view.Left >= 0 && view.Top >= 0 && view.Right <= s.ViewWidth && view.Bottom <= s.ViewHeight)
        return;
    CentreOn(cells);
}

void TLinkTools::CentreOn(const TCellRect& cells) {
    TViewport& s = FEditor.Viewport;
    const int middleX = (cells.Left * s.CellWidth + (cells.Right + 1) * s.CellWidth) / 2;
    const int middleY = (cells.Top * s.CellHeight + (cells.Bottom + 1) * s.CellHeight) / 2;
    s.SetScrollX(middleX - s.MapDistance(s.ViewWidth / 2));
    s.SetScrollY(middleY - s.MapDistance(s.ViewHeight / 2));
}

void TLinkTools::Forget() {
    FSteps.clear();
    FLeft.clear();
    FNext = 0;
}

} // namespace kestrel
