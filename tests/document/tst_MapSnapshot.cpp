// Tests of TMapSnapshot: it holds what Assign copies and gives it back, and
// a snapshot taken after another shares exactly the blocks an edit left.
#include "Map.h"
#include "MapSnapshot.h"

#include <QTest>

using namespace kestrel;

namespace {

void FillMap(TMap& map) {
    map.SetName(QStringLiteral("snapshot"));
    map.SetAuthor(QStringLiteral("tester"));
    map.Background = 4;
    map.ReservedByte = 9;
    map.StoredPaletteCount = 12;
    map.Resize(40, 25);
    map.Bricks().FillSequence(3);
    for (int i = 0; i < 30; ++i) {
        TObjectRecord record = DefaultRecord(1 + i % 10);
        record.X = uint16_t(i);
        record.Y = uint16_t(i % 7);
        map.AddObject()->FromRecord(record);
    }
    for (int i = 0; i < 50; ++i) {
        TLocation* location = map.AddLocation();
        location->SetX(i % 40);
        location->SetY(i % 25);
        location->SetText(QStringLiteral("spot %1").arg(i));
    }
}

template <typename T> void Append(QByteArray& out, const T& record) {
    out.append(reinterpret_cast<const char*>(&record), qsizetype(sizeof(T)));
}

// Everything a snapshot holds, in a form that compares: the header record,
// the bricks, the object and the location records.
QByteArray Content(const TMap& map) {
    QByteArray out;
    TMapHeader header;
    map.ToHeader(header);
    Append(out, header);
    out.append(reinterpret_cast<const char*>(map.Bricks().Data()),
               qsizetype(map.Width()) * map.Height());
    for (int i = 0; i < map.ObjectCount(); ++i)
        Append(out, map.GetObject(i)->ToRecord());
    for (int i = 0; i < map.LocationCount(); ++i)
        Append(out, map.GetLocation(i)->ToRecord());
    return out;
}

} // namespace

class TestMapSnapshot : public QObject {
    Q_OBJECT

private slots:
    void restoresWhatAssignCopies_data() {
        QTest::addColumn<bool>("filled");
        QTest::newRow("new map") << false;
        QTest::newRow("map with objects and locations") << true;
    }
    void restoresWhatAssignCopies() {
        QFETCH(bool, filled);
        TMap map;
        if (filled)
            FillMap(map);
        const TMapSnapshot snapshot(map);
        TMap restored;
        restored.Resize(3, 3);
        restored.AddLocation();
        restored.Assign(snapshot);
        QCOMPARE(Content(restored), Content(map));
        QCOMPARE(snapshot.ObjectCount(), map.ObjectCount());
        QCOMPARE(snapshot.LocationCount(), map.LocationCount());
        QCOMPARE(snapshot.GetBrick(1, 0), map.GetBrick(1, 0));
        QCOMPARE(snapshot.GetBrick(-1, 0), uint8_t(0));
        QCOMPARE(snapshot.GetBrick(map.Width(), 0), uint8_t(0));
    }

    void restoringBringsBackThePalette_data() {
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<bool>("present");
        QTest::newRow("recorded without one: removed") << false << true;
        QTest::newRow("recorded with one: back") << true << false;
        QTest::newRow("recorded with the same one: kept") << true << true;
    }
    void restoringBringsBackThePalette() {
        QFETCH(bool, recorded);
        QFETCH(bool, present);
        TMap map;
        FillMap(map);
        const QImage picture(64, 32, QImage::Format_RGB32);
        if (recorded) {
            map.SetPalette(picture, QByteArray("BM the file"));
            map.Palette()->SetTransparent(true);
            map.Palette()->SetTransparentColor(0x00FF00);
            map.Palette()->SetTileCount(5);
        }
        const TMapSnapshot snapshot(map);
        TMap target;
        if (present)
            target.SetPalette(recorded ? picture : QImage(96, 16, QImage::Format_RGB32));
        const qint64 key = target.HasPalette() ? target.Palette()->Bitmap().cacheKey() : 0;
        target.Assign(snapshot);
        QCOMPARE(target.HasPalette(), recorded);
        QVERIFY(TMapSnapshot(target).SameContent(snapshot));
        if (!recorded)
            return;
        const TBrickPalette& p = *target.Palette();
        QCOMPARE(p.Bitmap().size(), QSize(64, 32));
        QCOMPARE(p.SourceFile(), QByteArray("BM the file"));
        QVERIFY(p.Transparent());
        QCOMPARE(p.TransparentColor(), 0x00FF00u);
        QCOMPARE(p.TileCount(), 5);
        // The picture is shared, not copied.
        QCOMPARE(p.Bitmap().cacheKey(), picture.cacheKey());
        if (present)
            QCOMPARE(p.Bitmap().cacheKey(), key);
    }

