// The highlighted cells: each run of marked cells in a row is one tint over
// the bricks drawn under it, and each cell is outlined in the colour.
#include "HighlightLayer.h"

#include "Canvas.h"

#include <algorithm>
#include <cstring>

namespace kestrel {

namespace {

using canvas_detail::FloorDiv;

// The marked cells that lie on the map too (a grid left from a map of
// another size marks nothing past the map).
TCellRect MarkedArea(const TBrickGrid& cells, const TMap& map) {
    return {0, 0, std::min(cells.Width(), int(map.Width())) - 1,
            std::min(cells.Height(), int(map.Height())) - 1};
}

} // namespace

void DrawHighlight(TCanvas& canvas, const TRenderInputs& in) {
    const TBrickGrid* cells = in.Overlay.Highlight.Cells;
    if (!cells || !in.Map || !in.Viewport)
        return;
    const TViewport& scroll = *in.Viewport;
    const QRgb color = in.Overlay.Highlight.Color;
    const int cw = std::max(scroll.CellWidth, 1), ch = std::max(scroll.CellHeight, 1);
    const TCellRect area = MarkedArea(*cells, *in.Map);
    const int firstColumn = std::max(area.Left, FloorDiv(scroll.MapX(canvas.ClipLeft()), cw));
    const int lastColumn = std::min(area.Right, FloorDiv(scroll.MapX(canvas.ClipRight() - 1), cw));
    const int firstRow = std::max(area.Top, FloorDiv(scroll.MapY(canvas.ClipTop()), ch));
    const int lastRow = std::min(area.Bottom, FloorDiv(scroll.MapY(canvas.ClipBottom() - 1), ch));
    for (int row = firstRow; row <= lastRow; ++row) {
        const uint8_t* marks = cells->Data() + size_t(row) * size_t(cells->Width());
        const int top = scroll.CellTop(row), bottom = scroll.CellTop(row + 1);
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (!marks[column])
                continue;
            const int first = column;
            while (column < lastColumn && marks[column + 1])
                ++column;
            canvas.Tint(scroll.CellLeft(first), top, scroll.CellLeft(column + 1), bottom, color);
            // Each cell outlined too, so a marked floor never passes for a
            // floor of another colour.
            for (int cell = first; cell <= column; ++cell)
                canvas.Outline(scroll.CellLeft(cell), top, scroll.CellLeft(cell + 1), bottom,
                               color);
        }
    }
}

void DescribeHighlight(const TRenderInputs& in, const TCellRect& cells, std::vector<uint8_t>& out) {
    if (cells.Left > cells.Right || cells.Top > cells.Bottom) {
        out.clear();
        return;
    }
    const size_t width = size_t(cells.Right - cells.Left + 1);
    out.assign(width * size_t(cells.Bottom - cells.Top + 1), 0);
    const TBrickGrid* marks = in.Overlay.Highlight.Cells;
    if (!marks || !in.Map)
        return;
    const TCellRect area = MarkedArea(*marks, *in.Map);
    const int left = std::max(cells.Left, area.Left), right = std::min(cells.Right, area.Right);
    if (left > right)
        return;
    for (int row = std::max(cells.Top, area.Top); row <= std::min(cells.Bottom, area.Bottom); ++row)
        std::memcpy(out.data() + size_t(row - cells.Top) * width + size_t(left - cells.Left),
                    marks->Data() + size_t(row) * size_t(marks->Width()) + size_t(left),
                    size_t(right - left + 1));
}

QRgb HighlightColorOf(const TRenderInputs& in) {
    return in.Overlay.Highlight.Cells ? in.Overlay.Highlight.Color : 0;
}

} // namespace kestrel
