// The marks of team maps over the map view: the cells marked as differing
// from their mirror image, and the axis of symmetry mode (a dashed line,
// or the centre of a half-turn). Drawn over the objects, the locations and
// the map frame, under the cursor cell and the tool's outlines, only inside
// the canvas's clip, so a part drawn again comes out as the whole view
// draws it.
#pragma once

#include "RenderInputs.h"

namespace kestrel {

class TCanvas;

void DrawMarkedCells(TCanvas& canvas, const TRenderInputs& in);
void DrawSymmetryAxis(TCanvas& canvas, const TRenderInputs& in);

} // namespace kestrel
