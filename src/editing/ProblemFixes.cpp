// Each fix: the problem found again in the map as it is now, the change,
// one history entry.
#include "ProblemFixes.h"

#include "Editor.h"

#include <QPoint>
#include <algorithm>
#include <cstring>
#include <vector>

namespace kestrel {

namespace {

// Repairs a reported problem by its code: FixMapProblem checks the map again, hands the problem to
// one helper and then refreshes the window. The helpers rely on that check, as they look up the
// location or object by the problem's own fields. Most change the map and then take a snapshot,
// while ChooseTarget records through a dialog.
constexpr uint8_t FirstWall = 54;
constexpr int LowestWait = 10;

bool Is(const TMapProblem& problem, const char* code) {
    return std::strcmp(problem.Code, code) == 0;
}

// The border cells clockwise from the top-left corner.
std::vector<QPoint> BorderRing(int width, int height) {
    // Each cell appears once, the corners belonging to the top and bottom rows: 4 by 4 gives 4 + 2
    // + 4 + 2 = 12 cells. The tests for more than one row or column keep a one-cell-wide map from
    // listing cells twice.
    std::vector<QPoint> ring;
    if (width <= 0 || height <= 0)
        return ring;
    for (int x = 0; x < width; ++x)
        ring.emplace_back(x, 0);
    for (int y = 1; y < height - 1; ++y)
        ring.emplace_back(width - 1, y);
    if (height > 1)
        for (int x = width - 1; x >= 0; --x)
            ring.emplace_back(x, height - 1);
    if (width > 1)
        for (int y = height - 2; y >= 1; --y)
            ring.emplace_back(0, y);
    return ring;
}

bool InRun(const QPoint& p, const TCellRect& run) {
    return run.Contains(p.x(), p.y());
}

bool StillThere(const TMap& map, const TMapProblem& problem) {
    const std::vector<TMapProblem> now = CheckMap(map);
    return std::find(now.begin(), now.end(), problem) != now.end();
}

void CloseBorder(TEditor& ed, const TMapProblem& p) {
    const uint8_t wall = BorderWallFor(ed.Map, p.Cells);
    ed.Map.FillRect(p.Cells.Left, p.Cells.Top, p.Cells.Right, p.Cells.Bottom, wall);
    ed.Snapshot(QStringLiteral("Fix open border"));
}

void MoveLocationOnto(TEditor& ed, const TMapProblem& p) {
    TLocation* location = ed.Map.GetLocation(p.Location);
    // Each axis is clamped on its own: on a map 64 wide, X 70 becomes 63, and a coordinate already
    // inside stays.
    location->SetX(std::clamp(int(location->X), 0, ed.Map.Width() - 1));
    location->SetY(std::clamp(int(location->Y), 0, ed.Map.Height() - 1));
    ed.Snapshot(QStringLiteral("Fix location off map"));
}

void RaiseWait(TEditor& ed, const TMapProblem& p) {
    ed.Map.GetObject(p.Object)->SetProp(propWait, LowestWait);
    ed.Snapshot(QStringLiteral("Fix wait"));
}

void ClearBrick(TEditor& ed, const TMapProblem& p) {
    ed.Map.SetBrick(p.X, p.Y, 0);
    ed.Snapshot(QStringLiteral("Fix unknown brick"));
}

// The designer picks the target: the source is selected, in object mode,
// and the target dialog opens on it.
void ChooseTarget(TEditor& ed, const TMapProblem& p) {
    if (ed.State.EditMode != emSelObj)
        ed.Execute(TCmd::SelectObjects);
    TMapObject* source = ed.Map.GetObject(p.Object);
    ed.State.Selection = {source};
    ed.State.PrimaryObject = source;
    ed.RefreshEditorUI();
    ed.Changed.Emit(chMapView);
    // The dialog runs inside RecordEdit, so what it writes is recorded without a Snapshot call
    // here.
    ed.RecordEdit(QStringLiteral("Trigger target"), [&] {
        ed.Host().EditTriggerTarget(ed.State.Selection);
        return true;
    });
}

} // namespace

bool HasFix(const TMapProblem& problem) {
    // A code added here also needs its branch in FixMapProblem, whose last else sends whatever is
    // left to ChooseTarget.
    for (const char* code : {"open-border", "location-off-map", "wait-out-of-range",
                             "target-without-door", "unknown-brick"})
        if (Is(problem, code))
            return true;
    return false;
}

bool FixMapProblem(TEditor& editor, const TMapProblem& problem) {
    if (!HasFix(problem))
        return false;
    // A gesture in progress is ended first, as before any command.
    editor.EndGesture();
    // The copy stays valid even if the caller's problem is replaced while the fix emits changes.
    const TMapProblem p = problem;
    if (!StillThere(editor.Map, p))
        return false;
    if (Is(p, "open-border"))
        CloseBorder(editor, p);
    else if (Is(p, "location-off-map"))
        MoveLocationOnto(editor, p);
    else if (Is(p, "wait-out-of-range"))
        RaiseWait(editor, p);
    else if (Is(p, "unknown-brick"))
        ClearBrick(editor, p);
    else
        ChooseTarget(editor, p);
    editor.RefreshEditorUI();
    editor.Changed.Emit(chMapView);
    return true;
}

uint8_t BorderWallFor(const TMap& map, const TCellRect& run) {
    const std::vector<QPoint> ring = BorderRing(map.Width(), map.Height());
    const int n = int(ring.size());
    // The run's ends along the ring: the cells whose neighbour before (or
    // after) lies outside it.
    int first = -1, last = -1;
    // The modulo joins the ring's end to its start, so a run across the top-left corner still has
    // two ends. On a 4 by 4 map, a run over (1, 0) and (2, 0) gives first 1 and last 2.
    for (int i = 0; i < n; ++i) {
        if (!InRun(ring[size_t(i)], run))
            continue;
        if (!InRun(ring[size_t((i + n - 1) % n)], run))
            first = i;
        if (!InRun(ring[size_t((i + 1) % n)], run))
            last = i;
    }
    // No ends are found when the ring is empty, or the run covers all of it or none.
    if (first < 0 || last < 0)
        return FirstWall;
    for (int d = 1; d < n; ++d) {
        // Steps outwards from both ends at once; at equal distance the cell before the run wins.
        // Adding n keeps the left index from going negative, as d stays below n.
        for (const int i : {(first - d + n) % n, (last + d) % n}) {
            const QPoint& cell = ring[size_t(i)];
            const uint8_t brick = map.GetBrick(cell.x(), cell.y());
            if (IsWallBrick(brick))
                return brick;
        }
    }
    return FirstWall;
}

} // namespace kestrel
