// An area's name copied from its picture against the same name drawn by
// QPainter::drawText, rim and all, pixel for pixel: at both text sizes of
// the view, over several backgrounds, on both surface formats, placed
// inside and across the edges of the clip and of the area.
#include "NamePicture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTest>

using namespace kestrel;

namespace {

// Draws the same name twice over the same background, once through QPainter and once by copying a
// TNamePicture into the pixel memory, and compares the two images whole. The data rows give text
// size, clip, area and pen; the test body loops over formats, backgrounds and names itself, so one
// row makes 2 x 4 x 5 = 40 comparisons. Each picture is built from the font and the target image's
// resolution and must report itself exact before its pixels count.
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Red = 0xFFFF0000;
const QString Names[] = {QStringLiteral("TRIGGER"), QStringLiteral("AREA PUSH"),
                         QStringLiteral("AREA PAIN"), QStringLiteral("TRICKARENA END"),
                         QStringLiteral("AREA TELEPORT")};

// The view's font at 100 % (8 points) and 200 % (16 points).
QFont ViewFont(int pointSize) {
    QFont font = QGuiApplication::font();
    font.setPointSize(pointSize);
    // Without antialiasing a glyph pixel is either painted fully or left alone, so no blended
    // edges enter the comparison.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QImage Background(QImage::Format format, int kind) {
    QImage image(160, 60, format);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Neighbouring pixels differ, (1, 0) is (37, 5, 1) and (0, 1) is (11, 71, 1), so a
            // pixel wrongly written or skipped shows here even where a flat colour would hide it.
            const QRgb noise = qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, (x ^ y) % 256);
            const QRgb colors[] = {Black, 0xFFFFFFFF, Red, noise};
            // kind must be 0 to 3. All four colours are opaque, so the same value is valid in the
            // premultiplied format too.
            image.setPixel(x, y, colors[kind]);
        }
    }
    return image;
}

} // namespace

class TestNamePicture : public QObject {
    Q_OBJECT
private slots:
    void matchesDrawText_data();
    void matchesDrawText();
};

void TestNamePicture::matchesDrawText_data() {
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<QRect>("clip");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("pen");
    const QRect whole(0, 0, 160, 60);
    const int sizes[] = {8, 16};
    for (const int size : sizes) {
        const QByteArray level = size == 8 ? "100%" : "200%";
        QTest::newRow(level + " inside") << size << whole << QRect(2, 2, 156, 56) << QPoint(10, 30);
        QTest::newRow(level + " past the area's foot")
            << size << whole << QRect(2, 20, 156, 16) << QPoint(10, 32);
        // The area spans columns 30 to 69 and the pen starts at 20: the rim is cut on the left
        // while the red letters are not.
        QTest::newRow(level + " narrower area")
            << size << whole << QRect(30, 10, 40, 40) << QPoint(20, 30);
        QTest::newRow(level + " clip cuts it")
            << size << QRect(25, 24, 50, 12) << QRect(2, 2, 156, 56) << QPoint(10, 30);
        QTest::newRow(level + " across the surface's corner")
            << size << whole << QRect(-20, -20, 100, 60) << QPoint(-15, 5);
        // An empty area removes the rim altogether; the letters must still appear.
        QTest::newRow(level + " no area") << size << whole << QRect(40, 10, 0, 0) << QPoint(10, 30);
    }
}

void TestNamePicture::matchesDrawText() {
    QFETCH(int, pointSize);
    QFETCH(QRect, clip);
    QFETCH(QRect, area);
    QFETCH(QPoint, pen);
    const QFont font = ViewFont(pointSize);
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (int background = 0; background < 4; ++background) {
            for (const QString& name : Names) {
                QImage drawn = Background(format, background);
                {
                    QPainter painter(&drawn);
                    painter.setFont(font);
                    painter.setClipRect(clip);
                    // Saving the view's clip lets the restore below lift the area's limit: only
                    // the black rim is confined to the area.
                    painter.save();
                    painter.setClipRect(area, Qt::IntersectClip);
                    painter.setPen(QColor::fromRgb(Black));
                    for (const QPoint rim :
                         {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
                        painter.drawText(pen + rim, name);
                    painter.restore();
                    // Red goes on last, so it covers the rim where the shifted copies overlap the
                    // letters.
                    painter.setPen(QColor::fromRgb(Red));
                    painter.drawText(pen, name);
                }
                QImage copied = Background(format, background);
                const TNamePicture picture(name, font,
                                           QSize(copied.dotsPerMeterX(), copied.dotsPerMeterY()));
                QVERIFY2(picture.Exact(), qPrintable(name));
                QCOMPARE(picture.Width(), QFontMetrics(font, &copied).horizontalAdvance(name));
                QCOMPARE(picture.Ascent(), QFontMetrics(font, &copied).ascent());
                // Draw takes the stride in pixels, 640 bytes / 4 = 160. It writes to raw memory
                // without a painter's bounds, so the clip is first cut to the image.
                picture.Draw(reinterpret_cast<uint32_t*>(copied.bits()), copied.bytesPerLine() / 4,
                             clip.intersected(copied.rect()), area, pen);
                QVERIFY2(copied == drawn,
                         qPrintable(name + QStringLiteral(" on background %1 format %2")
                                               .arg(background)
                                               .arg(int(format))));
            }
        }
    }
}

QTEST_MAIN(TestNamePicture)
#include "tst_NamePicture.moc"
