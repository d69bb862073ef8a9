// Tests of the mirrors of team maps: team pairs, mirrored cells on odd and
// even sizes, mirrored objects with their destinations and directions,
// twins, the asymmetry count, the halves and Mirror Map cell by cell.
#include "BrickRows.h"
#include "Map.h"
#include "MapSymmetry.h"

#include <QRandomGenerator>
#include <QTest>

using namespace kestrel;
using brick_rows::Draw;
using brick_rows::Rows;

// Lets the enums serve as columns of test data. The macro has to stand outside the namespaces and
// name the types in full, because it specialises a template of Qt.
Q_DECLARE_METATYPE(kestrel::TMirror)
Q_DECLARE_METATYPE(kestrel::TMirrorSource)

namespace {

constexpr TMirror LR = TMirror::LeftRight;
constexpr TMirror TB = TMirror::TopBottom;
constexpr TMirror HT = TMirror::HalfTurn;

// The map owns the object; the pointer is returned so that a test can set further properties. The
// position is set after the record, which would otherwise overwrite it.
TMapObject* Add(TMap& map, int kind, int x, int y) {
    TMapObject* o = map.AddObject();
    o->FromRecord(DefaultRecord(kind));
    o->SetX(x);
    o->SetY(y);
    return o;
}

// Puts the mirrored record into an object that belongs to no map, so that its properties and
// rectangle can be read with the same methods as those of the original.
TMapObject Image(const TMapObject& object, TMirror mirror, int width, int height) {
    TMapObject image;
    image.FromRecord(MirroredRecord(object, mirror, width, height));
    return image;
}

// Looks an object up by kind and anchor and gives nullptr if there is none. Tests need it after
// MirrorMap, which replaces objects and sorts the list, so that an index no longer identifies an
// object.
TMapObject* Find(const TMap& map, int kind, int x, int y) {
    for (int i = 0; i < map.ObjectCount(); ++i) {
        TMapObject* o = map.GetObject(i);
        if (o->Kind == kind && o->X == x && o->Y == y)
            return o;
    }
    return nullptr;
}

} // namespace

class TestMapSymmetry : public QObject {
    Q_OBJECT

private slots:
    void teamPairsSwap_data();
    void teamPairsSwap();
    void mirroredCells_data();
    void mirroredCells();
    void mirroredObjects_data();
    void mirroredObjects();
    void mirroringTwiceGivesTheObjectBack_data();
    void mirroringTwiceGivesTheObjectBack();
    void destinationStaysOnTheMap();
    void twinTakesTheGeometryAndKeepsItsOwnWords();
    void twinsStandOnTheMirroredRectangle();
    void asymmetryOfHandWorkedMaps_data();
    void asymmetryOfHandWorkedMaps();
    void asymmetricCellsAreThoseCounted_data();
    void asymmetricCellsAreThoseCounted();
    void halvesOfOddAndEvenSizes_data();
    void halvesOfOddAndEvenSizes();
    void mirrorMapMakesTheOtherHalf_data();
    void mirrorMapMakesTheOtherHalf();
    void mirrorMapReplacesTheObjectsOfTheTargetHalf();
    void mirrorMapRefusesTooManyObjects();
};

void TestMapSymmetry::teamPairsSwap_data() {
    QTest::addColumn<int>("brick");
    QTest::addColumn<int>("swapped");
    // The pairs 35 and 36, and 40 and 41, must swap in both directions. Their neighbours 34 and 42
    // must stay, which catches a rule that takes in one value too many.
    QTest::newRow("red respawn") << 35 << 36;
    QTest::newRow("blue respawn") << 36 << 35;
    QTest::newRow("red flag") << 40 << 41;
    QTest::newRow("blue flag") << 41 << 40;
    QTest::newRow("neutral respawn") << 34 << 34;
    QTest::newRow("domination point") << 42 << 42;
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("wall") << 255 << 255;
}

void TestMapSymmetry::teamPairsSwap() {
    QFETCH(int, brick);
    QFETCH(int, swapped);
    QCOMPARE(int(TeamSwapped(uint8_t(brick))), swapped);
}

