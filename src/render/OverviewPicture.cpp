// The overview's picture: a main colour per brick value, worked out once
// from the pictures, and the changed cells and outlines drawn again.
#include "OverviewPicture.h"

#include "Canvas.h"
#include "ImageStrips.h"

#include <algorithm>
#include <cstring>

namespace kestrel {

namespace {

constexpr QRgb White = 0xFFFFFFFF;

// Red sits in the lowest byte: 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF. qRgb makes the
// result opaque.
QRgb FromBgr(uint32_t bgr) {
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QRgb OutlineColor(int kind) {
    switch (kind) {
    case okAreaPain:
        return 0xFFFF0000;
    case okTrickArenaEnd:
        return 0xFFA6CAF0;
    case okAreaWaterIllusion:
        return 0xFF0000FF;
    default:
        return White;
    }
}

// The picture's mean colour over the background (its transparent parts
// show the background, as in the map view).
QRgb MeanColor(const QImage& picture, QRgb back) {
    // This format keeps colours unmultiplied by alpha, which the blend below relies on. Red 200 at
    // alpha 128 over a background red of 0 adds 200 * 128 / 255 = 100 to the sum.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return back;
    int64_t r = 0, g = 0, b = 0;
    const int64_t count = int64_t(image.width()) * image.height();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(line[x]);
            r += (qRed(line[x]) * a + qRed(back) * (255 - a)) / 255;
            g += (qGreen(line[x]) * a + qGreen(back) * (255 - a)) / 255;
            b += (qBlue(line[x]) * a + qBlue(back) * (255 - a)) / 255;
        }
    }
    if (count == 0)
        return back;
    return qRgb(int(r / count), int(g / count), int(b / count));
}

} // namespace

// The scale is a divisor in Bring, so it is kept at 1 or more.
TOverviewPicture::TOverviewPicture(int scale) : FScale(std::max(scale, 1)) {}

// Only marks the colours and the image as out of date; the next Update makes both again.
void TOverviewPicture::SetPictures(const QList<QImage>& customTiles, bool alternativeWalls) {
    FCustom = customTiles;
    FAlternative = alternativeWalls;
    FColorsMade = false;
    FValid = false;
}

// An unchanged colour returns early, which keeps the next Update incremental instead of a full
// redraw.
void TOverviewPicture::SetBackColor(uint32_t backColor) {
    if (backColor == FBack)
        return;
    FBack = backColor;
    FColorsMade = false;
    FValid = false;
}

// Reads the table as MakeColors last filled it: after a setter, the new colours appear only once
// Update has run.
QRgb TOverviewPicture::BrickColor(int value, bool hasPalette) const {
    return FColors[hasPalette ? 1 : 0][size_t(std::clamp(value, 0, 255))];
}

void TOverviewPicture::MakeColors() {
    const TImageStrips& strips = TImageStrips::Instance();
    const QRgb back = FromBgr(FBack);
    const QList<QImage>& items = strips.Strip(QStringLiteral("Bricks_1"));
    const QList<QImage>& walls = strips.Strip(QStringLiteral("Bricks_t1"));
    const QList<QImage>& second =
        strips.Strip(FAlternative ? QStringLiteral("HLBricks_T2") : QStringLiteral("Bricks_t2"));
    // Both tables are filled at once, so a map that gains or loses its palette needs a redraw but
    // no new colours.
    for (int palette = 0; palette < 2; ++palette) {
        const QList<QImage>& first = palette == 1 ? FCustom : walls;
        auto& colors = FColors[size_t(palette)];
        // The value picks the strip and the index in it: 60 is picture 6 of the first wall set,
        // 190 is picture 8 of the second. Values in no range, such as 0 or 50, and those past a
        // strip's end get the plain background.
        for (int value = 0; value <= 255; ++value) {
            const QImage* picture = nullptr;
            if (value >= 1 && value <= 42 && value < items.size())
                picture = &items[value];
            else if (value >= 54 && value <= 181 && value - 54 < first.size())
                picture = &first[value - 54];
            else if (value >= 182 && value - 182 < second.size())
                picture = &second[value - 182];
            colors[size_t(value)] = picture ? MeanColor(*picture, back) : back;
        }
    }
    FColorsMade = true;
}

