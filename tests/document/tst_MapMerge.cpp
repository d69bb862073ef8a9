// Tests of the three-way map merge: one table of edits on our side and on
// theirs, each with the map the merge must give (the base with the
// expected edit) and the conflicts it must report; then the object limit
// and the merged map's object order.
#include "MapFixture.h"
#include "MapMerge.h"

#include <QTest>

using namespace kestrel;
using namespace kestrel::fixture;

namespace {

// Runs MergeMaps on three maps grown from one shared base and checks both of its results: the list
// of conflicts and the merged map. MakeEdited applies a row's edit to a fresh base, Lines and
// ValueText flatten the conflicts to short texts, and CompareMaps checks the map. The rows of
// MergeCases drive two tests, one with the sides as written and one with them exchanged. The other
// tests build their own maps, because the object limit, a removed palette or a filled output map
// does not fit a row. Each test makes its maps anew, so the tests do not depend on their order.
QString ValueText(const TMergeValue& value) {
    // An absent value, such as an object one side deleted or a palette the base never had, prints
    // as a bare dash.
    if (std::holds_alternative<std::monostate>(value))
        return QStringLiteral("-");
    if (const int* number = std::get_if<int>(&value))
        return QString::number(*number);
    // The quotes keep a text apart from a number and from the dash for an absent value: the text 5
    // prints as "5", the number as 5.
    if (const QString* text = std::get_if<QString>(&value))
        return QLatin1Char('"') + *text + QLatin1Char('"');
    // Only kind and position are printed. An object whose colour alone was changed therefore looks
    // like the base one, as in "2@(3,6) - 2@(3,6)".
    if (const TObjectValue* o = std::get_if<TObjectValue>(&value))
        return QStringLiteral("%1@(%2,%3)").arg(o->Kind).arg(o->X).arg(o->Y);
    // This is the last alternative left. std::get throws std::bad_variant_access for any other, so
    // a type added to TMergeValue needs its own branch above.
    const TLocationValue& l = std::get<TLocationValue>(value);
    // The text goes in last, so a percent sign with a digit in it is not taken for a placeholder
    // by a later arg call.
    return QStringLiteral("(%1,%2)\"%3\"").arg(l.X).arg(l.Y).arg(l.Text);
}

// "kind (x,y) field: base ours theirs"
QStringList Lines(const std::vector<TMergeConflict>& conflicts) {
    QStringList lines;
    for (const TMergeConflict& c : conflicts) {
        QString line = QLatin1String(ConflictKindName(c.What));
        // A negative X marks a conflict that belongs to no cell, as in "header width: 10 12 11".
        // For an object the cell is its place in the base: a button moved from (3,6) to x 4 and x
        // 6 is still reported at (3,6).
        if (c.X >= 0)
            line += QStringLiteral(" (%1,%2)").arg(c.X).arg(c.Y);
        // The field is empty when the whole thing is in conflict, such as a brick or a deleted
        // object.
        if (!c.Field.isEmpty())
            line += QLatin1Char(' ') + c.Field;
        // The call with three arguments replaces all placeholders in one pass, so a percent sign
        // inside a map's text cannot disturb the values after it.
        line += QStringLiteral(": %1 %2 %3")
                    .arg(ValueText(c.Base), ValueText(c.Ours), ValueText(c.Theirs));
        lines << line;
    }
    return lines;
}

// Puts a button with target 5 at (7,1). It is a named function so that a row can use the very same
// edit for both sides and for the result: two equal additions must merge into one object, not two.
void AddButtonAt77(TMap& m) {
    Add(m, okButton, 7, 1, {{propTarget, 5}});
    // CompareMaps goes by index, so an expected map left in order of insertion could fail although
    // its content is right.
    m.SortObjects();
}

// One row of the table. Ours, Theirs and Expected are each applied to a separate copy of the base,
// so an edit must address objects and locations by their places in the base, not by where another
// edit moved them.
struct TMergeCase {
    const char* Name;
    // A null edit leaves the map equal to the base; the same holds for the two edits below.
    TEdit Ours;
    TEdit Theirs;
    // Where the sides conflict this holds our value, and theirs appears only in the conflict text:
    // 54 against 60 at (3,3) gives 54.
    TEdit Expected; // applied to the base: the merged map
    // The exact texts Lines must give, with values in the order base, ours, theirs; an empty list
    // demands a merge without conflicts. A cell outside a narrowed map counts as 0: with ours cut
    // to width 8, their 54 at (8,3) gives "brick (8,3): 0 0 54".
    QStringList Conflicts;
};

// clang-format off
const TMergeCase MergeCases[] = {
    {"nothing changed", nullptr, nullptr, nullptr, {}},
    {"only ours changed", [](TMap& m) { m.SetBrick(3, 3, 54); }, nullptr,
     [](TMap& m) { m.SetBrick(3, 3, 54); }, {}},
    {"only theirs changed", nullptr, [](TMap& m) { m.SetBrick(3, 3, 54); },
     [](TMap& m) { m.SetBrick(3, 3, 54); }, {}},
    {"bricks on both sides", [](TMap& m) { m.SetBrick(3, 3, 54); },
     [](TMap& m) { m.SetBrick(4, 4, 55); },
     [](TMap& m) { m.SetBrick(3, 3, 54); m.SetBrick(4, 4, 55); }, {}},
    {"one brick changed alike", [](TMap& m) { m.SetBrick(3, 3, 54); },
     [](TMap& m) { m.SetBrick(3, 3, 54); }, [](TMap& m) { m.SetBrick(3, 3, 54); }, {}},
    {"one brick changed differently", [](TMap& m) { m.SetBrick(3, 3, 54); },
     [](TMap& m) { m.SetBrick(3, 3, 60); }, [](TMap& m) { m.SetBrick(3, 3, 54); },
     {"brick (3,3): 0 54 60"}},
    {"a brick one side cleared and the other repainted", [](TMap& m) { m.SetBrick(0, 0, 0); },
     [](TMap& m) { m.SetBrick(0, 0, 200); }, [](TMap& m) { m.SetBrick(0, 0, 0); },
     {"brick (0,0): 182 0 200"}},
    {"name and author", [](TMap& m) { m.SetName(QStringLiteral("Ours")); },
     [](TMap& m) { m.SetAuthor(QStringLiteral("Them")); },
     [](TMap& m) { m.SetName(QStringLiteral("Ours")); m.SetAuthor(QStringLiteral("Them")); }, {}},
    {"the name changed differently", [](TMap& m) { m.SetName(QStringLiteral("Ours")); },
     [](TMap& m) { m.SetName(QStringLiteral("Theirs")); },
     [](TMap& m) { m.SetName(QStringLiteral("Ours")); },
     {"header name: \"base\" \"Ours\" \"Theirs\""}},
    {"the background changed differently", [](TMap& m) { m.Background = 1; },
     [](TMap& m) { m.Background = 2; }, [](TMap& m) { m.Background = 1; },
     {"header background: 0 1 2"}},
    {"ours wider, theirs painted inside", [](TMap& m) { m.Resize(12, 8); },
     [](TMap& m) { m.SetBrick(3, 3, 54); },
     [](TMap& m) { m.Resize(12, 8); m.SetBrick(3, 3, 54); }, {}},
    {"theirs wider and painted outside ours", nullptr,
     [](TMap& m) { m.Resize(12, 9); m.SetBrick(11, 8, 54); },
     [](TMap& m) { m.Resize(12, 9); m.SetBrick(11, 8, 54); }, {}},
    {"ours narrower, theirs painted in the cut-off part", [](TMap& m) { m.Resize(8, 8); },
     [](TMap& m) { m.SetBrick(8, 3, 54); }, [](TMap& m) { m.Resize(8, 8); },
     {"brick (8,3): 0 0 54"}},
    {"ours narrower, theirs changed a cut-off wall", [](TMap& m) { m.Resize(8, 8); },
     [](TMap& m) { m.SetBrick(9, 3, 190); }, [](TMap& m) { m.Resize(8, 8); },
     {"brick (9,3): 182 0 190"}},
    {"the width changed differently", [](TMap& m) { m.Resize(12, 8); },
     [](TMap& m) { m.Resize(11, 8); }, [](TMap& m) { m.Resize(12, 8); },
     {"header width: 10 12 11"}},
    {"a parameter on ours, a move on theirs",
     [](TMap& m) { ObjectAt(m, okDoor, 5, 3)->SetProp(propLength, 3); },
     [](TMap& m) { ObjectAt(m, okButton, 3, 6)->SetX(4); },
     [](TMap& m) { ObjectAt(m, okDoor, 5, 3)->SetProp(propLength, 3); ObjectAt(m, okButton, 3, 6)->SetX(4); },
     {}},
    {"two parameters of one object",
     [](TMap& m) { ObjectAt(m, okDoor, 5, 3)->SetProp(propLength, 3); },
     [](TMap& m) { ObjectAt(m, okDoor, 5, 3)->SetProp(propWait, 200); },
     [](TMap& m) { TMapObject* d = ObjectAt(m, okDoor, 5, 3); d->SetProp(propLength, 3); d->SetProp(propWait, 200); },
     {}},
    {"a moved object given a new parameter on the other side",
     [](TMap& m) { ObjectAt(m, okButton, 3, 6)->SetX(4); },
     [](TMap& m) { ObjectAt(m, okButton, 3, 6)->SetProp(propColor, 3); },
     [](TMap& m) { TMapObject* b = ObjectAt(m, okButton, 3, 6); b->SetX(4); b->SetProp(propColor, 3); },
     {}},
    {"one parameter changed differently",
     [](TMap& m) { ObjectAt(m, okDoor, 5, 3)->SetProp(propLength, 3); },
     [](TMap& m) { ObjectAt(m, okDoor, 5, 3)->SetProp(propLength, 4); },
     [](TMap& m) { ObjectAt(m, okDoor, 5, 3)->SetProp(propLength, 3); },
     {"object (5,3) w1: 2 3 4"}},
    {"moved to two places", [](TMap& m) { ObjectAt(m, okButton, 3, 6)->SetX(4); },
     [](TMap& m) { ObjectAt(m, okButton, 3, 6)->SetX(6); },
     [](TMap& m) { ObjectAt(m, okButton, 3, 6)->SetX(4); }, {"object (3,6) x: 3 4 6"}},
    {"deleted on ours, changed on theirs", [](TMap& m) { DeleteObjectAt(m, okButton, 3, 6); },
     [](TMap& m) { ObjectAt(m, okButton, 3, 6)->SetProp(propColor, 3); },
     [](TMap& m) { DeleteObjectAt(m, okButton, 3, 6); }, {"object (3,6): 2@(3,6) - 2@(3,6)"}},
    {"changed on ours, deleted on theirs",
     [](TMap& m) { ObjectAt(m, okButton, 3, 6)->SetProp(propColor, 3); },
     [](TMap& m) { DeleteObjectAt(m, okButton, 3, 6); },
     [](TMap& m) { ObjectAt(m, okButton, 3, 6)->SetProp(propColor, 3); },
     {"object (3,6): 2@(3,6) 2@(3,6) -"}},
    {"deleted on theirs, untouched on ours", nullptr,
     [](TMap& m) { DeleteObjectAt(m, okTeleport, 7, 5); },
     [](TMap& m) { DeleteObjectAt(m, okTeleport, 7, 5); }, {}},
    {"deleted on both sides", [](TMap& m) { DeleteObjectAt(m, okTeleport, 7, 5); },
     [](TMap& m) { DeleteObjectAt(m, okTeleport, 7, 5); },
     [](TMap& m) { DeleteObjectAt(m, okTeleport, 7, 5); }, {}},
    {"the same object added on both sides", AddButtonAt77, AddButtonAt77, AddButtonAt77, {}},
    {"different objects added on both sides", AddButtonAt77,
     [](TMap& m) { Add(m, okTrigger, 1, 4); m.SortObjects(); },
     [](TMap& m) { AddButtonAt77(m); Add(m, okTrigger, 1, 4); m.SortObjects(); }, {}},
    {"location texts on both sides",
     [](TMap& m) { LocationAt(m, 1, 1)->SetText(QStringLiteral("ours")); },
     [](TMap& m) { LocationAt(m, 2, 2)->SetText(QStringLiteral("theirs")); },
     [](TMap& m) { LocationAt(m, 1, 1)->SetText(QStringLiteral("ours")); LocationAt(m, 2, 2)->SetText(QStringLiteral("theirs")); },
     {}},
    {"a location text changed differently",
     [](TMap& m) { LocationAt(m, 1, 1)->SetText(QStringLiteral("ours")); },
     [](TMap& m) { LocationAt(m, 1, 1)->SetText(QStringLiteral("theirs")); },
     [](TMap& m) { LocationAt(m, 1, 1)->SetText(QStringLiteral("ours")); },
     {"location (1,1) text: \"a\" \"ours\" \"theirs\""}},
    {"a location moved and renamed on two sides",
     [](TMap& m) { LocationAt(m, 1, 1)->SetY(3); },
     [](TMap& m) { LocationAt(m, 1, 1)->SetText(QStringLiteral("theirs")); },
     [](TMap& m) { TLocation* l = LocationAt(m, 1, 1); l->SetY(3); l->SetText(QStringLiteral("theirs")); },
     {}},
    {"a location deleted on ours, moved on theirs", [](TMap& m) { m.DeleteLocation(LocationAt(m, 2, 2)); },
     [](TMap& m) { LocationAt(m, 2, 2)->SetX(6); },
     [](TMap& m) { m.DeleteLocation(LocationAt(m, 2, 2)); }, {"location (2,2): (2,2)\"b\" - (6,2)\"b\""}},
    {"the same location added on both sides", [](TMap& m) { AddLocation(m, 5, 5, "new"); },
     [](TMap& m) { AddLocation(m, 5, 5, "new"); }, [](TMap& m) { AddLocation(m, 5, 5, "new"); }, {}},
    {"a palette added on theirs", nullptr, [](TMap& m) { GivePalette(m, 4); },
     [](TMap& m) { GivePalette(m, 4); }, {}},
    {"different palettes added", [](TMap& m) { GivePalette(m, 4); },
     [](TMap& m) { GivePalette(m, 2); }, [](TMap& m) { GivePalette(m, 4); },
     {"palette: - \"128 x 16 pixels, 4 tiles, opaque, pixels f874becc012d\" "
      "\"64 x 16 pixels, 2 tiles, opaque, pixels 0f5bfe013c26\""}},
    {"the header's tile count without palettes", [](TMap& m) { m.StoredPaletteCount = 5; },
     [](TMap& m) { m.StoredPaletteCount = 6; }, [](TMap& m) { m.StoredPaletteCount = 5; },
     {"header storedPaletteCount: 0 5 6"}},
};
// clang-format on

// The merged map against the expected one: the same content and, object
// by object, the same order.
void CompareMaps(const TMap& merged, const TMap& expected) {
    // The check macros return only from this function. After a failure here the calling test is
    // already marked as failed but still runs its remaining lines.
    const TMapDiff diff = DiffMaps(expected, merged);
    QVERIFY2(diff.Same(), "the merged map differs from the expected one");
    // Must come before the loop, which takes its bound from the merged map and uses the same index
    // on the expected one.
    QCOMPARE(merged.ObjectCount(), expected.ObjectCount());
    for (int i = 0; i < merged.ObjectCount(); ++i)
        QVERIFY(TObjectValue::Of(*merged.GetObject(i)) == TObjectValue::Of(*expected.GetObject(i)));
}

} // namespace