void TestMapSymmetry::mirroredCells_data() {
    QTest::addColumn<TMirror>("mirror");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QPoint>("image");
    // A mirrored column is width - 1 - x, so column 0 of 5 goes to 4 and column 2 stays. With
    // width 4 no column stays: 1 goes to 2. Rows follow the same rule with the height.
    QTest::newRow("left-right, odd width") << LR << QSize(5, 3) << QPoint(0, 1) << QPoint(4, 1);
    QTest::newRow("left-right, on the axis") << LR << QSize(5, 3) << QPoint(2, 2) << QPoint(2, 2);
    QTest::newRow("left-right, even width") << LR << QSize(4, 3) << QPoint(1, 0) << QPoint(2, 0);
    QTest::newRow("top-bottom, even height") << TB << QSize(4, 4) << QPoint(1, 1) << QPoint(1, 2);
    QTest::newRow("top-bottom, on the axis") << TB << QSize(4, 5) << QPoint(3, 2) << QPoint(3, 2);
    QTest::newRow("half-turn") << HT << QSize(5, 4) << QPoint(0, 0) << QPoint(4, 3);
    QTest::newRow("half-turn, the centre") << HT << QSize(5, 3) << QPoint(2, 1) << QPoint(2, 1);
    // The middle column keeps its x under a half-turn, but the row still turns: with height 4, row
    // 1 goes to row 2. A cell is its own image just where both sizes are odd, at the centre.
    QTest::newRow("half-turn, middle column") << HT << QSize(5, 4) << QPoint(2, 1) << QPoint(2, 2);
    QTest::newRow("off") << TMirror::Off << QSize(5, 4) << QPoint(3, 2) << QPoint(3, 2);
}

void TestMapSymmetry::mirroredCells() {
    QFETCH(TMirror, mirror);
    QFETCH(QSize, size);
    QFETCH(QPoint, cell);
    QFETCH(QPoint, image);
    QCOMPARE(MirroredCell(mirror, size.width(), size.height(), cell.x(), cell.y()), image);
    // The rectangle of one cell mirrors to the rectangle of its image.
    const TCellRect one{cell.x(), cell.y(), cell.x(), cell.y()};
    QCOMPARE(MirroredRect(mirror, size.width(), size.height(), one),
             (TCellRect{image.x(), image.y(), image.x(), image.y()}));
}

