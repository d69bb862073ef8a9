// Tests of TMyBricks (reads, writes, fills, paste and copy windows,
// mirroring, reading-order layout) and of the brush description texts.
#include "MyBricks.h"
#include "MyStrings.h"

#include <QTest>
#include <climits>

namespace {

// A grid whose cell (x, y) holds 1 + y * width + x.
TMyBricks Numbered(int width, int height) {
    TMyBricks grid(width, height);
    // Starting at 1 keeps 0 out of grids of up to 255 cells, so a 0 read back means a cell outside
    // or one never written.
    grid.FillSequence(1);
    return grid;
}

} // namespace

class TestMyBricks : public QObject {
    Q_OBJECT

private slots:
    void newGridIsZeroAndNotWrapping() {
        TMyBricks grid(4, 3);
        QCOMPARE(grid.Width(), 4);
        QCOMPARE(grid.Height(), 3);
        QVERIFY(!grid.Wrap());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                QCOMPARE(grid.Get(x, y), uint8_t(0));
    }

    void getOutsideFollowsWrapRule_data() {
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("expected");
        // The grid is Numbered(3, 2): row 0 = 1 2 3, row 1 = 4 5 6.
        QTest::newRow("inside") << false << 2 << 1 << 6;
        // Wrapping works to the right and downwards only. Negative coordinates read 0 even with
        // wrap on.
        QTest::newRow("left of grid, wrap") << true << -1 << 0 << 0;
        QTest::newRow("above grid, wrap") << true << 0 << -1 << 0;
        QTest::newRow("right edge, no wrap") << false << 3 << 0 << 0;
        // x = 3 becomes 3 % 3 = 0, the first cell of the same row.
        QTest::newRow("right edge, wrap") << true << 3 << 0 << 1;
        QTest::newRow("below, no wrap") << false << 0 << 2 << 0;
        QTest::newRow("below, wrap") << true << 1 << 2 << 2;
        // x = 7 becomes 7 % 3 = 1 and y = 5 becomes 5 % 2 = 1, and cell (1, 1) holds 1 + 1 * 3 + 1
        // = 5.
        QTest::newRow("far right and below, wrap") << true << 7 << 5 << 5;
    }
    void getOutsideFollowsWrapRule() {
        QFETCH(bool, wrap);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, expected);
        TMyBricks grid = Numbered(3, 2);
        grid.SetWrap(wrap);
        QCOMPARE(int(grid.Get(x, y)), expected);
    }

    // A side of 0 leaves no cell to wrap onto, and a remainder by 0 is undefined, so this case has
    // to give 0 before any wrapping. Width 0 and height 0 are tried in turn.
    void emptyGridReadsZeroEvenWithWrap() {
        TMyBricks grid(0, 5);
        grid.SetWrap(true);
        QCOMPARE(grid.Get(3, 3), uint8_t(0));
        grid.SetSize(5, 0);
        QCOMPARE(grid.Get(7, 1), uint8_t(0));
    }

    // Reads wrap but writes do not: with wrap on, Get(3, 0) would read cell (0, 0), while Set(3,
    // 0) must leave that cell alone.
    void setOutsideIsIgnoredAndWrapDoesNotApply() {
        TMyBricks grid(3, 2);
        grid.SetWrap(true);
        const TMyBricks before = grid;
        grid.Set(-1, 0, 9);
        grid.Set(0, -1, 9);
        grid.Set(3, 0, 9);
        grid.Set(0, 2, 9);
        QVERIFY(grid == before);
        // One write inside the grid shows that the unchanged grid above is not due to Set doing
        // nothing at all.
        grid.Set(2, 1, 9);
        QCOMPARE(grid.Get(2, 1), uint8_t(9));
    }

    // SetSize clears the cells even when the size stays the same, so it cannot be used where
    // content must survive. TMap::Resize is the call that keeps the overlap.
    void setSizeToSameSizeClearsCells() {
        TMyBricks grid = Numbered(4, 4);
        grid.SetSize(4, 4);
        QVERIFY(grid == TMyBricks(4, 4));
    }

    void assignCopiesCellsButNotWrap() {
        TMyBricks source = Numbered(5, 3);
        source.SetWrap(true);
        // The target has another size at first, so Assign must take over the dimensions along with
        // the cells.
        TMyBricks target(2, 2);
        target.Assign(source);
        // This comparison holds although only the source wraps, so equality of grids does not look
        // at the wrap flag.
        QVERIFY(target == source);
        QVERIFY(!target.Wrap());
    }

    void fillSetsEveryCell() {
        TMyBricks grid(3, 3);
        grid.Fill(77);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                QCOMPARE(grid.Get(x, y), uint8_t(77));
    }

    // The expected value is (start + y * width + x) modulo 256, with a result from 0 to 255 for
    // negative sums too.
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
        // The last cell is number 2 * 100 + 99 = 299, and 299 - 256 = 43.
        QTest::newRow("wraps at 256") << 100 << 3 << 0 << 99 << 2 << 43;
        // In C++ -1 % 256 is -1; the cell must hold 255, the value that -1 has as an unsigned
        // byte.
        QTest::newRow("negative start") << 2 << 1 << -1 << 0 << 0 << 255;
        // INT_MAX ends in the byte 255, so the next cell is 0. Adding 1 to INT_MAX as a signed int
        // would overflow, which is undefined.
        QTest::newRow("largest start, next cell") << 2 << 1 << INT_MAX << 1 << 0 << 0;
        // INT_MIN is a multiple of 256 and adds nothing. The offset 254 * 255 + 254 equals 254 *
        // 256, so the expected value is 0.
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
        TMyBricks grid(width, height);
        grid.FillSequence(start);
        QCOMPARE(int(grid.Get(x, y)), expected);
    }

    void fillRectDoesNotSwapCornersAndClips() {
        TMyBricks grid(5, 5);
        grid.FillRect(3, 3, 1, 1, 7);
        // With x1 = 3 greater than x2 = 1 the rectangle is empty and nothing is written.
        // TMap::FillRect differs: it puts the corners in order first.
        QVERIFY(grid == TMyBricks(5, 5));
        // Both corners belong to the rectangle. Columns 3 to 9 and rows -2 to 1 are clipped to
        // columns 3 to 4 and rows 0 to 1, which leaves four cells.
        grid.FillRect(3, -2, 9, 1, 7);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                QCOMPARE(grid.Get(x, y), uint8_t(x >= 3 && y <= 1 ? 7 : 0));
    }

    void pasteWithSkipZeroKeepsTargetUnderZeroCells() {
        TMyBricks source(2, 2);
        source.Set(0, 0, 5);
        source.Set(1, 1, 6);
        TMyBricks target(4, 4);
        target.Fill(9);
        // The source is 5 0 over 0 6, and its cell (0, 0) lands on (1, 1). Its two zero cells let
        // the 9 underneath stand.
        target.Paste(1, 1, source, true);
        QCOMPARE(target.Get(1, 1), uint8_t(5));
        QCOMPARE(target.Get(2, 1), uint8_t(9));
        QCOMPARE(target.Get(1, 2), uint8_t(9));
        QCOMPARE(target.Get(2, 2), uint8_t(6));
        // Without the skip flag a zero is a value like any other and overwrites the 9.
        target.Paste(1, 1, source, false);
        QCOMPARE(target.Get(2, 1), uint8_t(0));
    }

    void pasteDropsCellsOutsideTarget() {
        const TMyBricks source = Numbered(3, 3);
        TMyBricks target(4, 4);
        // Source cell (x, y) goes to (x - 1, y + 2). Source column 0 falls off the left side and
        // source row 2 would land on row 4, below the target.
        target.Paste(-1, 2, source, false);
        QCOMPARE(target.Get(0, 2), source.Get(1, 0));
        QCOMPARE(target.Get(1, 3), source.Get(2, 1));
        QCOMPARE(target.Get(0, 0), uint8_t(0));
        // This cell would need source column 4, which does not exist, so paste leaves it as it
        // was.
        QCOMPARE(target.Get(3, 2), uint8_t(0));
    }

    void copyFromReadsWindowWithSourceWrapRule() {
        TMyBricks source = Numbered(3, 2);
        TMyBricks window(3, 2);
        // Window cell (x, y) reads source cell (x + 2, y + 1). Only (0, 0) hits the source, at its
        // last cell, which holds 6; the others read 0 because the source does not wrap yet.
        window.CopyFrom(2, 1, source, false);
        QCOMPARE(window.Get(0, 0), uint8_t(6));
        QCOMPARE(window.Get(1, 0), uint8_t(0));
        QCOMPARE(window.Get(0, 1), uint8_t(0));
        source.SetWrap(true);
        window.CopyFrom(2, 1, source, false);
        QCOMPARE(window.Get(0, 0), uint8_t(6));
        QCOMPARE(window.Get(1, 0), uint8_t(4)); // (3, 1) wraps to (0, 1)
        QCOMPARE(window.Get(0, 1), uint8_t(3)); // (2, 2) wraps to (2, 0)
        // The window keeps its own size; CopyFrom does not take over the source's dimensions as
        // Assign does.
        QCOMPARE(window.Width(), 3);
        QCOMPARE(window.Height(), 2);
    }

    void copyFromWithSkipZeroKeepsOldCells() {
        TMyBricks source(2, 1);
        source.Set(1, 0, 4);
        TMyBricks window(2, 1);
        window.Fill(8);
        // The source row is 0 4, so the first window cell keeps its 8 and the second is
        // overwritten.
        window.CopyFrom(0, 0, source, true);
        QCOMPARE(window.Get(0, 0), uint8_t(8));
        QCOMPARE(window.Get(1, 0), uint8_t(4));
    }

    void flipHorizontalMirrorsRowsAndTwiceRestores() {
        const TMyBricks original = Numbered(3, 2);
        TMyBricks grid = original;
        // The rows 1 2 3 and 4 5 6 become 3 2 1 and 6 5 4, so cell (2, 1) holds 4.
        grid.FlipHorizontal();
        QCOMPARE(grid.Get(0, 0), uint8_t(3));
        QCOMPARE(grid.Get(1, 0), uint8_t(2));
        QCOMPARE(grid.Get(2, 1), uint8_t(4));
        grid.FlipHorizontal();
        QVERIFY(grid == original);
    }

    void flipHorizontalOnWidthOneChangesNothing() {
        TMyBricks grid = Numbered(1, 4);
        const TMyBricks before = grid;
        grid.FlipHorizontal();
        QVERIFY(grid == before);
    }

    void flipVerticalMirrorsColumnsAndTwiceRestores() {
        const TMyBricks original = Numbered(2, 3);
        TMyBricks grid = original;
        // The rows 1 2, 3 4 and 5 6 change places to 5 6, 3 4 and 1 2. The order within a row
        // stays.
        grid.FlipVertical();
        QCOMPARE(grid.Get(0, 0), uint8_t(5));
        QCOMPARE(grid.Get(1, 1), uint8_t(4)); // middle row stays
        QCOMPARE(grid.Get(1, 2), uint8_t(2));
        grid.FlipVertical();
        QVERIFY(grid == original);
    }

    void flowFromLaysOutReadingOrderAndPadsLastRow() {
        TMyBricks source(43, 1);
        source.FillSequence(0);
        // With wrap on, reading past cell 42 of the source would give 0, 1, 2 again. The padding
        // must be 0 all the same.
        source.SetWrap(true);
        TMyBricks target(10, 5);
        // The value 99 shows whether the padding is really written: cells 43 to 49 have to become
        // 0, not stay 99.
        target.Fill(99);
        // 43 cells at 10 per row take five rows, the last with 3 cells and 7 zeros. The result is
        // the row after the last one used.
        QCOMPARE(target.FlowFrom(0, source), 5);
        for (int i = 0; i < 50; ++i)
            QCOMPARE(int(target.Get(i % 10, i / 10)), i < 43 ? i : 0);
        QVERIFY(source.Wrap()); // restored
    }

    void flowFromStartsAtGivenRowAndFollowsSourceRows() {
        const TMyBricks source = Numbered(3, 2); // 1..6
        TMyBricks target(4, 4);
        // The source runs on across its own row ends: target row 2 gets 1 2 3 4 and row 3 gets 5 6
        // 0 0. Row 4 is the next free one, even though it lies below the grid.
        QCOMPARE(target.FlowFrom(2, source), 4);
        QCOMPARE(target.Get(0, 1), uint8_t(0));
        QCOMPARE(target.Get(3, 2), uint8_t(4));
        QCOMPARE(target.Get(1, 3), uint8_t(6));
        QCOMPARE(target.Get(2, 3), uint8_t(0));
    }

    void flowFromEmptySourceReturnsStartRow() {
        TMyBricks target(4, 4);
        // Since no row is used, the start row comes back unchanged, and a caller can pass the
        // result on as the next start row.
        QCOMPARE(target.FlowFrom(3, TMyBricks()), 3);
        QVERIFY(target == TMyBricks(4, 4));
    }

    void brushDescriptionTexts_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "Brush: none";
        QTest::newRow("1") << 1 << "Brush: shotgun";
        QTest::newRow("2") << 2 << "Brush: grenade launcher";
        QTest::newRow("3") << 3 << "Brush: rocket launcher";
        QTest::newRow("4") << 4 << "Brush: shaft";
        QTest::newRow("5") << 5 << "Brush: railgun";
        QTest::newRow("6") << 6 << "Brush: plasma";
        QTest::newRow("7") << 7 << "Brush: bfg";
        QTest::newRow("8") << 8 << "Brush: ammo for machinegun";
        QTest::newRow("9") << 9 << "Brush: ammo for shotgun";
        QTest::newRow("10") << 10 << "Brush: ammo for grenade launcher";
        QTest::newRow("11") << 11 << "Brush: ammo for rocket launcher";
        QTest::newRow("12") << 12 << "Brush: ammo for shaft";
        QTest::newRow("13") << 13 << "Brush: ammo for railgun";
        QTest::newRow("14") << 14 << "Brush: ammo for plasma";
        QTest::newRow("15") << 15 << "Brush: ammo for bfg";
        QTest::newRow("16") << 16 << "Brush: shard (+5)";
        QTest::newRow("17") << 17 << "Brush: yellow armor (+50)";
        QTest::newRow("18") << 18 << "Brush: red armor (+100)";
        QTest::newRow("19") << 19 << "Brush: health +5";
        QTest::newRow("20") << 20 << "Brush: health +25";
        QTest::newRow("21") << 21 << "Brush: health +50";
        QTest::newRow("22") << 22 << "Brush: megahealth +100";
        QTest::newRow("23") << 23 << "Brush: powerup regeneration";
        QTest::newRow("24") << 24 << "Brush: powerup battlesuit";
        QTest::newRow("25") << 25 << "Brush: powerup haste";
        QTest::newRow("26") << 26 << "Brush: powerup quaddamage";
        QTest::newRow("27") << 27 << "Brush: powerup flight";
        QTest::newRow("28") << 28 << "Brush: powerup invisibility";
        QTest::newRow("29") << 29 << "Brush: grenade launcher for trix";
        QTest::newRow("30") << 30 << "Brush: rocket launcher for trix";
        QTest::newRow("31") << 31 << "Brush: lava";
        QTest::newRow("32") << 32 << "Brush: water";
        QTest::newRow("33") << 33 << "Brush: death area. kills player.";
        QTest::newRow("34") << 34 << "Brush: respawn. neutral";
        QTest::newRow("35") << 35 << "Brush: respawn. red team (CTF ONLY)";
        QTest::newRow("36") << 36 << "Brush: respawn. blu team (CTF ONLY)";
        QTest::newRow("37") << 37 << "Brush: empty brick";
        QTest::newRow("38") << 38 << "Brush: jumppad";
        QTest::newRow("39") << 39 << "Brush: strong jumppad";
        QTest::newRow("40") << 40 << "Brush: red flag";
        QTest::newRow("41") << 41 << "Brush: blue flag";
        QTest::newRow("42") << 42 << "Brush: domination point";
        // The items end at 42 and the bricks begin at 54. The values 43 to 53 between them have no
        // text of their own, so both ends and one value inside are tried.
        QTest::newRow("43 unknown") << 43 << "Brush: unknown";
        QTest::newRow("50 unknown") << 50 << "Brush: unknown";
        QTest::newRow("53 unknown") << 53 << "Brush: unknown";
        QTest::newRow("54 brick") << 54 << "Brush: brick";
        QTest::newRow("200 brick") << 200 << "Brush: brick";
        QTest::newRow("255 brick") << 255 << "Brush: brick";
        // The argument is an int and must not be cut to a byte: -1 would turn into 255, a brick,
        // and 256 into 0, "none".
        QTest::newRow("-1 unknown") << -1 << "Brush: unknown";
        QTest::newRow("256 unknown") << 256 << "Brush: unknown";
    }
    void brushDescriptionTexts() {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(BrushDescription(value), text);
    }

    void everyItemValueHasItsOwnDescription() {
        // The set drops repeated texts, so two values that share a description would leave fewer
        // than 43 entries.
        QSet<QString> seen;
        for (int v = 0; v <= 42; ++v) {
            const QString text = BrushDescription(v);
            QVERIFY(text.startsWith(QLatin1String("Brush: ")));
            QVERIFY(text != QLatin1String("Brush: unknown"));
            seen.insert(text);
        }
        QCOMPARE(seen.size(), 43);
    }
};

QTEST_APPLESS_MAIN(TestMyBricks)
#include "tst_MyBricks.moc"
