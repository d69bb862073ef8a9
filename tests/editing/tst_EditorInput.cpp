// The input dispatch: what presses, moves, releases and keys do in each edit
// mode, the mode transitions, the status bar texts, the cursor shapes,
// scrolling by keys, middle-button pan and edge auto-scroll.
#include "TestHost.h"

#include <QTest>

using namespace kestrel;

// Both enums are used as column types in the data tables below. This file has its own main and
// builds into its own program, so TCmd is declared here as well.
Q_DECLARE_METATYPE(TCmd)
Q_DECLARE_METATYPE(TCursorShape)

namespace {

// Adds document set-up to the shared rig. AddObject and Select write to the map and the state
// directly and record no history entry, so a test that counts entries sees only those of the
// action it tries.
struct TRig : TUserRig {
    // A 255 x 255 map in a 640 x 480 view, scrolled to (0, 0).
    void LargeMap() {
        // The map is resized before the viewport is updated, so that the viewport works with the
        // new size.
        E.Map.Resize(255, 255);
        E.UpdateViewport(640, 480);
        // UpdateViewport can set a scroll position of its own, so the scroll is set after it. At
        // (0, 0) a pixel lies over cell (x / 32, y / 16).
        E.Viewport.SetScrollX(0);
        E.Viewport.SetScrollY(0);
    }
    // Starts from the default record of the kind, then places the object. The lengths apply only
    // to kinds that have those properties, so a caller may pass them for any kind.
    TMapObject* AddObject(int kind, int x, int y, int lengthX = 1, int lengthY = 1) {
        TMapObject* o = E.Map.AddObject();
        o->FromRecord(DefaultRecord(kind));
        o->SetX(x);
        o->SetY(y);
        if (o->HasProp(propLengthX))
            o->SetProp(propLengthX, lengthX);
        if (o->HasProp(propLengthY))
            o->SetProp(propLengthY, lengthY);
        // The list is sorted after the position and the lengths are final. The pointer remains
        // good after the sort, and callers go on using it.
        E.Map.SortObjects();
        return o;
    }
    // Keeps the selection and the primary object in step: the first object is the primary one, and
    // an empty list clears it. The status bar is not refreshed here, so a test that reads it must
    // cause that itself.
    void Select(std::vector<TMapObject*> objects) {
        E.State.Selection = objects;
        E.State.PrimaryObject = objects.empty() ? nullptr : objects.front();
        E.BuildPropList();
    }
    // Lifts a block with a Ctrl band in Pen mode.
    void Lift(int x1, int y1, int x2, int y2) {
        // Running the Pen command first gives a known brick mode with its mark set, and drops a
        // block that may still be floating.
        E.Execute(TCmd::Pen);
        // Both corners belong to the block, so (2, 2) to (4, 3) lifts 3 x 2 cells. The cells are
        // empty in the map from here on, until something drops the block.
        User.Stroke({{x1, y1}, {x2, y2}}, ssCtrl);
    }
};

} // namespace

// Each test builds a fresh rig, so the order of the tests does not matter. Unless a test changes
// it, the map has 20 x 30 cells of 32 x 16 pixels and is not scrolled, which is what the pixel
// sums below rely on.
class TstEditorInput : public QObject {
    Q_OBJECT
private slots:
    // ---- Presses ------------------------------------------------------------

    // The press pixel is ignored: before any move the cell is (0, 0).
    void PressActsOnTheCellOfTheLastMove_data() {
        QTest::addColumn<bool>("moved"); // to the painted cell, before the press
        QTest::addColumn<QPoint>("pressPixel");
        QTest::addColumn<QPoint>("painted");
        QTest::addColumn<QPoint>("untouched");
        // The untouched cell is the one under the press pixel: 300 / 32 = 9 and 300 / 16 = 18. It
        // would be painted if the press used its own position.
        QTest::newRow("before any move: cell zero")
            << false << QPoint(300, 300) << QPoint(0, 0) << QPoint(9, 18);
        QTest::newRow("after a move: the cell moved to")
            << true << QPoint(0, 0) << QPoint(4, 5) << QPoint(0, 0);
    }
    void PressActsOnTheCellOfTheLastMove() {
        QFETCH(bool, moved);
        QFETCH(QPoint, pressPixel);
        QFETCH(QPoint, painted);
        QFETCH(QPoint, untouched);
        TRig r;
        r.Mode(TCmd::Pen, 54);
        if (moved)
            r.User.Move(painted.x(), painted.y());
        // The engine is called directly here, because the press pixel has to differ from the cell
        // of the last move.
        r.E.MapPress(TMouseButton::Left, ssLeft, pressPixel.x(), pressPixel.y());
        QCOMPARE(r.E.Map.GetBrick(painted.x(), painted.y()), uint8_t(54));
        QCOMPARE(r.E.Map.GetBrick(untouched.x(), untouched.y()), uint8_t(0));
    }

    void DoubleClickInPenPaintsOnce() {
        TRig r;
        r.Mode(TCmd::Pen, 54);
        r.User.DoubleClick(3, 3);
        QCOMPARE(r.E.Map.GetBrick(3, 3), uint8_t(54));
        // The second press of the double click falls on the cell just painted and must not add
        // another entry.
        QCOMPARE(Captions(r.E.History), (QStringList{"current map", "Brick Paint"}));
    }

    void CtrlAltPressStartsABand() {
        TRig r;
        r.E.Execute(TCmd::Pen);
        // A value other than the brush is placed under the mouse. Alt alone picks the brush from
        // the map, so a brush of 77 afterwards would mean that Alt had won over Ctrl.
        r.E.Map.SetBrick(2, 2, 77);
        r.User.Press(2, 2, ssCtrl | ssAlt);
        QVERIFY(r.E.State.BandActive);
        QCOMPARE(r.E.State.Brush, uint8_t(1)); // not picked
    }

    void RightPressChangesNothing() {
        TRig r;
        r.E.Execute(TCmd::Pen);
        r.User.Press(3, 3, 0, TMouseButton::Right);
        r.User.Release(0, TMouseButton::Right);
        QCOMPARE(r.E.Map.GetBrick(3, 3), uint8_t(0));
        // The one entry is the state the history starts with.
        QCOMPARE(r.E.History.Count(), 1);
    }

    void PressEndsWithRedrawAndCommandStates() {
        TRig r;
        // The set-up of the rig may already have caused refreshes, so the counts are compared with
        // their values just before the press.
        const int redraws = r.Changes.Redraws;
        const int actions = r.Changes.ActionUpdates;
        r.User.Press(1, 1);
        QVERIFY(r.Changes.Redraws > redraws);
        QVERIFY(r.Changes.ActionUpdates > actions);
    }

    void ReleaseEndsDragAndBand() {
        TRig r;
        r.E.Execute(TCmd::SelectLocations);
        r.User.Press(1, 1, ssCtrl);
        QVERIFY(r.E.State.BandActive);
        r.User.Release();
        QVERIFY(!r.E.State.BandActive);
        QVERIFY(!r.E.State.Dragging);
        // In this mode the end of a band leaves the mode as it is, whereas in a brick mode it
        // lifts a block and changes to emBrickArray.
        QCOMPARE(r.E.State.EditMode, emSelLoc);
    }

