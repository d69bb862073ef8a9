// Tests of the map diff: one table of changes made to a small map, each
// with the lines its diff must read as; then the order in which objects and
// locations are matched, size changes, and palettes.
#include "MapDiff.h"
#include "MapFixture.h"

#include <QTest>

using namespace kestrel;
using namespace kestrel::fixture;

namespace {

// Turns a TMapDiff into readable lines and compares them with the lines a test expects. The small
// text functions here format values, cells, objects and locations, and Lines joins them in a fixed
// order. The DiffCases table is run twice, once forwards against the exact lines and once with the
// maps swapped, where just the counts are compared. The remaining tests build pairs of maps by
// hand to pin down which object or location is matched with which when more than one partner is
// possible.
QString ValueText(const THeaderValue& value) {
    if (const QString* text = std::get_if<QString>(&value))
        return QLatin1Char('"') + *text + QLatin1Char('"');
    // Anything that isn't a string must be an int here, otherwise std::get throws. The quotes keep
    // the two apart in the expected lines: "base" is a string, 4 a number.
    return QString::number(std::get<int>(value));
}

QString Cell(int x, int y) {
    return QStringLiteral("(%1,%2)").arg(x).arg(y);
}

// The kind appears as its number, so a button at (3,6) reads "2 (3,6)". Parameters are left out,
// and two buttons on one cell therefore read the same.
QString ObjectText(const TObjectValue& o) {
    return QStringLiteral("%1 %2").arg(o.Kind).arg(Cell(o.X, o.Y));
}

// Words are numbered from 1 in the text but from 0 in the array, so a change of Words[4] from 1 to
// 2 reads " w5 1->2". Equal words add nothing, which makes the result empty for a pure move. The
// leading space lets the caller append it directly.
QString WordChanges(const TObjectValue& a, const TObjectValue& b) {
    QString text;
    for (size_t w = 0; w < a.Words.size(); ++w)
        if (a.Words[w] != b.Words[w])
            text += QStringLiteral(" w%1 %2->%3").arg(w + 1).arg(a.Words[w]).arg(b.Words[w]);
    return text;
}

QString LocationText(const TLocationValue& l) {
    return Cell(l.X, l.Y) + QStringLiteral(" \"") + l.Text + QLatin1Char('"');
}

// The diff as one line per change, in the diff's own order.
QStringList Lines(const TMapDiff& d) {
    // The parts come in a fixed order, header, bricks, objects, locations, palette, and within
    // objects and locations removals come before additions and changes. Nothing is sorted here, so
    // a test on the lines also tests the order inside the diff's own lists.
    QStringList lines;
    // The values go into a single arg call because they may hold free text. Chained calls would
    // treat something like %3 inside a map's name as a place marker.
    for (const THeaderChange& h : d.Header)
        lines << QStringLiteral("header %1: %2 -> %3")
                     .arg(QLatin1String(HeaderFieldName(h.Field)), ValueText(h.Old),
                          ValueText(h.New));
    for (const TBrickChange& b : d.Bricks)
        lines << QStringLiteral("brick %1: %2 -> %3").arg(Cell(b.X, b.Y)).arg(b.Old).arg(b.New);
    for (const TObjectValue& o : d.Objects.Removed)
        lines << QStringLiteral("object removed: ") + ObjectText(o);
    for (const TObjectValue& o : d.Objects.Added)
        lines << QStringLiteral("object added: ") + ObjectText(o);
    for (const auto& c : d.Objects.Changed)
        lines << QStringLiteral("object changed: %1 -> %2%3")
                     .arg(ObjectText(c.Old), Cell(c.New.X, c.New.Y), WordChanges(c.Old, c.New));
    for (const TLocationValue& l : d.Locations.Removed)
        lines << QStringLiteral("location removed: ") + LocationText(l);
    for (const TLocationValue& l : d.Locations.Added)
        lines << QStringLiteral("location added: ") + LocationText(l);
    for (const auto& c : d.Locations.Changed)
        lines << QStringLiteral("location changed: %1 -> %2")
                     .arg(LocationText(c.Old), LocationText(c.New));
    // An unchanged palette gives no line, so identical maps yield an empty list.
    if (d.Palette != TPaletteChange::Same)
        lines << QStringLiteral("palette ") + QLatin1String(PaletteChangeName(d.Palette));
    return lines;
}

// One row: two edits of the same base map and the lines their diff must give. The edits are
// independent, so a row about an existing palette has to give that palette to both maps.
struct TDiffCase {
    const char* Name;
    TEdit OldEdit; // applied to the base for the old map (null: the base)
    TEdit NewEdit; // applied to the base for the new map
    // An empty list states more than that no lines appear: the diff must also call the maps the
    // same.
    QStringList Expected;
};

// clang-format off
const TDiffCase DiffCases[] = {
    {"identical maps", nullptr, nullptr, {}},
    {"the name", nullptr, [](TMap& m) { m.SetName(QStringLiteral("Keep")); },
     {"header name: \"base\" -> \"Keep\""}},
    {"the author", nullptr, [](TMap& m) { m.SetAuthor(QStringLiteral("Ann")); },
     {"header author: \"unnamed\" -> \"Ann\""}},
    {"the background", nullptr, [](TMap& m) { m.Background = 4; },
     {"header background: 0 -> 4"}},
    {"the reserved byte", nullptr, [](TMap& m) { m.ReservedByte = 9; },
     {"header reserved: 0 -> 9"}},
    {"the header's tile count without palettes", nullptr, [](TMap& m) { m.StoredPaletteCount = 7; },
     {"header storedPaletteCount: 0 -> 7"}},
    {"the header's tile count beside a palette",
     [](TMap& m) { GivePalette(m, 4); },
     [](TMap& m) { GivePalette(m, 4); m.StoredPaletteCount = 7; }, {}},
    {"one brick", nullptr, [](TMap& m) { m.SetBrick(3, 3, 54); },
     {"brick (3,3): 0 -> 54"}},
    {"bricks of two rows, row by row", nullptr,
     [](TMap& m) { m.SetBrick(4, 4, 1); m.SetBrick(2, 3, 2); m.SetBrick(1, 3, 3); },
     {"brick (1,3): 0 -> 3", "brick (2,3): 0 -> 2", "brick (4,4): 0 -> 1"}},
    {"a wider map with empty new cells", nullptr, [](TMap& m) { m.Resize(12, 8); },
     {"header width: 10 -> 12"}},
    {"a wider map with a new cell painted", nullptr,
     [](TMap& m) { m.Resize(12, 8); m.SetBrick(11, 0, 54); },
     {"header width: 10 -> 12", "brick (11,0): 0 -> 54"}},
    {"a lower map", nullptr, [](TMap& m) { m.Resize(10, 7); },
     {"header height: 8 -> 7", "brick (0,7): 182 -> 0", "brick (1,7): 182 -> 0",
      "brick (2,7): 182 -> 0", "brick (3,7): 182 -> 0", "brick (4,7): 182 -> 0",
      "brick (5,7): 182 -> 0", "brick (6,7): 182 -> 0", "brick (7,7): 182 -> 0",
      "brick (8,7): 182 -> 0", "brick (9,7): 182 -> 0"}},
    {"a changed parameter", nullptr,
     [](TMap& m) { ObjectAt(m, okDoor, 5, 3)->SetProp(propLength, 3); },
     {"object changed: 3 (5,3) -> (5,3) w1 2->3"}},
    {"a move", nullptr, [](TMap& m) { ObjectAt(m, okButton, 3, 6)->SetX(4); },
     {"object changed: 2 (3,6) -> (4,6)"}},
    {"a move with a changed parameter is a removal and an addition", nullptr,
     [](TMap& m) { TMapObject* b = ObjectAt(m, okButton, 3, 6); b->SetX(4); b->SetProp(propColor, 2); },
     {"object removed: 2 (3,6)", "object added: 2 (4,6)"}},
    {"an added object", nullptr, [](TMap& m) { Add(m, okTrigger, 1, 4); m.SortObjects(); },
     {"object added: 4 (1,4)"}},
    {"a removed object", nullptr, [](TMap& m) { DeleteObjectAt(m, okTeleport, 7, 5); },
     {"object removed: 1 (7,5)"}},
    {"one of two identical objects removed",
     [](TMap& m) { Add(m, okButton, 3, 6, {{propTarget, 1}}); },
     nullptr, {"object removed: 2 (3,6)"}},
    {"objects in another order", nullptr,
     [](TMap& m) {
         // The objects are copied aside first, since the loop below empties the map that they come
         // from.
         TMap copy;
         copy.Assign(m);
         while (m.ObjectCount() > 0)
             m.DeleteObject(0);
         // Walking from the last object to the first rebuilds the same objects in reverse. No
         // lines are expected, so list order alone is not a difference.
         for (int i = copy.ObjectCount() - 1; i >= 0; --i)
             TObjectValue::Of(*copy.GetObject(i)).ApplyTo(*m.AddObject());
     }, {}},
    {"a changed location text", nullptr,
     [](TMap& m) { LocationAt(m, 1, 1)->SetText(QStringLiteral("c")); },
     {"location changed: (1,1) \"a\" -> (1,1) \"c\""}},
    {"a moved location", nullptr, [](TMap& m) { LocationAt(m, 2, 2)->SetX(5); },
     {"location changed: (2,2) \"b\" -> (5,2) \"b\""}},
    {"a moved location with a new text", nullptr,
     [](TMap& m) { LocationAt(m, 2, 2)->SetX(5); LocationAt(m, 5, 2)->SetText(QStringLiteral("d")); },
     {"location removed: (2,2) \"b\"", "location added: (5,2) \"d\""}},
    {"an added location", nullptr, [](TMap& m) { AddLocation(m, 4, 4, "^1 red"); },
     {"location added: (4,4) \"^1 red\""}},
    {"a removed location", nullptr, [](TMap& m) { m.DeleteLocation(LocationAt(m, 1, 1)); },
     {"location removed: (1,1) \"a\""}},
    {"locations in another order", nullptr,
     [](TMap& m) { m.DeleteLocation(0); AddLocation(m, 1, 1, "a"); }, {}},
    {"an added palette", nullptr, [](TMap& m) { GivePalette(m, 4); }, {"palette added"}},
    {"a removed palette", [](TMap& m) { GivePalette(m, 4); }, nullptr, {"palette removed"}},
    {"another picture", [](TMap& m) { GivePalette(m, 4); },
     [](TMap& m) { GivePalette(m, 4, qRgb(1, 2, 3)); }, {"palette changed"}},
    {"transparency", [](TMap& m) { GivePalette(m, 4); },
     [](TMap& m) { GivePalette(m, 4); m.Palette()->SetTransparent(true); }, {"palette changed"}},
    {"the transparent colour", [](TMap& m) { GivePalette(m, 4); },
     [](TMap& m) { GivePalette(m, 4); m.Palette()->SetTransparentColor(0xFF00FF); },
     {"palette changed"}},
    {"the tile count", [](TMap& m) { GivePalette(m, 4); },
     [](TMap& m) { GivePalette(m, 4); m.Palette()->SetTileCount(2); }, {"palette changed"}},
    {"the same pixels in another format", [](TMap& m) { GivePalette(m, 4); },
     [](TMap& m) {
         // The picture is replaced by its own pixels in another memory layout. Nothing is expected
         // to change, so palettes must be compared by colour and not by raw bytes or format.
         GivePalette(m, 4);
         m.Palette()->SetBitmap(m.Palette()->Bitmap().convertToFormat(QImage::Format_RGB888));
     }, {}},
};
// clang-format on

} // namespace

