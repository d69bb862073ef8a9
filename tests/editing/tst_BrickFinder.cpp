// The editor's brick search driven as a user does: Select Same Brick and
// its count, marks that follow edits and undo, Replace All as one recorded
// edit (whole map, area, swap, nothing matched, a floating block), the
// eyedropper, Escape, and selecting the objects a query finds.
#include "TestHost.h"

#include <QTest>

using namespace kestrel;

namespace {

using TPairs = QList<QPair<int, int>>;

struct TRig : TUserRig {
    // A 20 x 30 map: a wall ring of 182, armour (18) at three places, the
    // team respawns 35 and 36 beside each other.
    TRig() {
        E.Map.FillBorder(182);
        for (const QPoint& p : {QPoint(3, 3), QPoint(10, 4), QPoint(5, 20)})
            E.Map.SetBrick(p.x(), p.y(), 18);
        E.Map.SetBrick(6, 6, 35);
        E.Map.SetBrick(7, 6, 36);
        E.Map.SetBrick(8, 6, 35);
        E.ResetHistory();
    }
    TBrickFinder& Finder() { return E.BrickFinder(); }
    QStringList Recorded() const { return Captions(E.History).mid(1); }
    // The cells the view highlights, as "x,y".
    QStringList Marked() const {
        const TViewOverlay overlay = E.Overlay();
        QStringList cells;
        if (!overlay.Highlight.Cells)
            return cells;
        for (int y = 0; y < E.Map.Height(); ++y)
            for (int x = 0; x < E.Map.Width(); ++x)
                if (overlay.Highlight.Cells->Get(x, y))
                    cells << QStringLiteral("%1,%2").arg(x).arg(y);
        return cells;
    }
    void Find(const TPairs& pairs, std::optional<TCellRect> area = std::nullopt) {
        TBrickReplace replace;
        for (const auto& [from, to] : pairs)
            replace.Add(uint8_t(from), uint8_t(to));
        Finder().Find(replace, area, TBrickFinder::TOwner::Window);
    }
};

} // namespace

class TstBrickFinder : public QObject {
    Q_OBJECT
private slots:
    void selectSameBrickMarksAndCountsTheBrickUnderTheCursor() {
        TRig r;
        r.E.Execute(TCmd::Pen);
        r.User.Move(10, 4);
        QVERIFY(r.E.Execute(TCmd::SelectSameBrick));
        QCOMPARE(r.Marked(), (QStringList{"3,3", "10,4", "5,20"}));
        QCOMPARE(r.Finder().Count(), 3);
        QCOMPARE(r.E.StatusTexts[3], QStringLiteral("3 bricks"));
        // Nothing was written or recorded.
        QCOMPARE(r.E.Map.GetBrick(10, 4), uint8_t(18));
        QVERIFY(r.Recorded().isEmpty());

        QVERIFY(r.E.EscapeKey());
        QVERIFY(r.Marked().isEmpty());
        QCOMPARE(r.E.StatusTexts[3], QString());
        QVERIFY(!r.E.EscapeKey());
    }

    void countSaysOneBrickForOne() {
        TRig r;
        r.User.Move(7, 6);
        r.E.Execute(TCmd::SelectSameBrick);
        QCOMPARE(r.E.StatusTexts[3], QStringLiteral("1 brick"));
    }

    void marksFollowEditsUndoAndRedo() {
        TRig r;
        r.User.Move(3, 3);
        r.E.Execute(TCmd::SelectSameBrick);
        r.Mode(TCmd::Pen, 18);
        r.User.Stroke({{12, 12}, {13, 12}});
        QCOMPARE(r.Finder().Count(), 5);
        QVERIFY(r.Marked().contains(QStringLiteral("13,12")));
        QCOMPARE(r.E.StatusTexts[3], QStringLiteral("5 bricks"));
        r.E.Execute(TCmd::Undo);
        QCOMPARE(r.Finder().Count(), 3);
        QVERIFY(!r.Marked().contains(QStringLiteral("13,12")));
        r.E.Execute(TCmd::Redo);
        QCOMPARE(r.Marked().size(), 5);
    }

    void aNewMapEndsSelectSameBrickButNotTheWindowsSearch() {
        TRig r;
        r.User.Move(3, 3);
        r.E.Execute(TCmd::SelectSameBrick);
        r.E.ResetEditorState();
        QVERIFY(!r.Finder().Active());
        r.Find({{18, 19}});
        r.E.ResetEditorState();
        QVERIFY(r.Finder().Active());
        QCOMPARE(r.Finder().Count(), 3);
    }

