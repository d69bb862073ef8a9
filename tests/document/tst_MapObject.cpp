// Tests of TMapObject: the property table per kind, kind names, ranks and
// property sets, rectangles, records, clamping and the sort order.
#include "Map.h"
#include "MapObject.h"

#include <QTest>
#include <climits>
#include <cstring>

using namespace kestrel;

using TWords = QList<int>; // W1 … W8

// Checks how a map object turns its kind and its eight 16-bit words into properties, a rectangle,
// a file record and a sort position. Make builds an object from raw words, W writes such word
// lists briefly, and WordsOf reads all eight back so that a stray write is noticed. Most tests are
// tables: a slot ending in _data fills the rows, and the slot of the same name runs once for each.
// Many rows give kinds and properties as plain numbers, so renumbering them breaks tests here. The
// objects stand alone, except in the clamping test, which needs a map as owner.
Q_DECLARE_METATYPE(TWords)

namespace {

// Builds an object without an owner. The position is stored as given, negative values included,
// and a list shorter than eight is filled up with zeros, because value() returns 0 past the end.
TMapObject Make(int kind, const TWords& words = TWords(8, 0), int x = 0, int y = 0) {
    TMapObject o;
    o.SetKind(uint8_t(kind));
    o.SetX(x);
    o.SetY(y);
    // Words are numbered from 1 and the list from 0. The cast keeps the low 16 bits, so a list
    // should hold 0 to 65535 to come back unchanged.
    for (int i = 0; i < 8; ++i)
        o.SetWord(i + 1, uint16_t(words.value(i)));
    return o;
}

// Returns the words as a list so that one QCOMPARE covers all eight, including those a test
// expects to stay untouched.
TWords WordsOf(const TMapObject& o) {
    return {o.W1, o.W2, o.W3, o.W4, o.W5, o.W6, o.W7, o.W8};
}

// Words with one set: Wn = value.
TWords W(int n, int value) {
    TWords words(8, 0);
    // n must be 1 to 8, since the list is indexed without a check of its own. W(1, 0) is the
    // tables' way of writing eight zeros.
    words[n - 1] = value;
    return words;
}

// The form for several words: W({{1, 6}, {6, 1}}) gives 6 0 0 0 0 1 0 0. If a number occurs twice,
// the later pair wins.
TWords W(std::initializer_list<std::pair<int, int>> pairs) {
    TWords words(8, 0);
    for (const auto& [n, value] : pairs)
        words[n - 1] = value;
    return words;
}

} // namespace

