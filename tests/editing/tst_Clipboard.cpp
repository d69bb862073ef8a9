// Tests of the editor's own clipboard, the block commands, the fill
// template and FillBorder, driven through the editor's commands and mouse.
#include "EditorDriver.h"
#include "MapFile.h"

#include <QImage>
#include <QTest>

using namespace kestrel;

namespace {

// Selects the objects at the given cells in this order (the first click
// selects, the others Shift-click).
void SelectInOrder(TEditorDriver& d, const QList<QPoint>& cells) {
    // Only index 0 goes without Shift; a plain click further on would start a new selection and
    // lose the cells picked before it.
    for (int i = 0; i < cells.size(); ++i)
        d.Click(cells[i].x(), cells[i].y(), i == 0 ? TShiftState(0) : TShiftState(ssShift));
}

// Lifts the block (x1, y1)-(x2, y2) with a rubber band in Pen mode.
void LiftBlock(TEditorDriver& d, int x1, int y1, int x2, int y2) {
    // Afterwards the mode is emBrickArray, the bricks are in State.FloatBricks and their cells in
    // the map are 0. Running Pen again drops the block into the map.
    d.Run(TCmd::Pen);
    d.Band(x1, y1, x2, y2);
}

QPoint At(const TMapObject* o) {
    return {o->X, o->Y};
}

// Emulates the window's New: the document cleared, history and state reset.
void NewMap(TEditorDriver& d) {
    // Nothing here touches the clipboard or the template, so the tests that call this can check
    // that both outlive the change of map.
    d.E.Map.Clear();
    d.E.Map.RemovePalette();
    d.E.ResetHistory();
    d.E.ResetEditorState();
    d.E.UpdateViewport(320, 160);
    d.E.RefreshEditorUI();
}

// Emulates the window's Open of another map: a 30 x 30 map holding one
// button is read into the document, then state and history are reset.
void OpenOtherMap(TEditorDriver& d) {
    // The other map is only a source of bytes: it is written out and read into the driver's own
    // document, so the document object, and with it the owner of later pastes, stays the same.
    TMap other;
    other.Resize(30, 30);
    TMapObject* button = other.AddObject();
    button->FromRecord(DefaultRecord(okButton));
    button->SetX(20);
    button->SetY(20);
    // ReadMapData has to return 0, which is success here. On failure QCOMPARE leaves this helper,
    // and the resets below are not run.
    QCOMPARE(ReadMapData(d.E.Map, WriteMapData(other)), 0);
    d.E.ResetEditorState();
    d.E.ResetHistory();
    d.E.UpdateViewport(320, 160);
    d.E.RefreshEditorUI();
}

// What a clipboard test copies: the edit mode it copies in.
enum TContent { cObjects = emSelObj, cLocation = emSelLoc, cBlock = emBrickArray };

} // namespace

// Lets QTest store TContent in a data column. The macro has to stand at global scope, hence after
// the unnamed namespace is closed.
Q_DECLARE_METATYPE(TContent)

class TestClipboard : public QObject {
    Q_OBJECT

private slots:
    // ---- Objects ----------------------------------------------------------

    void pastedObjectsKeepTheirArrangementAtTheCursor() {
        TEditorDriver d(40, 30);
        d.AddObject(okButton, 10, 5);
        d.AddObject(okButton, 12, 7);
        d.AddObject(okButton, 11, 4);
        SelectInOrder(d, {{10, 5}, {12, 7}, {11, 4}});
        QVERIFY(d.Run(TCmd::Copy));
        d.Move(30, 20);
        QVERIFY(d.Run(TCmd::Paste));
        QCOMPARE(d.E.Map.ObjectCount(), 6);
        // Appended in clipboard order, without a sort.
        TMapObject* a = d.E.Map.GetObject(3);
        TMapObject* b = d.E.Map.GetObject(4);
        TMapObject* c = d.E.Map.GetObject(5);
        // The top-left corner of the group's bounding box, (10, 4), lands on the cursor at (30,
        // 20), so each object moves by (20, 16): (10, 5) becomes (30, 21). No object needs to
        // stand on that corner itself.
        QCOMPARE(At(a), QPoint(30, 21));
        QCOMPARE(At(b), QPoint(32, 23));
        QCOMPARE(At(c), QPoint(31, 20));
        // The pasted objects replace the originals as the selection, and the first of them becomes
        // the primary object.
        QCOMPARE(d.E.State.Selection, (std::vector<TMapObject*>{a, b, c}));
        QCOMPARE(d.E.State.PrimaryObject, a);
        QCOMPARE(d.E.State.EditMode, emSelObj);
        QCOMPARE(d.LastCaption(), QString("Paste object"));
        QCOMPARE(d.RowNames().first(), QString("pos x"));
    }

