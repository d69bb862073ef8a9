// Tests of TBrickGrid: reads, writes, fills, paste and copy windows,
// mirroring, reading-order layout.
#include "BrickGrid.h"

#include <QTest>
#include <climits>

using namespace kestrel;

namespace {

// A grid whose cell (x, y) holds 1 + y * width + x.
TBrickGrid Numbered(int width, int height) {
    TBrickGrid grid(width, height);
    // Counting from 1 leaves no cell at 0 in the small grids built here, so a 0 read back can only
    // come from outside the grid or from clearing.
    grid.FillSequence(1);
    return grid;
}

} // namespace

// Qt Test calls each private slot; a slot whose name ends in _data fills the table that the slot
// of the same name runs through, row by row. Each slot builds its own grids, so none depends on
// another having run.
class TestBrickGrid : public QObject {
    Q_OBJECT

private slots:
    void newGridIsZeroAndNotWrapping() {
        TBrickGrid grid(4, 3);
        QCOMPARE(grid.Width(), 4);
        QCOMPARE(grid.Height(), 3);
        QVERIFY(!grid.Wrap());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                QCOMPARE(grid.Get(x, y), uint8_t(0));
    }

    // Wrap works to the right and below only: negative coordinates read 0 even with the flag on.
    void getOutsideFollowsWrapRule_data() {
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("expected");
        // The grid is Numbered(3, 2): row 0 = 1 2 3, row 1 = 4 5 6.
        QTest::newRow("inside") << false << 2 << 1 << 6;
        QTest::newRow("left of grid, wrap") << true << -1 << 0 << 0;
        QTest::newRow("above grid, wrap") << true << 0 << -1 << 0;
        QTest::newRow("right edge, no wrap") << false << 3 << 0 << 0;
        QTest::newRow("right edge, wrap") << true << 3 << 0 << 1;
        QTest::newRow("below, no wrap") << false << 0 << 2 << 0;
        QTest::newRow("below, wrap") << true << 1 << 2 << 2;
        // 7 % 3 is 1 and 5 % 2 is 1, so this reads cell (1, 1), which holds 1 + 1 * 3 + 1 = 5.
        QTest::newRow("far right and below, wrap") << true << 7 << 5 << 5;
    }
    void getOutsideFollowsWrapRule() {
        QFETCH(bool, wrap);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, expected);
        TBrickGrid grid = Numbered(3, 2);
        grid.SetWrap(wrap);
        QCOMPARE(int(grid.Get(x, y)), expected);
    }

    // With a side of zero there is no cell for a wrapped read to land on, so it must give 0. Each
    // side is zero in turn.
    void emptyGridReadsZeroEvenWithWrap() {
        TBrickGrid grid(0, 5);
        grid.SetWrap(true);
        QCOMPARE(grid.Get(3, 3), uint8_t(0));
        grid.SetSize(5, 0);
        QCOMPARE(grid.Get(7, 1), uint8_t(0));
    }

    void setOutsideIsIgnoredAndWrapDoesNotApply() {
        TBrickGrid grid(3, 2);
        // Wrap is on so that a write that wrongly followed it would show: (3, 0) would land on (0,
        // 0) and change it from 0 to 9.
        grid.SetWrap(true);
        const TBrickGrid before = grid;
        grid.Set(-1, 0, 9);
        grid.Set(0, -1, 9);
        grid.Set(3, 0, 9);
        grid.Set(0, 2, 9);
        QVERIFY(grid == before);
        grid.Set(2, 1, 9);
        QCOMPARE(grid.Get(2, 1), uint8_t(9));
    }

    // Setting the size a grid already has still clears it. Numbered leaves no zero cell, so
    // equality with a fresh grid means each cell was reset.
    void setSizeToSameSizeClearsCells() {
        TBrickGrid grid = Numbered(4, 4);
        grid.SetSize(4, 4);
        QVERIFY(grid == TBrickGrid(4, 4));
    }

    void assignCopiesCellsButNotWrap() {
        TBrickGrid source = Numbered(5, 3);
        source.SetWrap(true);
        TBrickGrid target(2, 2);
        // The target starts as 2 x 2, so Assign has to take over the size as well as the cells.
        target.Assign(source);
        // Equality looks past the wrap flag: the two grids count as equal here although only the
        // source wraps.
        QVERIFY(target == source);
        QVERIFY(!target.Wrap());
    }

    void fillSetsEveryCell() {
        TBrickGrid grid(3, 3);
        grid.Fill(77);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                QCOMPARE(grid.Get(x, y), uint8_t(77));
    }

    void fillSequenceCountsInReadingOrderModulo256_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("expected");
        QTest::newRow("second set first") << 73 << 1 << 182 << 0 << 0 << 182;
        QTest::newRow("second set last") << 73 << 1 << 182 << 72 << 0 << 254;
        QTest::newRow("first set last") << 128 << 1 << 54 << 127 << 0 << 181;
        QTest::newRow("items last") << 43 << 1 << 0 << 42 << 0 << 42;
        // The last cell has index 2 * 100 + 99 = 299, and 299 - 256 = 43.
        QTest::newRow("wraps at 256") << 100 << 3 << 0 << 99 << 2 << 43;
        QTest::newRow("negative start") << 2 << 1 << -1 << 0 << 0 << 255;
        // INT_MAX is 255 modulo 256, so the next cell holds 0. Adding the index to the start as a
        // plain int would overflow here.
        QTest::newRow("largest start, next cell") << 2 << 1 << INT_MAX << 1 << 0 << 0;
        // INT_MIN is 0 modulo 256, and the index 254 * 255 + 254 = 65024 is 254 * 256, so the
        // expected value is 0.
        QTest::newRow("smallest start, last row")
            << 255 << 255 << INT_MIN << 254 << 254 << (254 * 255 + 254) % 256;
    }
    void fillSequenceCountsInReadingOrderModulo256() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, start);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, expected);
        TBrickGrid grid(width, height);
        grid.FillSequence(start);
        QCOMPARE(int(grid.Get(x, y)), expected);
    }

    void fillRectDoesNotSwapCornersAndClips() {
        TBrickGrid grid(5, 5);
        // Corners given in the wrong order make an empty rectangle, and the grid stays all zero.
        grid.FillRect(3, 3, 1, 1, 7);
        QVERIFY(grid == TBrickGrid(5, 5));
        // Both corners are inclusive. Clipped to the 5 x 5 grid, the rectangle covers columns 3
        // and 4 of rows 0 and 1, four cells in all.
        grid.FillRect(3, -2, 9, 1, 7);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                QCOMPARE(grid.Get(x, y), uint8_t(x >= 3 && y <= 1 ? 7 : 0));
    }

    void pasteWithSkipZeroKeepsTargetUnderZeroCells() {
        TBrickGrid source(2, 2);
        source.Set(0, 0, 5);
        source.Set(1, 1, 6);
        TBrickGrid target(4, 4);
        target.Fill(9);
        // The source's zero cells (1, 0) and (0, 1) fall on (2, 1) and (1, 2), which therefore
        // keep their 9.
        target.Paste(1, 1, source, true);
        QCOMPARE(target.Get(1, 1), uint8_t(5));
        QCOMPARE(target.Get(2, 1), uint8_t(9));
        QCOMPARE(target.Get(1, 2), uint8_t(9));
        QCOMPARE(target.Get(2, 2), uint8_t(6));
        target.Paste(1, 1, source, false);
        QCOMPARE(target.Get(2, 1), uint8_t(0));
    }

    void pasteDropsCellsOutsideTarget() {
        const TBrickGrid source = Numbered(3, 3);
        TBrickGrid target(4, 4);
        // Source cell (x, y) goes to (x - 1, y + 2), so source column 0 and row 2 fall outside.
        // The zeros checked at (0, 0) and (3, 2) show that they don't come back in at the opposite
        // edge.
        target.Paste(-1, 2, source, false);
        QCOMPARE(target.Get(0, 2), source.Get(1, 0));
        QCOMPARE(target.Get(1, 3), source.Get(2, 1));
        QCOMPARE(target.Get(0, 0), uint8_t(0));
        QCOMPARE(target.Get(3, 2), uint8_t(0));
    }

    // Window cell (x, y) reads source cell (2 + x, 1 + y) through the source's own wrap rule.
    // Without wrap, cells past the source read 0, and since zeros are not skipped they are written
    // too.
    void copyFromReadsWindowWithSourceWrapRule() {
        TBrickGrid source = Numbered(3, 2);
        TBrickGrid window(3, 2);
        window.CopyFrom(2, 1, source, false);
        QCOMPARE(window.Get(0, 0), uint8_t(6));
        QCOMPARE(window.Get(1, 0), uint8_t(0));
        QCOMPARE(window.Get(0, 1), uint8_t(0));
        source.SetWrap(true);
        window.CopyFrom(2, 1, source, false);
        QCOMPARE(window.Get(0, 0), uint8_t(6));
        QCOMPARE(window.Get(1, 0), uint8_t(4)); // (3, 1) wraps to (0, 1)
        QCOMPARE(window.Get(0, 1), uint8_t(3)); // (2, 2) wraps to (2, 0)
        QCOMPARE(window.Width(), 3);
        QCOMPARE(window.Height(), 2);
    }

    void copyFromWithSkipZeroKeepsOldCells() {
        TBrickGrid source(2, 1);
        source.Set(1, 0, 4);
        TBrickGrid window(2, 1);
        window.Fill(8);
        window.CopyFrom(0, 0, source, true);
        QCOMPARE(window.Get(0, 0), uint8_t(8));
        QCOMPARE(window.Get(1, 0), uint8_t(4));
    }

    // Row 1 2 3 becomes 3 2 1, and the 4 that opens the second row ends up in its last column.
    void flipHorizontalMirrorsRowsAndTwiceRestores() {
        const TBrickGrid original = Numbered(3, 2);
        TBrickGrid grid = original;
        grid.FlipHorizontal();
        QCOMPARE(grid.Get(0, 0), uint8_t(3));
        QCOMPARE(grid.Get(1, 0), uint8_t(2));
        QCOMPARE(grid.Get(2, 1), uint8_t(4));
        grid.FlipHorizontal();
        QVERIFY(grid == original);
    }

    void flipHorizontalOnWidthOneChangesNothing() {
        TBrickGrid grid = Numbered(1, 4);
        const TBrickGrid before = grid;
        grid.FlipHorizontal();
        QVERIFY(grid == before);
    }

    void flipVerticalMirrorsColumnsAndTwiceRestores() {
        // The rows are 1 2, 3 4 and 5 6; an odd height gives a middle row that must stay in place.
        const TBrickGrid original = Numbered(2, 3);
        TBrickGrid grid = original;
        grid.FlipVertical();
        QCOMPARE(grid.Get(0, 0), uint8_t(5));
        QCOMPARE(grid.Get(1, 1), uint8_t(4)); // middle row stays
        QCOMPARE(grid.Get(1, 2), uint8_t(2));
        grid.FlipVertical();
        QVERIFY(grid == original);
    }

    void flowFromLaysOutReadingOrderAndPadsLastRow() {
        TBrickGrid source(43, 1);
        source.FillSequence(0);
        // If wrap stayed in force during the flow, reads past the 43 cells would bring back the
        // source's first values in place of the zero padding.
        source.SetWrap(true);
        TBrickGrid target(10, 5);
        target.Fill(99);
        // 43 cells fill four rows of ten and three cells of a fifth. The result is the row after
        // the last one used, and the seven cells left in that row turn from 99 to 0.
        QCOMPARE(target.FlowFrom(0, source), 5);
        for (int i = 0; i < 50; ++i)
            QCOMPARE(int(target.Get(i % 10, i / 10)), i < 43 ? i : 0);
        QVERIFY(source.Wrap()); // restored
    }

    void flowFromStartsAtGivenRowAndFollowsSourceRows() {
        const TBrickGrid source = Numbered(3, 2); // 1..6
        TBrickGrid target(4, 4);
        // The source's row breaks are not kept: row 2 gets 1 2 3 4 and row 3 gets 5 6 0 0. The
        // returned 4 is already one past the last row of the target.
        QCOMPARE(target.FlowFrom(2, source), 4);
        QCOMPARE(target.Get(0, 1), uint8_t(0));
        QCOMPARE(target.Get(3, 2), uint8_t(4));
        QCOMPARE(target.Get(1, 3), uint8_t(6));
        QCOMPARE(target.Get(2, 3), uint8_t(0));
    }

    void flowFromEmptySourceReturnsStartRow() {
        TBrickGrid target(4, 4);
        // An empty source uses no row, so the start row comes back and a following flow can begin
        // there without a gap.
        QCOMPARE(target.FlowFrom(3, TBrickGrid()), 3);
        QVERIFY(target == TBrickGrid(4, 4));
    }
};

// The moc include has to follow, because the Q_OBJECT class is declared in this source file and
// its generated code needs the full class.
QTEST_APPLESS_MAIN(TestBrickGrid)
#include "tst_BrickGrid.moc"
