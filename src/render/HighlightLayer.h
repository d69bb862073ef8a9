// The overlay's highlighted cells (TCellHighlight): tinted over the bricks,
// and described for the scene so partial repaints follow their changes.
#pragma once

#include "CellRect.h"
#include "RenderInputs.h"

#include <QRgb>
#include <cstdint>
#include <vector>

namespace kestrel {

class TCanvas;

// Tints every highlighted cell of the map that the canvas's clip meets
// half-way towards the highlight's colour and outlines it in the colour.
void DrawHighlight(TCanvas& canvas, const TRenderInputs& in);

// The highlight of `cells` (map cells inside the map) row by row, one byte
// a cell, 0 where there is none; `out` holds exactly those cells.
void DescribeHighlight(const TRenderInputs& in, const TCellRect& cells, std::vector<uint8_t>& out);

// The colour the highlight is drawn in, 0 while there is none.
QRgb HighlightColorOf(const TRenderInputs& in);

} // namespace kestrel
