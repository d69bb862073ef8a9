// The built-in picture strips: every strip has its tile size and count and
// the pixels of its PNG.
#include "ImageStrips.h"

#include <QColor>
#include <QGuiApplication>
#include <QTest>
#include <algorithm>

using namespace kestrel;

// Checks the tiles, logo and command icons that the shared TImageStrips instance hands out against
// fixed tables and against the PNGs in the program's resources. Qt Test runs the slots, and a slot
// whose name ends in _data fills the table for its namesake, which then runs once for each row and
// reads the columns with QFETCH. Pixel comparisons are made in premultiplied ARGB, because QImage
// equality also depends on the format. A PNG strip is one row of equal tiles, so a tile's index
// times its width gives its left edge.
class TestImageStrips : public QObject {
    Q_OBJECT
private slots:
    void stripHasItsTileSizeAndCount_data();
    void stripHasItsTileSizeAndCount();
    void stripTilesArePiecesOfItsPng_data();
    void stripTilesArePiecesOfItsPng();
    void unknownStripIsEmpty();
    void logoIsAWideBanner();
    void logoHasThePixelsOfItsPng();
    void builtInPictureFallsBackToThePng();
    void everyCommandIndexHasAnIcon();
    void brickPicturesAreAllDifferent();
    void locationMarkerTakesItsTagsColour_data();
    void locationMarkerTakesItsTagsColour();
};

namespace {
// Kept in the same order as the tags in locationMarkerTakesItsTagsColour_data: marker n uses entry
// n - 1, so "^1" is marker 1 and red, and "^!" is marker 11 and grey. Adding or moving a tag means
// changing both lists.
const QColor TagColours[] = {0xFF0000, 0x00FF00, 0xFFFF00, 0x2525FF, 0x00FFFF, 0xFF00FF,
                             0xFFFFFF, 0x079DEB, 0xA0CE00, 0xCB7300, 0xAAAAAA};
} // namespace

void TestImageStrips::locationMarkerTakesItsTagsColour_data() {
    QTest::addColumn<int>("marker");
    const char* tags[] = {"^1", "^2", "^3", "^4", "^5", "^6", "^7", "^#", "^%", "^&", "^!"};
    // Markers count from 1, so tile 0 of FlagList belongs to no tag and is not tested here.
    for (int i = 0; i < 11; ++i)
        QTest::newRow(tags[i]) << i + 1;
}

// The pin is in the colour the tag gives the location's text, so the
// markers of "^#", "^%", "^&" and "^!" tell apart at a glance: its coloured
// pixels have the tag's hue; a white or grey tag's pin has none.
void TestImageStrips::locationMarkerTakesItsTagsColour() {
    QFETCH(int, marker);
    const QColor tag = TagColours[marker - 1];
    const QImage pin = TImageStrips::Instance().Strip(QStringLiteral("FlagList"))[marker];
    QList<int> hues;
    for (int y = 0; y < pin.height(); ++y) {
        for (int x = 0; x < pin.width(); ++x) {
            const QColor c = pin.pixelColor(x, y);
            // Counts only opaque, strongly coloured and fairly bright pixels. Dark outlines,
            // blended edges and greys drop out; a pure grey would otherwise add Qt's "no hue"
            // value of -1 to the list.
            if (c.alpha() == 255 && c.hsvSaturation() > 100 && c.value() > 60)
                hues << c.hsvHue();
        }
    }
    // White and 0xAAAAAA have no hue to compare with, so their pins are judged by the lack of
    // coloured pixels; up to three strays are allowed.
    if (tag.hsvSaturation() == 0) {
        QVERIFY2(hues.size() < 4,
                 qPrintable(QStringLiteral("%1 coloured pixels").arg(hues.size())));
        return;
    }
    // Besides asking for a visibly coloured pin, this keeps the median below from indexing an
    // empty list, since a failed QVERIFY leaves the function.
    QVERIFY(hues.size() >= 20);
    std::sort(hues.begin(), hues.end());
    // The median ignores a few pixels of another hue, where a mean would be pulled towards them.
    const int median = hues[hues.size() / 2];
    const int apart = std::abs(median - tag.hsvHue());
    // Hue is a circle of 360 degrees. For a red tag (hue 0) and a median of 355, apart is 355 but
    // the distance is min(355, 5) = 5, which passes.
    QVERIFY2(std::min(apart, 360 - apart) <= 12,
             qPrintable(QStringLiteral("hue %1 instead of %2").arg(median).arg(tag.hsvHue())));
}

void TestImageStrips::stripHasItsTileSizeAndCount_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("count");
    // The count of 43 is index 0 plus the item pictures 1 to 42.
    QTest::newRow("Bricks_1") << "Bricks_1" << 32 << 16 << 43;
    QTest::newRow("Bricks_t1") << "Bricks_t1" << 32 << 16 << 128;
    QTest::newRow("Bricks_t2") << "Bricks_t2" << 32 << 16 << 85;
    QTest::newRow("HLBricks_T2") << "HLBricks_T2" << 32 << 16 << 88;
    QTest::newRow("TeleportList") << "TeleportList" << 96 << 48 << 1;
    QTest::newRow("ButtonList") << "ButtonList" << 24 << 24 << 7;
    QTest::newRow("DoorList") << "DoorList" << 32 << 16 << 2;
    QTest::newRow("DoorTriggerList") << "DoorTriggerList" << 32 << 16 << 4;
    QTest::newRow("ObjectsList") << "ObjectsList" << 16 << 16 << 14;
    QTest::newRow("FlagList") << "FlagList" << 16 << 16 << 12;
    QTest::newRow("WaterList") << "WaterList" << 32 << 16 << 2;
    QTest::newRow("BtnImages") << "BtnImages" << 16 << 16 << 35;
    QTest::newRow("PropList1") << "PropList1" << 16 << 16 << 8;
}

