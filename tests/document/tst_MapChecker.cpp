// Tests of the map checker: for every rule a small map that breaks it beside
// a nearly identical twin that does not, then the order of the problems,
// the runs of the open border and the indices of objects and locations.
#include "Map.h"
#include "MapChecker.h"

#include <QImage>
#include <QTest>
#include <initializer_list>
#include <utility>

using namespace kestrel;

// Builds small maps in memory, runs CheckMap on them and compares the returned list of problems
// with what is expected. The RuleCases table feeds three of the tests: a row's function edits a
// map fresh from MakeClean, and the message and cell tests pick rows by number, so the order of
// the table matters to them. The other tests build their maps by hand or, for the summary, a bare
// list of problems. Maps are local to a test function, so nothing carries over between rows.
// TCellRect is registered with Qt's meta-type system because it serves as a test data column.
Q_DECLARE_METATYPE(kestrel::TCellRect)

namespace {

// With 10 x 8 cells the valid columns run from 0 to 9 and the rows from 0 to 7. The table relies
// on these numbers: column 10 and row 8 are the first ones outside, column 9 and row 7 belong to
// the border. Changing either size shifts the meaning of many rows and the text of the expected
// messages.
constexpr int MapW = 10;
constexpr int MapH = 8;
constexpr uint8_t Wall = 182;

// A clean map: walled all round, one neutral respawn.
void MakeClean(TMap& map) {
    // The size has to be set before the border is filled, since the border follows from the size.
    // The respawn is placed inside the wall at (2, 6), a cell that several rows overwrite on
    // purpose to take it away.
    map.Resize(MapW, MapH);
    map.FillBorder(Wall);
    map.SetBrick(2, 6, 34);
}

// Appends an object of the given kind and hands back the pointer from AddObject; the map keeps the
// object, so the caller must not delete it. Properties left out of the list keep the values of the
// kind's default record, which is what the row "pain area waits 0" depends on.
TMapObject* Add(TMap& map, int kind, int x, int y,
                std::initializer_list<std::pair<int, int>> props = {}) {
    TMapObject* obj = map.AddObject();
    // The default record comes first because loading a record after the setters would overwrite
    // the position and properties chosen by the test.
    obj->FromRecord(DefaultRecord(kind));
    obj->SetX(x);
    obj->SetY(y);
    // Properties are set in the order given, so a property listed twice would end with its last
    // value.
    for (const auto& [prop, value] : props)
        obj->SetProp(prop, value);
    return obj;
}

// A door and a button opening it, otherwise clean.
void AddDoorAndButton(TMap& map, int target, int targetName) {
    // The door's name and the button's target are separate arguments so that a row can make them
    // differ. With 7 and 8 the button finds no door; with 8 and 8 the pair is complete. The door
    // keeps its default closed state, so in the broken row a second button targeting 8 keeps the
    // unopened-door rule quiet.
    Add(map, okDoor, 5, 3, {{propLength, 2}, {propTargetName, targetName}});
    Add(map, okButton, 3, 6, {{propTarget, target}});
}

// The position is not limited to the map: the rows for locations outside it pass column 10 or row
// 8. The fixed text "spot" turns up again in an expected message.
void AddLocation(TMap& map, int x, int y) {
    TLocation* location = map.AddLocation();
    location->SetX(x);
    location->SetY(y);
    location->SetText(QStringLiteral("spot"));
}

// A palette picture of `tiles` tiles side by side.
void GivePalette(TMap& map, int tiles) {
    // A tile takes 32 x 16 pixels, so two tiles make a picture of 64 x 16. QImage leaves new
    // pixels uninitialised, hence the fill. Palette bricks start at 54, so two tiles cover bricks
    // 54 and 55, and 56 is the first one without a tile.
    QImage picture(32 * tiles, 16, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    map.SetPalette(picture);
}

using TBuild = void (*)(TMap&);

// One row of the table: two edits of a clean map and the problem that the first of them must
// cause. The broken map may show problems of other codes too, but it must show Code exactly once;
// the twin must show no problem of any code. A twin therefore has to satisfy the other rules as
// well, which is why the twin of the door of length 0 is also left open.
struct TRuleCase {
    const char* Name;
    // The text is compared by content, so it must match the checker's code letter for letter.
    const char* Code;
    TProblemSeverity Severity;
    // The cell where the problem is reported, which for an object is its own position and not
    // where it leads: a teleport at (4, 5) with the goal (10, 3) is expected at (4, 5). A missing
    // respawn has no cell of its own and is expected at (0, 0).
    int X, Y;
    // Plain function pointers suffice because the lambdas in the table capture nothing. Both edits
    // start from a clean map of their own, so the twin does not build on the broken one.
    TBuild Broken;
    TBuild Twin;
};

constexpr TProblemSeverity Err = TProblemSeverity::Error;
constexpr TProblemSeverity Warn = TProblemSeverity::Warning;

// clang-format off
const TRuleCase RuleCases[] = {
    {"no respawn", "no-spawn", Err, 0, 0,
     [](TMap& m) { m.SetBrick(2, 6, 0); },
     [](TMap& m) { m.SetBrick(2, 6, 0); m.SetBrick(7, 6, 34); }},
    {"teleport past the right edge", "teleport-off-map", Err, 4, 5,
     [](TMap& m) { Add(m, okTeleport, 4, 5, {{propGotoX, 10}, {propGotoY, 3}}); },
     [](TMap& m) { Add(m, okTeleport, 4, 5, {{propGotoX, 8}, {propGotoY, 3}}); }},
    {"area teleport below the map", "teleport-off-map", Err, 2, 2,
     [](TMap& m) { Add(m, okAreaTeleport, 2, 2, {{propGotoX, 5}, {propGotoY, 8}}); },
     [](TMap& m) { Add(m, okAreaTeleport, 2, 2, {{propGotoX, 5}, {propGotoY, 6}}); }},
    {"teleport into the border wall", "teleport-into-wall", Warn, 4, 5,
     [](TMap& m) { Add(m, okTeleport, 4, 5, {{propGotoX, 9}, {propGotoY, 3}}); },
     [](TMap& m) { Add(m, okTeleport, 4, 5, {{propGotoX, 8}, {propGotoY, 3}}); }},
    {"teleport into a palette tile", "teleport-into-wall", Warn, 4, 5,
     [](TMap& m) { GivePalette(m, 2); m.SetBrick(6, 3, 55); Add(m, okTeleport, 4, 5, {{propGotoX, 6}, {propGotoY, 3}}); },
     [](TMap& m) { GivePalette(m, 2); m.SetBrick(6, 3, 55); Add(m, okTeleport, 4, 5, {{propGotoX, 7}, {propGotoY, 3}}); }},
    {"button without its door", "target-without-door", Err, 3, 6,
     [](TMap& m) { AddDoorAndButton(m, 7, 8); Add(m, okButton, 7, 6, {{propTarget, 8}}); },
     [](TMap& m) { AddDoorAndButton(m, 8, 8); Add(m, okButton, 7, 6, {{propTarget, 8}}); }},
    {"trigger without its door", "target-without-door", Err, 1, 1,
     [](TMap& m) { Add(m, okTrigger, 1, 1, {{propTarget, 199}}); },
     [](TMap& m) { Add(m, okTrigger, 1, 1, {{propTarget, 200}}); }},
    {"door trigger without its door", "target-without-door", Err, 1, 4,
     [](TMap& m) { Add(m, okDoorTrigger, 1, 4, {{propLength, 2}, {propTarget, 3}}); },
     [](TMap& m) { Add(m, okDoorTrigger, 1, 4, {{propLength, 2}, {propTarget, 3}}); Add(m, okDoor, 5, 3, {{propLength, 2}, {propTargetName, 3}}); }},
    {"button for a pain area", "target-without-door", Err, 3, 6,
     [](TMap& m) { Add(m, okButton, 3, 6, {{propTarget, 4}}); Add(m, okAreaPain, 5, 2, {{propWait, 50}, {propTargetName, 5}}); },
     [](TMap& m) { Add(m, okButton, 3, 6, {{propTarget, 4}}); Add(m, okAreaPain, 5, 2, {{propWait, 50}, {propTargetName, 4}}); }},
    {"closed door nobody opens", "door-without-trigger", Warn, 5, 3,
     [](TMap& m) { Add(m, okDoor, 5, 3, {{propLength, 2}, {propTargetName, 6}}); },
     [](TMap& m) { Add(m, okDoor, 5, 3, {{propLength, 2}, {propTargetName, 6}, {propClosed, 0}}); }},
    {"trigger past the right edge", "object-off-map", Err, 8, 2,
     [](TMap& m) { Add(m, okTrigger, 8, 2, {{propLengthX, 3}, {propTarget, 200}}); },
     [](TMap& m) { Add(m, okTrigger, 7, 2, {{propLengthX, 3}, {propTarget, 200}}); }},
    {"teleport above the top", "object-off-map", Err, 4, 1,
     [](TMap& m) { Add(m, okTeleport, 4, 1, {{propGotoX, 3}, {propGotoY, 3}}); },
     [](TMap& m) { Add(m, okTeleport, 4, 2, {{propGotoX, 3}, {propGotoY, 3}}); }},
    {"vertical door below the map", "object-off-map", Err, 5, 5,
     [](TMap& m) { Add(m, okDoor, 5, 5, {{propOrientation, 1}, {propLength, 4}, {propClosed, 0}}); },
     [](TMap& m) { Add(m, okDoor, 5, 4, {{propOrientation, 1}, {propLength, 4}, {propClosed, 0}}); }},
    {"door of length 0", "empty-object", Err, 5, 3,
     [](TMap& m) { Add(m, okDoor, 5, 3, {{propLength, 0}, {propClosed, 0}}); },
     [](TMap& m) { Add(m, okDoor, 5, 3, {{propLength, 1}, {propClosed, 0}}); }},
    {"water of height 0", "empty-object", Err, 2, 2,
     [](TMap& m) { Add(m, okAreaWaterIllusion, 2, 2, {{propLengthY, 0}}); },
     [](TMap& m) { Add(m, okAreaWaterIllusion, 2, 2, {{propLengthY, 1}}); }},
    {"trigger waits 9", "wait-out-of-range", Warn, 2, 2,
     [](TMap& m) { Add(m, okTrigger, 2, 2, {{propWait, 9}, {propTarget, 230}}); },
     [](TMap& m) { Add(m, okTrigger, 2, 2, {{propWait, 10}, {propTarget, 230}}); }},
    {"pain area waits 0", "wait-out-of-range", Warn, 5, 2,
     [](TMap& m) { Add(m, okAreaPain, 5, 2); },
     [](TMap& m) { Add(m, okAreaPain, 5, 2, {{propWait, 65535}}); }},
    {"brick past the palette's tiles", "missing-palette-tile", Err, 3, 3,
     [](TMap& m) { GivePalette(m, 2); m.SetBrick(3, 3, 56); },
     [](TMap& m) { GivePalette(m, 2); m.SetBrick(3, 3, 55); }},
    {"brick past the tile count", "missing-palette-tile", Err, 3, 3,
     [](TMap& m) { GivePalette(m, 4); m.Palette()->SetTileCount(1); m.SetBrick(3, 3, 55); },
     [](TMap& m) { GivePalette(m, 4); m.Palette()->SetTileCount(2); m.SetBrick(3, 3, 55); }},
    {"first-set brick without a palette", "missing-palette-tile", Err, 3, 3,
     [](TMap& m) { GivePalette(m, 1); m.SetBrick(3, 3, 181); },
     [](TMap& m) { m.SetBrick(3, 3, 181); }},
    {"brick 43", "unknown-brick", Warn, 3, 3,
     [](TMap& m) { m.SetBrick(3, 3, 43); },
     [](TMap& m) { m.SetBrick(3, 3, 42); }},
    {"brick 53", "unknown-brick", Warn, 4, 3,
     [](TMap& m) { m.SetBrick(4, 3, 53); },
     [](TMap& m) { m.SetBrick(4, 3, 54); }},
    {"red flag alone", "ctf-incomplete", Warn, 3, 6,
     [](TMap& m) { m.SetBrick(3, 6, 40); },
     [](TMap& m) { m.SetBrick(3, 6, 40); m.SetBrick(6, 6, 41); }},
    {"blue flag alone", "ctf-incomplete", Warn, 6, 6,
     [](TMap& m) { m.SetBrick(6, 6, 41); },
     [](TMap& m) { m.SetBrick(6, 6, 41); m.SetBrick(3, 6, 40); }},
    {"team respawn without flags", "ctf-incomplete", Warn, 2, 6,
     [](TMap& m) { m.SetBrick(2, 6, 36); },
     [](TMap& m) { m.SetBrick(2, 6, 36); m.SetBrick(3, 6, 40); m.SetBrick(6, 6, 41); }},
    {"gap in the top edge", "open-border", Warn, 3, 0,
     [](TMap& m) { m.FillRect(3, 0, 5, 0, 0); },
     [](TMap& m) { m.FillRect(3, 0, 5, 0, 54); }},
    {"item in the right edge", "open-border", Warn, 9, 4,
     [](TMap& m) { m.SetBrick(9, 4, 22); },
     [](TMap& m) { m.SetBrick(8, 4, 22); }},
    {"open bottom-left corner", "open-border", Warn, 0, 7,
     [](TMap& m) { m.SetBrick(0, 7, 0); },
     [](TMap& m) { m.SetBrick(0, 7, 255); }},
    {"location past the right edge", "location-off-map", Warn, 10, 2,
     [](TMap& m) { AddLocation(m, 10, 2); },
     [](TMap& m) { AddLocation(m, 9, 2); }},
    {"location below the map", "location-off-map", Warn, 4, 8,
     [](TMap& m) { AddLocation(m, 4, 8); },
     [](TMap& m) { AddLocation(m, 4, 7); }},
};
// clang-format on

QStringList Codes(const std::vector<TMapProblem>& problems) {
    // Order and repeats are kept, so the result serves for counting a code as well as for
    // comparing whole lists. Comparing codes instead of a mere count makes a failing test print
    // which rules fired.
    QStringList codes;
    for (const TMapProblem& p : problems)
        codes << QString::fromLatin1(p.Code);
    return codes;
}

} // namespace

// Qt Test runs the private slots as tests and takes the rows of a test from the slot of the same
// name ending in _data. Renaming one of such a pair without the other separates the test from its
// rows.
class TestMapChecker : public QObject {
    Q_OBJECT
private slots:
    void cleanMap_hasNoProblems();
    void rule_reportsTheBrokenMapAndNotItsTwin_data();
    void rule_reportsTheBrokenMapAndNotItsTwin();
    void messages_nameTheObjectOrLocationAndTheCell_data();
    void messages_nameTheObjectOrLocationAndTheCell();
    void problems_areOrderedByRowThenColumn();
    void openBorder_isReportedOncePerRun();
    void objectAndLocation_carryTheirListIndex();
    void unknownKind_isLeftAlone();
    void severityNamesAndCounts();
    void cells_coverTheObjectTheRunOrTheCell_data();
    void cells_coverTheObjectTheRunOrTheCell();
    void summary_countsErrorsAndWarnings_data();
    void summary_countsErrorsAndWarnings();
};

// The other tests edit this map and read the outcome as the effect of their edit, which holds only
// while the untouched map gives an empty list.
void TestMapChecker::cleanMap_hasNoProblems() {
    TMap map;
    MakeClean(map);
    QCOMPARE(Codes(CheckMap(map)), QStringList());
}

void TestMapChecker::rule_reportsTheBrokenMapAndNotItsTwin_data() {
    // The column holds the row number and not the case itself, since TRuleCase is not a registered
    // meta-type. The name of the case still labels the row in the test output.
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(RuleCases)); ++i)
        QTest::newRow(RuleCases[i].Name) << i;
}

