// Pixel tests of the map view and the brush picker on small maps built here.
#include "EditorOverlay.h"
#include "ImageStrips.h"
#include "MapRenderer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <functional>

using namespace kestrel;

namespace {

// Every colour carries alpha 0xFF because the tests compare whole QRgb values, and QImage::pixel()
// reports full alpha for an image without an alpha channel. A constant without the top byte would
// never match a pixel.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Cyan = 0xFF00FFFF;
constexpr QRgb Yellow = 0xFFFFFF00;
constexpr QRgb Lime = 0xFF00FF00;
constexpr QRgb Magenta = 0xFFFF00FF;
constexpr QRgb Purple = 0xFF800080;
constexpr QRgb Black = 0xFF000000;

// One renderer serves the tests that need no settings of their own. It is const, so no test can
// leave custom tiles or another wall set behind in it; tests of those settings make a local
// TMapRenderer. The static is built at the first call, which comes after QTEST_MAIN has made the
// application object.
const TMapRenderer& Renderer() {
    static const TMapRenderer renderer;
    return renderer;
}

// Gives a reference into the strip's own list, not a copy, so it holds only while TImageStrips
// keeps that list. The index is not checked here and must lie inside the strip.
const QImage& StripImage(const char* strip, int index) {
    return TImageStrips::Instance().Strip(QLatin1String(strip))[index];
}

// A map of the given size in a view just large enough for it and its frame,
// scrolled to (0, 0); no cursor cell, Pen mode.
struct TScene {
    TMap Map;
    TViewport Viewport;
    TEditorState State;
    // Tests set Show and BackColor here and they last from one Render() to the next. Map, Viewport
    // and Overlay are set anew by each Render(), so a value put into those three beforehand is
    // lost.
    TRenderInputs In;
    bool ShowCursorCell = false;

    // A negative view size asks for the fitting one: the map's pixels plus one, because the map
    // frame's right and bottom sides lie one pixel past the map. A 3 x 3 map gets a view of 97 x
    // 49. Zoom keeps the viewport's default, which the pixel numbers in the tests take as 32 x 16
    // per cell.
    TScene(int columns, int rows, int viewWidth = -1, int viewHeight = -1) {
        Map.Resize(columns, rows);
        Viewport.CellWidth = 32;
        Viewport.CellHeight = 16;
        Viewport.MapColumns = columns;
        Viewport.MapRows = rows;
        Viewport.ViewWidth = viewWidth < 0 ? columns * 32 + 1 : viewWidth;
        Viewport.ViewHeight = viewHeight < 0 ? rows * 16 + 1 : viewHeight;
        State.EditMode = emPen;
    }

    // The default record is loaded first and kind and position are set after it, so the arguments
    // have the last word. The map holds the object; the pointer is for setting properties and for
    // selections and must not be deleted.
    TMapObject* Add(int kind, int x, int y) {
        TMapObject* object = Map.AddObject();
        object->FromRecord(DefaultRecord(kind));
        object->SetKind(uint8_t(kind));
        object->SetX(x);
        object->SetY(y);
        return object;
    }

    // What the editor would draw over the map in State; the cursor cell
    // only when asked for.
    TViewOverlay Overlay() const {
        TViewOverlay overlay = OverlayOf(State);
        // The switch can take the cursor cell away but cannot force one that OverlayOf() left out.
        // cursorCellRule() depends on this: with the switch on and the button held in object mode
        // there must still be no cursor cell.
        overlay.CursorShown = overlay.CursorShown && ShowCursorCell;
        return overlay;
    }

    // Fills the inputs from the scene's current fields on each call, so a test may change State,
    // Viewport or Show and render again. It draws with the shared renderer; a test with its own
    // renderer has to make the same three assignments before it calls RedrawMap().
    QImage Render() {
        In.Map = &Map;
        In.Viewport = &Viewport;
        In.Overlay = Overlay();
        QImage image;
        Renderer().RedrawMap(image, In);
        return image;
    }
};

// Every fully opaque pixel of `picture` appears at (x, y) in `image`.
// Only the part `part` of the picture is compared when given.
bool ShowsPictureAt(const QImage& image, const QImage& picture, int x, int y,
                    QRect part = QRect()) {
    // The conversion gives a real alpha value for each pixel, whatever format the strip's picture
    // is stored in.
    const QImage pm = picture.convertToFormat(QImage::Format_ARGB32);
    // A default QRect is null and stands for the whole picture. A given part is in the picture's
    // own coordinates, not the view's, and the compared pixels must lie inside the view.
    if (part.isNull())
        part = pm.rect();
    int compared = 0;
    for (int py = part.top(); py <= part.bottom(); ++py) {
        for (int px = part.left(); px <= part.right(); ++px) {
            const QRgb p = pm.pixel(px, py);
            // Pixels that are not fully opaque are mixed with whatever lies below them, so their
            // final colour says nothing certain about the picture.
            if (qAlpha(p) != 255)
                continue;
            ++compared;
            if (image.pixel(x + px, y + py) != (p | 0xFF000000))
                return false;
        }
    }
    // A picture or part without a single opaque pixel counts as not shown. Otherwise it would pass
    // without any comparison.
    return compared > 0;
}

// The picture composed over a black cell, as the view shows it.
QImage OverBlack(const QImage& picture) {
    // The format matters: QImage's == also compares formats, and this result is compared directly
    // with pieces cut from the RGB32 view. The fill has to come before the painting because a new
    // QImage starts with undefined pixels.
    QImage out(picture.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    p.drawImage(0, 0, picture);
    return out;
}

// The match is exact, alpha included. QRect's right() and bottom() are the last pixels inside,
// hence the <= in both loops; an area of 32 x 16 visits 512 pixels. The area must lie inside the
// image.
int CountPixels(const QImage& image, QRgb color, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) == color)
                ++n;
        }
    }
    return n;
}

// The outline (L, T, R, B) is whole in `color`.
bool HasOutline(const QImage& image, int l, int t, int r, int b, QRgb color) {
    // R and B are one past the outline, as in TViewRect, so its far sides lie at r - 1 and b - 1.
    // Cell (2, 3) is given as 64, 48, 96, 64 and is checked on columns 64 and 95 and rows 48 and
    // 63. An empty rectangle would pass unchecked, so callers give real ones.
    for (int x = l; x < r; ++x) {
        if (image.pixel(x, t) != color || image.pixel(x, b - 1) != color)
            return false;
    }
    for (int y = t; y < b; ++y) {
        if (image.pixel(l, y) != color || image.pixel(r - 1, y) != color)
            return false;
    }
    return true;
}

// Gives the smallest rectangle that holds all pixels of the colour, or a null one when there is
// none. It starts from a null QRect, which |= ignores, so the first hit sets the rectangle and
// does not join it to (0, 0).
QRect Bounds(const QImage& image, QRgb color) {
    QRect r;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == color)
                r |= QRect(x, y, 1, 1);
        }
    }
    return r;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table for the
// slot of the same name without the ending, which then runs once per row and reads its values with
// QFETCH. The pairing is by name alone, so both must be renamed together. Each test builds its own
// scene, so the order of the slots does not matter.
class TestMapRenderer : public QObject {
    Q_OBJECT
private slots:
    void brickValueDrawsItsPicture_data();
    void brickValueDrawsItsPicture();
    void customPaletteTilesReplaceTheFirstWallSet_data();
    void customPaletteTilesReplaceTheFirstWallSet();
    void alternativeWallSetReplacesTheSecond();
    void objectPictureLiesAtItsPlace_data();
    void objectPictureLiesAtItsPlace();
    void objectOutlineHasTheKindsColour_data();
    void objectOutlineHasTheKindsColour();
    void doorTriggerMarksTheEdgeItFaces_data();
    void doorTriggerMarksTheEdgeItFaces();
    void areaPushHatchesABandOnItsDirection_data();
    void areaPushHatchesABandOnItsDirection();
    void areaNameIsWrittenOnlyWhenItFits_data();
    void areaNameIsWrittenOnlyWhenItFits();
    void areasWithoutAnIconDrawNone_data();
    void areasWithoutAnIconDrawNone();
    void areaDiagonalsUseTheOutlineColour_data();
    void areaDiagonalsUseTheOutlineColour();
    void firstObjectOfTheListIsOnTop();
    void hugeObjectDrawsWithoutOverflow();
    void teleportDestinationMark_data();
    void teleportDestinationMark();
    void areaTeleportMarkStartsAtItsCentre();
    void destinationNearTheTopReachesAboveTheMap_data();
    void destinationNearTheTopReachesAboveTheMap();
    void drawBrickPaintsAsTheView_data();
    void drawBrickPaintsAsTheView();
    void movedObjectsFollowTheMouse();
    void locationMarkerFollowsTheTextTag_data();
    void locationMarkerFollowsTheTextTag();
    void locationOutlinesInLocationMode_data();
    void locationOutlinesInLocationMode();
    void selectedObjectsAreOutlinedCyan_data();
    void selectedObjectsAreOutlinedCyan();
    void hiddenObjectsAndLocationsAreNotDrawn();
    void switchesOffLeaveBricksFrameCursorAndOutlines();
    void mapFrameLiesOnePixelPastTheMap();
    void crosslinesAreTheMapsDiagonals();
    void cursorCellRule_data();
    void cursorCellRule();
    void marksStayVisibleOverTheCursorCell_data();
    void marksStayVisibleOverTheCursorCell();
    void limeRectanglesOfTheTools_data();
    void limeRectanglesOfTheTools();
    void floatingBlockShowsItsNonZeroCells();
    void smallMapIsCentredOnTheBackColour();
    void waterIllusionOrsItsTileIntoTheView();
    void pickerDrawsGreyCellsAndARedHighlight();
    void pickerHighlightOutsideTheLayoutDrawsNone_data();
    void pickerHighlightOutsideTheLayoutDrawsNone();
    void pickerShowsCustomTilesAndGreyBeyondThem();
    void backBufferTakesTheViewSize();

    // Zoom levels.
    void bricksAt200PercentAreTheFullSizePictureDoubled();
    void cellsBelowFullSizeShowTheSmoothlyScaledPicture_data();
    void cellsBelowFullSizeShowTheSmoothlyScaledPicture();
    void outlinesAreOnePixelAtTheScaledPlaces_data();
    void outlinesAreOnePixelAtTheScaledPlaces();
    void destinationFramesTheScaledCells_data();
    void destinationFramesTheScaledCells();
    void namesAreLeftOutBelowFullSize_data();
    void namesAreLeftOutBelowFullSize();
    void scaledCustomTilesFollowANewPalette();

