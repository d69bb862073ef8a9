// Tests of TBrickReplace: pairs applied at once (a swap is two pairs), the
// area clipped to the grid, counts of what is found and what changes, and
// the marks the highlight draws.
#include "BrickReplace.h"

#include <QTest>

using namespace kestrel;

namespace {

using TPairs = QList<QPair<int, int>>;

// A 6 x 4 grid from rows of text: each character is a value, '.' is 0,
// 'a' 35, 'b' 36, 'c' 54.
TBrickGrid GridOf(const QStringList& rows) {
    // The first row sets the width, so there must be at least one row and the others must be as
    // long.
    TBrickGrid grid(int(rows.first().size()), int(rows.size()));
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            const QChar c = rows[y][x];
            grid.Set(x, y, c == u'a' ? 35 : c == u'b' ? 36 : c == u'c' ? 54 : 0);
        }
    return grid;
}

// The reverse of GridOf. A value outside the four shows as '?', so a wrong write can't pass for an
// empty cell.
QStringList RowsOf(const TBrickGrid& grid) {
    QStringList rows;
    for (int y = 0; y < grid.Height(); ++y) {
        QString row;
        for (int x = 0; x < grid.Width(); ++x) {
            const int v = grid.Get(x, y);
            row += v == 35 ? u'a' : v == 36 ? u'b' : v == 54 ? u'c' : v == 0 ? u'.' : u'?';
        }
        rows << row;
    }
    return rows;
}

// Holds four cells of 35, three of 36, three of 54 and fourteen empty ones; the expected counts in
// the tables follow from these.
const QStringList Start = {"aab...", //
                           "b..c.a", //
                           "..cc.b", //
                           "a....."};

TBrickReplace ReplaceOf(const TPairs& pairs) {
    TBrickReplace replace;
    // The result of Add is dropped here, so a table row that gave one value two different targets
    // would quietly keep just the first.
    for (const auto& [from, to] : pairs)
        replace.Add(uint8_t(from), uint8_t(to));
    return replace;
}

} // namespace

// The table cases start from the same small grid, and each compares the returned numbers with the
// cells as well.
class TestBrickReplace : public QObject {
    Q_OBJECT

private slots:
    void applyWritesEveryPairAtOnce_data() {
        QTest::addColumn<TPairs>("pairs");
        QTest::addColumn<TCellRect>("area");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("changed");
        // Corners are inclusive, so (5, 3) is the last cell of the 6 x 4 grid.
        const TCellRect whole{0, 0, 5, 3};
        QTest::newRow("one pair, whole grid")
            << TPairs{{35, 54}} << whole << QStringList{"ccb...", "b..c.c", "..cc.b", "c....."}
            << 4;
        // Four cells of 35 and three of 36 trade places, seven changes. Pairs applied one after
        // the other would leave all seven with the same value.
        QTest::newRow("swap") << TPairs{{35, 36}, {36, 35}} << whole
                              << QStringList{"bba...", "a..c.b", "..cc.a", "b....."} << 7;
        // Each cell is looked up once by its old value: a 35 that has become 36 must not go on to
        // 54.
        QTest::newRow("chain does not run on: a to b, b to c")
            << TPairs{{35, 36}, {36, 54}} << whole
            << QStringList{"bbc...", "c..c.b", "..cc.c", "b....."} << 7;
        // Columns 1 to 3 of rows 0 to 2 hold one 35 and three 54s, which makes four changes; the
        // 36 at (2, 0) has no pair and stays.
        QTest::newRow("area, inclusive corners")
            << TPairs{{35, 0}, {54, 36}} << TCellRect{1, 0, 3, 2}
            << QStringList{"a.b...", "b..b.a", "..bb.b", "a....."} << 4;
        // Clipping leaves columns 4 and 5 of rows 2 and 3, where the only 36 is at (5, 2).
        QTest::newRow("area past the grid is clipped")
            << TPairs{{36, 0}} << TCellRect{4, 2, 40, 90}
            << QStringList{"aab...", "b..c.a", "..cc..", "a....."} << 1;
        QTest::newRow("area off the grid changes nothing")
            << TPairs{{35, 0}} << TCellRect{6, 0, 9, 3} << Start << 0;
        QTest::newRow("nothing matched") << TPairs{{200, 1}} << whole << Start << 0;
        // Three cells match, but writing 54 over 54 doesn't count as a change.
        QTest::newRow("pair to itself finds but changes nothing")
            << TPairs{{54, 54}} << whole << Start << 0;
        QTest::newRow("empty cells can be replaced")
            << TPairs{{0, 54}} << TCellRect{0, 3, 5, 3}
            << QStringList{"aab...", "b..c.a", "..cc.b", "accccc"} << 5;
    }
    void applyWritesEveryPairAtOnce() {
        QFETCH(TPairs, pairs);
        QFETCH(TCellRect, area);
        QFETCH(QStringList, expected);
        QFETCH(int, changed);
        TBrickGrid grid = GridOf(Start);
        const TBrickReplace replace = ReplaceOf(pairs);
        // This has to come before Apply, which alters the grid; on the untouched grid both must
        // give the same number.
        QCOMPARE(replace.CountChanges(grid, area), changed);
        QCOMPARE(replace.Apply(grid, area), changed);
        QCOMPARE(RowsOf(grid), expected);
    }

