// Find and replace through the real widgets: the "Replace" window opened by
// Ctrl+H (with Select Same Brick's brick as Find), its fields filled by
// typing, by the brush picker and by the eyedropper, a table of replace
// cases ending in one undo step, the highlight in the window's pixels, and
// the "Find Objects" window selecting what it finds.
#include "FindObjectsWindow.h"
#include "ReplaceBricksWindow.h"
#include "ShellFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>

using namespace kestrel;

namespace {

// Looks the map widget up by its object name on each call. findChild gives null when no child has
// that name, and callers use the result unchecked.
QWidget* View(TMainWindow& form) {
    return form.findChild<QWidget*>(QStringLiteral("MapView"));
}

// Gives a point in the view's own coordinates, 16 right and 8 down from the cell's top left
// corner, so that a click lands inside the cell and not on its edge. It follows the current scroll
// position, so work it out after any scrolling.
QPoint CellPoint(TMainWindow& form, int column, int row) {
    const TViewport& s = form.Editor().Viewport;
    return QPoint(s.CellLeft(column) + 16, s.CellTop(row) + 8);
}

// A 30 x 20 map: armour (18) at three cells, the respawns 35, 36, 35 in a
// row and one more 35 far from them.
void MakeMap(TMainWindow& form) {
    TEditor& ed = form.Editor();
    ed.Map.Resize(30, 20);
    form.UpdateViewport();
    // With the scroll at 0, the low cells that the tests click on lie at the view's top left.
    ed.Viewport.SetScrollX(0);
    ed.Viewport.SetScrollY(0);
    for (const QPoint& p : {QPoint(3, 3), QPoint(10, 4), QPoint(5, 12)})
        ed.Map.SetBrick(p.x(), p.y(), 18);
    ed.Map.SetBrick(6, 6, 35);
    ed.Map.SetBrick(7, 6, 36);
    ed.Map.SetBrick(8, 6, 35);
    ed.Map.SetBrick(20, 15, 35);
    // Comes after the bricks are set, so the prepared map is the starting point of the history.
    // The "nothing matched" case relies on this when it expects Undo to be disabled.
    ed.ResetHistory();
    ed.RefreshEditorUI();
    ed.Changed.Emit(chMapView);
}

// Types a number into a spin box as the user does.
void Type(QSpinBox* box, int value) {
    box->setFocus();
    // Selecting the old text first makes the typed digits replace it instead of joining it.
    box->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(box, QString::number(value));
    // Tab leaves the field, which makes the spin box finish editing and take the typed text as its
    // value.
    QTest::keyClick(box, Qt::Key_Tab);
}

// A click on a check box's or radio button's indicator (its middle may lie
// past its text, where a click does nothing).
void ClickIndicator(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Can return null, so callers test the pointer. A window that isn't exposed in time only gives a
// warning here, because QVERIFY returns without a value and so can't stand in a function that
// returns a pointer.
TReplaceBricksWindow* OpenReplace(TMainWindow& form) {
    form.Action(TCmd::ReplaceBricks)->trigger();
    TReplaceBricksWindow* window = form.ReplaceWindow();
    if (window && !QTest::qWaitForWindowExposed(window))
        qWarning("replace window not exposed");
    return window;
}

// Grabs what is really on screen, cut to the map view's rectangle within the main window. The
// fixed RGB32 format matters because QImage comparison takes the format into account.
QImage WindowPixels(TMainWindow& form) {
    QWidget* view = View(form);
    const QPoint origin = view->mapTo(&form, QPoint(0, 0));
    return form.screen()
        ->grabWindow(form.winId(), origin.x(), origin.y(), view->width(), view->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Draws the whole map afresh from the editor's present state into a new image. Comparing it with
// WindowPixels shows any spot that a partial repaint left stale. With highlight false, the cell
// pointer is cleared only in the local inputs, so the editor keeps its marks.
QImage WholeRedraw(TMainWindow& form, bool highlight = true) {
    TEditor& ed = form.Editor();
    TRenderInputs in;
    in.Map = &ed.Map;
    in.Viewport = &ed.Viewport;
    in.Show = ed.Show();
    in.BackColor = ed.Settings.BackColor;
    in.Overlay = ed.Overlay();
    if (!highlight)
        in.Overlay.Highlight.Cells = nullptr;
    QImage image;
    form.Renderer().RedrawMap(image, in);
    return image;
}

// Cells as "x,y=v" separated by spaces.
void CompareCells(const TMap& map, const QString& cells) {
    // "3,3=17" splits into 3, 3 and 17: column, row, expected brick. A failing QCOMPARE returns
    // from this helper only; the test is marked failed, but the caller carries on.
    for (const QString& cell : cells.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList p = cell.split(QRegularExpression(QStringLiteral("[,=]")));
        QCOMPARE(int(map.GetBrick(p[0].toInt(), p[1].toInt())), p[2].toInt());
    }
}

} // namespace

// Each test builds its own TShellFixture and map, so no editor state passes from one to the next.
// Qt Test runs the slot with the matching _data function once for each row.
class TstFindReplace : public QObject {
    Q_OBJECT
private slots:
    void replaceCasesThroughTheWindow_data();
    void replaceCasesThroughTheWindow();
    void selectSameBrickCountsAndCtrlHTakesItsBrick();
    void brushPickerAndEyedropperFillTheChosenField();
    void highlightIsPartOfTheViewsPicture();
    void closingTheWindowEndsTheHighlight();
    void findObjectsSelectsEveryMatchInObjectMode();
};

// The count column is what the window shows before Replace All is clicked; the after column lists
// the cells to check afterwards, including some that must stay as they were.
void TstFindReplace::replaceCasesThroughTheWindow_data() {
    QTest::addColumn<bool>("selection"); // lift the rectangle 5,5 to 9,7 first
    QTest::addColumn<int>("find");
    QTest::addColumn<int>("replace");
    QTest::addColumn<bool>("swap");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("after");
    QTest::newRow("whole map") << false << 18 << 17 << false << "3 bricks"
                               << "3,3=17 10,4=17 5,12=17 6,6=35";
    // Swapping counts both bricks: three cells of 35 and one of 36 make 4.
    QTest::newRow("swap") << false << 35 << 36 << true << "4 bricks"
                          << "6,6=36 7,6=35 8,6=36 20,15=36";
    // The rectangle holds 6,6 and 8,6 but not 20,15, so two of the three 35s count and the far one
    // keeps its value.
    QTest::newRow("selection") << true << 35 << 54 << false << "2 bricks"
                               << "6,6=54 7,6=36 8,6=54 20,15=35";
    // Inside the rectangle are two 35s and one 36, hence 3.
    QTest::newRow("swap in the selection") << true << 35 << 36 << true << "3 bricks"
                                           << "6,6=36 7,6=35 8,6=36 20,15=35";
    QTest::newRow("nothing matched") << false << 99 << 1 << false << "0 bricks"
                                     << "3,3=18 6,6=35";
}

void TstFindReplace::replaceCasesThroughTheWindow() {
    QFETCH(bool, selection);
    QFETCH(int, find);
    QFETCH(int, replace);
    QFETCH(bool, swap);
    QFETCH(QString, count);
    QFETCH(QString, after);
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    MakeMap(form);
    TEditor& ed = form.Editor();
    // The serialized map lets the later comparisons cover all the map data written, not just the
    // cells a row names.
    const QByteArray before = WriteMapData(ed.Map);
    if (selection) {
        form.Action(TCmd::Pen)->trigger();
        QWidget* view = View(form);
        QTest::mouseMove(view, CellPoint(form, 5, 5));
        QTest::mousePress(view, Qt::LeftButton, Qt::ControlModifier, CellPoint(form, 5, 5));
        // QTest::mouseMove takes neither buttons nor modifiers, so the drag is sent as a handmade
        // event: no button changes, while the left button and Ctrl stay down.
        QMouseEvent move(QEvent::MouseMove, CellPoint(form, 9, 7),
                         view->mapToGlobal(CellPoint(form, 9, 7)), Qt::NoButton, Qt::LeftButton,
                         Qt::ControlModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::ControlModifier, CellPoint(form, 9, 7));
        QCOMPARE(ed.State.EditMode, emBrickArray);
    }
    TReplaceBricksWindow* window = OpenReplace(form);
    QVERIFY(window && window->isVisible());
    // The selection choice is offered, and already chosen when the window opens, only if a
    // rectangle was lifted.
    QCOMPARE(window->SelectionButton()->isEnabled(), selection);
    QCOMPARE(window->SelectionButton()->isChecked(), selection);
    Type(window->FindEdit(), find);
    Type(window->ReplaceEdit(), replace);
    if (swap)
        ClickIndicator(window->SwapBox());
    QCOMPARE(window->CountLabel()->text(), count);
    // Nothing is written before Replace All.
    if (!selection)
        QCOMPARE(WriteMapData(ed.Map), before);
    // Taken after the lift, so the comparison with entries + 1 below measures the replace alone.
    const int entries = ed.History.Count();

    QTest::mouseClick(window->ReplaceAllButton(), Qt::LeftButton);
    CompareCells(ed.Map, after);
    // A replace that matches nothing must add no history entry, and there is then no undo step to
    // test.
    if (count == QLatin1String("0 bricks")) {
        QCOMPARE(ed.History.Count(), entries);
        QVERIFY(!form.Action(TCmd::Undo)->isEnabled());
        return;
    }
    QCOMPARE(ed.History.Caption(ed.History.CurrentIndex()), QStringLiteral("Replace bricks"));
    QCOMPARE(ed.History.Count(), entries + 1);
    QVERIFY(form.windowTitle().endsWith(u'*'));
    // One undo takes the whole replace back (and, for the selection, the
    // unrecorded lift with it).
    QVERIFY(form.Action(TCmd::Undo)->isEnabled());
    form.Action(TCmd::Undo)->trigger();
    QCOMPARE(WriteMapData(ed.Map), before);
}

void TstFindReplace::selectSameBrickCountsAndCtrlHTakesItsBrick() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    MakeMap(form);
    QWidget* view = View(form);
    view->setFocus();
    // The pointer has to be over the cell first: Shift+F3 searches for the brick under it, here
    // the 18 at 10,4, one of three on the map.
    QTest::mouseMove(view, CellPoint(form, 10, 4));
    QTest::keyClick(view, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(form.StatusText(3), QStringLiteral("3 bricks"));
    QVERIFY(form.Editor().BrickFinder().Active());
    // Painting happens in the event loop, so the comparison is retried until the screen catches
    // up.
    QTRY_COMPARE(WindowPixels(form), WholeRedraw(form));

    QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier);
    TReplaceBricksWindow* window = form.ReplaceWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->FindValue(), 18);
    QCOMPARE(window->CountLabel()->text(), QStringLiteral("3 bricks"));
    // The search started from the map view now belongs to the window, which the Escape check below
    // depends on.
    QCOMPARE(form.Editor().BrickFinder().Owner(), TBrickFinder::TOwner::Window);

    // Escape in the map view leaves the window's marks alone.
    form.activateWindow();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(form.Editor().BrickFinder().Active());
}

void TstFindReplace::brushPickerAndEyedropperFillTheChosenField() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    MakeMap(form);
    TEditor& ed = form.Editor();
    TReplaceBricksWindow* window = OpenReplace(form);
    QVERIFY(window);