    void objectsPastedNearTheEdgeAreEachPushedInside() {
        TEditorDriver d(20, 30);
        d.AddObject(okButton, 2, 5);
        d.AddObject(okButton, 4, 5);
        SelectInOrder(d, {{2, 5}, {4, 5}});
        d.Run(TCmd::Copy);
        d.Move(18, 10);
        d.Run(TCmd::Paste);
        // The map is 20 columns wide, so 19 is the last. The objects would land on columns 18 and
        // 20; only the second is pushed back, to 19, and the gap between them shrinks from 2 to 1.
        QCOMPARE(At(d.E.Map.GetObject(2)), QPoint(18, 10));
        QCOMPARE(At(d.E.Map.GetObject(3)), QPoint(19, 10));
    }

    void clipboardHoldsCopiesNotTheObjects() {
        TEditorDriver d;
        TMapObject* original = d.AddObject(okButton, 5, 5);
        original->SetProp(propWait, 300);
        d.Click(5, 5);
        d.Run(TCmd::Copy);
        // Changed after the copy: a clipboard that pointed at the object would now paste 900
        // instead of 300.
        original->SetProp(propWait, 900);
        QVERIFY(d.Run(TCmd::Delete));
        QCOMPARE(d.E.Map.ObjectCount(), 0);
        d.Move(8, 8);
        d.Run(TCmd::Paste);
        TMapObject* pasted = d.E.Map.GetObject(0);
        QCOMPARE(pasted->GetProp(propWait), 300);
        // The same check in the other direction: editing a pasted object must not reach the
        // clipboard, so the next paste gives 300 again and not 50.
        pasted->SetProp(propWait, 50);
        d.Move(9, 9);
        d.Run(TCmd::Paste);
        QCOMPARE(d.E.Map.GetObject(1)->GetProp(propWait), 300);
        QVERIFY(d.E.Map.GetObject(1)->GetOwner() == &d.E.Map);
    }

    void cutRemovesTheSelectionAndPastesItBack_data() {
        QTest::addColumn<TContent>("content");
        QTest::addColumn<QString>("caption");
        QTest::newRow("a door") << cObjects << "Delete object";
        // The trailing space is part of the caption, and the exact comparison in the test fails
        // without it.
        QTest::newRow("a location") << cLocation << "Delete location ";
    }
    void cutRemovesTheSelectionAndPastesItBack() {
        QFETCH(TContent, content);
        QFETCH(QString, caption);
        TEditorDriver d;
        if (content == cObjects) {
            d.AddObject(okDoor, 5, 5);
            d.Click(5, 5);
        } else {
            d.AddLocation(5, 5, "spot");
            // The click picks a location only in this mode, so the mode is switched first.
            d.Run(TCmd::SelectLocations);
            d.Click(5, 5);
        }
        QVERIFY(d.Enabled(TCmd::Cut));
        QVERIFY(d.Run(TCmd::Cut));
        // Neither count can be negative, so a sum of 0 shows that both kinds are gone whichever
        // row is running.
        QCOMPARE(d.E.Map.ObjectCount() + d.E.Map.LocationCount(), 0);
        QCOMPARE(d.LastCaption(), caption);
        QVERIFY(d.E.State.Selection.empty());
        QVERIFY(!d.E.State.SelLocation);
        // Cut depends on the selection, which is now empty, while Paste depends on the clipboard,
        // which has just been filled.
        QVERIFY(!d.Enabled(TCmd::Cut));
        QVERIFY(d.Enabled(TCmd::Paste));
        d.Move(7, 7);
        QVERIFY(d.Run(TCmd::Paste));
        if (content == cObjects) {
            QCOMPARE(d.E.Map.ObjectCount(), 1);
            QCOMPARE(int(d.E.Map.GetObject(0)->Kind), int(okDoor));
            QCOMPARE(At(d.E.Map.GetObject(0)), QPoint(7, 7));
        } else {
            QCOMPARE(d.E.Map.LocationCount(), 1);
            QCOMPARE(d.E.Map.GetLocation(0)->Text(), QString("spot"));
            QCOMPARE(QPoint(d.E.Map.GetLocation(0)->X, d.E.Map.GetLocation(0)->Y), QPoint(7, 7));
        }
    }

    void pastingObjectsDropsAFloatingBlockAfterTheirSnapshot() {
        TEditorDriver d;
        d.AddObject(okButton, 20, 20);
        d.Click(20, 20);
        d.Run(TCmd::Copy);
        d.E.Map.SetBrick(3, 3, 70);
        // The object copied above stays on the clipboard: lifting a block does not count as a
        // copy.
        LiftBlock(d, 3, 3, 3, 3);
        QCOMPARE(d.E.State.EditMode, emBrickArray);
        d.Run(TCmd::Paste);
        QCOMPARE(d.E.State.EditMode, emSelObj);
        const QStringList captions = d.Captions();
        // Only the last two steps matter here. The paste is recorded first, and the drop caused by
        // leaving block mode follows as a step of its own.
        QCOMPARE(captions.mid(captions.size() - 2), QStringList({"Paste object", "moved bricks"}));
        QCOMPARE(int(d.E.Map.GetBrick(3, 3)), 70);
    }

