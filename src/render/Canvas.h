// TCanvas: the back buffer of the map view while it is drawn, with the
// plain primitives (fills, outlines, lines, hatches, copies of cell rows)
// that write its pixels directly inside a clip rectangle. The renderer and
// the overlay layers beside it draw through it.
#pragma once

#include "NamePicture.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace kestrel {

namespace canvas_detail {

constexpr int HatchSpacing = 4;
// The dash-dot pen: a dash of 9, a gap of 6, a dot of 3, a gap of 6.
constexpr int DashDotPeriod = 24;
inline bool DashDotOn(int k) {
    const int m = k % DashDotPeriod;
    return m < 9 || (m >= 15 && m < 18);
}

template <class T> T FloorDiv(T a, T b) {
    const T q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

} // namespace canvas_detail

// Direct pixel access for the plain
// primitives and the painter for pictures with masks and for text. The
// painter is made when first needed: most small redraws need none.
class TCanvas {
public:
    explicit TCanvas(QImage& image, std::optional<QFont> font = std::nullopt)
        : Width(image.width()), Height(image.height()),
          DotsPerMeter(image.dotsPerMeterX(), image.dotsPerMeterY()),
          FBits(reinterpret_cast<uint32_t*>(image.bits())), FStride(int(image.bytesPerLine() / 4)),
          FImage(image), FFont(std::move(font)) {
        SetClip(0, 0, Width, Height);
    }

    const int Width;
    const int Height;
    const QSize DotsPerMeter;

    // The painter, clipped as the primitives are.
    QPainter& Painter() {
        if (!FPainter) {
            FPainter.emplace(&FImage);
            if (FFont)
                FPainter->setFont(*FFont);
            FPainterClipped = false;
        }
        if (!FPainterClipped) {
            if (FClipL == 0 && FClipT == 0 && FClipR == Width && FClipB == Height)
                FPainter->setClipping(false);
            else
                FPainter->setClipRect(QRect(FClipL, FClipT, FClipR - FClipL, FClipB - FClipT));
            FPainterClipped = true;
        }
        return *FPainter;
    }

    // Every primitive writes only inside the clip rectangle (within the
    // buffer), the painter likewise; what lies inside comes out the same as
    // without a clip.
    void SetClip(int l, int t, int r, int b) {
        FClipL = std::max(l, 0);
        FClipT = std::max(t, 0);
        FClipR = std::min(r, Width);
        FClipB = std::min(b, Height);
        FPainterClipped = false;
    }
    int ClipLeft() const { return FClipL; }
    int ClipTop() const { return FClipT; }
    int ClipRight() const { return FClipR; }
    int ClipBottom() const { return FClipB; }

    // Fills (L, T) to (R, B), right and bottom edges excluded.
    void Fill(int l, int t, int r, int b, QRgb color) {
        l = std::max(l, FClipL);
        t = std::max(t, FClipT);
        r = std::min(r, FClipR);
        b = std::min(b, FClipB);
        if (l >= r || t >= b)
            return;
        // Outlines and cell-sized fills store directly; a row of the colour
        // made for them would cost more than they do.
        if (r - l <= 64) {
            for (int y = t; y < b; ++y)
                std::fill_n(FBits + y * FStride + l, r - l, color);
            return;
        }
        // Wide rows are copied from one row of the colour: memcpy is the
        // fastest store there is.
        if (FFillRow.size() < size_t(r - l) || FFillColor != color) {
            FFillRow.assign(size_t(std::max(r - l, Width)), color);
            FFillColor = color;
        }
        for (int y = t; y < b; ++y)
            std::memcpy(FBits + y * FStride + l, FFillRow.data(), size_t(r - l) * 4);
    }

    // The outline of (L, T, R, B): pixels L to R - 1 and T to B - 1.
    void Outline(int l, int t, int r, int b, QRgb color) {
        if (r <= l || b <= t)
            return;
        Fill(l, t, r, t + 1, color);
        Fill(l, b - 1, r, b, color);
        Fill(l, t, l + 1, b, color);
        Fill(r - 1, t, r, b, color);
    }