void TestMapChecker::rule_reportsTheBrokenMapAndNotItsTwin() {
    QFETCH(int, row);
    const TRuleCase& c = RuleCases[row];
    TMap broken;
    MakeClean(broken);
    c.Broken(broken);
    // Sorting may move objects within the list, so the pointers returned by Add say nothing about
    // list positions afterwards. The checks below use the reported cell, which sorting does not
    // touch.
    broken.SortObjects();
    const std::vector<TMapProblem> problems = CheckMap(broken);
    // Wrapping the code in a QByteArray compares the characters; comparing two const char pointers
    // would compare addresses.
    const auto found = std::find_if(problems.begin(), problems.end(), [&](const TMapProblem& p) {
        return QByteArray(p.Code) == c.Code;
    });
    // This must come before found is dereferenced: QVERIFY2 leaves the function on failure, so the
    // lines below never see the end iterator. The message lists the codes that did turn up.
    QVERIFY2(found != problems.end(), qPrintable(Codes(problems).join(QLatin1Char(' '))));
    // Finding the code is not enough, it must come once. In the row "button without its door" two
    // buttons stand on the map: the one targeting 7 is reported, the one targeting 8 has its door
    // and must not add a second entry.
    QCOMPARE(Codes(problems).count(QString::fromLatin1(c.Code)), 1);
    QCOMPARE(found->Severity, c.Severity);
    QCOMPARE(found->X, c.X);
    QCOMPARE(found->Y, c.Y);

    TMap twin;
    MakeClean(twin);
    c.Twin(twin);
    twin.SortObjects();
    // The whole list must be empty, not just free of this row's code, so a twin that trades one
    // problem for another fails too.
    QCOMPARE(Codes(CheckMap(twin)), QStringList());
}

