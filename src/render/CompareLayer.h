// The outlines of a comparison with another map, drawn over the map view:
// the runs of changed bricks, the objects and locations that differ, and
// where the other map's own ones stood.
#pragma once

#include "CellRect.h"
#include "RenderInputs.h"

#include <vector>

namespace kestrel {

class TCanvas;
struct TMapDiff;

struct TCompareMarks {
    // Runs of changed bricks, row by row and left to right within a row.
    std::vector<TCellRect> Cells;
    // Objects and locations of the map shown that the other map lacks or
    // holds otherwise: solid outlines.
    std::vector<TCellRect> Changed;
    // Where objects and locations stood that the map shown lacks or holds
    // elsewhere: dash-dot outlines.
    std::vector<TCellRect> Gone;
    // A new number whenever the marks change: the view then draws whole,
    // so scenes need not keep the marks themselves.
    int Generation = 0;

    bool SameMarks(const TCompareMarks& other) const {
        return Cells == other.Cells && Changed == other.Changed && Gone == other.Gone;
    }
    bool Empty() const { return Cells.empty() && Changed.empty() && Gone.empty(); }
    // Takes a number no marks had before.
    void NewGeneration();
};

// The marks of a diff from the other map (old) to the map shown (new).
TCompareMarks CompareMarksOf(const TMapDiff& diff);

// Draws the overlay's marks, if any, inside the canvas's clip.
void DrawCompareMarks(TCanvas& canvas, const TRenderInputs& in);

} // namespace kestrel
