// Pixel tests of the marks of team maps: the axis of each mirror on odd
// and even sizes, at full size and zoomed out, and the frames of marked
// cells, one for each run of them side by side.
#include "MapRenderer.h"

#include <QGuiApplication>
#include <QTest>

using namespace kestrel;

Q_DECLARE_METATYPE(kestrel::TMirror)

namespace {

constexpr QRgb Amber = 0xFFFFB000;
constexpr QRgb Pink = 0xFFFF2080;

const TMapRenderer& Renderer() {
    static const TMapRenderer renderer;
    return renderer;
}

// An empty map in a view just large enough for it, from its top left.
QImage Render(int columns, int rows, int zoom, const TViewOverlay& overlay) {
    TMap map;
    map.Resize(columns, rows);
    const TViewport viewport = TViewport::WholeMap(columns, rows, zoom);
    TRenderInputs in;
    in.Map = &map;
    in.Viewport = &viewport;
    in.Show.Objects = false;
    in.Show.Locations = false;
    in.Overlay = overlay;
    QImage image;
    Renderer().RedrawMap(image, in);
    return image;
}

int Count(const QImage& image, QRgb color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == color;
    return n;
}

} // namespace

class TstSymmetryLayer : public QObject {
    Q_OBJECT
private slots:
    void axisOfEachMirror_data();
    void axisOfEachMirror();
    void noAxisWhenOff();
    void markedCellGetsAFrameInside();
    void markedCellsSideBySideShareOneFrame();
};

void TstSymmetryLayer::axisOfEachMirror_data() {
    QTest::addColumn<TMirror>("mirror");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QList<QPoint>>("amber");
    QTest::addColumn<QList<QPoint>>("notAmber");
    // Dashes of 8 pixels every 12 from the map's first pixel, 2 across.
    QTest::newRow("left-right, even width: between the middle columns")
        << TMirror::LeftRight << QSize(4, 2) << 8
        << QList<QPoint>{{63, 0}, {64, 7}, {63, 12}, {64, 31}}
        << QList<QPoint>{{62, 0}, {65, 0}, {63, 8}, {64, 11}};
    QTest::newRow("left-right, odd width: through the middle column")
        << TMirror::LeftRight << QSize(5, 2) << 8 << QList<QPoint>{{79, 0}, {80, 5}}
        << QList<QPoint>{{78, 0}, {81, 0}, {64, 0}};
    QTest::newRow("left-right at 50 %")
        << TMirror::LeftRight << QSize(4, 4) << 4 << QList<QPoint>{{31, 0}, {32, 7}, {32, 12}}
        << QList<QPoint>{{30, 0}, {33, 0}, {32, 9}};
    QTest::newRow("top-bottom, even height")
        << TMirror::TopBottom << QSize(3, 4) << 8 << QList<QPoint>{{0, 31}, {7, 32}, {12, 31}}
        << QList<QPoint>{{0, 30}, {0, 33}, {9, 31}};
    QTest::newRow("top-bottom, odd height")
        << TMirror::TopBottom << QSize(3, 3) << 8 << QList<QPoint>{{0, 23}, {5, 24}}
        << QList<QPoint>{{0, 22}, {0, 25}};
    QTest::newRow("half-turn: a cross in a square at the centre")
        << TMirror::HalfTurn << QSize(5, 3) << 8
        << QList<QPoint>{{66, 24}, {93, 23}, {80, 10}, {79, 37}, {72, 16}, {87, 31}}
        << QList<QPoint>{{65, 24}, {80, 9}, {74, 18}, {63, 0}};
}

void TstSymmetryLayer::axisOfEachMirror() {
    QFETCH(TMirror, mirror);
    QFETCH(QSize, size);
    QFETCH(int, zoom);
    QFETCH(QList<QPoint>, amber);
    QFETCH(QList<QPoint>, notAmber);
    TViewOverlay overlay;
    overlay.SymmetryAxis = mirror;
    const QImage image = Render(size.width(), size.height(), zoom, overlay);
    for (const QPoint& p : amber)
        QVERIFY2(image.pixel(p) == Amber,
                 qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    for (const QPoint& p : notAmber)
        QVERIFY2(image.pixel(p) != Amber,
                 qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
}

void TstSymmetryLayer::noAxisWhenOff() {
    TViewOverlay overlay;
    QCOMPARE(Count(Render(5, 3, 8, overlay), Amber), 0);
    // No list of marked cells and an empty one draw alike.
    overlay.MarkedCells = std::make_shared<const std::vector<QPoint>>();
    QCOMPARE(Count(Render(5, 3, 8, overlay), Pink), 0);
}

void TstSymmetryLayer::markedCellGetsAFrameInside() {
    TViewOverlay overlay;
    overlay.MarkedCells =
        std::make_shared<const std::vector<QPoint>>(std::vector<QPoint>{{1, 0}, {2, 1}});
    const QImage image = Render(3, 2, 8, overlay);
    // Cell (1, 0) covers pixels 32 to 63 and 0 to 15: a frame two pixels
    // wide inside it, the middle left as it was.
    for (const QPoint p : {QPoint(32, 0), QPoint(33, 1), QPoint(63, 15), QPoint(62, 8),
                           QPoint(48, 14), QPoint(66, 17)})
        QCOMPARE(image.pixel(p), Pink);
    for (const QPoint p : {QPoint(48, 8), QPoint(34, 2), QPoint(31, 0), QPoint(16, 20)})
        QVERIFY(image.pixel(p) != Pink);
    // Two cells of 32 x 16: 2 * (2 * 32 + 2 * 16 - 4) + 2 * (2 * 30 + 2 * 14 - 4).
    QCOMPARE(Count(image, Pink), 2 * (92 + 84));
}

void TstSymmetryLayer::markedCellsSideBySideShareOneFrame() {
    TViewOverlay overlay;
    overlay.MarkedCells = std::make_shared<const std::vector<QPoint>>(
        std::vector<QPoint>{{1, 0}, {0, 1}, {1, 1}, {2, 1}});
    const QImage image = Render(3, 2, 8, overlay);
    // Row 1 is one run of three cells: no upright edge where they meet.
    for (const QPoint p : {QPoint(0, 17), QPoint(95, 31), QPoint(50, 16), QPoint(1, 24)})
        QCOMPARE(image.pixel(p), Pink);
    for (const QPoint p : {QPoint(31, 24), QPoint(32, 24), QPoint(64, 24), QPoint(48, 24)})
        QVERIFY(image.pixel(p) != Pink);
    // Above it, cell (1, 0) has a frame of its own.
    QCOMPARE(image.pixel(32, 8), Pink);
    QCOMPARE(image.pixel(63, 8), Pink);
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TstSymmetryLayer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SymmetryLayer.moc"