// Qt Test finds the private slots through the meta-object and feeds each test from the slot of the
// same name with _data added, if there is one.
class TstMapMerge : public QObject {
    Q_OBJECT
private slots:
    void merges_data();
    void merges();
    // Qt Test looks for data by the name of the test, so this slot is needed to give sidesSwapped
    // the same rows as merges.
    void sidesSwapped_data() { merges_data(); }
    void sidesSwapped();
    void aPaletteRemovedOnOneSideGoes();
    void tooManyObjectsKeepOurs();
    void palettesOfTheBaseSurviveAMergeWithoutChanges();
    void outIsReplacedWhole();
};

void TstMapMerge::merges_data() {
    // Only the index travels through the Qt table, so TMergeCase, with its edits, needs no
    // registration as a metatype. The column type must match the one in QFETCH.
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(MergeCases)); ++i)
        QTest::newRow(MergeCases[i].Name) << i;
}

void TstMapMerge::merges() {
    QFETCH(int, row);
    const TMergeCase& c = MergeCases[row];
    TMap base, ours, theirs, expected, out;
    MakeBase(base);
    MakeEdited(ours, c.Ours);
    MakeEdited(theirs, c.Theirs);
    MakeEdited(expected, c.Expected);
    const std::vector<TMergeConflict> conflicts = MergeMaps(base, ours, theirs, out);
    // Conflicts are checked before the map, so a failure shows the readable text first and ends
    // the test there.
    QCOMPARE(Lines(conflicts), c.Conflicts);
    CompareMaps(out, expected);
}

