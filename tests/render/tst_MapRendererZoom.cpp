// The map view at every zoom level: at 200 % the full-size picture doubled,
// below 100 % each cell the smoothly scaled picture; outlines one pixel at
// the cells' scaled places, names left out below 100 %.
#include "ImageStrips.h"
#include "MapRenderer.h"

#include <QPainter>
#include <QTest>

namespace {

// Renders small maps off screen and checks single pixels, whole cells or the bounds of a colour
// against positions worked out from the zoom. Zoom counts eighths of full size: 8 is 100 %, so a
// cell is 4 * zoom by 2 * zoom pixels, 32 x 16 at 8 and 4 x 2 at 1. A test builds a TZoomScene,
// changes its map, state or switches, and only then calls Render, which passes all of them to a
// renderer. The tests share one renderer, except the palette test, which needs its own.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Cyan = 0xFF00FFFF;
constexpr QRgb Purple = 0xFF800080;
constexpr QRgb Black = 0xFF000000;

// Built at the first call, which happens inside a running test, after QTEST_MAIN has made the
// application object. An object at namespace scope would be built before main.
const TMapRenderer& Renderer() {
    static const TMapRenderer renderer;
    return renderer;
}

// A map at a zoom level in a view just large enough for it and its frame,
// scrolled to (0, 0); Pen mode, no cursor cell.
struct TZoomScene {
    TMap Map;
    TMyScroll Scroll;
    TEditorState State;
    TRenderInputs In;

    TZoomScene(int columns, int rows, int zoom) {
        Map.Resize(columns, rows);
        Scroll.CellWidth = 32;
        Scroll.CellHeight = 16;
        Scroll.MapColumns = columns;
        Scroll.MapRows = rows;
        Scroll.Zoom = zoom;
        // 4 * zoom is the 32 pixel cell width times zoom / 8. The extra pixel holds the frame's
        // right and bottom lines: 10 columns at zoom 1 give 41 pixels.
        Scroll.ViewWidth = columns * 4 * zoom + 1;
        Scroll.ViewHeight = rows * 2 * zoom + 1;
        State.EditMode = emPen;
        // A cursor cell has a white outline that would cover cell pixels the tests compare; the
        // outline test switches it back on.
        In.ShowCursorCell = false;
        In.Show.ShowLines = false;
    }
    // Kind and position are set after FromRecord, so they hold whatever the default record brought
    // with it. The caller may go on setting properties through the returned pointer until it
    // renders.
    TMyObj* Add(int kind, int x, int y) {
        TMyObj* object = Map.AddObject();
        object->FromRecord(DefaultRecord(kind));
        object->Kind = uint8_t(kind);
        object->X = x;
        object->Y = y;
        return object;
    }
    // The pointers are set at each call rather than in the constructor, so a copied scene would
    // draw its own map and not that of its source. The shared renderer is only fetched when the
    // caller passes none.
    QImage Render(const TMapRenderer& renderer = Renderer()) {
        In.Map = &Map;
        In.Scroll = &Scroll;
        In.State = &State;
        QImage image;
        renderer.RedrawMap(image, In);
        return image;
    }
};

// Right and Bottom lie one past the last pixel, hence the - 1. Only the four edges are read, so a
// filled rectangle passes too; a caller that cares about thickness must also probe a pixel inside.
bool HasOutline(const QImage& image, const TViewRect& r, QRgb color) {
    for (int x = r.Left; x < r.Right; ++x)
        if (image.pixel(x, r.Top) != color || image.pixel(x, r.Bottom - 1) != color)
            return false;
    for (int y = r.Top; y < r.Bottom; ++y)
        if (image.pixel(r.Left, y) != color || image.pixel(r.Right - 1, y) != color)
            return false;
    return true;
}

// Compares all 32 bits. The colour constants therefore carry full alpha, as pixel() reports it for
// an opaque picture.
int CountPixels(const QImage& image, QRgb color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == color ? 1 : 0;
    return n;
}

// Joins a 1 x 1 rectangle for each matching pixel: hits at (4, 2) and (6, 3) give QRect(4, 2, 3,
// 2). With no hit the result stays a null rectangle, so comparing it with a real one also fails
// when the colour is missing.
QRect Bounds(const QImage& image, QRgb color) {
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                r |= QRect(x, y, 1, 1);
    return r;
}

// The largest difference in red, green or blue; alpha is left out. (10, 20, 30) against (11, 20,
// 28) gives 2.
int ChannelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data fills the table of rows for the
// slot of the same name.
class TestMapRendererZoom : public QObject {
    Q_OBJECT
private slots:
    // Every brick pixel of the 100 % picture is a 2 x 2 block at 200 %.
    void bricksAt200PercentAreTheFullSizePictureDoubled() {
        const uint8_t values[] = {1, 22, 54, 100, 182, 255, 0, 45, 42, 150, 200, 60};
        TZoomScene full(4, 3, 8), doubled(4, 3, 16);
        // Fills the 4 x 3 maps row by row, so the count must match both the array and the map:
        // index 6, value 0, lands in cell (2, 1).
        for (int i = 0; i < 12; ++i) {
            full.Map.SetBrick(i % 4, i / 4, values[i]);
            doubled.Map.SetBrick(i % 4, i / 4, values[i]);
        }
        full.In.Show.ShowObj = doubled.In.Show.ShowObj = false;
        const QImage a = full.Render(), b = doubled.Render();
        QCOMPARE(b.size(), QSize(4 * 64 + 1, 3 * 32 + 1));
        // The frame's row and column on the map's first pixels are one pixel
        // wide at both levels: left out.
        for (int y = 1; y < 3 * 16; ++y)
            for (int x = 1; x < 4 * 32; ++x)
                for (int d = 0; d < 4; ++d)
                    if (b.pixel(2 * x + d % 2, 2 * y + d / 2) != a.pixel(x, y))
                        QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
    }

