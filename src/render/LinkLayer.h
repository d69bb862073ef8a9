// The links between objects as the map view draws them: a line from the
// middle of a source (button, trigger, door trigger) to the middle of what
// it opens with an arrow head there, in a colour per source kind with a
// black rim so it reads on every brick; a short red stub with a cross at a
// source whose target names nothing.
#pragma once

#include "DrawnScene.h"
#include "RenderInputs.h"

#include <vector>

namespace kestrel {

class TCanvas;

// One link in view pixels: the source's middle, the target's middle (the
// stub's end when Broken) and the source's kind, which picks the colour.
struct TLinkLine {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int Kind = 0;
    bool Broken = false;
    // Worked out with the points: the two short strokes at the end (the
    // arrow head's wings, or the stub's cross) and the pixels it covers.
    struct TStroke {
        int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    };
    TStroke Strokes[2];
    bool Drawn = false; // a link of no length draws nothing
    TViewRect Bounds;
};

// The overlay's links where the view draws them now: objects a move is
// dragging are drawn where the drag carries them, and so are their links.
void LinkLines(const TRenderInputs& in, std::vector<TLinkLine>& lines);
// The same link moved by (dx, dy) pixels: its pixels move so too.
TLinkLine Shifted(const TLinkLine& line, int dx, int dy);
// Every pixel DrawLink writes lies inside this view rectangle.
TViewRect LinkBounds(const TLinkLine& line);
void DrawLink(TCanvas& canvas, const TLinkLine& line);
// A link as a scene tells it, in map pixels (scroll offsets added).
TDrawnItem DrawnLink(const TLinkLine& line, int scrollX, int scrollY);

} // namespace kestrel