QRect TOverviewPicture::PixelsOf(const TCellRect& cells) const {
    // Cell rectangles include their right and bottom cells, hence the + 1: columns 2 to 3 at scale
    // 4 become x 8, width 8.
    return QRect(cells.Left * FScale, cells.Top * FScale, (cells.Right - cells.Left + 1) * FScale,
                 (cells.Bottom - cells.Top + 1) * FScale);
}

QList<QRect> TOverviewPicture::Update(const TMap& map) {
    return Bring(map, {0, 0, map.Width() - 1, map.Height() - 1}, true);
}

// The caller vouches that no brick outside `cells` changed, and with objects false that no outline
// did; such changes would go undrawn until a later call covers them.
QList<QRect> TOverviewPicture::Update(const TMap& map, const TCellRect& cells, bool objects) {
    return Bring(map, cells, objects);
}

// Compares the map with the kept bricks and outlines, redraws what differs and returns those pixel
// rectangles. A picture that is not valid, or a change of size or palette, leads to a full redraw,
// whatever `cells` and `objects` say.
QList<QRect> TOverviewPicture::Bring(const TMap& map, const TCellRect& cells, bool objects) {
    if (!FColorsMade)
        MakeColors();
    const int w = map.Width(), h = map.Height();
    const bool whole = !FValid || w != FWidth || h != FHeight || map.HasPalette() != FHasPalette;
    // A member used as scratch space: swapping it with FOutlines below lets both vectors keep
    // their storage between calls.
    std::vector<TOutline>& outlines = FNewOutlines;
    outlines.clear();
    // From the last to the first, so the first object is on top, as in the view.
    for (int i = map.ObjectCount() - 1; (objects || whole) && i >= 0; --i) {
        const TMapObject& o = *map.GetObject(i);
        outlines.push_back({o.GetRect(), OutlineColor(o.Kind)});
    }
    if (whole || w != FWidth || h != FHeight || map.HasPalette() != FHasPalette) {
        FWidth = w;
        FHeight = h;
        FHasPalette = map.HasPalette();
        std::swap(FOutlines, outlines);
        KeepOutlines();
        DrawWhole(map);
        return {FImage.rect()};
    }
    QList<QRect> changed;
    // The changed part of each row of bricks looked at, kept as it is now.
    const uint8_t* now = map.Bricks().Data();
    // Clipped to the map, as the row pointers below are computed without checks. An area wholly
    // outside leaves an empty range and the loop does not run.
    const int left = std::max(cells.Left, 0), right = std::min(cells.Right, w - 1);
    const int top = std::max(cells.Top, 0), bottom = std::min(cells.Bottom, h - 1);
    for (int row = top; row <= bottom && left <= right; ++row) {
        uint8_t* a = FBricks.data() + size_t(row) * size_t(w) + left;
        const uint8_t* b = now + size_t(row) * size_t(w) + left;
        const size_t count = size_t(right - left + 1);
        if (std::memcmp(a, b, count) == 0)
            continue;
        size_t first = 0, last = count - 1;
        // Neither scan needs a bound, because memcmp has just found a differing byte. With left 5
        // and changes in columns 6 and 8, first is 1 and last is 3, so cells 6 to 8 are redrawn as
        // one rectangle.
        while (a[first] == b[first])
            ++first;
        while (a[last] == b[last])
            --last;
        // The kept copy must follow the map, or the same cells would count as changed on every
        // call.
        std::memcpy(a + first, b + first, last - first + 1);
        changed << PixelsOf({left + int(first), row, left + int(last), row});
    }
    if (objects && outlines != FOutlines) {
        // The outlines that went and came; the others stand where they were.
        for (const TOutline& o : FOutlines)
            if (std::find(outlines.begin(), outlines.end(), o) == outlines.end())
                changed << PixelsOf(o.Cells);
        for (const TOutline& o : outlines)
            if (std::find(FOutlines.begin(), FOutlines.end(), o) == FOutlines.end())
                changed << PixelsOf(o.Cells);
        // Swapped only after both comparisons, which need the old list, and before the drawing
        // below, which reads the new one.
        std::swap(FOutlines, outlines);
        KeepOutlines();
    }
    const QRect all = FImage.rect();
    for (QRect& r : changed) {
        // An object may reach past the map's edge; only the part on the image is drawn and
        // reported.
        r &= all;
        if (r.isEmpty())
            continue;
        // Back from pixels to cells, with sizes rounded up so that a partly covered cell is drawn
        // whole.
        DrawCells(map, QRect(r.left() / FScale, r.top() / FScale, (r.width() + FScale - 1) / FScale,
                             (r.height() + FScale - 1) / FScale));
        // The cells just painted cover any outline crossing them, so outlines are drawn again
        // after the cells, including those that did not change themselves.
        DrawOutlines(r);
    }
    changed.removeIf([](const QRect& r) { return r.isEmpty(); });
    return changed;
}

