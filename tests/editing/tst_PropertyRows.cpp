// Tests of the property rows: which rows a selection shows and with what
// values, what a click on a value does, and which editing commands are
// enabled in each situation.
#include "EditorDriver.h"

#include <QTest>

using namespace kestrel;

using TCmdList = QList<TCmd>;
// Lets a test data column carry a list of commands. The macro specialises a template of Qt, so it
// has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(TCmdList)

namespace {

// The commands whose enabled state the property refresh decides.
const TCmdList StateCommands = {
    TCmd::Rotate,      TCmd::Delete,       TCmd::Copy,  TCmd::Cut,
    TCmd::Paste,       TCmd::PastePalette, TCmd::FlipX, TCmd::FlipY,
    TCmd::SetTemplate, TCmd::UseTemplate,  TCmd::Undo,  TCmd::Redo,
};

// The command's name in messages.
const char* CommandName(TCmd cmd) {
    // The cases match StateCommands one for one. A command added there without a case here is
    // still tested, but a failure would name it only as "?".
    switch (cmd) {
    case TCmd::Rotate:
        return "Rotate";
    case TCmd::Delete:
        return "Delete";
    case TCmd::Copy:
        return "Copy";
    case TCmd::Cut:
        return "Cut";
    case TCmd::Paste:
        return "Paste";
    case TCmd::PastePalette:
        return "PastePalette";
    case TCmd::FlipX:
        return "FlipX";
    case TCmd::FlipY:
        return "FlipY";
    case TCmd::SetTemplate:
        return "SetTemplate";
    case TCmd::UseTemplate:
        return "UseTemplate";
    case TCmd::Undo:
        return "Undo";
    case TCmd::Redo:
        return "Redo";
    default:
        return "?";
    }
}

// Lifts a 1 x 1 block at (x, y) with a rubber band in Pen mode.
void LiftCell(TEditorDriver& d, int x, int y) {
    // The brick is set first because the band needs something to pick up; after it the editor is
    // in brick-array mode with the block floating.
    d.E.Map.SetBrick(x, y, 60);
    d.Run(TCmd::Pen);
    d.Band(x, y, x, y);
}

// Brings the editor into a named situation for the command table.
void Arrange(TEditorDriver& d, const QString& situation) {
    // The situation is chosen by its text, which is also the name of the data row, so a text
    // changed in one place must be changed in the other.
    if (situation == "object mode, nothing selected") {
        d.AddObject(okButton, 5, 5);
    } else if (situation == "object mode, a button") {
        d.AddObject(okButton, 5, 5);
        d.Click(5, 5);
    } else if (situation == "object mode, a door") {
        d.AddObject(okDoor, 5, 5);
        d.Click(5, 5);
    } else if (situation == "object mode, an area push and a button") {
        d.AddObject(okAreaPush, 5, 5);
        d.AddObject(okButton, 10, 10);
        d.Click(5, 5);
        // Shift adds to the selection; a plain click would replace the area push with the button.
        d.Click(10, 10, ssShift);
    } else if (situation == "object mode, two area pushes") {
        d.AddObject(okAreaPush, 5, 5);
        d.AddObject(okAreaPush, 10, 10);
        d.Click(5, 5);
        d.Click(10, 10, ssShift);
    } else if (situation == "location mode, a location") {
        d.AddLocation(5, 5, "spot");
        d.Run(TCmd::SelectLocations);
        d.Click(5, 5);
    } else if (situation == "location mode, nothing selected") {
        d.AddLocation(5, 5, "spot");
        d.Run(TCmd::SelectLocations);
    } else if (situation == "pen mode after selecting") {
        d.AddObject(okButton, 5, 5);
        d.Click(5, 5);
        // The button was selected before the switch, so this shows whether rows or commands of the
        // old selection survive into Pen mode.
        d.Run(TCmd::Pen);
    } else if (situation == "brick-array mode") {
        LiftCell(d, 3, 3);
    } else if (situation == "brick-array mode after Set as Template") {
        LiftCell(d, 3, 3);
        d.Run(TCmd::SetTemplate);
    } else if (situation == "pen mode with a template") {
        LiftCell(d, 3, 3);
        d.Run(TCmd::SetTemplate);
        // Going back to Pen ends the floating block but not the template, so Use Template is the
        // one command expected to remain.
        d.Run(TCmd::Pen);
    } else if (situation == "object mode, clipboard holds an object") {
        d.AddObject(okButton, 5, 5);
        d.Click(5, 5);
        d.Run(TCmd::Copy);
        // Clicks an empty cell to drop the selection. Otherwise Copy, Cut and Delete would be
        // enabled too and hide what the clipboard alone allows.
        d.Click(20, 20);
    } else if (situation == "map with a custom palette") {
        d.E.Map.SetPalette();
        // The palette is set on the map directly and not through a command, so the command states
        // have to be refreshed by hand.
        d.E.RefreshEditorUI();
    } else if (situation == "after a recorded edit") {
        d.Run(TCmd::FillBorder);
    } else if (situation == "after a recorded edit and an undo") {
        d.Run(TCmd::FillBorder);
        d.Run(TCmd::Undo);
    } else {
        // QFAIL returns from Arrange only: the calling test is marked as failed but runs on with
        // an editor that was not arranged.
        QFAIL("unknown situation");
    }
}

// Two selected objects of a kind; the first gets `first`, the second
// `second` for the property.
void SelectPair(TEditorDriver& d, int kind, int prop, int first, int second, TMapObject*& a,
                TMapObject*& b) {
    // The two share x = 5 and differ in y, 5 and 12, which gives tests both a common and a
    // differing position. The values are set before the clicks, so the rows built by the selection
    // already show them. The first one clicked becomes the primary object.
    a = d.AddObject(kind, 5, 5);
    b = d.AddObject(kind, 5, 12);
    a->SetProp(prop, first);
    b->SetProp(prop, second);
    d.Click(5, 5);
    d.Click(5, 12, ssShift);
}

} // namespace

