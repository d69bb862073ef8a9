// TBrickReplace: a table of what every brick value becomes, applied row by
// row over the clipped area.
#include "BrickReplace.h"

#include <algorithm>

namespace kestrel {

namespace {

// Calls visit(row pointer, cell count) for each row of an area already
// clipped to the grid.
template <typename Grid, typename Visit>
void ForEachRow(Grid& grid, const TCellRect& area, Visit&& visit) {
    // Must come before the count: a Right well below Left would give a negative width, which turns
    // huge as size_t.
    if (area.Left > area.Right || area.Top > area.Bottom)
        return;
    const size_t width = size_t(grid.Width());
    const size_t count = size_t(area.Right - area.Left + 1);
    // Rows lie one after another without padding: in a grid 20 wide, cell (3, 2) is at 2 * 20 + 3
    // = 43.
    for (int y = area.Top; y <= area.Bottom; ++y)
        visit(grid.Data() + size_t(y) * width + size_t(area.Left), count);
}

} // namespace

TBrickReplace::TBrickReplace() {
    // Each value starts as its own result, so Apply can look up any cell without asking whether it
    // has a pair.
    for (int v = 0; v < 256; ++v)
        FResult[size_t(v)] = uint8_t(v);
}

bool TBrickReplace::Add(uint8_t oldValue, uint8_t newValue) {
    // After 35 -> 36, adding 35 -> 36 again returns true without raising FPairs, while 35 -> 37
    // returns false and the first pair stays.
    if (FFound[oldValue])
        return FResult[oldValue] == newValue;
    FFound[oldValue] = 1;
    FResult[oldValue] = newValue;
    // Reads FPairs before it is raised: the first pair stores its value, the second sets -1, which
    // no byte value can equal.
    FOnly = FPairs == 0 ? oldValue : -1;
    ++FPairs;
    return true;
}

TCellRect TBrickReplace::Clipped(const TBrickGrid& grid, const TCellRect& area) {
    const TCellRect clipped{std::max(area.Left, 0), std::max(area.Top, 0),
                            std::min(area.Right, grid.Width() - 1),
                            std::min(area.Bottom, grid.Height() - 1)};
    // An area at columns 25 to 30 of a grid 20 wide clips to Left 25, Right 19; such results all
    // become one empty rectangle.
    if (clipped.Left > clipped.Right || clipped.Top > clipped.Bottom)
        return {0, 0, -1, -1};
    return clipped;
}

TCellRect TBrickReplace::Whole(const TBrickGrid& grid) {
    return {0, 0, grid.Width() - 1, grid.Height() - 1};
}

int TBrickReplace::CountMatches(const TBrickGrid& grid, const TCellRect& area) const {
    int count = 0;
    if (FPairs == 0)
        return 0;
    ForEachRow(grid, Clipped(grid, area), [&](const uint8_t* row, size_t n) {
        if (FOnly >= 0) {
            count += int(std::count(row, row + n, uint8_t(FOnly)));
            return;
        }
        int inRow = 0;
        // FFound holds just 0 or 1, so adding its entries counts the matches.
        for (size_t k = 0; k < n; ++k)
            inRow += FFound[row[k]];
        count += inRow;
    });
    return count;
}

int TBrickReplace::CountChanges(const TBrickGrid& grid, const TCellRect& area) const {
    int count = 0;
    if (FPairs == 0)
        return 0;
    // With a single pair, either every match changes or, for a pair such as 35 -> 35, none does.
    if (FOnly >= 0)
        return FResult[size_t(FOnly)] == FOnly ? 0 : CountMatches(grid, area);
    ForEachRow(grid, Clipped(grid, area), [&](const uint8_t* row, size_t n) {
        for (size_t k = 0; k < n; ++k)
            count += FResult[row[k]] != row[k] ? 1 : 0;
    });
    return count;
}

int TBrickReplace::Apply(TBrickGrid& grid, const TCellRect& area) const {
    int changed = 0;
    if (FPairs == 0)
        return 0;
    ForEachRow(grid, Clipped(grid, area), [&](uint8_t* row, size_t n) {
        if (FOnly >= 0) {
            const uint8_t from = uint8_t(FOnly), to = FResult[size_t(FOnly)];
            if (from == to)
                return;
            for (size_t k = 0; k < n; ++k) {
                const bool hit = row[k] == from;
                changed += hit ? 1 : 0;
                row[k] = hit ? to : row[k];
            }
            return;
        }
        for (size_t k = 0; k < n; ++k) {
            // Each cell is looked up once, by its old value, so no result is fed into another
            // pair: with 35 -> 36 and 36 -> 35, the row 35, 36, 35 becomes 36, 35, 36 and counts 3
            // changes.
            const uint8_t to = FResult[row[k]];
            changed += to != row[k] ? 1 : 0;
            row[k] = to;
        }
    });
    return changed;
}

int TBrickReplace::Mark(const TBrickGrid& grid, const TCellRect& area, TBrickGrid& marks) const {
    if (marks.Width() != grid.Width() || marks.Height() != grid.Height())
        marks.SetSize(grid.Width(), grid.Height());
    // Comparing the columns is enough to detect an empty result, since Clipped returns Left 0 and
    // Right -1 even when only the rows miss the grid.
    const TCellRect clipped = Clipped(grid, area);
    if (FPairs == 0 || clipped.Left > clipped.Right)
        return 0;
    int count = 0;
    const size_t width = size_t(grid.Width());
    const size_t n = size_t(clipped.Right - clipped.Left + 1);
    for (int y = clipped.Top; y <= clipped.Bottom; ++y) {
        // One offset serves both grids because marks has the grid's size by now.
        const size_t at = size_t(y) * width + size_t(clipped.Left);
        const uint8_t* row = grid.Data() + at;
        uint8_t* out = marks.Data() + at;
        int inRow = 0;
        if (FOnly >= 0) {
            const uint8_t only = uint8_t(FOnly);
            for (size_t k = 0; k < n; ++k) {
                out[k] = row[k] == only ? 1 : 0;
                inRow += out[k];
            }
        } else {
            for (size_t k = 0; k < n; ++k) {
                out[k] = FFound[row[k]];
                inRow += out[k];
            }
        }
        count += inRow;
    }
    return count;
}

} // namespace kestrel