    // A palette changed by the dialog is another state; one left alone is
    // shared with the snapshot before.
    void thePaletteIsPartOfTheContentAndShared() {
        TMap map;
        FillMap(map);
        map.SetPalette(QImage(320, 64, QImage::Format_RGB32));
        const TMapSnapshot first(map);
        map.SetBrick(0, 0, 77);
        const TMapSnapshot second(map, &first);
        QCOMPARE(second.Palette().Bitmap.cacheKey(), first.Palette().Bitmap.cacheKey());
        QVERIFY(second.BytesBeyond(&first) < 320 * 64);
        QVERIFY(first.BytesBeyond(nullptr) >= 320 * 64 * 4);
        map.Palette()->SetTransparent(true);
        QVERIFY(!TMapSnapshot(map, &second).SameContent(second));
        map.Palette()->SetTransparent(false);
        QVERIFY(TMapSnapshot(map, &second).SameContent(second));
        map.RemovePalette();
        QVERIFY(!TMapSnapshot(map, &second).SameContent(second));
    }

    void sharesTheBlocksAnEditLeftAlone_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("gridShared");
        QTest::addColumn<bool>("objectsShared");
        QTest::addColumn<bool>("locationsShared");
        QTest::newRow("nothing") << "none" << true << true << true;
        QTest::newRow("a brick") << "brick" << false << true << true;
        QTest::newRow("an object") << "object" << true << false << true;
        QTest::newRow("a location") << "location" << true << true << false;
        QTest::newRow("a location added") << "add location" << true << true << false;
    }
    void sharesTheBlocksAnEditLeftAlone() {
        QFETCH(QString, edit);
        QFETCH(bool, gridShared);
        QFETCH(bool, objectsShared);
        QFETCH(bool, locationsShared);
        TMap map;
        FillMap(map);
        const TMapSnapshot before(map);
        if (edit == QLatin1String("brick"))
            map.SetBrick(39, 24, 200);
        else if (edit == QLatin1String("object"))
            map.GetObject(29)->Y = 20;
        else if (edit == QLatin1String("location"))
            map.GetLocation(49)->SetText(QStringLiteral("moved"));
        else if (edit == QLatin1String("add location"))
            map.AddLocation();
        const TMapSnapshot after(map, &before);
        QCOMPARE(after.Grid().constData() == before.Grid().constData(), gridShared);
        QCOMPARE(after.ObjectRecords().constData() == before.ObjectRecords().constData(),
                 objectsShared);
        QCOMPARE(after.LocationRecords().constData() == before.LocationRecords().constData(),
                 locationsShared);
        const qint64 own = after.Grid().size() * !gridShared +
                           after.ObjectRecords().size() * !objectsShared +
                           after.LocationRecords().size() * !locationsShared;
        QCOMPARE(after.BytesBeyond(&before) - qint64(sizeof(TMapSnapshot)), own);
        TMap restored;
        restored.Assign(after);
        QCOMPARE(Content(restored), Content(map));
    }
};

QTEST_GUILESS_MAIN(TestMapSnapshot)
#include "tst_MapSnapshot.moc"
