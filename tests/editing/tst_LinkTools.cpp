// Tests of following links and of the links the editor puts in the view's
// overlay: Go to Target and Go to Sources with their cycles, a teleport's
// destination, Go to Cell, the links of the selection and of the object
// under the mouse, Show Links, and no link left for a deleted object or
// after Undo.
#include "EditorDriver.h"
#include "MapLinks.h"

#include <QTest>

namespace {

// Sets one property and then sorts the list, because Go to Target and Go to Sources are checked
// below against an exact order of objects. The returned pointer is still used after later calls
// have sorted the map again.
TMapObject* Wired(TEditorDriver& d, int kind, int x, int y, int prop, int value) {
    TMapObject* o = d.AddObject(kind, x, y);
    o->SetProp(prop, value);
    d.E.Map.SortObjects();
    return o;
}

// Whether the cells lie wholly in the view.
bool InView(const TEditor& e, const TCellRect& cells) {
    // The rectangle's right and bottom lie one past its last pixel, so an object that touches the
    // edge of the view still counts as inside; hence <= and not <.
    const TViewRect v = e.Viewport.CellRectToScreen(cells);
    return v.Left >= 0 && v.Top >= 0 && v.Right <= e.Viewport.ViewWidth &&
           v.Bottom <= e.Viewport.ViewHeight;
}

// Every link the overlay holds joins objects of the map.
bool LinksJoinLiveObjects(const TEditor& e) {
    // A link's To is null when no object carries the name its From aims at. From must be in the
    // map in either case.
    for (const TMapLink& link : e.Overlay().Links)
        if (e.Map.IndexOfObject(link.From) < 0 || (link.To && e.Map.IndexOfObject(link.To) < 0))
            return false;
    return true;
}

} // namespace

class TstLinkTools : public QObject {
    Q_OBJECT
private slots:
    // The first press selects all doors with the button's number, the next ones a single door at a
    // time: near, far, then near again. The door at (100, 70) starts 3200 pixels from the map's
    // left edge, so showing it takes a scroll in any view narrower than that.
    void goToTargetSelectsAllThenEachInTurn() {
        TEditorDriver d(120, 80);
        TMapObject* button = Wired(d, okButton, 2, 2, propTarget, 3);
        TMapObject* near = Wired(d, okDoor, 5, 4, propTargetName, 3);
        TMapObject* far = Wired(d, okDoor, 100, 70, propTargetName, 3);
        // A door of another number, which has to stay out of the selection.
        Wired(d, okDoor, 50, 50, propTargetName, 4);
        d.Click(2, 2);
        QCOMPARE(d.E.State.Selection, std::vector<TMapObject*>{button});
        QVERIFY(d.Enabled(TCmd::GoToTarget));
        QVERIFY(!d.Enabled(TCmd::GoToSources));
        const std::vector<TMapObject*> both{near, far};
        QVERIFY(d.Run(TCmd::GoToTarget));
        QCOMPARE(d.E.State.Selection, both);
        QCOMPARE(d.E.State.PrimaryObject, near);
        // The doors are selected now and have no targets of their own, so this press works only if
        // the editor remembers the button the cycle began at.
        QVERIFY(d.Run(TCmd::GoToTarget));
        QCOMPARE(d.E.State.Selection, std::vector<TMapObject*>{near});
        QVERIFY(InView(d.E, near->GetRect()));
        QVERIFY(d.Run(TCmd::GoToTarget));
        QCOMPARE(d.E.State.Selection, std::vector<TMapObject*>{far});
        QVERIFY(InView(d.E, far->GetRect()));
        // After the last door the cycle returns to the first one, not to the step that selects
        // both.
        QVERIFY(d.Run(TCmd::GoToTarget));
        QCOMPARE(d.E.State.Selection, std::vector<TMapObject*>{near});
        // The property grid and the commands follow the selection.
        QVERIFY(d.RowOf("targetname") >= 0);
        // The button opens the door now selected, so the way back is open, while for the button
        // itself it was off.
        QVERIFY(d.Enabled(TCmd::GoToSources));
    }

