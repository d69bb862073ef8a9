// The command layer: the command table's groups, the start-up states, and
// running commands as the user does (disabled ones do nothing, mode
// commands check themselves, switches flip, window commands go out).
#include "TestHost.h"

#include <QTest>

// Registers TCmd with Qt's meta-type system, so that a test data column can hold it:
// addColumn<TCmd> and QFETCH store the values as QVariants.
Q_DECLARE_METATYPE(TCmd)

namespace {

// The order matters: the index is the edit mode's number, 0 for PenAct up to 7 for SelLocAct. The
// tests compare that index with ModeOfCommand, CommandOfMode and State.EditMode, so an entry put
// in the wrong place fails them.
constexpr TCmd ModeCommands[] = {TCmd::PenAct,  TCmd::ClearAct,   TCmd::FrameAct,  TCmd::BarAct,
                                 TCmd::FillAct, TCmd::FillAllAct, TCmd::SelObjAct, TCmd::SelLocAct};

// Gives the mode command that is checked, or TCmd::Count when none or more than one is. Comparing
// the result with a command therefore proves two things at once: that command is checked and the
// other seven are not.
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

// The tests that need an editor build their own TTestHost and TEditor, so no state passes from one
// to the next. The host is declared first because the editor reports to it; as a local declared
// earlier it also outlives the editor. Commands go in through Execute, and the results are read
// from the Checked and Enabled flags, from State and from the host's counters.
class TstCommands : public QObject {
    Q_OBJECT
private slots:
    void ModeCommandsCarryTheirMode() {
        for (int mode = 0; mode < 8; ++mode) {
            QCOMPARE(ModeOfCommand(ModeCommands[mode]), mode);
            QCOMPARE(CommandOfMode(mode), ModeCommands[mode]);
            QVERIFY(IsModeCommand(ModeCommands[mode]));
        }
        // -1 means that a command has no mode. It cannot be 0, which is PenAct's mode.
        QCOMPARE(ModeOfCommand(TCmd::FileNew), -1);
        QVERIFY(!IsModeCommand(TCmd::ShowObjAct));
    }

    void AddCommandsCarryTheirKind() {
        QCOMPARE(KindOfAddCommand(TCmd::AddAction1), 1);
        QCOMPARE(KindOfAddCommand(TCmd::AddAction10), 10);
        // Kinds start at 1, which leaves 0 free to mean "not an add command". NewLocAct gives 0 as
        // well: it adds a location, not an object of some kind.
        QCOMPARE(KindOfAddCommand(TCmd::NewLocAct), 0);
        QCOMPARE(KindOfAddCommand(TCmd::FillAllAct), 0);
    }

