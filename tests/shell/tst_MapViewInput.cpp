// The map view, the brush picker and the property grid driven through real
// widget events: a pen stroke and its undo, the pop-up menu at the clicked
// cell, panning, the keys, a click in the picker, a click on a stepped
// property; repaints of only what changed match a whole redraw.
#include "MapViewProbe.h"
#include "PropertyGridView.h"
#include "ShellFixture.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollArea>
#include <QWheelEvent>

using namespace kestrel;

namespace {

// A map larger than the view, scrolled to (x, y), so every scroll has room.
void ScrollLargeMap(TMainWindow& form, int x, int y) {
    // The order matters: the map grows and the viewport is updated before the scroll is set, and
    // the tests then count on these exact offsets. At 32 by 16 pixels a cell, 200 by 200 cells
    // make 6400 by 3200 pixels.
    TEditor& ed = form.Editor();
    ed.Map.Resize(200, 200);
    form.UpdateViewport();
    ed.Viewport.SetScrollX(x);
    ed.Viewport.SetScrollY(y);
}

// Pen mode with the given brush, as the user picks it.
void EnterPen(TMainWindow& form, uint8_t brush) {
    // The mode is switched first and the brush written after it, so the stroke paints with this
    // number whatever brush the switch left behind. Setting the state directly passes by the
    // picker and its label.
    form.Action(TCmd::Pen)->trigger();
    form.Editor().State.Brush = brush;
}

// The mouse onto a cell, then the left button down there.
void PressAt(TMainWindow& form, int column, int row) {
    // The move makes this cell the cursor cell before the button goes down.
    // pressActsOnTheClickedCellWithoutAnEarlierMove leaves it out on purpose.
    QTest::mouseMove(View(form), CellPoint(form, column, row));
    QTest::mousePress(View(form), Qt::LeftButton, Qt::NoModifier, CellPoint(form, column, row));
}

// A mouse move onto a cell with the left button held.
void MoveHeld(TMainWindow& form, int column, int row) {
    QWidget* view = View(form);
    const QPoint p = CellPoint(form, column, row);
    // Built by hand so that the event says the left button is held. A move has no button of its
    // own, hence NoButton in the first place and LeftButton in the held set. sendEvent delivers it
    // before returning, so callers can check the map straight away.
    QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

// The area of every paint the view gets.
class TPaintLog : public QObject {
public:
    // The filter only watches. Area adds up over every paint until a test sets it back to 0, so it
    // has to be cleared before the step being measured.
    explicit TPaintLog(QWidget* view) { view->installEventFilter(this); }
    int64_t Area = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // The rectangles of a QRegion do not overlap, so their sum is the exact area. Widening
            // to 64 bits before the product keeps a large area from overflowing int.
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                Area += int64_t(r.width()) * r.height();
        }
        // Returning false lets the paint go on to the view; true would swallow it and leave the
        // view undrawn.
        return false;
    }
};

// The property grid's row of the named property, or -1.
int RowNamed(const TEditor& ed, const char* name) {
    // The match is exact, case included. The index serves both as the row for CellRect and as the
    // index into PropValues. It holds only for the rows now shown, so look it up after the object
    // has been added.
    for (size_t i = 0; i < ed.PropNames.size(); ++i)
        if (ed.PropNames[i].Name == QLatin1String(name))
            return int(i);
    return -1;
}

} // namespace

// Qt Test calls the private slots as tests, and a slot named with the ending _data supplies the
// rows for the test of the same name. Each test builds its own fixture and main window, so none
// depends on what an earlier one left behind. Most send an event to a widget and then read the
// outcome from the editor's state, the map or the history.
class TstMapViewInput : public QObject {
    Q_OBJECT
private slots:
    void penStrokePaintsTheCellsAndUndoRestoresThem();
    void losingTheFocusEndsAStrokeAndRecordsIt_data();
    void losingTheFocusEndsAStrokeAndRecordsIt();
    void spaceInPenModeEnablesUndoAtOnce();
    void pressActsOnTheClickedCellWithoutAnEarlierMove();
    void rightClickOpensThePopupMenuAtTheClickedCell();
    void middleDragPansTheView();
    void wasdKeysScroll();
    void arrowKeysMoveThePickerHighlightInPenMode();
    void viewSizeReachesTheViewport();
    void viewPaintsTheMapThroughTheRenderer();
    void pickerClickChoosesTheBrushAndLabelsIt();
    void pickerHeightFollowsItsLayout();
    void clickOnASteppedPropertyStepsIt();
    void clickOnTheNameColumnDoesNothing();
    void propertyGridHeightFollowsItsRows();
    void propertyRowsResizeByDraggingTheirLine();
    void keysInADialogsTextFieldStayThere();
    void secondPressOfADoubleClickPaintsNothing();
    void wheelScrollsTheView();
    void scrollingUpdatesTheCellUnderTheMouse_data();
    void scrollingUpdatesTheCellUnderTheMouse();
    void cursorShowsAHandOverAnUnselectedObject();
    void repaintedWindowEqualsAWholeRedraw_data();
    void repaintedWindowEqualsAWholeRedraw();
    void viewDrawsWholeWhereTheWindowLostItsPixels_data();
    void viewDrawsWholeWhereTheWindowLostItsPixels();
};