    void cellsBelowFullSizeShowTheSmoothlyScaledPicture_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("strip");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("tolerance"); // blended pictures may round apart
        for (int zoom : {1, 2, 4}) {
            QTest::addRow("first wall set at %d/8", zoom) << zoom << 54 << "Bricks_t1" << 0 << 0;
            QTest::addRow("second wall set at %d/8", zoom) << zoom << 200 << "Bricks_t2" << 18 << 0;
            QTest::addRow("masked item at %d/8", zoom) << zoom << 22 << "Bricks_1" << 22 << 1;
        }
    }
    void cellsBelowFullSizeShowTheSmoothlyScaledPicture() {
        QFETCH(int, zoom);
        QFETCH(int, value);
        QFETCH(QString, strip);
        QFETCH(int, index);
        QFETCH(int, tolerance);
        TZoomScene scene(5, 3, zoom);
        // The middle cell of 5 x 3, so the frame on the map's outer pixels doesn't touch it.
        scene.Map.SetBrick(2, 1, uint8_t(value));
        const QImage image = scene.Render();
        const QImage& picture = TImageStrips::Instance().Strip(strip)[index];
        const int w = 4 * zoom, h = 2 * zoom;
        QImage expected(w, h, QImage::Format_RGB32);
        expected.fill(Qt::black);
        // Drawn over black, so the see-through parts of a masked picture show the empty cell's
        // colour. Premultiplying before the scaling weights colours by their alpha and keeps those
        // of transparent pixels from bleeding in. The temporary painter ends with this statement,
        // before expected is read.
        QPainter(&expected).drawImage(
            0, 0,
            picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        const int left = 2 * w, top = h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                QVERIFY2(ChannelDistance(image.pixel(left + x, top + y), expected.pixel(x, y)) <=
                             tolerance,
                         qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
    }

    // The cursor cell, a selection outline and the map frame lie on the
    // scaled cell edges, one pixel wide.
    void outlinesAreOnePixelAtTheScaledPlaces_data() {
        QTest::addColumn<int>("zoom");
        for (int zoom : ZoomLevels)
            QTest::addRow("%d/8", zoom) << zoom;
    }
    void outlinesAreOnePixelAtTheScaledPlaces() {
        QFETCH(int, zoom);
        TZoomScene scene(10, 8, zoom);
        scene.In.ShowCursorCell = true;
        scene.State.EditMode = emSelObj;
        // Clear of the area below, which covers columns 1 to 3 and rows 1 to 2, so neither outline
        // hides part of the other.
        scene.State.CursorX = 7;
        scene.State.CursorY = 6;
        TMyObj* pain = scene.Add(okAreaPain, 1, 1);
        pain->SetProp(propLengthX, 3);
        pain->SetProp(propLengthY, 2);
        scene.State.Selection = {pain};
        const QImage image = scene.Render();
        const int cw = 4 * zoom, ch = 2 * zoom;
        const TViewRect cursor{7 * cw, 6 * ch, 8 * cw, 7 * ch};
        // The area starts at cell (1, 1) and is 3 x 2 cells, so it ends before column 4 and row 3.
        const TViewRect selection{cw, ch, 4 * cw, 3 * ch};
        const TViewRect frame{0, 0, 10 * cw + 1, 8 * ch + 1};
        QVERIFY(HasOutline(image, cursor, White));
        QVERIFY(HasOutline(image, selection, Cyan));
        QVERIFY(HasOutline(image, frame, White));
        // At zoom 1 a cell is 4 x 2 pixels and its outline fills both rows, leaving no inside to
        // probe.
        if (cw > 2 && ch > 2) {
            QCOMPARE(image.pixel(cursor.Left + 1, cursor.Top + 1), Black);
            QVERIFY(image.pixel(selection.Left + 1, selection.Top + ch / 2) != Cyan);
        }
        // Nothing cyan outside the selection's outline.
        QCOMPARE(Bounds(image, Cyan), QRect(cw, ch, 3 * cw, 2 * ch));
    }

    void destinationFramesTheScaledCells_data() {
        QTest::addColumn<int>("zoom");
        for (int zoom : ZoomLevels)
            QTest::addRow("%d/8", zoom) << zoom;
    }
    void destinationFramesTheScaledCells() {
        QFETCH(int, zoom);
        TZoomScene scene(10, 12, zoom);
        scene.In.Show.ShowLines = true;
        TMyObj* teleport = scene.Add(okTeleport, 5, 5);
        // The destination is the bottom cell of the expected frame: row 9 with rows 7 and 8 above
        // it, at zoom 8 QRect(64, 112, 32, 48).
        teleport->SetProp(propGotoX, 2);
        teleport->SetProp(propGotoY, 9);
        const QImage image = scene.Render();
        const int cw = 4 * zoom, ch = 2 * zoom;
        // The destination cell and the two above it.
        QCOMPARE(Bounds(image, Purple), QRect(2 * cw, 7 * ch, cw, 3 * ch));
    }

    void namesAreLeftOutBelowFullSize_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("written");
        QTest::newRow("12.5 %") << 1 << false;
        QTest::newRow("25 %") << 2 << false;
        QTest::newRow("50 %") << 4 << false;
        QTest::newRow("100 %") << 8 << true;
        QTest::newRow("200 %") << 16 << true;
    }
    void namesAreLeftOutBelowFullSize() {
        QFETCH(int, zoom);
        TZoomScene scene(10, 6, zoom);
        TMyObj* trigger = scene.Add(okTrigger, 1, 1);
        trigger->SetProp(propLengthX, 6);
        trigger->SetProp(propLengthY, 3);
        // QTEST compares with the "written" column of the current row, so that column needs no
        // QFETCH. Red pixels stand for the name, which has 6 x 3 cells of room.
        QTEST(CountPixels(scene.Render(), Red) > 0, "written");
    }

    // The scaled pictures are made again after the palette changes.
    void scaledCustomTilesFollowANewPalette() {
        // A renderer of its own, as the custom bricks set here would otherwise stay in the one the
        // other tests share.
        TMapRenderer renderer;
        TZoomScene scene(3, 2, 2);
        scene.Map.SetPalette();
        scene.Map.SetBrick(1, 1, 54);
        QVERIFY(scene.Map.HasPalette());
        QImage tile(32, 16, QImage::Format_RGB32);
        tile.fill(Qt::red);
        renderer.SetCustomBricks({tile});
        // At zoom 2 a cell is 8 x 4 pixels, so cell (1, 1) starts at (8, 4) and this pixel lies
        // inside it.
        QCOMPARE(scene.Render(renderer).pixel(8 + 3, 4 + 2), Red);
        // QImage shares its data until written to, so this fill doesn't change copies handed out
        // before. Green can only arrive through the second SetCustomBricks.
        tile.fill(Qt::green);
        renderer.SetCustomBricks({tile});
        QCOMPARE(scene.Render(renderer).pixel(8 + 3, 4 + 2), qRgb(0, 255, 0));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output is included below, after
// the class.
QTEST_MAIN(TestMapRendererZoom)
#include "tst_MapRendererZoom.moc"