    // ---- Mode transitions ----------------------------------------------------

    void BandReleaseInABrickModeLiftsTheBlock_data() {
        QTest::addColumn<TCmd>("mode");
        QTest::newRow("pen") << TCmd::Pen;
        QTest::newRow("clear") << TCmd::Clear;
        QTest::newRow("frame") << TCmd::Frame;
        QTest::newRow("bar") << TCmd::Bar;
        QTest::newRow("fill") << TCmd::Fill;
        QTest::newRow("fill all") << TCmd::FillAll;
    }
    // Ctrl and a drag must lift a block in each of the six brick modes, whatever that mode does
    // with a plain drag.
    void BandReleaseInABrickModeLiftsTheBlock() {
        QFETCH(TCmd, mode);
        TRig r;
        r.E.Map.SetBrick(3, 4, 60);
        r.E.Execute(mode);
        // The band is drawn up and to the left, from (5, 6) to (3, 4). The selection below has its
        // corners in order all the same, with the smaller values in SelX1 and SelY1.
        r.User.Stroke({{5, 6}, {4, 5}, {3, 4}}, ssCtrl);
        QCOMPARE(r.E.State.EditMode, emBrickArray);
        QCOMPARE(r.E.State.SelX1, 3);
        QCOMPARE(r.E.State.SelY1, 4);
        QCOMPARE(r.E.State.SelX2, 5);
        QCOMPARE(r.E.State.SelY2, 6);
        // The floating block counts its cells from its own corner, so its (0, 0) is the map cell
        // (3, 4).
        QCOMPARE(r.E.State.FloatBricks.Get(0, 0), uint8_t(60));
        // The lift moves the brick out of the map instead of copying it.
        QCOMPARE(r.E.Map.GetBrick(3, 4), uint8_t(0));
        QCOMPARE(r.E.History.Count(), 1); // lifting records nothing
    }

    void ModeCommandWhileABlockFloatsDropsIt() {
        TRig r;
        r.E.Map.SetBrick(1, 1, 60);
        // Records the brick before the lift, so that the Undo below has an entry to go back to.
        r.E.Snapshot(QStringLiteral("Brick Paint"));
        r.Lift(1, 1, 2, 2);
        // The nudge moves the 2 x 2 block from (1, 1) to (2, 1), and the brick in its corner goes
        // with it.
        r.User.Key(vkRight);
        r.E.Execute(TCmd::Pen); // the digit key 1
        QCOMPARE(r.E.State.EditMode, emPen);
        QCOMPARE(r.E.Map.GetBrick(2, 1), uint8_t(60));
        QCOMPARE(r.E.Map.GetBrick(1, 1), uint8_t(0));
        QCOMPARE(r.Last(), QStringLiteral("moved bricks"));
        // The lift made no entry of its own, so a single Undo goes back to the brick at its old
        // place and not to a map with a hole.
        r.E.Undo();
        QCOMPARE(r.E.Map.GetBrick(1, 1), uint8_t(60)); // as before the lift
        QCOMPARE(r.E.Map.GetBrick(2, 1), uint8_t(0));
    }

    void PressOutsideTheBlockDropsItAndPaintsOn() {
        TRig r;
        r.E.Map.SetBrick(1, 1, 60);
        r.Lift(1, 1, 1, 1);
        // Taken after the lift, so anything added to it later comes from the drop or the stroke.
        const QStringList before = Captions(r.E.History);
        r.E.State.Brush = 54;
        // This press has two effects, the drop and the return to Pen, and it only begins the
        // stroke. The first brick is written by the next move.
        r.User.Press(8, 8);
        QCOMPARE(r.E.State.EditMode, emPen);
        QCOMPARE(r.E.Map.GetBrick(1, 1), uint8_t(60)); // dropped where it was
        QCOMPARE(r.E.Map.GetBrick(8, 8), uint8_t(0));  // the press writes nothing
        r.User.Move(9, 8);
        r.User.Release();
        QCOMPARE(r.E.Map.GetBrick(9, 8), uint8_t(54));
        // The block went back where it was: only the stroke is recorded.
        QCOMPARE(Captions(r.E.History), before + QStringList{"Brick Paint"});
        QVERIFY(r.E.Command(TCmd::Pen).Checked); // the Ctrl band's Pen stays checked
    }

    void CtrlPressWhileABlockFloatsDropsItAndStartsABand() {
        TRig r;
        r.E.Map.SetBrick(1, 1, 60);
        r.Lift(1, 1, 1, 1);
        const QStringList before = Captions(r.E.History);
        // The press falls inside the floating block, where a plain press would not drop it. Ctrl
        // takes precedence: the block goes down first and the new band starts from Pen mode.
        r.User.Press(1, 1, ssCtrl);
        QVERIFY(r.E.State.BandActive);
        QCOMPARE(r.E.State.EditMode, emPen);
        QCOMPARE(r.E.Map.GetBrick(1, 1), uint8_t(60));
        QCOMPARE(Captions(r.E.History), before); // dropped where it was: nothing changed
    }

    void DeleteWhileABlockFloatsLeavesTheAreaEmpty() {
        TRig r;
        r.E.Map.SetBrick(1, 1, 60);
        r.Lift(1, 1, 2, 2);
        // Execute refuses a disabled command, so the states are brought up to date for the
        // floating block before Delete is run.
        r.E.RefreshEditorUI();
        QVERIFY(r.E.Execute(TCmd::Delete));
        QCOMPARE(r.E.State.EditMode, emPen);
        // The lift had already emptied this cell. Delete throws the block away instead of writing
        // it back, and this change to the map is recorded under the caption of a moved block.
        QCOMPARE(r.E.Map.GetBrick(1, 1), uint8_t(0));
        QCOMPARE(r.Last(), QStringLiteral("moved bricks"));
    }

    void AddingObjectsOrLocationsSwitchesMode_data() {
        QTest::addColumn<TCmd>("cmd");
        QTest::addColumn<int>("mode");
        // The modes are kept as int in the table, so their enum needs no metatype declaration.
        QTest::newRow("object") << TCmd::AddDoor << int(emSelObj);
        QTest::newRow("location") << TCmd::AddLocation << int(emSelLoc);
    }
    void AddingObjectsOrLocationsSwitchesMode() {
        QFETCH(TCmd, cmd);
        TRig r;
        r.E.Map.SetBrick(1, 1, 60);
        r.Lift(1, 1, 1, 1);
        r.User.Move(5, 5);
        QVERIFY(r.E.Execute(cmd));
        QTEST(int(r.E.State.EditMode), "mode");
        QCOMPARE(r.E.Map.GetBrick(1, 1), uint8_t(60)); // the block was dropped first
        QVERIFY(Captions(r.E.History).contains(QStringLiteral("moved bricks")));
    }