class TstMapDiff : public QObject {
    Q_OBJECT
private slots:
    void changes_data();
    void changes();
    // Qt Test looks for rows under the test's own name, so the second test needs its own data slot
    // even though it uses the same rows.
    void changesTheOtherWayRound_data() { changes_data(); }
    void changesTheOtherWayRound();
    void sameCellBeforeSameWords();
    void identicalBeforeSameCell();
    void locationsIdenticalBeforeSameCell();
    void manyLocationsMatchInOrder();
    void cellsOutsideAMapReadEmpty();
};

void TstMapDiff::changes_data() {
    QTest::addColumn<int>("row");
    // The row number stands in for the case, as TDiffCase is not a registered meta-type.
    for (int i = 0; i < int(std::size(DiffCases)); ++i)
        QTest::newRow(DiffCases[i].Name) << i;
}

void TstMapDiff::changes() {
    QFETCH(int, row);
    const TDiffCase& c = DiffCases[row];
    TMap oldMap, newMap;
    // Both maps start from the same base, so what the diff finds comes from the two edits alone.
    MakeEdited(oldMap, c.OldEdit);
    MakeEdited(newMap, c.NewEdit);
    const TMapDiff diff = DiffMaps(oldMap, newMap);
    QCOMPARE(Lines(diff), c.Expected);
    // Same() is checked apart from the lines, so a part of the diff that it forgot to look at
    // would show up here.
    QCOMPARE(diff.Same(), c.Expected.isEmpty());
}