    // Highlighted cells.
    void highlightMarksItsCellsUnderTheObjects_data();
    void highlightMarksItsCellsUnderTheObjects();
};

// ------------------------------------------------------------------ bricks

void TestMapRenderer::brickValueDrawsItsPicture_data() {
    // The rows stand at the borders of the value ranges. Items use their value as index, the first
    // wall set starts at 54 and the second at 182: 181 - 54 = 127 and 255 - 182 = 73. An empty
    // strip name means that the cell stays black.
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("strip");
    QTest::addColumn<int>("index");
    QTest::newRow("0 empty") << 0 << "" << 0;
    QTest::newRow("1 shotgun") << 1 << "Bricks_1" << 1;
    QTest::newRow("22 megahealth") << 22 << "Bricks_1" << 22;
    QTest::newRow("42 domination") << 42 << "Bricks_1" << 42;
    QTest::newRow("43 unknown") << 43 << "" << 0;
    QTest::newRow("53 unknown") << 53 << "" << 0;
    QTest::newRow("54 first wall") << 54 << "Bricks_t1" << 0;
    QTest::newRow("181 last of the first set") << 181 << "Bricks_t1" << 127;
    QTest::newRow("182 second set") << 182 << "Bricks_t2" << 0;
    QTest::newRow("255 last") << 255 << "Bricks_t2" << 73;
}

void TestMapRenderer::brickValueDrawsItsPicture() {
    QFETCH(int, value);
    QFETCH(QString, strip);
    QFETCH(int, index);
    // The brick goes into the middle cell of a 3 x 3 map, pixels 32..63 x 16..31, so the white map
    // frame on the outer pixels cannot touch the part that is compared.
    TScene scene(3, 3);
    scene.Map.SetBrick(1, 1, uint8_t(value));
    const QImage cell = scene.Render().copy(32, 16, 32, 16);
    if (strip.isEmpty()) {
        QCOMPARE(CountPixels(cell, Black, cell.rect()), 32 * 16);
        return;
    }
    QCOMPARE(cell, OverBlack(TImageStrips::Instance().Strip(strip)[index]));
}

void TestMapRenderer::customPaletteTilesReplaceTheFirstWallSet_data() {
    // Forty tiles cover the values 54 to 93, as 54 + 39 = 93. Values past them must leave the cell
    // black and must not fall back to the built-in wall pictures.
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("tile"); // -1: nothing drawn
    QTest::newRow("54 tile 0") << 54 << 0;
    QTest::newRow("93 last tile") << 93 << 39;
    QTest::newRow("94 beyond the tiles") << 94 << -1;
    QTest::newRow("181 beyond the tiles") << 181 << -1;
}

void TestMapRenderer::customPaletteTilesReplaceTheFirstWallSet() {
    QFETCH(int, value);
    QFETCH(int, tile);
    QList<QImage> tiles;
    for (int i = 0; i < 40; ++i) {
        QImage t(32, 16, QImage::Format_ARGB32);
        // Each tile gets a colour of its own, from red 0 and blue 255 up to red 234 and blue 21
        // for tile 39. A choice that is off by one tile therefore shows as a wrong colour.
        t.fill(qRgb(i * 6, 100, 255 - i * 6));
        tiles.append(t);
    }
    // Custom tiles are state of the renderer, so this test needs its own; the shared one has to
    // keep the built-in pictures.
    TMapRenderer renderer;
    renderer.SetCustomBricks(tiles);
    TScene scene(3, 3);
    // A palette of 256 x 80 pixels has room for 8 by 5 tiles, the same forty as in the list. The
    // expected colours come from the list given to the renderer, not from this image.
    scene.Map.SetPalette(QImage(32 * 8, 16 * 5, QImage::Format_RGB32));
    QVERIFY(scene.Map.HasPalette());
    scene.Map.SetBrick(1, 1, uint8_t(value));
    scene.In.Map = &scene.Map;
    scene.In.Viewport = &scene.Viewport;
    scene.In.Overlay = scene.Overlay();
    QImage image;
    renderer.RedrawMap(image, scene.In);
    const QRgb expected = tile < 0 ? Black : tiles[tile].pixel(0, 0);
    QCOMPARE(CountPixels(image, expected, QRect(32, 16, 32, 16)), 32 * 16);
}

void TestMapRenderer::alternativeWallSetReplacesTheSecond() {
    TMapRenderer renderer;
    renderer.SetAlternativeWallBricks(true);
    TScene scene(3, 3);
    // Value 182 is the first brick of the second wall set, so both strips are read at index 0.
    scene.Map.SetBrick(1, 1, 182);
    scene.In.Map = &scene.Map;
    scene.In.Viewport = &scene.Viewport;
    scene.In.Overlay = scene.Overlay();
    QImage image;
    renderer.RedrawMap(image, scene.In);
    QCOMPARE(image.copy(32, 16, 32, 16), OverBlack(StripImage("HLBricks_T2", 0)));
    // Switching back on the same renderer shows that the setting works in both directions and that
    // no picture of the other set is kept from the first drawing.
    renderer.SetAlternativeWallBricks(false);
    renderer.RedrawMap(image, scene.In);
    QCOMPARE(image.copy(32, 16, 32, 16), OverBlack(StripImage("Bricks_t2", 0)));
}

// ----------------------------------------------------------------- objects

void TestMapRenderer::objectPictureLiesAtItsPlace_data() {
    QTest::addColumn<int>("kind");
    // The list is flat: property, value, property, value. The places are view pixels of the
    // picture's top-left corner, one for each copy that must show.
    QTest::addColumn<QList<int>>("props"); // property, value pairs
    QTest::addColumn<QString>("strip");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<QPoint>>("places");
    // Objects anchored at cell (3, 4), cell pixel (96, 64).
    QTest::newRow("teleport at the top-left of its three by three cells")
        << int(okTeleport) << QList<int>{} << "TeleportList" << 0 << QList<QPoint>{{64, 32}};
    QTest::newRow("button of colour 3, 4 right and 4 up")
        << int(okButton) << QList<int>{propColor, 3} << "ButtonList" << 3
        << QList<QPoint>{{100, 60}};
    QTest::newRow("horizontal door in every cell")
        << int(okDoor) << QList<int>{propLength, 3, propOrientation, 0} << "DoorList" << 0
        << QList<QPoint>{{96, 64}, {128, 64}, {160, 64}};
    QTest::newRow("vertical door in every cell")
        << int(okDoor) << QList<int>{propLength, 2, propOrientation, 1} << "DoorList" << 1
        << QList<QPoint>{{96, 64}, {96, 80}};
    // Two by four cells from (96, 64) have their centre at (96 + 32, 64 + 32) = (128, 96), and the
    // icon starts 8 pixels left of it and 8 above. Three by three cells give (96 + 48, 64 + 24) =
    // (144, 88) in the same way.
    QTest::newRow("trigger icon at the centre")
        << int(okTrigger) << QList<int>{propLengthX, 2, propLengthY, 4} << "ObjectsList" << 3
        << QList<QPoint>{{128 - 8, 96 - 8}};
    QTest::newRow("trickarena end icon at the centre")
        << int(okTrickArenaEnd) << QList<int>{propLengthX, 2, propLengthY, 4} << "ObjectsList" << 6
        << QList<QPoint>{{128 - 8, 96 - 8}};
    QTest::newRow("area teleport icon at the centre")
        << int(okAreaTeleport) << QList<int>{propLengthX, 3, propLengthY, 3} << "ObjectsList" << 7
        << QList<QPoint>{{144 - 8, 88 - 8}};
}

void TestMapRenderer::objectPictureLiesAtItsPlace() {
    QFETCH(int, kind);
    QFETCH(QList<int>, props);
    QFETCH(QString, strip);
    QFETCH(int, index);
    QFETCH(QList<QPoint>, places);
    TScene scene(10, 10);
    // The red line to a teleport's destination starts on the object itself and would change pixels
    // of the picture that is compared.
    scene.In.Show.TeleportLines = false;
    TMapObject* object = scene.Add(kind, 3, 4);
    for (int i = 0; i + 1 < props.size(); i += 2)
        object->SetProp(props[i], props[i + 1]);
    const QImage image = scene.Render();
    const QImage& picture = TImageStrips::Instance().Strip(strip)[index];
    for (const QPoint& place : places)
        QVERIFY2(ShowsPictureAt(image, picture, place.x(), place.y()),
                 qPrintable(QStringLiteral("at %1, %2").arg(place.x()).arg(place.y())));
}

void TestMapRenderer::objectOutlineHasTheKindsColour_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("props"); // property, value pairs
    QTest::addColumn<uint>("color");
    // Pictures drawn over the outline, "strip index x y" each, and a band
    // of hatch lines to leave out.
    QTest::addColumn<QStringList>("pictures");
    // The default QRect contains no point, so rows without a hatch leave nothing out. The area
    // push faces down and covers rows 64..95, so its band is the last 12 rows, 84..95.
    QTest::addColumn<QRect>("hatch");
    // Objects at cell (3, 4), pixel (96, 64); areas two by two cells.
    const QList<int> square = {propLengthX, 2, propLengthY, 2};
    QTest::newRow("1 teleport white") << int(okTeleport) << QList<int>{} << uint(White)
                                      << QStringList{"TeleportList 0 64 32"} << QRect();
    QTest::newRow("2 button white") << int(okButton) << QList<int>{propColor, 2} << uint(White)
                                    << QStringList{"ButtonList 2 100 60"} << QRect();
    QTest::newRow("3 door white") << int(okDoor) << QList<int>{propLength, 2, propOrientation, 0}
                                  << uint(White)
                                  << QStringList{"DoorList 0 96 64", "DoorList 0 128 64"}
                                  << QRect();
    QTest::newRow("4 trigger white")
        << int(okTrigger) << square << uint(White) << QStringList{} << QRect();
    QTest::newRow("5 area push white")
        << int(okAreaPush) << (square + QList<int>{propDirection, 3}) << uint(White)
        << QStringList{} << QRect(96, 96 - 12, 64, 12);
    QTest::newRow("6 area pain red")
        << int(okAreaPain) << square << uint(Red) << QStringList{} << QRect();
    QTest::newRow("7 trickarena end sky blue")
        << int(okTrickArenaEnd) << square << uint(0xFFA6CAF0) << QStringList{} << QRect();
    QTest::newRow("8 area teleport white")
        << int(okAreaTeleport) << (square + QList<int>{propGotoX, 0, propGotoY, 9}) << uint(White)
        << QStringList{} << QRect();
    QTest::newRow("9 door trigger white")
        << int(okDoorTrigger) << QList<int>{propLength, 2, propDirection, 1} << uint(White)
        << QStringList{"DoorTriggerList 1 96 64", "DoorTriggerList 1 128 64"} << QRect();
    QTest::newRow("10 area water illusion blue")
        << int(okAreaWaterIllusion) << square << uint(0xFF0000FF) << QStringList{} << QRect();
}

