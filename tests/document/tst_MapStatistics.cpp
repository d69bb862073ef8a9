// Tests of the map's statistics on maps whose counts are worked out by
// hand: bricks of every value, objects by kind, locations, the items of
// each half (the middle column of an odd width in neither) and the
// asymmetry of the three mirrors.
#include "BrickRows.h"
#include "MapStatistics.h"

#include <QTest>

using namespace kestrel;

namespace {

using TCounts = QMap<int, int>;

// The non-zero entries of a count table.
template <size_t N> TCounts Present(const std::array<int, N>& counts) {
    // Turns a table indexed by value into a map that lists just the values that occur. An expected
    // table must therefore leave out zero counts, since an entry with 0 would make the comparison
    // fail.
    TCounts present;
    for (size_t value = 0; value < N; ++value)
        if (counts[value] != 0)
            present[int(value)] = counts[value];
    return present;
}

void AddObject(TMap& map, int kind) {
    TMapObject* o = map.AddObject();
    // The record comes first because it brings a kind of its own. Setting the kind afterwards
    // makes the object hold the number asked for, even one such as 12.
    o->FromRecord(DefaultRecord(kind));
    o->SetKind(uint8_t(kind));
}

} // namespace

class TestMapStatistics : public QObject {
    Q_OBJECT

private slots:
    void countsOfHandWorkedMaps_data();
    void countsOfHandWorkedMaps();
    void objectsByKindAndLocations();
};

void TestMapStatistics::countsOfHandWorkedMaps_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<TCounts>("bricks");
    QTest::addColumn<TCounts>("left");
    QTest::addColumn<TCounts>("right");
    QTest::addColumn<QList<int>>("asymmetry"); // left-right, top-bottom, half-turn
    // Left-right, "a" against "y" in the second row gives 2 cells and the lone "r" on the axis 1,
    // since its team swaps: 3. Top-bottom, R, a and B of the first row differ from the third: 3
    // pairs, 6 cells. The half-turn has these 6 and the pair "a" and "y": 8.
    QTest::newRow("odd width: the middle column in neither half")
        << QStringList{"R#a#B", "sa.ys", "##r##"}
        << TCounts{{0, 1}, {1, 2}, {17, 1}, {18, 2}, {35, 1}, {36, 1}, {40, 1}, {54, 6}}
        << TCounts{{1, 1}, {18, 1}, {35, 1}} << TCounts{{1, 1}, {17, 1}, {36, 1}}
        << QList<int>{3, 6, 8};
    // With one row, top-bottom maps each cell to itself, so R and B both differ from their own
    // swapped brick: 2. Left-right and half-turn pair R with B and give 0.
    QTest::newRow("even width, teams mirrored")
        << QStringList{"aRBa"} << TCounts{{18, 2}, {35, 1}, {36, 1}} << TCounts{{18, 1}, {35, 1}}
        << TCounts{{18, 1}, {36, 1}} << QList<int>{0, 2, 0};
    QTest::newRow("one empty cell")
        << QStringList{"."} << TCounts{{0, 1}} << TCounts{} << TCounts{} << QList<int>{0, 0, 0};
    // Bricks 54 and 182 are counted among the bricks but in neither table of items. The half-turn
    // pairs equal corners, while the other two mirrors pair "#" with "w" in all four cells.
    QTest::newRow("walls are no items") << QStringList{"#w", "w#"} << TCounts{{54, 2}, {182, 2}}
                                        << TCounts{} << TCounts{} << QList<int>{4, 4, 0};
}

void TestMapStatistics::countsOfHandWorkedMaps() {
    QFETCH(QStringList, rows);
    QFETCH(TCounts, bricks);
    QFETCH(TCounts, left);
    QFETCH(TCounts, right);
    QFETCH(QList<int>, asymmetry);
    TMap map;
    brick_rows::Draw(map, rows);
    const TMapStatistics stats = MapStatisticsOf(map);
    QCOMPARE(Present(stats.Bricks), bricks);
    QCOMPARE(Present(stats.LeftItems), left);
    QCOMPARE(Present(stats.RightItems), right);
    QCOMPARE(stats.AsymmetryOf(TMirror::LeftRight), asymmetry[0]);
    QCOMPARE(stats.AsymmetryOf(TMirror::TopBottom), asymmetry[1]);
    QCOMPARE(stats.AsymmetryOf(TMirror::HalfTurn), asymmetry[2]);
    QCOMPARE(stats.AsymmetryOf(TMirror::Off), 0);
}

void TestMapStatistics::objectsByKindAndLocations() {
    TMap map;
    map.Resize(20, 10);
    AddObject(map, okTeleport);
    AddObject(map, okButton);
    AddObject(map, okTeleport);
    AddObject(map, okTrigger);
    AddObject(map, 12); // a kind only a damaged file holds
    map.AddLocation();
    map.AddLocation();
    const TMapStatistics stats = MapStatisticsOf(map);
    // The key is the kind and the value the count: two teleports, one button, one trigger and the
    // one object of kind 12, which must be counted under its own number.
    const std::map<int, int> expected{{1, 2}, {2, 1}, {4, 1}, {12, 1}};
    QVERIFY(stats.Objects == expected);
    QCOMPARE(stats.Locations, 2);
    // Nothing was drawn, so the 20 * 10 = 200 cells are all brick 0.
    QCOMPARE(stats.Bricks[0], 200);
}

QTEST_APPLESS_MAIN(TestMapStatistics)
#include "tst_MapStatistics.moc"