    void countsAndMarksFollowTheArea_data() {
        QTest::addColumn<TPairs>("pairs");
        QTest::addColumn<TCellRect>("area");
        QTest::addColumn<QStringList>("marked");
        const TCellRect whole{0, 0, 5, 3};
        QTest::newRow("one value")
            << TPairs{{54, 1}} << whole << QStringList{"......", "...x..", "..xx..", "......"};
        QTest::newRow("two values") << TPairs{{35, 36}, {36, 35}} << whole
                                    << QStringList{"xxx...", "x....x", ".....x", "x....."};
        // The area leaves out column 0 and row 3, so of the four cells of 35 only (1, 0) and (5,
        // 1) are marked.
        QTest::newRow("area") << TPairs{{35, 0}} << TCellRect{1, 0, 5, 2}
                              << QStringList{".x....", ".....x", "......", "......"};
        QTest::newRow("a pair to itself is found")
            << TPairs{{36, 36}} << whole << QStringList{"..x...", "x.....", ".....x", "......"};
        QTest::newRow("no pairs") << TPairs{} << whole
                                  << QStringList{"......", "......", "......", "......"};
    }
    void countsAndMarksFollowTheArea() {
        QFETCH(TPairs, pairs);
        QFETCH(TCellRect, area);
        QFETCH(QStringList, marked);
        const TBrickGrid grid = GridOf(Start);
        const TBrickReplace replace = ReplaceOf(pairs);
        // The marks start with the wrong size and full of 7s. Mark must give them the grid's size
        // and clear them, as any 7 left over would be drawn as 'x'.
        TBrickGrid marks(2, 2);
        marks.Fill(7);
        const int count = replace.Mark(grid, area, marks);
        QCOMPARE(marks.Width(), grid.Width());
        QCOMPARE(marks.Height(), grid.Height());
        QStringList rows;
        int expected = 0;
        for (int y = 0; y < marks.Height(); ++y) {
            QString row;
            for (int x = 0; x < marks.Width(); ++x)
                row += marks.Get(x, y) ? u'x' : u'.';
            // The expected count comes from the marks themselves, which ties the result of Mark
            // and CountMatches to what is drawn.
            expected += int(row.count(u'x'));
            rows << row;
        }
        QCOMPARE(rows, marked);
        QCOMPARE(count, expected);
        QCOMPARE(replace.CountMatches(grid, area), expected);
    }

    void markingAnAreaLeavesTheOtherMarks() {
        const TBrickGrid grid = GridOf(Start);
        // These marks already have the grid's size, so Mark rewrites only the area: 1 for a match,
        // 0 for other cells in it, and the old 9 everywhere outside.
        TBrickGrid marks(grid.Width(), grid.Height());
        marks.Fill(9);
        TBrickReplace replace;
        replace.Add(54, 54);
        // The 2 x 2 area holds 54 at (3, 1), (2, 2) and (3, 2). The pair maps 54 to itself and
        // still marks, since marking asks what is found, not what changes.
        QCOMPARE(replace.Mark(grid, TCellRect{2, 1, 3, 2}, marks), 3);
        QCOMPARE(int(marks.Get(3, 1)), 1);
        QCOMPARE(int(marks.Get(2, 1)), 0);
        QCOMPARE(int(marks.Get(1, 1)), 9);
        QCOMPARE(int(marks.Get(3, 3)), 9);
    }

    void aValueTakesOnePairOnly() {
        TBrickReplace replace;
        QVERIFY(replace.Add(35, 36));
        QVERIFY(replace.Add(35, 36)); // the same pair again is harmless
        // A second target for 35 is refused and the first one stays in force.
        QVERIFY(!replace.Add(35, 54));
        QCOMPARE(replace.PairCount(), 1);
        QCOMPARE(int(replace.Result(35)), 36);
        QVERIFY(replace.Matches(35));
        QVERIFY(!replace.Matches(36));
        // A value without a pair maps to itself.
        QCOMPARE(int(replace.Result(36)), 36);
    }

    void fullMapWithEveryValue() {
        // Cells of all 256 values: each pair v -> 255 - v swaps the halves.
        TBrickGrid grid(255, 255);
        // The 65025 cells run through all 256 values many times over.
        grid.FillSequence(0);
        TBrickReplace replace;
        for (int v = 0; v < 256; ++v)
            QVERIFY(replace.Add(uint8_t(v), uint8_t(255 - v)));
        const TBrickGrid before = grid;
        QCOMPARE(replace.CountMatches(grid, TBrickReplace::Whole(grid)), 255 * 255);
        // v and 255 - v are never equal, as their sum is odd, so each matched cell also changes
        // and both counts are 255 * 255.
        QCOMPARE(replace.Apply(grid, TBrickReplace::Whole(grid)), 255 * 255);
        // Steps of 17 and 13 sample 15 rows by 20 columns. Cell (13, 17), for example, held 4348 %
        // 256 = 252 and now holds 3.
        for (int y = 0; y < 255; y += 17)
            for (int x = 0; x < 255; x += 13)
                QCOMPARE(int(grid.Get(x, y)), 255 - before.Get(x, y));
    }
};

QTEST_APPLESS_MAIN(TestBrickReplace)
#include "tst_BrickReplace.moc"