    void pasteNeverTakesTheMapPastTheObjectLimit() {
        TEditorDriver d;
        d.AddObject(okButton, 5, 5);
        d.AddObject(okButton, 6, 5);
        SelectInOrder(d, {{5, 5}, {6, 5}});
        d.Run(TCmd::Copy);
        // Leaves one free slot while the clipboard holds two objects, so the paste has to be
        // refused as a whole rather than add just one. The fillers go straight into the map and
        // leave the selection alone.
        while (d.E.Map.ObjectCount() < TMap::MaxObjects - 1)
            d.E.Map.AddObject()->FromRecord(DefaultRecord(okButton));
        const int snapshots = d.E.History.Count();
        const auto selection = d.E.State.Selection;
        d.Move(20, 20);
        d.Run(TCmd::Paste);
        QCOMPARE(d.E.Map.ObjectCount(), TMap::MaxObjects - 1);
        QCOMPARE(d.Host.ObjectLimitMessages, 1);
        // A refused paste leaves no trace: no new history step and the same selection as before.
        QCOMPARE(d.E.History.Count(), snapshots);
        QCOMPARE(d.E.State.Selection, selection);
        // With room for the whole group it goes in.
        d.E.Map.DeleteObject(d.E.Map.ObjectCount() - 1);
        // Two slots are free now, MaxObjects - 2 objects plus the pair gives exactly MaxObjects,
        // and the message count stays at 1.
        d.Run(TCmd::Paste);
        QCOMPARE(d.E.Map.ObjectCount(), TMap::MaxObjects);
        QCOMPARE(d.Host.ObjectLimitMessages, 1);
        QCOMPARE(d.LastCaption(), QString("Paste object"));
    }

