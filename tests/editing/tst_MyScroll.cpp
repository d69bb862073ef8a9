// The viewport: pixel-to-cell conversion, clamped and centred scroll
// offsets, the visible range.
#include "MyScroll.h"

#include <QTest>

namespace {

// Sets the sizes first and then applies the offsets again, because the size setters do not clamp
// and the allowed offsets depend on the sizes. A 20 x 30 map in an 800 x 600 view thus starts at
// (-80, -60), not at (0, 0).
TMyScroll Viewport(int columns, int rows, int viewWidth, int viewHeight) {
    TMyScroll s;
    s.SetCellWidth(32);
    s.SetCellHeight(16);
    s.SetMapColumns(columns);
    s.SetMapRows(rows);
    s.SetViewWidth(viewWidth);
    s.SetViewHeight(viewHeight);
    s.SetScrollX(s.ScrollX);
    s.SetScrollY(s.ScrollY);
    return s;
}

} // namespace

class TstMyScroll : public QObject {
    Q_OBJECT
private slots:
    // Viewport counts on these zeros, since it passes the offsets of a new object back to their
    // setters.
    void NewViewportStartsAtOffsetZero() {
        TMyScroll s;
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
        // The map is 20 * 32 = 640 pixels wide, so (640 - 800) / 2 = -80 whatever is requested;
        // likewise (480 - 600) / 2 = -60.
        QTest::newRow("small map centred whatever is asked")
            << 20 << 30 << 800 << 600 << 500 << -500 << -80 << -60;
        // (640 - 701) / 2 is -30.5, which becomes -30.
        QTest::newRow("odd view width truncates toward zero")
            << 20 << 30 << 701 << 600 << 0 << 0 << -30 << -60;
        QTest::newRow("map exactly the view's size")
            << 20 << 30 << 640 << 480 << 99 << 99 << 0 << 0;
        // A map larger than the view may scroll until its edge reaches the view's middle: from
        // -700 / 2 = -350 up to 8160 - 350 = 7810 across, and from -250 to 4080 - 250 = 3830 down.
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
        TMyScroll s = Viewport(columns, rows, viewWidth, viewHeight);
        s.SetScrollX(requestX);
        s.SetScrollY(requestY);
        // QTEST compares with the named column of the current data row.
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
        // 5000 / 32 would be column 156 and 5000 / 16 row 312; the map ends at 19 and 29.
        QTest::newRow("right of and below the map") << 5000 << 5000 << 19 << 29;
    }
    void ColumnAndRowClampToTheMap() {
        QFETCH(int, x);
        QFETCH(int, y);
        const TMyScroll s = Viewport(20, 30, 640, 480);
        QTEST(s.ColumnAt(x), "column");
        QTEST(s.RowAt(y), "row");
    }

    void ColumnFollowsTheScrollOffset() {
        TMyScroll s = Viewport(255, 255, 700, 500);
        // An offset of 320 hides ten columns of 32 pixels. The offset of -40 leaves 40 empty
        // pixels above the map, so row 0 starts at view pixel 40 and row 1 at 56.
        s.SetScrollX(320);
        s.SetScrollY(-40);
        QCOMPARE(s.ColumnAt(0), 10);
        QCOMPARE(s.RowAt(40), 0);
        QCOMPARE(s.RowAt(56), 1);
        QCOMPARE(s.CellLeft(10), 0);
        QCOMPARE(s.CellTop(0), 40);
    }

    void CellRectToScreenEndsPastTheLastCell() {
        const TMyScroll s = Viewport(20, 30, 640, 480);
        // The right edge is (3 + 1) * 32 = 128 and the bottom (4 + 1) * 16 = 80, both one past the
        // cell's last pixel.
        QCOMPARE(s.CellRectToScreen({3, 4, 3, 4}), (TViewRect{96, 64, 128, 80}));
    }

    void CellLeftDoesNotClamp() {
        const TMyScroll s = Viewport(20, 30, 640, 480);
        // Unlike ColumnAt, this takes cells outside the 20 columns: -2 * 32 = -64 and 300 * 32 =
        // 9600.
        QCOMPARE(s.CellLeft(-2), -64);
        QCOMPARE(s.CellLeft(300), 9600);
    }

    void VisibleCellsIncludeTheCellPastTheView() {
        TMyScroll s = Viewport(255, 255, 640, 480);
        s.SetScrollX(0);
        s.SetScrollY(0);
        // Columns 0 to 19 and rows 0 to 29 fill the view exactly; the range still takes in column
        // 20 and row 30.
        QCOMPARE(s.VisibleCells(), (TCellRect{0, 0, 20, 30}));
    }

    // A new view size leaves a clamped offset alone until the owner re-applies
    // the offsets; then it is brought back into range.
    void PlainSettersDoNotReclamp_data() {
        QTest::addColumn<int>("scrollX");
        QTest::addColumn<int>("newViewWidth");
        QTest::addColumn<int>("reapplied");
        QTest::newRow("view shrinks below the lower bound") << -350 << 500 << -250;
        // Half the new view is 500, so the upper bound falls from 7810 to 7660.
        QTest::newRow("view grows past the upper bound") << 7810 << 1000 << 8160 - 500;
        QTest::newRow("offset still in range") << 100 << 500 << 100;
    }
    void PlainSettersDoNotReclamp() {
        QFETCH(int, scrollX);
        QFETCH(int, newViewWidth);
        TMyScroll s = Viewport(255, 255, 700, 500);
        s.SetScrollX(scrollX);
        QCOMPARE(s.ScrollX, scrollX);
        s.SetViewWidth(newViewWidth);
        QCOMPARE(s.ScrollX, scrollX);
        // Passing the offset to its own setter is how an owner brings it back into range after a
        // resize.
        s.SetScrollX(s.ScrollX);
        QTEST(s.ScrollX, "reapplied");
    }

    void TotalSizeIsCellsTimesCellSize() {
        const TMyScroll s = Viewport(255, 255, 700, 500);
        QCOMPARE(s.TotalWidth(), 8160);
        QCOMPARE(s.TotalHeight(), 4080);
    }
};

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TstMyScroll)
#include "tst_MyScroll.moc"