void TestImageStrips::stripHasItsTileSizeAndCount() {
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, count);
    const QList<QImage>& strip = TImageStrips::Instance().Strip(name);
    QCOMPARE(strip.size(), count);
    for (const QImage& image : strip)
        QCOMPARE(image.size(), QSize(width, height));
}

// The strips are cut from ready-to-draw copies made at build time: they hold
// exactly the pixels of the committed PNGs.
void TestImageStrips::stripTilesArePiecesOfItsPng_data() {
    // Shares one table between both tests; the count column goes unused in the second.
    stripHasItsTileSizeAndCount_data();
}

void TestImageStrips::stripTilesArePiecesOfItsPng() {
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);
    const QImage png = QImage(QStringLiteral(":/strips/%1.png").arg(name))
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!png.isNull());
    const QList<QImage>& strip = TImageStrips::Instance().Strip(name);
    // An empty strip would skip the loop below and pass without comparing a tile.
    QVERIFY(!strip.isEmpty());
    // With 32-pixel tiles, tile 2 is cut from x = 64. The strip's tiles are not converted first,
    // so they must already be premultiplied ARGB.
    for (int i = 0; i < strip.size(); ++i)
        QVERIFY2(strip[i] == png.copy(i * width, 0, width, height), qPrintable(QString::number(i)));
}

void TestImageStrips::logoHasThePixelsOfItsPng() {
    // The logo is drawn premultiplied, as the window shows it.
    const QImage logo = QImage(QStringLiteral(":/strips/Logo.png"))
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(TImageStrips::Instance().Logo().convertToFormat(logo.format()), logo);
}

void TestImageStrips::builtInPictureFallsBackToThePng() {
    const QString png = QStringLiteral(":/strips/FlagList.png");
    const QImage expected = QImage(png).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage ready =
        TImageStrips::BuiltInPicture(QStringLiteral(":/strips/ready/FlagList.argb"), png);
    const QImage fallback =
        TImageStrips::BuiltInPicture(QStringLiteral(":/strips/ready/NoSuchPicture.argb"), png);
    // Compared without conversion, so the ready copy must arrive in the premultiplied format,
    // while the fallback may come in whichever format the PNG loads as.
    QCOMPARE(ready, expected);
    QCOMPARE(fallback.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
    // A PNG file given a ready name is not taken for one.
    QCOMPARE(TImageStrips::BuiltInPicture(png, png).convertToFormat(expected.format()), expected);
    // With neither picture present the result is a null image.
    QVERIFY(
        TImageStrips::BuiltInPicture(QStringLiteral(":/none.argb"), QStringLiteral(":/none.png"))
            .isNull());
}

void TestImageStrips::unknownStripIsEmpty() {
    QVERIFY(TImageStrips::Instance().Strip(QStringLiteral("NoSuchList")).isEmpty());
}

void TestImageStrips::logoIsAWideBanner() {
    const QImage logo = TImageStrips::Instance().Logo();
    QVERIFY(!logo.isNull());
    QCOMPARE(logo.height(), 45);
    QVERIFY(logo.width() >= 250 && logo.width() <= 300);
}

void TestImageStrips::everyCommandIndexHasAnIcon() {
    const QList<QImage>& pictures = TImageStrips::Instance().Strip(QStringLiteral("BtnImages"));
    // Fixes the size first, so that pictures[i] stays in range in the loop.
    QCOMPARE(pictures.size(), 35);
    for (int i = 0; i < 35; ++i) {
        const QIcon icon = TImageStrips::Instance().CommandIcon(i);
        QVERIFY2(!icon.isNull(), qPrintable(QString::number(i)));
        // 16 x 16 is the tiles' own size, so the icon has no need to scale them and the pixels can
        // match exactly.
        QCOMPARE(icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 pictures[i]);
    }
    // 35 is the first index past the last picture, and gives a null icon.
    QVERIFY(TImageStrips::Instance().CommandIcon(35).isNull());
}

// A level designer tells the values apart by their pictures: no two item
// pictures (1 to 42) and no two wall pictures of a set are alike.
void TestImageStrips::brickPicturesAreAllDifferent() {
    const char* sets[] = {"Bricks_1", "Bricks_t1", "Bricks_t2", "HLBricks_T2"};
    for (const char* set : sets) {
        const QList<QImage>& strip = TImageStrips::Instance().Strip(QLatin1String(set));
        // Index 0 of Bricks_1 lies outside the item pictures, so it may look like another tile;
        // the other sets are compared from 0.
        const int first = QLatin1String(set) == QLatin1String("Bricks_1") ? 1 : 0;
        for (int i = first; i < strip.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a tile with itself: 861 pairs
            // for the 42 items. Tiles of different sets are not compared.
            for (int j = i + 1; j < strip.size(); ++j)
                QVERIFY2(strip[i] != strip[j],
                         qPrintable(QStringLiteral("%1: %2 and %3").arg(set).arg(i).arg(j)));
        }
    }
}

// Supplies a main that creates the application object, which the QIcon and QPixmap work above
// needs.
QTEST_MAIN(TestImageStrips)
#include "tst_ImageStrips.moc"
