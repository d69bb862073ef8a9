// TBrickPalette: the custom palette's picture, its tile grid and the strip of
// 32 x 16 tile images that the map view and the brush picker draw from.
#include "BrickPalette.h"

#include "KestrelError.h"

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>

namespace kestrel {

namespace {

// Cuts one picture into whole tiles, numbered row by row from the top left, and hands them out as
// separate images. The constructor, SetBitmap and Assign run Recalc once the picture is stored, so
// the column and row counts that BuildImageList divides by match it. The encoded file travels
// beside the picture, and BitmapFile prefers it to encoding anew.
constexpr int TileWidth = 32;
constexpr int TileHeight = 16;
constexpr int MaxTiles = 128; // brick values 54 to 181

} // namespace

TBrickPalette::TBrickPalette(const QImage& bitmap, const QByteArray& bitmapFile)
    : FBitmap(bitmap), FBitmapFile(bitmapFile) {
    Recalc();
}

void TBrickPalette::Recalc() {
    // Division drops partial tiles: a 100 x 40 picture gives 3 columns and 2 rows, and the last 4
    // pixel columns and 8 pixel rows belong to no tile.
    FColumns = FBitmap.width() / TileWidth;
    FRows = FBitmap.height() / TileHeight;
    FTileCount = TileCapacity();
}

int TBrickPalette::TileCapacity() const {
    return std::min(FColumns * FRows, MaxTiles);
}

void TBrickPalette::SetBitmap(const QImage& bitmap, const QByteArray& bitmapFile) {
    FBitmap = bitmap;
    FBitmapFile = bitmapFile;
    Recalc();
}

QByteArray TBrickPalette::BitmapFile() const {
    if (!FBitmapFile.isEmpty() || FBitmap.isNull())
        return FBitmapFile;
    // A picture made in the editor: Qt's encoder picks the form.
    QByteArray bmp;
    bmp.reserve(qsizetype(FBitmap.width()) * FBitmap.height() * 4 + 1024);
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(FBitmap))
        throw EInvalidBitmap(
            QStringLiteral("The palette bitmap cannot be written: %1").arg(writer.errorString()));
    buffer.close();
    return bmp;
}

void TBrickPalette::Assign(const TBrickPalette& other) {
    if (&other == this)
        return;
    FBitmap = other.FBitmap;
    FBitmapFile = other.FBitmapFile;
    FTransparent = other.FTransparent;
    FTransparentColor = other.FTransparentColor;
    Recalc();
    // Recalc has just reset the count to the full capacity, so the other's count must be stored
    // after it.
    FTileCount = other.FTileCount;
}

void TBrickPalette::BuildImageList(QList<QImage>& list) const {
    list.clear();
    if (FColumns <= 0 || FRows <= 0 || FTileCount <= 0)
        return;
    // Tiles are drawn opaque unless masked, whatever alpha the picture has.
    const QImage opaque = FBitmap.convertToFormat(QImage::Format_RGB32);
    const QRgb key = ToQRgb(FTransparentColor) & RGB_MASK;
    // SetTileCount stores any number, so the count is capped here to keep each copied rectangle
    // inside the picture.
    const int count = std::min(FTileCount, FColumns * FRows);
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        // With 5 columns, tile 7 is column 2 of row 1, cut from pixel (64, 16).
        const int c = i % FColumns;
        const int r = i / FColumns;
        QImage tile = opaque.copy(c * TileWidth, r * TileHeight, TileWidth, TileHeight)
                          .convertToFormat(QImage::Format_ARGB32);
        if (FTransparent) {
            for (int y = 0; y < TileHeight; ++y) {
                QRgb* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
                for (int x = 0; x < TileWidth; ++x)
                    if ((line[x] & RGB_MASK) == key)
                        line[x] = 0;
            }
        }
        list.append(tile);
    }
}

QRgb TBrickPalette::ToQRgb(uint32_t color) {
    // Red sits in the lowest byte, so 0x00112233 becomes 0xFF332211; qRgb sets alpha to 255.
    return qRgb(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

uint32_t TBrickPalette::FromQRgb(QRgb rgb) {
    return uint32_t(qRed(rgb)) | (uint32_t(qGreen(rgb)) << 8) | (uint32_t(qBlue(rgb)) << 16);
}

} // namespace kestrel
