// The editor's rules for what the view shows over the map, as the overlay
// value the renderer draws.
#include "EditorOverlay.h"

#include <QTest>

using namespace kestrel;

// The macro lets a TEditMode travel inside a QVariant, which is how Qt Test hands table cells to
// QFETCH. It specialises a template in the global namespace, so it has to stay outside kestrel and
// ahead of the first addColumn<TEditMode>.
Q_DECLARE_METATYPE(kestrel::TEditMode)

class TestEditorOverlay : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot first, then calls the slot of the same name without _data once per
    // row. Values are streamed in column order, and their types must match the columns exactly.
    void cursorCellHidesWhileAShapeToolIsHeld_data() {
        QTest::addColumn<TEditMode>("mode");
        QTest::addColumn<bool>("leftHeld");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("underItems");
        QTest::newRow("pen, held") << emPen << true << true << false;
        QTest::newRow("clear, held") << emClear << true << true << false;
        QTest::newRow("frame, held") << emFrame << true << false << false;
        QTest::newRow("frame, free") << emFrame << false << true << false;
        QTest::newRow("fill, held") << emFill << true << false << false;
        QTest::newRow("objects, free") << emSelObj << false << true << true;
        QTest::newRow("locations, free") << emSelLoc << false << true << true;
        QTest::newRow("block, free") << emBrickArray << false << true << false;
    }
    void cursorCellHidesWhileAShapeToolIsHeld() {
        QFETCH(TEditMode, mode);
        QFETCH(bool, leftHeld);
        TEditorState state;
        state.EditMode = mode;
        state.LastShift = leftHeld ? ssLeft : 0;
        state.CursorX = 4;
        state.CursorY = 7;
        const TViewOverlay overlay = OverlayOf(state);
        // QTEST compares against the named column of the current row.
        QTEST(overlay.CursorShown, "shown");
        QTEST(overlay.CursorUnderItems, "underItems");
        // The position is checked in the hidden rows too, so hiding the cell must not clear its
        // coordinates.
        QCOMPARE(overlay.CursorX, 4);
        QCOMPARE(overlay.CursorY, 7);
    }

    // A frame or bar needs both the held button and a changed stroke, while a band or a floating
    // block shows without a change. Only the dragged frame has its inside shown.
    void rectangleShowsForBandsDragsAndBlocks_data() {
        QTest::addColumn<TEditMode>("mode");
        QTest::addColumn<bool>("band");
        QTest::addColumn<bool>("leftHeld");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("inside");
        QTest::newRow("band") << emSelObj << true << true << false << true << false;
        QTest::newRow("frame dragged") << emFrame << false << true << true << true << true;
        QTest::newRow("frame pressed, not moved")
            << emFrame << false << true << false << false << false;
        QTest::newRow("bar dragged") << emBar << false << true << true << true << false;
        QTest::newRow("fill held") << emFill << false << true << true << false << false;
        QTest::newRow("floating block") << emBrickArray << false << false << false << true << false;
        QTest::newRow("objects, idle") << emSelObj << false << false << false << false << false;
    }
    void rectangleShowsForBandsDragsAndBlocks() {
        QFETCH(TEditMode, mode);
        QFETCH(bool, band);
        QFETCH(bool, leftHeld);
        QFETCH(bool, changed);
        TEditorState state;
        state.EditMode = mode;
        state.BandActive = band;
        state.LastShift = leftHeld ? ssLeft : 0;
        state.StrokeChanged = changed;
        // Corners given the wrong way round come out in order.
        state.SelX1 = 6;
        state.SelY1 = 5;
        state.SelX2 = 2;
        state.SelY2 = 1;
        const TViewOverlay overlay = OverlayOf(state);
        QTEST(overlay.RectangleShown, "shown");
        QTEST(overlay.RectangleInsideShown, "inside");
        // The corners (6, 5) and (2, 1) must come out as left 2, top 1, right 6, bottom 5, even in
        // rows where no rectangle is shown. The extra parentheses keep the commas in the braces
        // from splitting the macro's arguments.
        QCOMPARE(overlay.Rectangle, (TCellRect{2, 1, 6, 5}));
    }

    void floatingBlockOnlyInBlockMode() {
        TEditorState state;
        state.EditMode = emBrickArray;
        // The size agrees with the corners set below, which are inclusive: columns 4 to 5 make 2
        // and rows 5 to 7 make 3.
        state.FloatBricks.SetSize(2, 3);
        state.SelX1 = 4;
        state.SelY1 = 5;
        state.SelX2 = 5;
        state.SelY2 = 7;
        TViewOverlay overlay = OverlayOf(state);
        // This compares addresses: the overlay points at the block inside the state, so the state
        // must outlive the overlay.
        QCOMPARE(overlay.FloatingBlock, &state.FloatBricks);
        QCOMPARE(overlay.FloatCells, (TCellRect{4, 5, 5, 7}));
        // The block and its corners stay in the state, so the mode alone must make the pointer
        // null.
        state.EditMode = emPen;
        overlay = OverlayOf(state);
        QVERIFY(!overlay.FloatingBlock);
    }

    void onlyAPlainMoveShiftsTheSelection_data() {
        QTest::addColumn<TEditMode>("mode");
        QTest::addColumn<bool>("dragging");
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPoint>("shift");
        // The shift is cursor minus anchor: 5 - 2 = 3 across and 3 - 4 = -1 down. The other rows
        // use the same positions but expect QPoint(), which is (0, 0). The cast to int is needed
        // to match the column type.
        QTest::newRow("move") << emSelObj << true << int(HandleMove) << QPoint(3, -1);
        QTest::newRow("resize by an edge") << emSelObj << true << 2 << QPoint();
        QTest::newRow("not dragging") << emSelObj << false << int(HandleMove) << QPoint();
        QTest::newRow("block mode") << emBrickArray << true << int(HandleMove) << QPoint();
    }
    void onlyAPlainMoveShiftsTheSelection() {
        QFETCH(TEditMode, mode);
        QFETCH(bool, dragging);
        QFETCH(int, handle);
        TMap map;
        map.Resize(10, 10);
        TEditorState state;
        state.EditMode = mode;
        state.Selection.push_back(map.AddObject());
        state.Dragging = dragging;
        state.DragHandle = uint8_t(handle);
        state.DragAnchorX = 2;
        state.DragAnchorY = 4;
        state.CursorX = 5;
        state.CursorY = 3;
        const TViewOverlay overlay = OverlayOf(state);
        QTEST(overlay.DragShift, "shift");
        QVERIFY(overlay.IsSelected(state.Selection.front()));
        // Both modes used in the table expect an outline, so it must stay even where the shift is
        // zero.
        QCOMPARE(overlay.SelectionOutlined, mode == emSelObj || mode == emBrickArray);
    }

    void locationMarksOnlyInLocationMode() {
        TMap map;
        map.Resize(10, 10);
        TEditorState state;
        state.SelLocation = map.AddLocation();
        state.HoverLocation = map.AddLocation();
        state.EditMode = emSelLoc;
        TViewOverlay overlay = OverlayOf(state);
        QCOMPARE(overlay.SelectedLocation, state.SelLocation);
        QCOMPARE(overlay.HoveredLocation, state.HoverLocation);
        // Both locations remain set in the state; changing the mode is enough to drop them from
        // the overlay.
        state.EditMode = emSelObj;
        overlay = OverlayOf(state);
        QVERIFY(!overlay.SelectedLocation);
        QVERIFY(!overlay.HoveredLocation);
    }
};

// This supplies main(). The moc file included after it is needed because the Q_OBJECT class is
// defined in a source file, not a header.
QTEST_MAIN(TestEditorOverlay)
#include "tst_EditorOverlay.moc"