    // The same outline with the dash-dot pen, its pattern running
    // clockwise from the top-left corner.
    void DashDotOutline(int l, int t, int r, int b, QRgb color) {
        if (r <= l || b <= t || !Intersects(l, t, r + 1, b + 1))
            return;
        int k = 0;
        auto step = [&](int x, int y) {
            if (canvas_detail::DashDotOn(k++))
                Plot(x, y, color);
        };
        // An edge outside the clip only moves the pattern on.
        const bool rowsIn[2] = {t >= FClipT && t < FClipB, b - 1 >= FClipT && b - 1 < FClipB};
        const bool columnsIn[2] = {l >= FClipL && l < FClipR, r - 1 >= FClipL && r - 1 < FClipR};
        if (rowsIn[0])
            for (int x = l; x < r; ++x)
                step(x, t);
        else
            k += r - l;
        if (columnsIn[1])
            for (int y = t + 1; y < b; ++y)
                step(r - 1, y);
        else
            k += b - t - 1;
        if (rowsIn[1])
            for (int x = r - 2; x >= l && b - 1 > t; --x)
                step(x, b - 1);
        else if (b - 1 > t)
            k += r - 1 - l;
        if (columnsIn[0])
            for (int y = b - 2; y > t && r - 1 > l; --y)
                step(l, y);
    }

    // A line from (x1, y1) towards (x2, y2), the last point left out. Only
    // the steps that fall inside the buffer along the major axis are
    // visited, so a long line costs no more than the buffer is wide. The
    // minor axis is worked out in 64 bits: the lines of an object a file
    // makes 65535 cells long run millions of pixels.
    void Line(int x1, int y1, int x2, int y2, QRgb color) {
        DrawLine<false>(x1, y1, x2, y2, color, color);
    }
    // The same line with a pixel of `rim` on either side of each of its
    // points, across its main direction, in one pass.
    void RimmedLine(int x1, int y1, int x2, int y2, QRgb color, QRgb rim) {
        DrawLine<true>(x1, y1, x2, y2, color, rim);
    }

    // Hatch lines without outline inside (L, T, R, B), fixed to the map so
    // they do not move against the bricks while scrolling.
    void Hatch(int l, int t, int r, int b, QRgb color, bool horizontal, int originX, int originY) {
        l = std::max(l, FClipL);
        t = std::max(t, FClipT);
        r = std::min(r, FClipR);
        b = std::min(b, FClipB);
        for (int y = t; y < b; ++y) {
            if (horizontal) {
                if (FloorMod(y + originY, canvas_detail::HatchSpacing) == 0)
                    std::fill(FBits + y * FStride + l, FBits + y * FStride + std::max(l, r), color);
                continue;
            }
            for (int x = l; x < r; ++x) {
                if (FloorMod(x + originX, canvas_detail::HatchSpacing) == 0)
                    FBits[y * FStride + x] = color;
            }
        }
    }

    // Each pixel of (L, T) to (R, B) goes half-way towards the colour; the
    // pixels stay opaque.
    void Tint(int l, int t, int r, int b, QRgb color) {
        l = std::max(l, FClipL);
        t = std::max(t, FClipT);
        r = std::min(r, FClipR);
        b = std::min(b, FClipB);
        const uint32_t half = (color >> 1) & 0x007F7F7Fu;
        for (int y = t; y < b; ++y) {
            uint32_t* line = FBits + y * FStride;
            for (int x = l; x < r; ++x)
                line[x] = (((line[x] >> 1) & 0x007F7F7Fu) + half) | 0xFF000000u;
        }
    }