    // A row is a switch, a window command or neither, and no row is both. The last four rows are
    // neither: they check that commands the editor handles itself do not reach the window.
    void CommandGroups_data() {
        QTest::addColumn<TCmd>("cmd");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<bool>("window");
        QTest::newRow("FileNew") << TCmd::FileNew << false << true;
        QTest::newRow("FileOpen") << TCmd::FileOpen << false << true;
        QTest::newRow("FileSave") << TCmd::FileSave << false << true;
        QTest::newRow("FileSaveAs") << TCmd::FileSaveAs << false << true;
        QTest::newRow("LastFileOpen0") << TCmd::LastFileOpen0 << false << true;
        QTest::newRow("LastFileOpen1") << TCmd::LastFileOpen1 << false << true;
        QTest::newRow("LastFileOpen2") << TCmd::LastFileOpen2 << false << true;
        QTest::newRow("LastFileOpen3") << TCmd::LastFileOpen3 << false << true;
        QTest::newRow("FileExit1") << TCmd::FileExit1 << false << true;
        QTest::newRow("MapPaletteAct") << TCmd::MapPaletteAct << false << true;
        QTest::newRow("MapPropsAct") << TCmd::MapPropsAct << false << true;
        QTest::newRow("CustomizeAct") << TCmd::CustomizeAct << false << true;
        QTest::newRow("RunQZRAct") << TCmd::RunQZRAct << false << true;
        QTest::newRow("ZoomInAct") << TCmd::ZoomInAct << false << true;
        QTest::newRow("ZoomOutAct") << TCmd::ZoomOutAct << false << true;
        QTest::newRow("ZoomResetAct") << TCmd::ZoomResetAct << false << true;
        QTest::newRow("ZoomFitAct") << TCmd::ZoomFitAct << false << true;
        QTest::newRow("UseTemp") << TCmd::UseTemp << true << false;
        QTest::newRow("ShowCrossAct") << TCmd::ShowCrossAct << true << false;
        QTest::newRow("ShowObjAct") << TCmd::ShowObjAct << true << false;
        QTest::newRow("ShowLocAct") << TCmd::ShowLocAct << true << false;
        QTest::newRow("ShowLinesAct") << TCmd::ShowLinesAct << true << false;
        QTest::newRow("EditUndo1") << TCmd::EditUndo1 << false << false;
        QTest::newRow("PenAct") << TCmd::PenAct << false << false;
        QTest::newRow("SetTemp") << TCmd::SetTemp << false << false;
        QTest::newRow("AddAction1") << TCmd::AddAction1 << false << false;
    }
    // Window commands are carried out by the window and nothing else.
    void CommandGroups() {
        QFETCH(TCmd, cmd);
        QFETCH(bool, window);
        // QTEST compares with the "toggle" column by itself. "window" is fetched into a variable
        // because it is needed twice.
        QTEST(IsToggleCommand(cmd), "toggle");
        QCOMPARE(IsWindowCommand(cmd), window);
        TTestHost host;
        TEditor e(host);
        // Some of these commands start disabled, EditUndo1 and UseTemp among them, and Execute
        // refuses a disabled command. Forcing the flag lets the row test where the command goes,
        // whatever its start-up state.
        e.Command(cmd).Enabled = true;
        QVERIFY(e.Execute(cmd));
        // Comparing the whole list also catches a window command that is sent twice, or sent along
        // with another one.
        QCOMPARE(host.WindowCommands, window ? std::vector<TCmd>{cmd} : std::vector<TCmd>{});
    }

    void StartUpStates() {
        TTestHost host;
        TEditor e(host);
        QCOMPARE(CheckedMode(e), TCmd::SelObjAct);
        QCOMPARE(e.State.EditMode, emSelObj);
        QVERIFY(!e.Command(TCmd::ShowCrossAct).Checked);
        QVERIFY(e.Command(TCmd::ShowObjAct).Checked);
        QVERIFY(e.Command(TCmd::ShowLocAct).Checked);
        QVERIFY(e.Command(TCmd::ShowLinesAct).Checked);
        QVERIFY(!e.Command(TCmd::UseTemp).Checked);
        QCOMPARE(e.State.Brush, uint8_t(1));
        QCOMPARE(e.State.ClipKind, ClipEmpty);
        QVERIFY(e.State.Template.Wrap());
        // Compares addresses: the map refers to the template held in State, not to a copy, so a
        // change to State.Template is seen by the map too.
        QCOMPARE(e.Map.Template(), &e.State.Template);
        QVERIFY(e.State.FloatTransparent);
    }

    void StartUpDoesNotCallTheWindow() {
        // The window may still be under construction while it builds the engine.
        TTestHost host;
        TEditor e(host);
        // The five counters are added up so that one comparison covers them; the sum stays 0 as
        // long as the constructor makes none of these calls.
        QCOMPARE(host.Redraws + host.PickerPaints + host.StatusUpdates + host.PropGridUpdates +
                     host.ActionUpdates,
                 0);
        QVERIFY(host.WindowCommands.empty());
    }

    void StartUpEnabledStatesAreThoseOfTheRefresh() {
        TTestHost host;
        TEditor e(host);
        // The flags are copied before the refresh, because UpdateActionStates writes to the same
        // flags that are compared afterwards.
        std::array<bool, CommandCount> before{};
        for (size_t i = 0; i < CommandCount; ++i)
            before[i] = e.Command(TCmd(i)).Enabled;
        e.UpdateActionStates();
        for (size_t i = 0; i < CommandCount; ++i)
            QVERIFY2(e.Command(TCmd(i)).Enabled == before[i], qPrintable(QString::number(i)));
        // The comparison above would also pass if construction and refresh agreed on wrong values,
        // so two disabled and two enabled commands are checked by name.
        QVERIFY(!e.Command(TCmd::EditUndo1).Enabled);
        QVERIFY(!e.Command(TCmd::EditPaste1).Enabled);
        QVERIFY(e.Command(TCmd::Action1).Enabled);
        QVERIFY(e.Command(TCmd::PenAct).Enabled);
    }

