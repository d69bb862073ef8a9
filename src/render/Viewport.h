// TViewport: the viewport. Converts between view pixels, map pixels and map
// cells at the current zoom level (32 x 16 pixels a cell at 100 %) and keeps
// the scroll offsets within half a view of the map's edges, or centred when
// the map is smaller. It is the one place that knows the zoom level: the
// offsets stay in map pixels of the full size, everything else gets cells.
#pragma once

#include "MapObject.h"

#include <iterator>

namespace kestrel {

// A view rectangle in pixels; Right and Bottom are the first pixel past it.
struct TViewRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TViewRect&) const = default;
};

// Zoom levels as view pixels per eight map pixels: 12.5, 25, 50, 100 and
// 200 %. Powers of two keep every cell a whole number of pixels.
inline constexpr int ZoomLevels[] = {1, 2, 4, 8, 16};
inline constexpr int ZoomFull = 8;

class TViewport {
public:
    int ScrollX = 0;
    int ScrollY = 0;
    int CellWidth = 0;
    int CellHeight = 0;
    int MapColumns = 0;
    int MapRows = 0;
    int ViewWidth = 0;
    int ViewHeight = 0;
    int Zoom = ZoomFull; // one of ZoomLevels

    // The map pixel under a view pixel, and the view pixel of a map pixel.
    int MapX(int x) const { return FloorDiv(x * ZoomFull, Zoom) + ScrollX; }
    int MapY(int y) const { return FloorDiv(y * ZoomFull, Zoom) + ScrollY; }
    int ViewX(int mapX) const { return FloorDiv((mapX - ScrollX) * Zoom, ZoomFull); }
    int ViewY(int mapY) const { return FloorDiv((mapY - ScrollY) * Zoom, ZoomFull); }
    // A distance in view pixels as map pixels (scrolling by mouse or key).
    int MapDistance(int viewPixels) const { return viewPixels * ZoomFull / Zoom; }
    // A length of the full-size picture at the current level.
    int Scaled(int pixels) const { return FloorDiv(pixels * Zoom, ZoomFull); }

    int ColumnAt(int x) const { return Clamp(MapX(x) / Nonzero(CellWidth), MapColumns); }
    int RowAt(int y) const { return Clamp(MapY(y) / Nonzero(CellHeight), MapRows); }
    int TotalWidth() const { return MapColumns * CellWidth; }
    int TotalHeight() const { return MapRows * CellHeight; }
    int CellLeft(int column) const { return ViewX(column * CellWidth); }
    int CellTop(int row) const { return ViewY(row * CellHeight); }

    // The inclusive range of cells the view shows (one extra column and row
    // when the view is a multiple of the cell size).
    TCellRect VisibleCells() const {
        return {ColumnAt(0), RowAt(0), ColumnAt(ViewWidth), RowAt(ViewHeight)};
    }
    TViewRect CellRectToScreen(const TCellRect& r) const {
        return {CellLeft(r.Left), CellTop(r.Top), CellLeft(r.Right + 1), CellTop(r.Bottom + 1)};
    }

    void SetScrollX(int requested) { ScrollX = Clamped(requested, TotalWidth(), ViewWidth); }
    void SetScrollY(int requested) { ScrollY = Clamped(requested, TotalHeight(), ViewHeight); }

    void SetCellWidth(int v) { CellWidth = v; }
    void SetCellHeight(int v) { CellHeight = v; }
    void SetMapColumns(int v) { MapColumns = v; }
    void SetMapRows(int v) { MapRows = v; }
    void SetViewWidth(int v) { ViewWidth = v; }
    void SetViewHeight(int v) { ViewHeight = v; }
    // A plain store like the setters above; anything but a level is ignored.
    void SetZoom(int level) {
        if (IsZoomLevel(level))
            Zoom = level;
    }

    // Changes the level so that the map pixel under view point (x, y)
    // stays under it (as far as the scroll limits allow).
    void ZoomAround(int level, int x, int y) {
        if (!IsZoomLevel(level))
            return;
        const int mapX = MapX(x), mapY = MapY(y);
        Zoom = level;
        SetScrollX(mapX - FloorDiv(x * ZoomFull, Zoom));
        SetScrollY(mapY - FloorDiv(y * ZoomFull, Zoom));
    }
    // The largest level at which the whole map fits the view; the smallest
    // when none does.
    int FitZoom() const {
        int best = ZoomLevels[0];
        for (int level : ZoomLevels)
            if (FloorDiv(TotalWidth() * level, ZoomFull) <= ViewWidth &&
                FloorDiv(TotalHeight() * level, ZoomFull) <= ViewHeight)
                best = level;
        return best;
    }

    // A view just large enough for a map of columns x rows and its frame
    // at a zoom level, showing the map from its top left. The fields are
    // set directly: the clamping setters would centre the map.
    static TViewport WholeMap(int columns, int rows, int zoom = ZoomFull) {
        TViewport whole;
        whole.CellWidth = 32;
        whole.CellHeight = 16;
        whole.MapColumns = columns;
        whole.MapRows = rows;
        whole.SetZoom(zoom);
        whole.ViewWidth = whole.Scaled(whole.TotalWidth()) + 1;
        whole.ViewHeight = whole.Scaled(whole.TotalHeight()) + 1;
        return whole;
    }

    static bool IsZoomLevel(int level) {
        for (int l : ZoomLevels)
            if (l == level)
                return true;
        return false;
    }
    // The next level up (steps > 0) or down, stopping at the ends.
    static int ZoomStep(int level, int steps) {
        int i = 0;
        while (i < int(std::size(ZoomLevels)) - 1 && ZoomLevels[i] < level)
            ++i;
        i += steps;
        if (i < 0)
            i = 0;
        if (i >= int(std::size(ZoomLevels)))
            i = int(std::size(ZoomLevels)) - 1;
        return ZoomLevels[i];
    }

private:
    static int Nonzero(int v) { return v == 0 ? 1 : v; }
    static int FloorDiv(int a, int b) {
        const int q = a / b;
        return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
    }
    static int Clamp(int c, int count) {
        if (c < 0)
            return 0;
        if (c >= count)
            return count - 1;
        return c;
    }
    // Up to half a view past either edge; a map that fits is centred. Below
    // 100 % the offset is kept to whole view pixels, so every map pixel
    // column of a view pixel belongs to the same cell.
    int Clamped(int offset, int total, int view) const {
        const int step = Zoom < ZoomFull ? ZoomFull / Zoom : 1;
        const int scaledTotal = FloorDiv(total * Zoom, ZoomFull);
        if (scaledTotal <= view)
            return MapDistance((scaledTotal - view) / 2);
        const int low = -MapDistance(view / 2);
        if (offset < low)
            return low;
        const int high = total - MapDistance(view / 2);
        return FloorDiv(offset > high ? high : offset, step) * step;
    }
};

} // namespace kestrel