    // Each pixel under the tile := pixel OR tile pixel.
    void OrTile(int x, int y, const QImage& tile) {
        const int l = std::max(x, FClipL), t = std::max(y, FClipT);
        const int r = std::min(x + tile.width(), FClipR), b = std::min(y + tile.height(), FClipB);
        for (int py = t; py < b; ++py) {
            const uint32_t* src = reinterpret_cast<const uint32_t*>(tile.constScanLine(py - y));
            uint32_t* dst = FBits + py * FStride;
            for (int px = l; px < r; ++px)
                dst[px] |= src[px - x];
        }
    }

    // An opaque picture, copied row by row.
    void Blit(int x, int y, const QImage& image) {
        Blit(x, y, image, int(image.width()), int(image.height()));
    }
    // The same with the picture's size known.
    void Blit(int x, int y, const QImage& image, int width, int height) {
        Blit(x, y, reinterpret_cast<const uint32_t*>(image.constBits()), image.bytesPerLine() / 4,
             width, height);
    }
    // The same from pixels `srcStride` apart from row to row.
    void Blit(int x, int y, const uint32_t* src, qsizetype srcStride, int width, int height) {
        const int l = std::max(x, FClipL), t = std::max(y, FClipT);
        const int r = std::min(x + width, FClipR), b = std::min(y + height, FClipB);
        if (r <= l || b <= t)
            return;
        src += (l - x) + (t - y) * srcStride;
        uint32_t* dst = FBits + t * FStride + l;
        // Whole rows of a cell at 100 % and 200 % copy inline, without a
        // library call per row.
        if (r - l == 32)
            CopyRows<32>(dst, src, srcStride, b - t);
        else if (r - l == 64)
            CopyRows<64>(dst, src, srcStride, b - t);
        else
            for (int py = t; py < b; ++py, src += srcStride, dst += FStride)
                std::memcpy(dst, src, size_t(r - l) * 4);
    }

    // A row of `count` cells `width` x `height`, the first at (x, y), drawn a
    // pixel row of the view at a time so the stores run along the buffer's
    // lines; rowOf(k, r) gives row r of cell k's pixels (null: left alone).
    template <typename RowOf>
    void CopyCellRow(int x, int y, int width, int height, int count, RowOf&& rowOf) {
        const int t = std::max(y, FClipT), b = std::min(y + height, FClipB);
        // The cells wholly inside the clip, [first, end); the others are cut.
        const int first =
            std::clamp(canvas_detail::FloorDiv(FClipL - x + width - 1, width), 0, count);
        const int end = std::clamp(canvas_detail::FloorDiv(FClipR - x, width), first, count);
        for (int py = t; py < b; ++py) {
            uint32_t* line = FBits + qsizetype(py) * FStride;
            const int inCell = py - y;
            auto copyClipped = [&](int k) {
                const int cx = x + k * width;
                const int l = std::max(cx, FClipL), r = std::min(cx + width, FClipR);
                if (const uint32_t* src = l < r ? rowOf(k, inCell) : nullptr)
                    std::memcpy(line + l, src + (l - cx), size_t(r - l) * 4);
            };
            for (int k = 0; k < first; ++k)
                copyClipped(k);
            // Each zoom level's cell width copies inline.
            switch (width) {
            case 4:
                CopyCells<4>(line, x, first, end, inCell, rowOf);
                break;
            case 8:
                CopyCells<8>(line, x, first, end, inCell, rowOf);
                break;
            case 16:
                CopyCells<16>(line, x, first, end, inCell, rowOf);
                break;
            case 32:
                CopyCells<32>(line, x, first, end, inCell, rowOf);
                break;
            case 64:
                CopyCells<64>(line, x, first, end, inCell, rowOf);
                break;
            default:
                for (int k = first; k < end; ++k)
                    if (const uint32_t* src = rowOf(k, inCell))
                        std::memcpy(line + x + k * width, src, size_t(width) * 4);
            }
            for (int k = end; k < count; ++k)
                copyClipped(k);
        }
    }