void TstMapViewInput::penStrokePaintsTheCellsAndUndoRestoresThem() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    EnterPen(form, 60);
    QWidget* view = View(form);
    PressAt(form, 2, 3);
    // The press painted column 2; the held moves carry the same stroke through columns 3, 4 and 5.
    for (int c = 3; c <= 5; ++c)
        MoveHeld(form, c, 3);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, CellPoint(form, 5, 3));
    for (int c = 2; c <= 5; ++c)
        QCOMPARE(int(ed.Map.GetBrick(c, 3)), 60);
    // The cell just past the last move stays empty, so the stroke does not run over its end.
    QCOMPARE(int(ed.Map.GetBrick(6, 3)), 0);
    QCOMPARE(ed.History.Caption(ed.History.CurrentIndex()), QStringLiteral("Brick Paint"));
    QVERIFY(form.Action(TCmd::Undo)->isEnabled());
    // A single Ctrl+Z has to clear all four cells, since the whole stroke is one history entry.
    // Nothing is left to undo after it, and Redo becomes available.
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    for (int c = 2; c <= 5; ++c)
        QCOMPARE(int(ed.Map.GetBrick(c, 3)), 0);
    QVERIFY(!form.Action(TCmd::Undo)->isEnabled());
    QVERIFY(form.Action(TCmd::Redo)->isEnabled());
}

// The release of a stroke may never reach the view once the focus went
// elsewhere: the stroke ends there, recorded, and the button still held
// paints nothing more.
void TstMapViewInput::losingTheFocusEndsAStrokeAndRecordsIt_data() {
    // The column picks which event ends the stroke: true sends WindowDeactivate to the main
    // window, false sends FocusOut to the view.
    QTest::addColumn<bool>("window");
    QTest::newRow("the window is deactivated") << true;
    QTest::newRow("the view loses the focus") << false;
}

void TstMapViewInput::losingTheFocusEndsAStrokeAndRecordsIt() {
    QFETCH(bool, window);
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    EnterPen(form, 60);
    QWidget* view = View(form);
    PressAt(form, 2, 3);
    MoveHeld(form, 3, 3);
    // While the button is held the stroke is not in the history yet, so Undo is still off. This
    // makes the later checks prove that the focus event did the recording.
    QVERIFY(!form.Action(TCmd::Undo)->isEnabled());
    if (window) {
        // The event is sent by hand, so the test does not depend on the window system really
        // moving the activation elsewhere.
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&form, &deactivate);
    } else {
        QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(view, &focusOut);
    }
    // The history starts with one entry, so a count of 2 means exactly one stroke was recorded,
    // and index 1 is that stroke.
    QCOMPARE(ed.History.Count(), 2);
    QCOMPARE(ed.History.Caption(1), QStringLiteral("Brick Paint"));
    QVERIFY(form.Action(TCmd::Undo)->isEnabled());
    // The mouse still reports the button as held, then releases it. Neither may paint cell (4, 3)
    // or add a second entry, so the count stays at 2.
    MoveHeld(form, 4, 3);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, CellPoint(form, 4, 3));
    QCOMPARE(int(ed.Map.GetBrick(3, 3)), 60);
    QCOMPARE(int(ed.Map.GetBrick(4, 3)), 0);
    QCOMPARE(ed.History.Count(), 2);
}