void TestMapRenderer::objectOutlineHasTheKindsColour() {
    QFETCH(int, kind);
    QFETCH(QList<int>, props);
    QFETCH(uint, color);
    QFETCH(QStringList, pictures);
    QFETCH(QRect, hatch);
    TScene scene(10, 10);
    scene.In.Show.TeleportLines = false;
    TMapObject* object = scene.Add(kind, 3, 4);
    for (int i = 0; i + 1 < props.size(); i += 2)
        object->SetProp(props[i], props[i + 1]);
    // Right and Bottom lie one past the object's last pixel. The rectangle comes from the
    // viewport's own conversion, so the test checks colours and not the position, which
    // objectPictureLiesAtItsPlace() covers.
    const TViewRect view = scene.Viewport.CellRectToScreen(object->GetRect());
    const QImage image = scene.Render();

    // What the outline should look like: the kind's colour, with the
    // kind's own pictures drawn over it, or the water tile ORed into it.
    QImage expected(image.size(), QImage::Format_RGB32);
    expected.fill(Black);
    {
        QPainter painter(&expected);
        painter.setPen(QColor::fromRgb(color));
        // With a one-pixel pen drawRect() covers one pixel more than the given width and height,
        // hence the - 1. From Left 96 to Right 160 the width given is 63 and the columns drawn are
        // 96 to 159.
        painter.drawRect(view.Left, view.Top, view.Right - view.Left - 1,
                         view.Bottom - view.Top - 1);
        for (const QString& picture : pictures) {
            // The four parts are strip, index, x and y: "ButtonList 2 100 60" puts picture 2 of
            // that strip at (100, 60).
            const QStringList part = picture.split(u' ');
            painter.drawImage(part[2].toInt(), part[3].toInt(),
                              StripImage(qPrintable(part[0]), part[1].toInt())
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }
    // The water tile is laid over black first, so its transparent pixels become zero and change
    // nothing when they are ORed into the outline.
    QImage water(32, 16, QImage::Format_RGB32);
    water.fill(Qt::black);
    QPainter(&water).drawImage(0, 0, StripImage("WaterList", 0));

    int compared = 0;
    auto check = [&](int x, int y) {
        if (hatch.contains(x, y))
            return;
        ++compared;
        QRgb want = expected.pixel(x, y);
        // The view is not scrolled, so the tile's pixel follows from the view position modulo the
        // tile size: (100, 70) reads the tile at (4, 6).
        if (kind == okAreaWaterIllusion)
            want |= water.pixel(x % 32, y % 16);
        QVERIFY2(image.pixel(x, y) == want, qPrintable(QStringLiteral("at %1, %2: %3 instead of %4")
                                                           .arg(x)
                                                           .arg(y)
                                                           .arg(image.pixel(x, y), 8, 16)
                                                           .arg(want, 8, 16)));
    };
    for (int x = view.Left; x < view.Right; ++x) {
        check(x, view.Top);
        check(x, view.Bottom - 1);
    }
    for (int y = view.Top; y < view.Bottom; ++y) {
        check(view.Left, y);
        check(view.Right - 1, y);
    }
    // Makes sure that the hatch has not excluded the whole outline, which would let the test pass
    // without a comparison. Corners are counted twice; only the zero matters.
    QVERIFY(compared > 0);
    // Without pictures over it the colour itself shows.
    if (pictures.isEmpty() && kind != okAreaWaterIllusion)
        QVERIFY(
            CountPixels(image, color, QRect(view.Left, view.Top, view.Right - view.Left, 1)) +
                CountPixels(image, color, QRect(view.Left, view.Top, 1, view.Bottom - view.Top)) >
            0);
}

void TestMapRenderer::doorTriggerMarksTheEdgeItFaces_data() {
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("length");
    // The cells start at the trigger's own cell (2, 2) and run down for a standing trigger and to
    // the right for a lying one, as many as its length.
    QTest::addColumn<QList<QPoint>>("cells"); // the cells holding the edge mark
    // A door trigger's direction decides its orientation: 0 and 2 stand,
    // 1 and 3 lie; its edge is then the whole line.
    QTest::newRow("left, standing") << 0 << 3 << QList<QPoint>{{2, 2}, {2, 3}, {2, 4}};
    QTest::newRow("up, lying") << 1 << 4 << QList<QPoint>{{2, 2}, {3, 2}, {4, 2}, {5, 2}};
    QTest::newRow("right, standing") << 2 << 2 << QList<QPoint>{{2, 2}, {2, 3}};
    QTest::newRow("down, lying") << 3 << 2 << QList<QPoint>{{2, 2}, {3, 2}};
}

void TestMapRenderer::doorTriggerMarksTheEdgeItFaces() {
    QFETCH(int, direction);
    QFETCH(int, length);
    QFETCH(QList<QPoint>, cells);
    TScene scene(10, 10);
    TMapObject* trigger = scene.Add(okDoorTrigger, 2, 2);
    trigger->SetProp(propLength, length);
    trigger->SetProp(propDirection, direction);
    const QImage image = scene.Render();
    const QImage& mark = StripImage("DoorTriggerList", direction);
    for (const QPoint& cell : cells)
        QVERIFY(ShowsPictureAt(image, mark, cell.x() * 32, cell.y() * 16));
    // No other direction's mark shows.
    for (int other = 0; other < 4; ++other) {
        // Looks at the trigger's first cell, pixel (64, 32), where a mark of the wrong direction
        // would show first.
        if (other != direction)
            QVERIFY(!ShowsPictureAt(image, StripImage("DoorTriggerList", other), 64, 32));
    }
}

void TestMapRenderer::areaPushHatchesABandOnItsDirection_data() {
    QTest::addColumn<int>("direction");
    // The bands follow from the area's edges: on the right 96 - 24 = 72, at the bottom 96 - 12 =
    // 84.
    QTest::addColumn<QRect>("band");
    QTest::addColumn<bool>("horizontal");
    // A one-column, four-row area at cell (2, 2): pixels 64..95 x 32..95;
    // too narrow for its name.
    QTest::newRow("0: 24 px on the left, horizontal lines") << 0 << QRect(64, 32, 24, 64) << true;
    QTest::newRow("1: 12 px on the top, vertical lines") << 1 << QRect(64, 32, 32, 12) << false;
    QTest::newRow("2: 24 px on the right, horizontal lines") << 2 << QRect(72, 32, 24, 64) << true;
    QTest::newRow("3: 12 px on the bottom, vertical lines") << 3 << QRect(64, 84, 32, 12) << false;
}

void TestMapRenderer::areaPushHatchesABandOnItsDirection() {
    QFETCH(int, direction);
    QFETCH(QRect, band);
    QFETCH(bool, horizontal);
    TScene scene(10, 10);
    TMapObject* push = scene.Add(okAreaPush, 2, 2);
    push->SetProp(propLengthX, 1);
    push->SetProp(propLengthY, 4);
    push->SetProp(propDirection, direction);
    const QImage image = scene.Render();
    // Magenta marks the hatch lines here, so the rectangle around that colour shows how far the
    // hatch reaches. An empty result would mean no hatch at all and is ruled out before the band
    // is compared.
    const QRect found = Bounds(image, Magenta);
    QVERIFY(!found.isEmpty());
    QVERIFY2(band.contains(found), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                  .arg(found.x())
                                                  .arg(found.y())
                                                  .arg(found.width())
                                                  .arg(found.height())));
    // Lines run across the whole band, in their direction.
    if (horizontal) {
        // Only the two ends of the lines must meet the band's edges exactly. Across the lines it
        // is enough that they stay inside the band, since the spacing need not put a line on its
        // first or last pixel.
        QCOMPARE(found.left(), band.left());
        QCOMPARE(found.right(), band.right());
    } else {
        QCOMPARE(found.top(), band.top());
        QCOMPARE(found.bottom(), band.bottom());
    }
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            // One magenta pixel obliges its whole line to be magenta: in direction 0 a row with
            // one such pixel must have all 24, in direction 1 a column must have all 12. Broken or
            // slanted lines fail here.
            if (image.pixel(x, y) != Magenta)
                continue;
            if (horizontal)
                QVERIFY(CountPixels(image, Magenta, QRect(band.left(), y, band.width(), 1)) ==
                        band.width());
            else
                QVERIFY(CountPixels(image, Magenta, QRect(x, band.top(), 1, band.height())) ==
                        band.height());
        }
    }
}

void TestMapRenderer::areaNameIsWrittenOnlyWhenItFits_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("columns");
    // The expected text doubles as the switch of the test: an empty one leads to the check that
    // nothing red was written, any other is drawn again and compared letter by letter.
    QTest::addColumn<QString>("name"); // empty: no text
    QTest::newRow("trigger one cell wide") << int(okTrigger) << 1 << "";
    QTest::newRow("trigger four cells wide") << int(okTrigger) << 4 << "TRIGGER";
    QTest::newRow("area push") << int(okAreaPush) << 6 << "AREA PUSH";
    QTest::newRow("area pain one cell wide") << int(okAreaPain) << 1 << "";
    QTest::newRow("area pain") << int(okAreaPain) << 6 << "AREA PAIN";
    QTest::newRow("trickarena end") << int(okTrickArenaEnd) << 8 << "TRICKARENA END";
    QTest::newRow("area teleport") << int(okAreaTeleport) << 8 << "AREA TELEPORT";
    QTest::newRow("door trigger writes none") << int(okDoorTrigger) << 8 << "";
}

