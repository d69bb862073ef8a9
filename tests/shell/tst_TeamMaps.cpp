// The team-map commands through the real window: the "Symmetry" menu of
// Options with its radio items, kept in the settings; "Mirror Map…" with its
// dialog, OK and Cancel; the "Statistics" window opened from Show, following
// recorded edits, and marking the cells of a figure in the view.
#include "../document/BrickRows.h"
#include "MapStatisticsWindow.h"
#include "MirrorMapDialog.h"
#include "ShellFixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTreeWidget>

using namespace kestrel;

namespace {

// Found by object name and null if there is none; the first test checks for that before it uses
// the menu.
QMenu* SymmetryMenu(TMainWindow& form) {
    return form.menuBar()->findChild<QMenu*>(QStringLiteral("SymmetryMenu"));
}

// The text has to match exactly, and no match gives null. The tests use the result unchecked, so a
// renamed item has to be renamed here as well.
QAction* Item(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Pen clicks through the engine, as the view hands them on.
void PaintCell(TEditor& ed, int x, int y, uint8_t brush) {
    // The tool and the brush are set before the stroke. The pointer is moved to the cell before
    // the press, as a real mouse would be, and the release no longer reports the left button as
    // held.
    ed.Execute(TCmd::Pen);
    ed.SetBrush(brush);
    const int px = ed.Viewport.CellLeft(x) + 4, py = ed.Viewport.CellTop(y) + 4;
    ed.MapMove(0, px, py);
    ed.MapPress(TMouseButton::Left, ssLeft, px, py);
    ed.MapRelease(TMouseButton::Left, 0, px, py);
}

// Answers the Mirror Map dialog: the buttons named are clicked, then the
// one that closes it.
TModalAnswer AnswerMirrorMap(QStringList clicks, const QString& close,
                             QStringList* checkedSeen = nullptr) {
    // Runs only when a dialog comes up, after this function has returned, so the names are
    // captured by value. checkedSeen is a bare pointer: the caller's list has to live until then.
    return [clicks, close, checkedSeen](QWidget* w) {
        auto* dialog = qobject_cast<TMirrorMapDialog*>(w);
        if (!dialog)
            return;
        // Read before any click, so the list holds the choices the dialog opened with.
        if (checkedSeen)
            for (QRadioButton* radio : dialog->findChildren<QRadioButton*>())
                if (radio->isChecked())
                    *checkedSeen << radio->objectName();
        for (const QString& name : clicks)
            dialog->findChild<QRadioButton*>(name)->click();
        PressLater(dialog->findChild<QPushButton*>(close));
    };
}

} // namespace

class TstTeamMaps : public QObject {
    Q_OBJECT
private slots:
    void symmetryItemsAreOneGroupAndKept();
    void mirrorMapAsksForTheMirrorAndTheHalf();
    void mirrorMapCancelledChangesNothing();
    void statisticsFollowEditsAndMarkCells();
    void closingTheStatisticsTakesTheMarksAway();
};

// Makes two windows one after the other on the same settings file: the first chooses and closes,
// the second has to come up with that choice.
void TstTeamMaps::symmetryItemsAreOneGroupAndKept() {
    TShellFixture fx;
    {
        TMainWindow& form = fx.MakeShown();
        QMenu* menu = SymmetryMenu(form);
        QVERIFY(menu);
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        QCOMPARE(texts, (QStringList{"Off", "Left–Right", "Top–Bottom", "Half-Turn"}));
        QVERIFY(Item(menu, "Off")->isChecked());
        Item(menu, "Half-Turn")->trigger();
        QVERIFY(Item(menu, "Half-Turn")->isChecked());
        QVERIFY(!Item(menu, "Off")->isChecked());
        // The choice has to reach two places: the settings, which are kept, and the overlay, which
        // shows the axis in the view.
        QCOMPARE(form.Editor().Settings.Symmetry, TMirror::HalfTurn);
        QCOMPARE(form.Editor().Overlay().SymmetryAxis, TMirror::HalfTurn);
        // The checked item stays checked when chosen again.
        Item(menu, "Half-Turn")->trigger();
        QVERIFY(Item(menu, "Half-Turn")->isChecked());
        QVERIFY(form.close());
    }
    // Read from the file itself after the window has closed. Half-turn is stored as 3, so other
    // numbers would give settings files already written a different meaning.
    QCOMPARE(QSettings(fx.SettingsFile(), QSettings::IniFormat).value("Symmetry").toString(),
             QStringLiteral("3"));
    TMainWindow& again = fx.MakeShown();
    QVERIFY(Item(SymmetryMenu(again), "Half-Turn")->isChecked());
    QCOMPARE(again.Editor().Settings.Symmetry, TMirror::HalfTurn);
}

void TstTeamMaps::mirrorMapAsksForTheMirrorAndTheHalf() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    brick_rows::Draw(ed.Map, {"Rs#", ".a.", "b..", "###"});
    // Makes the drawn map the start of the history, so that one undo leads back to it.
    ed.ResetHistory();
    form.Action(TCmd::SymmetryTopBottom)->trigger();
    QStringList checked;
    // Queued before the command, because the dialog holds up the trigger until it is closed.
    fx.ModalAnswers << AnswerMirrorMap({"SourceBottom"}, "BitBtn1", &checked);
    form.Action(TCmd::MirrorMap)->trigger();
    // Symmetry mode's mirror comes chosen.
    QCOMPARE(checked, (QStringList{"MirrorTopBottom", "SourceTop"}));
    // The bottom half is the source: row 3 goes to row 0, and row 2 goes to row 1. On the way "b"
    // turns into "r", as the mirrored half belongs to the other team. What stood in the top half
    // is overwritten.
    QCOMPARE(brick_rows::Rows(ed.Map), (QStringList{"###", "r..", "b..", "###"}));
    QCOMPARE(ed.History.Caption(ed.History.CurrentIndex()), QStringLiteral("Mirror map"));
    QVERIFY(form.Action(TCmd::Undo)->isEnabled());
    form.Action(TCmd::Undo)->trigger();
    QCOMPARE(brick_rows::Rows(ed.Map), (QStringList{"Rs#", ".a.", "b..", "###"}));
}