    void ModeCommandBecomesTheOnlyCheckedOne() {
        TTestHost host;
        TEditor e(host);
        // SelObjAct is checked at the start, so the first pass, PenAct, already has a mark to
        // clear; each later pass has to clear the one set just before it.
        for (int mode = 0; mode < 8; ++mode) {
            QVERIFY(e.Execute(ModeCommands[mode]));
            QCOMPARE(CheckedMode(e), ModeCommands[mode]);
            QCOMPARE(int(e.State.EditMode), mode);
        }
    }

    // Mode and mark are set separately. ChangeEditMode alone takes the editor to emPen while the
    // mark stays on SelObjAct; Execute, as the test above shows, changes both.
    void ChangeEditModeLeavesTheCheckedMark() {
        TTestHost host;
        TEditor e(host);
        e.ChangeEditMode(TCmd::PenAct);
        QCOMPARE(e.State.EditMode, emPen);
        QCOMPARE(CheckedMode(e), TCmd::SelObjAct);
    }

    void ChangeEditModeRefreshesTheWindow() {
        TTestHost host;
        TEditor e(host);
        e.ChangeEditMode(TCmd::FrameAct);
        // Construction leaves these counters at 0, so a positive count can only come from the mode
        // change. How often each call is made is left open.
        QVERIFY(host.Redraws > 0);
        QVERIFY(host.StatusUpdates > 0);
        QVERIFY(host.PropGridUpdates > 0);
        QVERIFY(host.ActionUpdates > 0);
        QCOMPARE(e.StatusTexts[0], QStringLiteral("Frame mode"));
    }

    void DisabledCommandDoesNothing() {
        TTestHost host;
        TEditor e(host);
        // Three sorts of command are tried: a mode command, a switch and a window command. For
        // each, Execute must return false and leave its effect undone.
        e.Command(TCmd::PenAct).Enabled = false;
        QVERIFY(!e.Execute(TCmd::PenAct));
        QCOMPARE(e.State.EditMode, emSelObj);
        QVERIFY(!e.Command(TCmd::PenAct).Checked);
        QVERIFY(!e.Execute(TCmd::UseTemp)); // disabled while the template is empty
        QVERIFY(!e.Command(TCmd::UseTemp).Checked);
        e.Command(TCmd::FileSave).Enabled = false;
        QVERIFY(!e.Execute(TCmd::FileSave));
        QVERIFY(host.WindowCommands.empty());
    }

    void HidingObjectsEndsInPenMode_data() {
        QTest::addColumn<TCmd>("cmd");
        QTest::newRow("ShowObjAct") << TCmd::ShowObjAct;
        QTest::newRow("ShowLocAct") << TCmd::ShowLocAct;
        QTest::newRow("ShowLinesAct") << TCmd::ShowLinesAct;
    }
    void HidingObjectsEndsInPenMode() {
        QFETCH(TCmd, cmd);
        TTestHost host;
        TEditor e(host);
        // Now two mode commands are checked, SelObjAct and PenAct, and CheckedMode would give
        // Count. The switch must still change the mode and clear the other mark, not stop early
        // because Pen is already checked.
        e.Command(TCmd::PenAct).Checked = true; // even when Pen looks checked already
        QVERIFY(e.Execute(cmd));
        QVERIFY(!e.Command(cmd).Checked);
        QCOMPARE(e.State.EditMode, emPen);
        QCOMPARE(CheckedMode(e), TCmd::PenAct);
        // The second run turns the switch back on. Only its own mark is checked here.
        QVERIFY(e.Execute(cmd));
        QVERIFY(e.Command(cmd).Checked);
    }

