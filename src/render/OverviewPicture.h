// TOverviewPicture: the whole map in miniature for the overview window, a
// few pixels a brick: each brick in the main colour of its picture, the
// objects as outlines in their kinds' colours. It keeps what it drew, so
// bringing it up to the map redraws only the cells and outlines that
// changed.
#pragma once

#include "Map.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

namespace kestrel {

class TOverviewPicture {
public:
    // `scale`: pixels a brick, 1 or more.
    explicit TOverviewPicture(int scale = 2);

    // The pictures the colours come from: the custom palette's tiles and
    // whether the second wall set shows its alternative pictures. The next
    // update draws everything.
    void SetPictures(const QList<QImage>& customTiles, bool alternativeWalls);
    void SetBackColor(uint32_t backColor); // 0x00BBGGRR

    // Brings the picture up to the map; returns the picture's rectangles
    // that changed (all of it after a change of size or colours).
    QList<QRect> Update(const TMap& map);
    // The same, looking for changed bricks only among `cells` (those the
    // map view shows while a stroke paints them), and at the objects only
    // when `objects` (brick tools leave them where they are).
    QList<QRect> Update(const TMap& map, const TCellRect& cells, bool objects);

    const QImage& Image() const { return FImage; }
    int Scale() const { return FScale; }
    // The main colour of a brick value, as the picture shows it.
    QRgb BrickColor(int value, bool hasPalette) const;

private:
    struct TOutline {
        TCellRect Cells;
        QRgb Color = 0;
        bool operator==(const TOutline&) const = default;
    };
    void MakeColors();
    void DrawWhole(const TMap& map);
    void DrawCells(const TMap& map, const QRect& cells);
    void DrawOutlines(const QRect& pixels);
    QRect PixelsOf(const TCellRect& cells) const;
    QList<QRect> Bring(const TMap& map, const TCellRect& cells, bool objects);
    void KeepOutlines();

    int FScale;
    QList<QImage> FCustom;
    bool FAlternative = false;
    uint32_t FBack = 0;
    bool FColorsMade = false;
    std::array<std::array<QRgb, 256>, 2> FColors{};
    // What the picture shows.
    bool FValid = false;
    int FWidth = 0, FHeight = 0;
    bool FHasPalette = false;
    std::vector<uint8_t> FBricks;
    std::vector<TOutline> FOutlines, FNewOutlines;
    std::vector<QRect> FOutlinePixels; // of FOutlines
    QImage FImage;
};

} // namespace kestrel
