// Tests of TBrickPalette: the tile grid of the picture, the tile capacity,
// Assign and the strip of tile images with and without transparency.
#include "BrickPalette.h"

#include <QTest>

using namespace kestrel;

namespace {

// A picture whose tile i is filled with the colour (i, 255 - i, 7).
QImage Tiled(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // Pixels that belong to no whole tile keep this grey, so a tile cut from the wrong place shows
    // up by its colour.
    image.fill(qRgb(250, 250, 250));
    const int columns = width / 32;
    for (int y = 0; y + 16 <= height; y += 16)
        for (int x = 0; x + 32 <= width; x += 32) {
            // Tiles are numbered in reading order. The colour holds only the low 8 bits of the
            // number, so colours repeat from tile 256 on, as in the 1024 x 512 picture.
            const int i = (y / 16) * columns + x / 32;
            for (int py = 0; py < 16; ++py)
                for (int px = 0; px < 32; ++px)
                    image.setPixel(x + px, y + py, qRgb(i & 0xFF, 255 - (i & 0xFF), 7));
        }
    return image;
}

// The red channel carries the tile's number; any pixel inside the tile would serve, as each tile
// is one flat colour.
int TileNumber(const QImage& tile) {
    return qRed(tile.pixel(5, 5));
}

} // namespace

// Most cases cut a numbered picture into tiles and read the numbers back, which checks the order
// and the position of the tiles together.
class TestBrickPalette : public QObject {
    Q_OBJECT

private slots:
    void newPaletteIsOpaqueBlackKeyed() {
        const TBrickPalette palette;
        QVERIFY(palette.Bitmap().isNull() || palette.Bitmap().size().isEmpty());
        QVERIFY(!palette.Transparent());
        QCOMPARE(palette.TransparentColor(), 0u);
        QCOMPARE(palette.TileCount(), 0);
        // The list starts with an image in it, so an empty result shows that BuildImageList
        // replaces what it is given and doesn't append.
        QList<QImage> list{QImage(1, 1, QImage::Format_RGB32)};
        palette.BuildImageList(list);
        QVERIFY(list.isEmpty());
    }

