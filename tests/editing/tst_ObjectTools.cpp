// Tests of object and location editing driven through the editor's mouse,
// key and command entry points: handles, selecting, dragging, resizing,
// teleport destinations, nudges, adding, deleting and rotating.
#include "EditorDriver.h"

#include <QTest>

using namespace kestrel;

namespace {

// A handle test point: a cell and the pixel offset inside it.
struct TPoint {
    // Cells are 32 x 16 pixels, so Dx runs from 0 to 31 and Dy from 0 to 15. An offset of 29
    // across is three pixels from the cell's right edge.
    int Column, Row, Dx, Dy;
};

// The eight parameter words of an object.
QList<int> Words(const TMapObject* o) {
    // Returns copies, so a list taken before an action can be compared with one taken after it.
    return {o->W1, o->W2, o->W3, o->W4, o->W5, o->W6, o->W7, o->W8};
}

} // namespace

// QtTest keeps the values of a data column in a QVariant, so the type must be known to the
// meta-type system. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TPoint)

class TestObjectTools : public QObject {
    Q_OBJECT

private slots:
    // ---- HandleAt ---------------------------------------------------------

    void handleAtFindsEdgesAndCornersWithinSixPixels_data() {
        // The expected numbers are 0 left, 1 top, 2 right, 3 bottom, then the corners 4 top-left,
        // 5 top-right, 6 bottom-right and 7 bottom-left. 254 means outside the object and 255 its
        // middle, where a press moves it.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("w6");
        QTest::addColumn<TPoint>("point");
        QTest::addColumn<int>("expected");
        // A 4 x 4 trigger covers columns 10..13 and rows 10..13.
        const int trigger = okTrigger;
        // Two pixels from both the left and the top edge: the corner wins over either edge.
        QTest::newRow("area top-left") << trigger << 10 << 10 << 0 << TPoint{10, 10, 2, 2} << 4;
        QTest::newRow("area top-right") << trigger << 10 << 10 << 0 << TPoint{13, 10, 29, 2} << 5;
        QTest::newRow("area bottom-right")
            << trigger << 10 << 10 << 0 << TPoint{13, 13, 29, 13} << 6;
        QTest::newRow("area bottom-left") << trigger << 10 << 10 << 0 << TPoint{10, 13, 2, 13} << 7;
        QTest::newRow("area left") << trigger << 10 << 10 << 0 << TPoint{10, 11, 2, 8} << 0;
        QTest::newRow("area top") << trigger << 10 << 10 << 0 << TPoint{11, 10, 16, 2} << 1;
        QTest::newRow("area right") << trigger << 10 << 10 << 0 << TPoint{13, 12, 29, 8} << 2;
        QTest::newRow("area bottom") << trigger << 10 << 10 << 0 << TPoint{12, 13, 16, 13} << 3;
        // The limit is exclusive: an offset of 6 from the left edge is already the middle, while 2
        // is a handle.
        QTest::newRow("area six pixels in is the middle")
            << trigger << 10 << 10 << 0 << TPoint{10, 11, 6, 8} << 255;
        QTest::newRow("area middle") << trigger << 10 << 10 << 0 << TPoint{11, 11, 16, 8} << 255;
        QTest::newRow("outside the area")
            << trigger << 10 << 10 << 0 << TPoint{9, 11, 30, 8} << 254;
        // An edge that lies on the map's first column or top row cannot be dragged outwards and
        // gives the middle instead.
        QTest::newRow("area on the first column has no left handle")
            << trigger << 0 << 10 << 0 << TPoint{0, 11, 2, 8} << 255;
        QTest::newRow("area on the top row has no top handle")
            << trigger << 10 << 0 << 0 << TPoint{11, 0, 16, 2} << 255;
        // A door of length 4 along x covers columns 10..13 of row 10.
        QTest::newRow("horizontal door near its top edge moves")
            << int(okDoor) << 10 << 10 << 0 << TPoint{11, 10, 16, 2} << 255;
        QTest::newRow("horizontal door near its left end")
            << int(okDoor) << 10 << 10 << 0 << TPoint{10, 10, 2, 8} << 0;
        // Near the top and the right edge at once, which would be a corner of an area. A door
        // stretches only along its length, so the end wins.
        QTest::newRow("horizontal door corner is its end")
            << int(okDoor) << 10 << 10 << 0 << TPoint{13, 10, 29, 2} << 2;
        // With W6 = 1 the door runs down, covering rows 10 to 13 of column 10, and its handles are
        // the top and bottom ends.
        QTest::newRow("vertical door near its top end")
            << int(okDoor) << 10 << 10 << 1 << TPoint{10, 10, 16, 2} << 1;
        QTest::newRow("vertical door near its left side moves")
            << int(okDoor) << 10 << 10 << 1 << TPoint{10, 11, 2, 8} << 255;
        QTest::newRow("vertical door near its bottom end")
            << int(okDoor) << 10 << 10 << 1 << TPoint{10, 13, 2, 13} << 3;
        // A door trigger with direction 1 (W6 = 2) lies along x.
        QTest::newRow("door trigger along x near its right end")
            << int(okDoorTrigger) << 10 << 10 << 2 << TPoint{13, 10, 29, 8} << 2;
        // Even far from the teleport the answer is 255 and not 254, so callers cannot use it to
        // tell whether the mouse is over one.
        QTest::newRow("teleport never has a handle, even far away")
            << int(okTeleport) << 10 << 10 << 0 << TPoint{30, 30, 0, 0} << 255;
        QTest::newRow("button never has a handle")
            << int(okButton) << 10 << 10 << 0 << TPoint{10, 10, 2, 2} << 255;
    }
    void handleAtFindsEdgesAndCornersWithinSixPixels() {
        QFETCH(int, kind);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, w6);
        QFETCH(TPoint, point);
        QFETCH(int, expected);
        TEditorDriver d;
        TMapObject* o = d.AddObject(kind, x, y);
        o->SetWord(6, uint16_t(w6));
        // Only the trigger needs a size here, its default being 2 x 2; a door is already 4 long.
        if (kind == okTrigger) {
            o->SetWord(1, 4);
            o->SetWord(2, 4);
        }
        // PixelX and PixelY add the view's offset to the cell, so the test does not depend on how
        // the map is scrolled.
        const int px = d.PixelX(point.Column, point.Dx);
        const int py = d.PixelY(point.Row, point.Dy);
        QCOMPARE(int(d.E.HandleAt(px, py, o)), expected);
    }

    void handleAtWithoutObjectIsOutside() {
        TEditorDriver d;
        QCOMPARE(int(d.E.HandleAt(0, 0, nullptr)), int(HandleOutside));
    }

    // ---- Selecting --------------------------------------------------------

    void pressOnButtonInsideTriggerSelectsTheButton() {
        TEditorDriver d;
        d.AddArea(10, 10, 4, 4);
        TMapObject* button = d.AddObject(okButton, 11, 11);
        // The button must come before the area that surrounds it, since the first object in the
        // list that covers a cell is the one found there.
        d.E.Map.SortObjects();
        d.Click(11, 11);
        QCOMPARE(d.E.State.Selection, std::vector<TMapObject*>{button});
        QCOMPARE(d.E.State.PrimaryObject, button);
        QCOMPARE(d.RowNames(),
                 QStringList({"pos x", "pos y", "wait", "target", "color", "shootable"}));
    }

    void pressWhereNoObjectIsDeselectsEverything() {
        TEditorDriver d;
        d.AddObject(okButton, 5, 5);
        d.Click(5, 5);
        // QCOMPARE needs both values to be of one type, hence the cast of the size.
        QCOMPARE(int(d.E.State.Selection.size()), 1);
        d.Click(20, 20);
        QVERIFY(d.E.State.Selection.empty());
        QVERIFY(!d.E.State.PrimaryObject);
        // The property grid has to empty together with the selection, or its rows would describe
        // an object no longer selected.
        QVERIFY(d.E.PropNames.empty());
    }

    void pressOnSelectedObjectDragsTheWholeSelection() {
        TEditorDriver d;
        TMapObject* a = d.AddObject(okButton, 5, 5);
        TMapObject* b = d.AddObject(okButton, 7, 5);
        TMapObject* c = d.AddObject(okButton, 9, 6);
        d.Click(5, 5);
        d.Click(7, 5, ssShift);
        d.Click(9, 6, ssShift);
        QCOMPARE(d.E.State.Selection, (std::vector<TMapObject*>{a, b, c}));
        // The press lands on b, which is selected already, so it must keep the other two. The drag
        // is one column and two rows, and each object moves by that much: a from (5, 5) to (6, 7),
        // c from (9, 6) to (10, 8).
        d.Drag(7, 5, 8, 7);
        QCOMPARE(d.E.State.Selection.size(), size_t(3));
        QCOMPARE(QPoint(a->X, a->Y), QPoint(6, 7));
        QCOMPARE(QPoint(b->X, b->Y), QPoint(8, 7));
        QCOMPARE(QPoint(c->X, c->Y), QPoint(10, 8));
        QCOMPARE(d.LastCaption(), QString("Moved object"));
    }

    void pressOnUnselectedObjectSelectsItAlone() {
        TEditorDriver d;
        d.AddObject(okButton, 5, 5);
        d.AddObject(okButton, 7, 5);
        TMapObject* c = d.AddObject(okButton, 9, 6);
        d.Click(5, 5);
        d.Click(7, 5, ssShift);
        // Without Shift a press on an object outside the selection replaces the selection.
        d.Click(9, 6);
        QCOMPARE(d.E.State.Selection, std::vector<TMapObject*>{c});
        QCOMPARE(d.E.State.PrimaryObject, c);
    }

    void shiftPressRemovesSelectedObjectAndDragMovesTheRest_data() {
        QTest::addColumn<int>("held"); // modifiers held while dragging on
        QTest::newRow("Shift let go") << 0;
        QTest::newRow("Shift held") << int(ssShift);
        QTest::newRow("Alt pressed on the way") << int(ssAlt);
    }
    void shiftPressRemovesSelectedObjectAndDragMovesTheRest() {
        QFETCH(int, held);
        TEditorDriver d;
        TMapObject* a = d.AddObject(okButton, 5, 5);
        TMapObject* b = d.AddObject(okButton, 7, 5);
        d.Click(5, 5);
        d.Click(7, 5, ssShift);
        // Counted after the selecting clicks, so the difference below is the drag's alone.
        const int snapshots = d.E.History.Count();
        // Shift+press on a, then drag on.
        d.Move(5, 5);
        // Shift on a selected object takes it out at the press. The drag that follows from its
        // cell then moves what remains: b goes three rows down and a stays.
        d.PressPixel(d.PixelX(5), d.PixelY(5), ssShift);
        d.Move(5, 8, TShiftState(ssLeft | held));
        // The left button is up by now, so the state carries only the modifiers.
        d.ReleasePixel(d.PixelX(5), d.PixelY(8), TShiftState(held));
        QCOMPARE(d.E.State.Selection, std::vector<TMapObject*>{b});
        QCOMPARE(d.E.State.PrimaryObject, b);
        QCOMPARE(QPoint(a->X, a->Y), QPoint(5, 5));
        QCOMPARE(QPoint(b->X, b->Y), QPoint(7, 8));
        // The move is recorded however the modifiers were held.
        QCOMPARE(d.E.History.Count(), snapshots + 1);
        QCOMPARE(d.LastCaption(), QString("Moved object"));
    }

    void shiftPressOnNothingChangesNothing() {
        TEditorDriver d;
        TMapObject* a = d.AddObject(okButton, 5, 5);
        d.Click(5, 5);
        // Shift keeps the selection where a plain press on an empty cell would clear it.
        d.Click(20, 20, ssShift);
        QCOMPARE(d.E.State.Selection, std::vector<TMapObject*>{a});
    }

    void bandSelectsOnlyObjectsWhollyInside_data() {
        QTest::addColumn<bool>("reversed");
        QTest::newRow("dragged down-right") << false;
        QTest::newRow("dragged up-left") << true;
    }
    void bandSelectsOnlyObjectsWhollyInside() {
        QFETCH(bool, reversed);
        TEditorDriver d;
        TMapObject* inside = d.AddObject(okButton, 6, 6);
        // A new trigger is 2 x 2, so this one fits in the band of 5 to 9, while the next one
        // reaches column and row 10 and is left out.
        TMapObject* area = d.AddObject(okTrigger, 7, 7); // 7..8 x 7..8
        d.AddObject(okTrigger, 9, 9);                    // 9..10: cut by the band
        d.AddObject(okButton, 20, 20);
        if (reversed)
            d.Band(9, 9, 5, 5);
        else
            d.Band(5, 5, 9, 9);
        std::vector<TMapObject*> expected;
        // The band selects in the order of the map's list, so the expected objects are collected
        // by walking that list rather than in the order they were added. The first of them becomes
        // the primary object.
        for (int i = 0; i < d.E.Map.ObjectCount(); ++i) {
            TMapObject* o = d.E.Map.GetObject(i);
            if (o == inside || o == area)
                expected.push_back(o);
        }
        QCOMPARE(d.E.State.Selection, expected);
        QCOMPARE(d.E.State.PrimaryObject, expected.front());
        QVERIFY(!d.E.State.BandActive);
    }

    // ---- Dragging and resizing --------------------------------------------

    void draggingTopLeftCornerGrowsAreaUpAndLeft() {
        TEditorDriver d;
        TMapObject* area = d.AddArea(10, 10, 4, 4);
        // Handles belong to the selected object, so the area is selected first, by a press in its
        // middle.
        d.Click(11, 11);
        QCOMPARE(d.E.State.PrimaryObject, area);
        const int px = d.PixelX(10, 2);
        const int py = d.PixelY(10, 2);
        // The mouse moves onto the corner before the press, as it would for a user, and the cursor
        // shape shows that the top-left handle was found.
        d.MovePixel(px, py);
        QCOMPARE(d.Host.Cursor, TCursorShape::SizeNWSE);
        d.PressPixel(px, py);
        d.Move(8, 7, ssLeft);
        d.ReleasePixel(d.PixelX(8), d.PixelY(7));
        // Only the dragged corner moved: the right and bottom edges are still at 13.
        QCOMPARE(area->GetRect(), (TCellRect{8, 7, 13, 13}));
        // A resize is recorded under the same caption as a move.
        QCOMPARE(d.LastCaption(), QString("Moved object"));
    }

    void resizeEdgesFollowTheCursor_data() {
        QTest::addColumn<QPoint>("anchor");
        QTest::addColumn<TPoint>("grip");
        QTest::addColumn<int>("toColumn");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<TCellRect>("expected");
        // A 5 x 3 trigger on a 20 x 30 map, anchored at (10, 10): columns
        // 10..14, rows 10..12.
        const QPoint middle(10, 10);
        QTest::newRow("right edge out")
            << middle << TPoint{14, 11, 29, 8} << 17 << 11 << TCellRect{10, 10, 17, 12};
        // Column 7 lies left of the anchor at 10. The width stops at one and the anchor stays.
        QTest::newRow("right edge past the left edge stays one wide")
            << middle << TPoint{14, 11, 29, 8} << 7 << 11 << TCellRect{10, 10, 10, 12};
        QTest::newRow("left edge in")
            << middle << TPoint{10, 11, 2, 8} << 12 << 11 << TCellRect{12, 10, 14, 12};
        // The left edge aims at 17, beyond the right edge at 14. The area shrinks to one column at
        // 10, where the left edge began, and not at 14 or 17.
        QTest::newRow("left edge three past the right edge stays at its column")
            << middle << TPoint{10, 11, 2, 8} << 17 << 11 << TCellRect{10, 10, 10, 12};
        QTest::newRow("bottom edge down")
            << middle << TPoint{12, 12, 16, 13} << 12 << 15 << TCellRect{10, 10, 14, 15};
        QTest::newRow("bottom-right corner")
            << middle << TPoint{14, 12, 29, 13} << 16 << 14 << TCellRect{10, 10, 16, 14};
        // The same rule for rows: aimed at 20, past the bottom at 12, the area ends one row high
        // at its old top.
        QTest::newRow("top edge past the bottom stays one high")
            << middle << TPoint{12, 10, 16, 2} << 12 << 20 << TCellRect{10, 10, 14, 10};
        // Against the right and bottom map edges: columns 15..19, rows 27..29.
        const QPoint corner(15, 27);
        // Column 17 with the old width of 5 would reach 21, past the last column 19. The area must
        // come out as 17 to 19, not be pushed back to 15 as a moved object would be.
        QTest::newRow("left edge in keeps the right edge on the last column")
            << corner << TPoint{15, 28, 2, 8} << 17 << 28 << TCellRect{17, 27, 19, 29};
        QTest::newRow("top edge down keeps the bottom edge on the last row")
            << corner << TPoint{17, 27, 16, 2} << 17 << 29 << TCellRect{15, 29, 19, 29};
        // Both axes at once: three columns and one row are cut off, and the opposite corner stays
        // at (19, 29).
        QTest::newRow("top-left corner in at the map's corner")
            << corner << TPoint{15, 27, 2, 2} << 18 << 28 << TCellRect{18, 28, 19, 29};
    }
    void resizeEdgesFollowTheCursor() {
        QFETCH(QPoint, anchor);
        QFETCH(TPoint, grip);
        QFETCH(int, toColumn);
        QFETCH(int, toRow);
        QFETCH(TCellRect, expected);
        TEditorDriver d(20, 30);
        TMapObject* area = d.AddArea(anchor.x(), anchor.y(), 5, 3);
        // Two columns and one row in from the anchor is the middle cell of a 5 x 3 area, clear of
        // the handles, so this press only selects.
        d.Click(anchor.x() + 2, anchor.y() + 1);
        QCOMPARE(d.E.State.PrimaryObject, area);
        d.GrabPixel(d.PixelX(grip.Column, grip.Dx), d.PixelY(grip.Row, grip.Dy));
        // The mouse reaches the target in a single jump, so the result has to come from the cell
        // under it and not from a number of small steps.
        d.Move(toColumn, toRow, ssLeft);
        d.ReleasePixel(d.PixelX(toColumn), d.PixelY(toRow));
        QCOMPARE(area->GetRect(), expected);
        QCOMPARE(d.LastCaption(), QString("Moved object"));
    }

    void horizontalDoorMovesByItsSidesAndResizesByItsEnds_data() {
        QTest::addColumn<TPoint>("grip");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QPoint>("anchor");
        QTest::addColumn<int>("length");
        // A door of length 4 covering columns 10..13 of row 10.
        QTest::newRow("near the top edge it moves")
            << TPoint{11, 10, 16, 2} << QPoint(11, 12) << QPoint(10, 12) << 4;
        QTest::newRow("near the bottom edge it moves")
            << TPoint{12, 10, 16, 13} << QPoint(12, 12) << QPoint(10, 12) << 4;
        // The right end stays at column 13, so the length becomes 13 - 8 + 1 = 6. The mouse also
        // goes one row down, which a resize along x ignores.
        QTest::newRow("near the left end it grows left")
            << TPoint{10, 10, 2, 8} << QPoint(8, 11) << QPoint(8, 10) << 6;
        // The left end stays at 10, giving 16 - 10 + 1 = 7; the row above is ignored too.
        QTest::newRow("near the right end it grows right")
            << TPoint{13, 10, 29, 8} << QPoint(16, 9) << QPoint(10, 10) << 7;
    }
    void horizontalDoorMovesByItsSidesAndResizesByItsEnds() {
        QFETCH(TPoint, grip);
        QFETCH(QPoint, to);
        QFETCH(QPoint, anchor);
        QFETCH(int, length);
        TEditorDriver d;
        TMapObject* door = d.AddObject(okDoor, 10, 10);
        d.Click(11, 10);
        d.GrabPixel(d.PixelX(grip.Column, grip.Dx), d.PixelY(grip.Row, grip.Dy));
        d.Move(to.x(), to.y(), ssLeft);
        d.ReleasePixel(d.PixelX(to.x()), d.PixelY(to.y()));
        QCOMPARE(QPoint(door->X, door->Y), anchor);
        QCOMPARE(door->GetProp(propLength), length);
        // A resize must not turn the door, even when the mouse leaves its row.
        QCOMPARE(door->GetProp(propOrientation), 0);
        QCOMPARE(d.LastCaption(), QString("Moved object"));
    }

    void pressAndReleaseInOneCellRecordsNothing() {
        TEditorDriver d;
        TMapObject* button = d.AddObject(okButton, 5, 5);
        const int before = d.E.History.Count();
        d.Click(5, 5);
        // The object is selected by now, so this press does start a drag, but one that ends in the
        // cell it began in.
        d.Drag(5, 5, 5, 5);
        QCOMPARE(d.E.History.Count(), before);
        QCOMPARE(d.E.State.PrimaryObject, button);
        // The same press dragged one cell on does record.
        d.Drag(5, 5, 6, 5);
        QCOMPARE(d.E.History.Count(), before + 1);
        QCOMPARE(button->X, 6);
    }

    void teleportMovedPastRightEdgeStopsOnLastColumn() {
        TEditorDriver d(20, 30);
        TMapObject* teleport = d.AddObject(okTeleport, 17, 10);
        d.Click(17, 10);
        d.Drag(17, 10, 19, 10);
        QCOMPARE(teleport->X, 19);
        // The key asks for column 20 on a map whose last column is 19, so the teleport stays.
        d.Key(vkRight);
        QCOMPARE(teleport->X, 19);
    }

    void groupPushedAgainstEdgeIsClampedObjectByObject() {
        TEditorDriver d(20, 30);
        TMapObject* a = d.AddObject(okButton, 15, 5);
        TMapObject* b = d.AddObject(okButton, 17, 5);
        d.Band(14, 4, 18, 6);
        QCOMPARE(d.E.State.Selection.size(), size_t(2));
        // Four columns to the right would put a at 19 and b at 21. Each is clamped by itself, so
        // both end at column 19 and the distance between them is lost.
        d.Drag(15, 5, 19, 5);
        QCOMPARE(a->X, 19);
        QCOMPARE(b->X, 19);
    }

    void resizedObjectsAreSortedAtTheRelease() {
        TEditorDriver d;
        TMapObject* grown = d.AddObject(okTrigger, 10, 10); // 2 x 2
        TMapObject* other = d.AddObject(okTrigger, 13, 13);
        other->SetWord(1, 3); // 3 x 3
        other->SetWord(2, 3);
        d.E.Map.SortObjects();
        // Smaller objects come first: 2 x 2 before 3 x 3.
        QCOMPARE(d.E.Map.IndexOfObject(grown), 0);
        d.Click(10, 10);
        // The bottom-right corner of the 2 x 2 trigger, which covers columns and rows 10 to 11.
        d.GrabPixel(d.PixelX(11, 29), d.PixelY(11, 13));
        d.Move(14, 14, ssLeft);
        d.ReleasePixel(d.PixelX(14), d.PixelY(14));
        QCOMPARE(grown->GetRect(), (TCellRect{10, 10, 14, 14}));
        // Now 5 x 5, the grown trigger has to go behind the 3 x 3 one. Both cover (14, 14), and
        // without the new sort a press there would still find the larger.
        QCOMPARE(d.E.Map.IndexOfObject(other), 0);
        QCOMPARE(d.E.Map.ObjectAt(14, 14), other);
    }

    // ---- Teleport destination ---------------------------------------------

    void altPressSetsTheDestinationOfEverySelectedTeleport_data() {
        QTest::addColumn<QList<int>>("kinds"); // selected in this order
        QTest::addColumn<bool>("sets");
        QTest::newRow("a teleport") << QList<int>{okTeleport} << true;
        QTest::newRow("a teleport and an area teleport")
            << QList<int>{okTeleport, okAreaTeleport} << true;
        QTest::newRow("an area teleport") << QList<int>{okAreaTeleport} << true;
        QTest::newRow("a button has no destination") << QList<int>{okButton} << false;
        // The destination is set only when every selected object has one; one button is enough to
        // leave the teleport alone too.
        QTest::newRow("a teleport and a button share none")
            << QList<int>{okTeleport, okButton} << false;
    }
    void altPressSetsTheDestinationOfEverySelectedTeleport() {
        QFETCH(QList<int>, kinds);
        QFETCH(bool, sets);
        TEditorDriver d;
        std::vector<TMapObject*> selected;
        for (int i = 0; i < kinds.size(); ++i) {
            // Six columns apart, so each click hits its own object. The first click selects and
            // the later ones add with Shift.
            selected.push_back(d.AddObject(kinds[i], 10 + 6 * i, 10));
            d.Click(10 + 6 * i, 10, i == 0 ? TShiftState(0) : TShiftState(ssShift));
        }
        QCOMPARE(d.E.State.Selection, selected);
        // All the parameter words are kept, so the rows that set nothing show that no other
        // parameter was written either.
        QList<QList<int>> before;
        for (const TMapObject* o : selected)
            before << Words(o);
        const int snapshots = d.E.History.Count();
        // An Alt press on an empty cell must not clear the selection, as a plain press there
        // would.
        d.Click(25, 30, ssAlt);
        QCOMPARE(d.E.State.Selection, selected);
        if (sets) {
            for (const TMapObject* o : selected)
                QCOMPARE(QPoint(o->GetProp(propGotoX), o->GetProp(propGotoY)), QPoint(25, 30));
            // One entry for the whole selection, however many teleports were changed.
            QCOMPARE(d.E.History.Count(), snapshots + 1);
            QCOMPARE(d.LastCaption(), QString("Moved Teleport destination"));
        } else {
            for (size_t i = 0; i < selected.size(); ++i)
                QCOMPARE(Words(selected[i]), before[int(i)]);
            QCOMPARE(d.E.History.Count(), snapshots);
        }
    }

    // ---- Nudging ----------------------------------------------------------

    void arrowKeysNudgeEverySelectedObjectAndRecordIt_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QPoint>("a");
        QTest::addColumn<QPoint>("b");
        // The first button is at column 0 and stays, while the second still moves from 5 to 4. One
        // object moving is enough for an entry.
        QTest::newRow("left stops at column 0") << int(vkLeft) << QPoint(0, 5) << QPoint(4, 6);
        QTest::newRow("up") << int(vkUp) << QPoint(0, 4) << QPoint(5, 5);
        QTest::newRow("right") << int(vkRight) << QPoint(1, 5) << QPoint(6, 6);
        QTest::newRow("down") << int(vkDown) << QPoint(0, 6) << QPoint(5, 7);
    }
    void arrowKeysNudgeEverySelectedObjectAndRecordIt() {
        QFETCH(int, key);
        QFETCH(QPoint, a);
        QFETCH(QPoint, b);
        TEditorDriver d;
        TMapObject* first = d.AddObject(okButton, 0, 5);
        TMapObject* second = d.AddObject(okButton, 5, 6);
        // Restarts the history with both buttons in place, so that the Undo below returns to these
        // positions.
        d.E.ResetHistory();
        d.Click(0, 5);
        d.Click(5, 6, ssShift);
        const int before = d.E.History.Count();
        d.Key(key);
        QCOMPARE(QPoint(first->X, first->Y), a);
        QCOMPARE(QPoint(second->X, second->Y), b);
        QCOMPARE(d.E.History.Count(), before + 1);
        QCOMPARE(d.LastCaption(), QString("Moved object"));
        // One Undo takes the nudge back.
        QVERIFY(d.Run(TCmd::Undo));
        // Asks the map again by cell instead of using the pointers from before the Undo.
        QVERIFY(d.E.Map.ObjectAt(0, 5) && d.E.Map.ObjectAt(5, 6));
        // The index counts from 0, so the last entry before the nudge has the index before - 1.
        QCOMPARE(d.E.History.CurrentIndex(), before - 1);
    }

    // Holding an arrow key, or pressing it again, on the same selection is
    // one step to undo; a nudge of another selection is a step of its own.
    void consecutiveNudgesOfOneSelectionMakeOneEntry() {
        TEditorDriver d;
        TMapObject* a = d.AddObject(okButton, 5, 5);
        TMapObject* b = d.AddObject(okButton, 9, 9);
        d.E.ResetHistory();
        d.Click(5, 5);
        for (int i = 0; i < 3; ++i)
            d.Key(vkRight);
        QCOMPARE(a->X, 8);
        // Three presses moved the button from 5 to 8 and left one entry after the starting one.
        QCOMPARE(d.Captions(), (QStringList{"current map", "Moved object"}));
        // Selecting another object ends the run of nudges, so the next key starts a new entry.
        d.Click(9, 9);
        d.Key(vkDown);
        d.Key(vkDown);
        QCOMPARE(b->Y, 11);
        QCOMPARE(d.Captions(), (QStringList{"current map", "Moved object", "Moved object"}));
        QVERIFY(d.Run(TCmd::Undo));
        // The first Undo takes back both steps down and leaves the other button at column 8.
        QVERIFY(d.E.Map.ObjectAt(9, 9) && d.E.Map.ObjectAt(8, 5));
        QVERIFY(d.Run(TCmd::Undo));
        // The second takes back the three steps right, which leads to the start of the history.
        QVERIFY(d.E.Map.ObjectAt(5, 5) && d.E.Map.ObjectAt(9, 9));
        QVERIFY(!d.Enabled(TCmd::Undo));
    }

    void nudgeKeepsThePositionRowsCurrent() {
        TEditorDriver d;
        d.AddObject(okButton, 5, 5);
        d.Click(5, 5);
        d.Key(vkRight);
        // The grid shows values as text, so a nudge has to refresh them; a stale row would still
        // say 5.
        QCOMPARE(d.E.PropValues.value(d.RowOf("pos x")), QString("6"));
    }

    // ---- Rotating ---------------------------------------------------------

    void rotateStepsDirectionOrFlipsOrientation_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("prop");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // A direction has four values and wraps from 3 to 0, while an orientation switches between
        // 0 and 1.
        QTest::newRow("door trigger direction 3 gives 0")
            << int(okDoorTrigger) << int(propDirection) << 3 << 0;
        QTest::newRow("door trigger direction 1 gives 2")
            << int(okDoorTrigger) << int(propDirection) << 1 << 2;
        QTest::newRow("area push direction 0 gives 1")
            << int(okAreaPush) << int(propDirection) << 0 << 1;
        QTest::newRow("door orientation 0 gives 1")
            << int(okDoor) << int(propOrientation) << 0 << 1;
        QTest::newRow("door orientation 1 gives 0")
            << int(okDoor) << int(propOrientation) << 1 << 0;
    }
    void rotateStepsDirectionOrFlipsOrientation() {
        QFETCH(int, kind);
        QFETCH(int, prop);
        QFETCH(int, before);
        QFETCH(int, after);
        TEditorDriver d;
        TMapObject* o = d.AddObject(kind, 10, 10);
        o->SetProp(prop, before);
        d.Click(10, 10);
        QVERIFY(d.Enabled(TCmd::Rotate));
        const int snapshots = d.E.History.Count();
        QVERIFY(d.Run(TCmd::Rotate));
        QCOMPARE(o->GetProp(prop), after);
        QCOMPARE(d.E.History.Count(), snapshots + 1);
        QCOMPARE(d.LastCaption(), QString("Rotate"));
        // The row is looked up by the property's own name, so the grid must show the new value as
        // well.
        QCOMPARE(d.E.PropValues.value(d.RowOf(PropInfo(prop).Name)), QString::number(after));
    }

    void rotateTurnsEachSelectedObjectByItsOwnProperty() {
        TEditorDriver d;
        TMapObject* door = d.AddObject(okDoor, 5, 5);
        TMapObject* doorTrigger = d.AddObject(okDoorTrigger, 5, 10);
        doorTrigger->SetProp(propDirection, 1);
        d.Click(5, 5);
        d.Click(5, 10, ssShift);
        // The grid offers orientation and no direction here, so Rotate cannot go by the rows
        // shown: the door flips its orientation, and the door trigger steps its direction from 1
        // to 2.
        QCOMPARE(d.RowNames(), QStringList({"pos x", "pos y", "orientation", "length"}));
        QVERIFY(d.Run(TCmd::Rotate));
        QCOMPARE(door->GetProp(propOrientation), 1);
        QCOMPARE(doorTrigger->GetProp(propDirection), 2);
    }

    void rotateIsDisabledForObjectsWithoutDirection() {
        TEditorDriver d;
        d.AddObject(okButton, 10, 10);
        d.Click(10, 10);
        QVERIFY(!d.Enabled(TCmd::Rotate));
        // Run returns false for a command that is disabled.
        QVERIFY(!d.Run(TCmd::Rotate));
    }

    // ---- Adding -----------------------------------------------------------

    void addedObjectIsClampedToTheMap_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QPoint>("expected");
        // A new door is 4 long, so the last column it fits at is 20 - 4 = 16.
        QTest::newRow("door at column 18 of 20 goes to 16")
            << int(okDoor) << QPoint(18, 5) << QPoint(16, 5);
        QTest::newRow("teleport reaches the last column")
            << int(okTeleport) << QPoint(19, 29) << QPoint(19, 29);
        // A new area is 2 x 2, so it goes back one column and one row to end exactly at the
        // corner.
        QTest::newRow("area pain at the corner")
            << int(okAreaPain) << QPoint(19, 29) << QPoint(18, 28);
        QTest::newRow("trigger inside stays") << int(okTrigger) << QPoint(3, 4) << QPoint(3, 4);
    }
    void addedObjectIsClampedToTheMap() {
        QFETCH(int, kind);
        QFETCH(QPoint, cursor);
        QFETCH(QPoint, expected);
        TEditorDriver d(20, 30);
        d.Move(cursor.x(), cursor.y());
        // The Add commands must stand in the same order as the object kinds, which count from 1.
        // The check of Kind below catches a command that adds another one.
        QVERIFY(d.Run(TCmd(int(TCmd::AddTeleport) + kind - 1)));
        QCOMPARE(d.E.Map.ObjectCount(), 1);
        TMapObject* o = d.E.Map.GetObject(0);
        QCOMPARE(int(o->Kind), kind);
        QCOMPARE(QPoint(o->X, o->Y), expected);
        QCOMPARE(d.E.State.Selection, std::vector<TMapObject*>{o});
        QCOMPARE(d.E.State.EditMode, emSelObj);
        QCOMPARE(d.LastCaption(), QString("Add Object"));
        QVERIFY(!d.E.PropNames.empty());
    }

    void addingAnObjectLeavesBrickModeForObjectMode() {
        TEditorDriver d;
        d.Run(TCmd::Pen);
        // The cursor's cell is where a new object is placed.
        d.Move(4, 4);
        d.Run(TCmd::AddTrigger);
        QCOMPARE(d.E.State.EditMode, emSelObj);
        QVERIFY(d.E.Command(TCmd::SelectObjects).Checked);
        QVERIFY(!d.E.Command(TCmd::Pen).Checked);
    }

    void addedObjectIsSortedIntoTheList() {
        TEditorDriver d;
        d.AddObject(okTrigger, 10, 10);
        d.Move(11, 11);
        d.Run(TCmd::AddButton);
        // Added last, the button still comes first in the list, ahead of the 2 x 2 trigger that
        // covers its cell. Otherwise a press on the button would find the trigger.
        QCOMPARE(int(d.E.Map.GetObject(0)->Kind), int(okButton));
        QCOMPARE(d.E.Map.ObjectAt(11, 11), d.E.State.PrimaryObject);
    }

    void theMapNeverTakesA256thObject() {
        TEditorDriver d;
        // Fills the map directly and not through the editor, which leaves no entries in the
        // history.
        for (int i = 0; i < TMap::MaxObjects; ++i)
            d.E.Map.AddObject()->FromRecord(DefaultRecord(okButton));
        const int snapshots = d.E.History.Count();
        d.Move(3, 3);
        d.Run(TCmd::AddTeleport);
        QCOMPARE(d.E.Map.ObjectCount(), TMap::MaxObjects);
        // The refusal tells the user once and leaves the map, the history and the selection as
        // they were.
        QCOMPARE(d.Host.ObjectLimitMessages, 1);
        QCOMPARE(d.E.History.Count(), snapshots);
        QVERIFY(d.E.State.Selection.empty());
    }

    void addedLocationIsNamedSelectedAndInLocationMode() {
        TEditorDriver d;
        d.Move(7, 9);
        QVERIFY(d.Run(TCmd::AddLocation));
        QCOMPARE(d.E.Map.LocationCount(), 1);
        TLocation* l = d.E.Map.GetLocation(0);
        QCOMPARE(l->Text(), QString("Location"));
        QCOMPARE(QPoint(l->X, l->Y), QPoint(7, 9));
        // The new location is selected and the mode switches with it, so it can be edited or
        // nudged at once.
        QCOMPARE(d.E.State.SelLocation, l);
        QCOMPARE(d.E.State.EditMode, emSelLoc);
        QCOMPARE(d.LastCaption(), QString("Add Location"));
        QVERIFY(d.Enabled(TCmd::Undo));
        QCOMPARE(d.RowNames(), QStringList({"pos x", "pos y", "text"}));
    }

    // ---- Deleting ---------------------------------------------------------

    void deleteRemovesTheSelectedObjects() {
        TEditorDriver d;
        d.AddObject(okButton, 5, 5);
        d.AddObject(okButton, 7, 5);
        TMapObject* kept = d.AddObject(okButton, 9, 5);
        d.Click(5, 5);
        d.Click(7, 5, ssShift);
        QVERIFY(d.Run(TCmd::Delete));
        QCOMPARE(d.E.Map.ObjectCount(), 1);
        // The object that was not selected is kept itself, not replaced by a copy.
        QCOMPARE(d.E.Map.GetObject(0), kept);
        QVERIFY(d.E.State.Selection.empty());
        QVERIFY(!d.E.State.PrimaryObject);
        QVERIFY(d.E.PropNames.empty());
        QCOMPARE(d.LastCaption(), QString("Delete object"));
        QVERIFY(!d.Enabled(TCmd::Delete));
    }

    void deleteDuringDragLeavesNothingToDrag_data() {
        QTest::addColumn<bool>("location");
        QTest::addColumn<QString>("caption");
        QTest::newRow("resizing an area") << false << "Delete object";
        QTest::newRow("dragging a location") << true << "Delete location ";
    }
    void deleteDuringDragLeavesNothingToDrag() {
        QFETCH(bool, location);
        QFETCH(QString, caption);
        TEditorDriver d;
        if (location) {
            d.AddLocation(13, 11, "spot");
            // In location mode the first press only selects. This click lets the later press on
            // the same cell start a drag.
            d.Run(TCmd::SelectLocations);
            d.Click(13, 11);
        } else {
            d.AddArea(10, 10, 4, 4);
            d.Click(11, 11);
        }
        // A press on the right edge of the area or on the selected location.
        d.GrabPixel(d.PixelX(13, 29), d.PixelY(11));
        QVERIFY(d.E.State.Dragging);
        // The button is still held. Delete has to end the drag, or the next mouse move would act
        // on an object that no longer exists.
        QVERIFY(d.Run(TCmd::Delete));
        QVERIFY(!d.E.State.Dragging);
        // The rest of the gesture, which must now do nothing.
        d.Move(15, 12, ssLeft);
        d.ReleasePixel(d.PixelX(15), d.PixelY(12));
        QCOMPARE(d.E.Map.ObjectCount(), 0);
        QCOMPARE(d.E.Map.LocationCount(), 0);
        QVERIFY(d.E.State.Selection.empty());
        QVERIFY(!d.E.State.PrimaryObject);
        QVERIFY(!d.E.State.SelLocation);
        QVERIFY(!d.E.State.HoverLocation);
        // Still the deletion's caption, so the release recorded no move after it. The location's
        // caption ends in a space.
        QCOMPARE(d.LastCaption(), caption);
    }

    void deleteRemovesTheSelectedLocationWithTrailingSpaceCaption() {
        TEditorDriver d;
        TLocation* doomed = d.AddLocation(5, 5, "a");
        TLocation* kept = d.AddLocation(20, 20, "b");
        d.Run(TCmd::SelectLocations);
        d.Click(5, 5);
        QCOMPARE(d.E.State.SelLocation, doomed);
        // The mouse rests on the location, so two pointers refer to it, and the deletion must
        // clear both.
        QCOMPARE(d.E.State.HoverLocation, doomed);
        QVERIFY(d.Run(TCmd::Delete));
        QCOMPARE(d.E.Map.LocationCount(), 1);
        QCOMPARE(d.E.Map.GetLocation(0), kept);
        QVERIFY(!d.E.State.SelLocation);
        QVERIFY(!d.E.State.HoverLocation);
        QCOMPARE(d.LastCaption(), QString("Delete location "));
        d.E.UpdateStatusBar();
        // The other location is 15 columns or 480 pixels away, too far to count as near, so the
        // panel is empty.
        QCOMPARE(d.E.StatusTexts[1], QString());
    }

    void deleteWithNothingSelectedRecordsNothing() {
        TEditorDriver d;
        d.AddObject(okButton, 5, 5);
        const int before = d.E.History.Count();
        // Calls the method itself, because the command would already be stopped by being disabled.
        d.E.DeleteSelection();
        QCOMPARE(d.E.Map.ObjectCount(), 1);
        QCOMPARE(d.E.History.Count(), before);
    }

    void deleteInBrickArrayModeLeavesLiftedAreaEmpty() {
        TEditorDriver d;
        for (int x = 2; x <= 4; ++x)
            for (int y = 2; y <= 3; ++y)
                d.E.Map.SetBrick(x, y, 60);
        d.Run(TCmd::Pen);
        // In pen mode a band over bricks lifts them and switches to emBrickArray. Delete then
        // drops the lifted bricks, so the six cells they came from stay empty.
        d.Band(2, 2, 4, 3);
        QCOMPARE(d.E.State.EditMode, emBrickArray);
        QVERIFY(d.Run(TCmd::Delete));
        // The mode goes back to the tool the band was drawn with.
        QCOMPARE(d.E.State.EditMode, emPen);
        for (int x = 2; x <= 4; ++x)
            for (int y = 2; y <= 3; ++y)
                QCOMPARE(int(d.E.Map.GetBrick(x, y)), 0);
        QCOMPARE(d.LastCaption(), QString("moved bricks"));
    }

    // ---- Locations --------------------------------------------------------

    void firstPressSelectsLocationSecondPressDragsIt() {
        TEditorDriver d;
        TLocation* l = d.AddLocation(5, 5, "spot");
        d.Run(TCmd::SelectLocations);
        const int before = d.E.History.Count();
        // The same gesture twice: the first press only selects, so this drag moves nothing and
        // records nothing. The second finds the location selected and takes it from (5, 5) to (8,
        // 6).
        d.Drag(5, 5, 8, 6);
        QCOMPARE(d.E.State.SelLocation, l);
        QCOMPARE(QPoint(l->X, l->Y), QPoint(5, 5));
        QCOMPARE(d.E.History.Count(), before);
        d.Drag(5, 5, 8, 6);
        QCOMPARE(QPoint(l->X, l->Y), QPoint(8, 6));
        QCOMPARE(d.LastCaption(), QString("Moved location"));
        QCOMPARE(d.E.PropValues, QStringList({"8", "6", "spot"}));
    }

    void pressWhereNoLocationKeepsTheSelection() {
        TEditorDriver d;
        TLocation* l = d.AddLocation(5, 5, "spot");
        d.Run(TCmd::SelectLocations);
        d.Click(5, 5);
        // Ten columns or 320 pixels away, beyond the reach of 256. Unlike objects, a location
        // stays selected when the press finds nothing.
        d.Click(15, 15);
        QCOMPARE(d.E.State.SelLocation, l);
        QCOMPARE(d.RowNames(), QStringList({"pos x", "pos y", "text"}));
    }

    void nearestLocationIsTheClosestCentreWithin256Pixels_data() {
        QTest::addColumn<int>("px");
        QTest::addColumn<int>("py");
        QTest::addColumn<int>("expected"); // index, -1 for none
        // Locations at cells (5, 5) and (6, 5): centres 176,88 and 208,88.
        QTest::newRow("on the first centre") << 176 << 88 << 0;
        // 193 is 17 pixels from the first centre and 15 from the second.
        QTest::newRow("nearer the second") << 193 << 88 << 1;
        // 16 pixels from both, so only a strictly nearer location may replace one already found.
        QTest::newRow("a tie goes to the earlier") << 192 << 88 << 0;
        QTest::newRow("255 pixels away still counts") << 176 - 255 << 88 << 0;
        QTest::newRow("256 pixels away is too far") << 176 - 256 << 88 << -1;
    }
    void nearestLocationIsTheClosestCentreWithin256Pixels() {
        QFETCH(int, px);
        QFETCH(int, py);
        QFETCH(int, expected);
        TEditorDriver d;
        TLocation* first = d.AddLocation(5, 5, "first");
        TLocation* second = d.AddLocation(6, 5, "second");
        // The middle of cell (5, 5) is map pixel (176, 88). What PixelX and PixelY give beyond
        // that is the shift of the map in the view, which is added to the test points.
        const int cx = d.PixelX(5) - 176; // view offset of the map
        const int cy = d.PixelY(5) - 88;
        TLocation* found = d.E.NearestLocation(px + cx, py + cy);
        QCOMPARE(found, expected < 0 ? nullptr : expected == 0 ? first : second);
    }

    void statusShowsTheNearestLocationText() {
        TEditorDriver d;
        d.AddLocation(5, 5, "first");
        d.AddLocation(6, 5, "second");
        d.Run(TCmd::SelectLocations);
        // Two pixels into column 6 is 14 from the second centre and 18 from the first.
        d.MovePixel(d.PixelX(6, 2), d.PixelY(5));
        QCOMPARE(d.E.StatusTexts[1], QString("second"));
        // 24 columns or 768 pixels from the nearest location, so the text goes away.
        d.Move(30, 30);
        QCOMPARE(d.E.StatusTexts[1], QString());
    }

    void locationNudgeStaysOnTheMap_data() {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("left") << QPoint(5, 5) << int(vkLeft) << QPoint(4, 5);
        QTest::newRow("left at column 0 stays") << QPoint(0, 5) << int(vkLeft) << QPoint(0, 5);
        QTest::newRow("up at row 0 stays") << QPoint(5, 0) << int(vkUp) << QPoint(5, 0);
        QTest::newRow("right") << QPoint(5, 5) << int(vkRight) << QPoint(6, 5);
        QTest::newRow("right at the last column stays")
            << QPoint(19, 5) << int(vkRight) << QPoint(19, 5);
        QTest::newRow("down at the last row stays")
            << QPoint(5, 29) << int(vkDown) << QPoint(5, 29);
    }
    void locationNudgeStaysOnTheMap() {
        QFETCH(QPoint, start);
        QFETCH(int, key);
        QFETCH(QPoint, expected);
        TEditorDriver d(20, 30);
        TLocation* l = d.AddLocation(start.x(), start.y(), "spot");
        d.Run(TCmd::SelectLocations);
        d.Click(start.x(), start.y());
        // Counted after the click, since only the key's effect on the history matters.
        const int before = d.E.History.Count();
        d.Key(key);
        QCOMPARE(QPoint(l->X, l->Y), expected);
        // Recorded when it moved; a nudge against the edge records nothing.
        const bool moved = expected != start;
        QCOMPARE(d.E.History.Count(), before + (moved ? 1 : 0));
        if (moved)
            QCOMPARE(d.LastCaption(), QString("Moved location"));
        // The first row is the column. It must be right also when the nudge was stopped at the
        // edge.
        QCOMPARE(d.E.PropValues.value(0), QString::number(expected.x()));
    }

    // ---- References into the map -----------------------------------------

    // A long, fixed walk through presses, drags, keys and commands: after
    // every step the selection, the selected and hovered locations point
    // into the current map and the property lists stay parallel.
    void selectionAlwaysPointsIntoTheMap() {
        // A small map makes the steps of the walk meet objects and locations often.
        TEditorDriver d(30, 30);
        const TCmd commands[] = {
            TCmd::AddTeleport,   TCmd::AddDoor,         TCmd::AddTrigger, TCmd::AddDoorTrigger,
            TCmd::AddLocation,   TCmd::Delete,          TCmd::Rotate,     TCmd::Copy,
            TCmd::Cut,           TCmd::Paste,           TCmd::Undo,       TCmd::Redo,
            TCmd::SelectObjects, TCmd::SelectLocations, TCmd::Pen,        TCmd::FillBorder,
        };
        const int keys[] = {vkLeft, vkUp, vkRight, vkDown};
        // Three of the five entries are 0, so plain presses come up more often than those with
        // Shift or Alt.
        const TShiftState modifiers[] = {0, 0, 0, ssShift, ssAlt};
        // A fixed seed repeats the same walk, so a failure can be found again.
        uint32_t seed = 12345;
        const auto next = [&seed](uint32_t n) {
            // A linear congruential generator; the unsigned product wraps by definition. The upper
            // bits are returned because the low bits of such a generator repeat after few steps.
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % n;
        };
        for (int step = 0; step < 3000; ++step) {
            // Gives cells from 2 to 13, so a band's or a drag's neighbours are still on the map of
            // 30 x 30.
            const int c = int(next(12)) + 2;
            const int r = int(next(12)) + 2;
            switch (next(7)) {
            case 0:
                d.Run(commands[next(std::size(commands))]);
                break;
            case 1:
                d.Click(c, r, modifiers[next(std::size(modifiers))]);
                break;
            case 2:
                d.Drag(c, r, int(next(14)) + 1, int(next(14)) + 1,
                       modifiers[next(std::size(modifiers))]);
                break;
            case 3: {
                // Press, then a command while the button is held, then go on.
                d.Move(c, r);
                // The pixel varies within the cell, so the press lands on handles as well as on
                // middles.
                d.PressPixel(d.PixelX(c, int(next(32))), d.PixelY(r, int(next(16))));
                // A command such as Delete or Undo in the middle of a drag may remove the very
                // object being dragged.
                d.Run(commands[next(std::size(commands))]);
                d.Move(c + 1, r + 1, ssLeft);
                d.ReleasePixel(d.PixelX(c + 1), d.PixelY(r + 1));
                break;
            }
            case 4:
                d.Key(keys[next(4)]);
                break;
            case 5:
                // Rows from -1 to 7, so clicks on no row and beyond the end of a short list come
                // up as well.
                d.E.PropertyClick(int(next(9)) - 1);
                break;
            default:
                // A band of one to five cells each way.
                d.Band(c, r, c + int(next(5)), r + int(next(5)));
                break;
            }
            const TEditorState& st = d.E.State;
            // The primary object is the first of the selection, or null when nothing is selected.
            QCOMPARE(st.PrimaryObject, st.Selection.empty() ? nullptr : st.Selection.front());
            for (const TMapObject* o : st.Selection)
                QVERIFY(d.E.Map.IndexOfObject(o) >= 0);
            QVERIFY(!st.SelLocation || d.E.Map.IndexOfLocation(st.SelLocation) >= 0);
            QVERIFY(!st.HoverLocation || d.E.Map.IndexOfLocation(st.HoverLocation) >= 0);
            // Names and values belong together by index, so lists of different length would show a
            // value in the wrong row.
            QCOMPARE(d.E.PropValues.size(), qsizetype(d.E.PropNames.size()));
            QVERIFY(d.E.Map.ObjectCount() <= TMap::MaxObjects);
        }
    }

    // A mode key pressed with the button still down ends the drag where it
    // stands and records it; the button still held moves and paints nothing
    // in the new mode.
    void modeKeyDuringADragEndsIt_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("to locations") << int(TCmd::SelectLocations);
        QTest::newRow("to pen") << int(TCmd::Pen);
    }
    void modeKeyDuringADragEndsIt() {
        QFETCH(int, mode);
        TEditorDriver d;
        TMapObject* trigger = d.AddObject(okTrigger, 5, 5);
        TLocation* location = d.AddLocation(2, 2, QStringLiteral("spot"));
        d.Click(5, 5);
        d.Run(TCmd::SelectLocations);
        // Selects the location as well, so that a drag carried on in location mode would have
        // something to move.
        d.Click(2, 2);
        d.Run(TCmd::SelectObjects);
        d.Click(5, 5);
        // The entries up to here are cut off below, which leaves those of the drag alone.
        const QStringList before = d.Captions();
        d.Move(5, 5);
        d.PressPixel(d.PixelX(5), d.PixelY(5));
        // Three columns and three rows on, so the trigger stands at (8, 8) when the mode changes.
        d.Move(8, 8, ssLeft);
        QVERIFY(d.E.State.Dragging);
        d.Run(TCmd(mode));
        // The entry is there before the button is released: the mode change itself recorded the
        // move.
        QCOMPARE(d.Captions().mid(before.size()), QStringList{"Moved object"});
        // The button is still held in the new mode. The trigger must stay at 8, the location at
        // (2, 2), and the pen must leave cell (10, 9) empty.
        d.Move(10, 9, ssLeft);
        d.ReleasePixel(d.PixelX(10), d.PixelY(9));
        QCOMPARE(trigger->X, 8);
        QCOMPARE(trigger->Y, 8);
        QCOMPARE(location->X, uint8_t(2));
        QCOMPARE(location->Y, uint8_t(2));
        QCOMPARE(d.E.Map.GetBrick(10, 9), uint8_t(0));
        // The release adds no second entry for the drag that had already ended.
        QCOMPARE(d.Captions().mid(before.size()), QStringList{"Moved object"});
    }
};

// No window is opened: the driver passes mouse, key and command input to the editor, so a core
// application is enough.
QTEST_GUILESS_MAIN(TestObjectTools)
#include "tst_ObjectTools.moc"