void TestMapChecker::messages_nameTheObjectOrLocationAndTheCell_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message");
    // The numbers in this function are positions in RuleCases, counted from 0. Inserting or moving
    // a row there means renumbering here and in the data of the cell test.
    QTest::newRow("teleport") << 1 << "TELEPORT at (4, 5) leads to (10, 3), outside the 10 x 8 map";
    QTest::newRow("button") << 5 << "BUTTON at (3, 6) targets 7, but no door has the targetname 7";
    QTest::newRow("door") << 9
                          << "the closed DOOR at (5, 3) has the targetname 6, but no button, "
                             "trigger or door trigger targets it";
    // Brick 56 is palette tile 56 - 54 = 2, while two tiles are numbered 0 and 1.
    QTest::newRow("palette") << 17
                             << "brick 56 at (3, 3) uses palette tile 2, but the palette has 2 "
                                "tiles; it draws as nothing";
    QTest::newRow("edge") << 25 << "the top edge is not wall from (3, 0) to (5, 0)";
    QTest::newRow("location") << 28
                              << "the location \"spot\" at (10, 2) lies outside the 10 x 8 map";
}

void TestMapChecker::messages_nameTheObjectOrLocationAndTheCell() {
    QFETCH(int, row);
    QFETCH(QString, message);
    TMap map;
    MakeClean(map);
    RuleCases[row].Broken(map);
    // Messages of other codes are skipped, but those of the row's own code are gathered, so the
    // comparison with a list of one also fails on a repeated or missing message.
    QStringList messages;
    for (const TMapProblem& p : CheckMap(map))
        if (QByteArray(p.Code) == RuleCases[row].Code)
            messages << p.Message;
    QCOMPARE(messages, QStringList{message});
}