void TestMapRenderer::areaNameIsWrittenOnlyWhenItFits() {
    QFETCH(int, kind);
    QFETCH(int, columns);
    QFETCH(QString, name);
    TScene scene(10, 10);
    // The teleport line is red like the names and would be counted as text.
    scene.In.Show.TeleportLines = false;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column)
            scene.Map.SetBrick(column, row, 31); // lava under the name
    }
    TMapObject* area = scene.Add(kind, 1, 1);
    if (kind == okDoorTrigger) {
        area->SetProp(propLength, columns);
        area->SetProp(propDirection, 1);
    } else {
        area->SetProp(propLengthX, columns);
        area->SetProp(propLengthY, 4);
        if (kind == okAreaPush)
            area->SetProp(propDirection, 3); // its band at the bottom
    }
    const QImage image = scene.Render();
    const TViewRect view = scene.Viewport.CellRectToScreen(area->GetRect());
    // The text's rows: from T + 2 down, inside the area, away from the outline.
    const QRect textRows(view.Left + 1, view.Top + 2, view.Right - view.Left - 2, 12);
    // Area pain has red outlines and diagonals, so it cannot be checked over the whole text rows.
    // At one cell wide and four high its diagonals pass rows 20 to 29 at about x 34 to 39 and 57
    // to 62, and the rectangle of columns 40 to 55 lies between them.
    if (name.isEmpty()) {
        // Nothing red but what the outline colour draws.
        if (kind == okAreaPain)
            QCOMPARE(CountPixels(image, Red, QRect(40, 20, 16, 10)), 0);
        else
            QCOMPARE(CountPixels(image, Red, textRows), 0);
        return;
    }
    // The same text in the view's font, centred on the area, its top at T + 2.
    QFont font = QGuiApplication::font();
    font.setPointSize(8);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(name);
    // Checks the table itself: the area must be wide enough for the name in the font of the
    // machine that runs the test.
    QVERIFY(width <= view.Right - view.Left);
    QImage text(image.size(), QImage::Format_RGB32);
    text.fill(Black);
    {
        QPainter painter(&text);
        painter.setFont(font);
        painter.setPen(QColor(Red));
        // The halves are whole-number divisions. With an odd text width a different rounding would
        // move the text by one pixel and make the letters miss each other.
        const int x = (view.Left + view.Right) / 2;
        // drawText() takes the baseline as y, so the ascent is added to bring the top of the text
        // to T + 2.
        painter.drawText(x - width / 2, view.Top + 2 + metrics.ascent(), name);
    }
    // A platform without a usable font could draw next to nothing, and the loops below would then
    // have nothing to compare. At least 21 red pixels are required before they count.
    const int letters = CountPixels(text, Red, text.rect());
    QVERIFY(letters > 20);
    QCOMPARE(Bounds(text, Red).top() >= view.Top + 2, true);
    // The comparison goes one way: each letter pixel must be red in the view, but other red pixels
    // are allowed, since area pain draws its outline and diagonals in the same colour.
    for (int y = 0; y < text.height(); ++y) {
        for (int x = 0; x < text.width(); ++x) {
            if (text.pixel(x, y) == Red)
                QVERIFY2(image.pixel(x, y) == Red,
                         qPrintable(QStringLiteral("letter pixel %1, %2").arg(x).arg(y)));
        }
    }
    // A black rim around the letters keeps them readable over the lava.
    for (int y = 1; y < text.height() - 1; ++y) {
        // The first and last rows and columns are left out because the four neighbours of each
        // visited pixel are read. Pixels that touch a letter only at a corner are not required to
        // be black.
        for (int x = 1; x < text.width() - 1; ++x) {
            if (text.pixel(x, y) == Red)
                continue;
            const bool touches = text.pixel(x - 1, y) == Red || text.pixel(x + 1, y) == Red ||
                                 text.pixel(x, y - 1) == Red || text.pixel(x, y + 1) == Red;
            if (touches)
                QVERIFY2(image.pixel(x, y) == Black,
                         qPrintable(QStringLiteral("rim pixel %1, %2").arg(x).arg(y)));
        }
    }
}

void TestMapRenderer::areasWithoutAnIconDrawNone_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("area push") << int(okAreaPush);
    QTest::newRow("area pain") << int(okAreaPain);
    QTest::newRow("door trigger") << int(okDoorTrigger);
}

void TestMapRenderer::areasWithoutAnIconDrawNone() {
    QFETCH(int, kind);
    TScene scene(10, 10);
    TMapObject* area = scene.Add(kind, 3, 4);
    // All lengths are set for each kind: the areas read the X and Y lengths, the door trigger its
    // single length, and direction 0 makes it stand. Each kind so covers one column of three
    // cells, pixels 96..127 x 64..111, with the centre at (112, 88).
    area->SetProp(propLengthX, 1); // too narrow for a name
    area->SetProp(propLengthY, 3);
    area->SetProp(propLength, 3);
    area->SetProp(propDirection, 0);
    const TViewRect view = scene.Viewport.CellRectToScreen(area->GetRect());
    const int x = (view.Left + view.Right) / 2, y = (view.Top + view.Bottom) / 2;
    const QImage image = scene.Render();
    const QList<QImage>& icons = TImageStrips::Instance().Strip(QStringLiteral("ObjectsList"));
    // With an empty strip the loop below would pass without looking at anything, so the number of
    // icons is checked first.
    QCOMPARE(icons.size(), 14);
    for (int i = 0; i < icons.size(); ++i)
        QVERIFY2(!ShowsPictureAt(image, icons[i], x - 8, y - 8), qPrintable(QString::number(i)));
}

void TestMapRenderer::areaDiagonalsUseTheOutlineColour_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<uint>("color");
    QTest::newRow("trigger") << int(okTrigger) << uint(White);
    QTest::newRow("area pain") << int(okAreaPain) << uint(Red);
    QTest::newRow("trickarena end") << int(okTrickArenaEnd) << uint(0xFFA6CAF0);
}

void TestMapRenderer::areaDiagonalsUseTheOutlineColour() {
    QFETCH(int, kind);
    QFETCH(uint, color);
    TScene scene(12, 12);
    TMapObject* area = scene.Add(kind, 1, 1);
    // Eight by eight cells are 256 x 128 pixels, so each step of two to the right moves a diagonal
    // by exactly one row and no rounding is involved at even steps.
    area->SetProp(propLengthX, 8); // pixels 32..287 x 16..143: slope 1/2
    area->SetProp(propLengthY, 8);
    const QImage image = scene.Render();
    // From (L, T) towards (R, B) and from (L, B) towards (R, T), away from
    // the icon and the text.
    for (int step : {8, 20, 40, 200, 240}) {
        QCOMPARE(image.pixel(32 + step, 16 + step / 2), color);
        QCOMPARE(image.pixel(32 + step, 144 - step / 2), color);
    }
    // The last points are left out: (R, B) lies outside, (R - 1, T) is the
    // outline's corner anyway; one step before the end is on the line.
    QCOMPARE(image.pixel(32 + 254, 16 + 127), color);
}

void TestMapRenderer::firstObjectOfTheListIsOnTop() {
    TScene scene(8, 8);
    TMapObject* first = scene.Add(okButton, 3, 3);
    first->SetProp(propColor, 1);
    TMapObject* second = scene.Add(okButton, 3, 3);
    second->SetProp(propColor, 5);
    // Pins the order the test relies on: AddObject() puts new objects at the end of the list, so
    // the first one added is entry 0. To lie on top it has to be painted last.
    QCOMPARE(scene.Map.GetObject(0), first);
    const QImage image = scene.Render();
    QVERIFY(ShowsPictureAt(image, StripImage("ButtonList", 1), 3 * 32 + 4, 3 * 16 - 4));
    QVERIFY(!ShowsPictureAt(image, StripImage("ButtonList", 5), 3 * 32 + 4, 3 * 16 - 4));
}

void TestMapRenderer::hugeObjectDrawsWithoutOverflow() {
    // Lengths of 65535 cells, as a file can give them: the diagonals run
    // for millions of pixels and must still pass through the right pixels.
    TScene scene(64, 64, 2049, 1025);
    // The area measures 65535 * 32 = 2097120 by 65535 * 16 = 1048560 pixels. The product of the
    // two sides is far beyond 32 bits, so line arithmetic that multiplies them needs a wider type
    // or clipping beforehand.
    TMapObject* area = scene.Add(okTrigger, 0, 0);
    area->SetProp(propLengthX, 65535);
    area->SetProp(propLengthY, 65535);
    // The teleport, the door and the water area are here to be drawn with extreme values; no pixel
    // of theirs is compared. They are added after the trigger and so lie below its diagonal, which
    // stays visible even at (1500, 750) inside the water area.
    TMapObject* teleport = scene.Add(okTeleport, 2, 3);
    teleport->SetProp(propGotoX, 65535);
    teleport->SetProp(propGotoY, 65535);
    TMapObject* door = scene.Add(okDoor, 1, 60);
    door->SetProp(propLength, 65535);
    TMapObject* water = scene.Add(okAreaWaterIllusion, 40, 40);
    water->SetProp(propLengthX, 65535);
    water->SetProp(propLengthY, 65535);
    const QImage image = scene.Render();
    QCOMPARE(image.size(), QSize(2049, 1025));
    // The trigger's diagonal from (0, 0) has the slope 1/2 exactly.
    for (int x : {100, 1000, 1500, 2000})
        QVERIFY2(image.pixel(x, x / 2) == White, qPrintable(QString::number(x)));
}

void TestMapRenderer::teleportDestinationMark_data() {
    QTest::addColumn<bool>("showLines");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("teleport lines on") << true << false << true;
    QTest::newRow("lines off, not selected") << false << false << false;
    QTest::newRow("lines off, selected") << false << true << true;
}

void TestMapRenderer::teleportDestinationMark() {
    QFETCH(bool, showLines);
    QFETCH(bool, selected);
    QFETCH(bool, drawn);
    TScene scene(12, 12);
    scene.In.Show.TeleportLines = showLines;
    // The selection can bring out the mark only in a mode that shows selected objects, so the
    // scene leaves Pen mode.
    scene.State.EditMode = emSelObj;
    TMapObject* teleport = scene.Add(okTeleport, 2, 3);
    teleport->SetProp(propGotoX, 8);
    teleport->SetProp(propGotoY, 9);
    if (selected)
        scene.State.Selection.push_back(teleport);
    const QImage image = scene.Render();
    // Dash-dot frame (256, 112, 288, 160); the dash starts at its corner.
    const int p = 8 * 32, q = 7 * 16;
    QCOMPARE(image.pixel(p, q) == Purple, drawn);
    // The outline has 2 * 32 + 2 * 48 - 4 = 156 pixels. More than 40 purple ones show that the
    // dashes go round it, without tying the test to the exact pattern.
    QCOMPARE(CountPixels(image, Purple, QRect(p, q, 32, 48)) > 40, drawn);
    // Nothing of the pen inside the frame, and gaps in its pattern.
    QCOMPARE(CountPixels(image, Purple, QRect(p + 1, q + 1, 30, 46)), 0);
    if (drawn)
        QVERIFY(CountPixels(image, Purple, QRect(p, q, 32, 1)) < 32);
    // The red line from the middle of the teleport cell's top edge (80, 48)
    // to the middle of the destination cell's top edge, its last point left out.
    const int x = 2 * 32 + 16, y = 3 * 16;
    QCOMPARE(image.pixel(x, y) == Red, drawn);
    // The line runs from (80, 48) to (272, 144), so its middle is (176, 96).
    QCOMPARE(image.pixel((x + p + 16) / 2, (y + q + 32) / 2) == Red, drawn);
    QVERIFY(image.pixel(p + 16, q + 32) != Red);
    // The line has the slope 1/2, so one pixel before its end it is at y 143.5. The test expects
    // this half to be drawn on row 144.
    QCOMPARE(image.pixel(p + 16 - 1, q + 32) == Red, drawn);
}