// Each test creates its own TEditorDriver, so history, selection and counters start afresh and no
// test depends on the order in which they run.
class TestPropertyRows : public QObject {
    Q_OBJECT

private slots:
    // ---- Rows -------------------------------------------------------------

    void rowsOfAKindComeInPropertyNumberOrder_data() {
        // Kinds are given as plain numbers, 1 to 10. The order of the names is part of the check,
        // since clicks address a row by its index.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("teleport") << 1 << QStringList{"pos x", "pos y", "goto x", "goto y"};
        QTest::newRow("button") << 2 << QStringList{"pos x",  "pos y", "wait",
                                                    "target", "color", "shootable"};
        QTest::newRow("door") << 3 << QStringList{"pos x", "pos y",  "orientation", "length",
                                                  "wait",  "closed", "fast close",  "targetname"};
        QTest::newRow("trigger") << 4 << QStringList{"pos x",    "pos y", "length x",
                                                     "length y", "wait",  "target"};
        QTest::newRow("area push") << 5 << QStringList{"pos x", "pos y",  "length x",  "length y",
                                                       "wait",  "target", "direction", "pushspeed"};
        QTest::newRow("area pain")
            << 6 << QStringList{"pos x", "pos y",      "length x",    "length y",
                                "wait",  "targetname", "dmginterval", "dmg"};
        QTest::newRow("trickarena end")
            << 7 << QStringList{"pos x", "pos y", "length x", "length y"};
        QTest::newRow("area teleport")
            << 8 << QStringList{"pos x", "pos y", "goto x", "goto y", "length x", "length y"};
        QTest::newRow("door trigger")
            << 9 << QStringList{"pos x", "pos y", "orientation", "length", "target", "direction"};
        QTest::newRow("water illusion")
            << 10 << QStringList{"pos x", "pos y", "length x", "length y"};
    }
    void rowsOfAKindComeInPropertyNumberOrder() {
        QFETCH(int, kind);
        QFETCH(QStringList, names);
        TEditorDriver d;
        d.AddObject(kind, 7, 9);
        d.Click(7, 9);
        QCOMPARE(d.RowNames(), names);
        QCOMPARE(d.E.PropValues.size(), names.size());
        // The object was added at (7, 9) and position comes first for each kind in the table, so
        // rows 0 and 1 must show 7 and 9.
        QCOMPARE(d.E.PropValues.value(0), QString("7"));
        QCOMPARE(d.E.PropValues.value(1), QString("9"));
        for (const TPropRow& row : d.E.PropNames)
            QCOMPARE(QString(PropInfo(row.Prop).Name), row.Name);
        // A row is 22 high and the grid adds 4 once: the teleport's 4 rows give 4 * 22 + 4 = 92.
        QCOMPARE(d.E.PropGridHeight(), int(names.size()) * 22 + 4);
    }