void TstMapViewInput::spaceInPenModeEnablesUndoAtOnce() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    EnterPen(form, 60);
    QWidget* view = View(form);
    // Space paints at the cursor cell, so the mouse has to be put on (4, 4) first.
    QTest::mouseMove(view, CellPoint(form, 4, 4));
    QVERIFY(!form.Action(TCmd::Undo)->isEnabled());
    // Only the press is sent here. The checks up to the release show that the edit is recorded
    // while the key is still down, unlike a mouse stroke, which is recorded when it ends.
    QTest::keyPress(view, Qt::Key_Space);
    QCOMPARE(int(ed.Map.GetBrick(4, 4)), 60);
    QCOMPARE(ed.History.Caption(ed.History.CurrentIndex()), QStringLiteral("use pen"));
    QVERIFY(form.Action(TCmd::Undo)->isEnabled());
    QTest::keyRelease(view, Qt::Key_Space);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(int(ed.Map.GetBrick(4, 4)), 0);
}

void TstMapViewInput::pressActsOnTheClickedCellWithoutAnEarlierMove() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    form.Action(TCmd::Pen)->trigger();
    ed.State.Brush = 70;
    // No move goes ahead of this click, so the press itself has to work out the cell from its own
    // position.
    QTest::mouseClick(View(form), Qt::LeftButton, Qt::NoModifier, CellPoint(form, 7, 4));
    QCOMPARE(int(ed.Map.GetBrick(7, 4)), 70);
    // Guards against painting at a cursor cell left over from before the click.
    QCOMPARE(int(ed.Map.GetBrick(0, 0)), 0);
    QCOMPARE(form.StatusText(4), QStringLiteral("X:7 Y:4"));
}

void TstMapViewInput::rightClickOpensThePopupMenuAtTheClickedCell() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    QTest::mouseClick(View(form), Qt::RightButton, Qt::NoModifier, CellPoint(form, 5, 6));
    // The right press also moves the cursor cell, which the menu's "Add Object" entries then use
    // as the place for the new object.
    QCOMPARE(form.Editor().State.CursorX, 5);
    QCOMPARE(form.Editor().State.CursorY, 6);
    // The menu may open only once the event loop runs, so its visibility is polled.
    QTRY_VERIFY(form.PopupMenu()->isVisible());
    // "Add Object" > "TELEPORT" puts the teleport on that cell.
    QAction* teleport = form.PopupMenu()->actions().first()->menu()->actions().first();
    // The action was found by position, the first entry of the first submenu, so reordering the
    // menu changes what this adds. The Kind check below catches that.
    teleport->trigger();
    form.PopupMenu()->close();
    TMapObject* added = form.Editor().State.PrimaryObject;
    QVERIFY(added);
    QCOMPARE(int(added->Kind), 1);
    QCOMPARE(added->X, 5);
    QCOMPARE(added->Y, 6);
}

void TstMapViewInput::middleDragPansTheView() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    ScrollLargeMap(form, 400, 300);
    QWidget* view = View(form);
    // The map follows the mouse, so the scroll changes by the opposite of the drag. From (300,
    // 200) to (250, 230) is 50 left and 30 down: ScrollX goes from 400 to 450 and ScrollY from 300
    // to 270.
    QTest::mousePress(view, Qt::MiddleButton, Qt::NoModifier, QPoint(300, 200));
    QMouseEvent move(QEvent::MouseMove, QPoint(250, 230), view->mapToGlobal(QPoint(250, 230)),
                     Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::MiddleButton, Qt::NoModifier, QPoint(250, 230));
    QCOMPARE(ed.Viewport.ScrollX, 450);
    QCOMPARE(ed.Viewport.ScrollY, 270);
    // Panning is not an edit: the history keeps only its starting entry.
    QCOMPARE(ed.History.Count(), 1);
}

void TstMapViewInput::wasdKeysScroll() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    ScrollLargeMap(form, 300, 300);
    QWidget* grid = form.findChild<QWidget*>(QStringLiteral("PropGrid"));
    // The keys go to the property grid first, to show that they scroll the map even when the view
    // does not have the focus.
    grid->setFocus();
    // One key press scrolls 30 pixels: D takes 300 to 330, W takes 300 to 270, and A takes 330
    // back to 300. Shift does not change what W does.
    QTest::keyClick(grid, Qt::Key_D, Qt::NoModifier);
    QCOMPARE(ed.Viewport.ScrollX, 330);
    QTest::keyClick(grid, Qt::Key_W, Qt::ShiftModifier);
    QCOMPARE(ed.Viewport.ScrollY, 270);
    QTest::keyClick(View(form), Qt::Key_A);
    QCOMPARE(ed.Viewport.ScrollX, 300);
}

