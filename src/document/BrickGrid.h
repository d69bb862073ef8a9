// TBrickGrid: a rectangular grid of brick bytes. The map keeps its bricks in
// one; the editor uses more for the floating block, the clipboard, the fill
// template and the brush picker's sections.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrel {

class TBrickGrid {
public:
    TBrickGrid() = default;
    TBrickGrid(int width, int height);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Wrap() const { return FWrap; }

    // Every cell becomes 0, also when the size does not change.
    void SetSize(int width, int height);
    // Same size and cells as the source; Wrap is not copied.
    void Assign(const TBrickGrid& source);

    // 0 left of or above the grid; past the right or bottom edge the
    // repeated pattern when Wrap is set, else 0.
    uint8_t Get(int x, int y) const {
        if (x < 0 || y < 0)
            return 0;
        if (x < FWidth && y < FHeight)
            return FCells[size_t(y) * size_t(FWidth) + size_t(x)];
        if (!FWrap || FWidth <= 0 || FHeight <= 0)
            return 0;
        return FCells[size_t(y % FHeight) * size_t(FWidth) + size_t(x % FWidth)];
    }
    // Writes outside the grid are dropped.
    void Set(int x, int y, uint8_t value) {
        if (x >= 0 && y >= 0 && x < FWidth && y < FHeight)
            FCells[size_t(y) * size_t(FWidth) + size_t(x)] = value;
    }
    void SetWrap(bool wrap) { FWrap = wrap; }

    void Fill(uint8_t value);
    // Cell (x, y) gets (start + y * Width + x) mod 256.
    void FillSequence(int start);
    // Corners are not swapped: x2 < x1 or y2 < y1 sets nothing.
    void FillRect(int x1, int y1, int x2, int y2, uint8_t value);
    // Writes the source with its top-left cell at (x, y).
    void Paste(int x, int y, const TBrickGrid& source, bool skipZero);
    // Fills this grid, keeping its size, from the source window at (x, y).
    void CopyFrom(int x, int y, const TBrickGrid& source, bool skipZero);
    void FlipHorizontal();
    void FlipVertical();
    // Lays the source's cells out in reading order from startRow on; returns
    // the next free row. Needs a Width of at least 1.
    int FlowFrom(int startRow, const TBrickGrid& source);

    // Row-major cell bytes, Width * Height of them.
    const uint8_t* Data() const { return FCells.data(); }
    uint8_t* Data() { return FCells.data(); }

    bool operator==(const TBrickGrid& other) const {
        return FWidth == other.FWidth && FHeight == other.FHeight && FCells == other.FCells;
    }

private:
    int FWidth = 0;
    int FHeight = 0;
    bool FWrap = false;
    std::vector<uint8_t> FCells;
};

} // namespace kestrel
