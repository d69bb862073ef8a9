// Drawing the marks of a comparison: an orange outline per run of changed
// bricks and per object or location that differs, dash-dot where the other
// map's ones stood. Only the rows the clip shows are visited: a map can
// have tens of thousands of runs.
#include "CompareLayer.h"

#include "Canvas.h"
#include "MapDiff.h"

#include <algorithm>
#include <atomic>

namespace kestrel {

namespace {

constexpr QRgb Orange = 0xFFFF8000;

template <class T> T FloorDiv(T a, T b) {
    const T q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

bool HasCells(const TCellRect& r) {
    return r.Right >= r.Left && r.Bottom >= r.Top;
}

void AddObject(std::vector<TCellRect>& list, const TObjectValue& object) {
    const TCellRect r = object.Rect();
    if (HasCells(r))
        list.push_back(r);
}

void AddLocation(std::vector<TCellRect>& list, const TLocationValue& location) {
    list.push_back({location.X, location.Y, location.X, location.Y});
}

// Two pixels wide, the second inside the first, so the mark shows over
// any brick.
void Outline(TCanvas& canvas, const TViewport& scroll, const TCellRect& cells, bool dashed) {
    const TViewRect r = scroll.CellRectToScreen(cells);
    if (!canvas.Intersects(r.Left, r.Top, r.Right, r.Bottom))
        return;
    for (int inset = 0; inset < 2; ++inset) {
        const int l = r.Left + inset, t = r.Top + inset, rr = r.Right - inset, b = r.Bottom - inset;
        if (dashed)
            canvas.DashDotOutline(l, t, rr, b, Orange);
        else
            canvas.Outline(l, t, rr, b, Orange);
    }
}

} // namespace

void TCompareMarks::NewGeneration() {
    static std::atomic<int> last{0};
    Generation = ++last;
}

TCompareMarks CompareMarksOf(const TMapDiff& diff) {
    TCompareMarks marks;
    for (const TBrickRun& run : BrickRuns(diff.Bricks))
        marks.Cells.push_back({run.X, run.Y, run.X + run.Length - 1, run.Y});
    for (const TObjectValue& o : diff.Objects.Added)
        AddObject(marks.Changed, o);
    for (const TObjectValue& o : diff.Objects.Removed)
        AddObject(marks.Gone, o);
    for (const auto& c : diff.Objects.Changed) {
        AddObject(marks.Changed, c.New);
        if (c.Old.Rect() != c.New.Rect())
            AddObject(marks.Gone, c.Old);
    }
    for (const TLocationValue& l : diff.Locations.Added)
        AddLocation(marks.Changed, l);
    for (const TLocationValue& l : diff.Locations.Removed)
        AddLocation(marks.Gone, l);
    for (const auto& c : diff.Locations.Changed) {
        AddLocation(marks.Changed, c.New);
        if (c.Old.X != c.New.X || c.Old.Y != c.New.Y)
            AddLocation(marks.Gone, c.Old);
    }
    return marks;
}

void DrawCompareMarks(TCanvas& canvas, const TRenderInputs& in) {
    const TCompareMarks* marks = in.Overlay.Compare;
    if (!marks || !in.Viewport)
        return;
    const TViewport& scroll = *in.Viewport;
    // The rows of cells the clip shows; a run outlines one row.
    const int ch = std::max(scroll.CellHeight, 1);
    const int firstRow = FloorDiv(scroll.MapY(canvas.ClipTop()), ch);
    const int lastRow = FloorDiv(scroll.MapY(canvas.ClipBottom() - 1), ch);
    const auto first =
        std::lower_bound(marks->Cells.begin(), marks->Cells.end(), firstRow,
                         [](const TCellRect& run, int row) { return run.Top < row; });
    for (auto run = first; run != marks->Cells.end() && run->Top <= lastRow; ++run)
        Outline(canvas, scroll, *run, false);
    for (const TCellRect& cells : marks->Gone)
        Outline(canvas, scroll, cells, true);
    for (const TCellRect& cells : marks->Changed)
        Outline(canvas, scroll, cells, false);
}

} // namespace kestrel