void TstMapViewInput::arrowKeysMoveThePickerHighlightInPenMode() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    form.Action(TCmd::Pen)->trigger();
    // Starting in the first column and row leaves room to go right and down, so each key moves the
    // highlight by exactly one.
    ed.State.PickerCol = 0;
    ed.State.PickerRow = 0;
    QWidget* view = View(form);
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(ed.State.PickerCol, 1);
    // The brush follows the highlight: it is the brick the layout holds at the new cell.
    QCOMPARE(int(ed.State.Brush), int(ed.State.PickerLayout.Get(1, 0)));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(ed.State.PickerRow, 1);
}

void TstMapViewInput::viewSizeReachesTheViewport() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    QWidget* view = View(form);
    QCOMPARE(form.Editor().Viewport.ViewWidth, view->width());
    QCOMPARE(form.Editor().Viewport.ViewHeight, view->height());
    form.resize(900, 700);
    // The new size may reach the view only once the event loop runs, so the width is polled; the
    // height is compared after that.
    QTRY_COMPARE(form.Editor().Viewport.ViewWidth, view->width());
    QCOMPARE(form.Editor().Viewport.ViewHeight, view->height());
}

void TstMapViewInput::viewPaintsTheMapThroughTheRenderer() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    // Set without a change notice. grab() renders the widget afresh, so the brick shows all the
    // same.
    ed.Map.SetBrick(3, 3, 60);
    QWidget* view = View(form);
    // Two QImages of different formats do not compare equal, so the grab is brought to RGB32
    // before it is held against the whole redraw.
    const QImage shot = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), view->size());
    QCOMPARE(shot, WholeRedraw(form));
}

void TstMapViewInput::pickerClickChoosesTheBrushAndLabelsIt() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    auto* picker = form.findChild<QWidget*>(QStringLiteral("Picker"));
    // The picker's cells repeat every 33 pixels across and 17 down, so the point (71, 22) lies 5
    // pixels inside column 2, row 1.
    QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(2 * 33 + 5, 1 * 17 + 5));
    QCOMPARE(ed.State.PickerCol, 2);
    QCOMPARE(ed.State.PickerRow, 1);
    QCOMPARE(int(ed.State.Brush), int(ed.State.PickerLayout.Get(2, 1)));
    // Outside the brick modes the click switches to the pen.
    QCOMPARE(ed.State.EditMode, emPen);
    QVERIFY(form.Action(TCmd::Pen)->isChecked());
    // The label widget must show the same text the editor builds, and that text starts with the
    // brush number, a colon and a space.
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("BrickLbl"))->text(), ed.BrickLabel());
    QVERIFY(ed.BrickLabel().startsWith(QString::number(ed.State.Brush) + QStringLiteral(": ")));
}

void TstMapViewInput::pickerHeightFollowsItsLayout() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    auto* picker = form.findChild<QWidget*>(QStringLiteral("Picker"));
    auto* scroll = form.findChild<QScrollArea*>(QStringLiteral("PickerScroll"));
    // The editor lays the picker out for the width inside the scroll area. The widget takes
    // exactly that width, so there is nothing to scroll sideways, and the height comes from the
    // layout.
    QCOMPARE(form.Editor().PickerWidth(), scroll->viewport()->width());
    QCOMPARE(picker->height(), form.Editor().PickerHeight());
    QCOMPARE(picker->width(), scroll->viewport()->width());
}

void TstMapViewInput::clickOnASteppedPropertyStepsIt() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    form.ExecuteCommand(TCmd::AddButton); // a button: its "color" steps
    TMapObject* button = ed.State.PrimaryObject;
    QVERIFY(button);
    const int row = RowNamed(ed, "color");
    QVERIFY(row >= 0);
    // Starting at 5 lets two clicks cover both cases: a plain step from 5 to 6, then the wrap from
    // 6 back to 0.
    button->SetProp(10, 5);
    auto* grid = form.findChild<TPropertyGridView*>(QStringLiteral("PropGrid"));
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->CellRect(1, row).center());
    QCOMPARE(button->GetProp(10), 6);
    // The grid's text has to be renewed by the click as well, not just the object's property.
    QCOMPARE(ed.PropValues.value(row), QStringLiteral("6"));
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->CellRect(1, row).center());
    QCOMPARE(button->GetProp(10), 0);
    // The swatch is painted over the whole value cell: green for 0.
    const QImage shot = grid->grab().toImage();
    // The pixel is read at the centre of the cell, so anything drawn over the swatch there would
    // fail this check.
    QCOMPARE(shot.pixelColor(grid->CellRect(1, row).center()), QColor(0x00, 0x80, 0x00));
}