    void PickerClickOutsideTheBrickModesChoosesPen_data() {
        QTest::addColumn<TCmd>("mode");
        QTest::newRow("objects") << TCmd::SelectObjects;
        QTest::newRow("locations") << TCmd::SelectLocations;
        // A floating block has no mode command of its own, so TCmd::Count stands for that case
        // here and in the status bar table.
        QTest::newRow("brick array") << TCmd::Count;
    }
    void PickerClickOutsideTheBrickModesChoosesPen() {
        QFETCH(TCmd, mode);
        TRig r;
        // The picker needs a width before a pixel in it can mean a value. At this width the pixel
        // (38, 22) used below falls on value 5.
        r.E.PickerResized(134);
        if (mode == TCmd::Count) {
            // A block lifted in Frame mode, so Pen is not checked before.
            r.E.Map.SetBrick(1, 1, 60);
            r.E.Execute(TCmd::Frame);
            r.User.Stroke({{1, 1}, {1, 1}}, ssCtrl);
            QCOMPARE(r.E.State.EditMode, emBrickArray);
        } else {
            r.E.Execute(mode);
        }
        // Makes sure that Pen is not marked yet, so the mark found after the click was really set
        // by it.
        QVERIFY(!r.E.Command(TCmd::Pen).Checked);
        r.E.PickerPress(TMouseButton::Left, ssLeft, 33 + 5, 17 + 5); // value 5
        QCOMPARE(r.E.State.EditMode, emPen);
        QVERIFY(r.E.Command(TCmd::Pen).Checked);
        QCOMPARE(r.E.State.Brush, uint8_t(5));
        // A floating block is dropped on the way.
        QCOMPARE(r.E.Map.GetBrick(1, 1), uint8_t(mode == TCmd::Count ? 60 : 0));
    }

    // A block lifted and dropped where it was leaves the map as it was on
    // disk: no entry, no unsaved change; a moved one is both.
    void BlockDroppedWhereItWasChangesNothing_data() {
        // The number of arrow keys pressed while the block floats: the first goes right, the
        // second left again.
        QTest::addColumn<int>("nudges");
        QTest::newRow("dropped where it was") << 0;
        QTest::newRow("moved one cell") << 1;
        QTest::newRow("moved there and back") << 2;
    }
    void BlockDroppedWhereItWasChangesNothing() {
        QFETCH(int, nudges);
        TRig r;
        r.E.Map.SetBrick(1, 1, 60);
        r.E.Snapshot(QStringLiteral("setup"));
        // The save point is set while the brick is in the map and before the lift, so AtSavePoint
        // tells below whether the document still equals what was saved.
        r.E.History.SetSavePoint();
        r.Lift(1, 1, 2, 1);
        if (nudges >= 1)
            r.User.Key(vkRight);
        if (nudges >= 2)
            r.User.Key(vkLeft);
        // Any mode command drops the block. This one paints nothing itself, so only the drop can
        // change the history.
        QVERIFY(r.E.Execute(TCmd::SelectObjects));
        // Only one nudge leaves the block elsewhere. After two it is back in place and counts as
        // not moved: the result decides, not the fact that keys were pressed.
        const bool moved = nudges == 1;
        QCOMPARE(r.E.Map.GetBrick(1, 1), uint8_t(moved ? 0 : 60));
        QCOMPARE(r.E.History.AtSavePoint(), !moved);
        QCOMPARE(r.Last(), moved ? QStringLiteral("moved bricks") : QStringLiteral("setup"));
    }

    void PastingABlockFloatsItAfterDroppingTheCurrentOne() {
        TRig r;
        r.E.Map.SetBrick(1, 1, 60);
        r.Lift(1, 1, 1, 1);
        const QStringList before = Captions(r.E.History);
        // Copy and Paste are run through Execute, which refuses disabled commands. The states are
        // refreshed before each, the second time because Paste depends on what Copy has put on the
        // clipboard.
        r.E.UpdateActionStates();
        QVERIFY(r.E.Execute(TCmd::Copy));
        // The block is pasted at the cursor cell, so the cursor is moved away from where the first
        // block lies.
        r.User.Move(6, 6);
        r.E.UpdateActionStates();
        QVERIFY(r.E.Execute(TCmd::Paste));
        QCOMPARE(r.E.State.EditMode, emBrickArray);
        QCOMPARE(r.E.Map.GetBrick(1, 1), uint8_t(60)); // the first block was dropped
        QCOMPARE(Captions(r.E.History), before);       // where it was: nothing changed
        QCOMPARE(r.E.State.SelX1, 6);
        QCOMPARE(r.E.Map.GetBrick(6, 6), uint8_t(0)); // not written while it floats
        // The mode command drops the pasted block. Only now are its bricks written, and only now
        // is there an entry for them.
        r.E.Execute(TCmd::SelectObjects);
        QCOMPARE(r.E.Map.GetBrick(6, 6), uint8_t(60));
        QCOMPARE(Captions(r.E.History), before + QStringList{"moved bricks"});
    }

    void ResetDiscardsAFloatingBlockAndEveryReference() {
        TRig r;
        r.E.Map.SetBrick(1, 1, 60);
        r.Lift(1, 1, 1, 1);
        // From here on every kind of reference the state can hold is filled: the selection, the
        // primary object, the selected location and the hovered one.
        TMapObject* o = r.AddObject(okButton, 3, 3);
        r.E.State.Selection = {o};
        r.E.State.PrimaryObject = o;
        TLocation* l = r.E.Map.AddLocation();
        r.E.State.SelLocation = l;
        r.E.State.HoverLocation = l;
        r.E.State.Brush = 99;
        // After this the pointers in the state refer to things that the map no longer has, so the
        // reset has to let go of all of them.
        r.E.Map.Clear(); // what New does to the document
        r.E.ResetEditorState();
        QCOMPARE(r.E.State.EditMode, emSelObj);
        QCOMPARE(r.E.State.Brush, uint8_t(1));
        QVERIFY(r.E.State.Selection.empty());
        QCOMPARE(r.E.State.PrimaryObject, nullptr);
        QCOMPARE(r.E.State.SelLocation, nullptr);
        QCOMPARE(r.E.State.HoverLocation, nullptr);
        QCOMPARE(r.E.State.FloatBricks.Width(), 0);
        QCOMPARE(r.E.Map.GetBrick(1, 1), uint8_t(0)); // not written
        // The reset also starts the history anew, with a single entry under another caption than
        // that of a fresh rig.
        QCOMPARE(Captions(r.E.History), QStringList{"My map"});
        QVERIFY(r.E.State.FloatTransparent);
    }

    void ClearSelectionDropsEveryReference() {
        TRig r;
        TMapObject* o = r.AddObject(okButton, 3, 3);
        r.Select({o});
        r.E.State.SelLocation = r.E.Map.AddLocation();
        // The same location is both selected and hovered, and both references have to go.
        r.E.State.HoverLocation = r.E.State.SelLocation;
        r.E.ClearSelection();
        QVERIFY(r.E.State.Selection.empty());
        QCOMPARE(r.E.State.PrimaryObject, nullptr);
        QCOMPARE(r.E.State.SelLocation, nullptr);
        QCOMPARE(r.E.State.HoverLocation, nullptr);
    }

