// The link layer of the map view. Every pixel depends only on the link's
// end points, so a link scrolled by the view is drawn on the same pixels
// shifted, and a partial repaint draws what a whole one does.
#include "LinkLayer.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kestrel {

namespace {

constexpr QRgb Black = 0xFF000000;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb ButtonLink = 0xFFFFA500;      // orange
constexpr QRgb TriggerLink = 0xFFFFFF40;     // yellow
constexpr QRgb DoorTriggerLink = 0xFF40C0FF; // light blue
constexpr int HeadLength = 10;
constexpr double HeadAngle = 0.45; // radians either side of the line
constexpr int StubDx = 16, StubDy = -12;
constexpr int CrossReach = 4;
// The rim and a line's own extent past its points.
constexpr int Margin = 2;

QRgb LinkColor(int kind) {
    switch (kind) {
    case okButton:
        return ButtonLink;
    case okTrigger:
        return TriggerLink;
    default:
        return DoorTriggerLink;
    }
}

// The middle of an object's rectangle as drawn, moved with a drag.
QPoint Middle(const TRenderInputs& in, const TMapObject& object) {
    TCellRect cells = object.GetRect();
    if (in.Overlay.IsSelected(&object)) {
        const QPoint shift = in.Overlay.DragShift;
        cells = {cells.Left + shift.x(), cells.Top + shift.y(), cells.Right + shift.x(),
                 cells.Bottom + shift.y()};
    }
    const TViewRect view = in.Viewport->CellRectToScreen(cells);
    return {(view.Left + view.Right) / 2, (view.Top + view.Bottom) / 2};
}

// cos and sin of the arrow head's half angle.
constexpr double HeadCos = 0.9004471023526769, HeadSin = 0.43496553411123023;

// The strokes at the end and the bounds, from the end points alone.
void Complete(TLinkLine& line) {
    const int ex = line.X2, ey = line.Y2;
    if (line.Broken) {
        line.Strokes[0] = {ex - CrossReach, ey - CrossReach, ex + CrossReach + 1,
                           ey + CrossReach + 1};
        line.Strokes[1] = {ex - CrossReach, ey + CrossReach, ex + CrossReach + 1,
                           ey - CrossReach - 1};
    } else {
        const int dx = line.X1 - ex, dy = line.Y1 - ey;
        line.Drawn = dx != 0 || dy != 0;
        if (!line.Drawn) {
            line.Bounds = {0, 0, 0, 0};
            return;
        }
        // The wings start at the tip and point back along the line.
        // Rounded half up by floor: no library call per link and frame.
        const double scale = HeadLength / std::sqrt(double(dx) * dx + double(dy) * dy);
        const double ux = dx * scale, uy = dy * scale;
        for (int k = 0; k < 2; ++k) {
            const double s = k == 0 ? HeadSin : -HeadSin;
            const int wx = int(std::floor(ux * HeadCos - uy * s + 0.5));
            const int wy = int(std::floor(ux * s + uy * HeadCos + 0.5));
            line.Strokes[k] = {ex, ey, ex + wx, ey + wy};
        }
    }
    line.Drawn = true;
    int l = std::min(line.X1, ex), t = std::min(line.Y1, ey);
    int r = std::max(line.X1, ex), b = std::max(line.Y1, ey);
    for (const TLinkLine::TStroke& k : line.Strokes) {
        l = std::min({l, k.X1, k.X2});
        t = std::min({t, k.Y1, k.Y2});
        r = std::max({r, k.X1, k.X2});
        b = std::max({b, k.Y1, k.Y2});
    }
    line.Bounds = {l - Margin, t - Margin, r + Margin + 1, b + Margin + 1};
}

} // namespace

void LinkLines(const TRenderInputs& in, std::vector<TLinkLine>& lines) {
    lines.clear();
    if (!in.Map || !in.Viewport)
        return;
    lines.reserve(in.Overlay.Links.size());
    for (const TMapLink& link : in.Overlay.Links) {
        if (!link.From)
            continue;
        const QPoint from = Middle(in, *link.From);
        TLinkLine line;
        line.X1 = from.x();
        line.Y1 = from.y();
        line.Kind = link.From->Kind;
        if (link.To) {
            const QPoint to = Middle(in, *link.To);
            line.X2 = to.x();
            line.Y2 = to.y();
        } else {
            line.Broken = true;
            line.X2 = from.x() + StubDx;
            line.Y2 = from.y() + StubDy;
        }
        Complete(line);
        lines.push_back(line);
    }
}

TLinkLine Shifted(const TLinkLine& line, int dx, int dy) {
    TLinkLine moved = line;
    moved.X1 += dx;
    moved.Y1 += dy;
    moved.X2 += dx;
    moved.Y2 += dy;
    for (TLinkLine::TStroke& k : moved.Strokes)
        k = {k.X1 + dx, k.Y1 + dy, k.X2 + dx, k.Y2 + dy};
    moved.Bounds = {line.Bounds.Left + dx, line.Bounds.Top + dy, line.Bounds.Right + dx,
                    line.Bounds.Bottom + dy};
    return moved;
}

TViewRect LinkBounds(const TLinkLine& line) {
    return line.Bounds;
}

// The strokes' rims go under the line, the line's under the strokes.
void DrawLink(TCanvas& canvas, const TLinkLine& line) {
    if (!line.Drawn)
        return;
    const QRgb color = line.Broken ? Red : LinkColor(line.Kind);
    for (const TLinkLine::TStroke& k : line.Strokes)
        canvas.RimmedLine(k.X1, k.Y1, k.X2, k.Y2, color, Black);
    canvas.RimmedLine(line.X1, line.Y1, line.X2, line.Y2, color, Black);
    for (const TLinkLine::TStroke& k : line.Strokes)
        canvas.Line(k.X1, k.Y1, k.X2, k.Y2, color);
}

TDrawnItem DrawnLink(const TLinkLine& line, int scrollX, int scrollY) {
    const TViewRect b = LinkBounds(line);
    TDrawnItem item;
    item.Look = {line.X1 + scrollX, line.Y1 + scrollY, line.X2 + scrollX,
                 line.Y2 + scrollY, line.Kind,         int(line.Broken)};
    item.Bounds = QRect(QPoint(b.Left, b.Top), QPoint(b.Right - 1, b.Bottom - 1))
                      .translated(scrollX, scrollY);
    return item;
}

} // namespace kestrel
