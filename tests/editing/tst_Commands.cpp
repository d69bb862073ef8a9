// The command layer: the command table's groups, the start-up states, and
// running commands as the user does (disabled ones do nothing, mode
// commands check themselves, switches flip, window commands go out).
#include "TestHost.h"

#include <QTest>

using namespace kestrel;

// The data tables below keep TCmd values in columns, and addColumn and QFETCH work only with types
// known to Qt's metatype system.
Q_DECLARE_METATYPE(TCmd)

namespace {

// The index into this array is the edit mode number: 0 is Pen, 7 is SelectLocations. The loops
// from 0 to 7 below depend on this order, so a new mode has to be added here at its own number.
constexpr TCmd ModeCommands[] = {TCmd::Pen,           TCmd::Clear,          TCmd::Frame,
                                 TCmd::Bar,           TCmd::Fill,           TCmd::FillAll,
                                 TCmd::SelectObjects, TCmd::SelectLocations};

// Finds the one mode command that carries the check mark. TCmd::Count is the answer both for no
// mark and for several, so a test that compares the result with a real command also proves that no
// second mode is marked.
TCmd CheckedMode(const TEditor& e) {
    TCmd checked = TCmd::Count;
    for (TCmd cmd : ModeCommands)
        if (e.Command(cmd).Checked) {
            if (checked != TCmd::Count)
                return TCmd::Count; // more than one
            checked = cmd;
        }
    return checked;
}

} // namespace

// Each test that needs an editor builds its own host and editor, so nothing carries over between
// tests. The host is declared first because the editor is given it at construction and must not
// outlive it.
class TstCommands : public QObject {
    Q_OBJECT
private slots:
    // Checks the table in both directions, so ModeOfCommand and CommandOfMode stay inverses over
    // the modes 0 to 7. A command that is no mode command answers -1, which cannot be mistaken for
    // Pen at 0.
    void ModeCommandsCarryTheirMode() {
        for (int mode = 0; mode < 8; ++mode) {
            QCOMPARE(ModeOfCommand(ModeCommands[mode]), mode);
            QCOMPARE(CommandOfMode(mode), ModeCommands[mode]);
            QVERIFY(IsModeCommand(ModeCommands[mode]));
        }
        QCOMPARE(ModeOfCommand(TCmd::New), -1);
        QVERIFY(!IsModeCommand(TCmd::ShowObjects));
    }

    // The answer 0 means that the command adds no map object. AddLocation is in that group too,
    // since a location is not an object and has no kind.
    void AddCommandsCarryTheirKind() {
        QCOMPARE(KindOfAddCommand(TCmd::AddTeleport), 1);
        QCOMPARE(KindOfAddCommand(TCmd::AddAreaWater), 10);
        QCOMPARE(KindOfAddCommand(TCmd::AddLocation), 0);
        QCOMPARE(KindOfAddCommand(TCmd::FillAll), 0);
    }