// Without conflicts, which side is ours does not matter; with them, the
// same conflicts come with the two sides exchanged.
void TstMapMerge::sidesSwapped() {
    QFETCH(int, row);
    const TMergeCase& c = MergeCases[row];
    TMap base, ours, theirs, out;
    MakeBase(base);
    MakeEdited(ours, c.Ours);
    MakeEdited(theirs, c.Theirs);
    // Theirs goes in as the first side, so here it is their value that a conflict leaves in the
    // output map.
    std::vector<TMergeConflict> conflicts = MergeMaps(base, theirs, ours, out);
    // Puts the values back into the table's order. The row "brick (3,3): 0 54 60" arrives here as
    // 0 60 54 and matches only after the swap.
    for (TMergeConflict& conflict : conflicts)
        std::swap(conflict.Ours, conflict.Theirs);
    QCOMPARE(Lines(conflicts), c.Conflicts);
    // With a conflict the output keeps the other side's value, 60 instead of 54 in that row, so
    // the expected map does not apply.
    if (!c.Conflicts.isEmpty())
        return;
    TMap expected;
    MakeEdited(expected, c.Expected);
    QVERIFY(DiffMaps(expected, out).Same());
}

// 250 objects; we add 3, they add 4: 257 do not fit a file, so theirs go.
void TstMapMerge::tooManyObjectsKeepOurs() {
    TMap base, ours, theirs, out;
    // The buttons fill rows of 20 cells, the last one at (9,12), so no two share a place and each
    // can be told from the others.
    for (int i = 0; i < 250; ++i)
        Add(base, okButton, i % 20, i / 20);
    ours.Assign(base);
    theirs.Assign(base);
    // Rows 50 and 60 lie below all the buttons, so what the sides add cannot be taken for an
    // object of the base or of the other side.
    for (int i = 0; i < 3; ++i)
        Add(ours, okTrigger, i, 50);
    for (int i = 0; i < 4; ++i)
        Add(theirs, okDoor, i, 60);
    theirs.DeleteObject(0); // a deletion of theirs still counts
    const std::vector<TMergeConflict> conflicts = MergeMaps(base, ours, theirs, out);
    // The three counts are those of the input maps: 250 in the base, 250 + 3 on ours, and 250 + 4
    // - 1 on theirs.
    QCOMPARE(Lines(conflicts), QStringList({"object count: 250 253 253"}));
    // 250 of the base, plus our 3, minus the one they deleted.
    QCOMPARE(out.ObjectCount(), 252);
    // All four doors must be missing, not only as many as exceed the limit.
    for (int i = 0; i < out.ObjectCount(); ++i)
        QVERIFY(out.GetObject(i)->Kind != okDoor);
}