void TstMapViewInput::clickOnTheNameColumnDoesNothing() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    form.ExecuteCommand(TCmd::AddButton);
    TMapObject* button = ed.State.PrimaryObject;
    QVERIFY(button);
    auto* grid = form.findChild<TPropertyGridView*>(QStringLiteral("PropGrid"));
    const int before = button->GetProp(10);
    // Every row is tried at its name cell, including the row of the stepped property, whose value
    // would change if the column were ignored. No message may come up either.
    for (int row = 0; row < int(ed.PropNames.size()); ++row)
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->CellRect(0, row).center());
    QCOMPARE(button->GetProp(10), before);
    QVERIFY(fx.Messages.isEmpty());
}

void TstMapViewInput::propertyGridHeightFollowsItsRows() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    auto* grid = form.findChild<TPropertyGridView*>(QStringLiteral("PropGrid"));
    // With no rows the grid is 4 pixels high. Each row adds 22, so 5 rows would give 5 * 22 + 4 =
    // 114.
    QCOMPARE(grid->height(), 4);
    form.ExecuteCommand(TCmd::AddDoor);
    const int rows = int(form.Editor().PropNames.size());
    QVERIFY(rows > 0);
    QCOMPARE(grid->height(), rows * 22 + 4);
    // Going to pen mode empties the grid, and its height falls back to the 4 pixels it had at the
    // start.
    form.ExecuteCommand(TCmd::Pen);
    QCOMPARE(grid->height(), 4);
}

// Dragging the line under a row makes it taller; the rows below move down,
// the grid grows with them, and a click still reaches the row it lands on.
void TstMapViewInput::propertyRowsResizeByDraggingTheirLine() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    form.ExecuteCommand(TCmd::AddButton); // a button: its "color" steps
    TMapObject* button = ed.State.PrimaryObject;
    QVERIFY(button);
    const int colour = RowNamed(ed, "color");
    // Stricter than the usual check for -1: the colour row must lie below row 0, or dragging the
    // line under row 0 would not move it.
    QVERIFY(colour > 0);
    auto* grid = form.findChild<TPropertyGridView*>(QStringLiteral("PropGrid"));
    const int gridHeight = grid->height();
    const QRect first = grid->CellRect(1, 0);
    const QRect below = grid->CellRect(1, colour);
    // QRect::bottom() is the last pixel inside the cell, so one more lands on the line between the
    // rows, where a press starts a resize instead of a click.
    const QPoint line(first.center().x(), first.bottom() + 1);
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, line);
    QMouseEvent drag(QEvent::MouseMove, line + QPoint(0, 12),
                     grid->mapToGlobal(line + QPoint(0, 12)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid, &drag);
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, line + QPoint(0, 12));
    // The line was dragged down 12 pixels, so row 0, the top of the colour row and the whole grid
    // must each gain exactly 12.
    QCOMPARE(grid->RowHeight(0), first.height() + 12);
    QCOMPARE(grid->CellRect(1, colour).top(), below.top() + 12);
    QCOMPARE(grid->height(), gridHeight + 12);
    // The drag edited nothing; a click on the moved row steps its colour.
    button->SetProp(10, 2);
    // The cell is asked for again because the rectangle taken before the drag is out of date.
    // Property 10 was set to 2, so a click on the right row gives 3.
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->CellRect(1, colour).center());
    QCOMPARE(button->GetProp(10), 3);
    // The row keeps its height when the rows are built again.
    form.ExecuteCommand(TCmd::Pen);
    // Pen mode emptied the grid and the new button fills it again. The extra 12 pixels must
    // survive that, on top of 22 for each row and the 4 of the empty grid.
    form.ExecuteCommand(TCmd::AddButton);
    QCOMPARE(grid->RowHeight(0), first.height() + 12);
    QCOMPARE(grid->height(), int(ed.PropNames.size()) * 22 + 4 + 12);
}