    // No row sets both flags: a command is a switch, a window command or neither. The last four
    // rows are the neither case, carried out by the editor itself without flipping a switch.
    void CommandGroups_data() {
        QTest::addColumn<TCmd>("cmd");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<bool>("window");
        QTest::newRow("New") << TCmd::New << false << true;
        QTest::newRow("Open") << TCmd::Open << false << true;
        QTest::newRow("Save") << TCmd::Save << false << true;
        QTest::newRow("SaveAs") << TCmd::SaveAs << false << true;
        QTest::newRow("RecentFile0") << TCmd::RecentFile0 << false << true;
        QTest::newRow("RecentFile1") << TCmd::RecentFile1 << false << true;
        QTest::newRow("RecentFile2") << TCmd::RecentFile2 << false << true;
        QTest::newRow("RecentFile3") << TCmd::RecentFile3 << false << true;
        QTest::newRow("Exit") << TCmd::Exit << false << true;
        QTest::newRow("MapPalette") << TCmd::MapPalette << false << true;
        QTest::newRow("MapProperties") << TCmd::MapProperties << false << true;
        QTest::newRow("CustomizeToolbars") << TCmd::CustomizeToolbars << false << true;
        QTest::newRow("RunGame") << TCmd::RunGame << false << true;
        QTest::newRow("ZoomIn") << TCmd::ZoomIn << false << true;
        QTest::newRow("ZoomOut") << TCmd::ZoomOut << false << true;
        QTest::newRow("ZoomReset") << TCmd::ZoomReset << false << true;
        QTest::newRow("ZoomFit") << TCmd::ZoomFit << false << true;
        QTest::newRow("FindCommand") << TCmd::FindCommand << false << true;
        QTest::newRow("KeyboardShortcuts") << TCmd::KeyboardShortcuts << false << true;
        QTest::newRow("RunGameFromHere") << TCmd::RunGameFromHere << false << true;
        QTest::newRow("ShowProblems") << TCmd::ShowProblems << true << false;
        QTest::newRow("UseTemplate") << TCmd::UseTemplate << true << false;
        QTest::newRow("ShowCrosslines") << TCmd::ShowCrosslines << true << false;
        QTest::newRow("ShowObjects") << TCmd::ShowObjects << true << false;
        QTest::newRow("ShowLocations") << TCmd::ShowLocations << true << false;
        QTest::newRow("ShowTeleportLines") << TCmd::ShowTeleportLines << true << false;
        QTest::newRow("Undo") << TCmd::Undo << false << false;
        QTest::newRow("Pen") << TCmd::Pen << false << false;
        QTest::newRow("SetTemplate") << TCmd::SetTemplate << false << false;
        QTest::newRow("AddTeleport") << TCmd::AddTeleport << false << false;
    }
    // Window commands are carried out by the window and nothing else.
    void CommandGroups() {
        QFETCH(TCmd, cmd);
        QFETCH(bool, window);
        // QTEST looks up the toggle column of the current row by itself. The window flag is
        // fetched instead because it is needed again for the expected list at the end.
        QTEST(IsToggleCommand(cmd), "toggle");
        QCOMPARE(IsWindowCommand(cmd), window);
        TTestHost host;
        TEditor e(host);
        // Some commands, such as Undo, are disabled in a new editor, and Execute refuses those
        // with false. Enabling the command by hand lets every row get as far as the dispatch.
        e.Command(cmd).Enabled = true;
        QVERIFY(e.Execute(cmd));
        // The whole list is compared, so a window command must go out exactly once and any other
        // command not at all.
        QCOMPARE(host.WindowCommands, window ? std::vector<TCmd>{cmd} : std::vector<TCmd>{});
    }

    void StartUpStates() {
        TTestHost host;
        TEditor e(host);
        // The check mark and State.EditMode are kept apart and can differ, as
        // ChangeEditModeLeavesTheCheckedMark shows, so the start-up values of both are checked.
        QCOMPARE(CheckedMode(e), TCmd::SelectObjects);
        QCOMPARE(e.State.EditMode, emSelObj);
        QVERIFY(!e.Command(TCmd::ShowCrosslines).Checked);
        QVERIFY(e.Command(TCmd::ShowObjects).Checked);
        QVERIFY(e.Command(TCmd::ShowLocations).Checked);
        QVERIFY(e.Command(TCmd::ShowTeleportLines).Checked);
        QVERIFY(e.Command(TCmd::ShowProblems).Checked);
        QVERIFY(!e.Command(TCmd::UseTemplate).Checked);
        QCOMPARE(e.State.Brush, uint8_t(1));
        QCOMPARE(e.State.ClipKind, ClipEmpty);
        QVERIFY(e.State.Template.Wrap());
        // This compares addresses, not contents: the map has to use the editor's own template, so
        // that a change to State.Template reaches it without a copy.
        QCOMPARE(e.Map.Template(), &e.State.Template);
        QVERIFY(e.State.FloatTransparent);
    }

    void StartUpDoesNotCallTheWindow() {
        // The window may still be under construction while it builds the engine.
        // Nothing can listen to its changes yet; what it asks of the window
        // directly must wait too.
        TTestHost host;
        TEditor e(host);
        // Adding the three numbers lets one check cover them all, as none of them is expected to
        // be negative.
        QCOMPARE(host.CursorUpdates + host.PickerHeight + host.ObjectLimitMessages, 0);
        QVERIFY(host.Calls.isEmpty());
        QVERIFY(host.WindowCommands.empty());
    }