    void replaceAllIsOneEditThatOneUndoTakesBack_data() {
        QTest::addColumn<TPairs>("pairs");
        QTest::addColumn<TCellRect>("area"); // empty: the whole map
        QTest::addColumn<int>("changed");
        QTest::addColumn<QString>("after"); // cells as "x,y=v"
        QTest::newRow("whole map")
            << TPairs{{18, 17}} << TCellRect() << 3 << "3,3=17 10,4=17 5,20=17 6,6=35";
        QTest::newRow("area") << TPairs{{18, 17}} << TCellRect{0, 0, 10, 10} << 2
                              << "3,3=17 10,4=17 5,20=18";
        QTest::newRow("swap") << TPairs{{35, 36}, {36, 35}} << TCellRect() << 3
                              << "6,6=36 7,6=35 8,6=36";
        QTest::newRow("walls to another set")
            << TPairs{{182, 54}} << TCellRect() << 2 * 20 + 2 * 28 << "0,0=54 19,29=54 3,3=18";
        QTest::newRow("nothing matched") << TPairs{{99, 1}} << TCellRect() << 0 << "3,3=18";
        QTest::newRow("area off the map")
            << TPairs{{18, 0}} << TCellRect{30, 40, 50, 60} << 0 << "3,3=18";
    }
    void replaceAllIsOneEditThatOneUndoTakesBack() {
        QFETCH(TPairs, pairs);
        QFETCH(TCellRect, area);
        QFETCH(int, changed);
        QFETCH(QString, after);
        TRig r;
        const QByteArray before = DocumentBytes(r.E.Map);
        r.Find(pairs, area.Right < area.Left ? std::nullopt : std::optional<TCellRect>(area));
        // Marking writes nothing.
        QCOMPARE(DocumentBytes(r.E.Map), before);
        QCOMPARE(r.Finder().ReplaceAll(), changed);
        for (const QString& cell : after.split(u' ')) {
            const QStringList parts = cell.split(QRegularExpression(QStringLiteral("[,=]")));
            QCOMPARE(int(r.E.Map.GetBrick(parts[0].toInt(), parts[1].toInt())), parts[2].toInt());
        }
        if (changed == 0) {
            QVERIFY(r.Recorded().isEmpty());
            return;
        }
        QCOMPARE(r.Recorded(), QStringList{"Replace bricks"});
        QVERIFY(r.E.Command(TCmd::Undo).Enabled);
        r.E.Execute(TCmd::Undo);
        QCOMPARE(DocumentBytes(r.E.Map), before);
    }

    // In symmetry mode Replace All is made at the mirrored cells too, team
    // pairs swapped, in the same single step.
    void replaceAllUnderSymmetryIsMirroredInOneStep() {
        TRig r;
        r.E.SetSymmetry(TMirror::LeftRight);
        const QByteArray before = DocumentBytes(r.E.Map);
        r.Find(TPairs{{18, 35}}, TCellRect{0, 0, 9, 29});
        QCOMPARE(r.Finder().ReplaceAll(), 2);
        // (3,3) and (5,20) became red respawns; their mirror cells on a
        // 20-wide map, (16,3) and (14,20), the blue ones.
        QCOMPARE(int(r.E.Map.GetBrick(3, 3)), 35);
        QCOMPARE(int(r.E.Map.GetBrick(16, 3)), 36);
        QCOMPARE(int(r.E.Map.GetBrick(5, 20)), 35);
        QCOMPARE(int(r.E.Map.GetBrick(14, 20)), 36);
        QCOMPARE(r.Recorded(), QStringList{"Replace bricks"});
        r.E.Execute(TCmd::Undo);
        QCOMPARE(DocumentBytes(r.E.Map), before);
    }

    // The rectangle selected in brick-array mode: the search runs over the
    // block's cells where it floats; Replace All drops the block there and
    // one undo brings back the map as it was before the lift.
    void floatingBlockIsSearchedAndDroppedByReplaceAll() {
        TRig r;
        r.Mode(TCmd::Pen, 1);
        const QByteArray beforeLift = DocumentBytes(r.E.Map);
        r.User.Stroke({{5, 5}, {8, 6}}, ssCtrl);
        QCOMPARE(r.E.State.EditMode, emBrickArray);
        QCOMPARE(r.E.SelectedArea(), (std::optional<TCellRect>(TCellRect{5, 5, 8, 6})));
        // The lifted cells are empty on the map, yet the view shows them.
        QCOMPARE(r.E.Map.GetBrick(6, 6), uint8_t(0));
        r.Find({{35, 36}, {36, 35}}, r.E.SelectedArea());
        QCOMPARE(r.Finder().Count(), 3);
        QCOMPARE(r.Marked(), (QStringList{"6,6", "7,6", "8,6"}));
        QCOMPARE(r.Finder().ReplaceAll(), 3);
        QCOMPARE(r.E.State.EditMode, emPen);
        QCOMPARE(r.E.Map.GetBrick(6, 6), uint8_t(36));
        QCOMPARE(r.E.Map.GetBrick(7, 6), uint8_t(35));
        QCOMPARE(r.Recorded(), QStringList{"Replace bricks"});
        r.E.Execute(TCmd::Undo);
        QCOMPARE(DocumentBytes(r.E.Map), beforeLift);
    }

