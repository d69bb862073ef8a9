// TBrickPalette: a map's custom wall bricks, one picture cut into 32 x 16
// tiles. While a map has one, brick value v (54 to 181) shows tile v - 54.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace kestrel {

class TBrickPalette {
public:
    // A copy of the bitmap (an empty one when none is given), not
    // transparent, transparent colour black, then Recalc.
    explicit TBrickPalette(const QImage& bitmap = QImage(),
                           const QByteArray& bitmapFile = QByteArray());

    const QImage& Bitmap() const { return FBitmap; }
    bool Transparent() const { return FTransparent; }
    // 0x00BBGGRR, red in the lowest byte.
    uint32_t TransparentColor() const { return FTransparentColor; }
    int TileCount() const { return FTileCount; }
    int Columns() const { return FColumns; }
    int Rows() const { return FRows; }

    // Columns and Rows from the bitmap's size; TileCount := TileCapacity.
    void Recalc();
    // min(Columns * Rows, 128).
    int TileCapacity() const;
    // Stored without any check.
    void SetTileCount(int n) { FTileCount = n; }
    void SetTransparent(bool on) { FTransparent = on; }
    void SetTransparentColor(uint32_t color) { FTransparentColor = color; }
    // Replaces the picture (and runs Recalc). `bitmapFile` is the BMP file
    // it was decoded from, when there is one: it is written back unchanged,
    // so the picture keeps its bit depth, colour table and alpha.
    void SetBitmap(const QImage& bitmap, const QByteArray& bitmapFile = QByteArray());
    // The BMP file of the picture: the one it was loaded from, else one
    // encoded from the picture; nothing for an empty picture. Throws
    // EInvalidBitmap when the picture cannot be encoded.
    QByteArray BitmapFile() const;
    // The BMP file as it was loaded, empty when the picture came from
    // elsewhere; shared, never encoded.
    const QByteArray& SourceFile() const { return FBitmapFile; }
    // Picture, transparency and colour, Recalc, then the other's TileCount.
    void Assign(const TBrickPalette& other);

    // The tiles in use, tile i at index i, as 32 x 16 images; when
    // transparent, pixels of the transparent colour have alpha 0.
    void BuildImageList(QList<QImage>& list) const;

    // The picture as 0xAARRGGBB for a 0x00BBGGRR colour and back.
    static QRgb ToQRgb(uint32_t color);
    static uint32_t FromQRgb(QRgb rgb);

private:
    QImage FBitmap;
    QByteArray FBitmapFile; // as loaded; empty when the picture came from elsewhere
    bool FTransparent = false;
    uint32_t FTransparentColor = 0;
    int FTileCount = 0;
    int FColumns = 0;
    int FRows = 0;
};

} // namespace kestrel