void TestMapChecker::problems_areOrderedByRowThenColumn() {
    TMap map;
    MakeClean(map);
    // The edits are made out of cell order, so the expected order can't come from the order of
    // insertion.
    map.SetBrick(2, 6, 0);  // no-spawn at (0, 0)
    map.SetBrick(6, 4, 50); // unknown at (6, 4)
    map.SetBrick(2, 5, 44); // unknown at (2, 5)
    map.SetBrick(1, 4, 45); // unknown at (1, 4)
    // Row 9 lies below the last row, 7, and the location is still sorted by its own row, which
    // puts it last.
    AddLocation(map, 3, 9);
    std::vector<std::pair<int, int>> cells;
    for (const TMapProblem& p : CheckMap(map))
        cells.emplace_back(p.X, p.Y);
    // Rows decide first: (6, 4) comes before (2, 5) although its column is greater. Within row 4
    // the column decides, so 1 comes before 6.
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 4}, {6, 4}, {2, 5}, {3, 9}};
    QCOMPARE(cells, expected);
}

void TestMapChecker::openBorder_isReportedOncePerRun() {
    TMap map;
    MakeClean(map);
    // Columns 2 to 4 open as one run. Column 5 stays wall and ends it, so column 6 starts a run of
    // its own; its brick 19 is not empty but is not wall either.
    map.FillRect(2, 0, 4, 0, 0);
    map.SetBrick(6, 0, 19);
    map.SetBrick(0, 3, 0);
    map.SetBrick(0, 4, 0);
    QStringList messages;
    for (const TMapProblem& p : CheckMap(map))
        messages << p.Message;
    // Runs of several cells read "from ... to", a single cell reads "at". The whole list is
    // compared, so three runs covering six open cells must give exactly three problems.
    QCOMPARE(messages,
             (QStringList{QStringLiteral("the top edge is not wall from (2, 0) to (4, 0)"),
                          QStringLiteral("the top edge is not wall at (6, 0)"),
                          QStringLiteral("the left edge is not wall from (0, 3) to (0, 4)")}));
}

