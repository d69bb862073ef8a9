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

struct TSegment {
    int X1, Y1, X2, Y2;
};

// The line itself, then the arrow head's two wings (or the stub's cross).
int Segments(const TLinkLine& line, TSegment* out) {
    int n = 0;
    if (line.Broken) {
        const int ex = line.X2, ey = line.Y2;
        out[n++] = {line.X1, line.Y1, ex, ey};
        out[n++] = {ex - CrossReach, ey - CrossReach, ex + CrossReach + 1, ey + CrossReach + 1};
        out[n++] = {ex - CrossReach, ey + CrossReach, ex + CrossReach + 1, ey - CrossReach - 1};
        return n;
    }
    const int dx = line.X1 - line.X2, dy = line.Y1 - line.Y2;
    if (dx == 0 && dy == 0)
        return 0;
    out[n++] = {line.X1, line.Y1, line.X2, line.Y2};
    // The wings start at the tip and point back along the line.
    const double length = std::hypot(double(dx), double(dy));
    const double ux = dx / length, uy = dy / length;
    for (const double angle : {HeadAngle, -HeadAngle}) {
        const double c = std::cos(angle), s = std::sin(angle);
        const int wx = int(std::lround(HeadLength * (ux * c - uy * s)));
        const int wy = int(std::lround(HeadLength * (ux * s + uy * c)));
        out[n++] = {line.X2, line.Y2, line.X2 + wx, line.Y2 + wy};
    }
    return n;
}

// A black line on either side across the line's main direction.
void Rim(TCanvas& canvas, const TSegment& s) {
    if (std::abs(s.X2 - s.X1) >= std::abs(s.Y2 - s.Y1)) {
        canvas.Line(s.X1, s.Y1 - 1, s.X2, s.Y2 - 1, Black);
        canvas.Line(s.X1, s.Y1 + 1, s.X2, s.Y2 + 1, Black);
    } else {
        canvas.Line(s.X1 - 1, s.Y1, s.X2 - 1, s.Y2, Black);
        canvas.Line(s.X1 + 1, s.Y1, s.X2 + 1, s.Y2, Black);
    }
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
        lines.push_back(line);
    }
}

TViewRect LinkBounds(const TLinkLine& line) {
    TSegment segments[3];
    const int n = Segments(line, segments);
    if (n == 0)
        return {0, 0, 0, 0};
    int l = line.X1, t = line.Y1, r = line.X1, b = line.Y1;
    for (int i = 0; i < n; ++i) {
        l = std::min({l, segments[i].X1, segments[i].X2});
        t = std::min({t, segments[i].Y1, segments[i].Y2});
        r = std::max({r, segments[i].X1, segments[i].X2});
        b = std::max({b, segments[i].Y1, segments[i].Y2});
    }
    return {l - Margin, t - Margin, r + Margin + 1, b + Margin + 1};
}

void DrawLink(TCanvas& canvas, const TLinkLine& line) {
    TSegment segments[3];
    const int n = Segments(line, segments);
    for (int i = 0; i < n; ++i)
        Rim(canvas, segments[i]);
    const QRgb color = line.Broken ? Red : LinkColor(line.Kind);
    for (int i = 0; i < n; ++i)
        canvas.Line(segments[i].X1, segments[i].Y1, segments[i].X2, segments[i].Y2, color);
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