    // ---- Moves ---------------------------------------------------------------

    void MoveWithoutAButtonOnlyTracksTheCursor() {
        TRig r;
        r.E.Execute(TCmd::Pen);
        r.User.Move(4, 7);
        QCOMPARE(r.E.State.CursorX, 4);
        QCOMPARE(r.E.State.CursorY, 7);
        QCOMPARE(r.E.Map.GetBrick(4, 7), uint8_t(0));
        QCOMPARE(r.E.StatusTexts[4], QStringLiteral("X:4 Y:7"));
    }

    void MovesDoNotRebuildThePropertyRows() {
        TRig r;
        TMapObject* o = r.AddObject(okAreaPain, 2, 2, 4, 4);
        r.Select({o});
        const int grid = r.Changes.PropGridUpdates;
        const int actions = r.Changes.ActionUpdates;
        // The path runs diagonally over the map and crosses the selected area between (2, 2) and
        // (5, 5). Not even the cells of a selected object may cause a rebuild of the property
        // rows.
        for (int i = 0; i < 50; ++i)
            r.User.Move(i % 20, i % 30);
        QCOMPARE(r.Changes.PropGridUpdates, grid);
        QCOMPARE(r.Changes.ActionUpdates, actions);
    }

    void StatusIsSentOnlyWhenItChanges() {
        TRig r;
        r.User.Move(3, 3);
        const int updates = r.Changes.StatusUpdates;
        // One pixel further is still column 3, so the texts stay the same and nothing is sent. The
        // next move changes the cell text and has to send exactly one update.
        r.E.MapMove(0, r.User.X(3) + 1, r.User.Y(3)); // same cell
        QCOMPARE(r.Changes.StatusUpdates, updates);
        r.User.Move(4, 3);
        QCOMPARE(r.Changes.StatusUpdates, updates + 1);
    }

    void ObjectDragThroughTheDispatchRecordsMovedObject() {
        TRig r;
        TMapObject* o = r.AddObject(okButton, 3, 3);
        // One stroke both selects and drags an object. It keeps its offset to the mouse: the mouse
        // goes 3 right and 2 down, and so does the object.
        r.User.Stroke({{3, 3}, {4, 3}, {6, 5}});
        QCOMPARE(o->X, 6);
        QCOMPARE(o->Y, 5);
        QCOMPARE(r.Last(), QStringLiteral("Moved object"));
        QCOMPARE(r.E.State.PrimaryObject, o);
        QVERIFY(!r.E.State.Dragging);
    }

    void LocationDragRecordsMovedLocationOnlyWhenItMoved() {
        TRig r;
        TLocation* l = r.E.Map.AddLocation();
        l->SetX(2);
        l->SetY(2);
        r.E.Execute(TCmd::SelectLocations);
        // Unlike an object, a location is only selected by the first press on it. It takes a
        // second press to drag it.
        r.User.Click(2, 2); // selects
        QCOMPARE(r.E.State.SelLocation, l);
        r.User.Click(2, 2); // drags nowhere
        // Neither the click that selects nor the drag that ends where it began adds to the
        // starting entry.
        QCOMPARE(r.E.History.Count(), 1);
        r.User.Stroke({{2, 2}, {3, 2}, {5, 4}});
        QCOMPARE(int(l->X), 5);
        QCOMPARE(int(l->Y), 4);
        QCOMPARE(r.Last(), QStringLiteral("Moved location"));
    }

    // Undo in the middle of a drag ends the drag, recorded, and takes it
    // back; the release then records nothing, so the drag can be redone.
    void UndoDuringADragTakesTheDragBack_data() {
        QTest::addColumn<bool>("location");
        QTest::newRow("object") << false;
        QTest::newRow("location") << true;
    }
    void UndoDuringADragTakesTheDragBack() {
        QFETCH(bool, location);
        TRig r;
        if (location) {
            TLocation* l = r.E.Map.AddLocation();
            l->SetX(2);
            l->SetY(2);
            r.E.Execute(TCmd::SelectLocations);
            // A location has to be selected before the press below can drag it; an object needs no
            // such step.
            r.User.Click(2, 2); // selects
        } else {
            r.AddObject(okButton, 2, 2);
        }
        r.E.Map.SetBrick(0, 0, 60);
        // Gives the history an entry before the drag. If Undo dropped the unfinished drag without
        // recording it, it would take this brick away instead.
        r.E.Snapshot(QStringLiteral("Brick Paint"));
        r.User.Press(2, 2);
        r.User.Move(4, 4);
        QVERIFY(r.E.Execute(TCmd::Undo));
        // The button is still down here, but the drag has ended. Neither this move nor the release
        // may change or record anything.
        r.User.Move(5, 5);
        r.User.Release();
        const QString moved = location ? "Moved location" : "Moved object";
        QCOMPARE(Captions(r.E.History), (QStringList{"current map", "Brick Paint", moved}));
        // Index 1 is the brick entry. The move is still in the list behind it, so Redo can reach
        // it.
        QCOMPARE(r.E.History.CurrentIndex(), 1);
        QCOMPARE(r.E.Map.GetBrick(0, 0), uint8_t(60));
        QVERIFY(r.E.Command(TCmd::Redo).Enabled);
        QVERIFY(r.E.Execute(TCmd::Redo));
        // Redo brings back the position at the time of the Undo, (4, 4), and not the (5, 5) that
        // the mouse went on to.
        if (location)
            QCOMPARE(QPoint(r.E.Map.GetLocation(0)->X, r.E.Map.GetLocation(0)->Y), QPoint(4, 4));
        else
            QVERIFY(r.E.Map.ObjectAt(4, 4) && !r.E.Map.ObjectAt(5, 5));
    }

    void AltPressInObjectModeSetsTheTeleportDestination() {
        TRig r;
        TMapObject* t = r.AddObject(okTeleport, 5, 5);
        r.Select({t});
        // The destination is a pair of properties of the selected teleport, so the click needs no
        // object at the cell it hits.
        r.User.Click(8, 9, ssAlt);
        QCOMPARE(t->GetProp(propGotoX), 8);
        QCOMPARE(t->GetProp(propGotoY), 9);
        QCOMPARE(r.Last(), QStringLiteral("Moved Teleport destination"));
    }

    void ShiftPressInObjectModeTogglesTheSelection() {
        TRig r;
        TMapObject* a = r.AddObject(okButton, 3, 3);
        TMapObject* b = r.AddObject(okButton, 6, 3);
        r.User.Click(3, 3);
        // Shift adds to the selection at its end, so the order of the clicks is kept: a, then b.
        r.User.Click(6, 3, ssShift);
        QCOMPARE(r.E.State.Selection, (std::vector<TMapObject*>{a, b}));
        // Shift on an object that is already selected takes it out again. The primary object must
        // be one that is still selected, which leaves b.
        r.User.Click(3, 3, ssShift);
        QCOMPARE(r.E.State.Selection, std::vector<TMapObject*>{b});
        QCOMPARE(r.E.State.PrimaryObject, b);
    }