// The rows are easiest to read with two tables at hand: kindTable_data gives the name of each kind
// number, and propertyTableNamesAndBounds_data the name of each property number.
class TestMapObject : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the kind, the words, the property number and the value GetProp must return.
    // The same property can sit in a different word for another kind, so a change to the layout of
    // one kind needs its own rows.
    void getPropReadsTheTableWord_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<TWords>("words");
        QTest::addColumn<int>("prop");
        QTest::addColumn<int>("expected");
        QTest::newRow("teleport goto x is W1") << 1 << W(1, 11) << 2 << 11;
        QTest::newRow("teleport goto y is W2") << 1 << W(2, 12) << 3 << 12;
        // For kind 8 the two goto values sit one word further on than for kind 1: W2 and W3
        // instead of W1 and W2.
        QTest::newRow("area teleport goto x is W2") << 8 << W(2, 21) << 2 << 21;
        QTest::newRow("area teleport goto y is W3") << 8 << W(3, 22) << 3 << 22;
        // Teleports and buttons have no stored length. The 9 in W1 is the teleport's goto x, and
        // the length must still read 1.
        QTest::newRow("teleport length x is 1") << 1 << W(1, 9) << 4 << 1;
        QTest::newRow("button length y is 1") << 2 << W(2, 9) << 5 << 1;
        QTest::newRow("door along x: length x") << 3 << W(1, 6) << 4 << 6;
        QTest::newRow("door along x: length y 1") << 3 << W(1, 6) << 5 << 1;
        // A door has a single length in W1, and bit 0 of W6 chooses its axis. With W1 = 6 and W6 =
        // 1 it runs along y, so length y is 6 and length x is 1.
        QTest::newRow("door along y: length x 1") << 3 << W({{1, 6}, {6, 1}}) << 4 << 1;
        QTest::newRow("door along y: length y") << 3 << W({{1, 6}, {6, 1}}) << 5 << 6;
        // W6 = 2 has bit 0 clear, so the door trigger still runs along x: only that bit decides,
        // not whether W6 is zero.
        QTest::newRow("door trigger along x") << 9 << W({{1, 4}, {6, 2}}) << 4 << 4;
        QTest::newRow("trigger length x W1") << 4 << W(1, 7) << 4 << 7;
        QTest::newRow("push length y W2") << 5 << W(2, 8) << 5 << 8;
        // Pain areas keep their lengths in W8 and W6, not in W1 and W2 as triggers do; W2 holds
        // their damage.
        QTest::newRow("pain length x W8") << 6 << W(8, 5) << 4 << 5;
        QTest::newRow("pain length y W6") << 6 << W(6, 3) << 5 << 3;
        QTest::newRow("water length x W8") << 10 << W(8, 4) << 4 << 4;
        QTest::newRow("door trigger along y: length x 1") << 9 << W({{1, 4}, {6, 1}}) << 4 << 1;
        QTest::newRow("door trigger along y: length y") << 9 << W({{1, 4}, {6, 1}}) << 5 << 4;
        QTest::newRow("door trigger along x: length y 1") << 9 << W({{1, 4}, {6, 2}}) << 5 << 1;
        QTest::newRow("trigger length y W2") << 4 << W(2, 6) << 5 << 6;
        QTest::newRow("push length x W1") << 5 << W(1, 3) << 4 << 3;
        QTest::newRow("trickarena length x W8") << 7 << W(8, 5) << 4 << 5;
        QTest::newRow("trickarena length y W6") << 7 << W(6, 4) << 5 << 4;
        QTest::newRow("area teleport length x W8") << 8 << W(8, 6) << 4 << 6;
        QTest::newRow("area teleport length y W6") << 8 << W(6, 7) << 5 << 7;
        QTest::newRow("water length y W6") << 10 << W(6, 9) << 5 << 9;
        QTest::newRow("teleport length y is 1") << 1 << W(2, 9) << 5 << 1;
        QTest::newRow("button length x is 1") << 2 << W(1, 9) << 4 << 1;
        // W6 = 3 has bits 0 and 1 set, and only bit 0 may reach the result; with W6 = 2 below, the
        // orientation is 0.
        QTest::newRow("orientation bit 0 of W6") << 3 << W(6, 3) << 6 << 1;
        QTest::newRow("orientation clear") << 3 << W(6, 2) << 6 << 0;
        QTest::newRow("length W1") << 3 << W(1, 13) << 7 << 13;
        QTest::newRow("wait W3") << 2 << W(3, 100) << 8 << 100;
        QTest::newRow("target W5") << 4 << W(5, 17) << 9 << 17;
        QTest::newRow("color W6") << 2 << W(6, 6) << 10 << 6;
        // The closed flag is stored inverted in bit 1 of W6, so a door whose words are all zero is
        // closed.
        QTest::newRow("closed when bit 1 clear") << 3 << W(6, 1) << 11 << 1;
        QTest::newRow("not closed when bit 1 set") << 3 << W(6, 2) << 11 << 0;
        QTest::newRow("fast close W8") << 3 << W(8, 1) << 12 << 1;
        QTest::newRow("shootable W8") << 2 << W(8, 1) << 13 << 1;
        QTest::newRow("targetname W4") << 3 << W(4, 33) << 14 << 33;
        // A door trigger's direction is (W6 + 3) mod 4: W6 = 0 reads as 3, and W6 = 3 reads as 2.
        // Push areas use W6 as it is.
        QTest::newRow("door trigger direction") << 9 << W(6, 0) << 15 << 3;
        QTest::newRow("door trigger direction 2") << 9 << W(6, 3) << 15 << 2;
        QTest::newRow("push direction W6") << 5 << W(6, 2) << 15 << 2;
        QTest::newRow("pushspeed W8") << 5 << W(8, 30) << 16 << 30;
        QTest::newRow("dmginterval W7") << 6 << W(7, 10) << 17 << 10;
        // The words are unsigned: 65535 must not come back as -1.
        QTest::newRow("dmg W2") << 6 << W(2, 65535) << 18 << 65535;
        // Valid indices run from 0 to 18. One outside reads 0 whatever the words hold, which is
        // why W1 is not zero here.
        QTest::newRow("index -1 reads 0") << 2 << W(1, 5) << -1 << 0;
        QTest::newRow("index 19 reads 0") << 2 << W(1, 5) << 19 << 0;
    }
    void getPropReadsTheTableWord() {
        QFETCH(int, kind);
        QFETCH(TWords, words);
        QFETCH(int, prop);
        QFETCH(int, expected);
        QCOMPARE(Make(kind, words).GetProp(prop), expected);
    }

    // Each row compares all eight words after the write, so a value that lands in the wrong word,
    // or in a second one, fails.
    void setPropWritesTheTableWord_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<TWords>("before");
        QTest::addColumn<int>("prop");
        QTest::addColumn<int>("value");
        QTest::addColumn<TWords>("after");
        QTest::newRow("teleport goto x W1") << 1 << W(1, 0) << 2 << 40 << W(1, 40);
        QTest::newRow("teleport goto y W2") << 1 << W(1, 0) << 3 << 41 << W(2, 41);
        QTest::newRow("area teleport goto x W2") << 8 << W(1, 0) << 2 << 42 << W(2, 42);
        QTest::newRow("area teleport goto y W3") << 8 << W(1, 0) << 3 << 43 << W(3, 43);
        // The write is not refused although GetProp gives a fixed length of 1 for this kind. It
        // lands in W1, the word that also holds the teleport's goto x.
        QTest::newRow("teleport length x W1") << 1 << W(1, 0) << 4 << 3 << W(1, 3);
        QTest::newRow("button length y W2") << 2 << W(1, 0) << 5 << 3 << W(2, 3);
        QTest::newRow("door length x W1") << 3 << W(1, 0) << 4 << 7 << W(1, 7);
        // Both lengths of a door write W1, whatever its orientation. W6 is 0 here, so the door
        // lies along x and W1 is still what changes.
        QTest::newRow("door length y W1") << 3 << W(1, 0) << 5 << 7 << W(1, 7);
        QTest::newRow("door trigger length y W1") << 9 << W(1, 0) << 5 << 8 << W(1, 8);
        QTest::newRow("trigger length y W2") << 4 << W(1, 0) << 5 << 9 << W(2, 9);
        QTest::newRow("pain length x W8") << 6 << W(1, 0) << 4 << 5 << W(8, 5);
        QTest::newRow("pain length y W6") << 6 << W(1, 0) << 5 << 5 << W(6, 5);
        QTest::newRow("button length x W1") << 2 << W(1, 0) << 4 << 3 << W(1, 3);
        QTest::newRow("teleport length y W2") << 1 << W(1, 0) << 5 << 3 << W(2, 3);
        QTest::newRow("trigger length x W1") << 4 << W(1, 0) << 4 << 6 << W(1, 6);
        QTest::newRow("push length x W1") << 5 << W(1, 0) << 4 << 6 << W(1, 6);
        QTest::newRow("push length y W2") << 5 << W(1, 0) << 5 << 6 << W(2, 6);
        QTest::newRow("door trigger length x W1") << 9 << W(1, 0) << 4 << 6 << W(1, 6);
        QTest::newRow("trickarena length x W8") << 7 << W(1, 0) << 4 << 6 << W(8, 6);
        QTest::newRow("trickarena length y W6") << 7 << W(1, 0) << 5 << 6 << W(6, 6);
        QTest::newRow("area teleport length x W8") << 8 << W(1, 0) << 4 << 6 << W(8, 6);
        QTest::newRow("area teleport length y W6") << 8 << W(1, 0) << 5 << 6 << W(6, 6);
        QTest::newRow("water length x W8") << 10 << W(1, 0) << 4 << 6 << W(8, 6);
        QTest::newRow("water length y W6") << 10 << W(1, 0) << 5 << 6 << W(6, 6);
        // Values are reduced modulo 65536, so -1 becomes 65535.
        QTest::newRow("dmg -1 modulo 65536") << 6 << W(1, 0) << 18 << -1 << W(2, 65535);
        QTest::newRow("orientation 1 sets bit 0") << 3 << W(6, 2) << 6 << 1 << W(6, 3);
        // Only bit 0 may change. Storing the 5 as it is would set bit 2 of W6 as well.
        QTest::newRow("orientation 5 sets bit 0") << 3 << W(6, 0) << 6 << 5 << W(6, 1);
        // Clearing the orientation takes W6 from 3 to 2: bit 1, the door's closed flag, has to
        // survive.
        QTest::newRow("orientation 0 clears bit 0") << 3 << W(6, 3) << 6 << 0 << W(6, 2);
        QTest::newRow("length W1") << 3 << W(1, 0) << 7 << 12 << W(1, 12);
        QTest::newRow("wait W3") << 2 << W(1, 0) << 8 << 500 << W(3, 500);
        // 65537 - 65536 leaves 1. The property's bounds are not applied here, or the result would
        // be between 10 and 65535.
        QTest::newRow("wait modulo 65536") << 2 << W(1, 0) << 8 << 65537 << W(3, 1);
        QTest::newRow("target W5") << 2 << W(1, 0) << 9 << 7 << W(5, 7);
        QTest::newRow("color W6") << 2 << W(1, 0) << 10 << 6 << W(6, 6);
        // Because the flag is inverted, closing sets no bit but clears one. Here opening takes W6
        // from 1 to 3 and leaves the orientation in bit 0 alone.
        QTest::newRow("closed 0 sets bit 1") << 3 << W(6, 1) << 11 << 0 << W(6, 3);
        // A negative value counts as open, like 0, so a test for non-zero would not do; 2 counts
        // as closed, like 1.
        QTest::newRow("closed -1 sets bit 1") << 3 << W(6, 0) << 11 << -1 << W(6, 2);
        QTest::newRow("closed 1 clears bit 1") << 3 << W(6, 3) << 11 << 1 << W(6, 1);
        QTest::newRow("closed 2 clears bit 1") << 3 << W(6, 2) << 11 << 2 << W(6, 0);
        QTest::newRow("fast close W8") << 3 << W(1, 0) << 12 << 1 << W(8, 1);
        QTest::newRow("shootable W8") << 2 << W(1, 0) << 13 << 1 << W(8, 1);
        QTest::newRow("targetname W4") << 3 << W(1, 0) << 14 << 9 << W(4, 9);
        // The reverse of the reading rule: W6 becomes (direction + 1) mod 4, so 3 is stored as 0
        // and 0 as 1. The whole word is replaced, and the earlier 2 leaves no trace.
        QTest::newRow("door trigger direction 3") << 9 << W(6, 2) << 15 << 3 << W(6, 0);
        QTest::newRow("door trigger direction 0") << 9 << W(6, 2) << 15 << 0 << W(6, 1);
        // For a push area the direction is stored without the shift, so 5 mod 4 gives 1.
        QTest::newRow("push direction 5 mod 4") << 5 << W(1, 0) << 15 << 5 << W(6, 1);
        // The largest int leaves 3 when divided by 4, which is stored as 0. The value must be
        // reduced before 1 is added, since adding first would overflow.
        QTest::newRow("door trigger direction, largest int")
            << 9 << W(6, 2) << 15 << INT_MAX << W(6, 0);
        // The smallest int is a multiple of 4, so it is stored as 0.
        QTest::newRow("push direction, smallest int") << 5 << W(6, 2) << 15 << INT_MIN << W(6, 0);
        QTest::newRow("pushspeed W8") << 5 << W(1, 0) << 16 << 300 << W(8, 300);
        QTest::newRow("dmginterval W7") << 6 << W(1, 0) << 17 << 20 << W(7, 20);
        QTest::newRow("dmg W2") << 6 << W(1, 0) << 18 << 25 << W(2, 25);
        // An index outside the table must leave every word alone, so W1 keeps its 4.
        QTest::newRow("index 19 writes nothing") << 2 << W(1, 4) << 19 << 8 << W(1, 4);
        QTest::newRow("index -1 writes nothing") << 2 << W(1, 4) << -1 << 8 << W(1, 4);
    }
    void setPropWritesTheTableWord() {
        QFETCH(int, kind);
        QFETCH(TWords, before);
        QFETCH(int, prop);
        QFETCH(int, value);
        QFETCH(TWords, after);
        // The position is neither zero nor equal in x and y, so a word property written to X or Y
        // by mistake is noticed below.
        TMapObject o = Make(kind, before, 3, 4);
        o.SetProp(prop, value);
        QCOMPARE(WordsOf(o), after);
        QCOMPARE(o.X, 3);
        QCOMPARE(o.Y, 4);
    }

    // X and Y are held as int, not as 16-bit words: -7 stays -7 instead of becoming 65529, and
    // 1000 passes although the table's upper bound is 255. Keeping an object inside the map is
    // left to SetXClamped and SetYClamped.
    void setPositionTakesWholeValueWithoutClamping() {
        TMapObject o = Make(2);
        o.SetProp(propPosX, -7);
        o.SetProp(propPosY, 1000);
        QCOMPARE(o.X, -7);
        QCOMPARE(o.Y, 1000);
        QCOMPARE(o.GetProp(propPosX), -7);
        QCOMPARE(o.GetProp(propPosY), 1000);
    }

    // Both properties of a door trigger live in W6: the direction plus 1, modulo 4, and the
    // orientation as bit 0 of that same number. Setting one therefore changes what the other
    // reads.
    void doorTriggerDirectionAndOrientationShareW6() {
        TMapObject o = Make(okDoorTrigger);
        o.SetProp(propDirection, 3);
        // 3 + 1 is 4, which is 0 modulo 4, so bit 0 is clear and the orientation reads 0.
        QCOMPARE(int(o.W6), 0);
        QCOMPARE(o.GetProp(propDirection), 3);
        QCOMPARE(o.GetProp(propOrientation), 0);
        o.SetProp(propDirection, 0);
        QCOMPARE(int(o.W6), 1);
        QCOMPARE(o.GetProp(propOrientation), 1);
        // Switching the orientation turns direction 0 into 3 and 1 into 2.
        o.SetProp(propOrientation, 0);
        QCOMPARE(o.GetProp(propDirection), 3);
        // Direction 1 is stored as 2. Setting bit 0 makes it 3, and (3 + 3) mod 4 reads back as 2.
        o.SetProp(propDirection, 1);
        o.SetProp(propOrientation, 1);
        QCOMPARE(o.GetProp(propDirection), 2);
    }

    // Starts from a door with W6 = 0, which must already read as closed, and then goes to open and
    // back.
    void doorClosedFlagRoundTrips() {
        TMapObject o = Make(okDoor, W(1, 4));
        QCOMPARE(o.GetProp(propClosed), 1);
        o.SetProp(propClosed, 0);
        // Looks at bit 1 alone, so the check does not depend on the orientation in bit 0.
        QCOMPARE(int(o.W6 & 2), 2);
        QCOMPARE(o.GetProp(propClosed), 0);
        o.SetProp(propClosed, 1);
        QCOMPARE(int(o.W6 & 2), 0);
        QCOMPARE(o.GetProp(propClosed), 1);
    }

    // The rank is not the kind number: the door trigger, kind 9, ranks 4th, right after the door,
    // and kinds 4 to 8 each move back by one. CompareObjects uses the rank to order objects of
    // equal area.
    void kindTable_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rank");
        QTest::addColumn<QList<int>>("props");
        QTest::newRow("1") << 1 << "TELEPORT" << 1 << QList<int>{0, 1, 2, 3};
        QTest::newRow("2") << 2 << "BUTTON" << 2 << QList<int>{0, 1, 8, 9, 10, 13};
        // Length x and length y, 4 and 5, are not in a door's set. GetProp still answers for them,
        // working them out from the length and the orientation.
        QTest::newRow("3") << 3 << "DOOR" << 3 << QList<int>{0, 1, 6, 7, 8, 11, 12, 14};
        QTest::newRow("4") << 4 << "TRIGGER" << 5 << QList<int>{0, 1, 4, 5, 8, 9};
        QTest::newRow("5") << 5 << "AREA PUSH" << 6 << QList<int>{0, 1, 4, 5, 8, 9, 15, 16};
        QTest::newRow("6") << 6 << "AREA PAIN" << 7 << QList<int>{0, 1, 4, 5, 8, 14, 17, 18};
        QTest::newRow("7") << 7 << "TRICKARENA END" << 8 << QList<int>{0, 1, 4, 5};
        QTest::newRow("8") << 8 << "AREA TELEPORT" << 9 << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("9") << 9 << "DOOR TRIGGER" << 4 << QList<int>{0, 1, 6, 7, 9, 15};
        QTest::newRow("10") << 10 << "AREA WATERILLUSION" << 10 << QList<int>{0, 1, 4, 5};
        // The numbers just below and just above the known kinds give an empty name, rank 0 and no
        // properties.
        QTest::newRow("0 unknown") << 0 << "" << 0 << QList<int>{};
        QTest::newRow("11 unknown") << 11 << "" << 0 << QList<int>{};
    }
    void kindTable() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, rank);
        QFETCH(QList<int>, props);
        const TMapObject o = Make(kind);
        QCOMPARE(o.KindName(), name);
        QCOMPARE(KindRank(kind), rank);
        uint32_t mask = 0;
        // Bit p stands for property p, so the door trigger's 0, 1, 6, 7, 9 and 15 give 1 + 2 + 64
        // + 128 + 512 + 32768 = 33475.
        for (int p : props)
            mask |= 1u << p;
        QCOMPARE(o.PropMask(), mask);
        // Goes through every property rather than just the listed ones, so one that a kind has too
        // many is found as well.
        for (int p = 0; p < PropCount; ++p)
            QCOMPARE(o.HasProp(p), props.contains(p));
    }

    // The bounds describe each property but do not limit SetProp, which other tests here use to
    // store values outside them.
    void propertyTableNamesAndBounds_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("help");
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        // The editor goes through the table as an int, so the enum needs no registration as a
        // metatype.
        const int num = int(TPropEditor::Number);
        const int two = int(TPropEditor::TwoState);
        const int choice = int(TPropEditor::Choice);
        QTest::newRow("0") << 0 << "pos x"
                           << "X position" << num << 0 << 255;
        QTest::newRow("1") << 1 << "pos y"
                           << "Y position" << num << 0 << 255;
        QTest::newRow("2") << 2 << "goto x"
                           << "goto X" << num << 0 << 255;
        QTest::newRow("3") << 3 << "goto y"
                           << "goto Y" << num << 0 << 255;
        QTest::newRow("4") << 4 << "length x"
                           << "X length" << num << 0 << 255;
        QTest::newRow("5") << 5 << "length y"
                           << "Y length" << num << 0 << 255;
        QTest::newRow("6") << 6 << "orientation"
                           << "push orientation" << choice << 0 << 1;
        QTest::newRow("7") << 7 << "length"
                           << "length" << num << 0 << 255;
        // The lower bound of 10 does not hold for stored words: a new pain area starts with a wait
        // of 0.
        QTest::newRow("8") << 8 << "wait"
                           << "wait(50=1 sec) 10-65535" << num << 10 << 65535;
        QTest::newRow("9") << 9 << "target"
                           << "target number (for buttons and triggers)" << num << 0 << 255;
        QTest::newRow("10") << 10 << "color"
                            << "" << choice << 0 << 6;
        QTest::newRow("11") << 11 << "closed"
                            << "" << two << 0 << 1;
        QTest::newRow("12") << 12 << "fast close"
                            << "" << two << 0 << 1;
        QTest::newRow("13") << 13 << "shootable"
                            << "" << two << 0 << 1;
        QTest::newRow("14") << 14 << "targetname"
                            << "target name (for Doors) - button must have equal target" << num << 0
                            << 255;
        QTest::newRow("15") << 15 << "direction"
                            << "" << choice << 0 << 3;
        QTest::newRow("16") << 16 << "pushspeed"
                            << "push speed" << num << 0 << 65535;
        QTest::newRow("17") << 17 << "dmginterval"
                            << "damage interval" << num << 0 << 65535;
        QTest::newRow("18") << 18 << "dmg"
                            << "damage" << num << 0 << 65535;
    }
    void propertyTableNamesAndBounds() {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, help);
        QFETCH(int, editor);
        QFETCH(int, min);
        QFETCH(int, max);
        const TPropInfo& info = PropInfo(index);
        QCOMPARE(QString::fromLatin1(info.Name), name);
        QCOMPARE(QString::fromLatin1(info.Help), help);
        QCOMPARE(int(info.Editor), editor);
        QCOMPARE(info.Min, min);
        QCOMPARE(info.Max, max);
    }

    // Right and bottom are the last cells covered, not one past them. A teleport covers three by
    // three cells with its anchor in the middle of the bottom row, so at (10, 5) it spans x 9 to
    // 11 and y 3 to 5.
    void rectangleAndAreaPerKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<TWords>("words");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("area");
        // Every object is anchored at (10, 5).
        QTest::newRow("teleport") << 1 << W(1, 0) << 9 << 3 << 11 << 5 << 9;
        QTest::newRow("button") << 2 << W(1, 7) << 10 << 5 << 10 << 5 << 1;
        // The last column is 10 + 4 - 1 = 13, since the anchor itself counts as the first cell.
        QTest::newRow("door along x") << 3 << W(1, 4) << 10 << 5 << 13 << 5 << 4;
        QTest::newRow("door along y") << 3 << W({{1, 4}, {6, 1}}) << 10 << 5 << 10 << 8 << 4;
        QTest::newRow("door trigger along y")
            << 9 << W({{1, 3}, {6, 3}}) << 10 << 5 << 10 << 7 << 3;
        QTest::newRow("trigger") << 4 << W({{1, 4}, {2, 2}}) << 10 << 5 << 13 << 6 << 8;
        QTest::newRow("push") << 5 << W({{1, 2}, {2, 3}}) << 10 << 5 << 11 << 7 << 6;
        // The 50 in W1 must play no part: the width is 3 from W8 and the height 2 from W6, which
        // makes 6 cells.
        QTest::newRow("pain") << 6 << W({{1, 50}, {6, 2}, {8, 3}}) << 10 << 5 << 12 << 6 << 6;
        QTest::newRow("trickarena end") << 7 << W({{6, 1}, {8, 1}}) << 10 << 5 << 10 << 5 << 1;
        QTest::newRow("area teleport") << 8 << W({{6, 2}, {8, 2}}) << 10 << 5 << 11 << 6 << 4;
        QTest::newRow("water") << 10 << W({{6, 4}, {8, 1}}) << 10 << 5 << 10 << 8 << 4;
    }
    void rectangleAndAreaPerKind() {
        QFETCH(int, kind);
        QFETCH(TWords, words);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, right);
        QFETCH(int, bottom);
        QFETCH(int, area);
        const TMapObject o = Make(kind, words, 10, 5);
        const TCellRect r = o.GetRect();
        QCOMPARE(r.Left, left);
        QCOMPARE(r.Top, top);
        QCOMPARE(r.Right, right);
        QCOMPARE(r.Bottom, bottom);
        // QCOMPARE wants the same type on both sides, hence the cast to the 64-bit type that Area
        // returns.
        QCOMPARE(o.Area(), int64_t(area));
        QVERIFY(r.Contains(left, top));
        QVERIFY(r.Contains(right, bottom));
        // The cells just right of the rectangle and just above it must lie outside, which together
        // with the two checks above fixes the edges as inclusive.
        QVERIFY(!r.Contains(right + 1, bottom));
        QVERIFY(!r.Contains(left, top - 1));
    }

    void switchingDoorOrientationTurnsItsRectangle() {
        TMapObject door = Make(okDoor, W(1, 4), 10, 5);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(door.GetRect(), (TCellRect{10, 5, 13, 5}));
        door.SetProp(propOrientation, 1);
        QCOMPARE(door.GetRect(), (TCellRect{10, 5, 10, 8}));
    }

    void unknownKindHasNoRectangle() {
        // W1 is not zero, so a kind without a rule of its own must not fall back to using it as a
        // length.
        const TMapObject o = Make(0, W(1, 5), 3, 3);
        const TCellRect r = o.GetRect();
        // Scans the cells around the anchor instead of comparing numbers, so the test does not fix
        // how an empty rectangle is represented.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                QVERIFY(!r.Contains(x, y));
        QCOMPARE(o.Area(), int64_t(0));
    }

    // Read from a file, two full 16-bit lengths: the area is past 2^31.
    void areaOfTheLargestAreaDoesNotOverflow() {
        TMapObject big;
        big.SetKind(okTrigger);
        big.SetWord(1, 65535);
        big.SetWord(2, 65535);
        TMapObject small;
        small.SetKind(okTrigger);
        small.SetWord(1, 2);
        small.SetWord(2, 2);
        // The cast comes before the multiplication, so the product 4294836225 is worked out in 64
        // bits; a 32-bit int ends at 2147483647.
        QCOMPARE(big.Area(), int64_t(65535) * 65535);
        // Cut to a signed 32-bit number, the large area would become -131071 and sort before the
        // small one of 4 cells, so the comparison has to use the full width as well.
        QCOMPARE(CompareObjects(small, big), -1);
        QCOMPARE(CompareObjects(big, small), 1);
    }

    // Fixes the place of the fields in the 24-byte record: the active mark in byte 0, X from byte
    // 2, Y from 4, the words from 6 and the kind in byte 22. Moving a field would break the
    // reading of existing files.
    void recordLayoutIsLittleEndianWithFixedBytes() {
        TMapObject o = Make(okAreaPush, W({{1, 0x0102}, {8, 0xA0B0}}), 0x1234, 0x00FF);
        const TObjectRecord r = o.ToRecord();
        uint8_t bytes[24];
        // Copies the record's memory as it lies, so padding or a changed order of fields shows up,
        // which comparing the fields by name would miss.
        std::memcpy(bytes, &r, sizeof bytes);
        QCOMPARE(int(bytes[0]), 1);
        QCOMPARE(int(bytes[1]), 0);
        // The low byte comes first: 0x1234 is stored as 0x34 and then 0x12.
        QCOMPARE(int(bytes[2]), 0x34);
        QCOMPARE(int(bytes[3]), 0x12);
        QCOMPARE(int(bytes[4]), 0xFF);
        QCOMPARE(int(bytes[5]), 0x00);
        QCOMPARE(int(bytes[6]), 0x02);
        QCOMPARE(int(bytes[7]), 0x01);
        // W8 begins at byte 6 + 7 * 2 = 20.
        QCOMPARE(int(bytes[20]), 0xB0);
        QCOMPARE(int(bytes[21]), 0xA0);
        QCOMPARE(int(bytes[22]), int(okAreaPush));
        QCOMPARE(int(bytes[23]), 0);
    }

    void recordRoundTripGivesSameObject() {
        // The words all differ, so two that were swapped on the way are noticed; the 65535 in X
        // and W8 tests the full unsigned range.
        const TMapObject source = Make(okAreaPain, {1, 2, 3, 4, 5, 6, 7, 65535}, 65535, 200);
        TMapObject copy;
        copy.FromRecord(source.ToRecord());
        QCOMPARE(copy.X, source.X);
        QCOMPARE(copy.Y, source.Y);
        QCOMPARE(WordsOf(copy), WordsOf(source));
        QCOMPARE(copy.Kind, source.Kind);
    }

    void fromRecordIgnoresActiveAndUnusedBytes() {
        TObjectRecord r;
        // A record marked as inactive still gives a complete object. The mark and the filler bytes
        // are not kept, and ToRecord writes them as 1, 0 and 0 again.
        r.Active = 0;
        r.Unused1 = 0x55;
        r.Unused2 = 0x66;
        r.X = 7;
        r.Kind = okButton;
        TMapObject o;
        o.FromRecord(r);
        QCOMPARE(o.X, 7);
        QCOMPARE(int(o.Kind), int(okButton));
        const TObjectRecord back = o.ToRecord();
        QCOMPARE(int(back.Active), 1);
        QCOMPARE(int(back.Unused1), 0);
        QCOMPARE(int(back.Unused2), 0);
    }

    // A record holds the position in 16 bits without a sign, so -1 comes back as 65535 and -2 as
    // 65534. An object left of or above the map does not survive saving with its position intact.
    void negativePositionPassesRecordAsUnsigned16() {
        TMapObject o = Make(okButton, W(1, 0), -1, -2);
        TMapObject copy;
        copy.FromRecord(o.ToRecord());
        QCOMPARE(copy.X, 65535);
        QCOMPARE(copy.Y, 65534);
    }

    // Compares the raw words, including those that no property of the kind shows: the 50 in W1 of
    // a pain area and the 5 in W3 of a door trigger are checked only here.
    void defaultRecordHoldsTheKindsStartingWords_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<TWords>("words");
        QTest::newRow("teleport") << 1 << W(1, 0);
        QTest::newRow("button") << 2 << W(3, 100);
        QTest::newRow("door") << 3 << W({{1, 4}, {3, 100}});
        QTest::newRow("trigger") << 4 << W({{1, 2}, {2, 2}, {3, 10}});
        QTest::newRow("push") << 5 << W({{1, 2}, {2, 2}, {3, 10}, {7, 10}, {8, 30}});
        QTest::newRow("pain") << 6 << W({{1, 50}, {2, 10}, {6, 2}, {7, 10}, {8, 2}});
        QTest::newRow("trickarena end") << 7 << W({{6, 2}, {8, 2}});
        QTest::newRow("area teleport") << 8 << W({{6, 2}, {8, 2}});
        QTest::newRow("door trigger") << 9 << W({{1, 4}, {3, 5}});
        QTest::newRow("water") << 10 << W({{6, 2}, {8, 2}});
    }
    void defaultRecordHoldsTheKindsStartingWords() {
        QFETCH(int, kind);
        QFETCH(TWords, words);
        TMapObject o;
        o.FromRecord(DefaultRecord(kind));
        QCOMPARE(int(o.Kind), kind);
        QCOMPARE(o.X, 0);
        QCOMPARE(o.Y, 0);
        QCOMPARE(WordsOf(o), words);
    }

    // Each row: the properties a new object of the kind starts with, as
    // (property, value) pairs.
    void defaultRecordGivesTheKindsStartingProperties_data() {
        QTest::addColumn<int>("kind");
        // TWords serves here as a flat list of property and value in turn, not as W1 to W8, so its
        // length differs from row to row.
        QTest::addColumn<TWords>("pairs");
        QTest::newRow("teleport: goto 0, 0") << 1 << TWords{propGotoX, 0, propGotoY, 0};
        QTest::newRow("button: wait 100, target 0, colour 0, not shootable")
            << 2 << TWords{propWait, 100, propTarget, 0, propColor, 0, propShootable, 0};
        // Closed is 1 although no word is set for it, because the flag is inverted and W6 starts
        // at 0.
        QTest::newRow("door: length 4, orientation 0, closed, wait 100")
            << 3 << TWords{propLength, 4, propOrientation, 0, propClosed, 1, propWait, 100};
        QTest::newRow("trigger: 2 x 2, wait 10")
            << 4 << TWords{propLengthX, 2, propLengthY, 2, propWait, 10};
        QTest::newRow("push: 2 x 2, wait 10, direction 0, push speed 30")
            << 5 << TWords{propLengthX,   2, propLengthY,   2, propWait, 10,
                           propDirection, 0, propPushSpeed, 30};
        QTest::newRow("pain: 2 x 2, damage 10, interval 10, wait 0")
            << 6 << TWords{propLengthX,     2,  propLengthY, 2, propDmg, 10,
                           propDmgInterval, 10, propWait,    0};
        QTest::newRow("trickarena end: 2 x 2") << 7 << TWords{propLengthX, 2, propLengthY, 2};
        QTest::newRow("area teleport: 2 x 2, goto 0, 0")
            << 8 << TWords{propLengthX, 2, propLengthY, 2, propGotoX, 0, propGotoY, 0};
        // Direction 3 likewise comes from W6 = 0, as (0 + 3) mod 4.
        QTest::newRow("door trigger: length 4, orientation 0, direction 3")
            << 9 << TWords{propLength, 4, propOrientation, 0, propDirection, 3};
        QTest::newRow("water: 2 x 2") << 10 << TWords{propLengthX, 2, propLengthY, 2};
    }
    void defaultRecordGivesTheKindsStartingProperties() {
        QFETCH(int, kind);
        QFETCH(TWords, pairs);
        TMapObject o;
        o.FromRecord(DefaultRecord(kind));
        // Stepping by two with i + 1 below the size means a value left without its partner is
        // skipped instead of read past the end.
        for (int i = 0; i + 1 < pairs.size(); i += 2) {
            // GetProp also answers for properties a kind does not have, such as a teleport's
            // length, so HasProp must confirm that the kind really shows this one.
            QVERIFY2(o.HasProp(pairs[i]), qPrintable(QStringLiteral("property %1").arg(pairs[i])));
            QCOMPARE(o.GetProp(pairs[i]), pairs[i + 1]);
        }
    }

    // The largest position allowed is the map's size minus the object's length along that axis.
    // For a trigger 2 wide on a map 20 wide that is 18, so 250 becomes 18 while 17 stays.
    void clampedSettersKeepObjectInsideOwner_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<TWords>("words");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        // The owner map is 20 wide and 30 high.
        QTest::newRow("trigger 2x2 x 250") << 4 << W({{1, 2}, {2, 2}}) << false << 250 << 18;
        QTest::newRow("trigger x -3") << 4 << W({{1, 2}, {2, 2}}) << false << -3 << 0;
        QTest::newRow("trigger x fits") << 4 << W({{1, 2}, {2, 2}}) << false << 17 << 17;
        // The height comes from W2 here: 30 - 5 = 25.
        QTest::newRow("trigger y 40") << 4 << W({{1, 2}, {2, 5}}) << true << 40 << 25;
        // A teleport counts as one cell for clamping, not as its three by three rectangle, so it
        // may stand in the last column: 20 - 1 = 19.
        QTest::newRow("teleport reaches last column") << 1 << W(1, 0) << false << 30 << 19;
        QTest::newRow("teleport reaches last row") << 1 << W(1, 0) << true << 99 << 29;
        // The upper limit is 20 - 25 = -5 and wins over the lower limit of 0. The object's far
        // edge stays on the map and its anchor lies outside.
        QTest::newRow("longer than map goes negative") << 4 << W(1, 25) << false << 3 << -5;
        // Length x is the 4 in W8, which gives 20 - 4 = 16; taking the 1 in W6 would give 19.
        QTest::newRow("pain uses W8 for x") << 6 << W({{6, 1}, {8, 4}}) << false << 19 << 16;
    }
    void clampedSettersKeepObjectInsideOwner() {
        QFETCH(int, kind);
        QFETCH(TWords, words);
        QFETCH(bool, vertical);
        QFETCH(int, value);
        QFETCH(int, expected);
        TMap map; // 20 x 30
        TMapObject* o = map.AddObject();
        *o = Make(kind, words);
        // Comes after the assignment, because the object from Make has no owner, and the owner is
        // where the clamped setters get the map's size from.
        o->SetOwner(&map);
        if (vertical) {
            o->SetYClamped(value);
            QCOMPARE(o->Y, expected);
        } else {
            o->SetXClamped(value);
            QCOMPARE(o->X, expected);
        }
    }

    void compareObjectsOrdersByAreaThenRank_data() {
        QTest::addColumn<int>("kindA");
        QTest::addColumn<TWords>("wordsA");
        QTest::addColumn<int>("kindB");
        QTest::addColumn<TWords>("wordsB");
        QTest::addColumn<int>("expected");
        // Covers 16 cells, against the single cell of a button.
        const TWords trigger4x4 = W({{1, 4}, {2, 4}});
        QTest::newRow("smaller area first") << 2 << W(1, 0) << 4 << trigger4x4 << -1;
        QTest::newRow("larger area last") << 4 << trigger4x4 << 2 << W(1, 0) << 1;
        // A door of length 9 and a teleport both cover 9 cells: rank decides.
        QTest::newRow("equal area, rank 1 before 3") << 1 << W(1, 0) << 3 << W(1, 9) << -1;
        // Both cover 4 cells, so the rank decides: 4 for the door trigger against 5 for the
        // trigger. Going by the kind numbers, 9 and 4, would turn the order round.
        QTest::newRow("door trigger ranks before trigger")
            << 9 << W(1, 4) << 4 << W({{1, 2}, {2, 2}}) << -1;
        // 4 x 4 and 2 x 8 both make 16 cells. With the same kind the result is 0 although the
        // shapes differ, so neither length nor position serves as a further tie-breaker.
        QTest::newRow("equal area and rank") << 4 << trigger4x4 << 4 << W({{1, 2}, {2, 8}}) << 0;
    }
    void compareObjectsOrdersByAreaThenRank() {
        QFETCH(int, kindA);
        QFETCH(TWords, wordsA);
        QFETCH(int, kindB);
        QFETCH(TWords, wordsB);
        QFETCH(int, expected);
        // The result must be exactly -1, 0 or 1; a difference of the areas with the right sign
        // would not pass.
        QCOMPARE(CompareObjects(Make(kindA, wordsA), Make(kindB, wordsB)), expected);
    }
};

// Creates no application object at all, so nothing tested here may depend on one or on an event
// loop.
QTEST_APPLESS_MAIN(TestMapObject)
#include "tst_MapObject.moc"
