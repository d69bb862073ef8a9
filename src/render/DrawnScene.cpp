// The damage between two scenes: changed brick and highlight rows, the old
// and new rectangles of changed objects and locations, the edges of moved
// tool outlines, and the strips a scroll uncovers; near rectangles are
// merged.
#include "DrawnScene.h"

#include "ProblemLayer.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace kestrel {

namespace {

// Past this many rectangles, or this share of the view, one whole redraw is
// cheaper than the pieces.
constexpr int MaxRects = 48;
constexpr double MaxShare = 0.5;

int64_t Area(const QRect& r) {
    return r.isEmpty() ? 0 : int64_t(r.width()) * r.height();
}

class TDamageList {
public:
    explicit TDamageList(const QRect& view) : FView(view) {}

    // A rectangle of view pixels; two that lie close become one.
    void Add(QRect rect) {
        rect &= FView;
        if (rect.isEmpty())
            return;
        for (qsizetype i = 0; i < FRects.size();) {
            const QRect joined = FRects[i] | rect;
            if (Area(joined) <= 2 * (Area(FRects[i]) + Area(rect)) + 4096) {
                rect = joined;
                FRects.removeAt(i);
                i = 0;
                continue;
            }
            ++i;
        }
        FRects.append(rect);
    }
    // The four one-pixel edges of an outline.
    void AddEdges(const QRect& r) {
        if (r.isEmpty())
            return;
        Add(QRect(r.left(), r.top(), r.width(), 1));
        Add(QRect(r.left(), r.bottom(), r.width(), 1));
        Add(QRect(r.left(), r.top(), 1, r.height()));
        Add(QRect(r.right(), r.top(), 1, r.height()));
    }
    bool TooMuch() const {
        int64_t sum = 0;
        for (const QRect& r : FRects)
            sum += Area(r);
        return FRects.size() > MaxRects || double(sum) > MaxShare * double(Area(FView));
    }
    const QList<QRect>& Rects() const { return FRects; }

private:
    QRect FView;
    QList<QRect> FRects;
};

// The cells both scenes show (the others are drawn with the uncovered
// strips) whose byte differs: one per cell of `cells`, row by row, for the
// bricks and for the highlight alike.
void AddChangedCells(TDamageList& list, const TDrawnScene& before, const TDrawnScene& now,
                     const std::vector<uint8_t> TDrawnScene::*cells, const QPoint& toView) {
    const TCellRect& a = before.BrickCells;
    const TCellRect& b = now.BrickCells;
    const int left = std::max(a.Left, b.Left), right = std::min(a.Right, b.Right);
    const int top = std::max(a.Top, b.Top), bottom = std::min(a.Bottom, b.Bottom);
    if (left > right || top > bottom)
        return;
    const size_t widthA = size_t(a.Right - a.Left + 1), widthB = size_t(b.Right - b.Left + 1);
    const size_t count = size_t(right - left + 1);
    const int cw = now.Whole.CellWidth, ch = now.Whole.CellHeight;
    const std::vector<uint8_t>& cellsA = before.*cells;
    const std::vector<uint8_t>& cellsB = now.*cells;
    for (int row = top; row <= bottom; ++row) {
        const uint8_t* p = cellsA.data() + size_t(row - a.Top) * widthA + size_t(left - a.Left);
        const uint8_t* q = cellsB.data() + size_t(row - b.Top) * widthB + size_t(left - b.Left);
        if (std::memcmp(p, q, count) == 0)
            continue;
        size_t first = 0, last = count - 1;
        while (p[first] == q[first])
            ++first;
        while (p[last] == q[last])
            --last;
        list.Add(QRect((left + int(first)) * cw, row * ch, int(last - first + 1) * cw, ch)
                     .translated(toView));
    }
}

// Items are plain numbers without padding: equal lists are equal bytes.
static_assert(std::has_unique_object_representations_v<TDrawnItem>);

void AddChangedItems(TDamageList& list, const std::vector<TDrawnItem>& before,
                     const std::vector<TDrawnItem>& now, const QPoint& toView) {
    if (before.size() == now.size() &&
        (now.empty() ||
         std::memcmp(before.data(), now.data(), now.size() * sizeof(TDrawnItem)) == 0))
        return;
    const size_t count = std::max(before.size(), now.size());
    for (size_t i = 0; i < count; ++i) {
        const TDrawnItem* a = i < before.size() ? &before[i] : nullptr;
        const TDrawnItem* b = i < now.size() ? &now[i] : nullptr;
        if (a && b && *a == *b)
            continue;
        if (a)
            list.Add(a->Bounds.translated(toView));
        if (b)
            list.Add(b->Bounds.translated(toView));
    }
}

bool LinkBefore(const TDrawnItem& a, const TDrawnItem& b) {
    if (a.Look != b.Look)
        return a.Look < b.Look;
    const std::array<int, 4> ra{a.Bounds.left(), a.Bounds.top(), a.Bounds.right(),
                                a.Bounds.bottom()};
    const std::array<int, 4> rb{b.Bounds.left(), b.Bounds.top(), b.Bounds.right(),
                                b.Bounds.bottom()};
    return ra < rb;
}

// The links in only one of the lists. They come in the map's order, which
// a new link or a deleted one shifts: sorted, the others pair up again.
void AddChangedLinks(TDamageList& list, const std::vector<TDrawnItem>& linksBefore,
                     const std::vector<TDrawnItem>& linksNow, const QPoint& toView) {
    if (linksBefore.size() == linksNow.size() &&
        (linksNow.empty() || std::memcmp(linksBefore.data(), linksNow.data(),
                                         linksNow.size() * sizeof(TDrawnItem)) == 0))
        return;
    std::vector<TDrawnItem> before = linksBefore, now = linksNow;
    std::sort(before.begin(), before.end(), LinkBefore);
    std::sort(now.begin(), now.end(), LinkBefore);
    size_t i = 0, k = 0;
    while (i < before.size() || k < now.size()) {
        if (k == now.size() || (i < before.size() && LinkBefore(before[i], now[k]))) {
            list.Add(before[i++].Bounds.translated(toView));
        } else if (i == before.size() || LinkBefore(now[k], before[i])) {
            list.Add(now[k++].Bounds.translated(toView));
        } else {
            ++i;
            ++k;
        }
    }
}

void AddToolOutlines(TDamageList& list, const TDrawnScene& scene, const QPoint& toView) {
    list.Add(scene.CursorCell.translated(toView));
    list.AddEdges(scene.Band.translated(toView));
    list.AddEdges(scene.InnerBand.translated(toView));
}

// The marked cells that one scene has and the other has not, among the
// cells the view shows, with their neighbours in the row, whose frames
// join theirs; false when there are too many to draw one by one.
bool AddChangedMarks(TDamageList& list, const TDrawnScene& before, const TDrawnScene& now,
                     const QPoint& toView) {
    if (before.Marked == now.Marked)
        return true;
    static const std::vector<QPoint> none;
    const std::vector<QPoint>& a = before.Marked ? *before.Marked : none;
    const std::vector<QPoint>& b = now.Marked ? *now.Marked : none;
    const auto rowFirst = [](const QPoint& p, const QPoint& q) {
        return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
    };
    std::vector<QPoint> changed;
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(),
                                  std::back_inserter(changed), rowFirst);
    const TCellRect& shown = now.BrickCells;
    const int cw = now.Whole.CellWidth, ch = now.Whole.CellHeight;
    int added = 0;
    for (const QPoint& cell : changed) {
        if (!shown.Contains(cell.x(), cell.y()))
            continue;
        if (++added > MaxRects * 4)
            return false;
        list.Add(QRect((cell.x() - 1) * cw, cell.y() * ch, 3 * cw, ch).translated(toView));
    }
    return true;
}

