// Tests of the overview's miniature: bricks in their main colours, objects
// as outlines, and updates that redraw only what changed yet end with the
// picture a fresh one draws.
#include "OverviewPicture.h"

#include <QGuiApplication>
#include <QTest>

using namespace kestrel;

namespace {

// Builds maps in memory, changes them, and checks both the rectangles that Update returns and the
// image it leaves. A picture remembers the map between calls: its first update covers everything,
// a later one returns only what differs, in picture pixels, that is cells times scale. The tests
// of later updates also compare with Fresh, which draws the same map from nothing, so a stale
// pixel is found even when the rectangles are right.
constexpr QRgb White = 0xFFFFFFFF;

// Mixes empty cells with bricks 54 to 153: cell (3, 4) has 33 % 4 = 1 and gets 54 + 7 = 61, while
// (39, 29) has 360 % 4 = 0 and stays empty. Bricks 200 and 201 do not occur, so painting them
// later is a real change.
void Fill(TMap& map) {
    map.Resize(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            map.SetBrick(x, y, uint8_t((x * 7 + y * 3) % 4 == 0 ? 0 : 54 + (x + y) % 100));
}

// The object stays the map's: callers may change it through the pointer, but remove it with
// DeleteObject.
TMapObject* Add(TMap& map, int kind, int x, int y) {
    TMapObject* object = map.AddObject();
    object->FromRecord(DefaultRecord(kind));
    object->SetX(x);
    object->SetY(y);
    return object;
}

QImage Fresh(const TMap& map, int scale) {
    TOverviewPicture picture(scale);
    picture.Update(map);
    return picture.Image();
}

} // namespace

class TstOverviewPicture : public QObject {
    Q_OBJECT
private slots:
    void bricksShowTheirMainColourAtEveryScale_data() {
        QTest::addColumn<int>("scale");
        QTest::newRow("one pixel a brick") << 1;
        QTest::newRow("two pixels a brick") << 2;
    }
    void bricksShowTheirMainColourAtEveryScale() {
        QFETCH(int, scale);
        TMap map;
        Fill(map);
        TOverviewPicture picture(scale);
        QCOMPARE(picture.Update(map), QList<QRect>{QRect(0, 0, 40 * scale, 30 * scale)});
        QCOMPARE(picture.Image().size(), QSize(40 * scale, 30 * scale));
        for (const QPoint cell : {QPoint(3, 4), QPoint(0, 0), QPoint(39, 29)}) {
            const QRgb expected = picture.BrickColor(map.GetBrick(cell.x(), cell.y()), false);
            // Looks at the right end of the cell's top row, (79, 58) for cell (39, 29) at scale 2,
            // so a block filled only at its first pixel fails.
            QCOMPARE(picture.Image().pixel(cell.x() * scale + scale - 1, cell.y() * scale),
                     expected);
        }
        // Walls are not the background; an empty cell is.
        QVERIFY(picture.BrickColor(60, false) != picture.BrickColor(0, false));
        QCOMPARE(picture.BrickColor(0, false), QRgb(0xFF000000));
    }

    void objectsAreOutlined() {
        TMap map;
        Fill(map);
        TMapObject* door = Add(map, okDoor, 10, 10); // four cells across
        door->SetProp(propLength, 4);
        TOverviewPicture picture(2);
        picture.Update(map);
        // At two pixels a cell the door covers (20, 20) to (27, 21): its first corner, its last
        // corner and a point on the top edge.
        QCOMPARE(picture.Image().pixel(20, 20), White);
        QCOMPARE(picture.Image().pixel(27, 21), White);
        QCOMPARE(picture.Image().pixel(24, 20), White);
    }

    void aPaintedCellRedrawsThatCellOnly() {
        TMap map;
        Fill(map);
        Add(map, okButton, 5, 5);
        TOverviewPicture picture(2);
        picture.Update(map);
        // With nothing changed since the first update there is nothing to report.
        QVERIFY(picture.Update(map).isEmpty());
        map.SetBrick(7, 3, 200);
        QCOMPARE(picture.Update(map), QList<QRect>{QRect(14, 6, 2, 2)});
        QCOMPARE(picture.Image(), Fresh(map, 2));
    }

    // While a brick tool paints, the window looks only at the cells the view
    // shows; a later whole update catches what lay outside them.
    void anUpdateOfSomeCellsLooksOnlyThere() {
        TMap map;
        Fill(map);
        TOverviewPicture picture(2);
        picture.Update(map);
        map.SetBrick(2, 2, 200);
        map.SetBrick(30, 20, 201);
        // Cell (30, 20) lies outside the given cells. It must stay pending, not be noted as drawn,
        // or the next update would miss it.
        QCOMPARE(picture.Update(map, {0, 0, 9, 9}, false), QList<QRect>{QRect(4, 4, 2, 2)});
        QCOMPARE(picture.Update(map), QList<QRect>{QRect(60, 40, 2, 2)});
        QCOMPARE(picture.Image(), Fresh(map, 2));
    }

    void aMovedObjectRedrawsWhereItWasAndIs() {
        TMap map;
        Fill(map);
        TMapObject* area = Add(map, okAreaPain, 4, 4);
        Add(map, okDoor, 20, 20);
        TOverviewPicture picture(2);
        picture.Update(map);
        const QRect before(8, 8, area->GetProp(propLengthX) * 2, area->GetProp(propLengthY) * 2);
        // Eight cells to the right, 16 pixels at this scale. The old place is expected first in
        // the list, then the new one.
        area->SetX(12);
        const QList<QRect> changed = picture.Update(map);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed[0], before);
        QCOMPARE(changed[1], before.translated(16, 0));
        QCOMPARE(picture.Image(), Fresh(map, 2));
        // A deleted object leaves no outline behind.
        map.DeleteObject(area);
        picture.Update(map);
        QCOMPARE(picture.Image(), Fresh(map, 2));
    }

    void aNewSizeDrawsEverything() {
        TMap map;
        Fill(map);
        TOverviewPicture picture(1);
        picture.Update(map);
        // Wider but shorter than before, so the picture has to grow one way and shrink the other.
        map.Resize(50, 20);
        QCOMPARE(picture.Update(map), QList<QRect>{QRect(0, 0, 50, 20)});
        QCOMPARE(picture.Image(), Fresh(map, 1));
    }
};

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TstOverviewPicture test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_OverviewPicture.moc"