    // Notes the enabled states as the constructor left them, then runs the regular refresh and
    // expects no difference. Otherwise commands would change their look at the first refresh
    // without any action by the user.
    void StartUpEnabledStatesAreThoseOfTheRefresh() {
        TTestHost host;
        TEditor e(host);
        std::array<bool, CommandCount> before{};
        for (size_t i = 0; i < CommandCount; ++i)
            before[i] = e.Command(TCmd(i)).Enabled;
        e.UpdateActionStates();
        // The message is the index of the command, which tells which one differs when the check
        // fails.
        for (size_t i = 0; i < CommandCount; ++i)
            QVERIFY2(e.Command(TCmd(i)).Enabled == before[i], qPrintable(QString::number(i)));
        // Four fixed samples, two off and two on, keep the comparison above from passing just
        // because all commands have the same state.
        QVERIFY(!e.Command(TCmd::Undo).Enabled);
        QVERIFY(!e.Command(TCmd::Paste).Enabled);
        QVERIFY(e.Command(TCmd::FillBorder).Enabled);
        QVERIFY(e.Command(TCmd::Pen).Enabled);
    }

    void ModeCommandBecomesTheOnlyCheckedOne() {
        TTestHost host;
        TEditor e(host);
        for (int mode = 0; mode < 8; ++mode) {
            QVERIFY(e.Execute(ModeCommands[mode]));
            // If the mark of the previous mode stayed on, two commands would be checked and
            // CheckedMode would return TCmd::Count.
            QCOMPARE(CheckedMode(e), ModeCommands[mode]);
            QCOMPARE(int(e.State.EditMode), mode);
        }
    }

    // ChangeEditMode called directly sets only the mode. The mark moves when the mode command is
    // run through Execute, so code that calls this method has to take care of the mark itself.
    void ChangeEditModeLeavesTheCheckedMark() {
        TTestHost host;
        TEditor e(host);
        e.ChangeEditMode(TCmd::Pen);
        QCOMPARE(e.State.EditMode, emPen);
        QCOMPARE(CheckedMode(e), TCmd::SelectObjects);
    }

    void ChangeEditModeRefreshesTheWindow() {
        TTestHost host;
        TEditor e(host);
        TChangeRecorder changes(e);
        e.ChangeEditMode(TCmd::Frame);
        // The counts are lower bounds on purpose: a mode change has to refresh each of these parts
        // at least once, but how often is left open.
        QVERIFY(changes.Redraws > 0);
        QVERIFY(changes.StatusUpdates > 0);
        QVERIFY(changes.PropGridUpdates > 0);
        QVERIFY(changes.ActionUpdates > 0);
        QCOMPARE(e.StatusTexts[0], QStringLiteral("Frame mode"));
    }

    void DisabledCommandDoesNothing() {
        TTestHost host;
        TEditor e(host);
        // Pen is enabled at start-up, so it is switched off by hand. The refusal has to leave both
        // the mode and the mark alone.
        e.Command(TCmd::Pen).Enabled = false;
        QVERIFY(!e.Execute(TCmd::Pen));
        QCOMPARE(e.State.EditMode, emSelObj);
        QVERIFY(!e.Command(TCmd::Pen).Checked);
        QVERIFY(!e.Execute(TCmd::UseTemplate)); // disabled while the template is empty
        QVERIFY(!e.Command(TCmd::UseTemplate).Checked);
        e.Command(TCmd::Save).Enabled = false;
        QVERIFY(!e.Execute(TCmd::Save));
        QVERIFY(host.WindowCommands.empty());
    }

    void HidingObjectsEndsInPenMode_data() {
        QTest::addColumn<TCmd>("cmd");
        QTest::newRow("ShowObjectsAct") << TCmd::ShowObjects;
        QTest::newRow("ShowLocationsAct") << TCmd::ShowLocations;
        QTest::newRow("ShowTeleportLinesAct") << TCmd::ShowTeleportLines;
    }
    void HidingObjectsEndsInPenMode() {
        QFETCH(TCmd, cmd);
        TTestHost host;
        TEditor e(host);
        // With SelectObjects marked from the start, two modes are now marked. The check for Pen as
        // the only one below therefore passes only if hiding also clears the old mark.
        e.Command(TCmd::Pen).Checked = true; // even when Pen looks checked already
        QVERIFY(e.Execute(cmd));
        QVERIFY(!e.Command(cmd).Checked);
        QCOMPARE(e.State.EditMode, emPen);
        QCOMPARE(CheckedMode(e), TCmd::Pen);
        // The second run switches the display back on.
        QVERIFY(e.Execute(cmd));
        QVERIFY(e.Command(cmd).Checked);
    }

