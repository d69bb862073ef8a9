// Tests of the links between objects: which sources open which targets,
// broken targets, special target numbers, and the links touching a set of
// objects, both ways.
#include "Map.h"
#include "MapLinks.h"

#include <QTest>
#include <initializer_list>
#include <utility>

using namespace kestrel;

namespace {

// Places a few objects on an empty map and checks which pairs FindLinks, TargetsOf, SourcesOf and
// LinksTouching report. Objects are told apart by the pointers that Add returns, so a test must
// not remove them or rebuild the list before it compares.
TMapObject* Add(TMap& map, int kind, int x, int y,
                std::initializer_list<std::pair<int, int>> props = {}) {
    TMapObject* obj = map.AddObject();
    // Loading the record last would undo the position and properties set below.
    obj->FromRecord(DefaultRecord(kind));
    obj->SetX(x);
    obj->SetY(y);
    for (const auto& [prop, value] : props)
        obj->SetProp(prop, value);
    return obj;
}

} // namespace

class TstMapLinks : public QObject {
    Q_OBJECT
private slots:
    void sourcesOpenEveryTargetOfTheirName_data() {
        // The kinds travel as int, and the rows cast them, because Qt Test needs a value to have
        // exactly the type of its column.
        QTest::addColumn<int>("sourceKind");
        QTest::addColumn<int>("targetKind");
        QTest::addColumn<bool>("linked");
        QTest::newRow("button to door") << int(okButton) << int(okDoor) << true;
        QTest::newRow("trigger to door") << int(okTrigger) << int(okDoor) << true;
        QTest::newRow("door trigger to door") << int(okDoorTrigger) << int(okDoor) << true;
        QTest::newRow("button to pain area") << int(okButton) << int(okAreaPain) << true;
        QTest::newRow("area push is no source") << int(okAreaPush) << int(okDoor) << false;
        QTest::newRow("teleport is no target") << int(okButton) << int(okTeleport) << false;
    }
    void sourcesOpenEveryTargetOfTheirName() {
        QFETCH(int, sourceKind);
        QFETCH(int, targetKind);
        QFETCH(bool, linked);
        TMap map;
        map.Resize(20, 20);
        // Source and target carry the number 7 whatever their kinds, so in the false rows it is
        // the kind alone that prevents the link.
        TMapObject* source = Add(map, sourceKind, 2, 2, {{propTarget, 7}});
        TMapObject* target = Add(map, targetKind, 9, 9, {{propTargetName, 7}});
        // The exact pair is searched for instead of testing for an empty list, because a source
        // without a target still gives a link with a null target.
        const std::vector<TMapLink> links = FindLinks(map);
        const bool found =
            std::find(links.begin(), links.end(), TMapLink{source, target}) != links.end();
        QCOMPARE(found, linked);
        // That null target must not be counted: a button aimed at a teleport has zero targets.
        QCOMPARE(TargetsOf(map, *source).size(), size_t(linked ? 1 : 0));
        QCOMPARE(SourcesOf(map, *target).size(), size_t(linked ? 1 : 0));
    }

    void oneSourceOpensSeveralDoorsInListOrder() {
        TMap map;
        map.Resize(30, 30);
        TMapObject* button = Add(map, okButton, 1, 1, {{propTarget, 3}});
        TMapObject* first = Add(map, okDoor, 5, 5, {{propTargetName, 3}});
        // The door named 4 stands between the two named 3, so the search must neither stop at a
        // mismatch nor end at the first match.
        Add(map, okDoor, 8, 8, {{propTargetName, 4}});
        TMapObject* second = Add(map, okDoor, 12, 12, {{propTargetName, 3}});
        const std::vector<TMapLink> expected{{button, first}, {button, second}};
        QCOMPARE(FindLinks(map), expected);
        QCOMPARE(TargetsOf(map, *button), (std::vector<TMapObject*>{first, second}));
    }

    void aTargetNamingNothingIsABrokenLink() {
        TMap map;
        map.Resize(10, 10);
        // Target 9 has no door, since the one door is named 8. The link is kept with a null
        // target, and the unopened door adds nothing.
        TMapObject* trigger = Add(map, okTrigger, 1, 1, {{propTarget, 9}});
        Add(map, okDoor, 5, 5, {{propTargetName, 8}});
        QCOMPARE(FindLinks(map), (std::vector<TMapLink>{{trigger, nullptr}}));
    }

    void specialTargetsLinkNothing() {
        TMap map;
        map.Resize(10, 10);
        // A door named 210 does exist, yet the button is no link source. The target number is
        // judged as well as the kind, and it yields not even a broken link.
        TMapObject* button = Add(map, okButton, 1, 1, {{propTarget, 210}});
        Add(map, okDoor, 5, 5, {{propTargetName, 210}});
        QVERIFY(!IsLinkSource(*button));
        QVERIFY(FindLinks(map).empty());
    }

    void linksTouchingGoBothWays() {
        TMap map;
        map.Resize(30, 30);
        TMapObject* a = Add(map, okButton, 1, 1, {{propTarget, 1}});
        TMapObject* b = Add(map, okTrigger, 3, 3, {{propTarget, 1}});
        TMapObject* door = Add(map, okDoor, 9, 9, {{propTargetName, 1}});
        TMapObject* other = Add(map, okButton, 20, 20, {{propTarget, 2}});
        // Asking with a source gives its own link and not that of b, which shares the door. Asking
        // with the door gives both, in list order.
        QCOMPARE(LinksTouching(map, {a}), (std::vector<TMapLink>{{a, door}}));
        QCOMPARE(LinksTouching(map, {door}), (std::vector<TMapLink>{{a, door}, {b, door}}));
        // A broken link still touches its source, so callers must expect a null target here.
        QCOMPARE(LinksTouching(map, {other}), (std::vector<TMapLink>{{other, nullptr}}));
        QVERIFY(LinksTouching(map, {}).empty());
        QCOMPARE(SourcesOf(map, *door), (std::vector<TMapObject*>{a, b}));
    }
};

QTEST_APPLESS_MAIN(TstMapLinks)

#include "tst_MapLinks.moc"