    // The picker's first row holds 0, 1, 2, …: value 5 is its sixth cell.
    auto* picker = form.findChild<QWidget*>(QStringLiteral("Picker"));
    // Confirms the layout that the pixel sums below rely on. Cells are 33 pixels apart, so x = 5 *
    // 33 + 10 = 175 falls in column 5, and 2 * 33 + 10 = 76 in column 2.
    QCOMPARE(int(ed.State.PickerLayout.Get(5, 0)), 5);
    ClickIndicator(window->ReplaceTarget());
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(5 * 33 + 10, 8));
    QCOMPARE(window->ReplaceValue(), 5);
    ClickIndicator(window->FindTarget());
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(2 * 33 + 10, 8));
    QCOMPARE(window->FindValue(), 2);
    // Filling Find must leave the Replace value picked earlier untouched.
    QCOMPARE(window->ReplaceValue(), 5);

    // The eyedropper takes the brick of the next click on the map and
    // paints nothing there.
    const int entries = ed.History.Count();
    QTest::mouseClick(window->FindPickButton(), Qt::LeftButton);
    QCOMPARE(View(form)->cursor().shape(), Qt::CrossCursor);
    QTest::mouseMove(View(form), CellPoint(form, 7, 6));
    QTest::mouseClick(View(form), Qt::LeftButton, {}, CellPoint(form, 7, 6));
    QCOMPARE(window->FindValue(), 36);
    QCOMPARE(int(ed.Map.GetBrick(7, 6)), 36);
    QCOMPARE(ed.History.Count(), entries);
    QCOMPARE(window->CountLabel()->text(), QStringLiteral("1 brick"));
    // The eyedropper serves one click only, so the cross cursor must be gone after it.
    QVERIFY(View(form)->cursor().shape() != Qt::CrossCursor);
}