    void tileGridFromBitmapSize_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("capacity");
        QTest::newRow("256x128") << 256 << 128 << 8 << 8 << 64;
        // The picture holds 32 * 32 = 1024 whole tiles, but the capacity stops at 128.
        QTest::newRow("1024x512") << 1024 << 512 << 32 << 32 << 128;
        // 100 / 32 gives 3 columns and 40 / 16 gives 2 rows; the 4 pixels on the right and the 8
        // below are left over.
        QTest::newRow("100x40") << 100 << 40 << 3 << 2 << 6;
        // One side too short for a tile makes the capacity 0, though the other side still counts
        // its 10 rows.
        QTest::newRow("31 wide") << 31 << 160 << 0 << 10 << 0;
        QTest::newRow("15 high") << 320 << 15 << 10 << 0 << 0;
    }
    void tileGridFromBitmapSize() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, capacity);
        const TBrickPalette palette(Tiled(width, height));
        QCOMPARE(palette.Columns(), columns);
        QCOMPARE(palette.Rows(), rows);
        QCOMPARE(palette.TileCapacity(), capacity);
        // A palette built from a picture starts with its tile count at the full capacity.
        QCOMPARE(palette.TileCount(), capacity);
        QList<QImage> list;
        palette.BuildImageList(list);
        QCOMPARE(int(list.size()), capacity);
    }

    void largePictureOffersFirst128Tiles() {
        const TBrickPalette palette(Tiled(1024, 512));
        QList<QImage> list;
        palette.BuildImageList(list);
        QCOMPARE(int(list.size()), 128);
        for (int i = 0; i < 128; ++i) {
            QCOMPARE(list[i].size(), QSize(32, 16));
            QCOMPARE(TileNumber(list[i]), i);
        }
    }

    void stripFollowsReadingOrderUpToTileCount() {
        TBrickPalette palette(Tiled(128, 48)); // 4 columns, 3 rows
        // Five tiles at four columns make the strip run on into the second row, whose first tile
        // is number 4.
        palette.SetTileCount(5);
        QList<QImage> list;
        palette.BuildImageList(list);
        QCOMPARE(int(list.size()), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(TileNumber(list[i]), i);
    }

    void tileCountAboveWholeTilesAddsOnlyWholeTiles() {
        TBrickPalette palette(Tiled(100, 40));
        // The count is stored as given, even above the capacity of 6; it is the strip that ends at
        // the last whole tile. Code that indexes the strip must go by the list's size, not by
        // TileCount.
        palette.SetTileCount(50);
        QCOMPARE(palette.TileCount(), 50);
        QList<QImage> list;
        palette.BuildImageList(list);
        QCOMPARE(int(list.size()), 6);
        // The pixels right of the last column and below the last row (250,
        // 250, 250) never reach a tile.
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(TileNumber(list[i]), i);
            // The last pixel of the tile is checked too, so a tile cut a pixel off to the right or
            // downwards would fail.
            QCOMPARE(list[i].pixel(31, 15), qRgb(i, 255 - i, 7));
        }
    }

    void recalcRestoresCapacity() {
        TBrickPalette palette(Tiled(256, 128));
        palette.SetTileCount(3);
        palette.Recalc();
        QCOMPARE(palette.TileCount(), 64);
        // A new picture resets the count by itself, with no call to Recalc: 64 x 16 gives two
        // columns, one row and a count of 2.
        palette.SetBitmap(Tiled(64, 16));
        QCOMPARE(palette.Columns(), 2);
        QCOMPARE(palette.Rows(), 1);
        QCOMPARE(palette.TileCount(), 2);
    }

    void assignTakesOtherTileCount() {
        TBrickPalette source(Tiled(256, 128));
        // 10 is below the capacity of 64, so a copy that worked the count out again from the
        // picture would be caught.
        source.SetTileCount(10);
        source.SetTransparent(true);
        source.SetTransparentColor(0x00FF00FFu);
        TBrickPalette copy;
        copy.Assign(source);
        QCOMPARE(copy.TileCount(), 10);
        QCOMPARE(copy.Columns(), 8);
        QCOMPARE(copy.Rows(), 8);
        QVERIFY(copy.Transparent());
        QCOMPARE(copy.TransparentColor(), 0x00FF00FFu);
        QCOMPARE(copy.Bitmap(), source.Bitmap());
    }

    // The BMP file a picture was loaded from is what BitmapFile gives: it
    // travels with the picture and goes when the picture is replaced.
    void bitmapFileTravelsWithItsPicture_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("kept");
        QTest::newRow("as created") << "none" << true;
        QTest::newRow("copied by Assign") << "assign" << true;
        QTest::newRow("picture replaced") << "replace" << false;
        QTest::newRow("colour and count changed") << "settings" << true;
    }
    void bitmapFileTravelsWithItsPicture() {
        QFETCH(QString, step);
        QFETCH(bool, kept);
        // These bytes are not a readable BMP, so getting them back shows that the palette hands
        // out the stored file and doesn't encode the picture afresh.
        const QByteArray file("BM as it was loaded");
        TBrickPalette loaded(Tiled(64, 32), file);
        TBrickPalette palette;
        // Each case starts from an assigned copy, and the step then changes that copy.
        palette.Assign(loaded);
        if (step == QLatin1String("none"))
            palette.SetBitmap(Tiled(64, 32), file);
        else if (step == QLatin1String("replace"))
            palette.SetBitmap(Tiled(96, 32));
        else if (step == QLatin1String("settings")) {
            palette.SetTransparentColor(0x123456);
            palette.SetTileCount(5);
        }
        if (kept) {
            QCOMPARE(palette.BitmapFile(), file);
        } else {
            // With no stored file, BitmapFile must still give a BMP that holds the new picture.
            // The loader may pick another pixel format, and QImage equality compares formats too,
            // hence the conversion.
            QImage back;
            QVERIFY(back.loadFromData(palette.BitmapFile(), "BMP"));
            QCOMPARE(back.convertToFormat(QImage::Format_RGB32), Tiled(96, 32));
        }
    }

    void transparentColourPixelsGetAlphaZero() {
        QImage image(32, 16, QImage::Format_RGB32);
        image.fill(qRgb(10, 20, 30));
        image.setPixel(3, 4, qRgb(0x11, 0x22, 0x33));
        TBrickPalette palette(image);
        // 0x11 is red, 0x22 green and 0x33 blue, the colour of the one pixel at (3, 4).
        palette.SetTransparentColor(0x00332211u); // red in the lowest byte
        QList<QImage> list;
        palette.BuildImageList(list);
        // Setting the colour alone masks nothing; the Transparent flag has to be on when the strip
        // is built.
        QCOMPARE(qAlpha(list[0].pixel(3, 4)), 255); // not masked yet
        palette.SetTransparent(true);
        palette.BuildImageList(list);
        QCOMPARE(int(list.size()), 1);
        QVERIFY(list[0].hasAlphaChannel());
        QCOMPARE(qAlpha(list[0].pixel(3, 4)), 0);
        QCOMPARE(qAlpha(list[0].pixel(4, 4)), 255);
        // qRgb gives alpha 255, so this checks that the neighbour keeps its colour and stays
        // opaque.
        QCOMPARE(list[0].pixel(4, 4), qRgb(10, 20, 30));
    }

    // QRgb has blue in its lowest byte, so the conversion swaps red and blue. Red alone and blue
    // alone would each come out as the other if the swap were missed.
    void colourConversionPutsRedInLowestByte_data() {
        QTest::addColumn<uint>("color");
        QTest::addColumn<uint>("rgb");
        QTest::newRow("black") << 0u << qRgb(0, 0, 0);
        QTest::newRow("red") << 0x000000FFu << qRgb(255, 0, 0);
        QTest::newRow("blue") << 0x00FF0000u << qRgb(0, 0, 255);
        QTest::newRow("mixed") << 0x00332211u << qRgb(0x11, 0x22, 0x33);
    }
    void colourConversionPutsRedInLowestByte() {
        QFETCH(uint, color);
        QFETCH(uint, rgb);
        QCOMPARE(TBrickPalette::ToQRgb(color), QRgb(rgb));
        QCOMPARE(TBrickPalette::FromQRgb(rgb), uint32_t(color));
        // An alpha of 0 must give the same colour value: FromQRgb ignores alpha.
        QCOMPARE(TBrickPalette::FromQRgb(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), 0)),
                 uint32_t(color));
    }
};

// No application object is created; QImage works without one, which QPixmap would not.
QTEST_APPLESS_MAIN(TestBrickPalette)
#include "tst_BrickPalette.moc"
