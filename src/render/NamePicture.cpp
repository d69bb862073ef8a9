/*
 * Paints a name once into scratch images and keeps the painted pixels as horizontal runs, so that
 * later drawing is plain memory fills. The constructor measures the text, paints the rim and the
 * letters in separate passes, and scans each pass into its own run list. Runs are stored relative
 * to the pen position, so one picture can be drawn anywhere. Draw fills the rim first and then the
 * letters, which therefore cover the rim where the two overlap.
 */
#include "NamePicture.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace kestrel {

namespace {

constexpr QRgb RimColor = 0xFF000000;
constexpr QRgb LetterColor = 0xFFFF0000;
constexpr QPoint RimSteps[] = {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)};

} // namespace

TNamePicture::TNamePicture(const QString& name, const QFont& font, const QSize& dotsPerMeter)
    : FName(name), FFont(font), FDotsPerMeter(dotsPerMeter) {
    auto blank = [&](const QSize& size) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(dotsPerMeter.width());
        image.setDotsPerMeterY(dotsPerMeter.height());
        image.fill(Qt::transparent);
        return image;
    };
    // Metrics are taken against an image of the same resolution as the scratch images, so measured
    // sizes and painted glyphs agree.
    const QImage like = blank(QSize(1, 1));
    const QFontMetrics metrics(font, &like);
    FWidth = metrics.horizontalAdvance(name);
    FAscent = metrics.ascent();
    // Room for the glyphs' overhang and the rim on every side; a pixel on
    // the picture's edge means it was too small.
    const QRect box = metrics.boundingRect(name);
    // The margin grows with the font: a height of 16 gives 4 + 8 = 12 pixels.
    const int margin = 4 + metrics.height() / 2;
    // A negative box.left() is overhang left of the pen and pushes the origin right. box.top() is
    // measured from the baseline: at -12 with margin 12 the baseline lands on row 24 and the
    // glyphs start at row 12.
    const QPoint origin(margin - std::min(box.left(), 0), margin - box.top());
    const QSize size(std::max(box.right(), FWidth) + origin.x() + margin,
                     box.bottom() + origin.y() + margin);
    // Set before both passes; either one can clear it, and neither sets it again.
    FExact = true;
    auto runsOf = [&](bool rim, std::vector<TRun>& runs) {
        QImage image = blank(size);
        {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(QColor::fromRgb(rim ? RimColor : LetterColor));
            if (rim) {
                for (const QPoint step : RimSteps)
                    painter.drawText(origin + step, name);
            } else {
                painter.drawText(origin, name);
            }
        }
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(line[x]);
                if (alpha == 0)
                    continue;
                const bool edge =
                    x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
                // A half-transparent pixel still joins a run and would be filled solid, so the
                // flag tells the caller that the runs differ from painted text.
                if (alpha != 255 || edge)
                    FExact = false;
                const int row = y - origin.y(), left = x - origin.x();
                // Pixels arrive row by row from left to right, so only the last run can ever be
                // extended.
                if (!runs.empty() && runs.back().Row == row &&
                    runs.back().Left + runs.back().Length == left)
                    ++runs.back().Length;
                else
                    runs.push_back({row, left, 1});
            }
        }
    };
    runsOf(true, FRim);
    runsOf(false, FLetters);
}

void TNamePicture::Draw(uint32_t* bits, qsizetype stride, const QRect& clip, const QRect& rimClip,
                        const QPoint& pen) const {
    DrawRuns(bits, stride, clip.intersected(rimClip), FRim, pen, RimColor);
    DrawRuns(bits, stride, clip, FLetters, pen, LetterColor);
}

void TNamePicture::DrawRuns(uint32_t* bits, qsizetype stride, const QRect& clip,
                            const std::vector<TRun>& runs, const QPoint& pen, uint32_t color) {
    if (clip.isEmpty())
        return;
    // QRect::right() is the last column inside; one more makes it exclusive, like the run's end.
    const int clipR = clip.right() + 1;
    for (const TRun& run : runs) {
        const int y = pen.y() + run.Row;
        if (y < clip.top() || y > clip.bottom())
            continue;
        const int l = std::max(pen.x() + run.Left, clip.left());
        const int r = std::min(pen.x() + run.Left + run.Length, clipR);
        // Nothing checks the buffer's size here: clip must lie inside it, and stride counts
        // pixels, not bytes.
        if (l < r)
            std::fill(bits + y * stride + l, bits + y * stride + r, color);
    }
}

} // namespace kestrel