// On a 20 x 30 map. Expected: the image's anchor, and the destination or
// the direction where the kind has one (-1 otherwise).
void TestMapSymmetry::mirroredObjects_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<int>("prop"); // a property set first, -1 for none
    QTest::addColumn<int>("value");
    QTest::addColumn<TMirror>("mirror");
    QTest::addColumn<QPoint>("imageAnchor");
    QTest::addColumn<QPoint>("imageGoto");
    QTest::addColumn<int>("imageDirection");
    QTest::newRow("teleport, left-right") << int(okTeleport) << QPoint(3, 5) << -1 << 0 << LR
                                          << QPoint(16, 5) << QPoint(13, 10) << -1;
    // The anchor is the lowest of the three cells. Rows 3 to 5 mirror to 24 to 26, so the new
    // anchor is 26 and not 29 - 5 = 24. The destination is three cells high as well: rows 8 to 10
    // become 19 to 21.
    QTest::newRow("teleport, top-bottom: its three cells mirrored")
        << int(okTeleport) << QPoint(3, 5) << -1 << 0 << TB << QPoint(3, 26) << QPoint(6, 21) << -1;
    QTest::newRow("teleport, half-turn") << int(okTeleport) << QPoint(3, 5) << -1 << 0 << HT
                                         << QPoint(16, 26) << QPoint(13, 21) << -1;
    // The area is two cells wide by default, so its left column becomes 20 - 0 - 2 = 18. Its
    // destination still mirrors as for a teleport, to (13, 10).
    QTest::newRow("area teleport, left-right") << int(okAreaTeleport) << QPoint(0, 0) << -1 << 0
                                               << LR << QPoint(18, 0) << QPoint(13, 10) << -1;
    QTest::newRow("area teleport, top-bottom") << int(okAreaTeleport) << QPoint(0, 0) << -1 << 0
                                               << TB << QPoint(0, 28) << QPoint(6, 21) << -1;
    // The directions are 0 left, 1 up, 2 right and 3 down. A left-right mirror exchanges 0 and 2,
    // top-bottom exchanges 1 and 3, and a half-turn does both; a direction along the axis stays,
    // as the next row shows.
    QTest::newRow("push left, left-right")
        << int(okAreaPush) << QPoint(1, 4) << -1 << 0 << LR << QPoint(17, 4) << QPoint() << 2;
    QTest::newRow("push left, top-bottom")
        << int(okAreaPush) << QPoint(1, 4) << -1 << 0 << TB << QPoint(1, 24) << QPoint() << 0;
    QTest::newRow("push up, top-bottom") << int(okAreaPush) << QPoint(1, 4) << int(propDirection)
                                         << 1 << TB << QPoint(1, 24) << QPoint() << 3;
    QTest::newRow("push up, left-right") << int(okAreaPush) << QPoint(1, 4) << int(propDirection)
                                         << 1 << LR << QPoint(17, 4) << QPoint() << 1;
    QTest::newRow("push right, half-turn") << int(okAreaPush) << QPoint(1, 4) << int(propDirection)
                                           << 2 << HT << QPoint(17, 24) << QPoint() << 0;
    QTest::newRow("door trigger down, top-bottom")
        << int(okDoorTrigger) << QPoint(2, 7) << -1 << 0 << TB << QPoint(2, 22) << QPoint() << 1;
    // Facing down, the trigger lies across four columns, 2 to 5, which mirror to 14 to 17. The
    // anchor is the left one, so it becomes 14.
    QTest::newRow("door trigger down, left-right")
        << int(okDoorTrigger) << QPoint(2, 7) << -1 << 0 << LR << QPoint(14, 7) << QPoint() << 3;
    // Facing left, the trigger is one column wide, so the anchor goes from 2 to 19 - 2 = 17. The
    // direction has to be known before the rectangle can be mirrored.
    QTest::newRow("door trigger left, left-right")
        << int(okDoorTrigger) << QPoint(2, 7) << int(propDirection) << 0 << LR << QPoint(17, 7)
        << QPoint() << 2;
    // An upright door of length 4 covers rows 2 to 5, which become 24 to 27. The orientation
    // itself is the same in the image.
    QTest::newRow("vertical door, top-bottom")
        << int(okDoor) << QPoint(5, 2) << int(propOrientation) << 1 << TB << QPoint(5, 24)
        << QPoint() << -1;
    QTest::newRow("door, left-right")
        << int(okDoor) << QPoint(5, 2) << -1 << 0 << LR << QPoint(11, 2) << QPoint() << -1;
    QTest::newRow("button, half-turn")
        << int(okButton) << QPoint(4, 4) << -1 << 0 << HT << QPoint(15, 25) << QPoint() << -1;
    QTest::newRow("water, top-bottom") << int(okAreaWaterIllusion) << QPoint(6, 0) << -1 << 0 << TB
                                       << QPoint(6, 28) << QPoint() << -1;
}

