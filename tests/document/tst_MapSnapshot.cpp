// Tests of TMapSnapshot: it holds what Assign copies and gives it back, and
// a snapshot taken after another shares exactly the blocks an edit left;
// every change of an object or location list gives the list a new stamp,
// and copies carry the stamps along.
#include "Map.h"
#include "MapSnapshot.h"

#include <QTest>

using namespace kestrel;

namespace {

// Builds the content the tests below change and compare. They reach into it by index, up to object
// 29, location 49 and cell (39, 24), so the counts and the size 40 x 25 must not shrink without
// changing those tests.
void FillMap(TMap& map) {
    map.SetName(QStringLiteral("snapshot"));
    map.SetAuthor(QStringLiteral("tester"));
    map.Background = 4;
    map.ReservedByte = 9;
    map.StoredPaletteCount = 12;
    map.Resize(40, 25);
    map.Bricks().FillSequence(3);
    for (int i = 0; i < 30; ++i) {
        // The kinds run from 1 to 10 and then start again, so the 30 objects hold three of each
        // kind and do not stand in order of kind.
        TObjectRecord record = DefaultRecord(1 + i % 10);
        // The position follows from the index, which the tests rely on: object 1 has X 1, object 3
        // stands at (3, 3) and object 20 at (20, 6).
        record.X = uint16_t(i);
        record.Y = uint16_t(i % 7);
        map.AddObject()->FromRecord(record);
    }
    for (int i = 0; i < 50; ++i) {
        TLocation* location = map.AddLocation();
        // Location 7 stands at (7, 7) and location 9 at (9, 9), so the values Edit gives to
        // location 7 differ from those it has.
        location->SetX(i % 40);
        location->SetY(i % 25);
        location->SetText(QStringLiteral("spot %1").arg(i));
    }
}

// Copies the bytes of the record as they lie in memory. T therefore has to be a plain record: a
// pointer in it would make equal contents compare as different.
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
    // Takes the grid as one run of Width() * Height() bytes, 1000 for the map of FillMap, so the
    // size of the map decides how much is read.
    out.append(reinterpret_cast<const char*>(map.Bricks().Data()),
               qsizetype(map.Width()) * map.Height());
    // The items go in by list order, so two maps with the same objects in another order give
    // different content.
    for (int i = 0; i < map.ObjectCount(); ++i)
        Append(out, map.GetObject(i)->ToRecord());
    for (int i = 0; i < map.LocationCount(); ++i)
        Append(out, map.GetLocation(i)->ToRecord());
    return out;
}