    // Pixels left to left + length - 1 of the picture's row `row`, with the
    // picture's top-left corner at (x, y).
    void CopyRun(int x, int y, const QImage& image, int row, int left, int length) {
        const int py = y + row;
        if (py < FClipT || py >= FClipB)
            return;
        const int l = std::max(x + left, FClipL), r = std::min(x + left + length, FClipR);
        if (r <= l)
            return;
        const auto* src = reinterpret_cast<const uint32_t*>(image.constScanLine(row));
        std::memcpy(FBits + py * FStride + l, src + (l - x), size_t(r - l) * 4);
    }

    // A name with its pen at (x, y), its rim inside rimClip.
    void Name(const TNamePicture& name, int x, int y, const QRect& rimClip) {
        name.Draw(FBits, FStride, QRect(FClipL, FClipT, FClipR - FClipL, FClipB - FClipT), rimClip,
                  QPoint(x, y));
    }

    bool Intersects(int l, int t, int r, int b) const {
        return r > FClipL && b > FClipT && l < FClipR && t < FClipB && r > l && b > t;
    }

private:
    template <bool Rimmed> void DrawLine(int x1, int y1, int x2, int y2, QRgb color, QRgb rim) {
        // A rim reaches one pixel further across the line.
        constexpr int Reach = Rimmed ? 1 : 0;
        const int dx = x2 - x1, dy = y2 - y1;
        const int n = std::max(std::abs(dx), std::abs(dy));
        if (n == 0)
            return;
        const bool xMajor = std::abs(dx) >= std::abs(dy);
        const int start = xMajor ? x1 : y1;
        const int sign = (xMajor ? dx : dy) > 0 ? 1 : -1;
        const int low = xMajor ? FClipL : FClipT;
        const int high = (xMajor ? FClipR : FClipB) - 1;
        int first = 0, last = n - 1;
        if (sign > 0) {
            first = std::max(first, low - start);
            last = std::min(last, high - start);
        } else {
            first = std::max(first, start - high);
            last = std::min(last, start - low);
        }
        // minor(i) = minorStart + floor((2 * minorDelta * i + n) / (2 * n)),
        // kept as quotient and remainder from step to step; the minor delta
        // is never larger than n, so one correction a step is enough.
        const int minorStart = xMajor ? y1 : x1;
        const int64_t den = 2 * int64_t(n), step = 2 * int64_t(xMajor ? dy : dx);
        // The steps whose minor coordinate can fall inside the clip (a step
        // more on either side; Plot decides), so a line passing the view
        // costs nothing.
        const int minorLow = (xMajor ? FClipT : FClipL) - Reach;
        const int minorHigh = (xMajor ? FClipB : FClipR) - 1 + Reach;
        if (step == 0 && (minorStart < minorLow || minorStart > minorHigh))
            return;
        // Between safeFirst and safeLast every point (and its rim) lies
        // inside the clip.
        int64_t safeFirst = first, safeLast = last;
        if (step == 0 && Rimmed &&
            (minorStart < minorLow + 2 * Reach || minorStart > minorHigh - 2 * Reach))
            safeFirst = int64_t(last) + 1;
        if (step != 0) {
            // The steps whose minor coordinate lies in [low, high].
            const auto within = [&](int lo, int hi, int64_t& from, int64_t& to) {
                const int64_t a = int64_t(lo - minorStart) * den - n;
                const int64_t b = int64_t(hi - minorStart + 1) * den - n;
                from =
                    step > 0 ? canvas_detail::FloorDiv(a, step) : canvas_detail::FloorDiv(b, step);
                to = step > 0 ? canvas_detail::FloorDiv(b, step) : canvas_detail::FloorDiv(a, step);
            };
            int64_t from = 0, to = 0;
            within(minorLow, minorHigh, from, to);
            first = int(std::max<int64_t>(first, from - 1));
            last = int(std::min<int64_t>(last, to + 1));
            within(minorLow + 2 * Reach, minorHigh - 2 * Reach, from, to);
            safeFirst = from + 1;
            safeLast = to - 1;
        }
        if (first > last)
            return;
        const int64_t num = step * first + n;
        int64_t quotient = canvas_detail::FloorDiv<int64_t>(num, den);
        int64_t remainder = num - quotient * den;
        auto advance = [&] {
            remainder += step;
            if (remainder >= den) {
                remainder -= den;
                ++quotient;
                return 1;
            }
            if (remainder < 0) {
                remainder += den;
                --quotient;
                return -1;
            }
            return 0;
        };
        auto plot = [&](int i) {
            const int major = start + sign * i;
            const int minor = minorStart + int(quotient);
            if (xMajor) {
                if (Rimmed) {
                    Plot(major, minor - 1, rim);
                    Plot(major, minor + 1, rim);
                }
                Plot(major, minor, color);
            } else {
                if (Rimmed) {
                    Plot(minor - 1, major, rim);
                    Plot(minor + 1, major, rim);
                }
                Plot(minor, major, color);
            }
        };
        int i = first;
        for (; i <= last && i < safeFirst; ++i, advance())
            plot(i);
        // The middle, inside the clip: a pointer stepped along.
        const int middleEnd = int(std::min<int64_t>(last, safeLast));
        if (i <= middleEnd) {
            const int major = start + sign * i;
            const int minor = minorStart + int(quotient);
            uint32_t* pixel = xMajor ? FBits + qsizetype(minor) * FStride + major
                                     : FBits + qsizetype(major) * FStride + minor;
            const qsizetype alongMajor = xMajor ? sign : qsizetype(sign) * FStride;
            const qsizetype alongMinor = xMajor ? FStride : 1;
            // The same steps without a branch on the remainder, which
            // changes from pixel to pixel in no pattern the CPU can predict.
            if (step >= 0) {
                for (; i <= middleEnd; ++i) {
                    if (Rimmed) {
                        pixel[-alongMinor] = rim;
                        pixel[alongMinor] = rim;
                    }
                    *pixel = color;
                    remainder += step;
                    const int64_t carry = remainder >= den;
                    remainder -= den & -carry;
                    quotient += carry;
                    pixel += alongMajor + (alongMinor & -qsizetype(carry));
                }
            } else {
                for (; i <= middleEnd; ++i) {
                    if (Rimmed) {
                        pixel[-alongMinor] = rim;
                        pixel[alongMinor] = rim;
                    }
                    *pixel = color;
                    remainder += step;
                    const int64_t borrow = remainder < 0;
                    remainder += den & -borrow;
                    quotient -= borrow;
                    pixel += alongMajor - (alongMinor & -qsizetype(borrow));
                }
            }
        }
        for (; i <= last; ++i, advance())
            plot(i);
    }

