// The viewport: pixel-to-cell conversion, clamped and centred scroll
// offsets, the visible range.
#include "Viewport.h"

#include <QTest>

using namespace kestrel;

namespace {

// Checks the viewport's arithmetic with hand-worked numbers, without opening a window. The helper
// sets up a map of 32 x 16 cells and a view, and the tests then request offsets or levels and
// compare the resulting offsets, cells and pixels. Offsets are map pixels, positions on screen are
// view pixels, and zoom levels are eighths, so 8 is 100 % and 1 is 12.5 %. The size setters leave
// an offset as it is, so a test that changes a size must set the offsets again before relying on
// the limits.
TViewport Viewport(int columns, int rows, int viewWidth, int viewHeight) {
    TViewport s;
    s.SetCellWidth(32);
    s.SetCellHeight(16);
    s.SetMapColumns(columns);
    s.SetMapRows(rows);
    s.SetViewWidth(viewWidth);
    s.SetViewHeight(viewHeight);
    // Re-applying the offsets after all sizes are known brings them into range. Without it a map
    // smaller than the view would keep its old offset instead of being centred.
    s.SetScrollX(s.ScrollX);
    s.SetScrollY(s.ScrollY);
    return s;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data supplies the rows for
// the slot it is named after.
class TstViewport : public QObject {
    Q_OBJECT
private slots:
    void NewViewportStartsAtOffsetZero() {
        TViewport s;
        QCOMPARE(s.ScrollX, 0);
        QCOMPARE(s.ScrollY, 0);
    }

    void ScrollIsClampedOrCentred_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("viewWidth");
        QTest::addColumn<int>("viewHeight");
        QTest::addColumn<int>("requestX");
        QTest::addColumn<int>("requestY");
        QTest::addColumn<int>("scrollX");
        QTest::addColumn<int>("scrollY");
        // The map is 20 * 32 = 640 by 30 * 16 = 480 pixels, so the offsets are (640 - 800) / 2 =
        // -80 and (480 - 600) / 2 = -60, and the request has no effect.
        QTest::newRow("small map centred whatever is asked")
            << 20 << 30 << 800 << 600 << 500 << -500 << -80 << -60;
        // (640 - 701) / 2 is -30.5, which integer division turns into -30. Rounding down would
        // give -31 and shift the map by a pixel.
        QTest::newRow("odd view width truncates toward zero")
            << 20 << 30 << 701 << 600 << 0 << 0 << -30 << -60;
        QTest::newRow("map exactly the view's size")
            << 20 << 30 << 640 << 480 << 99 << 99 << 0 << 0;
        // A large map may be scrolled half a view past each edge. The map is 8160 x 4080 pixels,
        // so X runs from -350 to 8160 - 350 = 7810 and Y from -250 to 4080 - 250 = 3830. This
        // request is one pixel too low on both axes.
        QTest::newRow("large map lower bound")
            << 255 << 255 << 700 << 500 << -351 << -251 << -350 << -250;
        QTest::newRow("large map lower bound inclusive")
            << 255 << 255 << 700 << 500 << -350 << -250 << -350 << -250;
        QTest::newRow("large map upper bound")
            << 255 << 255 << 700 << 500 << 7811 << 3831 << 7810 << 3830;
        QTest::newRow("large map upper bound inclusive")
            << 255 << 255 << 700 << 500 << 7810 << 3830 << 7810 << 3830;
        QTest::newRow("large map inside") << 255 << 255 << 700 << 500 << 100 << 200 << 100 << 200;
    }
    void ScrollIsClampedOrCentred() {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, viewWidth);
        QFETCH(int, viewHeight);
        QFETCH(int, requestX);
        QFETCH(int, requestY);
        TViewport s = Viewport(columns, rows, viewWidth, viewHeight);
        s.SetScrollX(requestX);
        s.SetScrollY(requestY);
        // QTEST compares with the named column of the current data row, which is why the expected
        // values are not fetched above.
        QTEST(s.ScrollX, "scrollX");
        QTEST(s.ScrollY, "scrollY");
    }