void TestMapSymmetry::mirroredObjects() {
    QFETCH(int, kind);
    QFETCH(QPoint, anchor);
    QFETCH(int, prop);
    QFETCH(int, value);
    QFETCH(TMirror, mirror);
    QFETCH(QPoint, imageAnchor);
    QFETCH(QPoint, imageGoto);
    QFETCH(int, imageDirection);
    TMapObject object;
    object.FromRecord(DefaultRecord(kind));
    object.SetX(anchor.x());
    object.SetY(anchor.y());
    // The destination (6, 10) is the one the expected values are worked out from. A row for a kind
    // without a destination holds an empty point, which is not compared.
    if (object.HasProp(propGotoX)) {
        object.SetProp(propGotoX, 6);
        object.SetProp(propGotoY, 10);
    }
    // The property is set after the defaults and before mirroring, since a direction or
    // orientation changes the rectangle that gets mirrored.
    if (prop >= 0)
        object.SetProp(prop, value);
    const TMapObject image = Image(object, mirror, 20, 30);
    QCOMPARE(QPoint(image.X, image.Y), imageAnchor);
    QCOMPARE(image.Kind, object.Kind);
    // Ties the two functions together: the rectangle of the mirrored object must be the mirrored
    // rectangle of the object, whatever cell the kind uses as its anchor.
    QCOMPARE(image.GetRect(), MirroredRect(mirror, 20, 30, object.GetRect()));
    if (object.HasProp(propGotoX))
        QCOMPARE(QPoint(image.GetProp(propGotoX), image.GetProp(propGotoY)), imageGoto);
    if (imageDirection >= 0)
        QCOMPARE(image.GetProp(propDirection), imageDirection);
    // Lengths, orientation and the other words come along.
    QCOMPARE(image.GetProp(propLengthX), object.GetProp(propLengthX));
    QCOMPARE(image.GetProp(propLengthY), object.GetProp(propLengthY));
    QCOMPARE(image.GetProp(propOrientation), object.GetProp(propOrientation));
    if (object.HasProp(propWait))
        QCOMPARE(image.GetProp(propWait), object.GetProp(propWait));
    QVERIFY(IsMirrorTwin(object, image, mirror, 20, 30));
}

void TestMapSymmetry::mirroringTwiceGivesTheObjectBack_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<TMirror>("mirror");
    // Goes through the kinds by number, so it relies on them being consecutive from okTeleport to
    // okAreaWaterIllusion. A kind added between the two is tested without a change here.
    for (int kind = okTeleport; kind <= okAreaWaterIllusion; ++kind)
        for (TMirror mirror : {LR, TB, HT})
            QTest::addRow("%s %d", qPrintable(KindNameOf(kind)), int(mirror)) << kind << mirror;
}

void TestMapSymmetry::mirroringTwiceGivesTheObjectBack() {
    QFETCH(int, kind);
    QFETCH(TMirror, mirror);
    TMapObject object;
    object.FromRecord(DefaultRecord(kind));
    object.SetX(4);
    object.SetY(6);
    // The destination lies far enough inside the map that its image is not cut at the edge. For a
    // teleport, row 12 goes to 19 and back to 12; a cut value could not be mirrored back.
    object.SetProp(propGotoX, 9);
    object.SetProp(propGotoY, 12);
    object.SetProp(propTarget, 7);
    if (object.HasProp(propDirection))
        object.SetProp(propDirection, 1);
    // The width 21 is odd and the height 30 even, so both ways of placing the axis take part in
    // the round trip.
    const TMapObject back = Image(Image(object, mirror, 21, 30), mirror, 21, 30);
    const TObjectRecord a = object.ToRecord();
    const TObjectRecord b = back.ToRecord();
    // The whole records are compared byte by byte, so a word that mirroring should leave alone,
    // such as the target, is checked too.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&b), sizeof b),
             QByteArray(reinterpret_cast<const char*>(&a), sizeof a));
}

void TestMapSymmetry::destinationStaysOnTheMap() {
    // A destination on row 0 reaches above the map; its image would lie
    // below it and stops on the last row.
    TMapObject teleport;
    teleport.FromRecord(DefaultRecord(okTeleport));
    teleport.SetX(5);
    teleport.SetY(10);
    teleport.SetProp(propGotoX, 3);
    teleport.SetProp(propGotoY, 0);
    const TMapObject image = Image(teleport, TB, 20, 30);
    // The destination covers rows -2 to 0, which mirror to 29 to 31. The anchor would be 31 and is
    // cut to 29. Mirrored back, 29 gives row 2 and not 0, so a destination this near the top does
    // not survive the round trip.
    QCOMPARE(image.GetProp(propGotoY), 29);
    QCOMPARE(image.GetProp(propGotoX), 3);
}