// Every change read backwards is a change too, and nothing else appears.
void TstMapDiff::changesTheOtherWayRound() {
    QFETCH(int, row);
    const TDiffCase& c = DiffCases[row];
    TMap oldMap, newMap;
    MakeEdited(oldMap, c.OldEdit);
    MakeEdited(newMap, c.NewEdit);
    const TMapDiff forward = DiffMaps(oldMap, newMap);
    const TMapDiff backward = DiffMaps(newMap, oldMap);
    // Only counts are compared, not contents. Header and brick changes keep their number when old
    // and new are swapped, while additions and removals trade places: a removed teleport gives one
    // removal forwards and must give one addition backwards.
    QCOMPARE(backward.Same(), forward.Same());
    QCOMPARE(backward.Header.size(), forward.Header.size());
    QCOMPARE(backward.Bricks.size(), forward.Bricks.size());
    QCOMPARE(backward.Objects.Added.size(), forward.Objects.Removed.size());
    QCOMPARE(backward.Objects.Changed.size(), forward.Objects.Changed.size());
    QCOMPARE(backward.Locations.Removed.size(), forward.Locations.Added.size());
}

// Two buttons swap their targets: each changed a parameter, neither moved.
void TstMapDiff::sameCellBeforeSameWords() {
    TMap a, b;
    MakeBase(a);
    MakeBase(b);
    // The base already has a button at (3,6) with target 1. Map a gets another at (6,6) with
    // target 2, and b has the two targets exchanged.
    Add(a, okButton, 6, 6, {{propTarget, 2}});
    Add(b, okButton, 6, 6, {{propTarget, 1}});
    ObjectAt(b, okButton, 3, 6)->SetProp(propTarget, 2);
    // Matching by equal words first would pair the buttons crosswise and read as two moves.
    // Matching by cell comes first, so both stay in place and word 5, the target, changes.
    QCOMPARE(Lines(DiffMaps(a, b)), QStringList({"object changed: 2 (3,6) -> (3,6) w5 1->2",
                                                 "object changed: 2 (6,6) -> (6,6) w5 2->1"}));
}