void TestMapChecker::objectAndLocation_carryTheirListIndex() {
    TMap map;
    MakeClean(map);
    // The first object and the first location are faultless and are there to push the faulty ones
    // to index 1; with index 0 a checker that never set the index could pass.
    Add(map, okTrigger, 2, 2, {{propTarget, 200}});
    Add(map, okTeleport, 4, 5, {{propGotoX, 30}});
    AddLocation(map, 1, 1);
    AddLocation(map, 40, 1);
    const std::vector<TMapProblem> problems = CheckMap(map);
    // The size is checked first because a failure here returns before the list is indexed. The
    // location comes first since its row 1 lies above the teleport's row 5.
    QCOMPARE(problems.size(), size_t(2));
    QCOMPARE(QByteArray(problems[0].Code), QByteArray("location-off-map"));
    QCOMPARE(problems[0].Location, 1);
    // The index that doesn't apply must be -1, as 0 would point at a real object.
    QCOMPARE(problems[0].Object, -1);
    QCOMPARE(QByteArray(problems[1].Code), QByteArray("teleport-off-map"));
    QCOMPARE(problems[1].Object, 1);
    QCOMPARE(problems[1].Location, -1);
}

// A kind the editor does not know has no rectangle and no rule of its own.
void TestMapChecker::unknownKind_isLeftAlone() {
    TMap map;
    MakeClean(map);
    // The position is far outside the map, where a known kind would be reported as off the map.
    // The empty list shows that the kind is looked at before the position.
    Add(map, 11, 300, 300);
    QCOMPARE(Codes(CheckMap(map)), QStringList());
}