    void goToSourcesSelectsWhatOpensADoor() {
        TEditorDriver d(120, 80);
        TMapObject* a = Wired(d, okButton, 90, 60, propTarget, 7);
        TMapObject* b = Wired(d, okTrigger, 95, 70, propTarget, 7);
        TMapObject* door = Wired(d, okDoor, 3, 3, propTargetName, 7);
        d.Click(3, 3);
        QCOMPARE(d.E.State.PrimaryObject, door);
        QVERIFY(d.Run(TCmd::GoToSources));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(d.E.State.Selection, (std::vector<TMapObject*>{a, b}));
        QVERIFY(d.Run(TCmd::GoToSources));
        QCOMPARE(d.E.State.Selection, std::vector<TMapObject*>{a});
        QVERIFY(InView(d.E, a->GetRect()));
        QVERIFY(d.Run(TCmd::GoToSources));
        QCOMPARE(d.E.State.Selection, std::vector<TMapObject*>{b});
    }

    // With a single target, selecting all and selecting the first give the same result, so the
    // cycle has no visible steps.
    void oneTargetIsSelectedAtEveryPress() {
        TEditorDriver d(60, 60);
        Wired(d, okButton, 2, 2, propTarget, 1);
        TMapObject* door = Wired(d, okDoor, 40, 40, propTargetName, 1);
        d.Click(2, 2);
        QVERIFY(d.Run(TCmd::GoToTarget));
        QCOMPARE(d.E.State.Selection, std::vector<TMapObject*>{door});
        // A door opens nothing: the cycle of one ends where it began.
        QVERIFY(d.Run(TCmd::GoToTarget));
        QCOMPARE(d.E.State.Selection, std::vector<TMapObject*>{door});
    }

    void goToTargetOnATeleportCentresItsDestination() {
        TEditorDriver d(200, 200);
        TMapObject* teleport = Wired(d, okTeleport, 3, 3, propGotoX, 150);
        // Wired sets one property, so the destination's row is set separately.
        teleport->SetProp(propGotoY, 120);
        d.Click(3, 3);
        QVERIFY(d.Enabled(TCmd::GoToTarget));
        QVERIFY(d.Run(TCmd::GoToTarget));
        const TViewport& s = d.E.Viewport;
        // The destination cell's middle is the view's middle.
        QCOMPARE(s.ViewX(150 * 32 + 16), s.ViewWidth / 2);
        // Cells are 32 x 16 pixels, so the middle of (150, 120) is map pixel (4816, 1928). The map
        // is 6400 x 3200 pixels, which leaves room around that point to centre it.
        QCOMPARE(s.ViewY(120 * 16 + 8), s.ViewHeight / 2);
        QCOMPARE(d.E.State.Selection, std::vector<TMapObject*>{teleport});
    }

    void goToIsOffWithoutLinksOrOutsideObjectMode() {
        TEditorDriver d;
        Wired(d, okButton, 2, 2, propTarget, 210); // a sound, not a door
        Wired(d, okAreaPush, 10, 10, propTarget, 1);
        d.Click(2, 2);
        QVERIFY(!d.Enabled(TCmd::GoToTarget));
        d.Click(10, 10);
        QVERIFY(!d.Enabled(TCmd::GoToTarget));
        QVERIFY(!d.Run(TCmd::GoToTarget));
        // Until now no door had the number 1. With a door and a button that match, the command is
        // on, so the check after Pen shows that the mode alone turns it off.
        Wired(d, okDoor, 20, 5, propTargetName, 1);
        Wired(d, okButton, 25, 5, propTarget, 1);
        d.Click(25, 5);
        QVERIFY(d.Enabled(TCmd::GoToTarget));
        d.Run(TCmd::Pen);
        QVERIFY(!d.Enabled(TCmd::GoToTarget));
    }

    void goToCellCentresItAndPutsTheCursorThere() {
        TEditorDriver d(200, 200);
        d.E.GoToCell(120, 90);
        QCOMPARE(d.E.State.CursorX, 120);
        QCOMPARE(d.E.State.CursorY, 90);
        const TViewport& s = d.E.Viewport;
        QCOMPARE(s.ViewX(120 * 32 + 16), s.ViewWidth / 2);
        QCOMPARE(s.ViewY(90 * 16 + 8), s.ViewHeight / 2);
        QCOMPARE(d.E.StatusTexts[4], QString("X:120 Y:90"));
        // Outside the map: its last cell.
        d.E.GoToCell(500, -3);
        // Each axis is clamped by itself: 500 becomes 199, the last of 200 columns, and -3 becomes
        // row 0.
        QCOMPARE(d.E.State.CursorX, 199);
        QCOMPARE(d.E.State.CursorY, 0);
    }