    void BandInObjectModeSelectsWhatLiesInside() {
        TRig r;
        TMapObject* a = r.AddObject(okButton, 3, 3);
        // This area covers the cells (5, 5) to (8, 8) and only overlaps the band, which ends at
        // (6, 6). An object has to lie inside the band as a whole to be selected.
        r.AddObject(okAreaPain, 5, 5, 4, 4);
        r.User.Stroke({{2, 2}, {6, 6}}, ssCtrl);
        QCOMPARE(r.E.State.Selection, std::vector<TMapObject*>{a});
        QCOMPARE(r.E.StatusTexts[1], QStringLiteral("1 objects"));
    }

    // ---- Double click ----------------------------------------------------------

    void DoubleClickOpensTheTriggerDialog_data() {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("opens");
        QTest::newRow("button with the setting") << true << int(okButton) << true;
        QTest::newRow("trigger with the setting") << true << int(okTrigger) << true;
        QTest::newRow("button without the setting") << false << int(okButton) << false;
        QTest::newRow("teleport has no target") << true << int(okTeleport) << false;
    }
    void DoubleClickOpensTheTriggerDialog() {
        QFETCH(bool, setting);
        QFETCH(int, kind);
        TRig r;
        r.E.Settings.DoubleClickOpensTriggerTarget = setting;
        // The length of 2 x 2 is used only by those kinds in the table that have length
        // properties.
        r.AddObject(kind, 5, 5, 2, 2);
        r.User.DoubleClick(5, 5);
        // The host keeps the calls made to the window as text, so an opened dialog shows up as an
        // entry in that list.
        const bool opened = r.Host.Calls.contains(QStringLiteral("EditTriggerTarget 1"));
        QTEST(opened, "opens");
    }

    void DoubleClickOutsideObjectModeOpensNothing() {
        TRig r;
        r.E.Settings.DoubleClickOpensTriggerTarget = true;
        TMapObject* o = r.AddObject(okButton, 5, 5);
        r.Select({o});
        // The setting is on and there is a button in the cell, so only the mode is left to keep
        // the dialog shut.
        r.E.ChangeEditMode(TCmd::Pen);
        r.User.DoubleClick(5, 5);
        QVERIFY(r.Host.Calls.isEmpty());
    }

    // ---- Status bar ------------------------------------------------------------

    // Panel 1 of the brick and block modes stays empty even with objects
    // selected and a location on the map; panel 4 tells the cursor cell.
    void StatusTextsByMode_data() {
        QTest::addColumn<TCmd>("mode");
        QTest::addColumn<QString>("panel0");
        QTest::addColumn<QString>("panel1");
        QTest::addColumn<QString>("panel2");
        // The six brick modes share this hint.
        const QString brick = "alt+LMB - select brick type, ctrl+LMB - select brick array";
        QTest::newRow("pen") << TCmd::Pen << "Pen mode"
                             << "" << brick;
        QTest::newRow("clear") << TCmd::Clear << "Clear mode"
                               << "" << brick;
        QTest::newRow("frame") << TCmd::Frame << "Frame mode"
                               << "" << brick;
        QTest::newRow("bar") << TCmd::Bar << "Bar mode"
                             << "" << brick;
        QTest::newRow("fill") << TCmd::Fill << "Fill bricks"
                              << "" << brick;
        QTest::newRow("fill all") << TCmd::FillAll << "Fill bricks same type"
                                  << "" << brick;
        QTest::newRow("objects") << TCmd::SelectObjects << "Select objects"
                                 << "1 objects"
                                 << "ctrl+LMB - select objects";
        QTest::newRow("locations") << TCmd::SelectLocations << "Select locations"
                                   << "Spawn"
                                   << "";
        QTest::newRow("brick array") << TCmd::Count << "Select brick array"
                                     << ""
                                     << "ctrl+LMB - select brick array";
    }
    void StatusTextsByMode() {
        QFETCH(TCmd, mode);
        TRig r;
        // The object is selected in every row, not just in the object row, so an empty panel 1
        // shows that the mode hides the count.
        r.Select({r.AddObject(okButton, 15, 20)});
        TLocation* l = r.E.Map.AddLocation();
        l->SetX(15);
        l->SetY(25);
        l->SetText(QStringLiteral("Spawn"));
        if (mode == TCmd::Count)
            r.Lift(2, 2, 4, 3);
        else
            r.E.Execute(mode);
        // The mouse is one cell left of and one above the location at (15, 25), which is close
        // enough for its text to appear in panel 1.
        r.User.Move(14, 24); // near the location
        QTEST(r.E.StatusTexts[0], "panel0");
        QTEST(r.E.StatusTexts[1], "panel1");
        QTEST(r.E.StatusTexts[2], "panel2");
        QCOMPARE(r.E.StatusTexts[3], QString());
        QCOMPARE(r.E.StatusTexts[4], QStringLiteral("X:14 Y:24"));
        // The size counts both end cells: columns 2 to 4 are 3 and rows 2 to 3 are 2, hence 3x2.
        // Without a block or a band the panel is empty.
        QCOMPARE(r.E.StatusTexts[5], mode == TCmd::Count ? QStringLiteral("3x2") : QString());
    }

    void ObjectModeHintFollowsTheSelection_data() {
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QString>("panel1");
        QTest::addColumn<QString>("panel2");
        QTest::newRow("none") << QList<int>{} << "0 objects"
                              << "LMB - select object";
        QTest::newRow("teleport") << QList<int>{okTeleport} << "1 objects"
                                  << "ALT+LMB - Set teleport destination";
        QTest::newRow("area teleport") << QList<int>{okAreaTeleport} << "1 objects"
                                       << "ALT+LMB - Set teleport destination";
        QTest::newRow("door") << QList<int>{okDoor} << "1 objects"
                              << "Press TAB to rotate";
        QTest::newRow("door trigger") << QList<int>{okDoorTrigger} << "1 objects"
                                      << "Press TAB to rotate";
        QTest::newRow("button") << QList<int>{okButton} << "1 objects"
                                << "ctrl+LMB - select objects";
        // With more than one object selected the kind no longer matters: the door in this pair
        // does not bring up the hint to rotate.
        QTest::newRow("two") << QList<int>{okButton, okDoor} << "2 objects"
                             << "shift+LMB - select next object";
    }
    void ObjectModeHintFollowsTheSelection() {
        QFETCH(QList<int>, kinds);
        TRig r;
        std::vector<TMapObject*> objects;
        // The objects are placed six columns apart, so they do not share a cell.
        int x = 2;
        for (int kind : kinds) {
            objects.push_back(r.AddObject(kind, x, 5));
            x += 6;
        }
        r.Select(objects);
        // Select changes the state without any event, so the texts have to be refreshed by hand.
        r.E.UpdateStatusBar();
        QTEST(r.E.StatusTexts[1], "panel1");
        QTEST(r.E.StatusTexts[2], "panel2");
    }