void TstMapViewInput::keysInADialogsTextFieldStayThere() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    // Only the horizontal scroll matters here: a "d" that got through to the main window would
    // move it away from 300.
    ScrollLargeMap(form, 300, ed.Viewport.ScrollY);
    form.Action(TCmd::Pen)->trigger(); // arrows would move the picker's highlight
    const int pickerCol = ed.State.PickerCol;
    // In column 0 the Left key might have nowhere to go, and the last check would then pass
    // without proving anything.
    QVERIFY(pickerCol > 0);
    QDialog dialog(&form);
    auto* edit = new QLineEdit(&dialog);
    dialog.show();
    edit->setFocus();
    // Both letters have to end up in the field, and Left only moves its text cursor. The scroll
    // and the picker's column stay as they were.
    QTest::keyClicks(edit, QStringLiteral("dd"));
    QTest::keyClick(edit, Qt::Key_Left);
    QCOMPARE(edit->text(), QStringLiteral("dd"));
    QCOMPARE(ed.Viewport.ScrollX, 300);
    QCOMPARE(ed.State.PickerCol, pickerCol);
}

void TstMapViewInput::cursorShowsAHandOverAnUnselectedObject() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    // The object goes straight into the map. Adding it with the AddButton command would also make
    // it the primary object, and the hand is for one that is not selected.
    TMapObject* button = ed.Map.AddObject();
    button->SetKind(2);
    button->SetX(4);
    button->SetY(4);
    QWidget* view = View(form);
    QTest::mouseMove(view, CellPoint(form, 4, 4));
    QCOMPARE(view->cursor().shape(), Qt::PointingHandCursor);
    // An empty cell away from the button must bring the arrow back, so the hand does not stick.
    QTest::mouseMove(view, CellPoint(form, 12, 12));
    QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
}

void TstMapViewInput::secondPressOfADoubleClickPaintsNothing() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    form.Action(TCmd::Pen)->trigger();
    ed.State.Brush = 60;
    QWidget* view = View(form);
    const QPoint p = CellPoint(form, 3, 3);
    const QPoint g = view->mapToGlobal(p);
    QTest::mouseMove(view, p);
    // The events are built by hand because Qt sends MouseButtonDblClick in place of the second
    // press. The held argument is the state after the event, so a release passes NoButton.
    const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent e(type, p, g, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // The first click has already painted and recorded the cell. This press and its release must
    // not start another stroke.
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    QCOMPARE(int(ed.Map.GetBrick(3, 3)), 60);
    QCOMPARE(ed.History.Count(), 2); // one "Brick Paint", not two
}

void TstMapViewInput::wheelScrollsTheView() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    ScrollLargeMap(form, 300, 300);
    QWidget* view = View(form);
    const auto wheel = [&](QPoint delta, Qt::KeyboardModifiers mods) {
        // The empty point is the pixel delta; the amount goes in as the angle delta, where 120 is
        // one notch of an ordinary wheel.
        QWheelEvent e(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(), delta,
                      Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &e);
    };
    wheel(QPoint(0, -120), Qt::NoModifier); // one notch towards the user
    QCOMPARE(ed.Viewport.ScrollY, 330);
    // Two notches away from the user scroll back 60 pixels, from 330 to 270.
    wheel(QPoint(0, 240), Qt::NoModifier);
    QCOMPARE(ed.Viewport.ScrollY, 270);
    // Shift turns the vertical wheel into a sideways scroll: ScrollX goes from 300 to 330 and
    // ScrollY keeps its 270.
    wheel(QPoint(0, -120), Qt::ShiftModifier);
    QCOMPARE(ed.Viewport.ScrollX, 330);
    QCOMPARE(ed.Viewport.ScrollY, 270);
    // A touchpad's fractions of a notch scroll once they make a whole one.
    for (int i = 0; i < 3; ++i)
        wheel(QPoint(0, -40), Qt::NoModifier);
    // Three times 40 makes 120, one whole notch, so 270 becomes 300.
    QCOMPARE(ed.Viewport.ScrollY, 300);
    // The count starts again after a whole notch, so this fourth 40 is kept back and nothing moves
    // yet.
    wheel(QPoint(0, -40), Qt::NoModifier);
    QCOMPARE(ed.Viewport.ScrollY, 300);
}

void TstMapViewInput::repaintedWindowEqualsAWholeRedraw_data() {
    // Fixed seeds give the same steps on every run, so a failing row can be repeated.
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 2") << 2u;
    QTest::newRow("seed 3") << 3u;
}