void TestMapRenderer::areaTeleportMarkStartsAtItsCentre() {
    TScene scene(12, 12);
    TMapObject* area = scene.Add(okAreaTeleport, 1, 1);
    area->SetProp(propLengthX, 4);
    area->SetProp(propLengthY, 2);
    area->SetProp(propGotoX, 9);
    area->SetProp(propGotoY, 10);
    const QImage image = scene.Render();
    // Centre ((32 + 160) / 2, (16 + 48) / 2) = (96, 32); destination top (304, 144).
    QCOMPARE(image.pixel(96 + 2, 32 + 1), Red);
    QCOMPARE(image.pixel(9 * 32, 8 * 16), Purple);
}

void TestMapRenderer::destinationNearTheTopReachesAboveTheMap_data() {
    QTest::addColumn<int>("gotoY");
    QTest::newRow("goto y 0: frame -32 to 16") << 0;
    QTest::newRow("goto y 1: frame -16 to 32") << 1;
}

void TestMapRenderer::destinationNearTheTopReachesAboveTheMap() {
    QFETCH(int, gotoY);
    TScene scene(8, 8, 257, 129);
    TMapObject* teleport = scene.Add(okTeleport, 2, 5);
    teleport->SetProp(propGotoX, 5);
    teleport->SetProp(propGotoY, gotoY);
    const QImage image = scene.Render();
    // Frame (160, q, 192, q + 48) with q = (goto y - 2) * 16: only its lower
    // part is in the view; the line ends towards (176, q + 32).
    const int q = (gotoY - 2) * 16;
    const int bottom = q + 48 - 1;
    // For goto y 0, q is -32 and the last row of the frame is 15; for goto y 1, q is -16 and the
    // last row is 31. The rows above 0 are cut off.
    QVERIFY(CountPixels(image, Purple, QRect(160, 0, 32, bottom + 1)) > 5);
    // No purple may lie between the two sides above the bottom row. A frame whose top was pushed
    // down to row 0 instead of being cut off would draw a line here and fail.
    QCOMPARE(CountPixels(image, Purple, QRect(161, 0, 30, bottom)), 0);
    QCOMPARE(CountPixels(image, Purple, QRect(160, bottom + 1, 32, 16)), 0);
    QCOMPARE(image.pixel(2 * 32 + 16, 5 * 16), Red);
}

void TestMapRenderer::drawBrickPaintsAsTheView_data() {
    QTest::addColumn<int>("value");
    QTest::newRow("item") << 17;
    QTest::newRow("wall") << 100;
    QTest::newRow("second set") << 230;
    // A value without a picture must leave the given black cell untouched, just as the view shows
    // such a cell black.
    QTest::newRow("unknown") << 50;
}

void TestMapRenderer::drawBrickPaintsAsTheView() {
    QFETCH(int, value);
    TScene scene(3, 3);
    scene.Map.SetBrick(1, 1, uint8_t(value));
    const QImage view = scene.Render().copy(32, 16, 32, 16);
    QImage cell(32, 16, QImage::Format_RGB32);
    cell.fill(Qt::black);
    QPainter painter(&cell);
    Renderer().DrawBrick(painter, 0, 0, value, false);
    // The painter is ended before the image is compared, so that the drawing is complete.
    painter.end();
    QCOMPARE(cell, view);
}

void TestMapRenderer::movedObjectsFollowTheMouse() {
    TScene scene(12, 12);
    scene.State.EditMode = emSelObj;
    TMapObject* button = scene.Add(okButton, 2, 2);
    TMapObject* other = scene.Add(okButton, 2, 6);
    scene.State.Selection.push_back(button);
    scene.State.Dragging = true;
    scene.State.DragHandle = HandleMove;
    // The objects are shown displaced by cursor minus anchor: (5 - 2, 3 - 2) = 3 cells right and 1
    // down. The button at (2, 2) so appears at (5, 3).
    scene.State.DragAnchorX = 2;
    scene.State.DragAnchorY = 2;
    scene.State.CursorX = 5;
    scene.State.CursorY = 3;
    QImage image = scene.Render();
    const QImage& picture = StripImage("ButtonList", 0);
    // The rows above the cell: the cyan selection mark covers the cell's edge.
    const QRect above(0, 0, 24, 4);
    QVERIFY(ShowsPictureAt(image, picture, 5 * 32 + 4, 3 * 16 - 4, above));
    QVERIFY(!ShowsPictureAt(image, picture, 2 * 32 + 4, 2 * 16 - 4, above));
    QVERIFY(ShowsPictureAt(image, picture, 2 * 32 + 4, 6 * 16 - 4)); // not selected: stays
    // The cyan outline goes along with the dragged object; this pixel is on its left side at the
    // new cell.
    QCOMPARE(image.pixel(5 * 32, 3 * 16 + 2), Cyan);
    // A resize handle does not move the picture.
    scene.State.DragHandle = 2;
    image = scene.Render();
    QVERIFY(ShowsPictureAt(image, picture, 2 * 32 + 4, 2 * 16 - 4, above));
    Q_UNUSED(other);
}

// --------------------------------------------------------------- locations

void TestMapRenderer::locationMarkerFollowsTheTextTag_data() {
    QTest::addColumn<QString>("text");
    // The number serves twice: it is what TextTag() must return for the text and the index of the
    // picture in the flag strip. A text without a tag gives 0, which is a picture too and not a
    // missing one.
    QTest::addColumn<int>("marker");
    QTest::newRow("no tag") << "base" << 0;
    QTest::newRow("^3") << "^3upper" << 3;
    QTest::newRow("^# and ^2 gives 2") << "^#ab^2" << 2;
    QTest::newRow("^!") << "go^!" << 11;
}

void TestMapRenderer::locationMarkerFollowsTheTextTag() {
    QFETCH(QString, text);
    QFETCH(int, marker);
    TScene scene(6, 6);
    TLocation* location = scene.Map.AddLocation();
    location->SetX(2);
    location->SetY(3);
    location->SetText(text);
    QCOMPARE(TLocation::TextTag(text), marker);
    // A location's flag starts at the top-left pixel of its cell, (2 * 32, 3 * 16), with no offset
    // as for the buttons.
    QVERIFY(ShowsPictureAt(scene.Render(), StripImage("FlagList", marker), 64, 48));
}

void TestMapRenderer::locationOutlinesInLocationMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<uint>("outline"); // 0: none
    QTest::newRow("selected") << int(emSelLoc) << true << false << uint(Cyan);
    QTest::newRow("hovered") << int(emSelLoc) << false << true << uint(Yellow);
    QTest::newRow("both: yellow over cyan") << int(emSelLoc) << true << true << uint(Yellow);
    QTest::newRow("selected but Pen mode") << int(emPen) << true << true << 0u;
}

void TestMapRenderer::locationOutlinesInLocationMode() {
    QFETCH(int, mode);
    QFETCH(bool, selected);
    QFETCH(bool, hovered);
    QFETCH(uint, outline);
    TScene scene(6, 6);
    TLocation* location = scene.Map.AddLocation();
    location->SetX(2);
    location->SetY(3);
    scene.State.EditMode = TEditMode(mode);
    scene.State.SelLocation = selected ? location : nullptr;
    scene.State.HoverLocation = hovered ? location : nullptr;
    const QImage image = scene.Render();
    // Without an outline neither colour may appear anywhere in the view, not just around the cell.
    // With both states set, yellow must be whole, so it has to be drawn after the cyan.
    if (outline)
        QVERIFY(HasOutline(image, 64, 48, 96, 64, outline));
    else
        QCOMPARE(CountPixels(image, Cyan, image.rect()) + CountPixels(image, Yellow, image.rect()),
                 0);
}

// ------------------------------------------------------- outlines and frame

void TestMapRenderer::selectedObjectsAreOutlinedCyan_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("cyan");
    QTest::newRow("object mode") << int(emSelObj) << true;
    QTest::newRow("brick array mode") << int(emBrickArray) << true;
    QTest::newRow("pen mode") << int(emPen) << false;
}

void TestMapRenderer::selectedObjectsAreOutlinedCyan() {
    QFETCH(int, mode);
    QFETCH(bool, cyan);
    TScene scene(8, 8);
    TMapObject* pain = scene.Add(okAreaPain, 1, 1);
    pain->SetProp(propLengthX, 3);
    pain->SetProp(propLengthY, 2);
    scene.State.EditMode = TEditMode(mode);
    scene.State.Selection.push_back(pain);
    // Brick array mode draws a lime rectangle around its block. At cell (6, 6) it cannot cover the
    // outline of the area at cells 1..3 x 1..2, and the floating block is given the matching size
    // of one cell.
    scene.State.SelX1 = scene.State.SelX2 = 6; // a brick-array block away from it
    scene.State.SelY1 = scene.State.SelY2 = 6;
    scene.State.FloatBricks.SetSize(1, 1);
    // In a mode that does not show the selection, the area's own red outline must still be there
    // at the same pixels.
    QVERIFY(HasOutline(scene.Render(), 32, 16, 128, 48, cyan ? Cyan : Red));
}

void TestMapRenderer::hiddenObjectsAndLocationsAreNotDrawn() {
    TScene scene(6, 6);
    scene.Add(okButton, 2, 2);
    TLocation* location = scene.Map.AddLocation();
    location->SetX(4);
    location->SetY(4);
    scene.In.Show.Objects = false;
    scene.In.Show.Locations = false;
    const QImage image = scene.Render();
    // Only the white frame is left on black.
    QCOMPARE(CountPixels(image, Black, image.rect()) + CountPixels(image, White, image.rect()),
             image.width() * image.height());
    // The view is 193 x 97 pixels and the frame runs along its edge. Each corner belongs to two
    // sides, so 4 is taken off: 386 + 194 - 4 = 576. A picture with white pixels would raise the
    // count.
    QCOMPARE(CountPixels(image, White, image.rect()), 2 * 193 + 2 * 97 - 4);
}