    void mixedSelectionListsCommonRowsAndBlanksDifferingValues() {
        TEditorDriver d;
        d.AddObject(okTeleport, 10, 5);
        d.AddObject(okButton, 12, 5);
        d.Click(10, 5);
        d.Click(12, 5, ssShift);
        // A teleport and a button have only the position in common, so goto x, wait and the rest
        // disappear.
        QCOMPARE(d.RowNames(), QStringList({"pos x", "pos y"}));
        // The x values 10 and 12 differ and give a blank; y is 5 in both and is shown.
        QCOMPARE(d.E.PropValues, QStringList({"", "5"}));
    }

    void locationRowsShowPositionAndText() {
        TEditorDriver d;
        d.AddLocation(4, 6, "^2 blue");
        d.Run(TCmd::SelectLocations);
        d.Click(4, 6);
        QCOMPARE(d.RowNames(), QStringList({"pos x", "pos y", "text"}));
        QCOMPARE(d.E.PropValues, QStringList({"4", "6", "^2 blue"}));
        for (const TPropRow& row : d.E.PropNames)
            QCOMPARE(row.Prop, 0);
        QCOMPARE(d.E.PropGridHeight(), 3 * 22 + 4);
    }

    void noRowsWithoutSelectionOrInPaintingModes_data() {
        QTest::addColumn<QString>("situation");
        QTest::newRow("object mode, nothing selected") << "object mode, nothing selected";
        QTest::newRow("location mode, nothing selected") << "location mode, nothing selected";
        QTest::newRow("pen mode after selecting") << "pen mode after selecting";
        QTest::newRow("brick-array mode") << "brick-array mode";
    }
    void noRowsWithoutSelectionOrInPaintingModes() {
        QFETCH(QString, situation);
        TEditorDriver d;
        Arrange(d, situation);
        QVERIFY(d.E.PropNames.empty());
        QVERIFY(d.E.PropValues.isEmpty());
        // With no rows only the fixed part of the height is left: 0 * 22 + 4.
        QCOMPARE(d.E.PropGridHeight(), 4);
    }

    void undoEmptiesTheRows() {
        TEditorDriver d;
        d.Move(5, 5);
        // The button is added at the mouse position and is selected at once, which is why rows
        // exist before the undo.
        d.Run(TCmd::AddButton);
        QVERIFY(!d.E.PropNames.empty());
        d.Run(TCmd::Undo);
        QVERIFY(d.E.PropNames.empty());
    }

    void emptyPropGridEmptiesBothListsAndTellsTheWindow() {
        TEditorDriver d;
        d.AddObject(okButton, 5, 5);
        d.Click(5, 5);
        // The count is read just before the call, because the click above has already caused
        // updates of its own.
        const int updates = d.Changes.PropGridUpdates;
        d.E.EmptyPropGrid();
        QVERIFY(d.E.PropNames.empty());
        QVERIFY(d.E.PropValues.isEmpty());
        QCOMPARE(d.Changes.PropGridUpdates, updates + 1);
        QVERIFY(d.E.State.PrimaryObject); // the selection itself stays
    }

    // The commands must work from the selection and not from the rows on show. Three of them are
    // tried with an emptied grid: Alt-click for a teleport's destination, Rotate for a door and
    // the double-click on a trigger.
    void selectionKeepsItsCommandsWhileTheGridIsShownEmpty() {
        TEditorDriver d;
        d.E.Settings.DoubleClickOpensTriggerTarget = true;
        TMapObject* teleport = d.AddObject(okTeleport, 10, 10);
        d.Click(10, 10);
        d.E.EmptyPropGrid();
        d.Click(3, 4, ssAlt);
        QCOMPARE(QPoint(teleport->GetProp(propGotoX), teleport->GetProp(propGotoY)), QPoint(3, 4));
        QCOMPARE(d.LastCaption(), QString("Moved Teleport destination"));

        d.AddObject(okDoor, 20, 20);
        d.Click(20, 20);
        d.E.EmptyPropGrid();
        // Emptying the grid comes first and the states are computed again after it, so Rotate must
        // be derived from the selected door itself.
        d.E.UpdateActionStates();
        QVERIFY(d.Enabled(TCmd::Rotate));

        d.AddObject(okTrigger, 25, 25);
        d.Click(25, 25);
        d.E.EmptyPropGrid();
        d.PressPixel(d.PixelX(25), d.PixelY(25), ssDouble);
        QCOMPARE(d.Host.Calls, QStringList({"EditTriggerTarget 1"}));
        // The dialog's close rebuilds the rows.
        QCOMPARE(d.RowOf("target"), 5);
    }

