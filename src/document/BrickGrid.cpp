// TBrickGrid: the grid operations (fills, paste and copy windows, mirroring
// and the reading-order layout used by the brush picker).
#include "BrickGrid.h"

#include <algorithm>
#include <utility>

namespace kestrel {

TBrickGrid::TBrickGrid(int width, int height) {
    SetSize(width, height);
}

void TBrickGrid::SetSize(int width, int height) {
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    FCells.assign(size_t(FWidth) * size_t(FHeight), 0);
}

void TBrickGrid::Assign(const TBrickGrid& source) {
    if (&source == this)
        return;
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    FCells = source.FCells;
}

void TBrickGrid::Fill(uint8_t value) {
    std::fill(FCells.begin(), FCells.end(), value);
}

void TBrickGrid::FillSequence(int start) {
    // Counted in unsigned arithmetic: only the low byte matters, and any
    // start value may be passed without overflowing.
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x)
            Set(x, y,
                uint8_t((unsigned(start) + unsigned(y) * unsigned(FWidth) + unsigned(x)) & 0xFFu));
}

void TBrickGrid::FillRect(int x1, int y1, int x2, int y2, uint8_t value) {
    // Only the part inside the grid is touched.
    const int left = std::max(x1, 0);
    const int top = std::max(y1, 0);
    const int right = std::min(x2, FWidth - 1);
    const int bottom = std::min(y2, FHeight - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            FCells[size_t(y) * size_t(FWidth) + size_t(x)] = value;
}

void TBrickGrid::Paste(int x, int y, const TBrickGrid& source, bool skipZero) {
    if (&source == this) {
        // Pasting a grid into itself reads the cells as they were.
        const TBrickGrid copy = source;
        Paste(x, y, copy, skipZero);
        return;
    }
    for (int sy = 0; sy < source.FHeight; ++sy)
        for (int sx = 0; sx < source.FWidth; ++sx) {
            const uint8_t v = source.Get(sx, sy);
            if (!skipZero || v != 0)
                Set(x + sx, y + sy, v);
        }
}

void TBrickGrid::CopyFrom(int x, int y, const TBrickGrid& source, bool skipZero) {
    if (&source == this) {
        const TBrickGrid copy = source;
        CopyFrom(x, y, copy, skipZero);
        return;
    }
    for (int dy = 0; dy < FHeight; ++dy)
        for (int dx = 0; dx < FWidth; ++dx) {
            const uint8_t v = source.Get(x + dx, y + dy);
            if (!skipZero || v != 0)
                Set(dx, dy, v);
        }
}

void TBrickGrid::FlipHorizontal() {
    for (int y = 0; y < FHeight; ++y) {
        uint8_t* row = FCells.data() + size_t(y) * size_t(FWidth);
        std::reverse(row, row + FWidth);
    }
}

void TBrickGrid::FlipVertical() {
    for (int y = 0; y < FHeight / 2; ++y) {
        uint8_t* top = FCells.data() + size_t(y) * size_t(FWidth);
        uint8_t* bottom = FCells.data() + size_t(FHeight - 1 - y) * size_t(FWidth);
        std::swap_ranges(top, top + FWidth, bottom);
    }
}

int TBrickGrid::FlowFrom(int startRow, const TBrickGrid& source) {
    if (&source == this) {
        const TBrickGrid copy = source;
        return FlowFrom(startRow, copy);
    }
    const int n = source.FWidth * source.FHeight;
    if (n <= 0 || FWidth < 1)
        return startRow;
    const int rows = (n + FWidth - 1) / FWidth;
    // Reading the source with its Wrap off pads the last row with 0; reading
    // the cells directly does the same without touching the source.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < FWidth; ++c) {
            const int i = r * FWidth + c;
            const uint8_t v = i < n ? source.FCells[size_t(i)] : 0;
            Set(c, startRow + r, v);
        }
    return startRow + rows;
}

} // namespace kestrel
