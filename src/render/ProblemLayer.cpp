// Drawing the problem marks and telling which of them changed.
#include "ProblemLayer.h"

#include "Canvas.h"

#include <algorithm>

namespace kestrel {

namespace {

constexpr QRgb ErrorRed = 0xFFFF2828;
constexpr QRgb WarningAmber = 0xFFFFB400;
// The frame lies outside the cells, so the object's own outline stays seen.
constexpr int Rim = 2;

} // namespace

QRect ProblemMarkBounds(const TProblemMark& mark, int cw, int ch) {
    const TCellRect& c = mark.Cells;
    return QRect(QPoint(c.Left * cw - Rim, c.Top * ch - Rim),
                 QPoint((c.Right + 1) * cw + Rim - 1, (c.Bottom + 1) * ch + Rim - 1));
}

void DrawProblemMarks(TCanvas& canvas, const TRenderInputs& in) {
    const TProblemMarks* marks = in.Overlay.Problems.get();
    if (!in.Show.Problems || !marks || marks->Marks.empty() || !in.Viewport)
        return;
    const TViewport& scroll = *in.Viewport;
    const int ch = std::max(scroll.CellHeight, 1);
    // The rows the clip meets, widened by the frame; a mark reaches at most
    // TallestRows rows down from its top.
    const int firstRow =
        canvas_detail::FloorDiv(scroll.MapY(canvas.ClipTop() - Rim), ch) - marks->TallestRows;
    const int lastRow = canvas_detail::FloorDiv(scroll.MapY(canvas.ClipBottom() + Rim), ch);
    const auto first =
        std::partition_point(marks->Marks.begin(), marks->Marks.end(),
                             [firstRow](const TProblemMark& m) { return m.Cells.Top < firstRow; });
    for (auto it = first; it != marks->Marks.end() && it->Cells.Top <= lastRow; ++it) {
        const TCellRect& c = it->Cells;
        const int l = scroll.CellLeft(c.Left) - Rim, t = scroll.CellTop(c.Top) - Rim;
        const int r = scroll.CellLeft(c.Right + 1) + Rim, b = scroll.CellTop(c.Bottom + 1) + Rim;
        if (!canvas.Intersects(l, t, r, b))
            continue;
        const QRgb color = it->Error ? ErrorRed : WarningAmber;
        for (int k = 0; k < Rim; ++k)
            canvas.Outline(l + k, t + k, r - k, b - k, color);
    }
}

bool ForChangedProblemMarks(const TProblemMarks* before, const TProblemMarks* now, int cw, int ch,
                            int limit, const std::function<void(const QRect&)>& add) {
    static const std::vector<TProblemMark> none;
    const std::vector<TProblemMark>& a = before ? before->Marks : none;
    const std::vector<TProblemMark>& b = now ? now->Marks : none;
    // Both lists are sorted: one walk finds the marks of only one of them.
    int changed = 0;
    auto report = [&](const TProblemMark& mark) {
        add(ProblemMarkBounds(mark, cw, ch));
        return ++changed <= limit;
    };
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (j == b.size() || (i < a.size() && a[i] < b[j])) {
            if (!report(a[i++]))
                return false;
        } else if (i == a.size() || b[j] < a[i]) {
            if (!report(b[j++]))
                return false;
        } else {
            ++i;
            ++j;
        }
    }
    return true;
}

} // namespace kestrel