void TstTeamMaps::mirrorMapCancelledChangesNothing() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    brick_rows::Draw(ed.Map, {"R..."});
    ed.ResetHistory();
    // A mirror is chosen first, so that there is something for Cancel to discard.
    fx.ModalAnswers << AnswerMirrorMap({"MirrorLeftRight"}, "BitBtn2");
    form.Action(TCmd::MirrorMap)->trigger();
    QCOMPARE(brick_rows::Rows(ed.Map), QStringList{"R..."});
    // The one entry is the state ResetHistory left; cancelling adds none.
    QCOMPARE(ed.History.Count(), 1);
    // Shows that the dialog did come up, so the map is not unchanged merely because nothing
    // happened.
    QCOMPARE(fx.ModalsSeen.size(), 1);
    QCOMPARE(fx.ModalsSeen[0].Title, QStringLiteral("Mirror Map"));
}

void TstTeamMaps::statisticsFollowEditsAndMarkCells() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    // The window does not exist until it is first asked for.
    QVERIFY(!form.StatisticsWindow());
    form.Action(TCmd::ShowStatistics)->trigger();
    TMapStatisticsWindow* window = form.StatisticsWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Statistics"));
    QPushButton* leftRight = window->AsymmetryButton(TMirror::LeftRight);
    QCOMPARE(leftRight->text(), QStringLiteral("Left–Right: 0"));

    // A red flag on the left of the 20-wide map, recorded: the window follows.
    PaintCell(ed, 2, 3, 40);
    // Column 2 mirrors to 20 - 1 - 2 = 17. The flag has no counterpart there, and both cells of
    // the pair count, hence 2.
    QCOMPARE(leftRight->text(), QStringLiteral("Left–Right: 2"));
    QTreeWidget* halves = window->Halves();
    QCOMPARE(halves->topLevelItemCount(), 1);
    QTreeWidgetItem* row = halves->topLevelItem(0);
    QCOMPARE(row->text(0), QStringLiteral("40"));
    QCOMPARE(row->text(1), QStringLiteral("red flag"));
    // One flag in the left half, none in the right.
    QCOMPARE(row->text(2), QStringLiteral("1"));
    QCOMPARE(row->text(3), QStringLiteral("0"));

    // A click on the figure marks its cells in the view; a second takes them away.
    QTest::mouseClick(leftRight, Qt::LeftButton);
    QVERIFY(leftRight->isChecked());
    QCOMPARE(ed.Symmetry().MarkedMirror(), TMirror::LeftRight);
    const auto marked = ed.Overlay().MarkedCells;
    QVERIFY(marked);
    // Both cells of the unequal pair are marked, the empty one at column 17 too.
    QCOMPARE(*marked, (std::vector<QPoint>{{2, 3}, {17, 3}}));
    // Choosing another figure moves the marks to it and releases the first button. Clicking the
    // same one again switches marking off, so at most one figure is marked but none has to be.
    QTest::mouseClick(window->AsymmetryButton(TMirror::HalfTurn), Qt::LeftButton);
    QVERIFY(!leftRight->isChecked());
    QCOMPARE(ed.Symmetry().MarkedMirror(), TMirror::HalfTurn);
    QTest::mouseClick(window->AsymmetryButton(TMirror::HalfTurn), Qt::LeftButton);
    QCOMPARE(ed.Symmetry().MarkedMirror(), TMirror::Off);
    QVERIFY(!ed.Overlay().MarkedCells);

    // Undo is a recorded change too.
    form.Action(TCmd::Undo)->trigger();
    QCOMPARE(leftRight->text(), QStringLiteral("Left–Right: 0"));
    // A brick that is gone from both halves loses its row; it does not stay with zeros.
    QCOMPARE(halves->topLevelItemCount(), 0);
}

void TstTeamMaps::closingTheStatisticsTakesTheMarksAway() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    PaintCell(ed, 1, 1, 35);
    form.Action(TCmd::ShowStatistics)->trigger();
    TMapStatisticsWindow* window = form.StatisticsWindow();
    QTest::mouseClick(window->AsymmetryButton(TMirror::TopBottom), Qt::LeftButton);
    QCOMPARE(ed.Symmetry().MarkedMirror(), TMirror::TopBottom);
    // The window is used again after this, so closing may only hide it and must not delete it.
    window->close();
    QCOMPARE(ed.Symmetry().MarkedMirror(), TMirror::Off);
    QVERIFY(!window->AsymmetryButton(TMirror::TopBottom)->isChecked());
    // Shown again, it shows the map as it is now.
    PaintCell(ed, 3, 1, 36);
    form.Action(TCmd::ShowStatistics)->trigger();
    // This brick was painted while the window was closed, so the count is right only if the
    // figures are brought up to date by the time it is shown again.
    QCOMPARE(window->Statistics().Bricks[36], 1);
}

QTEST_MAIN(TstTeamMaps)
#include "tst_TeamMaps.moc"
