// The fixes of the checker's problems: each one changes what its rule
// names, is one history entry with its caption and goes in one undo; the
// target fix selects the source and opens the target dialog; problems
// without one obvious remedy, and problems the map no longer has, get no
// fix; the wall an open run of the border is closed with.
#include "ProblemFixes.h"
#include "TestHost.h"

#include <QTest>

using namespace kestrel;

namespace {

constexpr uint8_t Wall = 182;

// A 12 x 10 map, walled, with a respawn: no problems.
void MakeClean(TMap& map) {
    // Tests rely on these fixed places: the respawn at (3, 8) stands just above the bottom wall in
    // row 9, and the cells the cases fill are empty until then.
    map.Resize(12, 10);
    map.FillBorder(Wall);
    map.SetBrick(3, 8, 34);
}

TMapObject* Add(TMap& map, int kind, int x, int y,
                std::initializer_list<std::pair<int, int>> props) {
    // The default record goes in first and the position and the listed properties after it, so a
    // case names only the values that matter to its rule.
    TMapObject* obj = map.AddObject();
    obj->FromRecord(DefaultRecord(kind));
    obj->SetX(x);
    obj->SetY(y);
    for (const auto& [prop, value] : props)
        obj->SetProp(prop, value);
    return obj;
}

void AddLocation(TMap& map, int x, int y) {
    TLocation* location = map.AddLocation();
    location->SetX(x);
    location->SetY(y);
    location->SetText(QStringLiteral("lost"));
}

using TBuild = void (*)(TMap&);
// What the fix must have left; a text naming what is wrong, empty when right.
using TLook = QString (*)(const TMap&);

// One row of the fix table: Build spoils a clean map, Code finds the resulting problem in it, and
// after the fix Fixed looks at the map and Caption is compared with the last history entry.
struct TFixCase {
    const char* Name;
    const char* Code;
    TBuild Build;
    const char* Caption;
    TLook Fixed;
};

// Checks the cells x1 to x2 of row y, both ends included, and stops at the first wrong one. The
// text ends up in the failure message, because the test compares it with an empty string.
QString Bricks(const TMap& m, int x1, int x2, int y, uint8_t value) {
    for (int x = x1; x <= x2; ++x)
        if (m.GetBrick(x, y) != value)
            return QStringLiteral("brick %1 at (%2, %3)").arg(m.GetBrick(x, y)).arg(x).arg(y);
    return QString();
}

// Looks at the first location only, so a case must add just one. The expected places are the
// nearest cells on the 12 x 10 map: x = 15 comes back to 11, y = 200 to 9.
QString LocationAt(const TMap& m, int x, int y) {
    const TLocation* l = m.GetLocation(0);
    return l->X == x && l->Y == y ? QString() : QStringLiteral("at (%1, %2)").arg(l->X).arg(l->Y);
}

// clang-format off
const TFixCase FixCases[] = {
    {"open run takes the wall next to it", "open-border",
     [](TMap& m) { m.FillRect(3, 0, 5, 0, 0); m.SetBrick(6, 0, 190); },
     "Fix open border", [](const TMap& m) { return Bricks(m, 3, 5, 0, Wall); }},
    {"the nearer wall past an open corner", "open-border",
     [](TMap& m) { m.FillRect(0, 1, 0, 9, 0); m.SetBrick(0, 0, 190); },
     "Fix open border", [](const TMap& m) {
         // Brick 190 at (0, 0) touches the upper end of the run. At the lower end the corner (0,
         // 9) is open too, so the next wall there is 182 at (1, 9), one step further away; 190 has
         // to win. The loop leaves the corner itself out.
         for (int y = 1; y <= 8; ++y)
             if (m.GetBrick(0, y) != 190)
                 return QStringLiteral("brick %1 at (0, %2)").arg(m.GetBrick(0, y)).arg(y);
         return QString();
     }},
    {"run at the corner takes the next edge's wall", "open-border",
     [](TMap& m) { m.FillRect(0, 0, 4, 0, 0); m.SetBrick(0, 1, 200); },
     "Fix open border", [](const TMap& m) { return Bricks(m, 0, 4, 0, 200); }},
    {"left edge", "open-border",
     [](TMap& m) { m.FillRect(0, 3, 0, 6, 0); m.SetBrick(0, 7, 60); },
     "Fix open border", [](const TMap& m) {
         // Walls touch both ends of the run here, 182 at (0, 2) and 60 at (0, 7), and the lower
         // one is expected. In the first case the left wall 182 wins over 190 on the right; in
         // both, it is the wall met before the run when going clockwise.
         for (int y = 3; y <= 6; ++y)
             if (m.GetBrick(0, y) != 60)
                 return QStringLiteral("brick %1 at (0, %2)").arg(m.GetBrick(0, y)).arg(y);
         return QString();
     }},
    {"no wall on the border: the first wall", "open-border",
     [](TMap& m) { m.Clear(); m.Resize(12, 10); m.SetBrick(3, 8, 34); },
     "Fix open border", [](const TMap& m) { return Bricks(m, 0, 11, 0, 54); }},
    {"location right of the map", "location-off-map",
     [](TMap& m) { AddLocation(m, 15, 4); },
     "Fix location off map", [](const TMap& m) { return LocationAt(m, 11, 4); }},
    {"location below the map", "location-off-map",
     [](TMap& m) { AddLocation(m, 3, 200); },
     "Fix location off map", [](const TMap& m) { return LocationAt(m, 3, 9); }},
    {"trigger waits 9", "wait-out-of-range",
     [](TMap& m) { Add(m, okTrigger, 2, 2, {{propWait, 9}, {propTarget, 230}}); },
     "Fix wait", [](const TMap& m) {
         // The wait of 9 has to be raised to 10, not put back to a default or cleared.
         const int wait = m.GetObject(0)->GetProp(propWait);
         return wait == 10 ? QString() : QStringLiteral("wait %1").arg(wait);
     }},
    {"unknown brick", "unknown-brick",
     [](TMap& m) { m.SetBrick(5, 5, 47); },
     "Fix unknown brick", [](const TMap& m) { return Bricks(m, 5, 5, 5, 0); }},
};
// clang-format on

// The map's first problem with the code.
std::optional<TMapProblem> Find(const TMap& map, const char* code) {
    // Wrapping the code in a QByteArray makes == compare the characters and not the addresses of
    // two strings.
    for (const TMapProblem& p : CheckMap(map))
        if (QByteArray(p.Code) == code)
            return p;
    return std::nullopt;
}

struct TRig : TUserRig {
    explicit TRig(TBuild build = nullptr) {
        MakeClean(E.Map);
        if (build)
            build(E.Map);
        // Must follow the build step: the spoiled map becomes the single first entry of the
        // history, so a count of 2 later means that exactly one entry was added.
        E.ResetHistory();
    }
};

} // namespace