void TstMapMerge::palettesOfTheBaseSurviveAMergeWithoutChanges() {
    TMap base, ours, theirs, out;
    MakeBase(base);
    GivePalette(base, 3, qRgb(10, 20, 30));
    base.Palette()->SetTransparent(true);
    // The same colour as qRgb(10, 20, 30) with red in the lowest byte: 0x0A is 10, 0x14 is 20 and
    // 0x1E is 30.
    base.Palette()->SetTransparentColor(0x1E140A);
    for (TMap* side : {&ours, &theirs}) {
        side->Assign(base);
        // The map's Assign is not relied on for the palette. It is set from the bitmap first, so
        // that there is a palette object for the next line to copy the transparency into.
        side->SetPalette(base.Palette()->Bitmap());
        side->Palette()->Assign(*base.Palette());
    }
    // One edit on ours shows that the merge did its work and did not merely hand back the base.
    ours.SetBrick(3, 3, 54);
    QVERIFY(MergeMaps(base, ours, theirs, out).empty());
    QVERIFY(SamePalette(out.Palette(), base.Palette()));
    QCOMPARE(out.GetBrick(3, 3), uint8_t(54));
}

void TstMapMerge::aPaletteRemovedOnOneSideGoes() {
    TMap base, ours, theirs, out;
    MakeBase(base);
    GivePalette(base, 3);
    // Ours gets no palette after the Assign, which makes it the side that removed it. Only theirs
    // is given the base's palette again below, so it counts as unchanged and the removal wins
    // without a conflict.
    ours.Assign(base);
    theirs.Assign(base);
    theirs.SetPalette(base.Palette()->Bitmap());
    ours.SetBrick(4, 4, 60);
    QVERIFY(MergeMaps(base, ours, theirs, out).empty());
    QVERIFY(!out.HasPalette());
    QCOMPARE(out.GetBrick(4, 4), uint8_t(60));
}

void TstMapMerge::outIsReplacedWhole() {
    TMap base, out;
    MakeBase(base);
    // The output map starts with a larger size and with a brick, an object, a location and a
    // palette of its own, so anything the merge fails to clear shows up below.
    out.Resize(40, 40);
    out.SetBrick(30, 30, 9);
    Add(out, okDoor, 20, 20);
    AddLocation(out, 30, 30, "old");
    GivePalette(out, 2);
    // The same map serves as all three inputs, so the result must equal it and no conflict can
    // arise.
    QVERIFY(MergeMaps(base, base, base, out).empty());
    CompareMaps(out, base);
    QVERIFY(!out.HasPalette());
}

// Creates a QCoreApplication only, so nothing tested here may need a window or a QPixmap.
QTEST_GUILESS_MAIN(TstMapMerge)
#include "tst_MapMerge.moc"