// Changes the map one way; the names are the rows of the stamp test.
void Edit(TMap& map, const QString& edit) {
    // Both items are fetched before a branch is chosen, and some branches also read object 20 or
    // location 9, so the map needs the lists of FillMap. A name that matches no branch, such as
    // "nothing", leaves the map as it is.
    TMapObject* object = map.GetObject(3);
    TLocation* location = map.GetLocation(7);
    // An empty source for the three branches that replace the whole content. It is not const
    // because TakeContent moves the content out of it.
    TMap other;
    if (edit == QLatin1String("a brick"))
        map.SetBrick(1, 1, 99);
    else if (edit == QLatin1String("an object's property"))
        object->SetProp(propPosX, 11);
    else if (edit == QLatin1String("an object's X"))
        object->SetX(12);
    else if (edit == QLatin1String("an object's Y"))
        object->SetY(13);
    else if (edit == QLatin1String("an object's kind"))
        object->SetKind(okButton);
    else if (edit == QLatin1String("an object's word"))
        object->SetWord(7, 1234);
    else if (edit == QLatin1String("an object clamped"))
        object->SetXClamped(500);
    else if (edit == QLatin1String("an object clamped down"))
        object->SetYClamped(-4);
    else if (edit == QLatin1String("an object's record"))
        object->FromRecord(DefaultRecord(okAreaPain));
    else if (edit == QLatin1String("an object assigned"))
        *object = *map.GetObject(20);
    else if (edit == QLatin1String("an object added"))
        map.AddObject();
    else if (edit == QLatin1String("an object deleted"))
        map.DeleteObject(object);
    else if (edit == QLatin1String("the objects sorted"))
        map.SortObjects();
    else if (edit == QLatin1String("a location's X"))
        location->SetX(33);
    else if (edit == QLatin1String("a location's Y"))
        location->SetY(22);
    else if (edit == QLatin1String("a location's text"))
        location->SetText(QStringLiteral("renamed"));
    else if (edit == QLatin1String("a location's record"))
        location->FromRecord(map.GetLocation(9)->ToRecord());
    else if (edit == QLatin1String("a location assigned"))
        *location = *map.GetLocation(9);
    else if (edit == QLatin1String("a location added"))
        map.AddLocation();
    else if (edit == QLatin1String("a location deleted"))
        map.DeleteLocation(location);
    else if (edit == QLatin1String("the map cleared"))
        map.Clear();
    else if (edit == QLatin1String("another map assigned"))
        map.Assign(other);
    else if (edit == QLatin1String("another map's snapshot assigned"))
        map.Assign(TMapSnapshot(other));
    else if (edit == QLatin1String("another map's content taken"))
        map.TakeContent(other);
    else if (edit == QLatin1String("a copy of an object changed")) {
        // The copy is a separate object on the stack. Changing it must leave the map's stamp
        // alone, although it was made from an item that belongs to the map.
        TMapObject copy = *object;
        copy.SetX(40);
        copy.SetWord(1, 9);
    } else if (edit == QLatin1String("a copy of a location changed")) {
        TLocation copy = *location;
        copy.SetText(QStringLiteral("elsewhere"));
    }
}

} // namespace

