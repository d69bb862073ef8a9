// The copy "Run QZR From Here" hands the game: the map as the window shows
// it (palette, floating block dropped in) without touching the document,
// every respawn taken out and one neutral respawn at the start cell.
#include "PlayCopy.h"
#include "TestHost.h"

#include <QImage>
#include <QTest>

using namespace kestrel;

namespace {

// The rig starts from an empty walled 12 x 10 map. ResetHistory comes last, so entry counts taken
// in a test start from the finished map.
struct TRig : TUserRig {
    TRig() {
        E.Map.Resize(12, 10);
        E.Map.FillBorder(182);
        E.ResetHistory();
    }
};

// Scans row by row from the top and left to right within a row, so an expected list with several
// cells has to be in that order.
QList<QPoint> CellsHolding(const TMap& map, bool (*test)(int)) {
    QList<QPoint> cells;
    for (int y = 0; y < map.Height(); ++y)
        for (int x = 0; x < map.Width(); ++x)
            if (test(map.GetBrick(x, y)))
                cells << QPoint(x, y);
    return cells;
}

} // namespace

class TstPlayCopy : public QObject {
    Q_OBJECT
private slots:
    void startCell_isTheCellOrTheNearestEmptyOneBelow_data();
    void startCell_isTheCellOrTheNearestEmptyOneBelow();
    void respawns_areReplacedByOneNeutralRespawn();
    void shownMap_dropsTheFloatingBlockIntoTheCopyOnly();
    void shownMap_keepsThePalette();
};

void TstPlayCopy::startCell_isTheCellOrTheNearestEmptyOneBelow_data() {
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QPoint>("start"); // (-1, -1): none
    QTest::newRow("empty cell") << QPoint(4, 3) << QPoint(4, 3);
    // The wall at x = 5 fills rows 2 to 4, so the search goes down from row 2 and stops at row 5.
    QTest::newRow("wall: below it") << QPoint(5, 2) << QPoint(5, 5);
    QTest::newRow("item: below it") << QPoint(6, 4) << QPoint(6, 5);
    // A respawn does not block the start: it is taken out anyway, so its own cell counts as empty.
    QTest::newRow("respawn: the same cell") << QPoint(2, 6) << QPoint(2, 6);
    QTest::newRow("border wall: the first row inside") << QPoint(3, 0) << QPoint(3, 1);
    // Rows 3 to 8 of column 8 are filled and row 9 is the border, so the search runs out of cells.
    QTest::newRow("walls down to the bottom") << QPoint(8, 3) << QPoint(-1, -1);
    QTest::newRow("bottom wall") << QPoint(4, 9) << QPoint(-1, -1);
    QTest::newRow("beyond the map") << QPoint(12, 3) << QPoint(-1, -1);
}

void TstPlayCopy::startCell_isTheCellOrTheNearestEmptyOneBelow() {
    QFETCH(QPoint, cursor);
    QFETCH(QPoint, start);
    TMap map;
    map.Resize(12, 10);
    map.FillBorder(182);
    map.FillRect(5, 2, 5, 4, 60);
    map.SetBrick(6, 4, 22);
    map.SetBrick(2, 6, 35);
    map.FillRect(8, 3, 8, 8, 200);
    const std::optional<QPoint> placed = PutPlayRespawn(map, cursor.x(), cursor.y());
    // An empty result becomes (-1, -1), which the data rows use for no start.
    QCOMPARE(placed.value_or(QPoint(-1, -1)), start);
    if (placed)
        QCOMPARE(map.GetBrick(start.x(), start.y()), uint8_t(34));
}

void TstPlayCopy::respawns_areReplacedByOneNeutralRespawn() {
    TMap map;
    map.Resize(12, 10);
    map.SetBrick(3, 8, 34);
    map.SetBrick(5, 5, 35);
    map.SetBrick(7, 7, 36);
    map.SetBrick(9, 2, 40); // a flag stays
    QCOMPARE(PutPlayRespawn(map, 6, 2), std::optional<QPoint>(QPoint(6, 2)));
    // The old respawns hold 34, 35 and 36; comparing the whole list proves that all three are gone
    // and that just one was put in.
    QCOMPARE(CellsHolding(map, IsRespawnBrick), QList<QPoint>{QPoint(6, 2)});
    QCOMPARE(map.GetBrick(6, 2), uint8_t(34));
    QCOMPARE(map.GetBrick(9, 2), uint8_t(40));
}

void TstPlayCopy::shownMap_dropsTheFloatingBlockIntoTheCopyOnly() {
    TRig r;
    r.E.Map.FillRect(2, 2, 3, 3, 60);
    r.E.Execute(TCmd::Pen);
    r.User.Stroke({{2, 2}, {3, 3}}, ssCtrl); // lift the block
    // The drag moves the 2 x 2 block by (4, 3): its top left cell goes from (2, 2) to (6, 5), its
    // bottom right one to (7, 6).
    r.User.Stroke({{2, 2}, {6, 5}});         // and carry it off
    QCOMPARE(r.E.State.EditMode, emBrickArray);
    // Bytes and entry count are taken while the block floats, so the checks below would catch a
    // copy that dropped it into the document.
    const QByteArray document = DocumentBytes(r.E.Map);
    const int entries = r.E.History.Count();
    TMap copy;
    CopyShownMap(r.E, copy);
    QCOMPARE(copy.GetBrick(6, 5), uint8_t(60));
    QCOMPARE(copy.GetBrick(7, 6), uint8_t(60));
    QCOMPARE(copy.GetBrick(2, 2), uint8_t(0));
    QCOMPARE(DocumentBytes(r.E.Map), document);
    QCOMPARE(r.E.Map.GetBrick(6, 5), uint8_t(0));
    QCOMPARE(r.E.State.EditMode, emBrickArray);
    QCOMPARE(r.E.State.FloatBricks.Width(), 2);
    QCOMPARE(r.E.History.Count(), entries);
}

void TstPlayCopy::shownMap_keepsThePalette() {
    TRig r;
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    r.E.Map.SetPalette(picture);
    r.E.Map.Palette()->SetTileCount(3);
    TMap copy;
    CopyShownMap(r.E, copy);
    QVERIFY(copy.HasPalette());
    QCOMPARE(copy.Palette()->TileCount(), 3);
    QCOMPARE(copy.Palette()->Bitmap(), picture);
    QCOMPARE(WriteMapData(copy), WriteMapData(r.E.Map));
}

QTEST_GUILESS_MAIN(TstPlayCopy)
#include "tst_PlayCopy.moc"