    // A block moved before Replace All is dropped where it floats ("moved
    // bricks"); the replace is the next entry, and one undo takes back only
    // the replace.
    void movedBlockIsRecordedBeforeTheReplace() {
        TRig r;
        r.Mode(TCmd::Pen, 1);
        r.User.Stroke({{5, 5}, {8, 6}}, ssCtrl);
        r.User.Stroke({{6, 6}, {6, 8}}); // two rows down
        QCOMPARE(r.E.SelectedArea(), (std::optional<TCellRect>(TCellRect{5, 7, 8, 8})));
        r.Find({{35, 54}}, r.E.SelectedArea());
        QCOMPARE(r.Marked(), (QStringList{"6,8", "8,8"}));
        QCOMPARE(r.Finder().ReplaceAll(), 2);
        QCOMPARE(r.Recorded(), (QStringList{"moved bricks", "Replace bricks"}));
        r.E.Execute(TCmd::Undo);
        QCOMPARE(r.E.Map.GetBrick(6, 8), uint8_t(35));
        QCOMPARE(r.E.Map.GetBrick(7, 8), uint8_t(36));
        QCOMPARE(r.E.Map.GetBrick(6, 6), uint8_t(0));
    }

    void eyedropperTakesTheShownBrickAndPaintsNothing() {
        TRig r;
        r.Mode(TCmd::Pen, 54);
        int picked = -1;
        r.E.PickCell([&](uint8_t value) { picked = value; });
        QVERIFY(r.E.PickingCell());
        QCOMPARE(r.Host.Cursor, TCursorShape::Pick);
        r.User.Click(10, 4);
        QCOMPARE(picked, 18);
        QCOMPARE(r.E.Map.GetBrick(10, 4), uint8_t(18));
        QVERIFY(r.Recorded().isEmpty());
        QVERIFY(!r.E.PickingCell());
        QCOMPARE(r.Host.Cursor, TCursorShape::Arrow);
        // The next press paints again.
        r.User.Click(11, 4);
        QCOMPARE(r.E.Map.GetBrick(11, 4), uint8_t(54));
    }

    void escapeGivesUpThePick() {
        TRig r;
        r.Mode(TCmd::Pen, 54);
        bool called = false;
        r.E.PickCell([&](uint8_t) { called = true; });
        QVERIFY(r.E.EscapeKey());
        QVERIFY(!r.E.PickingCell());
        r.User.Click(12, 12);
        QVERIFY(!called);
        QCOMPARE(r.E.Map.GetBrick(12, 12), uint8_t(54));
    }

    void selectMatchingObjectsSelectsThemInObjectMode() {
        TRig r;
        r.Mode(TCmd::Pen, 54);
        auto add = [&](int kind, int x, int prop, int value) {
            TMapObject* o = r.E.Map.AddObject();
            o->FromRecord(DefaultRecord(kind));
            o->SetX(x);
            o->SetY(10);
            o->SetProp(prop, value);
            return o;
        };
        TMapObject* door1 = add(okDoor, 2, propTargetName, 3);
        add(okDoor, 4, propTargetName, 4);
        TMapObject* door3 = add(okDoor, 6, propTargetName, 3);
        add(okButton, 8, propTarget, 3);
        QCOMPARE(r.E.SelectMatchingObjects({okDoor, propTargetName, 3}), 2);
        QCOMPARE(r.E.State.EditMode, emSelObj);
        QVERIFY(r.E.Command(TCmd::SelectObjects).Checked);
        QVERIFY(!r.E.Command(TCmd::Pen).Checked);
        QCOMPARE(r.E.State.Selection, (std::vector<TMapObject*>{door1, door3}));
        QCOMPARE(r.E.State.PrimaryObject, door1);
        QCOMPARE(r.E.StatusTexts[1], QStringLiteral("2 objects"));
        QVERIFY(r.E.Overlay().IsSelected(door3));

        QCOMPARE(r.E.SelectMatchingObjects({okButton, propTarget, 7}), 0);
        QVERIFY(r.E.State.Selection.empty());
        QCOMPARE(r.E.State.PrimaryObject, nullptr);
    }
};

QTEST_APPLESS_MAIN(TstBrickFinder)
#include "tst_BrickFinder.moc"