    void CrosslinesChangeNothingElse() {
        TTestHost host;
        TEditor e(host);
        QVERIFY(e.Execute(TCmd::ShowCrossAct));
        QVERIFY(e.Command(TCmd::ShowCrossAct).Checked);
        QCOMPARE(e.State.EditMode, emSelObj);
        QCOMPARE(CheckedMode(e), TCmd::SelObjAct);
        // Exactly one redraw is expected: the lines must appear, but a mode change with its wider
        // refresh must not happen.
        QCOMPARE(host.Redraws, 1);
    }

    void ChoosingObjectsShowsObjects() {
        TTestHost host;
        TEditor e(host);
        e.Execute(TCmd::ShowObjAct); // hidden, now in Pen
        e.Execute(TCmd::ShowLocAct);
        // Both kinds are hidden at this point. Choosing a selection mode shows only the kind it
        // selects, so the locations stay hidden until SelLocAct runs.
        QVERIFY(e.Execute(TCmd::SelObjAct));
        QVERIFY(e.Command(TCmd::ShowObjAct).Checked);
        QVERIFY(!e.Command(TCmd::ShowLocAct).Checked);
        QCOMPARE(e.State.EditMode, emSelObj);
        QVERIFY(e.Execute(TCmd::SelLocAct));
        QVERIFY(e.Command(TCmd::ShowLocAct).Checked);
        QCOMPARE(e.State.EditMode, emSelLoc);
    }

    void ShowSwitchesRoundTripWithoutRunningHandlers() {
        TTestHost host;
        TEditor e(host);
        TShowSwitches show;
        show.ShowCross = true;
        show.ShowObj = false;
        show.ShowLoc = false;
        show.ShowLines = false;
        // SetShow writes the switches directly. Hiding objects through Execute would end in Pen
        // mode and redraw, so the unchanged mode and the redraw count of 0 prove that no handler
        // ran.
        e.SetShow(show);
        const TShowSwitches back = e.Show();
        QVERIFY(back.ShowCross && !back.ShowObj && !back.ShowLoc && !back.ShowLines);
        QCOMPARE(e.State.EditMode, emSelObj);
        QCOMPARE(host.Redraws, 0);
    }

    void UseTempSwitchesTheMapsTemplate() {
        TTestHost host;
        TEditor e(host);
        // UseTemp is disabled while the template is empty. Giving it a size and then refreshing
        // the flags is what lets Execute accept the command.
        e.State.Template.SetSize(2, 1);
        e.UpdateActionStates();
        QVERIFY(e.Execute(TCmd::UseTemp));
        QVERIFY(e.Command(TCmd::UseTemp).Checked);
        QVERIFY(e.Map.UseTemplate());
        QVERIFY(e.Execute(TCmd::UseTemp));
        QVERIFY(!e.Map.UseTemplate());
    }

    void EditingCommandsRunTheirHandlers() {
        TTestHost host;
        TEditor e(host);
        QVERIFY(e.Execute(TCmd::Action1));
        QCOMPARE(e.History.Caption(e.History.CurrentIndex()), QStringLiteral("fill border"));
        QCOMPARE(e.Map.GetBrick(0, 0), uint8_t(54));

        // No mouse move has run in this test, so the cursor cell is set by hand before the add
        // command.
        e.State.CursorX = 5;
        e.State.CursorY = 6;
        QVERIFY(e.Execute(TCmd::AddAction2));
        QCOMPARE(e.Map.ObjectCount(), 1);
        QCOMPARE(int(e.Map.GetObject(0)->Kind), 2);
        QCOMPARE(e.State.PrimaryObject, e.Map.GetObject(0));
        QCOMPARE(CheckedMode(e), TCmd::SelObjAct);

        QVERIFY(e.Execute(TCmd::NewLocAct));
        QCOMPARE(e.Map.LocationCount(), 1);
        QCOMPARE(e.State.EditMode, emSelLoc);

        // EditUndo1 starts disabled and Execute refuses disabled commands, so the flags are
        // refreshed now that there are entries to undo. The undo then takes back the newest step,
        // the location.
        e.UpdateActionStates();
        QVERIFY(e.Execute(TCmd::EditUndo1));
        QCOMPARE(e.Map.LocationCount(), 0);
    }
};

// Runs the tests under a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TstCommands)
#include "tst_Commands.moc"