void TestMapChecker::severityNamesAndCounts() {
    TMap map;
    MakeClean(map);
    // Removing the respawn gives the one error, and the bricks 43 and 44 give one warning apiece,
    // so mixing up the two severities would swap 1 and 2.
    map.SetBrick(2, 6, 0);
    map.SetBrick(3, 3, 43);
    map.SetBrick(4, 3, 44);
    const std::vector<TMapProblem> problems = CheckMap(map);
    QCOMPARE(CountProblems(problems, TProblemSeverity::Error), 1);
    QCOMPARE(CountProblems(problems, TProblemSeverity::Warning), 2);
    QCOMPARE(SeverityName(TProblemSeverity::Error), QStringLiteral("error"));
    QCOMPARE(SeverityName(TProblemSeverity::Warning), QStringLiteral("warning"));
}

void TestMapChecker::cells_coverTheObjectTheRunOrTheCell_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<TCellRect>("cells");
    QTest::newRow("brick: its cell") << 17 << TCellRect{3, 3, 3, 3};
    QTest::newRow("edge: the run") << 25 << TCellRect{3, 0, 5, 0};
    // Right and Bottom are inclusive: a door of length 2 at (5, 3) covers columns 5 and 6, so
    // Right is 5 + 2 - 1 = 6.
    QTest::newRow("door: its rectangle") << 9 << TCellRect{5, 3, 6, 3};
    // Length 0 would put Right at 4, left of Left. The rectangle expected is the door's own cell
    // instead, so there is still something to show.
    QTest::newRow("empty door: its cell") << 13 << TCellRect{5, 3, 5, 3};
    // The cell is not clamped to the map; column 10 stays 10 on a map whose last column is 9.
    QTest::newRow("location: its cell") << 28 << TCellRect{10, 2, 10, 2};
    QTest::newRow("no respawn: the first cell") << 0 << TCellRect{0, 0, 0, 0};
}