void TestMapSymmetry::twinTakesTheGeometryAndKeepsItsOwnWords() {
    TMap map;
    map.Resize(20, 10);
    TMapObject* left = Add(map, okButton, 5, 4);
    left->SetProp(propTarget, 5);
    left->SetProp(propColor, 1);
    TMapObject* right = Add(map, okButton, 15, 4);
    right->SetProp(propTarget, 7);
    right->SetProp(propColor, 2);
    // The first object is changed and the second is the model. The button moves from column 15 to
    // 19 - 5 = 14, while its target and colour stay as set above.
    TakeMirroredGeometry(*right, *left, LR, 20, 10);
    QCOMPARE(QPoint(right->X, right->Y), QPoint(14, 4));
    QCOMPARE(right->GetProp(propTarget), 7);
    QCOMPARE(right->GetProp(propColor), 2);

    // A door keeps its open state; a push takes the mirrored direction.
    TMapObject* door = Add(map, okDoor, 2, 2);
    door->SetProp(propLength, 3);
    door->SetProp(propOrientation, 1);
    TMapObject* other = Add(map, okDoor, 12, 6);
    other->SetProp(propClosed, 0);
    TakeMirroredGeometry(*other, *door, LR, 20, 10);
    // The model covers column 2, rows 2 to 4, which mirrors to column 17. Length and orientation
    // have to come along with the position, or the rectangle would not match.
    QCOMPARE(other->GetRect(), (TCellRect{17, 2, 17, 4}));
    QCOMPARE(other->GetProp(propClosed), 0);
    QCOMPARE(other->GetProp(propOrientation), 1);
}

void TestMapSymmetry::twinsStandOnTheMirroredRectangle() {
    TMap map;
    map.Resize(20, 10);
    // The pointers are used after further objects have been added, so the test needs the objects
    // to keep their addresses while the list grows.
    TMapObject* pain = Add(map, okAreaPain, 0, 0);
    TMapObject* twin = Add(map, okAreaPain, 18, 0);
    TMapObject* water = Add(map, okAreaWaterIllusion, 18, 0);
    TMapObject* across = Add(map, okTrigger, 8, 3);
    across->SetProp(propLengthX, 4);
    QVERIFY(IsMirrorTwin(*pain, *twin, LR, 20, 10));
    QVERIFY(IsMirrorTwin(*twin, *pain, LR, 20, 10));
    QVERIFY(!IsMirrorTwin(*pain, *water, LR, 20, 10)); // another kind
    QVERIFY(!IsMirrorTwin(*pain, *twin, TB, 20, 10));  // another mirror
    QVERIFY(!IsMirrorTwin(*pain, *twin, TMirror::Off, 20, 10));
    // Columns 8 to 11 mirror to 19 - 11 = 8 up to 19 - 8 = 11, the same columns. Such an object
    // needs no twin.
    QVERIFY(IsOwnMirror(*across, LR, 20, 10)); // columns 8 to 11 of 20
    QVERIFY(!IsOwnMirror(*across, TB, 20, 10));
    QVERIFY(!IsOwnMirror(*pain, LR, 20, 10));
}

void TestMapSymmetry::asymmetryOfHandWorkedMaps_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("leftRight");
    QTest::addColumn<int>("topBottom");
    QTest::addColumn<int>("halfTurn");
    // Both cells of an unequal pair count. Top-bottom and half-turn find five unequal pairs in
    // these ten cells and give 10, whereas left-right matches R with B and r with b.
    QTest::newRow("mirrored left-right, teams swapped")
        << QStringList{"R.#.B", "r#.#b"} << 0 << 10 << 10;
    // A cell on the axis is compared with itself after the team swap. A red flag would have to be
    // a blue one there, so it counts once, and no arrangement of the other cells can mend that.
    QTest::newRow("a red flag alone on the axis") << QStringList{".#r#."} << 1 << 1 << 1;
    QTest::newRow("red respawns on both sides") << QStringList{"R..R"} << 2 << 2 << 2;
    QTest::newRow("mirrored top-bottom, even height")
        << QStringList{"#..#", "a..y", "a..y", "#..#"} << 4 << 0 << 4;
    // Left-right finds two unequal pairs in the first row, one in the second, one in the third and
    // two in the fourth: six pairs, 12 cells.
    QTest::newRow("half-turn with the flags")
        << QStringList{"r.#.", "..a.", ".a..", ".#.b"} << 12 << 12 << 0;
    QTest::newRow("empty map") << QStringList{"...", "..."} << 0 << 0 << 0;
}