// With the three switches off the view is what a map without objects and
// locations shows: bricks, the frame, the cursor cell and the outlines.
void TestMapRenderer::switchesOffLeaveBricksFrameCursorAndOutlines() {
    // Both scenes go through the same set-up, so any difference between the two views can only
    // come from the objects and the location added to the first.
    auto setUp = [](TScene& scene) {
        scene.Map.SetBrick(1, 1, 60);
        scene.Map.SetBrick(4, 3, 7);
        scene.ShowCursorCell = true;
        scene.State.EditMode = emSelObj;
        scene.State.CursorX = 3;
        scene.State.CursorY = 1;
        scene.State.BandActive = true;
        scene.State.SelX1 = 1;
        scene.State.SelY1 = 2;
        scene.State.SelX2 = 4;
        scene.State.SelY2 = 4;
        // The values go into the members of Show in the order of their declaration. Adding or
        // moving a switch there changes what this line turns off.
        scene.In.Show = {false, false, false, true};
    };
    TScene full(6, 6);
    setUp(full);
    TMapObject* teleport = full.Add(okTeleport, 2, 3);
    // The teleport is selected in a mode that would outline it in cyan and show its destination.
    // With objects switched off even these marks must be gone, or the views differ.
    full.State.Selection.push_back(teleport);
    TMapObject* pain = full.Add(okAreaPain, 0, 4);
    pain->SetProp(propLengthX, 3);
    pain->SetProp(propLengthY, 2);
    full.Map.AddLocation()->SetX(5);
    TScene bare(6, 6);
    setUp(bare);
    const QImage shown = full.Render();
    QCOMPARE(shown, bare.Render());
    QVERIFY(HasOutline(shown, 96, 16, 128, 32, White)); // cursor cell
    QVERIFY(HasOutline(shown, 32, 32, 160, 80, Lime));  // rubber band
    QVERIFY(ShowsPictureAt(shown, StripImage("Bricks_1", 7), 128, 48));
}

void TestMapRenderer::mapFrameLiesOnePixelPastTheMap() {
    TScene scene(5, 4, 300, 200);
    // A view pixel is the map pixel minus the scroll position, so negative values move the map
    // right and down: map pixel (0, 0) appears at (20, 10).
    scene.Viewport.ScrollX = -20;
    scene.Viewport.ScrollY = -10;
    const QImage image = scene.Render();
    // Map pixels 0..159 x 0..63 at view 20..179 x 10..73; the frame's right
    // and bottom sides one past them.
    QVERIFY(HasOutline(image, 20, 10, 20 + 161, 10 + 65, White));
    QCOMPARE(image.pixel(19, 30), Black);
    QCOMPARE(image.pixel(20 + 161, 30), Black);
}

void TestMapRenderer::crosslinesAreTheMapsDiagonals() {
    TScene scene(4, 4); // 128 x 64 pixels, view 129 x 65
    scene.In.Show.Crosslines = true;
    QImage image = scene.Render();
    // From (0, 0) to (129, 65) and from (0, 65) to (129, 0).
    QCOMPARE(image.pixel(64, 32), White);
    QCOMPARE(image.pixel(2, 1), White);
    QCOMPARE(image.pixel(4, 63), White);
    scene.In.Show.Crosslines = false;
    image = scene.Render();
    QCOMPARE(image.pixel(64, 32), Black);
}

void TestMapRenderer::cursorCellRule_data() {
    // While the left button is held the cursor cell stays in Pen and Clear mode and goes away in
    // the object and frame modes. The last row turns off the scene's own switch, which hides the
    // cell even where the mode would show it.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("show");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("pen with the button held") << int(emPen) << int(ssLeft) << true << true;
    QTest::newRow("clear with the button held") << int(emClear) << int(ssLeft) << true << true;
    QTest::newRow("objects, button up") << int(emSelObj) << 0 << true << true;
    QTest::newRow("objects, button held") << int(emSelObj) << int(ssLeft) << true << false;
    QTest::newRow("frame, button held") << int(emFrame) << int(ssLeft) << true << false;
    QTest::newRow("command-line render") << int(emPen) << 0 << false << false;
}

void TestMapRenderer::cursorCellRule() {
    QFETCH(int, mode);
    QFETCH(int, shift);
    QFETCH(bool, show);
    QFETCH(bool, drawn);
    TScene scene(6, 6);
    scene.ShowCursorCell = show;
    scene.State.EditMode = TEditMode(mode);
    scene.State.LastShift = TShiftState(shift);
    scene.State.CursorX = 2;
    scene.State.CursorY = 3;
    const QImage image = scene.Render();
    QCOMPARE(HasOutline(image, 64, 48, 96, 64, White), drawn);
}

// In the object and location modes the cursor cell lies under the marks:
// a selected one-cell object or location and the hovered location keep
// their colour where the cursor cell is.
void TestMapRenderer::marksStayVisibleOverTheCursorCell_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("location");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<uint>("outline");
    QTest::newRow("selected button") << int(emSelObj) << false << true << false << uint(Cyan);
    QTest::newRow("selected location") << int(emSelLoc) << true << true << false << uint(Cyan);
    QTest::newRow("hovered location") << int(emSelLoc) << true << false << true << uint(Yellow);
    QTest::newRow("pen mode: cursor on top") << int(emPen) << true << true << true << uint(White);
}

void TestMapRenderer::marksStayVisibleOverTheCursorCell() {
    QFETCH(int, mode);
    QFETCH(bool, location);
    QFETCH(bool, selected);
    QFETCH(bool, hovered);
    QFETCH(uint, outline);
    TScene scene(6, 6);
    scene.ShowCursorCell = true;
    scene.State.EditMode = TEditMode(mode);
    // The cursor stands on the very cell of the object or location, so both outlines want the same
    // pixels and the colour found there tells which was drawn last.
    scene.State.CursorX = 2;
    scene.State.CursorY = 3;
    if (location) {
        TLocation* marker = scene.Map.AddLocation();
        marker->SetX(2);
        marker->SetY(3);
        scene.State.SelLocation = selected ? marker : nullptr;
        scene.State.HoverLocation = hovered ? marker : nullptr;
    } else {
        TMapObject* button = scene.Add(okButton, 2, 3);
        if (selected)
            scene.State.Selection.push_back(button);
    }
    QVERIFY(HasOutline(scene.Render(), 64, 48, 96, 64, outline));
}

void TestMapRenderer::limeRectanglesOfTheTools_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("band");
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("changed");
    // Outer is the rectangle around all the cells, inner the one a cell further in. The rubber
    // band and the brick array need no changed stroke; frame and bar show theirs only with the
    // button held and after a change.
    QTest::addColumn<bool>("outer");
    QTest::addColumn<bool>("inner");
    QTest::newRow("rubber band") << int(emPen) << true << int(ssLeft | ssCtrl) << false << true
                                 << false;
    QTest::newRow("frame being dragged")
        << int(emFrame) << false << int(ssLeft) << true << true << true;
    QTest::newRow("bar being dragged")
        << int(emBar) << false << int(ssLeft) << true << true << false;
    QTest::newRow("frame before a change")
        << int(emFrame) << false << int(ssLeft) << false << false << false;
    QTest::newRow("frame, button up") << int(emFrame) << false << 0 << true << false << false;
    QTest::newRow("brick array") << int(emBrickArray) << false << 0 << false << true << false;
}

void TestMapRenderer::limeRectanglesOfTheTools() {
    QFETCH(int, mode);
    QFETCH(bool, band);
    QFETCH(int, shift);
    QFETCH(bool, changed);
    QFETCH(bool, outer);
    QFETCH(bool, inner);
    TScene scene(10, 10);
    scene.State.EditMode = TEditMode(mode);
    scene.State.BandActive = band;
    scene.State.LastShift = TShiftState(shift);
    scene.State.StrokeChanged = changed;
    // Corners given the wrong way round: cells 2..6 x 3..7.
    scene.State.SelX1 = 6;
    scene.State.SelY1 = 7;
    scene.State.SelX2 = 2;
    scene.State.SelY2 = 3;
    // For the brick array the corners are given in ascending order, with a floating block of the
    // matching size: 6 - 2 + 1 = 5 cells each way.
    if (mode == emBrickArray) {
        std::swap(scene.State.SelX1, scene.State.SelX2);
        std::swap(scene.State.SelY1, scene.State.SelY2);
        scene.State.FloatBricks.SetSize(5, 5);
    }
    const QImage image = scene.Render();
    QCOMPARE(HasOutline(image, 64, 48, 224, 128, Lime), outer);
    // The inner rectangle goes around cells 3..5 x 4..6, where the hole inside a one-cell frame
    // lies.
    QCOMPARE(HasOutline(image, 96, 64, 192, 112, Lime), inner);
    if (!outer)
        QCOMPARE(CountPixels(image, Lime, image.rect()), 0);
}

void TestMapRenderer::floatingBlockShowsItsNonZeroCells() {
    TScene scene(8, 8);
    scene.Map.SetBrick(2, 2, 60);
    scene.Map.SetBrick(3, 2, 61);
    scene.State.EditMode = emBrickArray;
    scene.State.SelX1 = 2;
    scene.State.SelY1 = 2;
    scene.State.SelX2 = 3;
    scene.State.SelY2 = 2;
    // The block has the same two cells as the selection. Only its second cell is set, so the first
    // keeps the 0 that lets the map show through.
    scene.State.FloatBricks.SetSize(2, 1);
    scene.State.FloatBricks.Set(1, 0, 200);
    const QImage image = scene.Render();
    // Cell (2, 2): the block's zero lets the map's 60 show; (3, 2): the block's 200.
    QCOMPARE(image.copy(65, 33, 30, 14), OverBlack(StripImage("Bricks_t1", 6)).copy(1, 1, 30, 14));
    QCOMPARE(image.copy(97, 33, 30, 14), OverBlack(StripImage("Bricks_t2", 18)).copy(1, 1, 30, 14));
}

