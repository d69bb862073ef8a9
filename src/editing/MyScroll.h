// TMyScroll: the viewport. Converts between view pixels and map cells at the
// one fixed scale (32 x 16 pixels a cell) and keeps the scroll offsets within
// half a view of the map's edges, or centred when the map is smaller.
#pragma once

#include "MyObjClass.h"

// A view rectangle in pixels; Right and Bottom are the first pixel past it.
struct TViewRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TViewRect&) const = default;
};

class TMyScroll {
public:
    int ScrollX = 0;
    int ScrollY = 0;
    int CellWidth = 0;
    int CellHeight = 0;
    int MapColumns = 0;
    int MapRows = 0;
    int ViewWidth = 0;
    int ViewHeight = 0;

    int ColumnAt(int x) const { return Clamp((x + ScrollX) / Nonzero(CellWidth), MapColumns); }
    int RowAt(int y) const { return Clamp((y + ScrollY) / Nonzero(CellHeight), MapRows); }
    int TotalWidth() const { return MapColumns * CellWidth; }
    int TotalHeight() const { return MapRows * CellHeight; }
    int CellLeft(int column) const { return column * CellWidth - ScrollX; }
    int CellTop(int row) const { return row * CellHeight - ScrollY; }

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

private:
    static int Nonzero(int v) { return v == 0 ? 1 : v; }
    static int Clamp(int c, int count) {
        if (c < 0)
            return 0;
        if (c >= count)
            return count - 1;
        return c;
    }
    // Up to half a view past either edge; a map that fits is centred.
    static int Clamped(int offset, int total, int view) {
        if (total <= view)
            return (total - view) / 2;
        const int low = -(view / 2);
        if (offset < low)
            return low;
        const int high = total - view / 2;
        return offset > high ? high : offset;
    }
};