void TestMapSymmetry::asymmetryOfHandWorkedMaps() {
    QFETCH(QStringList, rows);
    QFETCH(int, leftRight);
    QFETCH(int, topBottom);
    QFETCH(int, halfTurn);
    TMap map;
    Draw(map, rows);
    QCOMPARE(Asymmetry(map.Bricks(), LR), leftRight);
    QCOMPARE(Asymmetry(map.Bricks(), TB), topBottom);
    QCOMPARE(Asymmetry(map.Bricks(), HT), halfTurn);
    QCOMPARE(Asymmetry(map.Bricks(), TMirror::Off), 0);
}

void TestMapSymmetry::asymmetricCellsAreThoseCounted_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QSize>("size");
    QTest::newRow("odd sizes") << 1u << QSize(21, 17);
    QTest::newRow("even sizes") << 2u << QSize(30, 20);
    // With one column, a left-right mirror maps each cell to itself, so just the team bricks count
    // there.
    QTest::newRow("one column") << 3u << QSize(1, 9);
    QTest::newRow("largest") << 4u << QSize(255, 255);
}

void TestMapSymmetry::asymmetricCellsAreThoseCounted() {
    QFETCH(quint32, seed);
    QFETCH(QSize, size);
    // A fixed seed draws the same bricks in each run, so a failure can be repeated.
    QRandomGenerator random(seed);
    TMap map;
    map.Resize(size.width(), size.height());
    // The list mixes both team pairs with bricks that have no partner, and holds 0 twice so that
    // more cells are empty. The bound 8 below is its length and must change with it.
    const uint8_t values[] = {0, 0, 54, 35, 36, 40, 41, 18};
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            map.SetBrick(x, y, values[random.bounded(8)]);
    for (TMirror mirror : {LR, TB, HT}) {
        // Applies the definition to one cell after another, without shortcuts. The cells are
        // gathered row by row, and AsymmetricCells must return them in that order because the
        // vectors are compared element by element.
        std::vector<QPoint> expected;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QPoint m = MirroredCell(mirror, size.width(), size.height(), x, y);
                if (TeamSwapped(map.GetBrick(x, y)) != map.GetBrick(m.x(), m.y()))
                    expected.emplace_back(x, y);
            }
        QCOMPARE(AsymmetricCells(map.Bricks(), mirror), expected);
        QCOMPARE(Asymmetry(map.Bricks(), mirror), int(expected.size()));
    }
}

void TestMapSymmetry::halvesOfOddAndEvenSizes_data() {
    QTest::addColumn<TMirror>("mirror");
    QTest::addColumn<TMirrorSource>("source");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<bool>("inSource");
    using S = TMirrorSource;
    QTest::newRow("left-right: left of the axis")
        << LR << S::Left << QSize(5, 1) << QPoint(1, 0) << true;
    // With an odd width the middle column, here 2 of 5, belongs to neither half: it has no other
    // side to be copied to.
    QTest::newRow("left-right: on the axis")
        << LR << S::Left << QSize(5, 1) << QPoint(2, 0) << false;
    QTest::newRow("left-right: right half from the right")
        << LR << S::Right << QSize(4, 1) << QPoint(2, 0) << true;
    QTest::newRow("left-right: right half from the left")
        << LR << S::Left << QSize(4, 1) << QPoint(2, 0) << false;
    QTest::newRow("top-bottom: upper half") << TB << S::Top << QSize(3, 4) << QPoint(2, 1) << true;
    QTest::newRow("top-bottom: lower half") << TB << S::Top << QSize(3, 4) << QPoint(0, 2) << false;
    // A half-turn pairs the cells of the middle column with each other, (2, 0) with (2, 4), so the
    // column has to be split: its upper part goes with the left half and its lower part with the
    // right.
    QTest::newRow("half-turn: middle column, upper part from the left")
        << HT << S::Left << QSize(5, 5) << QPoint(2, 0) << true;
    QTest::newRow("half-turn: middle column, lower part from the left")
        << HT << S::Left << QSize(5, 5) << QPoint(2, 3) << false;
    QTest::newRow("half-turn: the centre") << HT << S::Left << QSize(5, 5) << QPoint(2, 2) << false;
    // With a top or bottom source the middle row is the one to be split: its left part goes with
    // the top and its right part with the bottom.
    QTest::newRow("half-turn: middle row, left part from the top")
        << HT << S::Top << QSize(5, 5) << QPoint(0, 2) << true;
    QTest::newRow("half-turn: middle row, right part from the bottom")
        << HT << S::Bottom << QSize(5, 5) << QPoint(3, 2) << true;
    QTest::newRow("half-turn: middle column, lower part from the right")
        << HT << S::Right << QSize(5, 5) << QPoint(2, 4) << true;
}