// Pen strokes, cursor moves, key and wheel scrolls through the real
// widgets; after each step the window shows what a whole redraw draws, and
// a pen move repaints only a small part of the view.
void TstMapViewInput::repaintedWindowEqualsAWholeRedraw() {
    QFETCH(quint32, seed);
    // Objects and steps draw from this one generator. Adding or removing a draw anywhere changes
    // every step after it for the same seed.
    QRandomGenerator random(seed);
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    ScrollLargeMap(form, 200, 100);
    for (int i = 0; i < 40; ++i) {
        TMapObject* object = ed.Map.AddObject();
        // Kinds run from 1 to 10 and cells from 2 to 41 both ways, so the objects lie around the
        // part of the map scrolled into view and may overlap.
        const int kind = 1 + int(random.bounded(10));
        object->FromRecord(DefaultRecord(kind));
        object->SetKind(uint8_t(kind));
        object->SetX(2 + int(random.bounded(40)));
        object->SetY(2 + int(random.bounded(40)));
    }
    form.Action(TCmd::Pen)->trigger();
    QWidget* view = View(form);
    TPaintLog log(view);
    // The map and the scroll were changed directly, so the view is told to redraw. The steps start
    // only once the window matches.
    ed.Changed.Emit(chMapView);
    QTRY_COMPARE(WindowPixels(form), WholeRedraw(form));
    const int64_t viewArea = int64_t(view->width()) * view->height();
    int smallPaints = 0;
    Qt::MouseButtons held = Qt::NoButton;
    for (int step = 0; step < 60; ++step) {
        log.Area = 0;
        // 0 is a key, 1 the wheel, 2 a press and 3 a release. A press while the button is held, a
        // release while it is not, and 4 to 7 all become mouse moves.
        const int kind = int(random.bounded(8));
        // Read again at each step because scrolling changes it. The point then lies 1 to 10 cells
        // in from the top left of what is visible now.
        const TCellRect visible = ed.Viewport.VisibleCells();
        const QPoint at = CellPoint(form, visible.Left + 1 + int(random.bounded(10)),
                                    visible.Top + 1 + int(random.bounded(10)));
        if (kind == 0) {
            QTest::keyClick(view, random.bounded(2) ? Qt::Key_D : Qt::Key_S);
        } else if (kind == 1) {
            QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
        } else if (kind == 2 && held == Qt::NoButton) {
            ed.State.Brush = uint8_t(54 + random.bounded(100));
            QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
            held = Qt::LeftButton;
        } else if (kind == 3 && held != Qt::NoButton) {
            QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
            held = Qt::NoButton;
        } else {
            // The move carries the button state tracked in held, so it paints while a stroke is
            // going on and only moves the cursor otherwise.
            QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, held,
                             Qt::NoModifier);
            QApplication::sendEvent(view, &move);
        }
        // Delivers the paints this step caused, so that the log has counted them and the window is
        // up to date before the comparison.
        QApplication::processEvents();
        QTRY_COMPARE(WindowPixels(form), WholeRedraw(form));
        // Only the steps sure to be moves count, and only if they painted something under a
        // twentieth of the view. For a view of 800 by 600 that is less than 24000 pixels, about 46
        // cells.
        if (kind >= 4 && log.Area > 0 && log.Area * 20 < viewArea)
            ++smallPaints;
    }
    // Without this the test would pass even if each move redrew the whole view. The count is
    // printed on failure.
    QVERIFY2(smallPaints > 5, qPrintable(QString::number(smallPaints)));
}

void TstMapViewInput::viewDrawsWholeWhereTheWindowLostItsPixels_data() {
    QTest::addColumn<int>("action");
    QTest::newRow("the window hidden and shown") << 0;
    QTest::newRow("the window resized") << 1;
    QTest::newRow("the view hidden and shown") << 2;
}

