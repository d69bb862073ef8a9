// Tests of TObjectQuery: a kind, any kind, a property value, a property the
// kind does not have.
#include "Map.h"
#include "ObjectQuery.h"

#include <QTest>

using namespace kestrel;

namespace {

// X doubles as the object's identity in the expected lists, so each call needs a different one.
// The default record is loaded first so that the position and property set afterwards stand.
TMapObject* Add(TMap& map, int kind, int x, int prop = -1, int value = 0) {
    TMapObject* object = map.AddObject();
    object->FromRecord(DefaultRecord(kind));
    object->SetX(x);
    object->SetY(1);
    // A negative prop, the default, leaves the kind's default properties alone and ignores value.
    if (prop >= 0)
        object->SetProp(prop, value);
    return object;
}

// Objects 0 to 6 of a map, found by their X.
void Fill(TMap& map) {
    map.Resize(40, 10);
    Add(map, okDoor, 0, propTargetName, 3);
    Add(map, okDoor, 1, propTargetName, 4);
    // Holds 3 under propTarget, so a search for targetname 3 must not return it.
    Add(map, okButton, 2, propTarget, 3);
    Add(map, okButton, 3, propTarget, 7);
    // Shares targetname 3 with doors 0 and 6: a door query must skip it, an any-kind query must
    // give 0, 4, 6.
    Add(map, okAreaPain, 4, propTargetName, 3);
    Add(map, okTeleport, 5);
    Add(map, okDoor, 6, propTargetName, 3);
}

} // namespace

class TestObjectQuery : public QObject {
    Q_OBJECT

private slots:
    void findsKindAndPropertyValue_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("prop");
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<int>>("found"); // the objects' X, in map order
        QTest::newRow("every door with targetname 3")
            << int(okDoor) << int(propTargetName) << 3 << QList<int>{0, 6};
        QTest::newRow("every button with target 7")
            << int(okButton) << int(propTarget) << 7 << QList<int>{3};
        // The doors hold 3, 4 and 3, so finding all of them with value 0 shows that AnyProperty
        // ignores the value.
        QTest::newRow("every door")
            << int(okDoor) << TObjectQuery::AnyProperty << 0 << QList<int>{0, 1, 6};
        QTest::newRow("any kind with targetname 3")
            << TObjectQuery::AnyKind << int(propTargetName) << 3 << QList<int>{0, 4, 6};
        QTest::newRow("any kind, any property")
            << TObjectQuery::AnyKind << TObjectQuery::AnyProperty << 0
            << QList<int>{0, 1, 2, 3, 4, 5, 6};
        // Asks for 0 so that a missing property read as zero would wrongly match object 5.
        QTest::newRow("a property the kind lacks finds nothing")
            << int(okTeleport) << int(propTargetName) << 0 << QList<int>{};
        QTest::newRow("nothing with that value")
            << int(okButton) << int(propTarget) << 9 << QList<int>{};
    }
    void findsKindAndPropertyValue() {
        QFETCH(int, kind);
        QFETCH(int, prop);
        QFETCH(int, value);
        QFETCH(QList<int>, found);
        TMap map;
        Fill(map);
        const TObjectQuery query{kind, prop, value};
        QList<int> xs;
        for (const TMapObject* object : FindObjects(map, query))
            xs << object->X;
        // Compares order and length too, so a repeated or misplaced object fails.
        QCOMPARE(xs, found);
    }
};

QTEST_APPLESS_MAIN(TestObjectQuery)
#include "tst_ObjectQuery.moc"