// The marks are drawn with the map, and partial repaints keep them right
// while the map is painted and the search changes.
void TstFindReplace::highlightIsPartOfTheViewsPicture() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    MakeMap(form);
    TEditor& ed = form.Editor();
    TReplaceBricksWindow* window = OpenReplace(form);
    QVERIFY(window);
    Type(window->FindEdit(), 18);
    QTRY_COMPARE(WindowPixels(form), WholeRedraw(form));
    // Without this, the comparison above would also pass if the renderer drew no marks at all. The
    // next check narrows the difference to a cell that holds 18.
    QVERIFY(WindowPixels(form) != WholeRedraw(form, false));
    const QPoint marked = CellPoint(form, 3, 3);
    QVERIFY(WindowPixels(form).pixel(marked) != WholeRedraw(form, false).pixel(marked));

    // A stroke of the brick found marks its cells as it goes.
    form.Action(TCmd::Pen)->trigger();
    ed.State.Brush = 18;
    QWidget* view = View(form);
    QTest::mouseMove(view, CellPoint(form, 12, 9));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, CellPoint(form, 12, 9));
    QMouseEvent move(QEvent::MouseMove, CellPoint(form, 14, 9),
                     view->mapToGlobal(CellPoint(form, 14, 9)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, CellPoint(form, 14, 9));
    // Three 18s come from MakeMap and two from the stroke: its single move jumps from column 12 to
    // column 14, and the cell between isn't counted.
    QCOMPARE(window->CountLabel()->text(), QStringLiteral("5 bricks"));
    QTRY_COMPARE(WindowPixels(form), WholeRedraw(form));
    // Changing the search must both clear the marks on the 18s and draw those on the 35s.
    Type(window->FindEdit(), 35);
    QTRY_COMPARE(WindowPixels(form), WholeRedraw(form));
    QCOMPARE(window->CountLabel()->text(), QStringLiteral("3 bricks"));
}