    void ColumnAndRowClampToTheMap_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::newRow("left of and above the map") << -500 << -500 << 0 << 0;
        QTest::newRow("just left of the map truncates to 0") << -31 << -15 << 0 << 0;
        QTest::newRow("first pixel") << 0 << 0 << 0 << 0;
        QTest::newRow("last pixel of cell 0") << 31 << 15 << 0 << 0;
        QTest::newRow("first pixel of cell 1") << 32 << 16 << 1 << 1;
        // Positions beyond the map give its last cell, column 20 - 1 and row 30 - 1, so the result
        // can be used as a cell index.
        QTest::newRow("right of and below the map") << 5000 << 5000 << 19 << 29;
    }
    void ColumnAndRowClampToTheMap() {
        QFETCH(int, x);
        QFETCH(int, y);
        const TViewport s = Viewport(20, 30, 640, 480);
        QTEST(s.ColumnAt(x), "column");
        QTEST(s.RowAt(y), "row");
    }

    void ColumnFollowsTheScrollOffset() {
        TViewport s = Viewport(255, 255, 700, 500);
        s.SetScrollX(320);
        // A negative offset is within the limit of -250 here and leaves 40 empty pixels above the
        // map. View pixel 40 is therefore the first of row 0, and 56 the first of row 1.
        s.SetScrollY(-40);
        QCOMPARE(s.ColumnAt(0), 10);
        QCOMPARE(s.RowAt(40), 0);
        QCOMPARE(s.RowAt(56), 1);
        QCOMPARE(s.CellLeft(10), 0);
        QCOMPARE(s.CellTop(0), 40);
    }

    void CellRectToScreenEndsPastTheLastCell() {
        const TViewport s = Viewport(20, 30, 640, 480);
        // The cell rectangle includes its last cell, while the view rectangle ends one past its
        // last pixel: right is (3 + 1) * 32 = 128 and bottom is (4 + 1) * 16 = 80.
        QCOMPARE(s.CellRectToScreen({3, 4, 3, 4}), (TViewRect{96, 64, 128, 80}));
    }

    // Unlike ColumnAt, CellLeft carries on past the map's edges: column 300 of a 20-column map is
    // at 300 * 32 = 9600. Other tests depend on this when they ask for the left of the column
    // after the last one.
    void CellLeftDoesNotClamp() {
        const TViewport s = Viewport(20, 30, 640, 480);
        QCOMPARE(s.CellLeft(-2), -64);
        QCOMPARE(s.CellLeft(300), 9600);
    }

    void VisibleCellsIncludeTheCellPastTheView() {
        TViewport s = Viewport(255, 255, 640, 480);
        s.SetScrollX(0);
        s.SetScrollY(0);
        // Columns 0 to 19 and rows 0 to 29 already fill 640 x 480 exactly, yet the range also
        // takes in column 20 and row 30.
        QCOMPARE(s.VisibleCells(), (TCellRect{0, 0, 20, 30}));
    }

    // A new view size leaves a clamped offset alone until the owner re-applies
    // the offsets; then it is brought back into range.
    void PlainSettersDoNotReclamp_data() {
        QTest::addColumn<int>("scrollX");
        QTest::addColumn<int>("newViewWidth");
        QTest::addColumn<int>("reapplied");
        // Narrowing the view from 700 to 500 raises the lower limit from -350 to -250.
        QTest::newRow("view shrinks below the lower bound") << -350 << 500 << -250;
        QTest::newRow("view grows past the upper bound") << 7810 << 1000 << 8160 - 500;
        QTest::newRow("offset still in range") << 100 << 500 << 100;
    }
    void PlainSettersDoNotReclamp() {
        QFETCH(int, scrollX);
        QFETCH(int, newViewWidth);
        TViewport s = Viewport(255, 255, 700, 500);
        s.SetScrollX(scrollX);
        QCOMPARE(s.ScrollX, scrollX);
        s.SetViewWidth(newViewWidth);
        QCOMPARE(s.ScrollX, scrollX);
        // Setting the offset to its own value is how an owner re-applies the limits after a
        // resize.
        s.SetScrollX(s.ScrollX);
        QTEST(s.ScrollX, "reapplied");
    }

    void TotalSizeIsCellsTimesCellSize() {
        const TViewport s = Viewport(255, 255, 700, 500);
        QCOMPARE(s.TotalWidth(), 8160);
        QCOMPARE(s.TotalHeight(), 4080);
    }

    // ---- Zoom levels --------------------------------------------------------

    // A 255 x 255 map in a 1000 x 400 view at each level: the cell under a
    // view pixel, and back the left and top of that cell. Offsets are map
    // pixels of the full size; below 100 % they are kept to whole view pixels.
    void ConversionAtEachLevel_data() {
        // Even at 12.5 % the map is 1020 x 510 view pixels, larger than the view, so it is never
        // centred here and the requested offsets count.
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("requestX");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("scrollX");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("cellLeft");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("cellTop");
        // y is always x / 2; the offsets are the same on both axes.
        QTest::newRow("100 % pixel 31") << 8 << 0 << 31 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("100 % offset 13") << 8 << 13 << 19 << 13 << 1 << 19 << 1 << 3;
        QTest::newRow("200 % cell of 64 x 32") << 16 << 0 << 63 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("200 % next cell") << 16 << 0 << 64 << 0 << 1 << 64 << 1 << 32;
        // View pixel 38 is 19 map pixels at 200 %, and 19 + 13 = 32 is the first pixel of column
        // 1. Going back, (32 - 13) * 2 = 38.
        QTest::newRow("200 % offset 13") << 16 << 13 << 38 << 13 << 1 << 38 << 1 << 6;
        QTest::newRow("50 % cell of 16 x 8") << 4 << 0 << 16 << 0 << 1 << 16 << 1 << 8;
        QTest::newRow("50 % odd offset rounds down") << 4 << 13 << 10 << 12 << 1 << 10 << 1 << 2;
        QTest::newRow("25 % cell of 8 x 4") << 2 << 0 << 15 << 0 << 1 << 8 << 1 << 4;
        QTest::newRow("12.5 % cell of 4 x 2") << 1 << 0 << 4 << 0 << 1 << 4 << 1 << 2;
        // One view pixel covers 8 map pixels here, so offset 13 is kept as 8. Pixel 3 is then 3 *
        // 8 + 8 = 32, in column 1, and its left is (32 - 8) / 8 = 3.
        QTest::newRow("12.5 % offset kept to 8") << 1 << 13 << 3 << 8 << 1 << 3 << 1 << 1;
        QTest::newRow("12.5 % last cell") << 1 << 0 << 1019 << 0 << 254 << 1016 << 254 << 508;
    }
    void ConversionAtEachLevel() {
        QFETCH(int, zoom);
        QFETCH(int, requestX);
        QFETCH(int, x);
        QFETCH(int, column);
        QFETCH(int, row);
        TViewport s = Viewport(255, 255, 1000, 400);
        s.SetZoom(zoom);
        s.SetScrollX(requestX);
        s.SetScrollY(requestX);
        QTEST(s.ScrollX, "scrollX");
        QCOMPARE(s.ScrollY, s.ScrollX);
        QCOMPARE(s.ColumnAt(x), column);
        QCOMPARE(s.RowAt(x / 2), row);
        QTEST(s.CellLeft(column), "cellLeft");
        QTEST(s.CellTop(row), "cellTop");
        // Every pixel of the cell's span gives the cell back.
        const int width = s.CellLeft(column + 1) - s.CellLeft(column);
        // For column 254 the width needs the left of column 255, which is past the map: 1020 -
        // 1016 = 4.
        QCOMPARE(width, 32 * zoom / 8);
        QCOMPARE(s.ColumnAt(s.CellLeft(column)), column);
        QCOMPARE(s.ColumnAt(s.CellLeft(column) + width - 1), column);
    }

    // Half a view past each edge at every level, in view pixels; 700 x 500
    // view, 255 x 255 map.
    void ScrollLimitsScaleWithTheLevel_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("lowX");
        QTest::addColumn<int>("highX");
        QTest::addColumn<int>("lowY");
        QTest::addColumn<int>("highY");
        // Half of the 700-pixel view is 350 view pixels, which is 175 map pixels at 200 % but 350
        // * 8 = 2800 at 12.5 %.
        QTest::newRow("200 %") << 16 << -175 << 8160 - 175 << -125 << 4080 - 125;
        QTest::newRow("100 %") << 8 << -350 << 7810 << -250 << 3830;
        QTest::newRow("50 %") << 4 << -700 << 8160 - 700 << -500 << 4080 - 500;
        QTest::newRow("25 %") << 2 << -1400 << 8160 - 1400 << -1000 << 4080 - 1000;
        QTest::newRow("12.5 %") << 1 << -2800 << 8160 - 2800 << -2000 << 4080 - 2000;
    }
    void ScrollLimitsScaleWithTheLevel() {
        QFETCH(int, zoom);
        TViewport s = Viewport(255, 255, 700, 500);
        s.SetZoom(zoom);
        s.SetScrollX(-100000);
        s.SetScrollY(-100000);
        QTEST(s.ScrollX, "lowX");
        QTEST(s.ScrollY, "lowY");
        // The map's left edge reaches the middle of the view, no further.
        QCOMPARE(s.CellLeft(0), 350);
        s.SetScrollX(100000);
        s.SetScrollY(100000);
        QTEST(s.ScrollX, "highX");
        QTEST(s.ScrollY, "highY");
        // Column 255 starts where the map ends, so this is the map's right edge in the middle of
        // the view.
        QCOMPARE(s.CellLeft(255), 350);
        QCOMPARE(s.CellTop(255), 250);
    }

    // A map that fits at the level is centred in view pixels.
    void SmallMapIsCentredAtEachLevel_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("viewWidth");
        QTest::addColumn<int>("viewHeight");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        // At 12.5 % the map is 1020 x 510 view pixels, giving (1920 - 1020) / 2 = 450 and (1080 -
        // 510) / 2 = 285.
        QTest::newRow("whole map at 12.5 % in full HD")
            << 255 << 255 << 1920 << 1080 << 1 << 450 << 285;
        QTest::newRow("default map at 50 %") << 20 << 30 << 800 << 600 << 4 << 240 << 180;
        QTest::newRow("default map at 200 %") << 20 << 30 << 1400 << 1000 << 16 << 60 << 20;
        QTest::newRow("odd view at 200 % loses half a pixel")
            << 20 << 30 << 1401 << 1000 << 16 << 60 << 20;
    }
    void SmallMapIsCentredAtEachLevel() {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, viewWidth);
        QFETCH(int, viewHeight);
        QFETCH(int, zoom);
        TViewport s = Viewport(columns, rows, viewWidth, viewHeight);
        s.SetZoom(zoom);
        s.SetScrollX(12345);
        s.SetScrollY(-12345);
        QTEST(s.CellLeft(0), "left");
        QTEST(s.CellTop(0), "top");
    }

    // The cell under the mouse stays under it, at every pair of levels.
    void ZoomAroundKeepsTheCellUnderTheMouse_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        for (int from : ZoomLevels)
            for (int to : ZoomLevels)
                if (from != to)
                    QTest::addRow("%d to %d", from, to) << from << to;
    }
    void ZoomAroundKeepsTheCellUnderTheMouse() {
        QFETCH(int, from);
        QFETCH(int, to);
        TViewport s = Viewport(255, 255, 1000, 400);
        s.SetZoom(from);
        s.SetScrollX(2997);
        s.SetScrollY(1501);
        for (const auto& [x, y] : {std::pair{337, 211}, std::pair{100, 50}, std::pair{900, 350}}) {
            const int column = s.ColumnAt(x), row = s.RowAt(y);
            // Each mouse position zooms a fresh copy, so no rounding or clamping carries over from
            // the one before.
            TViewport zoomed = s;
            zoomed.ZoomAround(to, x, y);
            QCOMPARE(zoomed.Zoom, to);
            // Only the cell is compared, not the exact map pixel, because offsets below 100 % are
            // kept to whole view pixels.
            QCOMPARE(zoomed.ColumnAt(x), column);
            QCOMPARE(zoomed.RowAt(y), row);
        }
    }

    void ZoomAroundStopsAtTheScrollLimits() {
        TViewport s = Viewport(255, 255, 1000, 600);
        s.SetScrollX(-500);
        // Pixel 999 shows map pixel 499, and keeping it there would need an offset of 499 - 999 *
        // 8 = -7493. The limit of -500 * 8 = -4000 wins, so the point under the mouse moves.
        s.ZoomAround(1, 999, 300);
        QCOMPARE(s.ScrollX, -4000); // half a view at 12.5 %
        QCOMPARE(s.CellLeft(0), 500);
    }

    void ZoomToFitPicksTheLargestLevelThatHoldsTheMap_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("viewWidth");
        QTest::addColumn<int>("viewHeight");
        QTest::addColumn<int>("zoom");
        QTest::newRow("whole map in full HD") << 255 << 255 << 1920 << 1080 << 1;
        QTest::newRow("default map in 800 x 600") << 20 << 30 << 800 << 600 << 8;
        QTest::newRow("default map in a large view") << 20 << 30 << 1400 << 1000 << 16;
        // The map is 2048 x 1024 at full size. The width would allow 100 %, but the height of 600
        // only holds the 512 pixels of 50 %.
        QTest::newRow("height decides") << 64 << 64 << 2100 << 600 << 4;
        // At 50 % the map is 1024 x 512, so a level that fills the view exactly still counts as
        // fitting.
        QTest::newRow("exactly the view") << 64 << 64 << 1024 << 512 << 4;
        QTest::newRow("nothing fits gives the smallest") << 255 << 255 << 500 << 300 << 1;
    }
    void ZoomToFitPicksTheLargestLevelThatHoldsTheMap() {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, viewWidth);
        QFETCH(int, viewHeight);
        const TViewport s = Viewport(columns, rows, viewWidth, viewHeight);
        QTEST(s.FitZoom(), "zoom");
    }

    void ZoomStepsStopAtTheEnds_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("result");
        QTest::newRow("in from 100 %") << 8 << 1 << 16;
        QTest::newRow("out from 100 %") << 8 << -1 << 4;
        QTest::newRow("in past 200 %") << 16 << 1 << 16;
        QTest::newRow("out past 12.5 %") << 1 << -1 << 1;
        // Steps move along the list of levels, not by a number of eighths: 16 goes to 8, 4 and
        // then 2.
        QTest::newRow("three notches out") << 16 << -3 << 2;
    }
    void ZoomStepsStopAtTheEnds() {
        QFETCH(int, level);
        QFETCH(int, steps);
        QTEST(TViewport::ZoomStep(level, steps), "result");
    }

    void OnlyTheFiveLevelsAreTaken() {
        TViewport s;
        // A value that is not a level is ignored rather than rounded to a near one, so the initial
        // 100 % stays. ZoomAround refuses 0 in the same way below.
        s.SetZoom(3);
        QCOMPARE(s.Zoom, 8);
        s.SetZoom(2);
        QCOMPARE(s.Zoom, 2);
        s.ZoomAround(0, 10, 10);
        QCOMPARE(s.Zoom, 2);
    }

    // Mouse pans and key steps are view pixels.
    void MapDistanceOfViewPixels_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("distance");
        // The distance is 30 * 8 / zoom, so the same mouse movement covers more of the map when
        // zoomed out. No map or view size is needed for it.
        QTest::newRow("12.5 %") << 1 << 240;
        QTest::newRow("100 %") << 8 << 30;
        QTest::newRow("200 %") << 16 << 15;
    }
    void MapDistanceOfViewPixels() {
        QFETCH(int, zoom);
        TViewport s;
        s.SetZoom(zoom);
        QTEST(s.MapDistance(30), "distance");
    }
};

// The guiless main creates no GUI application, so these tests run without a display.
QTEST_GUILESS_MAIN(TstViewport)
#include "tst_Viewport.moc"