    void BandSizeIsShownWhicheverWayItIsDragged_data() {
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("y1");
        QTest::addColumn<int>("x2");
        QTest::addColumn<int>("y2");
        // Both rows use the same two corners, (7, 3) and (10, 5). With the end cells counted that
        // is 10 - 7 + 1 = 4 by 5 - 3 + 1 = 3.
        QTest::newRow("up and left") << 10 << 5 << 7 << 3;
        QTest::newRow("down and right") << 7 << 3 << 10 << 5;
    }
    void BandSizeIsShownWhicheverWayItIsDragged() {
        QFETCH(int, x1);
        QFETCH(int, y1);
        QFETCH(int, x2);
        QFETCH(int, y2);
        TRig r;
        r.User.Press(x1, y1, ssCtrl);
        r.User.Move(x2, y2, ssCtrl);
        // The button is not released, since the size has to be shown while the band is being
        // drawn.
        QCOMPARE(r.E.StatusTexts[5], QStringLiteral("4x3"));
    }

    void LocationModeShowsTheNearestLocation() {
        TRig r;
        TLocation* a = r.E.Map.AddLocation();
        a->SetX(5);
        a->SetY(5);
        a->SetText(QStringLiteral("Alpha"));
        TLocation* b = r.E.Map.AddLocation();
        b->SetX(6);
        b->SetY(5);
        b->SetText(QStringLiteral("Beta"));
        r.E.Execute(TCmd::SelectLocations);
        r.User.Move(6, 5);
        QCOMPARE(r.E.StatusTexts[1], QStringLiteral("Beta"));
        // Ten pixels towards column 6 is still closer to Alpha, as a column is 32 pixels wide. The
        // location is thus chosen by distance and not by the order in the map, where Beta comes
        // last.
        r.E.MapMove(0, r.User.X(5) + 10, r.User.Y(5));
        QCOMPARE(r.E.StatusTexts[1], QStringLiteral("Alpha"));
        // The last cell of the default map is too far from both locations, so there is no hovered
        // one and panel 1 is cleared.
        r.User.Move(19, 29);
        QCOMPARE(r.E.State.HoverLocation, nullptr);
        QCOMPARE(r.E.StatusTexts[1], QString());
    }

    // ---- Cursor shapes ---------------------------------------------------------

    void CursorShapeInObjectMode_data() {
        QTest::addColumn<int>("dx"); // pixel offset from the area's top-left pixel
        QTest::addColumn<int>("dy");
        QTest::addColumn<TCursorShape>("shape");
        // The selected area covers cells (4, 4) to (7, 7): pixels 128..255, 64..127.
        QTest::newRow("top-left corner") << 2 << 2 << TCursorShape::SizeNWSE;
        // The area is 128 pixels wide and 64 high, so the offsets 125 and 61 lie just inside its
        // right and bottom edges, at 127 and 63.
        QTest::newRow("top-right corner") << 125 << 2 << TCursorShape::SizeNESW;
        QTest::newRow("bottom-right corner") << 125 << 61 << TCursorShape::SizeNWSE;
        QTest::newRow("bottom-left corner") << 2 << 61 << TCursorShape::SizeNESW;
        QTest::newRow("left edge") << 2 << 30 << TCursorShape::SizeWE;
        QTest::newRow("right edge") << 125 << 30 << TCursorShape::SizeWE;
        QTest::newRow("top edge") << 60 << 2 << TCursorShape::SizeNS;
        QTest::newRow("bottom edge") << 60 << 61 << TCursorShape::SizeNS;
        QTest::newRow("inside") << 60 << 30 << TCursorShape::SizeAll;
        // Pixel 128 - 60 = 68 is in column 2, to the left of the area.
        QTest::newRow("empty cell") << -60 << 30 << TCursorShape::Arrow;
        // Pixel 128 + 60 + 192 = 380 is in column 11 and pixel 64 + 30 = 94 in row 5, where the
        // test puts the button.
        QTest::newRow("another object") << 60 + 32 * 6 << 30 << TCursorShape::HandPoint;
    }
    void CursorShapeInObjectMode() {
        QFETCH(int, dx);
        QFETCH(int, dy);
        TRig r;
        TMapObject* area = r.AddObject(okAreaPain, 4, 4, 4, 4);
        r.AddObject(okButton, 11, 5);
        r.Select({area});
        // The engine is called with pixels directly, because the handles are much smaller than a
        // cell.
        r.E.MapMove(0, 128 + dx, 64 + dy);
        QTEST(r.Host.Cursor, "shape");
    }

