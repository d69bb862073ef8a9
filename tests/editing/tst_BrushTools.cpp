// The brick tools driven as a user does (pen, clear, erase, pick, frame,
// bar, flood fill, replace all, the floating block) and the brush picker
// (layout, clicks, keys, resizing).
#include "TestHost.h"

#include <QTest>

using namespace kestrel;

// Drives the brick tools and the brush picker with simulated mouse and key input, then compares
// map cells, history captions and picker state. Each test builds its own TRig, so nothing carries
// over between tests: it sets a mode and brush, sends a stroke, click or key, and reads E back.
// Bricks set straight on E.Map do not enter the history, so tests that place bricks and later undo
// record or reset the history first. Declaring TCmd as a metatype lets it be a column of the test
// data.
Q_DECLARE_METATYPE(TCmd)

namespace {

// Cells and Count read the live map, not the history, so the cells of a lifted block read as 0
// while it floats.
struct TRig : TUserRig {
    // The first caption belongs to the state the history was started with, "current map", and is
    // cut off. An empty list therefore means that nothing was recorded since.
    QStringList Recorded() const { return Captions(E.History).mid(1); }
    // The map's bricks of rows y1..y2, columns x1..x2, row after row.
    QList<int> Cells(int x1, int y1, int x2, int y2) const {
        QList<int> cells;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                cells << E.Map.GetBrick(x, y);
        return cells;
    }
    // Each comparison adds 1 or 0. On the 20 x 30 map a value in every cell gives 600.
    int Count(uint8_t value) const {
        int n = 0;
        for (int y = 0; y < E.Map.Height(); ++y)
            for (int x = 0; x < E.Map.Width(); ++x)
                n += E.Map.GetBrick(x, y) == value;
        return n;
    }
    // A Ctrl stroke in pen mode lifts the rectangle between the two corners: its cells become 0 on
    // the map, the bricks go to State.FloatBricks and the mode becomes emBrickArray. The same
    // corner twice lifts one cell. The block then floats until a change of mode drops it or Undo
    // puts it back.
    void Lift(int x1, int y1, int x2, int y2) { User.Stroke({{x1, y1}, {x2, y2}}, ssCtrl); }
};

} // namespace

// QTest runs a slot once for each row filled in by the slot of the same name ending in _data.
// QFETCH and QTEST look columns up by name at run time, so a column has to be renamed in both
// slots.
class TstBrushTools : public QObject {
    Q_OBJECT
private slots:
    // ---- Pen, clear, erase, pick ---------------------------------------------

    void PenStrokePaintsEveryCellPassedAndRecordsOnce() {
        TRig r;
        r.Mode(TCmd::Pen, 54);
        r.User.Stroke({{1, 1}, {2, 1}, {3, 2}});
        // Row 1 reads 54, 54, 0 and row 2 reads 0, 0, 54: the diagonal step from (2, 1) to (3, 2)
        // paints the cell it ends in and none beside it.
        QCOMPARE(r.Cells(1, 1, 3, 2), (QList<int>{54, 54, 0, 0, 0, 54}));
        QCOMPARE(r.Recorded(), QStringList{"Brick Paint"});
    }

    // The pressed cell is emptied behind the pen's back, then the mouse moves 3 pixels. The 54
    // comes back only if the pen writes on the move itself, not just on entering another cell.
    void PenWritesOnEveryMoveAlsoWithinOneCell() {
        TRig r;
        r.Mode(TCmd::Pen, 54);
        r.User.Press(1, 1);
        r.E.Map.SetBrick(1, 1, 0);
        r.E.MapMove(ssLeft, r.User.X(1) + 3, r.User.Y(1));
        QCOMPARE(r.E.Map.GetBrick(1, 1), uint8_t(54));
    }

