// TBrickReplace: pairs of brick values, old to new, that find and replace
// apply to a grid in one pass, so 35 -> 36 beside 36 -> 35 swaps the two;
// and the area of the grid they apply to. The editor's replace dialog, its
// highlight of matching cells and kestrel-tool replace share it.
#pragma once

#include "BrickGrid.h"
#include "CellRect.h"

#include <array>
#include <cstdint>

namespace kestrel {

class TBrickReplace {
public:
    // No pairs: nothing matches.
    TBrickReplace();

    // Adds old -> new; false (and nothing changes) when `oldValue` already
    // has a pair to another value. The same pair twice is accepted.
    bool Add(uint8_t oldValue, uint8_t newValue);
    bool Empty() const { return FPairs == 0; }
    int PairCount() const { return FPairs; }

    // Whether a value has a pair (it is found), and what it becomes.
    bool Matches(uint8_t value) const { return FFound[value] != 0; }
    uint8_t Result(uint8_t value) const { return FResult[value]; }

    // The part of `area` on the grid; empty when they do not meet.
    static TCellRect Clipped(const TBrickGrid& grid, const TCellRect& area);
    // The whole grid as an area.
    static TCellRect Whole(const TBrickGrid& grid);

    // The cells of `area` whose value has a pair.
    int CountMatches(const TBrickGrid& grid, const TCellRect& area) const;
    // The cells of `area` that Apply would change (a pair to itself finds
    // a cell but leaves it).
    int CountChanges(const TBrickGrid& grid, const TCellRect& area) const;
    // Every pair at once over `area`; returns the cells changed.
    int Apply(TBrickGrid& grid, const TCellRect& area) const;
    // The cells of `area` in `marks` become 1 where they match, 0 where not;
    // the others are left, unless `marks` had another size than the grid:
    // it takes the grid's size first, all 0. Returns the cells of `area`
    // marked.
    int Mark(const TBrickGrid& grid, const TCellRect& area, TBrickGrid& marks) const;

private:
    std::array<uint8_t, 256> FResult{};
    std::array<uint8_t, 256> FFound{};
    int FPairs = 0;
    // The one value found, when there is exactly one: a plain comparison
    // then, which the compiler turns into wide instructions.
    int FOnly = -1;
};

} // namespace kestrel
