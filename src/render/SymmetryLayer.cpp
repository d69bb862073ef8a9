// The marked cells as a pink frame inside each run of them in a row, the
// mirror axis as an amber dashed line two pixels wide through the middle of
// the map, the half-turn's centre as an amber cross in a square.
#include "SymmetryLayer.h"

#include "Canvas.h"

#include <algorithm>
#include <limits>

namespace kestrel {

namespace {

constexpr QRgb MarkColor = 0xFFFF2080;
// The frame inside marked cells, in view pixels.
constexpr int MarkWidth = 2;
constexpr QRgb AxisColor = 0xFFFFB000;
// The dashes, in view pixels from the map's first pixel.
constexpr int DashOn = 8;
constexpr int DashPeriod = 12;

bool RowFirst(const QPoint& a, const QPoint& b) {
    return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
}

// Dashes along one axis from `from` to `to` (view pixels), two pixels
// across centred on `at`; only those the clip reaches are filled.
void Dashes(TCanvas& canvas, bool vertical, int at, int from, int to) {
    const int clipFrom = vertical ? canvas.ClipTop() : canvas.ClipLeft();
    const int clipTo = vertical ? canvas.ClipBottom() : canvas.ClipRight();
    const int first = std::max(0, (clipFrom - from) / DashPeriod);
    for (int start = from + first * DashPeriod; start < std::min(to, clipTo); start += DashPeriod) {
        const int end = std::min(start + DashOn, to);
        if (vertical)
            canvas.Fill(at - 1, start, at + 1, end, AxisColor);
        else
            canvas.Fill(start, at - 1, end, at + 1, AxisColor);
    }
}

// One frame for a run of marked cells side by side in a row, so a map
// marked all over costs a few fills a row.
void DrawMarkedRun(TCanvas& canvas, const TViewport& scroll, int row, int from, int to) {
    const int t = scroll.CellTop(row), b = scroll.CellTop(row + 1);
    const int l = scroll.CellLeft(from), r = scroll.CellLeft(to + 1);
    canvas.Fill(l, t, r, t + MarkWidth, MarkColor);
    canvas.Fill(l, b - MarkWidth, r, b, MarkColor);
    canvas.Fill(l, t, l + MarkWidth, b, MarkColor);
    canvas.Fill(r - MarkWidth, t, r, b, MarkColor);
}

} // namespace

void DrawMarkedCells(TCanvas& canvas, const TRenderInputs& in) {
    const auto& marked = in.Overlay.MarkedCells;
    if (!marked || marked->empty() || !in.Viewport)
        return;
    const TViewport& scroll = *in.Viewport;
    const int cw = std::max(scroll.CellWidth, 1), ch = std::max(scroll.CellHeight, 1);
    // The rows and columns the clip reaches; the list is in row order.
    const int firstRow = canvas_detail::FloorDiv(scroll.MapY(canvas.ClipTop()), ch);
    const int lastRow = canvas_detail::FloorDiv(scroll.MapY(canvas.ClipBottom() - 1), ch);
    const int firstColumn = canvas_detail::FloorDiv(scroll.MapX(canvas.ClipLeft()), cw);
    const int lastColumn = canvas_detail::FloorDiv(scroll.MapX(canvas.ClipRight() - 1), cw);
    // Runs are found whole, also where the clip cuts them: their ends are
    // part of their frames.
    auto cell = std::lower_bound(marked->begin(), marked->end(),
                                 QPoint(std::numeric_limits<int>::min(), firstRow), RowFirst);
    const auto end = marked->end();
    while (cell != end && cell->y() <= lastRow) {
        const int row = cell->y();
        const int from = cell->x();
        int to = from;
        for (++cell; cell != end && cell->y() == row && cell->x() == to + 1; ++cell)
            ++to;
        if (to >= firstColumn && from <= lastColumn)
            DrawMarkedRun(canvas, scroll, row, from, to);
    }
}

void DrawSymmetryAxis(TCanvas& canvas, const TRenderInputs& in) {
    const TMirror mirror = in.Overlay.SymmetryAxis;
    if (mirror == TMirror::Off || !in.Viewport)
        return;
    const TViewport& scroll = *in.Viewport;
    const int left = scroll.ViewX(0), top = scroll.ViewY(0);
    const int right = scroll.ViewX(scroll.TotalWidth());
    const int bottom = scroll.ViewY(scroll.TotalHeight());
    // Between the two middle columns (rows), or through the middle one.
    const int x = scroll.ViewX(scroll.TotalWidth() / 2);
    const int y = scroll.ViewY(scroll.TotalHeight() / 2);
    switch (mirror) {
    case TMirror::LeftRight:
        Dashes(canvas, true, x, top, bottom);
        break;
    case TMirror::TopBottom:
        Dashes(canvas, false, y, left, right);
        break;
    case TMirror::HalfTurn: {
        const int arm = 14, box = 8;
        canvas.Fill(x - arm, y - 1, x + arm, y + 1, AxisColor);
        canvas.Fill(x - 1, y - arm, x + 1, y + arm, AxisColor);
        canvas.Outline(x - box, y - box, x + box, y + box, AxisColor);
        canvas.Outline(x - box + 1, y - box + 1, x + box - 1, y + box - 1, AxisColor);
        break;
    }
    case TMirror::Off:
        break;
    }
}

} // namespace kestrel