    // A teleport or button has no handles: its move cursor shows wherever
    // the mouse is, except over another object.
    void CursorShapeWithAButtonSelected_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<TCursorShape>("shape");
        QTest::newRow("over the button") << 3 << TCursorShape::SizeAll;
        QTest::newRow("over an empty cell") << 12 << TCursorShape::SizeAll;
        QTest::newRow("over another object") << 8 << TCursorShape::HandPoint;
    }
    void CursorShapeWithAButtonSelected() {
        QFETCH(int, column);
        TRig r;
        TMapObject* button = r.AddObject(okButton, 3, 3);
        r.AddObject(okButton, 8, 3);
        r.Select({button});
        r.User.Move(column, 3);
        QTEST(r.Host.Cursor, "shape");
    }

    void CursorShapeWithSeveralSelected() {
        TRig r;
        TMapObject* a = r.AddObject(okButton, 3, 3);
        TMapObject* b = r.AddObject(okButton, 6, 3);
        r.AddObject(okButton, 9, 3);
        r.Select({a, b});
        r.User.Move(6, 3);
        QCOMPARE(r.Host.Cursor, TCursorShape::SizeAll);
        r.User.Move(9, 3);
        QCOMPARE(r.Host.Cursor, TCursorShape::HandPoint);
        // An empty cell gives the arrow here, unlike with a single button selected, where the move
        // cursor stays.
        r.User.Move(12, 3);
        QCOMPARE(r.Host.Cursor, TCursorShape::Arrow);
    }

    void CursorShapeOverTheFloatingBlock() {
        TRig r;
        r.Lift(2, 2, 4, 4);
        r.User.Move(3, 3);
        QCOMPARE(r.Host.Cursor, TCursorShape::SizeAll);
        // The block covers the columns 2 to 4, so column 5 is the first one outside it.
        r.User.Move(5, 3);
        QCOMPARE(r.Host.Cursor, TCursorShape::Arrow);
    }

    void CursorShapeInBrickModesIsTheArrow() {
        TRig r;
        // In object mode this button would give the hand. In a brick mode objects have no
        // influence on the cursor.
        r.AddObject(okButton, 3, 3);
        r.E.Execute(TCmd::Pen);
        r.User.Move(3, 3);
        QCOMPARE(r.Host.Cursor, TCursorShape::Arrow);
    }

    // ---- Keys ------------------------------------------------------------------

    // Space writes once, only where it changes something: the brush over a
    // smaller value in Pen, 0 over a brick in Clear; other modes write nothing.
    void SpaceStampsTheCellUnderTheCursor_data() {
        QTest::addColumn<TCmd>("mode");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QStringList>("recorded");
        QTest::newRow("pen over a larger value") << TCmd::Pen << 60 << 60 << QStringList{};
        QTest::newRow("pen over the brush value") << TCmd::Pen << 54 << 54 << QStringList{};
        QTest::newRow("pen over a smaller value")
            << TCmd::Pen << 20 << 54 << QStringList{"use pen"};
        QTest::newRow("clear over a brick")
            << TCmd::Clear << 60 << 0 << QStringList{"use clear pen"};
        QTest::newRow("clear over an empty cell") << TCmd::Clear << 0 << 0 << QStringList{};
        QTest::newRow("bar writes nothing") << TCmd::Bar << 20 << 20 << QStringList{};
        QTest::newRow("objects write nothing") << TCmd::SelectObjects << 20 << 20 << QStringList{};
    }
    void SpaceStampsTheCellUnderTheCursor() {
        QFETCH(TCmd, mode);
        QFETCH(int, before);
        TRig r;
        r.E.Execute(mode);
        // The brush is set after the mode command has run, so the table can count on 54 in every
        // row.
        r.E.State.Brush = 54;
        r.E.Map.SetBrick(2, 2, uint8_t(before));
        r.User.Move(2, 2);
        const int redraws = r.Changes.Redraws;
        r.E.KeyDown(vkSpace, 0);
        QVERIFY(r.E.State.SpaceHeld);
        QTEST(int(r.E.Map.GetBrick(2, 2)), "after");
        // The first entry is the starting state, so mid(1) leaves what the key has recorded.
        QTEST(Captions(r.E.History).mid(1), "recorded");
        // Both sides are conditions: there is a redraw exactly when the cell has changed. A key
        // press without effect must not cause one.
        QCOMPARE(r.Changes.Redraws > redraws, before != r.E.Map.GetBrick(2, 2));
        r.E.KeyDown(vkSpace, 0); // key repeat: nothing more to write
        QTEST(Captions(r.E.History).mid(1), "recorded");
    }

    void HoldingSpacePaintsWhereTheMouseGoesAndRecordsAtTheKeyRelease_data() {
        QTest::addColumn<TCmd>("mode");
        QTest::addColumn<int>("painted");
        QTest::addColumn<QStringList>("recorded");
        QTest::newRow("pen") << TCmd::Pen << 54 << QStringList{"use pen", "Brick Paint"};
        QTest::newRow("clear") << TCmd::Clear << 0 << QStringList{"use clear pen", "Brick Paint"};
    }
    void HoldingSpacePaintsWhereTheMouseGoesAndRecordsAtTheKeyRelease() {
        QFETCH(TCmd, mode);
        QFETCH(int, painted);
        TRig r;
        r.E.Execute(mode);
        r.E.State.Brush = 54;
        r.E.Map.FillRect(4, 5, 7, 5, 20);
        // This value is larger than the brush. A stamp by the key alone would leave it, but a move
        // with the key held has to overwrite it.
        r.E.Map.SetBrick(5, 5, 100);
        r.User.Move(4, 5);
        // The key press itself stamps (4, 5), which gives the first entry. The moves that follow
        // are collected and recorded together as a second entry when the key goes up.
        r.E.KeyDown(vkSpace, 0);
        r.User.Move(5, 5);
        r.User.Move(6, 5);
        QCOMPARE(int(r.E.Map.GetBrick(5, 5)), painted); // whatever was there
        QCOMPARE(int(r.E.Map.GetBrick(6, 5)), painted);
        r.E.KeyUp(vkSpace, 0);
        QVERIFY(!r.E.State.SpaceHeld);
        QTEST(Captions(r.E.History).mid(1), "recorded");
        r.User.Move(7, 5);
        QCOMPARE(r.E.Map.GetBrick(7, 5), uint8_t(20)); // the bar is up: moves paint no more
    }

    void LettersScrollByThirtyPixels_data() {
        QTest::addColumn<QChar>("key");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::newRow("A") << QChar('A') << -30 << 0;
        QTest::newRow("a") << QChar('a') << -30 << 0;
        QTest::newRow("D") << QChar('D') << 30 << 0;
        QTest::newRow("d") << QChar('d') << 30 << 0;
        QTest::newRow("W") << QChar('W') << 0 << -30;
        QTest::newRow("w") << QChar('w') << 0 << -30;
        QTest::newRow("S") << QChar('S') << 0 << 30;
        QTest::newRow("s") << QChar('s') << 0 << 30;
        QTest::newRow("other") << QChar('q') << 0 << 0;
    }
    void LettersScrollByThirtyPixels() {
        QFETCH(QChar, key);
        QFETCH(int, dx);
        QFETCH(int, dy);
        TRig r;
        r.LargeMap();
        // The scroll starts at 100 on the large map, so a step of 30 in any direction stays within
        // the bounds and is not cut short.
        r.E.Viewport.SetScrollX(100);
        r.E.Viewport.SetScrollY(100);
        const int redraws = r.Changes.Redraws;
        r.E.KeyPress(key);
        QCOMPARE(r.E.Viewport.ScrollX, 100 + dx);
        QCOMPARE(r.E.Viewport.ScrollY, 100 + dy);
        // A letter that scrolls causes exactly one redraw, any other letter none.
        QCOMPARE(r.Changes.Redraws, redraws + (dx || dy ? 1 : 0));
    }

    void KeyScrollMovesTheCursorCellUnderTheMouse() {
        TRig r;
        r.LargeMap();
        r.E.Viewport.SetScrollX(100);
        r.E.Viewport.SetScrollY(100);
        r.User.Move(3, 2);
        const QPoint mouse(r.E.State.LastMouseX, r.E.State.LastMouseY);
        r.E.KeyPress(QChar('d'));
        r.E.KeyPress(QChar('s'));
        // Both scroll positions are now 100 + 30 = 130. The mouse stays at the same pixel, so the
        // cell under it is its pixel plus the scroll, divided by the cell size.
        const int column = (mouse.x() + 130) / 32, row = (mouse.y() + 130) / 16;
        QCOMPARE(QPoint(r.E.State.CursorX, r.E.State.CursorY), QPoint(column, row));
        QCOMPARE(r.E.StatusTexts[4], QStringLiteral("X:%1 Y:%2").arg(column).arg(row));
    }

    void KeyScrollIsClamped() {
        TRig r;
        r.LargeMap();
        // A full step would end at -340. It is stopped at -320, the lower bound in this view, so
        // the last step is only 10 pixels.
        r.E.Viewport.SetScrollX(-310);
        r.E.KeyPress(QChar('a'));
        QCOMPARE(r.E.Viewport.ScrollX, -320);
    }

    void ArrowsNudgeInObjectLocationAndBlockModes() {
        TRig r;
        TMapObject* o = r.AddObject(okButton, 3, 3);
        r.Select({o});
        r.User.Key(vkRight);
        QCOMPARE(o->X, 4);
        TLocation* l = r.E.Map.AddLocation();
        r.E.Execute(TCmd::SelectLocations);
        // The location is selected after the mode command has run, as nothing clicks on it here.
        // It is new and still at row 0, so one step down gives 1.
        r.E.State.SelLocation = l;
        r.User.Key(vkDown);
        QCOMPARE(int(l->Y), 1);
        r.Lift(2, 2, 3, 3);
        r.User.Key(vkLeft);
        QCOMPARE(r.E.State.SelX1, 1);
        // The object and location nudges are recorded; the block's with its
        // drop.
        QCOMPARE(Captions(r.E.History).mid(1), (QStringList{"Moved object", "Moved location"}));
    }

    // A nudge after a save starts a new entry: joining it to the saved one
    // would make the state on disk unreachable by Undo.
    void NudgeAfterASaveKeepsTheSavedEntry() {
        TRig r;
        TMapObject* o = r.AddObject(okButton, 3, 3);
        r.Select({o});
        // This first step puts the object in column 4, which is the state that gets saved. The
        // step after the save takes it to column 5.
        r.User.Key(vkRight);
        r.E.History.SetSavePoint();
        r.User.Key(vkRight);
        QCOMPARE(o->X, 5);
        QVERIFY(!r.E.History.AtSavePoint());
        // If the two steps had been joined, this Undo would pass over column 4 and go back to
        // column 3.
        r.E.Execute(TCmd::Undo);
        QVERIFY(r.E.History.AtSavePoint());
        QCOMPARE(r.E.Map.GetObject(0)->X, 4);
    }

    // ---- Scrolling by the mouse ------------------------------------------------

    void MiddleButtonPansByTheMouseMovement() {
        TRig r;
        r.LargeMap();
        r.E.Viewport.SetScrollX(100);
        r.E.Viewport.SetScrollY(100);
        r.E.MapPress(TMouseButton::Middle, ssMiddle, 300, 200);
        // The map follows the mouse: 50 pixels to the left and 30 up raise the scroll by the same
        // amounts, from 100 to 150 and 130.
        r.E.MapMove(ssMiddle, 250, 170);
        QCOMPARE(r.E.Viewport.ScrollX, 150);
        QCOMPARE(r.E.Viewport.ScrollY, 130);
        // The grabbed cell stays the one under the mouse.
        QCOMPARE(r.E.State.CursorX, (300 + 100) / 32);
        QCOMPARE(r.E.State.CursorY, (200 + 100) / 16);
        QCOMPARE(r.E.StatusTexts[4], QStringLiteral("X:12 Y:18"));
        // The mouse moves 1750 pixels to the right, which would bring the scroll to -1600, far
        // beyond the bound.
        r.E.MapMove(ssMiddle, 2000, 200);
        QCOMPARE(r.E.Viewport.ScrollX, -320); // clamped
        r.E.MapRelease(TMouseButton::Middle, 0, 2000, 200);
        // Panning changes only the view, so it leaves no entry.
        QCOMPARE(r.E.History.Count(), 1);
    }

    void AutoScrollNearTheEdge_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        // The margin is 20 pixels on each side of the 640 x 480 view, with 20 itself included. On
        // the right it therefore starts at 620.
        QTest::newRow("left edge at 20") << int(ssLeft) << 20 << 240 << -30 << 0;
        QTest::newRow("21 does not scroll") << int(ssLeft) << 21 << 240 << 0 << 0;
        QTest::newRow("right edge") << int(ssLeft) << 620 << 240 << 30 << 0;
        // Outside the view the step remains 30; it does not grow with the distance.
        QTest::newRow("outside right") << int(ssLeft) << 700 << 240 << 30 << 0;
        QTest::newRow("top") << int(ssLeft) << 300 << 0 << 0 << -30;
        // Each axis is decided by itself, so a corner scrolls both ways at once.
        QTest::newRow("bottom right corner") << int(ssLeft) << 639 << 479 << 30 << 30;
        QTest::newRow("no button held") << 0 << 5 << 240 << 0 << 0;
        QTest::newRow("middle button held") << int(ssMiddle) << 5 << 240 << 0 << 0;
    }
    void AutoScrollNearTheEdge() {
        QFETCH(int, buttons);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, dx);
        QFETCH(int, dy);
        TRig r;
        r.LargeMap();
        r.E.Viewport.SetScrollX(200);
        r.E.Viewport.SetScrollY(200);
        r.E.State.PanStartX = x; // a pan from here stays put
        r.E.State.PanStartY = y;
        r.E.State.DragAnchorX = 200;
        r.E.State.DragAnchorY = 200;
        r.E.MapMove(TShiftState(buttons), x, y);
        // The step takes no arguments: it works with the position and the buttons of the last
        // move, which is why the move has to come first.
        r.E.AutoScrollStep();
        QCOMPARE(r.E.Viewport.ScrollX, 200 + dx);
        QCOMPARE(r.E.Viewport.ScrollY, 200 + dy);
    }

    void AutoScrollStopsAtTheBoundAndTheStrokeFollows() {
        TRig r;
        r.LargeMap();
        r.Mode(TCmd::Pen, 54);
        r.E.Viewport.SetScrollX(64);
        r.User.Press(5, 5);
        // Pixel 10 is within the margin at the left edge. With the scroll at 64 it lies over (10 +
        // 64) / 32, which is column 2.
        r.E.MapMove(ssLeft, 10, r.User.Y(5));
        QCOMPARE(r.E.Map.GetBrick(2, 5), uint8_t(54));
        r.E.AutoScrollStep(); // 34: the stroke reaches column 1
        QCOMPARE(r.E.Map.GetBrick(1, 5), uint8_t(54));
        // Twenty more steps of 30 would go 600 pixels further, well past the bound. The stroke
        // reaches column 0 on the way and must survive the part left of the map, where there is no
        // cell to paint.
        for (int i = 0; i < 20; ++i)
            r.E.AutoScrollStep();
        QCOMPARE(r.E.Viewport.ScrollX, -320);
        QCOMPARE(r.E.Map.GetBrick(0, 5), uint8_t(54));
    }

    void UpdateViewportCentresTheDefaultMap() {
        TRig r;
        r.E.UpdateViewport(800, 600);
        // The default map measures 20 x 32 = 640 by 30 x 16 = 480 pixels. Half of what is missing
        // to the view size gives the scroll: (640 - 800) / 2 = -80 and (480 - 600) / 2 = -60.
        QCOMPARE(r.E.Viewport.ScrollX, -80);
        QCOMPARE(r.E.Viewport.ScrollY, -60);
        QCOMPARE(r.E.Viewport.CellWidth, 32);
        QCOMPARE(r.E.Viewport.CellHeight, 16);
        QCOMPARE(r.E.Viewport.MapColumns, 20);
        QCOMPARE(r.E.Viewport.MapRows, 30);
    }
};

QTEST_GUILESS_MAIN(TstEditorInput)
#include "tst_EditorInput.moc"