void TestMapChecker::cells_coverTheObjectTheRunOrTheCell() {
    QFETCH(int, row);
    QFETCH(TCellRect, cells);
    TMap map;
    MakeClean(map);
    RuleCases[row].Broken(map);
    map.SortObjects();
    std::vector<TCellRect> found;
    for (const TMapProblem& p : CheckMap(map))
        if (QByteArray(p.Code) == RuleCases[row].Code)
            found.push_back(p.Cells);
    // Exactly one match is needed before found[0] may be read; an empty list ends the test here.
    QCOMPARE(found.size(), size_t(1));
    // QCOMPARE has no text form for TCellRect, so the corners are written into the message by
    // hand.
    QVERIFY2(found[0] == cells, qPrintable(QStringLiteral("%1, %2 to %3, %4")
                                               .arg(found[0].Left)
                                               .arg(found[0].Top)
                                               .arg(found[0].Right)
                                               .arg(found[0].Bottom)));
}

void TestMapChecker::summary_countsErrorsAndWarnings_data() {
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<QString>("summary");
    // Two zeros give a text of their own. Otherwise both counts are written out, and the singular
    // is used for exactly 1, so 0 takes the plural.
    QTest::newRow("none") << 0 << 0 << "No problems";
    QTest::newRow("plurals") << 2 << 3 << "2 errors, 3 warnings";
    QTest::newRow("singulars") << 1 << 1 << "1 error, 1 warning";
    QTest::newRow("warnings only") << 0 << 1 << "0 errors, 1 warning";
}

void TestMapChecker::summary_countsErrorsAndWarnings() {
    QFETCH(int, errors);
    QFETCH(int, warnings);
    QFETCH(QString, summary);
    // The first entries keep the severity of a default-made problem, which has to be Error for the
    // counts to come out right. For 2 errors and 3 warnings the list has 5 entries and the loop
    // marks 2, 3 and 4 as warnings.
    std::vector<TMapProblem> problems(size_t(errors + warnings));
    for (int i = errors; i < errors + warnings; ++i)
        problems[size_t(i)].Severity = TProblemSeverity::Warning;
    QCOMPARE(ProblemSummary(problems), summary);
}

// No application object is created; filling a QImage in memory doesn't need one. The include after
// it brings in the meta-object code for a class declared in a source file.
QTEST_APPLESS_MAIN(TestMapChecker)
#include "tst_MapChecker.moc"