    void pastingOrAddingEndsADragInProgress_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("a teleport pasted while an area is resized") << "paste teleport";
        QTest::newRow("a location pasted while an area is resized") << "paste location";
        QTest::newRow("a door added while an area is resized") << "add door";
        QTest::newRow("a location added while an area is resized") << "add location";
        QTest::newRow("a block pasted while an area is resized") << "paste block";
    }
    void pastingOrAddingEndsADragInProgress() {
        QFETCH(QString, action);
        TEditorDriver d;
        if (action == "paste teleport") {
            // The target column 17 marks this teleport, so the check at the end can tell that the
            // property was copied and that the drag did not alter it.
            d.AddObject(okTeleport, 20, 20)->SetProp(propGotoX, 17);
            d.Click(20, 20);
            d.Run(TCmd::Copy);
        } else if (action == "paste location") {
            d.AddLocation(20, 20, "spot");
            d.Run(TCmd::SelectLocations);
            d.Click(20, 20);
            d.Run(TCmd::Copy);
            // Back to object mode, since the area added below has to be selected by a click.
            d.Run(TCmd::SelectObjects);
        } else if (action == "paste block") {
            d.E.Map.SetBrick(2, 2, 77);
            LiftBlock(d, 2, 2, 3, 2);
            d.Run(TCmd::Copy);
            d.Run(TCmd::SelectObjects);
        }
        // Added after the copy, so the clipboard still holds the content of the row and not the
        // area.
        TMapObject* area = d.AddArea(10, 10, 4, 4);
        d.Click(11, 11);
        // Hold the right edge of the area, run the command, drag on.
        d.GrabPixel(d.PixelX(13, 29), d.PixelY(11));
        QVERIFY(d.E.State.Dragging);
        if (action.startsWith("paste"))
            QVERIFY(d.Run(TCmd::Paste));
        else
            QVERIFY(d.Run(action == "add door" ? TCmd::AddDoor : TCmd::AddLocation));
        QVERIFY(!d.E.State.Dragging);
        // Kept to show later that neither the move nor the release records another step.
        const QString caption = d.LastCaption();
        // The button is still reported as held, as it is when a command is run by key in mid-drag.
        // A drag that lived on would pull the area's right edge to column 16.
        d.Move(16, 12, ssLeft);
        d.ReleasePixel(d.PixelX(16), d.PixelY(12));
        // The corners are inclusive, so this is the original 4 x 4 area, unchanged.
        QCOMPARE(area->GetRect(), (TCellRect{10, 10, 13, 13}));
        QCOMPARE(d.LastCaption(), caption);
        if (action == "paste teleport") {
            TMapObject* pasted = d.E.State.PrimaryObject;
            QVERIFY(pasted && pasted->Kind == okTeleport);
            QCOMPARE(At(pasted), QPoint(13, 11));
            QCOMPARE(pasted->GetProp(propGotoX), 17);
        } else if (action == "paste block") {
            // The block floats with its top-left cell where the cursor was
            // at the paste: the button held from before does not drag it.
            QCOMPARE(d.E.State.EditMode, emBrickArray);
            // The 2 x 1 block covers (13, 11) to (14, 11). Had the move taken hold of it, it would
            // have left that place.
            QCOMPARE(QRect(QPoint(d.E.State.SelX1, d.E.State.SelY1),
                           QPoint(d.E.State.SelX2, d.E.State.SelY2)),
                     QRect(QPoint(13, 11), QPoint(14, 11)));
            QCOMPARE(int(d.E.State.FloatBricks.Get(0, 0)), 77);
        } else if (action == "add door") {
            QCOMPARE(At(d.E.State.PrimaryObject), QPoint(13, 11));
            // Position and length are both checked, as a drag that took hold of the new door could
            // change either.
            QCOMPARE(d.E.State.PrimaryObject->GetProp(propLength), 4);
        } else {
            QCOMPARE(QPoint(d.E.State.SelLocation->X, d.E.State.SelLocation->Y), QPoint(13, 11));
        }
    }

    // ---- Locations --------------------------------------------------------

    void pastedLocationHasTheTextAtTheCursorAndIsSelected() {
        TEditorDriver d;
        d.AddLocation(3, 3, "^1 red base");
        d.Run(TCmd::SelectLocations);
        d.Click(3, 3);
        QVERIFY(d.Run(TCmd::Copy));
        // Leaves location mode on purpose, so that the paste itself has to switch back to it for
        // the mode check below to hold.
        d.Run(TCmd::SelectObjects);
        d.Move(10, 12);
        QVERIFY(d.Run(TCmd::Paste));
        QCOMPARE(d.E.Map.LocationCount(), 2);
        // The pasted location is appended, so index 0 is still the original.
        TLocation* l = d.E.Map.GetLocation(1);
        QCOMPARE(l->Text(), QString("^1 red base"));
        QCOMPARE(QPoint(l->X, l->Y), QPoint(10, 12));
        QCOMPARE(d.E.State.SelLocation, l);
        QCOMPARE(d.E.State.EditMode, emSelLoc);
        QCOMPARE(d.LastCaption(), QString("Paste location"));
        QVERIFY(d.Enabled(TCmd::Undo));
        // The property rows must already show the pasted location: its cell, then its text with
        // the leading ^1 kept.
        QCOMPARE(d.E.PropValues, QStringList({"10", "12", "^1 red base"}));
    }

    // ---- Carrying content between maps -----------------------------------

    void clipboardSurvivesNewAndOpen_data() {
        QTest::addColumn<TContent>("content");
        QTest::addColumn<bool>("open");
        // Two ways to change the map times three kinds of content give six rows.
        for (const bool open : {false, true}) {
            const QString after = open ? " after opening a map" : " after New";
            QTest::newRow(qPrintable("objects" + after)) << cObjects << open;
            QTest::newRow(qPrintable("a location" + after)) << cLocation << open;
            QTest::newRow(qPrintable("a block" + after)) << cBlock << open;
        }
    }
    void clipboardSurvivesNewAndOpen() {
        QFETCH(TContent, content);
        QFETCH(bool, open);
        TEditorDriver d;
        switch (content) {
        case cObjects:
            d.AddObject(okTeleport, 5, 5)->SetProp(propGotoX, 17);
            d.Click(5, 5);
            break;
        case cLocation:
            d.AddLocation(3, 3, "flag");
            d.Run(TCmd::SelectLocations);
            d.Click(3, 3);
            break;
        case cBlock:
            d.E.Map.SetBrick(2, 2, 77);
            // The block is still floating when the map is replaced, so this row also covers a
            // reset in the middle of a block edit.
            LiftBlock(d, 2, 2, 2, 2);
            break;
        }
        QVERIFY(d.Run(TCmd::Copy));
        if (open)
            OpenOtherMap(d);
        else
            NewMap(d);
        // The count before the paste, 0 after New and 1 for the button of the opened map, is also
        // the index the pasted object gets.
        const int objects = d.E.Map.ObjectCount();
        QCOMPARE(objects, open ? 1 : 0);
        QCOMPARE(d.E.Map.LocationCount(), 0);
        // The comparison works because the values of TContent are taken from the edit modes that
        // ClipKind holds.
        QCOMPARE(int(d.E.State.ClipKind), int(content));
        QVERIFY(d.Enabled(TCmd::Paste));
        d.Move(3, 4);
        QVERIFY(d.Run(TCmd::Paste));
        switch (content) {
        case cObjects: {
            QCOMPARE(d.E.Map.ObjectCount(), objects + 1);
            const TMapObject* pasted = d.E.Map.GetObject(objects);
            QCOMPARE(At(pasted), QPoint(3, 4));
            QCOMPARE(pasted->GetProp(propGotoX), 17);
            // The copy was made before the change of map, yet it has to belong to the document it
            // is pasted into.
            QVERIFY(pasted->GetOwner() == &d.E.Map);
            QCOMPARE(d.LastCaption(), QString("Paste object"));
            break;
        }
        case cLocation:
            QCOMPARE(d.E.Map.LocationCount(), 1);
            QCOMPARE(d.E.Map.GetLocation(0)->Text(), QString("flag"));
            QCOMPARE(QPoint(d.E.Map.GetLocation(0)->X, d.E.Map.GetLocation(0)->Y), QPoint(3, 4));
            QCOMPARE(d.LastCaption(), QString("Paste location"));
            break;
        case cBlock:
            QCOMPARE(d.E.State.EditMode, emBrickArray);
            // A pasted block only floats. Pen drops it, and only then can the brick be read from
            // the map.
            d.Run(TCmd::Pen);
            QCOMPARE(int(d.E.Map.GetBrick(3, 4)), 77);
            QCOMPARE(d.LastCaption(), QString("moved bricks"));
            break;
        }
    }

    void eachCopyDecidesWhatPasteGives() {
        TEditorDriver d;
        d.AddObject(okButton, 5, 5);
        d.AddLocation(8, 8, "spot");
        d.E.Map.SetBrick(2, 2, 77);
        d.Click(5, 5);
        d.Run(TCmd::Copy);
        d.Run(TCmd::SelectLocations);
        d.Click(8, 8);
        d.Run(TCmd::Copy);
        // The last copy sets ClipKind, and that alone picks what Paste gives; the object copied
        // earlier is still stored.
        QCOMPARE(int(d.E.State.ClipKind), int(cLocation));
        d.Move(20, 20);
        d.Run(TCmd::Paste);
        QCOMPARE(d.E.Map.LocationCount(), 2);
        QCOMPARE(d.E.Map.ObjectCount(), 1);
        // The objects stay stored but a block copied now is what is pasted.
        QCOMPARE(d.E.State.ClipObjects.size(), size_t(1));
        LiftBlock(d, 2, 2, 2, 2);
        d.Run(TCmd::Copy);
        // Drops the lifted block first, so the one floating after the paste must have come from
        // the clipboard.
        d.Run(TCmd::Pen);
        d.Move(15, 15);
        d.Run(TCmd::Paste);
        QCOMPARE(d.E.State.EditMode, emBrickArray);
        QCOMPARE(d.E.Map.ObjectCount(), 1);
        QCOMPARE(d.E.Map.LocationCount(), 2);
        QCOMPARE(int(d.E.State.FloatBricks.Get(0, 0)), 77);
        QVERIFY(d.E.State.ClipLocation);
    }

    // ---- Blocks -----------------------------------------------------------

    void copyNeedsASelection() {
        TEditorDriver d;
        d.Run(TCmd::Pen);
        // Run gives false for a command that is not available: Pen mode has nothing to copy, and
        // object mode has no selection yet. ClipKind therefore stays ClipEmpty, which keeps Paste
        // disabled too.
        QVERIFY(!d.Run(TCmd::Copy));
        d.Run(TCmd::SelectObjects);
        QVERIFY(!d.Run(TCmd::Copy));
        QCOMPARE(int(d.E.State.ClipKind), int(ClipEmpty));
        QVERIFY(!d.Enabled(TCmd::Paste));
        QVERIFY(!d.Run(TCmd::Paste));
    }

    void deletingAMovedBlockLeavesTheCellsUnderIt_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("lifted");
        QTest::newRow("Delete of a lifted block") << "Delete" << true;
        QTest::newRow("Cut of a lifted block") << "Cut" << true;
        QTest::newRow("Delete of a pasted block") << "Delete" << false;
        QTest::newRow("Cut of a pasted block") << "Cut" << false;
    }
    // A 2 x 1 block dragged onto a wall of other bricks and deleted: the
    // wall stays, the lifted cells stay empty, and one step is recorded (a
    // pasted block, which took nothing from the map, records none).
    void deletingAMovedBlockLeavesTheCellsUnderIt() {
        QFETCH(QString, command);
        QFETCH(bool, lifted);
        TEditorDriver d;
        d.E.Map.SetBrick(2, 2, 61);
        d.E.Map.SetBrick(3, 2, 62);
        for (int x = 8; x <= 11; ++x)
            d.E.Map.SetBrick(x, 6, 90);
        // Makes the map with its wall the single starting step, so the counts below are 1 for no
        // new step and 2 for one.
        d.E.ResetHistory();
        LiftBlock(d, 2, 2, 3, 2);
        if (!lifted) {
            d.Run(TCmd::Copy);
            d.Run(TCmd::Undo); // the lift taken back: the map as it was
            d.Move(5, 9);
            d.Run(TCmd::Paste);
        }
        // The drag must start on the block: its top-left cell is (2, 2) when lifted and (5, 9)
        // when pasted. Dropping that cell on (9, 6) puts the block over columns 9 and 10, with
        // wall on both sides.
        const int from = lifted ? 2 : 5;
        d.Drag(from, lifted ? 2 : 9, 9, 6);
        QCOMPARE(d.E.State.SelX1, 9);
        QCOMPARE(d.E.State.SelY1, 6);
        QVERIFY(d.Run(command == QLatin1String("Cut") ? TCmd::Cut : TCmd::Delete));
        QCOMPARE(d.E.State.EditMode, emPen);
        for (int x = 8; x <= 11; ++x)
            QCOMPARE(int(d.E.Map.GetBrick(x, 6)), 90);
        // The lifted cells were emptied by the lift. In the pasted case the Undo put 61 and 62
        // back, and the paste took nothing from them.
        QCOMPARE(int(d.E.Map.GetBrick(2, 2)), lifted ? 0 : 61);
        QCOMPARE(int(d.E.Map.GetBrick(3, 2)), lifted ? 0 : 62);
        QCOMPARE(d.E.History.Count(), lifted ? 2 : 1);
        if (lifted)
            QCOMPARE(d.LastCaption(), QString("moved bricks"));
        // The map has to equal the current step, so that no change is left that Undo does not know
        // of.
        QVERIFY(MatchesSnapshot(d.E.Map, d.E.History, d.E.History.CurrentIndex()));
        if (command == QLatin1String("Cut")) {
            // Cut stores the block before it goes, at its full width and with its own bricks, not
            // those of the wall it floated over.
            QCOMPARE(d.E.State.ClipBricks.Width(), 2);
            QCOMPARE(int(d.E.State.ClipBricks.Get(0, 0)), 61);
        }
        if (lifted) {
            // A single Undo brings the lifted bricks back; the wall was never written to, so it
            // reads 90 as before.
            d.Run(TCmd::Undo);
            QCOMPARE(int(d.E.Map.GetBrick(2, 2)), 61);
            QCOMPARE(int(d.E.Map.GetBrick(9, 6)), 90);
        }
    }

    void cutBlockLeavesItsAreaEmptyAndPastesAtTheCursor() {
        TEditorDriver d;
        // The formula gives each cell its own brick: (2, 2) holds 60 + 2 + 20 = 82 and (4, 3)
        // holds 60 + 4 + 30 = 94. These two are looked for again at the corners after the paste.
        for (int x = 2; x <= 4; ++x)
            for (int y = 2; y <= 3; ++y)
                d.E.Map.SetBrick(x, y, uint8_t(60 + x + 10 * y));
        LiftBlock(d, 2, 2, 4, 3);
        QVERIFY(d.Run(TCmd::Cut));
        QCOMPARE(d.E.State.EditMode, emPen);
        QCOMPARE(d.LastCaption(), QString("moved bricks"));
        for (int x = 2; x <= 4; ++x)
            for (int y = 2; y <= 3; ++y)
                QCOMPARE(int(d.E.Map.GetBrick(x, y)), 0);
        const int snapshots = d.E.History.Count();
        d.Move(10, 10);
        QVERIFY(d.Run(TCmd::Paste));
        QCOMPARE(d.E.State.EditMode, emBrickArray);
        QCOMPARE(QRect(QPoint(d.E.State.SelX1, d.E.State.SelY1),
                       QPoint(d.E.State.SelX2, d.E.State.SelY2)),
                 QRect(QPoint(10, 10), QPoint(12, 11)));
        QCOMPARE(int(d.E.Map.GetBrick(10, 10)), 0); // not written until dropped
        // Floating is not yet a change to the map; the step is recorded when the block is dropped.
        QCOMPARE(d.E.History.Count(), snapshots);
        QVERIFY(d.Enabled(TCmd::FlipX));
        QCOMPARE(d.E.StatusTexts[0], QString("Select brick array"));
        d.Run(TCmd::Pen);
        // The opposite corners show that the block kept its size and its orientation.
        QCOMPARE(int(d.E.Map.GetBrick(10, 10)), 82);
        QCOMPARE(int(d.E.Map.GetBrick(12, 11)), 94);
        QCOMPARE(d.LastCaption(), QString("moved bricks"));
    }

    void pastedBlockWritesItsZeroCellsWhenDropped() {
        TEditorDriver d;
        d.E.Map.SetBrick(2, 2, 60); // block: 60, 0
        LiftBlock(d, 2, 2, 3, 2);
        d.Run(TCmd::Copy);
        d.Run(TCmd::Pen);
        // Both target cells are filled, so a drop that skipped the empty cell of the block would
        // leave 99 in (11, 10).
        d.E.Map.SetBrick(10, 10, 99);
        d.E.Map.SetBrick(11, 10, 99);
        d.Move(10, 10);
        d.Run(TCmd::Paste);
        // While the block floats, the map under it keeps its bricks.
        QCOMPARE(int(d.E.Map.GetBrick(11, 10)), 99);
        d.Run(TCmd::Pen);
        QCOMPARE(int(d.E.Map.GetBrick(10, 10)), 60);
        QCOMPARE(int(d.E.Map.GetBrick(11, 10)), 0);
    }

    void flipsMirrorTheBlockInPlace_data() {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<QPoint>("far"); // block cell where cell (0, 0) ends up
        QTest::newRow("Flip X swaps first and last columns") << true << QPoint(2, 0);
        QTest::newRow("Flip Y swaps first and last rows") << false << QPoint(0, 1);
    }
    void flipsMirrorTheBlockInPlace() {
        QFETCH(bool, horizontal);
        QFETCH(QPoint, far);
        TEditorDriver d;
        d.E.Map.SetBrick(2, 2, 61);
        d.E.Map.SetBrick(3, 2, 62);
        d.E.Map.SetBrick(4, 2, 63);
        d.E.Map.SetBrick(2, 3, 71);
        LiftBlock(d, 2, 2, 4, 3);
        const int snapshots = d.E.History.Count();
        QVERIFY(d.Run(horizontal ? TCmd::FlipX : TCmd::FlipY));
        // A reference, so it reads the live block as the flip left it.
        const TBrickGrid& block = d.E.State.FloatBricks;
        QCOMPARE(int(block.Get(far.x(), far.y())), 61);
        // Row 0 goes from 61 62 63 to 63 62 61. With an even width no column would stay in place,
        // which is why the block is three wide.
        if (horizontal) {
            QCOMPARE(int(block.Get(1, 0)), 62); // the middle column stays
            QCOMPARE(int(block.Get(0, 0)), 63);
        } else {
            // The 71 from the second row moves up to the first, in the same column.
            QCOMPARE(int(block.Get(0, 0)), 71);
        }
        QCOMPARE(QPoint(d.E.State.SelX2, d.E.State.SelY2), QPoint(4, 3));
        // The flip changes only the floating block, so neither the selected rectangle nor the
        // history moves.
        QCOMPARE(d.E.History.Count(), snapshots);
    }

    void blockCommandsAreDisabledOutsideBrickArrayMode() {
        TEditorDriver d;
        QVERIFY(!d.Run(TCmd::FlipX));
        QVERIFY(!d.Run(TCmd::FlipY));
        QVERIFY(!d.Run(TCmd::SetTemplate));
        // Disabled for another reason than the flips: no template has been set yet.
        QVERIFY(!d.Enabled(TCmd::UseTemplate));
    }

    // ---- Template ---------------------------------------------------------

    void templateRepeatsOverTheMapInFloodFill() {
        TEditorDriver d(20, 30);
        d.E.Map.SetBrick(0, 0, 60);
        d.E.Map.SetBrick(1, 0, 70);
        LiftBlock(d, 0, 0, 1, 0);
        QVERIFY(d.Run(TCmd::SetTemplate));
        // Setting a template also switches it on, without a separate UseTemplate command.
        QVERIFY(d.E.Command(TCmd::UseTemplate).Checked);
        QVERIFY(d.Enabled(TCmd::UseTemplate));
        QVERIFY(d.E.Map.UseTemplate());
        QCOMPARE(d.E.State.EditMode, emBrickArray); // the block keeps floating
        d.Run(TCmd::Fill);
        d.Click(5, 9);
        // The pattern is anchored at the map's origin and not at the clicked cell: even columns
        // get 60 and odd ones 70, so the clicked column 5 is 70. A repeat counted from the click
        // would swap the two.
        QCOMPARE(int(d.E.Map.GetBrick(4, 9)), 60);
        QCOMPARE(int(d.E.Map.GetBrick(5, 9)), 70);
        QCOMPARE(int(d.E.Map.GetBrick(18, 29)), 60);
        QCOMPARE(int(d.E.Map.GetBrick(19, 3)), 70);
        QCOMPARE(d.LastCaption(), QString("Fill"));
    }

    void useTemplateSwitchTurnsTheTemplateOff() {
        TEditorDriver d;
        d.E.Map.SetBrick(0, 0, 60);
        LiftBlock(d, 0, 0, 0, 0);
        d.Run(TCmd::SetTemplate);
        d.Run(TCmd::Pen);
        // SetTemplate has already switched the template on, so the first run turns it off and the
        // second turns it on again.
        QVERIFY(d.Run(TCmd::UseTemplate));
        QVERIFY(!d.E.Command(TCmd::UseTemplate).Checked);
        QVERIFY(!d.E.Map.UseTemplate());
        QVERIFY(d.Run(TCmd::UseTemplate));
        QVERIFY(d.E.Map.UseTemplate());
        // Switching off and on keeps the template's wrapping, without which it could not repeat
        // over the map.
        QVERIFY(d.E.State.Template.Wrap());
    }

    void templateSurvivesNewAndOpen_data() {
        QTest::addColumn<bool>("open");
        QTest::newRow("after New") << false;
        QTest::newRow("after opening a map") << true;
    }
    void templateSurvivesNewAndOpen() {
        QFETCH(bool, open);
        TEditorDriver d;
        d.E.Map.SetBrick(0, 0, 60);
        LiftBlock(d, 0, 0, 0, 0);
        d.Run(TCmd::SetTemplate);
        if (open)
            OpenOtherMap(d);
        else
            NewMap(d);
        QVERIFY(d.E.Map.UseTemplate());
        QVERIFY(d.E.Command(TCmd::UseTemplate).Checked);
        QVERIFY(d.Enabled(TCmd::UseTemplate));
        // The template is a single cell, so (7, 7) yields 60 only because the lookup wraps round.
        QCOMPARE(int(d.E.State.Template.Get(7, 7)), 60);
    }

    // ---- FillBorder -------------------------------------------------------

    void fillBorderPaintsAWallBrick_data() {
        QTest::addColumn<int>("brush");
        QTest::addColumn<int>("expected");
        // Bricks below 54 are raised to 54 before painting; 54 itself is the lowest value that is
        // kept.
        QTest::newRow("an item is raised to 54") << 5 << 54;
        QTest::newRow("empty is raised to 54") << 0 << 54;
        QTest::newRow("54 stays") << 54 << 54;
        QTest::newRow("a second-set wall stays") << 200 << 200;
    }
    void fillBorderPaintsAWallBrick() {
        QFETCH(int, brush);
        QFETCH(int, expected);
        TEditorDriver d(20, 30);
        d.E.State.Brush = uint8_t(brush);
        const int paints = d.Changes.PickerPaints;
        QVERIFY(d.Run(TCmd::FillBorder));
        QCOMPARE(int(d.E.State.Brush), expected);
        // The picker is repainted only when the brush really changed, so the rows with 54 and 200
        // must leave the counter alone.
        QCOMPARE(d.Changes.PickerPaints > paints, brush < 54);
        QCOMPARE(int(d.E.Map.GetBrick(0, 0)), expected);
        // On the 20 x 30 map column 19 and row 29 are the last ones. Together with (0, 0) the
        // cells sample the border, and (1, 1) just inside it must stay empty.
        QCOMPARE(int(d.E.Map.GetBrick(19, 15)), expected);
        QCOMPARE(int(d.E.Map.GetBrick(7, 29)), expected);
        QCOMPARE(int(d.E.Map.GetBrick(1, 1)), 0);
        QCOMPARE(d.LastCaption(), QString("fill border"));
    }

    void fillBorderKeepsAFloatingBlockFloating() {
        TEditorDriver d;
        d.E.Map.SetBrick(5, 5, 60);
        LiftBlock(d, 5, 5, 5, 5);
        d.E.State.Brush = 100;
        // The border is recorded as a step of its own, although other commands such as Pen would
        // drop the block first.
        QVERIFY(d.Run(TCmd::FillBorder));
        QCOMPARE(int(d.E.Map.GetBrick(0, 0)), 100);
        QCOMPARE(d.LastCaption(), QString("fill border"));
        QCOMPARE(d.E.State.EditMode, emBrickArray);
        QCOMPARE(int(d.E.State.FloatBricks.Get(0, 0)), 60);
        QCOMPARE(int(d.E.Map.GetBrick(5, 5)), 0); // lifted, not yet dropped
    }

    // ---- Paste Palette ----------------------------------------------------

    void pastePaletteFloatsTheTilesInReadingOrder() {
        TEditorDriver d;
        QVERIFY(!d.Enabled(TCmd::PastePalette));
        // The image has 4 x 3 = 12 places for tiles of 32 x 16 pixels, but the tile count of 10
        // leaves the last two unused.
        d.E.Map.SetPalette(QImage(4 * 32, 3 * 16, QImage::Format_RGB32));
        d.E.Map.Palette()->SetTileCount(10);
        // The palette was put straight into the map, so the picker and the command states have to
        // be brought up to date before Enabled is asked.
        d.E.RebuildPickerCustom();
        d.E.RefreshEditorUI();
        QVERIFY(d.Enabled(TCmd::PastePalette));
        const int snapshots = d.E.History.Count();
        d.Move(6, 7);
        QVERIFY(d.Run(TCmd::PastePalette));
        const TBrickGrid& block = d.E.State.FloatBricks;
        QCOMPARE(block.Width(), 4);
        QCOMPARE(block.Height(), 3);
        // Tile i goes to column i % 4 and row i / 4 as brick 54 + i: the last one, i = 9, is 63 at
        // (1, 2).
        for (int i = 0; i < 10; ++i)
            QCOMPARE(int(block.Get(i % 4, i / 4)), 54 + i);
        QCOMPARE(int(block.Get(2, 2)), 0);
        QCOMPARE(int(block.Get(3, 2)), 0);
        QCOMPARE(d.E.State.EditMode, emBrickArray);
        QCOMPARE(QPoint(d.E.State.SelX1, d.E.State.SelY1), QPoint(6, 7));
        // The far corner is inclusive: 6 + 4 - 1 = 9 and 7 + 3 - 1 = 9.
        QCOMPARE(QPoint(d.E.State.SelX2, d.E.State.SelY2), QPoint(9, 9));
        QCOMPARE(d.E.History.Count(), snapshots);
    }

    void pastePaletteDropsTheFloatingBlockWhereItWas() {
        TEditorDriver d;
        d.E.Map.SetPalette(QImage(2 * 32, 16, QImage::Format_RGB32));
        d.E.RebuildPickerCustom();
        d.E.Map.SetBrick(2, 2, 99);
        LiftBlock(d, 2, 2, 2, 2);
        // Taken after the lift, so only steps caused by the drop or the paste would show in the
        // later comparison.
        const int snapshots = d.E.History.Count();
        d.Move(10, 10);
        QVERIFY(d.Run(TCmd::PastePalette));
        QCOMPARE(int(d.E.Map.GetBrick(2, 2)), 99);
        // The new block floats over this cell and has not been written to it.
        QCOMPARE(int(d.E.Map.GetBrick(10, 10)), 0);
        QCOMPARE(d.E.History.Count(), snapshots); // back where it was: nothing changed
        // The floating block is now the palette's two tiles, no longer the lifted brick 99.
        QCOMPARE(int(d.E.State.FloatBricks.Get(0, 0)), 54);
        QCOMPARE(int(d.E.State.FloatBricks.Get(1, 0)), 55);
    }
};

// Creates a core application without a window system; the QImage palettes used above do not need
// one.
QTEST_GUILESS_MAIN(TestClipboard)
#include "tst_Clipboard.moc"
