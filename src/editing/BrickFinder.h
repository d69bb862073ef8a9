// TBrickFinder: the editor's search for bricks. It holds what is looked for
// (the pairs of a find and replace, and the area), keeps the marks of the
// matching cells up to date with the map as the view shows it, counts them,
// and writes the pairs as one recorded edit. A part of TEditor: "Select
// Same Brick" and the replace window both search through it.
#pragma once

#include "BrickGrid.h"
#include "BrickReplace.h"
#include "CellRect.h"

#include <cstdint>
#include <optional>

namespace kestrel {

class TEditor;

class TBrickFinder {
public:
    // Who asked for the search: "Select Same Brick" (Escape, a new or
    // opened map end it) or the replace window (its closing ends it).
    enum class TOwner : uint8_t { None, SameBrick, Window };

    explicit TBrickFinder(TEditor& editor);
    TBrickFinder(const TBrickFinder&) = delete;
    TBrickFinder& operator=(const TBrickFinder&) = delete;

    // Marks the cells of `area` (the whole map without one) that match
    // `pairs`, from now on and through every edit, until Stop.
    void Find(const TBrickReplace& pairs, const std::optional<TCellRect>& area, TOwner owner);
    void Stop();
    bool Active() const { return FOwner != TOwner::None; }
    TOwner Owner() const { return FOwner; }
    const TBrickReplace& Pairs() const { return FPairs; }
    const std::optional<TCellRect>& Area() const { return FArea; }

    // The matching cells as the map is now.
    int Count() const;
    // One byte a map cell, non-zero where a cell matches.
    const TBrickGrid& Marks() const;

    // "Select Same Brick": every cell of the brick under the cursor.
    void SelectSameBrick();
    // What the view shows at a cell: a floating block's cell over the map's.
    uint8_t ShownBrick(int x, int y) const;
    // Every pair at once over the area as one recorded edit, "Replace
    // bricks"; a floating block is dropped first, as it would be when the
    // mode changes. Returns the cells changed (nothing recorded for none).
    int ReplaceAll();

private:
    // The grid the search runs over: the map, or the map with the floating
    // block written over it.
    const TBrickGrid& Source() const;
    TCellRect AreaOn(const TBrickGrid& grid) const;
    // Brings the marks and the count up to date: only the rows that
    // changed since the last look are marked again.
    void Refresh() const;

    TEditor& FEditor;
    TOwner FOwner = TOwner::None;
    TBrickReplace FPairs;
    std::optional<TCellRect> FArea;
    // What the marks were made from, row for row, and whether they must be
    // made again from scratch.
    mutable TBrickGrid FMarks;
    mutable TBrickGrid FSeen;
    mutable TBrickGrid FShown;
    mutable int FCount = 0;
    mutable bool FStale = true;
};

} // namespace kestrel