void TestMapSymmetry::halvesOfOddAndEvenSizes() {
    QFETCH(TMirror, mirror);
    QFETCH(TMirrorSource, source);
    QFETCH(QSize, size);
    QFETCH(QPoint, cell);
    QFETCH(bool, inSource);
    const int w = size.width(), h = size.height();
    QCOMPARE(InSourceHalf(mirror, source, w, h, cell.x(), cell.y()), inSource);
    // A rectangle of one cell must give the same answer as the cell, so that objects and bricks
    // are divided at the same line.
    QCOMPARE(RectInSourceHalf(mirror, source, w, h, {cell.x(), cell.y(), cell.x(), cell.y()}),
             inSource);
    // A cell and its image are never both in the source.
    const QPoint m = MirroredCell(mirror, w, h, cell.x(), cell.y());
    // This is what lets MirrorMap write an image without overwriting a cell it still has to read.
    // The reverse does not hold: a cell on the axis and its image are both outside the source.
    if (inSource)
        QVERIFY(!InSourceHalf(mirror, source, w, h, m.x(), m.y()));
}

void TestMapSymmetry::mirrorMapMakesTheOtherHalf_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<TMirror>("mirror");
    QTest::addColumn<TMirrorSource>("source");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("asymmetry"); // left: the team bricks on the axis
    using S = TMirrorSource;
    const QStringList wide{"#R.a.", "s.r.j", "##.g#"};
    // Columns 0 and 1 are written to 4 and 3 with teams swapped, so "#R.a." becomes "#R.B#". The
    // axis is not touched, and the flag "r" on it leaves an asymmetry of 1.
    QTest::newRow("left to right")
        << wide << LR << S::Left << QStringList{"#R.B#", "s.r.s", "##.##"} << 1;
    QTest::newRow("right to left")
        << wide << LR << S::Right << QStringList{".a.a.", "j.r.j", "#g.g#"} << 1;
    const QStringList tall{"Rs#", ".a.", "b..", "###"};
    QTest::newRow("top to bottom")
        << tall << TB << S::Top << QStringList{"Rs#", ".a.", ".a.", "Bs#"} << 0;
    QTest::newRow("bottom to top")
        << tall << TB << S::Bottom << QStringList{"###", "r..", "b..", "###"} << 0;
    const QStringList odd{"R.#..", "sa.yb", "#..g."};
    // The source is columns 0 and 1 and the upper cell of the middle column. So the "#" at (2, 0)
    // is copied to (2, 2), and the R at (0, 0) becomes a B at (4, 2).
    QTest::newRow("half-turn, left to right")
        << odd << HT << S::Left << QStringList{"R.#.#", "sa.as", "#.#.B"} << 0;
    // Now the source is the first row and the left part of the second. The last row becomes the
    // first one reversed with teams swapped: "R.#.." gives "..#.B".
    QTest::newRow("half-turn, top to bottom")
        << odd << HT << S::Top << QStringList{"R.#..", "sa.as", "..#.B"} << 0;
    QTest::newRow("half-turn, right to left")
        << odd << HT << S::Right << QStringList{".g...", "ry.yb", "...g."} << 0;
    QTest::newRow("half-turn, bottom to top")
        << odd << HT << S::Bottom << QStringList{".g..#", "ry.yb", "#..g."} << 0;
}