// The strips of the view that a scroll by (dx, dy) uncovers.
void AddUncovered(TDamageList& list, const QRect& view, int dx, int dy) {
    if (dx > 0)
        list.Add(QRect(view.right() + 1 - dx, 0, dx, view.height()));
    else if (dx < 0)
        list.Add(QRect(0, 0, -dx, view.height()));
    if (dy > 0)
        list.Add(QRect(0, view.bottom() + 1 - dy, view.width(), dy));
    else if (dy < 0)
        list.Add(QRect(0, 0, view.width(), -dy));
}

} // namespace

TMapDamage Damage(const TDrawnScene& before, const TDrawnScene& now) {
    TMapDamage damage;
    const QRect view(0, 0, now.Whole.ViewWidth, now.Whole.ViewHeight);
    damage.Dx = now.ScrollX - before.ScrollX;
    damage.Dy = now.ScrollY - before.ScrollY;
    // A highlight that changes its colour changes every cell it marks.
    const bool recoloured = before.HighlightColor != 0 && now.HighlightColor != 0 &&
                            before.HighlightColor != now.HighlightColor;
    if (!before.Valid || !now.Valid || !(before.Whole == now.Whole) || recoloured ||
        std::abs(damage.Dx) >= view.width() || std::abs(damage.Dy) >= view.height()) {
        damage = TMapDamage{true, 0, 0, {view}};
        return damage;
    }
    // Map pixels to the new view's pixels.
    const QPoint toView(-now.ScrollX, -now.ScrollY);
    TDamageList list(view);
    AddUncovered(list, view, damage.Dx, damage.Dy);
    AddChangedCells(list, before, now, &TDrawnScene::Bricks, toView);
    AddChangedCells(list, before, now, &TDrawnScene::Highlight, toView);
    AddChangedItems(list, before.Objects, now.Objects, toView);
    AddChangedItems(list, before.Locations, now.Locations, toView);
    AddChangedLinks(list, before.Links, now.Links, toView);
    if (before.ToolLook != now.ToolLook) {
        AddToolOutlines(list, before, toView);
        AddToolOutlines(list, now, toView);
    }
    if (before.FloatCells != now.FloatCells || !(before.Float == now.Float) ||
        before.FloatWrap != now.FloatWrap) {
        list.Add(before.FloatCells.translated(toView));
        list.Add(now.FloatCells.translated(toView));
    }
    const bool marksFit = AddChangedMarks(list, before, now, toView);
    bool fewMarks = true;
    if (before.Problems != now.Problems)
        fewMarks = ForChangedProblemMarks(before.Problems.get(), now.Problems.get(),
                                          now.Whole.CellWidth, now.Whole.CellHeight, MaxRects * 4,
                                          [&](const QRect& r) { list.Add(r.translated(toView)); });
    if (!marksFit || !fewMarks || list.TooMuch())
        damage = TMapDamage{true, 0, 0, {view}};
    else
        damage.Rects = list.Rects();
    return damage;
}

void ScrollPixels(QImage& image, int dx, int dy) {
    const int width = image.width(), height = image.height();
    if ((dx == 0 && dy == 0) || std::abs(dx) >= width || std::abs(dy) >= height ||
        image.depth() != 32)
        return;
    // Destination columns [left, right) take the source columns shifted by dx.
    const int left = std::max(0, -dx), right = std::min(width, width - dx);
    const size_t bytes = size_t(right - left) * 4;
    auto moveRow = [&](int y) {
        uint32_t* dst = reinterpret_cast<uint32_t*>(image.scanLine(y));
        const uint32_t* src = reinterpret_cast<const uint32_t*>(image.constScanLine(y + dy));
        std::memmove(dst + left, src + left + dx, bytes);
    };
    // Rows in the order that never reads a row already overwritten.
    if (dy > 0) {
        for (int y = 0; y < height - dy; ++y)
            moveRow(y);
    } else {
        for (int y = height - 1; y >= -dy; --y)
            moveRow(y);
    }
}

} // namespace kestrel
