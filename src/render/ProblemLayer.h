// The problem marks over the map: a frame two pixels wide around the cells
// of each problem, red for an error, amber for a warning, drawn into the
// view's picture so partial repaints show them as whole redraws do.
#pragma once

#include "ProblemMarks.h"
#include "RenderInputs.h"

#include <QRect>
#include <functional>

namespace kestrel {

class TCanvas;

// The marks of the overlay that meet the canvas's clip, when the view
// shows problems.
void DrawProblemMarks(TCanvas& canvas, const TRenderInputs& in);

// Every map pixel the mark may cover, with cells of cw x ch view pixels.
QRect ProblemMarkBounds(const TProblemMark& mark, int cw, int ch);

// Hands `add` the bounds of each mark that is in one list and not the
// other (either may be null). False, having stopped, when more than `limit`
// marks differ.
bool ForChangedProblemMarks(const TProblemMarks* before, const TProblemMarks* now, int cw, int ch,
                            int limit, const std::function<void(const QRect&)>& add);

} // namespace kestrel