// A slot whose name ends in _data supplies the rows for the slot named without that ending, which
// runs once for each row. The tests build their own maps, so neither rows nor tests depend on the
// order they run in.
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
        // The target gets another size and a location of its own first, so Assign has to replace
        // what is there. If it added to the lists instead, the content and the counts would
        // differ.
        restored.Resize(3, 3);
        restored.AddLocation();
        restored.Assign(snapshot);
        QCOMPARE(Content(restored), Content(map));
        QCOMPARE(snapshot.ObjectCount(), map.ObjectCount());
        QCOMPARE(snapshot.LocationCount(), map.LocationCount());
        QCOMPARE(snapshot.GetBrick(1, 0), map.GetBrick(1, 0));
        // The columns just outside the grid on either side, -1 and Width(), read as brick 0.
        QCOMPARE(snapshot.GetBrick(-1, 0), uint8_t(0));
        QCOMPARE(snapshot.GetBrick(map.Width(), 0), uint8_t(0));
    }

    void everyChangeOfAListGivesItANewStamp_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("objectsChange");
        QTest::addColumn<bool>("locationsChange");
        // The control row: Edit finds no branch for it, so both stamps must stay and the two
        // snapshots must have the same content.
        QTest::newRow("nothing") << "nothing" << false << false;
        // These edits leave both lists alone. The brick still changes the content of the map,
        // which the flags cannot express, so the test treats that row by name at its end.
        for (const char* edit :
             {"a brick", "a copy of an object changed", "a copy of a location changed"})
            QTest::newRow(edit) << edit << false << false;
        for (const char* edit :
             {"an object's property", "an object's X", "an object's Y", "an object's kind",
              "an object's word", "an object clamped", "an object clamped down",
              "an object's record", "an object assigned", "an object added", "an object deleted",
              "the objects sorted"})
            QTest::newRow(edit) << edit << true << false;
        for (const char* edit :
             {"a location's X", "a location's Y", "a location's text", "a location's record",
              "a location assigned", "a location added", "a location deleted"})
            QTest::newRow(edit) << edit << false << true;
        // Replacing the whole content changes both lists at once, whichever way the other map's
        // content comes in.
        for (const char* edit : {"the map cleared", "another map assigned",
                                 "another map's snapshot assigned", "another map's content taken"})
            QTest::newRow(edit) << edit << true << true;
    }
    // A snapshot after the change, taken after the one before it, holds
    // the map as it is now: a list is shared unlooked-at only while its
    // stamp stays.
    void everyChangeOfAListGivesItANewStamp() {
        QFETCH(QString, edit);
        QFETCH(bool, objectsChange);
        QFETCH(bool, locationsChange);
        TMap map;
        FillMap(map);
        const TMapSnapshot before(map);
        QCOMPARE(before.ObjectsStamp(), map.ObjectsStamp());
        QCOMPARE(before.LocationsStamp(), map.LocationsStamp());
        Edit(map, edit);
        // Comparing the two truth values checks both directions: a change without a new stamp
        // fails, and so does a new stamp without a change.
        QCOMPARE(map.ObjectsStamp() != before.ObjectsStamp(), objectsChange);
        QCOMPARE(map.LocationsStamp() != before.LocationsStamp(), locationsChange);
        // With the earlier snapshot given, the new one may take over its blocks. Had an edit
        // failed to renew a stamp, the old list would be taken over and the comparison of contents
        // below would fail.
        const TMapSnapshot after(map, &before);
        TMap restored;
        restored.Assign(after);
        QCOMPARE(Content(restored), Content(map));
        QCOMPARE(restored.ObjectsStamp(), map.ObjectsStamp());
        QCOMPARE(restored.LocationsStamp(), map.LocationsStamp());
        // Equal stamps are not enough for equal content, because bricks belong to neither list.
        // For the row "a brick" both flags are false, so the last condition is what makes the
        // expected result false.
        QCOMPARE(after.SameContent(before),
                 !objectsChange && !locationsChange && edit != QLatin1String("a brick"));
    }

    // Copies carry the stamps: maps and snapshots with one stamp hold one
    // list; a stamp is never drawn twice, not even by another map.
    void copiesCarryTheStampsAndNoOtherStateHasThem() {
        TMap map;
        FillMap(map);
        TMap copy;
        copy.Assign(map);
        QCOMPARE(copy.ObjectsStamp(), map.ObjectsStamp());
        QCOMPARE(copy.LocationsStamp(), map.LocationsStamp());
        // The edit separates the copy's location list from the original's, while the object lists
        // still share their stamp: the two lists are stamped independently.
        copy.GetLocation(0)->SetText(QStringLiteral("only in the copy"));
        QVERIFY(copy.LocationsStamp() != map.LocationsStamp());
        QCOMPARE(copy.ObjectsStamp(), map.ObjectsStamp());
        TMap other;
        // The second map is filled with the same values, yet its stamps must differ. A stamp
        // stands for one state of one list and its copies, not for equal values.
        FillMap(other);
        QVERIFY(other.ObjectsStamp() != map.ObjectsStamp());
        QVERIFY(other.LocationsStamp() != copy.LocationsStamp());
        TMap taker;
        // Read before TakeContent, because afterwards the stamp belongs to the taker and the
        // emptied map must show another one.
        const uint64_t stamp = other.LocationsStamp();
        taker.TakeContent(other);
        QCOMPARE(taker.LocationsStamp(), stamp);
        // The location moved to another map, so its owner has to follow. The next two lines check
        // that an edit of it then renews the stamp of the taker's list.
        QCOMPARE(taker.GetLocation(0)->GetOwner(), &taker);
        taker.GetLocation(0)->SetX(1);
        QVERIFY(taker.LocationsStamp() != stamp);
        QVERIFY(other.LocationsStamp() != stamp);
    }

    // Undo assigns a snapshot to the map it was taken from: lists whose
    // stamps match are the snapshot's already and stay as they are, their
    // items in place; a list that changed is refilled.
    void assigningASnapshotLeavesTheListsItHoldsAlready() {
        TMap map;
        FillMap(map);
        const TMapSnapshot before(map);
        // Kept to compare addresses: if Assign rebuilt the location list, the item at index 10
        // would normally be another object.
        const TLocation* location = map.GetLocation(10);
        map.SetBrick(2, 2, 77);
        // Only the brick grid and the object list change here, so Assign has to refill those two
        // and leave the locations in place. Object 1 must then return to X 1, the value FillMap
        // gave it.
        map.GetObject(1)->SetX(30);
        map.Assign(before);
        QCOMPARE(map.GetLocation(10), location);
        QCOMPARE(map.GetBrick(2, 2), before.GetBrick(2, 2));
        QCOMPARE(map.GetObject(1)->X.Value(), 1);
        QCOMPARE(map.ObjectsStamp(), before.ObjectsStamp());
        // An empty map shares no stamps with the snapshot and has to take everything from it. It
        // is the reference for the map above, where Assign could leave a list out.
        TMap restored;
        restored.Assign(before);
        QCOMPARE(Content(map), Content(restored));
    }

    void restoringBringsBackThePalette_data() {
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<bool>("present");
        // In these rows the first flag says whether the snapshot holds a palette and the second
        // whether the target has one before the Assign.
        QTest::newRow("recorded without one: removed") << false << true;
        QTest::newRow("recorded with one: back") << true << false;
        QTest::newRow("recorded with the same one: kept") << true << true;
    }
    void restoringBringsBackThePalette() {
        QFETCH(bool, recorded);
        QFETCH(bool, present);
        TMap map;
        FillMap(map);
        // Being const, the picture cannot detach from its pixels here, so its cache key stays
        // fixed and can show later whether they are shared.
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
        // Without a palette there is nothing to read through the pointer below.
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
        // The picture takes 320 * 64 * 4 = 81920 bytes at four bytes a pixel. The bound of 20480
        // leaves room for the changed grid of 1000 bytes but not for a second copy of the picture.
        QVERIFY(second.BytesBeyond(&first) < 320 * 64);
        QVERIFY(first.BytesBeyond(nullptr) >= 320 * 64 * 4);
        map.Palette()->SetTransparent(true);
        QVERIFY(!TMapSnapshot(map, &second).SameContent(second));
        // Setting the flag back makes the contents equal again, so the palette is compared by what
        // it holds and not by whether it was touched.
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
        // The edits hit the last cell, the last object and the last location, so a comparison that
        // stopped short of the end of a block would be noticed.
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
            map.GetObject(29)->SetY(20);
        else if (edit == QLatin1String("location"))
            map.GetLocation(49)->SetText(QStringLiteral("moved"));
        else if (edit == QLatin1String("add location"))
            map.AddLocation();
        const TMapSnapshot after(map, &before);
        // Equal data pointers mean that both snapshots use the same memory. Equal values in
        // separate buffers would not pass in a row that expects sharing.
        QCOMPARE(after.Grid().constData() == before.Grid().constData(), gridShared);
        QCOMPARE(after.ObjectRecords().constData() == before.ObjectRecords().constData(),
                 objectsShared);
        QCOMPARE(after.LocationRecords().constData() == before.LocationRecords().constData(),
                 locationsShared);
        // A flag counts as 0 or 1 here, so just the blocks that are not shared add their size. A
        // block is shared as a whole or not at all: one added location makes the complete location
        // block the snapshot's own.
        const qint64 own = after.Grid().size() * !gridShared +
                           after.ObjectRecords().size() * !objectsShared +
                           after.LocationRecords().size() * !locationsShared;
        // BytesBeyond also counts the snapshot object itself, so its size is taken off. No palette
        // is set in this test, hence the three blocks make up the whole rest.
        QCOMPARE(after.BytesBeyond(&before) - qint64(sizeof(TMapSnapshot)), own);
        TMap restored;
        restored.Assign(after);
        QCOMPARE(Content(restored), Content(map));
    }
};

// Runs the tests with a core application and no GUI, which is enough for QImage. The moc output is
// included below because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestMapSnapshot)
#include "tst_MapSnapshot.moc"