class TstProblemFixes : public QObject {
    Q_OBJECT
private slots:
    void fix_changesWhatTheRuleNamesAsOneUndoStep_data();
    void fix_changesWhatTheRuleNamesAsOneUndoStep();
    void targetFix_selectsTheSourceAndOpensTheTargetDialog_data();
    void targetFix_selectsTheSourceAndOpensTheTargetDialog();
    void problemsADesignerMustDecide_haveNoFix_data();
    void problemsADesignerMustDecide_haveNoFix();
    void problemTheMapNoLongerHas_isNotFixed();
};

void TstProblemFixes::fix_changesWhatTheRuleNamesAsOneUndoStep_data() {
    QTest::addColumn<int>("row");
    // Only the index goes through Qt's data table, so TFixCase with its function pointers needs no
    // metatype. A new row in FixCases is picked up without a change here.
    for (int i = 0; i < int(std::size(FixCases)); ++i)
        QTest::newRow(FixCases[i].Name) << i;
}

void TstProblemFixes::fix_changesWhatTheRuleNamesAsOneUndoStep() {
    QFETCH(int, row);
    const TFixCase& c = FixCases[row];
    TRig r(c.Build);
    const QByteArray before = DocumentBytes(r.E.Map);
    const std::optional<TMapProblem> problem = Find(r.E.Map, c.Code);
    // Ends the test if the build did not cause the problem, before the optional is dereferenced
    // below.
    QVERIFY(problem);
    QVERIFY(HasFix(*problem));
    QVERIFY(FixMapProblem(r.E, *problem));
    QCOMPARE(c.Fixed(r.E.Map), QString());
    const std::vector<TMapProblem> after = CheckMap(r.E.Map);
    // Only the fixed problem has to be gone; the map may still have others, so the list is not
    // required to be empty.
    QVERIFY(std::find(after.begin(), after.end(), *problem) == after.end());
    QCOMPARE(r.E.History.Count(), 2);
    QCOMPARE(r.Last(), QString::fromLatin1(c.Caption));
    // Entry 0 is the map before the fix and entry 1 the map after it. The recorded entry must
    // match the live map, or a later undo and redo would bring back something else.
    QVERIFY(MatchesSnapshot(r.E.Map, r.E.History, 1));
    r.E.Execute(TCmd::Undo);
    QCOMPARE(DocumentBytes(r.E.Map), before);
}

void TstProblemFixes::targetFix_selectsTheSourceAndOpensTheTargetDialog_data() {
    QTest::addColumn<bool>("changed"); // the dialog's OK with a new target
    QTest::newRow("a new target") << true;
    QTest::newRow("cancelled") << false;
}