    void CrosslinesChangeNothingElse() {
        TTestHost host;
        TEditor e(host);
        TChangeRecorder changes(e);
        QVERIFY(e.Execute(TCmd::ShowCrosslines));
        QVERIFY(e.Command(TCmd::ShowCrosslines).Checked);
        QCOMPARE(e.State.EditMode, emSelObj);
        QCOMPARE(CheckedMode(e), TCmd::SelectObjects);
        // Exactly one redraw is expected. Unlike the other three show switches, this one may not
        // lead to a change of mode, which would redraw as well.
        QCOMPARE(changes.Redraws, 1);
    }

    void ChoosingObjectsShowsObjects() {
        TTestHost host;
        TEditor e(host);
        // Both displays are switched off first, so that the checks below can tell which of them a
        // select command brings back: each one restores its own and leaves the other as it is.
        e.Execute(TCmd::ShowObjects); // hidden, now in Pen
        e.Execute(TCmd::ShowLocations);
        QVERIFY(e.Execute(TCmd::SelectObjects));
        QVERIFY(e.Command(TCmd::ShowObjects).Checked);
        QVERIFY(!e.Command(TCmd::ShowLocations).Checked);
        QCOMPARE(e.State.EditMode, emSelObj);
        QVERIFY(e.Execute(TCmd::SelectLocations));
        QVERIFY(e.Command(TCmd::ShowLocations).Checked);
        QCOMPARE(e.State.EditMode, emSelLoc);
    }

    void ShowSwitchesRoundTripWithoutRunningHandlers() {
        TTestHost host;
        TEditor e(host);
        TChangeRecorder changes(e);
        TShowSwitches show;
        // Every value is the opposite of the start-up state, where crosslines are off and the
        // other three are on, so a switch that SetShow failed to write would show.
        show.Crosslines = true;
        show.Objects = false;
        show.Locations = false;
        show.TeleportLines = false;
        e.SetShow(show);
        const TShowSwitches back = e.Show();
        QVERIFY(back.Crosslines && !back.Objects && !back.Locations && !back.TeleportLines);
        // Had SetShow run the command handlers, hiding the objects would have ended in Pen mode
        // and the recorder would have counted changes.
        QCOMPARE(e.State.EditMode, emSelObj);
        QCOMPARE(changes.Total(), 0);
    }

    void UseTempSwitchesTheMapsTemplate() {
        TTestHost host;
        TEditor e(host);
        // UseTemplate is disabled while the template is empty. Giving it a size of 2 x 1 and
        // refreshing the states enables the command; without both steps Execute would return
        // false.
        e.State.Template.SetSize(2, 1);
        e.UpdateActionStates();
        QVERIFY(e.Execute(TCmd::UseTemplate));
        QVERIFY(e.Command(TCmd::UseTemplate).Checked);
        QVERIFY(e.Map.UseTemplate());
        QVERIFY(e.Execute(TCmd::UseTemplate));
        QVERIFY(!e.Map.UseTemplate());
    }

    void EditingCommandsRunTheirHandlers() {
        TTestHost host;
        TEditor e(host);
        QVERIFY(e.Execute(TCmd::FillBorder));
        QCOMPARE(e.History.Caption(e.History.CurrentIndex()), QStringLiteral("fill border"));
        // The brush is still at its start value of 1 here, so the border value does not come from
        // the brush.
        QCOMPARE(e.Map.GetBrick(0, 0), uint8_t(54));

        // No mouse has moved in this test, so the cursor cell is set by hand.
        e.State.CursorX = 5;
        e.State.CursorY = 6;
        QVERIFY(e.Execute(TCmd::AddButton));
        QCOMPARE(e.Map.ObjectCount(), 1);
        QCOMPARE(int(e.Map.GetObject(0)->Kind), 2);
        QCOMPARE(e.State.PrimaryObject, e.Map.GetObject(0));
        QCOMPARE(CheckedMode(e), TCmd::SelectObjects);

        QVERIFY(e.Execute(TCmd::AddLocation));
        QCOMPARE(e.Map.LocationCount(), 1);
        QCOMPARE(e.State.EditMode, emSelLoc);

        // Undo is disabled in a new editor and Execute refuses disabled commands, so the states
        // are refreshed before it is run.
        e.UpdateActionStates();
        QVERIFY(e.Execute(TCmd::Undo));
        // One Undo takes back one entry, the latest, which is the added location.
        QCOMPARE(e.Map.LocationCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TstCommands)
#include "tst_Commands.moc"