    void overlayHoldsTheLinksOfTheSelectionAndTheHovered() {
        TEditorDriver d(60, 40);
        TMapObject* button = Wired(d, okButton, 2, 2, propTarget, 1);
        TMapObject* door = Wired(d, okDoor, 10, 2, propTargetName, 1);
        TMapObject* trigger = Wired(d, okTrigger, 20, 20, propTarget, 2);
        d.Move(30, 30);
        QVERIFY(d.E.Overlay().Links.empty());
        d.Move(11, 2); // over the door: what opens it
        QCOMPARE(d.E.Overlay().Links, (std::vector<TMapLink>{{button, door}}));
        QCOMPARE(d.E.Overlay().HoveredObject, door);
        // The trigger aims at 2, which no door has, so its link has a null To. Moving the mouse
        // away leaves the selection as the one source of links.
        d.Click(20, 20);
        d.Move(30, 30);
        QCOMPARE(d.E.Overlay().Links, (std::vector<TMapLink>{{trigger, nullptr}}));
        // Every link under the switch, in any mode; it does not leave the mode.
        QVERIFY(d.Run(TCmd::ShowLinks));
        QCOMPARE(d.E.State.EditMode, emSelObj);
        // The button's link to the door and the trigger's broken one.
        QCOMPARE(d.E.Overlay().Links.size(), size_t(2));
        QVERIFY(d.E.Overlay().AllDestinations);
        d.Run(TCmd::Pen);
        QCOMPARE(d.E.Overlay().Links.size(), size_t(2));
        QVERIFY(d.E.Show().Links);
        // The second run turns the switch off, and in pen mode nothing else puts links in the
        // overlay.
        QVERIFY(d.Run(TCmd::ShowLinks));
        QVERIFY(d.E.Overlay().Links.empty());
    }

    void noLinkIsLeftForADeletedObjectOrAfterUndo() {
        TEditorDriver d(60, 40);
        Wired(d, okButton, 2, 2, propTarget, 1);
        Wired(d, okDoor, 10, 2, propTargetName, 1);
        // Restarts the history with both objects in the map, so that Undo after the Delete returns
        // to this state.
        d.E.ResetHistory();
        d.Run(TCmd::ShowLinks);
        QCOMPARE(d.E.Overlay().Links.size(), size_t(1));
        d.Click(10, 2);
        d.Run(TCmd::Delete);
        QCOMPARE(d.E.Map.ObjectCount(), 1);
        // The button still aims at 1, so its link stays, but without an end.
        QCOMPARE(d.E.Overlay().Links.size(), size_t(1));
        QVERIFY(!d.E.Overlay().Links.front().To); // broken now
        QVERIFY(LinksJoinLiveObjects(d.E));
        d.Run(TCmd::Undo);
        QCOMPARE(d.E.Overlay().Links.size(), size_t(1));
        QVERIFY(d.E.Overlay().Links.front().To);
        QVERIFY(LinksJoinLiveObjects(d.E));
        d.Run(TCmd::Redo);
        QVERIFY(LinksJoinLiveObjects(d.E));
    }

    void aCycleStartsAnewAfterUndo() {
        TEditorDriver d(60, 40);
        Wired(d, okButton, 2, 2, propTarget, 1);
        Wired(d, okDoor, 10, 2, propTargetName, 1);
        Wired(d, okDoor, 20, 2, propTargetName, 1);
        d.E.ResetHistory();
        d.Click(2, 2);
        d.Run(TCmd::GoToTarget);
        // The new button goes to the cursor's cell, (2, 2). Undo takes it away again, so the later
        // click there finds the first button.
        d.Run(TCmd::AddButton); // recorded, so there is something to undo
        d.Run(TCmd::Undo);
        QVERIFY(d.E.State.Selection.empty());
        QVERIFY(!d.Enabled(TCmd::GoToTarget));
        d.Click(2, 2);
        QVERIFY(d.Run(TCmd::GoToTarget));
        // Two doors mean the cycle began again with its first step; a cycle carried over the Undo
        // would have selected one.
        QCOMPARE(d.E.State.Selection.size(), size_t(2));
    }
};

// Runs the tests without an application object. The moc file is included because the Q_OBJECT
// class is declared in this source file.
QTEST_APPLESS_MAIN(TstLinkTools)

#include "tst_LinkTools.moc"