    void selectionPropIsCommonValueOrMinusOne() {
        TEditorDriver d;
        // With nothing selected there is no value to share, and the answer is the same -1 as for
        // differing values.
        QCOMPARE(d.E.GetSelectionProp(propPosX), -1);
        TMapObject* a = nullptr;
        TMapObject* b = nullptr;
        SelectPair(d, okTrigger, propWait, 40, 40, a, b);
        QCOMPARE(d.E.GetSelectionProp(propWait), 40);
        // The pair stands at y = 5 and y = 12, so there is no common value until SetSelectionProp
        // writes 20 to both.
        QCOMPARE(d.E.GetSelectionProp(propPosY), -1);
        d.E.SetSelectionProp(propPosY, 20);
        QCOMPARE(a->Y, 20);
        QCOMPARE(b->Y, 20);
        QCOMPARE(d.E.GetSelectionProp(propPosY), 20);
    }

    // ---- Clicks -----------------------------------------------------------

    void steppedRowsStepAndWrap_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("prop");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("expected");
        // The columns are kind, property number, the two starting values and the value expected in
        // both objects. Equal values below the highest go up by one; the highest, anything above
        // it and a mixed pair go to 0. Color runs from 0 to 6, so 5 gives 6, while 6 and 9 give 0.
        QTest::newRow("color 5 steps to 6") << 2 << 10 << 5 << 5 << 6;
        QTest::newRow("color 6 wraps to 0") << 2 << 10 << 6 << 6 << 0;
        QTest::newRow("color above the highest gives 0") << 2 << 10 << 9 << 9 << 0;
        // Colors 2 and 3 differ, so there is no common value to step from and both objects start
        // again at 0.
        QTest::newRow("mixed colors give 0") << 2 << 10 << 2 << 3 << 0;
        QTest::newRow("shootable 0 steps to 1") << 2 << 13 << 0 << 0 << 1;
        QTest::newRow("direction 3 wraps to 0") << 5 << 15 << 3 << 3 << 0;
        QTest::newRow("door trigger direction 2 steps to 3") << 9 << 15 << 2 << 2 << 3;
        // A property with two states uses the same rule with 1 as the highest value, so a click
        // toggles it.
        QTest::newRow("orientation 1 steps to 0") << 3 << 6 << 1 << 1 << 0;
        QTest::newRow("orientation 0 steps to 1") << 3 << 6 << 0 << 0 << 1;
        QTest::newRow("mixed closed gives 0") << 3 << 11 << 1 << 0 << 0;
        QTest::newRow("closed 1 steps to 0") << 3 << 11 << 1 << 1 << 0;
        QTest::newRow("fast close 0 steps to 1") << 3 << 12 << 0 << 0 << 1;
    }
    void steppedRowsStepAndWrap() {
        QFETCH(int, kind);
        QFETCH(int, prop);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, expected);
        TEditorDriver d;
        TMapObject* a = nullptr;
        TMapObject* b = nullptr;
        SelectPair(d, kind, prop, first, second, a, b);
        // The row is looked up by the property's name, since its index depends on the kind: color
        // is row 4 of a button, closed is row 5 of a door.
        const int row = d.RowOf(PropInfo(prop).Name);
        QVERIFY(row >= 0);
        // A pair with differing values shows a blank before the click; after it the row shows the
        // common result.
        QCOMPARE(d.E.PropValues[row], first == second ? QString::number(first) : QString());
        const int snapshots = d.E.History.Count();
        d.E.PropertyClick(row);
        QCOMPARE(a->GetProp(prop), expected);
        QCOMPARE(b->GetProp(prop), expected);
        QCOMPARE(d.E.PropValues[row], QString::number(expected));
        // Stepped rows change the value straight away, without asking the host for a dialog.
        QVERIFY(d.Host.Calls.isEmpty());
        // Two objects change but one click is one entry, so a single undo takes both back.
        QCOMPARE(d.E.History.Count(), snapshots + 1);
        QCOMPARE(d.LastCaption(), QString("Edit property"));
    }

    void clickReadsCurrentValuesBeforeStepping() {
        TEditorDriver d;
        TMapObject* button = d.AddObject(okButton, 5, 5);
        d.Click(5, 5);
        // The row still shows the value from the time of the click. Stepping from that one would
        // give a wrong result; stepping from the current 5 gives 6.
        button->SetProp(propColor, 5); // behind the grid's back
        d.E.PropertyClick(d.RowOf("color"));
        QCOMPARE(button->GetProp(propColor), 6);
    }

    void numberRowEditsThePrimaryAndCopiesToAll() {
        TEditorDriver d;
        TMapObject* a = d.AddObject(okTrigger, 5, 5);
        TMapObject* b = d.AddObject(okTrigger, 10, 5);
        TMapObject* c = d.AddObject(okTrigger, 15, 5);
        d.Click(5, 5);
        d.Click(10, 5, ssShift);
        d.Click(15, 5, ssShift);
        TMapObject* edited = nullptr;
        // The dialog gets one object and changes only that one. The values of the other two must
        // therefore come from the editor, which copies them after the dialog returns true.
        d.Host.ObjectDialog = [&](TMapObject& o, int prop) {
            edited = &o;
            o.SetProp(prop, 500);
            return true;
        };
        const int snapshots = d.E.History.Count();
        d.E.PropertyClick(d.RowOf("wait"));
        QCOMPARE(d.Host.Calls, QStringList({"EditObjectProp 8"}));
        // The object clicked first stays the primary one while Shift adds others, and it is the
        // one handed to the dialog.
        QCOMPARE(edited, a);
        QCOMPARE(a->GetProp(propWait), 500);
        QCOMPARE(b->GetProp(propWait), 500);
        QCOMPARE(c->GetProp(propWait), 500);
        QCOMPARE(d.E.PropValues[d.RowOf("wait")], QString("500"));
        QCOMPARE(d.E.History.Count(), snapshots + 1);
        QCOMPARE(d.LastCaption(), QString("Edit property"));
        QVERIFY(d.Enabled(TCmd::Undo));
    }

    void cancelledNumberDialogChangesNothing() {
        TEditorDriver d;
        TMapObject* a = nullptr;
        TMapObject* b = nullptr;
        // The targets differ on purpose: if a cancelled dialog still copied the primary's value to
        // all, the second object would change from 4 to 3.
        SelectPair(d, okTrigger, propTarget, 3, 4, a, b);
        const int redraws = d.Changes.Redraws;
        const int snapshots = d.E.History.Count();
        d.E.PropertyClick(d.RowOf("target"));
        QCOMPARE(d.Host.Calls, QStringList({"EditObjectProp 9"}));
        QCOMPARE(a->GetProp(propTarget), 3);
        QCOMPARE(b->GetProp(propTarget), 4);
        // The view is redrawn even after a cancel, while the history must not grow.
        QVERIFY(d.Changes.Redraws > redraws);
        QCOMPARE(d.E.History.Count(), snapshots);
    }

    void locationRowOpensTheLocationDialog_data() {
        QTest::addColumn<int>("row");
        QTest::newRow("pos x") << 0;
        QTest::newRow("pos y") << 1;
        QTest::newRow("text") << 2;
    }
    void locationRowOpensTheLocationDialog() {
        QFETCH(int, row);
        TEditorDriver d;
        TLocation* l = d.AddLocation(4, 6, "old");
        d.Run(TCmd::SelectLocations);
        d.Click(4, 6);
        // Answers for each row with a change of its own, so the result shows that the clicked row
        // number reached the dialog unchanged.
        d.Host.LocationDialog = [](TLocation& location, int r) {
            if (r == 0)
                location.SetX(9);
            else if (r == 1)
                location.SetY(8);
            else
                location.SetText("new");
            return true;
        };
        const int snapshots = d.E.History.Count();
        d.E.PropertyClick(row);
        QCOMPARE(d.Host.Calls, QStringList({QString("EditLocationProp %1").arg(row)}));
        // Indexed by row. Starting from 4, 6 and "old", each entry differs in just the one value
        // that the dialog changes for that row.
        const QStringList expected[] = {{"9", "6", "old"}, {"4", "8", "old"}, {"4", "6", "new"}};
        QCOMPARE(d.E.PropValues, expected[row]);
        QCOMPARE(d.E.State.SelLocation, l);
        QCOMPARE(d.E.History.Count(), snapshots + 1);
        QCOMPARE(d.LastCaption(), QString("Edit property"));
    }

    void clickOutsideTheValueColumnOpensNothing() {
        TEditorDriver d;
        d.AddObject(okTrigger, 5, 5);
        d.Click(5, 5);
        const int updates = d.Changes.PropGridUpdates;
        // Row -1 stands for a click that hits no value. It opens no dialog, but the grid still has
        // to read its values again.
        d.E.PropertyClick(-1);
        QVERIFY(d.Host.Calls.isEmpty());
        QVERIFY(d.Changes.PropGridUpdates > updates); // the values were refreshed
    }

    void doubleClickOpensTriggerDialogOnlyWithTargetAndWait_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("opens");
        // The object needs both a target and a wait. A trigger, a button and an area push have
        // them; a door trigger has a target but no wait, and a teleport has neither.
        QTest::newRow("trigger") << int(okTrigger) << true;
        QTest::newRow("button") << int(okButton) << true;
        QTest::newRow("area push") << int(okAreaPush) << true;
        QTest::newRow("door trigger has no wait") << int(okDoorTrigger) << false;
        QTest::newRow("teleport") << int(okTeleport) << false;
    }
    void doubleClickOpensTriggerDialogOnlyWithTargetAndWait() {
        QFETCH(int, kind);
        QFETCH(bool, opens);
        TEditorDriver d;
        d.E.Settings.DoubleClickOpensTriggerTarget = true;
        d.AddObject(kind, 5, 5);
        d.Click(5, 5);
        // The object is already selected, so this double press tests only whether the dialog
        // opens; the release after it ends the mouse gesture.
        d.PressPixel(d.PixelX(5), d.PixelY(5), ssDouble);
        d.ReleasePixel(d.PixelX(5), d.PixelY(5));
        // Only this call is looked for, so the rows expecting false would not notice a different
        // host call.
        QCOMPARE(d.Host.Calls.contains("EditTriggerTarget 1"), opens);
    }

    // ---- Command availability ---------------------------------------------

    void commandAvailabilityFollowsModeAndSelection_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<TCmdList>("enabled");
        // Uses one text both as the row's name and as the situation handed to Arrange, so the two
        // cannot drift apart.
        const auto row = [](const QString& situation, const TCmdList& enabled) {
            QTest::newRow(qPrintable(situation)) << situation << enabled;
        };
        const TCmdList copyDeleteCut = {TCmd::Delete, TCmd::Copy, TCmd::Cut};
        // A floating block can always be put back: Undo.
        const TCmdList block = {TCmd::Delete, TCmd::Copy, TCmd::Cut,        TCmd::FlipX,
                                TCmd::FlipY,  TCmd::Undo, TCmd::SetTemplate};
        // An empty list also says that Undo and Redo are off: placing the object through the
        // driver must not count as an edit.
        row("object mode, nothing selected", {});
        row("object mode, a button", copyDeleteCut);
        row("object mode, a door", copyDeleteCut + TCmdList{TCmd::Rotate});
        // Rotate depends on the whole selection: a door or two area pushes allow it, but one
        // button beside an area push takes it away.
        row("object mode, two area pushes", copyDeleteCut + TCmdList{TCmd::Rotate});
        row("object mode, an area push and a button", copyDeleteCut);
        row("location mode, a location", copyDeleteCut);
        row("location mode, nothing selected", {});
        row("pen mode after selecting", {});
        row("brick-array mode", block);
        // Taking the template does not put the block down: all commands of the floating block stay
        // on and Use Template joins them.
        row("brick-array mode after Set as Template", block + TCmdList{TCmd::UseTemplate});
        row("pen mode with a template", {TCmd::UseTemplate});
        row("object mode, clipboard holds an object", {TCmd::Paste});
        row("map with a custom palette", {TCmd::PastePalette});
        row("after a recorded edit", {TCmd::Undo});
        // The border fill was the only edit, so undoing it leaves nothing further to undo and only
        // Redo is on.
        row("after a recorded edit and an undo", {TCmd::Redo});
    }
    void commandAvailabilityFollowsModeAndSelection() {
        QFETCH(QString, situation);
        QFETCH(TCmdList, enabled);
        TEditorDriver d;
        Arrange(d, situation);
        for (TCmd cmd : StateCommands) {
            // Checks in both directions: a listed command must be on and each one not listed must
            // be off. The test stops at the first mismatch and names that command.
            if (d.Enabled(cmd) != enabled.contains(cmd))
                QFAIL(qPrintable(QString("%1 should be %2")
                                     .arg(CommandName(cmd))
                                     .arg(enabled.contains(cmd) ? "enabled" : "disabled")));
        }
    }

    void actionStateUpdateTellsTheWindow() {
        TEditorDriver d;
        const int updates = d.Changes.ActionUpdates;
        d.E.UpdateActionStates();
        // Exactly one notification is expected per call, even though no command state has changed
        // in between.
        QCOMPARE(d.Changes.ActionUpdates, updates + 1);
    }
};

QTEST_GUILESS_MAIN(TestPropertyRows)
#include "tst_PropertyRows.moc"