void TstFindReplace::closingTheWindowEndsTheHighlight() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    MakeMap(form);
    TReplaceBricksWindow* window = OpenReplace(form);
    QVERIFY(window);
    Type(window->FindEdit(), 18);
    // Makes sure there is a highlight to lose, so that the null check after closing proves
    // something.
    QVERIFY(form.Editor().Overlay().Highlight.Cells);
    window->close();
    QVERIFY(!form.Editor().BrickFinder().Active());
    QVERIFY(!form.Editor().Overlay().Highlight.Cells);
    QCOMPARE(form.StatusText(3), QString());
    QTRY_COMPARE(WindowPixels(form), WholeRedraw(form, false));
}

void TstFindReplace::findObjectsSelectsEveryMatchInObjectMode() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    MakeMap(form);
    TEditor& ed = form.Editor();
    auto add = [&](int kind, int x, int prop, int value) {
        TMapObject* o = ed.Map.AddObject();
        // The default record is loaded first, so that the position and property set after it
        // aren't overwritten.
        o->FromRecord(DefaultRecord(kind));
        o->SetX(x);
        o->SetY(10);
        o->SetProp(prop, value);
        return o;
    };
    TMapObject* first = add(okDoor, 2, propTargetName, 3);
    add(okDoor, 4, propTargetName, 4);
    TMapObject* second = add(okDoor, 6, propTargetName, 3);
    // Has the same number 3 but under another property and kind, so a search by value alone would
    // find it too.
    add(okButton, 8, propTarget, 3);
    // Starts outside object mode, so the later emSelObj check shows that the Select button did the
    // switching.
    form.Action(TCmd::Pen)->trigger();

    form.Action(TCmd::FindObjects)->trigger();
    TFindObjectsWindow* window = form.FindObjectsWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->CountLabel()->text(), QStringLiteral("4 objects"));
    window->KindBox()->setCurrentIndex(window->KindBox()->findText(QStringLiteral("DOOR")));
    QCOMPARE(window->CountLabel()->text(), QStringLiteral("3 objects"));
    // A door has no "target"; it has "targetname".
    QCOMPARE(window->PropertyBox()->findText(QStringLiteral("target")), -1);
    window->PropertyBox()->setCurrentIndex(
        window->PropertyBox()->findText(QStringLiteral("targetname")));
    Type(window->ValueEdit(), 3);
    QCOMPARE(window->CountLabel()->text(), QStringLiteral("2 objects"));
    QTest::mouseClick(window->SelectButton(), Qt::LeftButton);
    QCOMPARE(ed.State.EditMode, emSelObj);
    QVERIFY(form.Action(TCmd::SelectObjects)->isChecked());
    // Compares order as well as content: the doors are expected in the order they were added.
    QCOMPARE(ed.State.Selection, (std::vector<TMapObject*>{first, second}));
    QCOMPARE(form.StatusText(1), QStringLiteral("2 objects"));

    // The count follows the map.
    form.Action(TCmd::Delete)->trigger();
    QCOMPARE(window->CountLabel()->text(), QStringLiteral("0 objects"));
}

// Supplies main() with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstFindReplace)
#include "tst_FindReplace.moc"