    // A move with the button held: no modifier paints the brush, Shift
    // erases, Alt or Ctrl (after a plain press) write nothing.
    void PenMoveByModifier_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("after");
        QTest::newRow("none") << 0 << 54;
        QTest::newRow("shift") << int(ssShift) << 0;
        QTest::newRow("alt") << int(ssAlt) << 60;
        QTest::newRow("ctrl") << int(ssCtrl) << 60;
        // With both keys held Shift wins: the cell becomes 0, where Alt alone leaves the 60.
        QTest::newRow("shift with alt") << int(ssShift | ssAlt) << 0;
    }
    void PenMoveByModifier() {
        QFETCH(int, modifiers);
        TRig r;
        r.Mode(TCmd::Pen, 54);
        // 60 is neither the brush (54) nor what the eraser writes (0), so painting, erasing and
        // leaving alone give three different results.
        r.E.Map.SetBrick(2, 1, 60);
        r.User.Press(1, 1);
        const int redraws = r.Changes.Redraws;
        r.User.Move(2, 1, TShiftState(modifiers));
        QTEST(int(r.E.Map.GetBrick(2, 1)), "after");
        // A move asks for exactly one redraw, also when Alt or Ctrl leaves the cell as it was.
        QCOMPARE(r.Changes.Redraws, redraws + 1);
        // Ctrl starts a selection at the press only; pressed during a stroke it must not open a
        // rectangle.
        QVERIFY(!r.E.State.BandActive);
    }

    void ClickWithoutChangeRecordsNothing() {
        TRig r;
        r.Mode(TCmd::Pen, 54);
        r.User.Click(1, 1, ssAlt); // a pick, not a stroke
        QVERIFY(r.Recorded().isEmpty());
    }

    // A Clear stroke is recorded on its own, like a pen stroke.
    void ClearStrokeEmptiesCellsAndIsUndoable() {
        TRig r;
        r.E.Map.FillRect(0, 0, 5, 0, 60);
        // The row of 60 was set straight on the map. Without this entry the undo below would
        // return to the state before it, an empty row.
        r.E.Snapshot(QStringLiteral("Bar Paint"));
        r.Mode(TCmd::Clear, 54);
        r.User.Stroke({{1, 0}, {2, 0}, {3, 0}});
        // Clear writes 0 although the brush is 54. Columns 0 and 4 were not passed and keep their
        // 60.
        QCOMPARE(r.Cells(0, 0, 4, 0), (QList<int>{60, 0, 0, 0, 60}));
        QCOMPARE(r.Last(), QStringLiteral("Brick Paint"));
        r.E.Undo();
        QCOMPARE(r.Cells(0, 0, 4, 0), (QList<int>{60, 60, 60, 60, 60}));
    }

    void ShiftErases_data() {
        QTest::addColumn<TCmd>("mode");
        QTest::addColumn<QList<int>>("after"); // cells 1..3 of row 0
        QTest::addColumn<QStringList>("recorded");
        QTest::newRow("pen: press and moves erase")
            << TCmd::Pen << QList<int>{0, 0, 0} << QStringList{"Brick Paint"};
        // The press empties column 1 and the moves over columns 2 and 3 write nothing; the one
        // changed cell still makes an entry.
        QTest::newRow("clear: only the press erases")
            << TCmd::Clear << QList<int>{0, 60, 60} << QStringList{"Brick Paint"};
        // With Shift held, frame and fill neither write nor record, so the row keeps its 60 and
        // the history stays empty.
        QTest::newRow("frame: nothing") << TCmd::Frame << QList<int>{60, 60, 60} << QStringList{};
        QTest::newRow("fill: nothing") << TCmd::Fill << QList<int>{60, 60, 60} << QStringList{};
    }
    void ShiftErases() {
        QFETCH(TCmd, mode);
        TRig r;
        r.E.Map.FillRect(0, 0, 5, 0, 60);
        r.Mode(mode, 54);
        r.User.Stroke({{1, 0}, {2, 0}, {3, 0}}, ssShift);
        QTEST(r.Cells(1, 0, 3, 0), "after");
        QTEST(r.Recorded(), "recorded");
    }

    void AltPickTakesTheBrushAndMovesTheHighlight() {
        TRig r;
        // The highlight position checked below holds for four columns, which is what a width of
        // 134 gives.
        r.E.PickerResized(134);
        r.E.Map.SetBrick(4, 4, 60);
        r.Mode(TCmd::Bar, 1);
        const int paints = r.Changes.PickerPaints;
        r.User.Click(4, 4, ssAlt);
        QCOMPARE(r.E.State.Brush, uint8_t(60));
        QCOMPARE(r.Changes.PickerPaints, paints + 1);
        // 60 is the seventh wall brick: row 11 + 6 / 4, column 6 % 4.
        QCOMPARE(r.E.State.PickerCol, 2);
        QCOMPARE(r.E.State.PickerRow, 12);
        QCOMPARE(r.E.BrickLabel(), QStringLiteral("60: Brush: brick"));
        QCOMPARE(r.E.Map.GetBrick(4, 4), uint8_t(60));
        QVERIFY(r.Recorded().isEmpty());
    }

    // The red frame and the label agree: both show the empty brick.
    void AltPickOfAnEmptyCellHighlightsTheEmptyBrick() {
        TRig r;
        r.E.PickerResized(134);
        // The highlight starts away from the first cell, so finding it at (0, 0) afterwards shows
        // that the pick moved it.
        r.E.State.PickerCol = 3;
        r.E.State.PickerRow = 5;
        r.Mode(TCmd::Pen, 54);
        r.User.Click(4, 4, ssAlt);
        QCOMPARE(r.E.State.Brush, uint8_t(0));
        QCOMPARE(r.E.BrickLabel(), QStringLiteral("0: Brush: none"));
        QCOMPARE(r.E.State.PickerCol, 0);
        QCOMPARE(r.E.State.PickerRow, 0);
        QCOMPARE(r.E.State.PickerLayout.Get(r.E.State.PickerCol, r.E.State.PickerRow), uint8_t(0));
    }

    // ---- Frame and bar -------------------------------------------------------

    void FrameOutlinesAndBarFills_data() {
        QTest::addColumn<TCmd>("mode");
        QTest::addColumn<QList<int>>("cells");       // columns 1..6, rows 2..6
        // The rectangle covers columns 2 to 5 and rows 3 to 5; the zeros around it show that
        // nothing is painted outside. The frame also leaves its inside, (3, 4) and (4, 4), at 0.
        const QList<int> frame{0, 0,  0,  0,  0,  0, //
                               0, 54, 54, 54, 54, 0, //
                               0, 54, 0,  0,  54, 0, //
                               0, 54, 54, 54, 54, 0, //
                               0, 0,  0,  0,  0,  0};
        const QList<int> bar{0, 0,  0,  0,  0,  0, //
                             0, 54, 54, 54, 54, 0, //
                             0, 54, 54, 54, 54, 0, //
                             0, 54, 54, 54, 54, 0, //
                             0, 0,  0,  0,  0,  0};
        QTest::newRow("frame") << TCmd::Frame << frame;
        QTest::newRow("bar") << TCmd::Bar << bar;
    }
    void FrameOutlinesAndBarFills() {
        QFETCH(TCmd, mode);
        TRig r;
        r.Mode(mode, 54);
        // The drag goes up and to the left, so the second corner is the smaller one and the tool
        // has to order the two before it paints. The stop at (4, 4) must leave no trace.
        r.User.Stroke({{5, 5}, {4, 4}, {2, 3}});
        QTEST(r.Cells(1, 2, 6, 6), "cells");
        QCOMPARE(r.Recorded(), QStringList{"Bar Paint"});
        QCOMPARE(r.E.State.SelX1, 5); // corner 1 stays where it started
        QCOMPARE(r.E.State.SelX2, 2);
    }

    void RectangleCornerFollowsTheMouseUntilRelease() {
        TRig r;
        r.Mode(TCmd::Frame, 54);
        r.User.Press(2, 2);
        r.User.Move(6, 7);
        QCOMPARE(r.E.State.SelX2, 6);
        QCOMPARE(r.E.State.SelY2, 7);
        QCOMPARE(r.Count(54), 0); // nothing painted before the release
    }

    // Press and release in one cell give two equal corners, and the frame shrinks to a single
    // brick instead of painting nothing.
    void RectangleInOneCellPaintsThatCell() {
        TRig r;
        r.Mode(TCmd::Frame, 54);
        r.User.Click(3, 3);
        QCOMPARE(r.Count(54), 1);
        QCOMPARE(r.E.Map.GetBrick(3, 3), uint8_t(54));
    }

    // Pen strokes, the eraser, the Space stamp, frames and bars write the
    // brush itself even while the template is in use (only fills use it).
    void BrushToolsIgnoreTheTemplate_data() {
        QTest::addColumn<TCmd>("mode");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("space");
        QTest::addColumn<QList<int>>("cells"); // (1, 1), (2, 1), (1, 2), (2, 2)
        QTest::newRow("pen") << TCmd::Pen << 0 << false << QList<int>{54, 54, 54, 54};
        QTest::newRow("eraser") << TCmd::Pen << int(ssShift) << false << QList<int>{0, 0, 0, 0};
        // The stamp writes just the cell under the mouse, so the other three keep their 20.
        QTest::newRow("space stamp") << TCmd::Pen << 0 << true << QList<int>{54, 20, 20, 20};
        // The first and last points of the stroke, (1, 1) and (2, 2), are the corners. A 2 x 2
        // frame has no inside, so the result equals the bar's.
        QTest::newRow("frame") << TCmd::Frame << 0 << false << QList<int>{54, 54, 54, 54};
        QTest::newRow("bar") << TCmd::Bar << 0 << false << QList<int>{54, 54, 54, 54};
    }
    void BrushToolsIgnoreTheTemplate() {
        QFETCH(TCmd, mode);
        QFETCH(int, modifiers);
        QFETCH(bool, space);
        TRig r;
        r.E.Map.FillRect(1, 1, 2, 2, 20);
        // A 1 x 1 template of 99 would put 99 into every cell written through it, so the count of
        // 0 at the end shows that the tool went round the template.
        r.E.State.Template.SetSize(1, 1);
        r.E.State.Template.Set(0, 0, 99);
        r.E.Map.SetUseTemplate(true);
        r.Mode(mode, 54);
        if (space) {
            r.User.Move(1, 1);
            r.User.Key(vkSpace);
        } else {
            r.User.Stroke({{1, 1}, {2, 1}, {1, 2}, {2, 2}}, TShiftState(modifiers));
        }
        QTEST(r.Cells(1, 1, 2, 2), "cells");
        QCOMPARE(r.Count(99), 0);
    }

    // ---- Fills ---------------------------------------------------------------

    void FloodFillStaysInsideAClosedRing() {
        TRig r;
        r.E.Map.FrameRect(2, 2, 6, 6, 60);
        r.Mode(TCmd::Fill, 54);
        r.User.Click(4, 4);
        // The ring runs from 2 to 6 both ways and encloses columns and rows 3 to 5, which is 3 x 3
        // = 9 cells.
        QCOMPARE(r.Count(54), 9);
        QCOMPARE(r.E.Map.GetBrick(1, 1), uint8_t(0)); // diagonal to the ring's corner
        QCOMPARE(r.E.Map.GetBrick(2, 2), uint8_t(60));
        QCOMPARE(r.Recorded(), QStringList{"Fill"});
    }

    // Old and new value are the same here. The fill must still come to an end, and it leaves an
    // entry although no cell looks different.
    void FloodFillOnTheBrushValueStillRecords() {
        TRig r;
        r.E.Map.Bricks().Fill(54);
        r.Mode(TCmd::Fill, 54);
        r.User.Click(3, 3);
        QCOMPARE(r.Count(54), 20 * 30);
        QCOMPARE(r.Recorded(), QStringList{"Fill"});
    }

    // A flood fill from an empty cell (3, 3) in a field of 60, with one more
    // cell set beside it.
    void FloodFillReachesEdgeNeighboursOnly_data() {
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("an empty cell touching only diagonally stays") << QPoint(4, 4) << 0 << 0;
        // 255 differs from the 0 the fill starts on, yet a cell holding it counts as part of the
        // area when it shares an edge with it.
        QTest::newRow("a connected marker cell is taken along") << QPoint(4, 3) << 255 << 54;
    }
    void FloodFillReachesEdgeNeighboursOnly() {
        QFETCH(QPoint, cell);
        QFETCH(int, value);
        QFETCH(int, expected);
        TRig r;
        r.E.Map.Bricks().Fill(60);
        r.E.Map.SetBrick(3, 3, 0);
        r.E.Map.SetBrick(cell.x(), cell.y(), uint8_t(value));
        r.Mode(TCmd::Fill, 54);
        r.User.Click(3, 3);
        QCOMPARE(r.E.Map.GetBrick(3, 3), uint8_t(54));
        QCOMPARE(int(r.E.Map.GetBrick(cell.x(), cell.y())), expected);
    }

    // The fill marks its cells with 255 before writing the result. When the brush is 255 as well,
    // all 600 cells of the empty map end at that value and no "Fill" entry is made.
    void FloodFillWithBrush255LeavesTheMarkAndRecordsNothing() {
        TRig r;
        r.Mode(TCmd::Fill, 255);
        r.User.Click(3, 3);
        QCOMPARE(r.Count(255), 20 * 30);
        QVERIFY(r.Recorded().isEmpty());
    }

    void FloodFillWritesTheTemplateAnchoredAtTheMapCorner() {
        TRig r;
        r.E.Map.FrameRect(2, 2, 7, 5, 60);
        r.E.State.Template.SetSize(2, 1);
        r.E.State.Template.Set(0, 0, 70);
        r.E.State.Template.Set(1, 0, 71);
        r.E.Map.SetUseTemplate(true);
        r.Mode(TCmd::Fill, 54);
        r.User.Click(4, 3);
        // The template repeats from column 0 of the map, not from the clicked cell or the edge of
        // the area. With a width of 2, column 3 takes 3 % 2 = 1, so 71, and column 4 takes 70. It
        // is one row high, so both rows read alike.
        QCOMPARE(r.Cells(3, 3, 6, 4), (QList<int>{71, 70, 71, 70, 71, 70, 71, 70}));
        QCOMPARE(r.E.Map.GetBrick(0, 0), uint8_t(0));
        QVERIFY(r.E.Map.UseTemplate()); // the switch is restored after the marking pass
    }

    // Even columns receive 255 and odd ones 54, so a finished cell can look like one still marked.
    // The fill must not keep coming back to it. The empty 20 x 30 map ends with 10 columns of 30
    // cells for each value.
    void FloodFillEndsWhenTheTemplateHoldsTheMarker() {
        TRig r;
        r.E.State.Template.SetSize(2, 1);
        r.E.State.Template.Set(0, 0, 255);
        r.E.State.Template.Set(1, 0, 54);
        r.E.Map.SetUseTemplate(true);
        r.Mode(TCmd::Fill, 54);
        r.User.Click(3, 3);
        QCOMPARE(r.Count(54), 10 * 30);
        QCOMPARE(r.Count(255), 10 * 30);
    }

    void ReplaceAllChangesEverySeparateArea() {
        TRig r;
        r.E.Map.SetBrick(1, 1, 60);
        r.E.Map.FillRect(5, 5, 6, 6, 60);
        r.E.Map.SetBrick(18, 28, 60);
        r.Mode(TCmd::FillAll, 54);
        r.User.Click(5, 5);
        QCOMPARE(r.Count(60), 0);
        // One cell, a 2 x 2 square and another single cell make 1 + 4 + 1 = 6. The click hits only
        // the square; the other two are not connected to it.
        QCOMPARE(r.Count(54), 6);
        QCOMPARE(r.Recorded(), QStringList{"Fill"});
    }

    void FillsActAtThePressOnly() {
        TRig r;
        r.Mode(TCmd::FillAll, 54);
        r.User.Press(3, 3);
        QCOMPARE(r.Recorded(), QStringList{"Fill"});
        // The press has already turned the empty map to 54. A 1 is put where the mouse goes next,
        // so a second fill during the move or at the release would overwrite it.
        r.E.Map.SetBrick(4, 3, 1);
        r.User.Move(4, 3);
        r.User.Release();
        QCOMPARE(r.E.Map.GetBrick(4, 3), uint8_t(1));
        QCOMPARE(r.Recorded(), QStringList{"Fill"});
    }

    // ---- The floating block --------------------------------------------------

    void LiftedBlockMovedAndDroppedWritesItsZeroCells() {
        TRig r;
        r.E.Map.FillRect(2, 2, 4, 3, 60);
        // Makes a hole in the block. Empty cells belong to a block too: when it is dropped, the
        // hole has to write 0 over the 80 it lands on.
        r.E.Map.SetBrick(3, 2, 0);
        r.E.Map.FillRect(5, 2, 6, 3, 80); // under the block's new place
        r.E.Execute(TCmd::Pen);
        r.Lift(2, 2, 4, 3);
        QCOMPARE(r.Cells(2, 2, 4, 3), (QList<int>{0, 0, 0, 0, 0, 0}));
        QCOMPARE(r.E.State.FloatBricks.Width(), 3);
        QCOMPARE(r.E.State.FloatBricks.Height(), 2);
        r.User.Stroke({{3, 3}, {4, 3}, {5, 3}}); // drag two cells right
        QCOMPARE(r.E.State.SelX1, 4);
        QCOMPARE(r.E.State.SelX2, 6);
        QCOMPARE(r.E.State.EditMode, emBrickArray);
        QCOMPARE(r.Count(80), 4); // not written while it floats
        // Choosing a mode drops the block. It now covers columns 4 to 6, so the hole, second in
        // its top row, turns (5, 2) from 80 to 0, and the columns it left stay empty.
        r.E.Execute(TCmd::Pen);
        QCOMPARE(r.Cells(4, 2, 6, 3), (QList<int>{60, 0, 60, 60, 60, 60}));
        QCOMPARE(r.Cells(2, 2, 3, 3), (QList<int>{0, 0, 0, 0}));
        QCOMPARE(r.Recorded(), QStringList{"moved bricks"});
    }

    void BlockDragFollowsTheMouseFromThePressedCell() {
        TRig r;
        r.E.Execute(TCmd::Pen);
        r.Lift(2, 2, 4, 4);
        r.User.Press(3, 4); // offset (1, 2) inside the block
        QVERIFY(r.E.State.Dragging);
        r.User.Move(10, 12);
        // The pressed cell stays under the mouse: 10 - 1 = 9 and 12 - 2 = 10 give the first
        // corner, and a size of 3 x 3 puts the second at (11, 12).
        QCOMPARE(r.E.State.SelX1, 9);
        QCOMPARE(r.E.State.SelY1, 10);
        QCOMPARE(r.E.State.SelX2, 11);
        QCOMPARE(r.E.State.SelY2, 12);
        QCOMPARE(r.E.StatusTexts[5], QStringLiteral("3x3"));
        r.User.Release();
        QVERIFY(!r.E.State.Dragging);
        QCOMPARE(r.E.State.SelX1, 9);
    }

    void BlockPushedOffTheLeftKeepsWhatIsStillOnTheMap() {
        TRig r;
        r.E.Map.FillRect(1, 1, 3, 1, 60);
        r.E.Map.SetBrick(3, 1, 61);
        r.E.Execute(TCmd::Pen);
        r.Lift(1, 1, 3, 1);
        r.User.Stroke({{3, 1}, {0, 1}}); // the last cell held goes to column 0
        // The block is held at offset 2, so its first corner goes to 0 - 2 = -2. Two of its three
        // bricks lie off the map and are lost on the drop; the third, 61, lands in column 0.
        QCOMPARE(r.E.State.SelX1, -2);
        // Going to object mode drops the block just as choosing a brick tool does.
        r.E.Execute(TCmd::SelectObjects);
        QCOMPARE(r.Cells(0, 1, 3, 1), (QList<int>{61, 0, 0, 0}));
    }

    // Held Space moves the block with the mouse like a drag, from where the
    // mouse is; a middle-button pan in between does not make it jump.
    void SpaceMovesTheBlockByTheMouseMovement() {
        TRig r;
        r.E.Map.FillRect(2, 2, 3, 3, 60);
        r.E.Execute(TCmd::Pen);
        r.Lift(2, 2, 3, 3);
        // The pan happens far from the block. Its position must not become the starting point from
        // which Space measures the next movement.
        r.E.MapPress(TMouseButton::Middle, ssMiddle, 300, 200);
        r.E.MapRelease(TMouseButton::Middle, 0, 300, 200);
        // Without Space or a button the block stays, but the mouse position is taken over. From
        // (5, 5) to (7, 6) is then 2 right and 1 down, which takes the first corner from (2, 2) to
        // (4, 3).
        r.User.Move(5, 5);
        QCOMPARE(r.E.State.SelX1, 2);
        r.E.KeyDown(vkSpace, 0);
        r.User.Move(7, 6);
        QCOMPARE(r.E.State.SelX1, 4);
        QCOMPARE(r.E.State.SelY1, 3);
        QCOMPARE(r.E.State.SelX2, 5);
        QCOMPARE(r.E.State.SelY2, 4);
        r.E.KeyUp(vkSpace, 0);
        r.E.Execute(TCmd::Pen);
        QCOMPARE(r.Cells(4, 3, 5, 4), (QList<int>{60, 60, 60, 60}));
        QCOMPARE(r.Recorded(), QStringList{"moved bricks"});
    }

    void BlockNudgeStopsWithOneColumnOrRowOnTheMap_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("y1");
        QTest::newRow("left") << int(vkLeft) << 0 << 2;
        QTest::newRow("up") << int(vkUp) << 2 << 0;
        // At x1 = 19 the block's first column is on the last column of the map and its second
        // hangs off. To the left the keys stop at 0, whereas a mouse drag can go below it.
        QTest::newRow("right") << int(vkRight) << 19 << 2;
        QTest::newRow("down") << int(vkDown) << 2 << 29;
    }
    void BlockNudgeStopsWithOneColumnOrRowOnTheMap() {
        QFETCH(int, key);
        TRig r;
        r.E.Execute(TCmd::Pen);
        r.Lift(2, 2, 3, 4);
        // 40 presses are more than either side of the map, so every direction reaches its limit
        // and is then pushed against it.
        for (int i = 0; i < 40; ++i)
            r.User.Key(key);
        QTEST(r.E.State.SelX1, "x1");
        QTEST(r.E.State.SelY1, "y1");
        QCOMPARE(r.E.State.SelX2, r.E.State.SelX1 + 1);
        QCOMPARE(r.E.State.SelY2, r.E.State.SelY1 + 2);
        // Nudging only moves the floating block; nothing is recorded before it is dropped.
        QVERIFY(r.Recorded().isEmpty());
    }

    void UndoWhileABlockFloatsPutsItBack_data() {
        QTest::addColumn<QString>("block");
        QTest::newRow("lifted, left in place") << "lifted";
        QTest::newRow("lifted and moved") << "moved";
        QTest::newRow("lifted, moved and flipped") << "flipped";
        QTest::newRow("pasted") << "pasted";
    }
    // One edit, then a block of a 3 x 1 platform floats. Undo takes back the
    // float alone; the next Undo takes back the edit.
    void UndoWhileABlockFloatsPutsItBack() {
        QFETCH(QString, block);
        TRig r;
        for (int x = 1; x <= 3; ++x)
            r.E.Map.SetBrick(x, 1, uint8_t(60 + x));
        r.E.ResetHistory();
        r.Mode(TCmd::Pen, 54);
        r.User.Click(10, 10);
        if (block == QLatin1String("pasted")) {
            r.Lift(1, 1, 3, 1);
            r.E.Execute(TCmd::Copy);
            r.E.Execute(TCmd::Pen); // dropped where it was: nothing to record
            r.User.Move(5, 5);
            r.E.Execute(TCmd::Paste);
        } else {
            r.Lift(1, 1, 3, 1);
            if (block != QLatin1String("lifted"))
                r.User.Stroke({{1, 1}, {6, 4}});
            // The block was dragged by its first cell from (1, 1) to (6, 4), so it floats over
            // columns 6 to 8 of row 4 when it is flipped.
            if (block == QLatin1String("flipped"))
                r.E.Execute(TCmd::FlipX);
        }
        QCOMPARE(r.E.State.EditMode, emBrickArray);
        QVERIFY(r.E.Command(TCmd::Undo).Enabled);
        QVERIFY(r.E.Execute(TCmd::Undo));
        QCOMPARE(r.E.State.EditMode, emPen);
        QVERIFY(r.E.Command(TCmd::Pen).Checked);
        for (int x = 1; x <= 3; ++x)
            QCOMPARE(r.E.Map.GetBrick(x, 1), uint8_t(60 + x));
        // Covers the place the moved block floated over: Undo must leave none of its bricks
        // behind.
        for (int x = 5; x <= 8; ++x)
            QCOMPARE(r.E.Map.GetBrick(x, 4), uint8_t(0));
        QCOMPARE(r.E.Map.GetBrick(10, 10), uint8_t(54)); // the edit stays
        // Putting the float back makes the live map equal to the current history entry again,
        // which later undo steps start from.
        QVERIFY(MatchesSnapshot(r.E.Map, r.E.History, r.E.History.CurrentIndex()));
        r.E.Execute(TCmd::SelectObjects); // nothing floats to be dropped
        QCOMPARE(Captions(r.E.History), (QStringList{"current map", "Brick Paint"}));
        r.E.Execute(TCmd::Undo);
        QCOMPARE(r.E.Map.GetBrick(10, 10), uint8_t(0));
        QCOMPARE(r.E.Map.GetBrick(2, 1), uint8_t(62));
    }

    // A lift alone, on a map just opened, can be undone.
    void ALiftAloneCanBeUndone() {
        TRig r;
        r.E.Map.SetBrick(4, 4, 70);
        r.E.ResetHistory();
        r.Mode(TCmd::Pen, 54);
        r.Lift(4, 4, 4, 4);
        QCOMPARE(r.E.Map.GetBrick(4, 4), uint8_t(0));
        QVERIFY(r.E.Execute(TCmd::Undo));
        QCOMPARE(r.E.Map.GetBrick(4, 4), uint8_t(70));
        // The lift added no entry. Once the block is back, only the starting state is left and
        // there is nothing more to undo.
        QVERIFY(!r.E.Command(TCmd::Undo).Enabled);
    }

    // Redo while a block floats puts it back first, then redoes.
    void RedoWhileABlockFloatsPutsItBackFirst() {
        TRig r;
        r.E.Map.SetBrick(4, 4, 70);
        r.E.ResetHistory();
        r.Mode(TCmd::Pen, 54);
        // The click and its undo leave one step to redo. Lifting and dragging a block afterwards
        // must not cut that step off.
        r.User.Click(10, 10);
        r.E.Execute(TCmd::Undo);
        r.Lift(4, 4, 4, 4);
        r.User.Stroke({{4, 4}, {8, 8}});
        QVERIFY(r.E.Execute(TCmd::Redo));
        QCOMPARE(r.E.State.EditMode, emPen);
        QCOMPARE(r.E.Map.GetBrick(4, 4), uint8_t(70));
        QCOMPARE(r.E.Map.GetBrick(8, 8), uint8_t(0));
        QCOMPARE(r.E.Map.GetBrick(10, 10), uint8_t(54));
        QVERIFY(MatchesSnapshot(r.E.Map, r.E.History, r.E.History.CurrentIndex()));
    }

    // An edit recorded while a lifted block floats keeps the lifted bricks
    // in its step, so Undo can put the block back into a recorded map.
    void AnEditDuringTheFloatIsRecordedWithTheBricksInPlace() {
        TRig r;
        r.E.Map.SetBrick(4, 4, 70);
        r.E.ResetHistory();
        r.Mode(TCmd::Pen, 60);
        r.Lift(4, 4, 4, 4);
        r.User.Stroke({{4, 4}, {8, 8}});
        // The border is written to the map with the brush, 60, while the block goes on floating;
        // the command does not drop it.
        r.E.Execute(TCmd::FillBorder);
        QCOMPARE(r.E.State.EditMode, emBrickArray);
        QCOMPARE(r.E.Map.GetBrick(4, 4), uint8_t(0)); // the hole, as shown
        // The entry is read before the undos below make an older one current.
        const TMapSnapshot& recorded = r.E.History.Current();
        QCOMPARE(recorded.GetBrick(4, 4), uint8_t(70));
        QCOMPARE(recorded.GetBrick(0, 0), uint8_t(60));
        r.E.Execute(TCmd::Undo); // the float
        QCOMPARE(r.E.Map.GetBrick(4, 4), uint8_t(70));
        QVERIFY(MatchesSnapshot(r.E.Map, r.E.History, r.E.History.CurrentIndex()));
        r.E.Execute(TCmd::Undo); // the border
        QCOMPARE(r.E.Map.GetBrick(0, 0), uint8_t(0));
    }

    void UndoAndRedoAcrossTools() {
        TRig r;
        r.Mode(TCmd::Pen, 54);
        r.User.Click(1, 1);
        r.Mode(TCmd::Bar, 60);
        r.User.Stroke({{3, 3}, {4, 4}});
        r.Mode(TCmd::FillAll, 70);
        r.User.Click(10, 10);
        QCOMPARE(r.Recorded(), (QStringList{"Brick Paint", "Bar Paint", "Fill"}));
        r.E.Undo();
        QCOMPARE(r.E.Map.GetBrick(10, 10), uint8_t(0));
        QCOMPARE(r.E.Map.GetBrick(4, 4), uint8_t(60));
        r.E.Undo();
        QCOMPARE(r.E.Map.GetBrick(4, 4), uint8_t(0));
        QCOMPARE(r.E.Map.GetBrick(1, 1), uint8_t(54));
        // One of the two undone steps is redone, so the fill still lies ahead in the history. The
        // pen click that follows replaces it, and the third caption changes from "Fill" to "Brick
        // Paint".
        r.E.Redo();
        QCOMPARE(r.E.Map.GetBrick(4, 4), uint8_t(60));
        r.Mode(TCmd::Pen, 80); // a new edit ends the redo chain
        r.User.Click(2, 2);
        QCOMPARE(r.Recorded(), (QStringList{"Brick Paint", "Bar Paint", "Brick Paint"}));
        QVERIFY(!r.E.Command(TCmd::Redo).Enabled);
    }

    // ---- The brush picker ----------------------------------------------------

    void PickerLayout_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("tiles"); // custom palette tiles, -1 for none
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        // A cell takes 33 x 17 pixels with its one-pixel gap, and the last column needs no gap:
        // (134 + 1) / 33 = 4 columns. The sections of 43, 128 and 73 values each start a new row,
        // so 11 + 32 + 19 = 62 rows.
        QTest::newRow("134 wide") << 134 << -1 << 4 << 62;
        // The 40 tiles take the place of the 128 bricks of the first wall set and are followed by
        // an empty row: 11 + 10 + 1 + 19 = 41.
        QTest::newRow("134 wide with 40 tiles") << 134 << 40 << 4 << 41;
        QTest::newRow("32 wide") << 32 << -1 << 1 << 43 + 128 + 73;
        // Too narrow for a whole cell, the picker still keeps one column, so every value has a row
        // of its own. The same holds for a width of 0.
        QTest::newRow("31 wide") << 31 << -1 << 1 << 43 + 128 + 73;
        QTest::newRow("0 wide") << 0 << -1 << 1 << 43 + 128 + 73;
        // (296 + 1) / 33 is exactly 9; one pixel less would give 8 columns. Each section rounds
        // its rows up: 43 / 9 to 5, 128 / 9 to 15 and 73 / 9 to 9.
        QTest::newRow("296 wide") << 296 << -1 << 9 << 5 + 15 + 9;
    }
    void PickerLayout() {
        QFETCH(int, width);
        QFETCH(int, tiles);
        QFETCH(int, rows);
        TRig r;
        if (tiles >= 0) {
            // A tile is 32 x 16 pixels and the image holds ten side by side, so 40 tiles make it 4
            // tiles high.
            r.E.Map.SetPalette(QImage(32 * 10, 16 * (tiles / 10), QImage::Format_RGB32));
            r.E.RebuildPickerCustom();
        }
        r.E.PickerResized(width);
        QTEST(r.E.State.PickerLayout.Width(), "columns");
        QTEST(r.E.State.PickerLayout.Height(), "rows");
        // The gap below the last row is left out: 62 rows give 62 * 17 - 1 = 1053 pixels. The host
        // has to be told the same height.
        QCOMPARE(r.E.PickerHeight(), rows * 17 - 1);
        QCOMPARE(r.Host.PickerHeight, rows * 17 - 1);
    }

    void PickerSectionsStartOnNewRows() {
        TRig r;
        r.E.PickerResized(134);
        const TBrickGrid& l = r.E.State.PickerLayout;
        QCOMPARE(l.Get(1, 0), uint8_t(1));
        // Item 42 is at 10 * 4 + 2, so one cell of row 10 is left over before the walls start on
        // row 11.
        QCOMPARE(l.Get(2, 10), uint8_t(42));
        QCOMPARE(l.Get(3, 10), uint8_t(0)); // left over
        QCOMPARE(l.Get(0, 11), uint8_t(54));
        // The 128 bricks from 54 to 181 fill 32 rows exactly, 11 to 42. The 73 from 182 on fill 18
        // rows and put 254 alone on row 61.
        QCOMPARE(l.Get(3, 42), uint8_t(181));
        QCOMPARE(l.Get(0, 43), uint8_t(182));
        QCOMPARE(l.Get(0, 61), uint8_t(254));
        QCOMPARE(l.Get(1, 61), uint8_t(0)); // 255 is never offered
    }

    void CustomPaletteSectionIsFollowedByAnEmptyRow() {
        TRig r;
        r.E.Map.SetPalette(QImage(32 * 10, 16 * 4, QImage::Format_RGB32));
        r.E.RebuildPickerCustom();
        r.E.PickerResized(134);
        const TBrickGrid& l = r.E.State.PickerLayout;
        QCOMPARE(l.Get(0, 11), uint8_t(54));
        // 40 tiles in four columns fill rows 11 to 20 and end at 54 + 39 = 93. The empty row 21
        // parts them from the second wall set.
        QCOMPARE(l.Get(3, 20), uint8_t(93));
        for (int j = 0; j < 4; ++j)
            QCOMPARE(l.Get(j, 21), uint8_t(0));
        QCOMPARE(l.Get(0, 22), uint8_t(182));
    }

    void PickerClick_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("brush");
        QTest::newRow("first cell") << 0 << 0 << 0 << 0 << 0;
        // 40 / 33 = 1 and 20 / 17 = 1, so the cell is (1, 1) and its value is 1 * 4 + 1 = 5.
        QTest::newRow("value 5") << 40 << 20 << 1 << 1 << 5;
        QTest::newRow("gap pixel belongs to the cell") << 32 << 16 << 0 << 0 << 0;
        QTest::newRow("first wall brick") << 5 << 11 * 17 + 3 << 0 << 11 << 54;
        // 140 / 33 = 4 is one past the last column. The highlight takes the computed cell as it
        // is, and the brush becomes 0 because the layout has no value there.
        QTest::newRow("right of the last column") << 140 << 20 << 4 << 1 << 0;
        QTest::newRow("below the last row") << 5 << 62 * 17 << 0 << 62 << 0;
    }
    void PickerClick() {
        QFETCH(int, x);
        QFETCH(int, y);
        TRig r;
        r.E.PickerResized(134);
        r.E.Execute(TCmd::Frame);
        const int paints = r.Changes.PickerPaints;
        r.E.PickerPress(TMouseButton::Right, ssRight, x, y);
        QTEST(r.E.State.PickerCol, "col");
        QTEST(r.E.State.PickerRow, "row");
        QTEST(int(r.E.State.Brush), "brush");
        QCOMPARE(r.Changes.PickerPaints, paints + 1);
        QCOMPARE(r.E.State.EditMode, emFrame); // a brick mode stays
    }

    void PickerKeys_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("newCol");
        QTest::addColumn<int>("newRow");
        QTest::newRow("left") << 2 << 3 << int(vkLeft) << 1 << 3;
        QTest::newRow("left wraps to the previous row") << 0 << 3 << int(vkLeft) << 3 << 2;
        QTest::newRow("left at the first cell") << 0 << 0 << int(vkLeft) << 0 << 0;
        QTest::newRow("right") << 1 << 3 << int(vkRight) << 2 << 3;
        QTest::newRow("right wraps to the next row") << 3 << 3 << int(vkRight) << 0 << 4;
        // The keys walk the grid, not the values: (3, 61) is the last cell although it holds 0,
        // the last brick, 254, being at (0, 61).
        QTest::newRow("right at the last cell") << 3 << 61 << int(vkRight) << 3 << 61;
        QTest::newRow("up") << 1 << 3 << int(vkUp) << 1 << 2;
        QTest::newRow("up at the top") << 1 << 0 << int(vkUp) << 1 << 0;
        QTest::newRow("down") << 1 << 3 << int(vkDown) << 1 << 4;
        QTest::newRow("down at the bottom") << 1 << 61 << int(vkDown) << 1 << 61;
    }
    void PickerKeys() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(int, newCol);
        QFETCH(int, newRow);
        TRig r;
        r.E.PickerResized(134);
        r.E.Execute(TCmd::Pen);
        r.E.State.PickerCol = col;
        r.E.State.PickerRow = row;
        r.User.Key(key);
        QCOMPARE(r.E.State.PickerCol, newCol);
        QCOMPARE(r.E.State.PickerRow, newRow);
        // The brush follows the highlight on each key, also when the key could not move it.
        QCOMPARE(r.E.State.Brush, r.E.State.PickerLayout.Get(newCol, newRow));
    }

    void PickerKeysKeepTheRowInView() {
        TRig r;
        r.E.PickerResized(134);
        r.E.Execute(TCmd::Pen);
        // 100 pixels show five whole rows of 17, so 40 steps down cannot be made without
        // scrolling.
        r.Host.ViewHeight = 100;
        for (int i = 0; i < 40; ++i) {
            r.User.Key(vkDown);
            const int top = r.E.State.PickerRow * 17;
            QVERIFY(top >= r.Host.ScrollPosition);
            QVERIFY(top + 17 <= r.Host.ScrollPosition + r.Host.ViewHeight);
        }
        for (int i = 0; i < 40; ++i) {
            r.User.Key(vkUp);
            // On the way up only the top edge of the row can leave the view, so the lower edge is
            // not checked.
            QVERIFY(r.E.State.PickerRow * 17 >= r.Host.ScrollPosition);
        }
        QCOMPARE(r.Host.ScrollPosition, 0);
    }

    // Brush 0 does not tell where the highlight was, since leftover cells hold 0 too. The place is
    // kept by counting instead: 2 * 4 + 3 = 11 in four columns becomes row 11 / 5 = 2 and column
    // 11 % 5 = 1 in five.
    void ResizeWithBrushZeroKeepsTheReadingOrderPlace() {
        TRig r;
        r.E.PickerResized(134);
        r.E.State.Brush = 0;
        r.E.State.PickerCol = 3;
        r.E.State.PickerRow = 2;
        r.E.PickerResized(5 * 33);
        QCOMPARE(r.E.State.PickerCol, 1);
        QCOMPARE(r.E.State.PickerRow, 2);
    }

    void ResizeFindsTheBrushCell() {
        TRig r;
        r.E.PickerResized(134);
        r.E.State.Brush = 54;
        // (164 + 1) / 33 gives five columns. The 43 items then need 9 rows instead of 11, so brick
        // 54 moves up to row 9.
        r.E.PickerResized(5 * 33 - 1);
        QCOMPARE(r.E.State.PickerCol, 0);
        QCOMPARE(r.E.State.PickerRow, 9);
        // 50 lies in the gap between the last item, 42, and the first wall brick, 54, so no cell
        // holds it.
        r.E.State.Brush = 50; // not offered: the highlight stays
        r.E.PickerResized(134);
        QCOMPARE(r.E.State.PickerCol, 0);
        QCOMPARE(r.E.State.PickerRow, 9);
    }

    void ResetMovesTheHighlightToBrushOne() {
        TRig r;
        r.E.PickerResized(134);
        r.E.State.PickerCol = 2;
        r.E.State.PickerRow = 20;
        // The highlight was moved by hand to row 20. The reset must take it back to (1, 0), the
        // cell that holds 1.
        r.E.ResetEditorState();
        QCOMPARE(r.E.State.PickerCol, 1);
        QCOMPARE(r.E.State.PickerRow, 0);
    }

    void SetBrushMovesTheHighlight() {
        TRig r;
        r.E.PickerResized(134);
        r.E.SetBrush(54);
        QCOMPARE(r.E.State.PickerCol, 0);
        QCOMPARE(r.E.State.PickerRow, 11);
        QCOMPARE(r.E.BrickLabel(), QStringLiteral("54: Brush: brick"));
    }

    void CustomPaletteRebuildKeepsTheHighlightCell() {
        TRig r;
        r.E.PickerResized(134);
        r.E.State.PickerCol = 2;
        r.E.State.PickerRow = 30;
        // 4 x 3 = 12 tiles give the values 54 to 65. The layout shrinks from 62 to 34 rows, so row
        // 30 still exists and the highlight can stay.
        r.E.Map.SetPalette(QImage(32 * 4, 16 * 3, QImage::Format_RGB32));
        r.E.RebuildPickerCustom();
        QCOMPARE(r.E.State.PickerCustom.Width(), 12);
        QCOMPARE(r.E.State.PickerCustom.Get(11, 0), uint8_t(65));
        QCOMPARE(r.E.State.PickerCol, 2);
        QCOMPARE(r.E.State.PickerRow, 30);
        QCOMPARE(r.E.State.PickerLayout.Height(), 11 + 3 + 1 + 19);
    }

    void CustomSectionNeverReachesTheSecondWallSet() {
        TRig r;
        r.E.Map.SetPalette(QImage(32 * 16, 16 * 16, QImage::Format_RGB32));
        // 500 values from 54 on would run into the second wall set and past 255. The section stops
        // at 128 entries, the last being 54 + 127 = 181, just before 182.
        r.E.Map.Palette()->SetTileCount(500); // as a damaged file may say
        r.E.RebuildPickerCustom();
        QCOMPARE(r.E.State.PickerCustom.Width(), 128);
        QCOMPARE(r.E.State.PickerCustom.Get(127, 0), uint8_t(181));
    }

    void BrickLabelShowsTheValueAndItsText() {
        TRig r;
        r.E.State.Brush = 0;
        QCOMPARE(r.E.BrickLabel(), QStringLiteral("0: Brush: none"));
        r.E.State.Brush = 200;
        QCOMPARE(r.E.BrickLabel(), QStringLiteral("200: Brush: brick"));
    }
};

// A core application is enough: the rig opens no window, and QImage works without a GUI
// application object.
QTEST_GUILESS_MAIN(TstBrushTools)
#include "tst_BrushTools.moc"