void TestMapRenderer::smallMapIsCentredOnTheBackColour() {
    TScene scene(20, 30, 800, 600);
    // The scroll goes through the setters here because they do the centring. The map has 640 x 480
    // pixels, so a request for 0 ends at (640 - 800) / 2 = -80 and (480 - 600) / 2 = -60.
    scene.Viewport.SetScrollX(0);
    scene.Viewport.SetScrollY(0);
    QCOMPARE(scene.Viewport.ScrollX, -80);
    QCOMPARE(scene.Viewport.ScrollY, -60);
    // The colour has blue in the high byte and red in the low one, the reverse of QRgb, so the
    // expected pixel is built with qRgb() from the single channels.
    scene.In.BackColor = 0x00332211; // red 0x11, green 0x22, blue 0x33
    scene.Map.SetBrick(0, 0, 54);
    const QImage image = scene.Render();
    QCOMPARE(image.size(), QSize(800, 600));
    QCOMPARE(image.pixel(10, 10), qRgb(0x11, 0x22, 0x33));
    QVERIFY(HasOutline(image, 80, 60, 80 + 641, 60 + 481, White));
    // The map frame covers column 80 and row 60, the first ones of this cell, so the cut starts at
    // (81, 61) and is one pixel smaller each way.
    QCOMPARE(image.copy(81, 61, 31, 15), OverBlack(StripImage("Bricks_t1", 0)).copy(1, 1, 31, 15));
}

void TestMapRenderer::waterIllusionOrsItsTileIntoTheView() {
    TScene scene(6, 6);
    scene.In.BackColor = 0x00000050; // red 0x50
    scene.Map.SetBrick(2, 2, 100);
    TMapObject* water = scene.Add(okAreaWaterIllusion, 2, 2);
    water->SetProp(propLengthX, 2);
    water->SetProp(propLengthY, 1);
    // The second scene differs only by the missing water area. The expected pixels are read from
    // its view, so whatever background or brick lies below the water is taken into account without
    // being worked out here.
    TScene dry(6, 6);
    dry.In.BackColor = scene.In.BackColor;
    dry.Map.SetBrick(2, 2, 100);
    const QImage wet = scene.Render();
    const QImage below = dry.Render();
    QImage tile(32, 16, QImage::Format_RGB32);
    tile.fill(Qt::black);
    QPainter(&tile).drawImage(0, 0, StripImage("WaterList", 0));
    for (int y = 1; y < 15; ++y) {
        // The water covers two cells, 64 x 16 pixels; its outline is left out. It starts on a
        // multiple of the tile size, so x modulo 32 and y give the tile's pixel directly.
        for (int x = 1; x < 63; ++x) {
            // The OR can only add bits and never darkens a pixel: a channel of 0x50 under a tile's
            // 0x0F becomes 0x5F.
            const QRgb expected = below.pixel(64 + x, 32 + y) | tile.pixel(x % 32, y);
            QCOMPARE(wet.pixel(64 + x, 32 + y), expected);
        }
    }
}

// ------------------------------------------------------------------ picker

void TestMapRenderer::pickerDrawsGreyCellsAndARedHighlight() {
    TEditorState state;
    // Cells lie 33 pixels apart across and 17 down, with a one-pixel gap between them. Three
    // columns so end at pixel 97 and two rows at 32; what is left of the 100 x 33 image stays
    // black.
    state.PickerLayout.SetSize(3, 2);
    state.PickerLayout.Set(0, 0, 0);
    state.PickerLayout.Set(1, 0, 1);
    state.PickerLayout.Set(2, 0, 54);
    state.PickerLayout.Set(0, 1, 45); // no picture
    state.PickerCol = 1;
    state.PickerRow = 1;
    QImage image;
    Renderer().PaintPicker(image, 100, 33, state.PickerLayout, state.PickerCol, state.PickerRow,
                           false);
    QCOMPARE(image.size(), QSize(100, 33));
    QCOMPARE(CountPixels(image, 0xFF808080, QRect(0, 0, 32, 16)), 32 * 16);  // value 0
    QCOMPARE(CountPixels(image, 0xFF808080, QRect(0, 17, 32, 16)), 32 * 16); // value 45
    // The expected cell is built on grey and not with OverBlack(), since the picker shows grey
    // through the transparent parts of a picture.
    QCOMPARE(image.copy(66, 0, 32, 16), [] {
        QImage grey(32, 16, QImage::Format_RGB32);
        grey.fill(0xFF808080);
        QPainter(&grey).drawImage(0, 0, StripImage("Bricks_t1", 0));
        return grey;
    }());
    // Highlight (1, 1): a one-pixel red border around the grey cell at (33, 17).
    QCOMPARE(image.pixel(32, 20), Red);
    QCOMPARE(image.pixel(65, 20), Red);
    QCOMPARE(image.pixel(40, 16), Red);
    QCOMPARE(image.pixel(40, 20), QRgb(0xFF808080));
    QCOMPARE(image.pixel(99, 20), Black);
}

void TestMapRenderer::pickerHighlightOutsideTheLayoutDrawsNone_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    // The layout has columns 0 to 2 and rows 0 to 1, so column 3 and row 2 are the first values
    // outside.
    QTest::newRow("right of the last column") << 3 << 0;
    QTest::newRow("below the last row") << 0 << 2;
    QTest::newRow("far away") << 40 << 90;
}

void TestMapRenderer::pickerHighlightOutsideTheLayoutDrawsNone() {
    QFETCH(int, column);
    QFETCH(int, row);
    TEditorState state;
    state.PickerLayout.SetSize(3, 2);
    state.PickerCol = column;
    state.PickerRow = row;
    QImage image;
    // The image is larger than the layout, so a border drawn around a cell just outside it would
    // show up in the count of red pixels.
    Renderer().PaintPicker(image, 140, 40, state.PickerLayout, state.PickerCol, state.PickerRow,
                           false);
    QCOMPARE(CountPixels(image, Red, image.rect()), 0);
    // All six cells must stay whole in grey, which also catches a border painted over them in
    // another colour.
    QCOMPARE(CountPixels(image, 0xFF808080, image.rect()), 6 * 32 * 16);
}

void TestMapRenderer::pickerShowsCustomTilesAndGreyBeyondThem() {
    QList<QImage> tiles;
    for (int i = 0; i < 2; ++i) {
        QImage t(32, 16, QImage::Format_ARGB32);
        t.fill(qRgb(10 + i * 100, 200, 30));
        tiles.append(t);
    }
    TMapRenderer renderer;
    renderer.SetCustomBricks(tiles);
    TEditorState state;
    state.PickerLayout.SetSize(3, 1);
    state.PickerLayout.Set(0, 0, 54);
    state.PickerLayout.Set(1, 0, 55);
    state.PickerLayout.Set(2, 0, 56); // no third tile
    // Column 9 is outside the layout, so no highlight disturbs the counted cells.
    state.PickerCol = 9;
    QImage image;
    renderer.PaintPicker(image, 99, 16, state.PickerLayout, state.PickerCol, state.PickerRow, true);
    QCOMPARE(CountPixels(image, tiles[0].pixel(0, 0), QRect(0, 0, 32, 16)), 32 * 16);
    QCOMPARE(CountPixels(image, tiles[1].pixel(0, 0), QRect(33, 0, 32, 16)), 32 * 16);
    // Value 56 asks for a third tile where only two were given. It must show plain grey and not
    // the built-in wall picture, which appears only after the palette is turned off in the next
    // call.
    QCOMPARE(CountPixels(image, 0xFF808080, QRect(66, 0, 32, 16)), 32 * 16);
    // Without the palette the same values are the first wall set.
    renderer.PaintPicker(image, 99, 16, state.PickerLayout, state.PickerCol, state.PickerRow,
                         false);
    QCOMPARE(image.copy(66, 0, 32, 16), [] {
        QImage grey(32, 16, QImage::Format_RGB32);
        grey.fill(0xFF808080);
        QPainter(&grey).drawImage(0, 0, StripImage("Bricks_t1", 2));
        return grey;
    }());
}

void TestMapRenderer::backBufferTakesTheViewSize() {
    // The view is wider but lower than the map's 97 x 49 pixels, so the result can take its size
    // only from the viewport.
    TScene scene(3, 3, 123, 45);
    QCOMPARE(scene.Render().size(), QSize(123, 45));
    // Inputs without a map or viewport must end in a null image. The image starts with a size so
    // that the test sees it cleared and not merely left alone.
    TRenderInputs none;
    QImage image(10, 10, QImage::Format_RGB32);
    Renderer().RedrawMap(image, none);
    QVERIFY(image.isNull());
}

// ---- Zoom levels ---------------------------------------------------------