void TestMapSymmetry::mirrorMapMakesTheOtherHalf() {
    QFETCH(QStringList, before);
    QFETCH(TMirror, mirror);
    QFETCH(TMirrorSource, source);
    QFETCH(QStringList, after);
    QFETCH(int, asymmetry);
    TMap map;
    Draw(map, before);
    MirrorMap(map, mirror, source);
    QCOMPARE(Rows(map), after);
    QCOMPARE(Asymmetry(map.Bricks(), mirror), asymmetry);
}

void TestMapSymmetry::mirrorMapReplacesTheObjectsOfTheTargetHalf() {
    TMap map;
    map.Resize(20, 10);
    TMapObject* teleport = Add(map, okTeleport, 3, 5);
    teleport->SetProp(propGotoX, 6);
    teleport->SetProp(propGotoY, 8);
    Add(map, okTrigger, 15, 2);                          // right: replaced
    Add(map, okButton, 17, 8);                           // right: replaced
    // Columns 8 to 11 of 20 are their own mirror image, so the area stays and gets no copy.
    Add(map, okAreaPain, 8, 0)->SetProp(propLengthX, 4); // across the axis
    // Columns 9 to 11 reach over the axis without being symmetric to it; the image would be 8 to
    // 10. The door lies in neither half, so it is neither removed nor copied.
    Add(map, okDoor, 9, 7)->SetProp(propLength, 3);      // across the axis
    Add(map, okButton, 2, 1)->SetProp(propTarget, 4);    // left
    TLocation* base = map.AddLocation();
    base->SetX(2);
    base->SetY(2);
    base->SetText(QStringLiteral("^1 red base"));

    MirrorMap(map, LR, TMirrorSource::Left);
    // Four objects stay and two are removed. The teleport and the button on the left each get an
    // image, which makes 4 + 2 = 6.
    QCOMPARE(map.ObjectCount(), 6);
    QVERIFY(Find(map, okTeleport, 3, 5));
    TMapObject* image = Find(map, okTeleport, 16, 5);
    QVERIFY(image);
    // The destination is mirrored with the object: column 6 becomes 13, and row 8 stays under a
    // left-right mirror.
    QCOMPARE(QPoint(image->GetProp(propGotoX), image->GetProp(propGotoY)), QPoint(13, 8));
    QVERIFY(!Find(map, okTrigger, 15, 2));
    QVERIFY(!Find(map, okButton, 17, 8));
    QVERIFY(Find(map, okAreaPain, 8, 0));
    QVERIFY(Find(map, okDoor, 9, 7));
    QVERIFY(Find(map, okButton, 2, 1));
    TMapObject* button = Find(map, okButton, 17, 1);
    QVERIFY(button);
    // The image copies the target word unchanged, so both buttons now point at the same target.
    QCOMPARE(button->GetProp(propTarget), 4);
    // Locations name one side: they stay as they were.
    QCOMPARE(map.LocationCount(), 1);
    QCOMPARE(QPoint(map.GetLocation(0)->X, map.GetLocation(0)->Y), QPoint(2, 2));
    // The list is in its sorted order again.
    for (int i = 1; i < map.ObjectCount(); ++i)
        QVERIFY(CompareObjects(*map.GetObject(i - 1), *map.GetObject(i)) <= 0);
}

void TestMapSymmetry::mirrorMapRefusesTooManyObjects() {
    TMap map;
    map.Resize(40, 20);
    map.SetBrick(1, 1, 40);
    // The 200 buttons stand on separate cells in columns 0 to 9 and rows 0 to 19, all in the left
    // half of 40 columns. Mirroring them would need 400 objects, which must be over the limit of a
    // map.
    for (int i = 0; i < 200; ++i)
        Add(map, okButton, i % 10, i / 10);
    QVERIFY_THROWS_EXCEPTION(EMapLimitError, MirrorMap(map, LR, TMirrorSource::Left));
    // Nothing changed.
    QCOMPARE(map.ObjectCount(), 200);
    // The brick 40 at (1, 1) would have put its partner at (38, 1). That this cell is still empty
    // shows that the object limit has to be checked before the first brick is written.
    QCOMPARE(map.GetBrick(38, 1), uint8_t(0));
}

// Runs without an application object, as these tests need neither an event loop nor a GUI.
QTEST_APPLESS_MAIN(TestMapSymmetry)
#include "tst_MapSymmetry.moc"