    static int FloorMod(int a, int n) { return ((a % n) + n) % n; }
    template <int Width>
    void CopyRows(uint32_t* dst, const uint32_t* src, qsizetype srcStride, int rows) {
        const qsizetype dstStride = FStride; // not read again after each store
        for (int k = 0; k < rows; ++k, src += srcStride, dst += dstStride)
            std::memcpy(dst, src, Width * 4);
    }
    template <int Width, typename RowOf>
    static void CopyCells(uint32_t* line, int x, int first, int end, int inCell, RowOf& rowOf) {
        for (int k = first; k < end; ++k)
            if (const uint32_t* src = rowOf(k, inCell))
                std::memcpy(line + x + k * Width, src, Width * 4);
    }
    void Plot(int x, int y, QRgb color) {
        if (x >= FClipL && y >= FClipT && x < FClipR && y < FClipB)
            FBits[y * FStride + x] = color;
    }

    uint32_t* FBits;
    int FStride;
    QImage& FImage;
    std::optional<QFont> FFont;
    std::optional<QPainter> FPainter;
    bool FPainterClipped = false;
    int FClipL = 0, FClipT = 0, FClipR = 0, FClipB = 0;
    std::vector<uint32_t> FFillRow;
    QRgb FFillColor = 0;
};

} // namespace kestrel