// Partial repaints go on from the pixels the window holds; where those are
// gone, the next paint draws the whole view, and edits after it stay right.
void TstMapViewInput::viewDrawsWholeWhereTheWindowLostItsPixels() {
    QFETCH(int, action);
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    ScrollLargeMap(form, 100, 60);
    EnterPen(form, 60);
    QWidget* view = View(form);
    // The map's size and the scroll were set without a notice, so the view is told here. The
    // window must be right before its pixels are taken away.
    ed.Changed.Emit(chMapView);
    QTRY_COMPARE(WindowPixels(form), WholeRedraw(form));
    if (action == 0) {
        form.hide();
        QApplication::processEvents();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    } else if (action == 1) {
        // Neither amount is a multiple of the 32 by 16 cell, so the new edges cut through cells
        // differently than before.
        form.resize(form.width() + 37, form.height() + 23);
    } else {
        view->hide();
        QApplication::processEvents();
        view->show();
    }
    // A change the view hears of while the window is being put back.
    ed.Map.SetBrick(ed.Viewport.VisibleCells().Left + 2, ed.Viewport.VisibleCells().Top + 2, 70);
    // Sent without waiting for the window to settle, so this small change meets a window whose
    // pixels may be gone. The view must not repaint just that one cell.
    ed.Changed.Emit(chMapView);
    QTRY_COMPARE(WindowPixels(form), WholeRedraw(form));
    // Taken after the action, since a resize can change which cells are visible. These are map
    // cells, so they still name the painted cell after the D key has scrolled the view.
    const TCellRect visible = ed.Viewport.VisibleCells();
    PressAt(form, visible.Left + 3, visible.Top + 3);
    MoveHeld(form, visible.Left + 4, visible.Top + 3);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier,
                        CellPoint(form, visible.Left + 4, visible.Top + 3));
    // Scrolling right after the stroke checks that the moved picture also holds the freshly
    // painted cells.
    QTest::keyClick(view, Qt::Key_D);
    QCOMPARE(int(ed.Map.GetBrick(visible.Left + 4, visible.Top + 3)), 60);
    QTRY_COMPARE(WindowPixels(form), WholeRedraw(form));
}

void TstMapViewInput::scrollingUpdatesTheCellUnderTheMouse_data() {
    QTest::addColumn<int>("key"); // 0: the wheel
    QTest::addColumn<QPoint>("wheel");
    QTest::addColumn<QPoint>("scrolled");
    // The expected scroll starts from (300, 300) and moves 30 pixels one way. Key rows leave the
    // wheel empty, and wheel rows pass 0 as the key.
    QTest::newRow("key D") << int(Qt::Key_D) << QPoint() << QPoint(330, 300);
    QTest::newRow("key W") << int(Qt::Key_W) << QPoint() << QPoint(300, 270);
    QTest::newRow("wheel down") << 0 << QPoint(0, -120) << QPoint(300, 330);
    QTest::newRow("wheel sideways") << 0 << QPoint(-120, 0) << QPoint(330, 300);
}

// The X/Y panel and the cursor cell show the cell now under the mouse,
// without waiting for the mouse to move.
void TstMapViewInput::scrollingUpdatesTheCellUnderTheMouse() {
    QFETCH(int, key);
    QFETCH(QPoint, wheel);
    QFETCH(QPoint, scrolled);
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    ScrollLargeMap(form, 300, 300);
    QWidget* view = View(form);
    const QPoint mouse(100, 60);
    QMouseEvent move(QEvent::MouseMove, mouse, view->mapToGlobal(mouse), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    // The pixel (100, 60) plus the scroll of 300 gives 400 / 32 = 12 and 360 / 16 = 22, so the
    // panel reads X:12 Y:22 before the scroll.
    QCOMPARE(form.StatusText(4), QStringLiteral("X:%1 Y:%2").arg(400 / 32).arg(360 / 16));
    if (key) {
        QTest::keyClick(view, Qt::Key(key));
    } else {
        QWheelEvent e(QPointF(mouse), view->mapToGlobal(QPointF(mouse)), QPoint(), wheel,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &e);
    }
    QCOMPARE(QPoint(ed.Viewport.ScrollX, ed.Viewport.ScrollY), scrolled);
    // The mouse stays still, so only the scroll moves the cell. Key D gives 430 / 32 = 13, key W
    // gives 330 / 16 = 20 and wheel down gives 390 / 16 = 24. Each row thus ends in another cell
    // than (12, 22), and a stale one fails.
    const int column = (mouse.x() + scrolled.x()) / 32, row = (mouse.y() + scrolled.y()) / 16;
    QCOMPARE(QPoint(ed.State.CursorX, ed.State.CursorY), QPoint(column, row));
    QCOMPARE(form.StatusText(4), QStringLiteral("X:%1 Y:%2").arg(column).arg(row));
}

QTEST_MAIN(TstMapViewInput)
#include "tst_MapViewInput.moc"