namespace {

// The scene's map at a zoom level in a view just large enough for it and
// its frame; no teleport lines.
void AtZoom(TScene& scene, int zoom) {
    // Zoom counts in eighths of the full size: a cell is 4 * zoom by 2 * zoom pixels, so 8 gives
    // 32 x 16 and 1 gives 4 x 2. CellWidth and CellHeight keep their full-size values. Call this
    // after the scene is built, since it replaces the view size, and before turning teleport lines
    // on.
    scene.Viewport.Zoom = zoom;
    scene.Viewport.ViewWidth = scene.Map.Width() * 4 * zoom + 1;
    scene.Viewport.ViewHeight = scene.Map.Height() * 2 * zoom + 1;
    scene.In.Show.TeleportLines = false;
}

// Adds the column as well as the rows, so a test that uses it can have zoom as its only column.
void AddZoomLevelRows() {
    QTest::addColumn<int>("zoom");
    for (int zoom : ZoomLevels)
        QTest::addRow("%d/8", zoom) << zoom;
}

// The largest difference among red, green and blue; alpha is ignored. A tolerance of 1 therefore
// holds for each channel and not for their sum.
int ChannelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

// Every brick pixel of the 100 % picture is a 2 x 2 block at 200 %.
void TestMapRenderer::bricksAt200PercentAreTheFullSizePictureDoubled() {
    // The mix has items, both wall sets and two values without a picture, 0 and 45. Twelve values
    // fill the 4 x 3 map row by row: entry 5 goes to column 5 % 4 = 1, row 5 / 4 = 1.
    const uint8_t values[] = {1, 22, 54, 100, 182, 255, 0, 45, 42, 150, 200, 60};
    TScene full(4, 3), doubled(4, 3);
    AtZoom(doubled, 16);
    for (int i = 0; i < 12; ++i) {
        full.Map.SetBrick(i % 4, i / 4, values[i]);
        doubled.Map.SetBrick(i % 4, i / 4, values[i]);
    }
    full.In.Show.Objects = doubled.In.Show.Objects = false;
    const QImage a = full.Render(), b = doubled.Render();
    // Each pixel (x, y) of the full-size view has four partners starting at (2x, 2y); d counts
    // through them, its lowest bit across and the next one down. Pixel (5, 3) is compared with
    // (10, 6), (11, 6), (10, 7) and (11, 7).
    QCOMPARE(b.size(), QSize(4 * 64 + 1, 3 * 32 + 1));
    // The frame's row and column on the map's first pixels are one pixel
    // wide at both levels: left out.
    for (int y = 1; y < 3 * 16; ++y)
        for (int x = 1; x < 4 * 32; ++x)
            for (int d = 0; d < 4; ++d)
                if (b.pixel(2 * x + d % 2, 2 * y + d / 2) != a.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
}

void TestMapRenderer::cellsBelowFullSizeShowTheSmoothlyScaledPicture_data() {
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

void TestMapRenderer::cellsBelowFullSizeShowTheSmoothlyScaledPicture() {
    QFETCH(int, zoom);
    QFETCH(int, value);
    QFETCH(QString, strip);
    QFETCH(int, index);
    QFETCH(int, tolerance);
    TScene scene(5, 3);
    AtZoom(scene, zoom);
    scene.Map.SetBrick(2, 1, uint8_t(value));
    const QImage image = scene.Render();
    const QImage& picture = TImageStrips::Instance().Strip(strip)[index];
    const int w = 4 * zoom, h = 2 * zoom;
    // The picture is scaled with premultiplied alpha and laid over black afterwards. Scaling with
    // plain alpha would let the hidden colours of transparent pixels bleed into the edges of a
    // masked item.
    const QImage expected =
        OverBlack(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                      .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // Cell (2, 1) has neighbours on all sides, so the map frame does not reach it. At zoom 2 it
    // starts at (16, 4) and is 8 x 4 pixels.
    const int left = 2 * w, top = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            QVERIFY2(ChannelDistance(image.pixel(left + x, top + y), expected.pixel(x, y)) <=
                         tolerance,
                     qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
}

// The cursor cell, a selection outline and the map frame lie on the scaled
// cell edges, one pixel wide.
void TestMapRenderer::outlinesAreOnePixelAtTheScaledPlaces_data() {
    AddZoomLevelRows();
}

void TestMapRenderer::outlinesAreOnePixelAtTheScaledPlaces() {
    QFETCH(int, zoom);
    TScene scene(10, 8);
    AtZoom(scene, zoom);
    scene.ShowCursorCell = true;
    scene.State.EditMode = emSelObj;
    scene.State.CursorX = 7;
    scene.State.CursorY = 6;
    TMapObject* pain = scene.Add(okAreaPain, 1, 1);
    pain->SetProp(propLengthX, 3);
    pain->SetProp(propLengthY, 2);
    scene.State.Selection = {pain};
    const QImage image = scene.Render();
    const int cw = 4 * zoom, ch = 2 * zoom;
    QVERIFY(HasOutline(image, 7 * cw, 6 * ch, 8 * cw, 7 * ch, White)); // the cursor cell
    QVERIFY(HasOutline(image, cw, ch, 4 * cw, 3 * ch, Cyan));          // the selection
    QVERIFY(HasOutline(image, 0, 0, 10 * cw + 1, 8 * ch + 1, White));  // the map frame
    // At zoom 1 a cell is 4 x 2 pixels, so its top and bottom sides fill it and there is no inside
    // to look at.
    if (cw > 2 && ch > 2) {
        QCOMPARE(image.pixel(7 * cw + 1, 6 * ch + 1), Black);
        // The pixel next to the outline's left side must have another colour, which proves that
        // the line does not grow thicker with the zoom.
        QVERIFY(image.pixel(cw + 1, ch + ch / 2) != Cyan);
    }
    // Nothing cyan outside the selection's outline.
    QCOMPARE(Bounds(image, Cyan), QRect(cw, ch, 3 * cw, 2 * ch));
}

void TestMapRenderer::destinationFramesTheScaledCells_data() {
    AddZoomLevelRows();
}

void TestMapRenderer::destinationFramesTheScaledCells() {
    QFETCH(int, zoom);
    TScene scene(10, 12);
    AtZoom(scene, zoom);
    // AtZoom() turns the teleport lines off, so they are turned on again after it.
    scene.In.Show.TeleportLines = true;
    TMapObject* teleport = scene.Add(okTeleport, 5, 5);
    teleport->SetProp(propGotoX, 2);
    teleport->SetProp(propGotoY, 9);
    const QImage image = scene.Render();
    const int cw = 4 * zoom, ch = 2 * zoom;
    // The destination cell and the two above it.
    QCOMPARE(Bounds(image, Purple), QRect(2 * cw, 7 * ch, cw, 3 * ch));
}

void TestMapRenderer::namesAreLeftOutBelowFullSize_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("written");
    QTest::newRow("12.5 %") << 1 << false;
    QTest::newRow("25 %") << 2 << false;
    QTest::newRow("50 %") << 4 << false;
    QTest::newRow("100 %") << 8 << true;
    QTest::newRow("200 %") << 16 << true;
}

void TestMapRenderer::namesAreLeftOutBelowFullSize() {
    QFETCH(int, zoom);
    TScene scene(10, 6);
    AtZoom(scene, zoom);
    TMapObject* trigger = scene.Add(okTrigger, 1, 1);
    trigger->SetProp(propLengthX, 6);
    trigger->SetProp(propLengthY, 3);
    const QImage image = scene.Render();
    // The trigger's outline is white and the teleport lines are off, so any red pixel comes from
    // the name. The area is six cells wide, so at full size the name is not left out for lack of
    // room.
    QTEST(CountPixels(image, Red, image.rect()) > 0, "written");
}

// The scaled pictures are made again after the palette changes.
void TestMapRenderer::scaledCustomTilesFollowANewPalette() {
    TMapRenderer renderer;
    TScene scene(3, 2);
    // Zoom 2 is below full size, so the tiles are drawn from scaled copies, which are what this
    // test is about.
    AtZoom(scene, 2);
    scene.Map.SetPalette();
    scene.Map.SetBrick(1, 1, 54);
    QVERIFY(scene.Map.HasPalette());
    scene.In.Map = &scene.Map;
    scene.In.Viewport = &scene.Viewport;
    scene.In.Overlay = scene.Overlay();
    QImage tile(32, 16, QImage::Format_RGB32), image;
    tile.fill(Qt::red);
    renderer.SetCustomBricks({tile});
    renderer.RedrawMap(image, scene.In);
    // Cell (1, 1) starts at (8, 4) and is 8 x 4 pixels, so the pixel read lies inside it, away
    // from the map frame.
    QCOMPARE(image.pixel(8 + 3, 4 + 2), Red);
    // Filling detaches this tile from the copy in the first list, so the renderer learns of the
    // new colour only through the second SetCustomBricks() call. If that call kept the scaled
    // copies, the cell would still be red.
    tile.fill(Qt::green);
    renderer.SetCustomBricks({tile});
    renderer.RedrawMap(image, scene.In);
    QCOMPARE(image.pixel(8 + 3, 4 + 2), qRgb(0, 255, 0));
}

// ------------------------------------------------------------ highlight

void TestMapRenderer::highlightMarksItsCellsUnderTheObjects_data() {
    AddZoomLevelRows();
}

// A marked cell shows its picture half-way towards the colour inside an
// outline of the colour; unmarked cells and marks past the map stay as
// they were, and the objects are drawn over the marks.
void TestMapRenderer::highlightMarksItsCellsUnderTheObjects() {
    QFETCH(int, zoom);
    TScene scene(6, 4);
    AtZoom(scene, zoom);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 4; ++y)
            scene.Map.SetBrick(x, y, uint8_t(54 + 7 * x + y));
    scene.Add(okTeleport, 1, 1);
    TBrickGrid marks(8, 5); // wider and taller than the map
    // Three marks lie on the map; (6, 1) is past its last column and (3, 4) past its last row.
    // None is in the map's first row or column, where the white frame would cover its edge.
    for (const QPoint cell : {QPoint(1, 1), QPoint(2, 1), QPoint(4, 2), QPoint(6, 1), QPoint(3, 4)})
        marks.Set(cell.x(), cell.y(), 1);
    const QRgb color = qRgb(255, 128, 0);
    // The inputs are filled by hand because the scene's Render() makes a new overlay on each call
    // and would drop the highlight. The overlay takes a pointer to the marks, so they have to
    // outlive the drawing.
    auto render = [&](bool objects, bool highlight) {
        scene.In.Show.Objects = objects;
        scene.In.Map = &scene.Map;
        scene.In.Viewport = &scene.Viewport;
        scene.In.Overlay = scene.Overlay();
        if (highlight)
            scene.In.Overlay.Highlight = {&marks, color};
        QImage image;
        Renderer().RedrawMap(image, scene.In);
        return image;
    };
    // Four views separate the effects: bricks against tinted shows what the marks change, and
    // withObjects against both shows whether they cover what the objects draw.
    const QImage bricks = render(false, false), tinted = render(false, true);
    const QImage withObjects = render(true, false), both = render(true, true);

    const TViewport& v = scene.Viewport;
    for (int y = 0; y < tinted.height(); ++y) {
        for (int x = 0; x < tinted.width(); ++x) {
            // MapX() and MapY() turn a view pixel back into a full-size map pixel, so the limits
            // are 6 * 32 and 4 * 16 at each zoom level. The view's last column and row hold the
            // map frame and fall outside.
            const bool inMap = v.MapX(x) < 6 * 32 && v.MapY(y) < 4 * 16;
            const int column = v.MapX(x) / 32, row = v.MapY(y) / 16;
            // The cell rectangle includes its last column and row, so a single cell is given by
            // the same numbers twice.
            const TViewRect cell = v.CellRectToScreen({column, row, column, row});
            const bool edge =
                x == cell.Left || x == cell.Right - 1 || y == cell.Top || y == cell.Bottom - 1;
            const QRgb p = bricks.pixel(x, y);
            // For a marked cell's inside, both colours are halved and added. The shift pushes the
            // low bit of one channel into the next and the mask 0x7F7F7F removes it. A red of 200
            // under the colour's 255 becomes 100 + 127 = 227. The mask also clears the alpha,
            // which is put back at the end.
            QRgb expected = p;
            if (inMap && marks.Get(column, row))
                expected =
                    edge ? color : (((p >> 1) & 0x7F7F7F) + ((color >> 1) & 0x7F7F7F)) | 0xFF000000;
            if (tinted.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            // What the objects draw stays on top.
            if (withObjects.pixel(x, y) == White && p != White)
                QCOMPARE(both.pixel(x, y), White);
        }
    }
    QVERIFY(tinted != bricks);
}

// Makes the main function with an application object, which the fonts used in these tests need.
// The class with Q_OBJECT is declared in a .cpp file, so its generated code has to be included
// here, after the class.
QTEST_MAIN(TestMapRenderer)
#include "tst_MapRenderer.moc"