void TstProblemFixes::targetFix_selectsTheSourceAndOpensTheTargetDialog() {
    QFETCH(bool, changed);
    TRig r([](TMap& m) {
        // The button's target 7 has no door, since the only door is named 8. Setting the target to
        // 8 in the dialog therefore removes the problem.
        Add(m, okDoor, 5, 3, {{propLength, 2}, {propTargetName, 8}});
        Add(m, okButton, 3, 6, {{propTarget, 7}});
    });
    // Starts in Pen mode, so the object mode checked below can only come from the fix.
    r.E.Execute(TCmd::Pen);
    const QByteArray before = DocumentBytes(r.E.Map);
    std::vector<TMapObject*> shown;
    // Stands in for the dialog: it records which objects it was given and, in the changed case,
    // edits the first one in place. Without an edit the run counts as cancelled.
    r.Host.TriggerDialog = [&](const std::vector<TMapObject*>& selection) {
        shown = selection;
        if (changed)
            selection.front()->SetProp(propTarget, 8);
    };
    const std::optional<TMapProblem> problem = Find(r.E.Map, "target-without-door");
    QVERIFY(problem);
    // The result is true for the cancelled row as well: it tells that the dialog was offered, not
    // that the map changed.
    QVERIFY(FixMapProblem(r.E, *problem));
    TMapObject* button = r.E.Map.GetObject(problem->Object);
    QCOMPARE(int(button->Kind), int(okButton));
    QCOMPARE(r.E.State.EditMode, emSelObj);
    QVERIFY(r.E.Command(TCmd::SelectObjects).Checked);
    QCOMPARE(r.E.State.Selection, std::vector<TMapObject*>{button});
    QCOMPARE(r.E.State.PrimaryObject, button);
    QCOMPARE(shown, std::vector<TMapObject*>{button});
    QCOMPARE(r.Host.Calls, QStringList{"EditTriggerTarget 1"});
    // A cancelled dialog must leave no entry behind, so the count stays at the starting one.
    QCOMPARE(r.E.History.Count(), changed ? 2 : 1);
    if (!changed)
        return;
    QCOMPARE(r.Last(), QStringLiteral("Trigger target"));
    QVERIFY(!Find(r.E.Map, "target-without-door"));
    r.E.Execute(TCmd::Undo);
    QCOMPARE(DocumentBytes(r.E.Map), before);
}

void TstProblemFixes::problemsADesignerMustDecide_haveNoFix_data() {
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<int>("build");
    QTest::newRow("no respawn") << QByteArray("no-spawn") << 0;
    QTest::newRow("teleport off the map") << QByteArray("teleport-off-map") << 1;
    QTest::newRow("closed door nobody opens") << QByteArray("door-without-trigger") << 2;
    QTest::newRow("flag alone") << QByteArray("ctf-incomplete") << 3;
}

void TstProblemFixes::problemsADesignerMustDecide_haveNoFix() {
    QFETCH(QByteArray, code);
    QFETCH(int, build);
    // The build column is an index into this array, so its order must match the numbers in the
    // data rows, 0 to 3.
    static const TBuild builds[] = {
        [](TMap& m) { m.SetBrick(3, 8, 0); },
        [](TMap& m) {
            // Column 30 is beyond the last column, 11, of the 12 x 10 map.
            Add(m, okTeleport, 4, 5, {{propGotoX, 30}, {propGotoY, 3}});
        },
        [](TMap& m) {
            Add(m, okDoor, 5, 3, {{propLength, 2}, {propTargetName, 6}});
        },
        [](TMap& m) { m.SetBrick(5, 5, 40); },
    };
    TRig r(builds[build]);
    const std::optional<TMapProblem> problem = Find(r.E.Map, code.constData());
    QVERIFY(problem);
    // Both ways in are checked: HasFix says no, and calling FixMapProblem all the same returns
    // false and leaves bytes and history as they were.
    QVERIFY(!HasFix(*problem));
    const QByteArray before = DocumentBytes(r.E.Map);
    QVERIFY(!FixMapProblem(r.E, *problem));
    QCOMPARE(DocumentBytes(r.E.Map), before);
    QCOMPARE(r.E.History.Count(), 1);
}

// A problem from an older result: the map changed since, nothing is done.
void TstProblemFixes::problemTheMapNoLongerHas_isNotFixed() {
    TRig r([](TMap& m) { m.SetBrick(5, 5, 47); });
    const std::optional<TMapProblem> problem = Find(r.E.Map, "unknown-brick");
    QVERIFY(problem);
    // Painting 60 over the unknown brick 47 makes the stored problem out of date. A fix that
    // trusted it would clear the cell to 0 and lose the new wall.
    r.Mode(TCmd::Pen, 60);
    r.User.Click(5, 5);
    // Counted after the click, so the entry of the pen stroke itself is not taken for one of the
    // fix.
    const int entries = r.E.History.Count();
    QVERIFY(!FixMapProblem(r.E, *problem));
    QCOMPARE(r.E.Map.GetBrick(5, 5), uint8_t(60));
    QCOMPARE(r.E.History.Count(), entries);
}

QTEST_GUILESS_MAIN(TstProblemFixes)
#include "tst_ProblemFixes.moc"