// A button added on the cell of another: the old one is found unchanged
// even though the new one comes first in the list.
void TstMapDiff::identicalBeforeSameCell() {
    TMap a, b;
    MakeBase(a);
    MakeBase(b);
    // The base objects are kept aside so that they can be put back behind the new button.
    TMap copy;
    copy.Assign(b);
    while (b.ObjectCount() > 0)
        b.DeleteObject(0);
    // This button shares kind and cell with the old one and differs in its target, 9. Being first
    // in the list, it would be taken by a search that settled for the same cell.
    Add(b, okButton, 3, 6, {{propTarget, 9}});
    for (int i = 0; i < copy.ObjectCount(); ++i)
        TObjectValue::Of(*copy.GetObject(i)).ApplyTo(*b.AddObject());
    // One addition and no change means that the old button was paired with its exact equal further
    // down the list.
    QCOMPARE(Lines(DiffMaps(a, b)), QStringList({"object added: 2 (3,6)"}));
    // The line "2 (3,6)" fits both buttons, so the target word is read to prove that the new one
    // was reported as added.
    QCOMPARE(DiffMaps(a, b).Objects.Added.at(0).Words[4], uint16_t(9));
}

void TstMapDiff::locationsIdenticalBeforeSameCell() {
    TMap a, b;
    MakeBase(a);
    MakeBase(b);
    // Dropping the first location and adding it again at the end leaves the order "b", "new", "a".
    // Both old locations must be found by their full value, wherever they stand, which leaves
    // "new" as the addition.
    b.DeleteLocation(0);
    AddLocation(b, 2, 2, "new");
    AddLocation(b, 1, 1, "a");
    QCOMPARE(Lines(DiffMaps(a, b)), QStringList({"location added: (2,2) \"new\""}));
}

// Tens of thousands of locations match by hashing, in list order.
void TstMapDiff::manyLocationsMatchInOrder() {
    TMap a, b;
    // The index is spread over a grid of 200 x 200 cells: 39999 gives column 39999 % 200 = 199 and
    // row 39999 / 200 = 199. The text is the same everywhere, so the cell alone tells the
    // locations apart.
    for (int i = 0; i < 40000; ++i) {
        AddLocation(a, i % 200, i / 200, "spot");
        AddLocation(b, i % 200, i / 200, "spot");
    }
    // The last location loses its exact equal and has to be matched by its cell in a later step.
    b.GetLocation(39999)->SetText(QStringLiteral("moved here"));
    const std::vector<int> match = MatchLocations(LocationValues(a), LocationValues(b));
    // The entry at i is the index in b matched to location i of a, so equal lists must map to
    // themselves, the edited last one included.
    for (int i = 0; i < 40000; ++i)
        QCOMPARE(match[size_t(i)], i);
    QCOMPARE(Lines(DiffMaps(a, b)),
             QStringList({"location changed: (199,199) \"spot\" -> (199,199) \"moved here\""}));
}

void TstMapDiff::cellsOutsideAMapReadEmpty() {
    TMap a, b;
    a.Resize(3, 2);
    b.Resize(2, 3);
    // Cell (2,1) exists in a alone, as b has columns 0 and 1; cell (1,2) exists in b alone, as a
    // has rows 0 and 1.
    a.SetBrick(2, 1, 54);
    b.SetBrick(1, 2, 60);
    // A cell outside one map counts as brick 0 there, so 54 -> 0 and 0 -> 60 are reported. Cell
    // (2,2) lies outside both maps and gives no line.
    QCOMPARE(Lines(DiffMaps(a, b)), QStringList({"header width: 3 -> 2", "header height: 2 -> 3",
                                                 "brick (2,1): 54 -> 0", "brick (1,2): 0 -> 60"}));
}

// This main creates a QCoreApplication but no window system connection, which is enough for
// comparing maps and images.
QTEST_GUILESS_MAIN(TstMapDiff)
#include "tst_MapDiff.moc"