void TOverviewPicture::DrawWhole(const TMap& map) {
    // At least one pixel each way, so an empty map still yields a valid image showing the
    // background.
    FImage =
        QImage(std::max(FWidth * FScale, 1), std::max(FHeight * FScale, 1), QImage::Format_RGB32);
    FImage.fill(FromBgr(FBack));
    const size_t count = size_t(FWidth) * size_t(FHeight);
    // The snapshot that the next Bring compares the map with.
    FBricks.assign(map.Bricks().Data(), map.Bricks().Data() + count);
    FValid = true;
    if (FWidth > 0 && FHeight > 0) {
        DrawCells(map, QRect(0, 0, FWidth, FHeight));
        DrawOutlines(FImage.rect());
    }
}

// Cells in cells' coordinates; each fills its scale x scale pixels.
void TOverviewPicture::DrawCells(const TMap& map, const QRect& cells) {
    // The intersection with the map keeps both the scan line writes and GetBrick in range; an
    // empty one skips the loops.
    const QRect inside = cells & QRect(0, 0, FWidth, FHeight);
    const auto& colors = FColors[FHasPalette ? 1 : 0];
    for (int row = inside.top(); row <= inside.bottom(); ++row) {
        for (int dy = 0; dy < FScale; ++dy) {
            QRgb* line = reinterpret_cast<QRgb*>(FImage.scanLine(row * FScale + dy));
            for (int column = inside.left(); column <= inside.right(); ++column) {
                const QRgb color = colors[map.GetBrick(column, row)];
                for (int dx = 0; dx < FScale; ++dx)
                    line[column * FScale + dx] = color;
            }
        }
    }
}

// Must run after every change of FOutlines: DrawOutlines pairs the two lists by index.
void TOverviewPicture::KeepOutlines() {
    FOutlinePixels.clear();
    for (const TOutline& o : FOutlines)
        FOutlinePixels.push_back(PixelsOf(o.Cells));
}

// The outlines over the pixels of `pixels`, in the order kept.
void TOverviewPicture::DrawOutlines(const QRect& pixels) {
    TCanvas canvas(FImage);
    const int l = pixels.left(), t = pixels.top();
    const int r = pixels.right() + 1, b = pixels.bottom() + 1;
    // The clip confines an outline that is only partly inside to these pixels, so nothing outside
    // the reported rectangle changes. Its right and bottom are exclusive, hence the + 1 above.
    canvas.SetClip(l, t, r, b);
    for (size_t i = 0; i < FOutlines.size(); ++i) {
        const QRect& p = FOutlinePixels[i];
        const int pl = p.left(), pt = p.top(), pr = pl + p.width(), pb = pt + p.height();
        if (pr > l && pb > t && pl < r && pt < b)
            canvas.Outline(pl, pt, pr, pb, FOutlines[i].Color);
    }
}

} // namespace kestrel
