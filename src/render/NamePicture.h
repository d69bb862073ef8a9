#pragma once
// An area's name drawn once, with its black rim, as runs of solid pixels:
// the map view copies the runs instead of shaping the text every frame.
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

namespace kestrel {

class TNamePicture {
public:
    // The name as a painter with `font` draws it on an image of
    // `dotsPerMeter` (its resolution decides the glyphs' size).
    TNamePicture(const QString& name, const QFont& font, const QSize& dotsPerMeter);

    const QString& Name() const { return FName; }
    const QFont& Font() const { return FFont; }
    const QSize& DotsPerMeter() const { return FDotsPerMeter; }
    // True when the font paints only clear and solid pixels, so the runs
    // are exactly what QPainter::drawText paints; otherwise draw the text.
    bool Exact() const { return FExact; }
    // The name's horizontal advance.
    int Width() const { return FWidth; }
    int Ascent() const { return FAscent; }

    // The name with its pen position at pen, into 32-bit pixels: the rim
    // (the name one pixel left, right, up and down, in black) inside
    // rimClip and clip, then the red letters inside clip.
    void Draw(uint32_t* bits, qsizetype stride, const QRect& clip, const QRect& rimClip,
              const QPoint& pen) const;

private:
    struct TRun {
        int Row, Left, Length; // from the pen position
    };
    static void DrawRuns(uint32_t* bits, qsizetype stride, const QRect& clip,
                         const std::vector<TRun>& runs, const QPoint& pen, uint32_t color);

    QString FName;
    QFont FFont;
    QSize FDotsPerMeter;
    bool FExact = false;
    int FWidth = 0, FAscent = 0;
    std::vector<TRun> FRim, FLetters;
};

} // namespace kestrel
