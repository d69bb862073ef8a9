// Links, going to them and the windows around them, through the real main
// window: links drawn for the selection and the object under the mouse and
// all of them under "Show Links", none left after Delete and Undo, G and
// Shift+G, the Go to Cell dialog, the Objects window following the map
// both ways, a property written to several objects as one step, and the
// overview scrolling the view.
#include "GoToCellDialog.h"
#include "MapViewProbe.h"
#include "ObjectListWindow.h"
#include "OverviewWindow.h"
#include "PropertyGridView.h"
#include "PropertyValueDialog.h"
#include "ShellFixture.h"
#include "SpinEdit.h"

#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QTreeWidget>

using namespace kestrel;

namespace {

// Both are opaque QRgb values (alpha FF), so a compare with QImage::pixel() holds only where
// nothing is blended with the link. A link drawn antialiased or half transparent would fail these
// tests.
constexpr QRgb ButtonLink = 0xFFFFA500;
constexpr QRgb Red = 0xFFFF0000;

// The view's pixels once the live checker's first result is in.
QImage SettledPixels(TMainWindow& form) {
    // Up to 500 waits of 10 ms, about 5 s. Running out is no error here: the picture is taken
    // anyway and the caller's compare decides.
    for (int i = 0; i < 500 && !form.Editor().Checker.Current(); ++i)
        QTest::qWait(10);
    // Runs the event loop a little longer, so that a repaint asked for by the checker's result can
    // be delivered before the window is grabbed.
    QTest::qWait(20);
    return WindowPixels(form);
}

// Whether the window comes to show what a whole redraw draws: the checker's
// marks arrive from a worker, a moment after what the test did.
bool ShowsWholeRedraw(TMainWindow& form) {
    for (int i = 0; i < 100; ++i) {
        // Both pictures are taken anew in each round, since a late mark changes the window. A
        // round that fails costs at least 40 ms, so a real difference is reported after 4 s or
        // more.
        if (SettledPixels(form) == WholeRedraw(form))
            return true;
        QTest::qWait(20);
    }
    return false;
}

// Adds an object straight to the map, with no history step, sort or redraw; the caller does what
// it needs of these once for all its objects. The default record goes in first, as it fills the
// whole object, and the position and the one property then replace its values.
TMapObject* Wired(TEditor& ed, int kind, int x, int y, int prop, int value) {
    TMapObject* o = ed.Map.AddObject();
    o->FromRecord(DefaultRecord(kind));
    o->SetX(x);
    o->SetY(y);
    o->SetProp(prop, value);
    return o;
}

// A button at (3, 3) opening a one-cell door at (12, 3), a trigger at
// (3, 10) whose target names nothing, and a location, all recorded as the
// map opened; the view at the map's top left.
struct TWiredMap {
    // Pointers to the map's own objects, not indexes: Wire sorts the map after taking them, and
    // the tests compare them with the selection. No test uses them after a delete or an undo. The
    // location has no field, as the tests find it with GetLocation(0).
    TMapObject* Button;
    TMapObject* Door;
    TMapObject* Trigger;
};

TWiredMap Wire(TMainWindow& form) {
    TEditor& ed = form.Editor();
    ed.Map.Resize(60, 40);
    TWiredMap m;
    // The button's target 1 equals the door's target name 1, and that equality is the link.
    m.Button = Wired(ed, okButton, 3, 3, propTarget, 1);
    m.Door = Wired(ed, okDoor, 12, 3, propTargetName, 1);
    // One cell long, so that the door is all at (12, 3), where the tests click and where
    // LinkMiddle() takes the link to end.
    m.Door->SetProp(propLength, 1);
    // No object has the target name 9. The tests expect a red stub, no outgoing link and an
    // "error" in the Objects window for it.
    m.Trigger = Wired(ed, okTrigger, 3, 10, propTarget, 9);
    TLocation* location = ed.Map.AddLocation();
    location->SetX(30);
    location->SetY(20);
    location->SetText(QStringLiteral("^1base"));
    ed.Map.SortObjects();
    // The map was resized above, so the viewport is brought up to date before it is scrolled.
    form.UpdateViewport();
    ed.ScrollToTopLeft();
    ed.ResetEditorState();
    // Makes the wired map the starting point of the history, so an Undo in a test takes back the
    // test's own step and not the objects made here. The redraw comes last, when all state is in
    // place.
    ed.ResetHistory();
    form.RefreshAll();
    return m;
}

// A pixel halfway along the button's link.
QPoint LinkMiddle(TMainWindow& form) {
    const TViewport& s = form.Editor().Viewport;
    // Cells are 32 by 16 pixels. With the map's corner at the view's corner, the left edges are 96
    // and 384, their mean is 240, and half a cell more gives x 256, halfway between the cell
    // centres 112 and 400; y is 48 + 8 = 56. Wire puts no object there, so the link's colour at
    // this pixel means the link.
    return {(s.CellLeft(3) + s.CellLeft(12)) / 2 + 16, s.CellTop(3) + 8};
}

void Click(TMainWindow& form, int column, int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // mouseClick sends just the press and the release. The move before it puts the object under
    // the mouse where the click is, as with a real mouse.
    QTest::mouseMove(View(form), CellPoint(form, column, row));
    QTest::mouseClick(View(form), Qt::LeftButton, mods, CellPoint(form, column, row));
}

// The first row in the list's present order whose kind is exactly `kind`, or null. Wire's map has
// one row of each kind, so the answer doesn't depend on the sorting. After an edit the tests call
// this again and don't rely on an old row pointer.
QTreeWidgetItem* RowOfKind(QTreeWidget* list, const QString& kind) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(TObjectListWindow::ColKind) == kind)
            return list->topLevelItem(i);
    return nullptr;
}

void ClickRow(QTreeWidget* list, QTreeWidgetItem* row,
              Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // An item scrolled out of sight has no useful rectangle to click in, so it is brought into
    // view first. The rectangle is in the viewport's coordinates, which is why the click goes to
    // the viewport and not to the list.
    list->scrollToItem(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, list->visualItemRect(row).center());
}

// Counts the rows the filter has not hidden. Rows that are merely scrolled out of sight count too.
int VisibleRows(QTreeWidget* list) {
    int n = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        n += list->topLevelItem(i)->isHidden() ? 0 : 1;
    return n;
}

} // namespace

// Each test makes its own fixture and window, so no selection, history or setting passes from one
// to the next. The drawing tests look twice: one pixel tells whether the link is there, and
// ShowsWholeRedraw() then compares the window with a full redraw, which finds remains of an old
// link or a part that was not repainted.
class TstObjectLinks : public QObject {
    Q_OBJECT
private slots:
    void linksFollowTheSelectionAndTheMouse() {
        TShellFixture fx;
        TMainWindow& form = fx.MakeShown();
        Wire(form);
        // Parks the mouse over an empty cell, so that with nothing selected neither reason for
        // drawing a link holds.
        QTest::mouseMove(View(form), CellPoint(form, 40, 20));
        QVERIFY(SettledPixels(form).pixel(LinkMiddle(form)) != ButtonLink);
        Click(form, 3, 3);
        QImage shown = SettledPixels(form);
        QCOMPARE(shown.pixel(LinkMiddle(form)), ButtonLink);
        QVERIFY(ShowsWholeRedraw(form));
        // A click on an empty cell drops the selection, and with the mouse away from both ends the
        // link has to go.
        Click(form, 40, 20);
        QTest::mouseMove(View(form), CellPoint(form, 40, 21));
        QVERIFY(SettledPixels(form).pixel(LinkMiddle(form)) != ButtonLink);
        // Over the door: what opens it.
        QTest::mouseMove(View(form), CellPoint(form, 12, 3));
        shown = SettledPixels(form);
        QCOMPARE(shown.pixel(LinkMiddle(form)), ButtonLink);
        QVERIFY(ShowsWholeRedraw(form));
    }

    void showLinksDrawsEveryLinkAndIsKept() {
        TShellFixture fx;
        {
            TMainWindow& form = fx.MakeShown();
            TWiredMap m = Wire(form);
            Q_UNUSED(m);
            // In Pen mode, with nothing selected and the mouse over an empty cell, a link can come
            // only from Show Links.
            form.Action(TCmd::Pen)->trigger();
            QTest::mouseMove(View(form), CellPoint(form, 40, 20));
            QVERIFY(!form.Action(TCmd::ShowLinks)->isChecked());
            form.Action(TCmd::ShowLinks)->trigger();
            QVERIFY(form.Action(TCmd::ShowLinks)->isChecked());
            // Switching the links on must leave the user in the mode he was in.
            QCOMPARE(form.Editor().State.EditMode, emPen);
            const QImage shown = SettledPixels(form);
            QCOMPARE(shown.pixel(LinkMiddle(form)), ButtonLink);
            // The trigger's red stub, up and to the right of its middle.
            const TViewport& s = form.Editor().Viewport;
            // Wire leaves the trigger the size its default record gives it, so the middle is
            // worked out from its rectangle and not from the cell (3, 10).
            const TViewRect t = s.CellRectToScreen(
                form.Editor().Map.GetObject(form.Editor().Map.IndexOfObject(m.Trigger))->GetRect());
            QCOMPARE(shown.pixel((t.Left + t.Right) / 2 + 8, (t.Top + t.Bottom) / 2 - 6), Red);
            QVERIFY(ShowsWholeRedraw(form));
            // The answer is queued before close(), because the box is modal and has to be answered
            // while close() is still running.
            fx.ModalAnswers << AnswerBox(QStringLiteral("Discard"));
            form.close();
        }
        // Reading the file itself checks what was stored; the second window, made from the same
        // fixture, then checks that it is read back.
        QCOMPARE(QSettings(fx.SettingsFile(), QSettings::IniFormat).value("ShowLinks").toString(),
                 QStringLiteral("1"));
        TMainWindow& again = fx.MakeShown();
        QVERIFY(again.Action(TCmd::ShowLinks)->isChecked());
    }

    void deleteAndUndoLeaveNoLinkBehind() {
        TShellFixture fx;
        TMainWindow& form = fx.MakeShown();
        Wire(form);
        form.Action(TCmd::ShowLinks)->trigger();
        form.Action(TCmd::SelectObjects)->trigger();
        // The mouse stays on the door, so Delete also takes away the object under the mouse. That
        // must not leave a link drawn to it.
        Click(form, 12, 3);
        form.Action(TCmd::Delete)->trigger();
        // The button and the trigger. The location isn't among the objects counted here.
        QCOMPARE(form.Editor().Map.ObjectCount(), 2);
        QImage shown = SettledPixels(form);
        QVERIFY(shown.pixel(LinkMiddle(form)) != ButtonLink);
        QVERIFY(ShowsWholeRedraw(form));
        form.Action(TCmd::Undo)->trigger();
        // Show Links is still on, so the link must come back with the door, whatever Undo does to
        // the selection.
        shown = SettledPixels(form);
        QCOMPARE(shown.pixel(LinkMiddle(form)), ButtonLink);
        QVERIFY(ShowsWholeRedraw(form));
    }

    // G goes from the selected object to what it targets and Shift+G back to what targets it. With
    // several targets the first G selects them all and further ones go through them one by one.
    void keysFollowTheLinksBothWays() {
        TShellFixture fx;
        TMainWindow& form = fx.MakeShown();
        TWiredMap m = Wire(form);
        TEditor& ed = form.Editor();
        Click(form, 3, 3);
        QTest::keyClick(View(form), Qt::Key_G);
        QCOMPARE(ed.State.Selection, std::vector<TMapObject*>{m.Door});
        QTest::keyClick(View(form), Qt::Key_G, Qt::ShiftModifier);
        QCOMPARE(ed.State.Selection, std::vector<TMapObject*>{m.Button});
        QVERIFY(ShowsWholeRedraw(form));
        // A second door far off: all, then each in turn, scrolled into view.
        TMapObject* far = Wired(ed, okDoor, 55, 35, propTargetName, 1);
        // The new door was put in behind the editor's back, so the sort, the history and the
        // display are brought in line by hand, as Wire does.
        ed.Map.SortObjects();
        ed.ResetHistory();
        form.RefreshAll();
        Click(form, 3, 3);
        QTest::keyClick(View(form), Qt::Key_G);
        QCOMPARE(ed.State.Selection, (std::vector<TMapObject*>{m.Door, far}));
        // From here G steps through the button's targets although the button is no longer
        // selected: first the door at (12, 3), then the one at (55, 35).
        QTest::keyClick(View(form), Qt::Key_G);
        QCOMPARE(ed.State.Selection, std::vector<TMapObject*>{m.Door});
        QTest::keyClick(View(form), Qt::Key_G);
        QCOMPARE(ed.State.Selection, std::vector<TMapObject*>{far});
        // This door keeps its default length, so its whole rectangle is checked against the view
        // and not just one cell.
        const TViewRect v = ed.Viewport.CellRectToScreen(far->GetRect());
        QVERIFY(v.Left >= 0 && v.Right <= ed.Viewport.ViewWidth && v.Top >= 0 &&
                v.Bottom <= ed.Viewport.ViewHeight);
        // After the last target the walk starts again at the first.
        QTest::keyClick(View(form), Qt::Key_G);
        QCOMPARE(ed.State.Selection, std::vector<TMapObject*>{m.Door});
        QVERIFY(ShowsWholeRedraw(form));
    }

    void goToCellAsksForTheCellAndCentresIt() {
        TShellFixture fx;
        TMainWindow& form = fx.MakeShown();
        TEditor& ed = form.Editor();
        ed.Map.Resize(200, 150);
        form.UpdateViewport();
        form.RefreshAll();
        fx.ModalAnswers << [](QWidget* w) {
            auto* dialog = qobject_cast<TGoToCellDialog*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Go to Cell"));
            // Cells count from 0, so a map of 200 by 150 ends at column 199 and row 149.
            QCOMPARE(dialog->ColumnSpin()->maximum(), 199);
            QCOMPARE(dialog->RowSpin()->maximum(), 149);
            dialog->ColumnSpin()->setValue(150);
            dialog->RowSpin()->setValue(100);
            // The button is pressed after this handler has returned, when the dialog is ready to
            // take the click.
            PressLater(dialog->findChild<QPushButton*>(QStringLiteral("BitBtn1")));
        };
        QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
        // An empty queue proves that the dialog came up. Without this the checks in the handler
        // could be passed over unnoticed.
        QVERIFY(fx.ModalAnswers.isEmpty());
        QCOMPARE(ed.State.CursorX, 150);
        QCOMPARE(ed.State.CursorY, 100);
        // The middle of column 150 is map pixel 150 * 32 + 16 = 4816. The map goes on for another
        // 1584 pixels to the right, so its edge doesn't keep a view of up to 3168 pixels from
        // centring the cell.
        QCOMPARE(ed.Viewport.ViewX(150 * 32 + 16), ed.Viewport.ViewWidth / 2);
        QCOMPARE(form.StatusText(4), QStringLiteral("X:150 Y:100"));
    }

    void objectsWindowFollowsTheMapBothWays() {
        TShellFixture fx;
        TMainWindow& form = fx.MakeShown();
        TWiredMap m = Wire(form);
        TEditor& ed = form.Editor();
        QVERIFY(form.Action(TCmd::ShowObjectList)->text() == QStringLiteral("Objects"));
        form.Action(TCmd::ShowObjectList)->trigger();
        TObjectListWindow* window = form.ObjectListWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Objects"));
        QTreeWidget* list = window->List();
        // Three objects and the location, which has a row of its own.
        QCOMPARE(list->topLevelItemCount(), 4);
        QTreeWidgetItem* button = RowOfKind(list, QStringLiteral("BUTTON"));
        QTreeWidgetItem* door = RowOfKind(list, QStringLiteral("DOOR"));
        QTreeWidgetItem* trigger = RowOfKind(list, QStringLiteral("TRIGGER"));
        QVERIFY(button && door && trigger);
        QCOMPARE(button->text(TObjectListWindow::ColCell), QStringLiteral("3, 3"));
        QCOMPARE(button->text(TObjectListWindow::ColTarget), QStringLiteral("1"));
        QCOMPARE(button->text(TObjectListWindow::ColLinksOut), QStringLiteral("1"));
        QCOMPARE(door->text(TObjectListWindow::ColTargetName), QStringLiteral("1"));
        QCOMPARE(door->text(TObjectListWindow::ColLinksIn), QStringLiteral("1"));
        // The trigger does have a target, but a link counts only if something answers to it.
        QCOMPARE(trigger->text(TObjectListWindow::ColLinksOut), QStringLiteral("0"));
        QCOMPARE(trigger->text(TObjectListWindow::ColProblem), QStringLiteral("error"));

        // The map's selection selects the rows.
        Click(form, 3, 3);
        // Compares row pointers, so a new selection must mark the rows already there and not build
        // the list again.
        QCOMPARE(list->selectedItems(), QList<QTreeWidgetItem*>{button});
        Click(form, 3, 10, Qt::ShiftModifier);
        QCOMPARE(list->selectedItems().size(), 2);

        // Rows select on the map, in the right mode.
        form.Action(TCmd::Pen)->trigger();
        // Pen mode was set just before, so the click on the row has to change the mode as well as
        // the selection.
        ClickRow(list, door);
        QCOMPARE(ed.State.EditMode, emSelObj);
        QCOMPARE(ed.State.Selection, std::vector<TMapObject*>{m.Door});
        ClickRow(list, button, Qt::ControlModifier);
        QCOMPARE(ed.State.Selection.size(), size_t(2));
        // The row clicked last gives the primary object, though the door was selected first.
        QCOMPARE(ed.State.PrimaryObject, m.Button);
        // The location at (30, 20) lies right of the view until its row is
        // chosen.
        const auto inView = [&ed](int x, int y) {
            // A rectangle of one cell; the cell counts as in view only if no edge cuts it.
            const TViewRect v = ed.Viewport.CellRectToScreen({x, y, x, y});
            return v.Left >= 0 && v.Right <= ed.Viewport.ViewWidth && v.Top >= 0 &&
                   v.Bottom <= ed.Viewport.ViewHeight;
        };
        // Taken before the click, to show that it was the click that scrolled.
        const bool shownBefore = inView(30, 20);
        ClickRow(list, RowOfKind(list, QStringLiteral("LOCATION")));
        QCOMPARE(ed.State.EditMode, emSelLoc);
        QCOMPARE(ed.State.SelLocation, ed.Map.GetLocation(0));
        QVERIFY(inView(30, 20));
        // If the location was in view from the start, the check above proves nothing about
        // scrolling. That is accepted only for a view wider than 30 * 32 = 960 pixels, which can
        // show column 30 without scrolling.
        QVERIFY2(!shownBefore || View(form)->width() > 30 * 32, "the view shows the whole map");

        // Delete in the list deletes as the command does, recorded; the rows
        // follow it and Undo.
        ClickRow(list, RowOfKind(list, QStringLiteral("DOOR")));
        // The key goes to the list and not to the map view, so the list has to pass it on to the
        // editor's own delete.
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(ed.Map.ObjectCount(), 2);
        QCOMPARE(ed.History.Caption(ed.History.CurrentIndex()), QStringLiteral("Delete object"));
        QCOMPARE(list->topLevelItemCount(), 3);
        // The button itself was not edited, but its target is gone, so its row must be worked out
        // anew too.
        QCOMPARE(RowOfKind(list, QStringLiteral("BUTTON"))->text(TObjectListWindow::ColLinksOut),
                 QStringLiteral("0"));
        form.Action(TCmd::Undo)->trigger();
        QCOMPARE(list->topLevelItemCount(), 4);
        // An edit on the map is in the rows at once.
        Click(form, 3, 3);
        form.Action(TCmd::AddDoor)->trigger();
        // There is no wait before this check: the new row must be there when the command returns.
        QCOMPARE(list->topLevelItemCount(), 5);
        // So is a file opened.
        TMap other;
        other.Resize(20, 20);
        TMapObject* teleport = other.AddObject();
        teleport->FromRecord(DefaultRecord(okTeleport));
        teleport->SetX(5);
        teleport->SetY(5);
        const QString file = fx.Path(QStringLiteral("other.mapa"));
        SaveMapFile(other, file);
        form.OpenFile(file);
        // A single row means that the rows of the map before are gone, the location's included.
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(TObjectListWindow::ColKind),
                 QStringLiteral("TELEPORT"));
    }

    void objectsWindowSortsAndFilters() {
        TShellFixture fx;
        TMainWindow& form = fx.MakeShown();
        Wire(form);
        form.ExecuteCommand(TCmd::ShowObjectList);
        QTreeWidget* list = form.ObjectListWindow()->List();
        list->sortByColumn(TObjectListWindow::ColKind, Qt::AscendingOrder);
        QStringList kinds;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            kinds << list->topLevelItem(i)->text(TObjectListWindow::ColKind);
        QCOMPARE(kinds, (QStringList{"BUTTON", "DOOR", "LOCATION", "TRIGGER"}));
        list->sortByColumn(TObjectListWindow::ColCell, Qt::DescendingOrder);
        // The location has the largest column and the largest row of the four, so it comes first
        // whichever of the two the sort goes by.
        QCOMPARE(list->topLevelItem(0)->text(TObjectListWindow::ColCell), QStringLiteral("30, 20"));
        QLineEdit* filter = form.ObjectListWindow()->Filter();
        // Typed key by key in small letters, while the rows say DOOR: the filter doesn't mind the
        // case.
        QTest::keyClicks(filter, QStringLiteral("door"));
        QCOMPARE(VisibleRows(list), 1);
        // A number must match as a whole. The location at (30, 20) has a 3 in its text but stays
        // hidden, otherwise four rows would show.
        filter->setText(QStringLiteral("3"));
        QCOMPARE(VisibleRows(list), 3); // the button and the trigger at x 3, the door at y 3
        // Both words must match in the same row: the button and the door have no 10, and so the
        // trigger at (3, 10) is left.
        filter->setText(QStringLiteral("trigger 10"));
        QCOMPARE(VisibleRows(list), 1);
        filter->clear();
        QCOMPARE(VisibleRows(list), 4);
    }

    // Three triggers with different waits: the grid shows the value empty,
    // the dialog starts empty, and 500 goes to all three as one step.
    void aPropertyOfSeveralObjectsIsOneStep() {
        TShellFixture fx;
        TMainWindow& form = fx.MakeShown();
        TEditor& ed = form.Editor();
        ed.Map.Resize(60, 40);
        TMapObject* a = Wired(ed, okTrigger, 3, 3, propWait, 20);
        TMapObject* b = Wired(ed, okTrigger, 8, 3, propWait, 30);
        TMapObject* c = Wired(ed, okTrigger, 13, 3, propWait, 40);
        for (TMapObject* o : {a, b, c}) {
            // Two cells each way, so the triggers cover columns 3 to 4, 8 to 9 and 13 to 14 and
            // each click below hits just one.
            o->SetProp(propLengthX, 2);
            o->SetProp(propLengthY, 2);
        }
        form.UpdateViewport();
        ed.ScrollToTopLeft();
        ed.ResetHistory();
        form.RefreshAll();
        Click(form, 3, 3);
        Click(form, 8, 3, Qt::ShiftModifier);
        Click(form, 13, 3, Qt::ShiftModifier);
        QCOMPARE(ed.State.Selection.size(), size_t(3));
        int row = -1;
        // The row is looked up by name, as its place depends on which properties the selection
        // has. The same index serves PropNames, PropValues and the grid.
        for (size_t i = 0; i < ed.PropNames.size(); ++i)
            if (ed.PropNames[i].Name == QStringLiteral("wait"))
                row = int(i);
        QVERIFY(row >= 0);
        QCOMPARE(ed.PropValues[row], QString());
        const int steps = ed.History.Count();
        // A value the dialog can't start with. If the handler never ran, the compare with the
        // empty string below would fail instead of passing by chance.
        QString started = QStringLiteral("unset");
        fx.ModalAnswers << [&started](QWidget* w) {
            auto* dialog = qobject_cast<TPropertyValueDialog*>(w);
            QVERIFY(dialog);
            auto* edit = dialog->findChild<QLineEdit*>();
            started = edit->text();
            edit->setText(QStringLiteral("500"));
            PressLater(dialog->findChild<QPushButton*>(QStringLiteral("BitBtn1")));
        };
        auto* grid = form.findChild<TPropertyGridView*>(QStringLiteral("PropGrid"));
        // Column 1 holds the values. The dialog opened by the click is answered before mouseClick
        // returns, so the results can be checked right after it.
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->CellRect(1, row).center());
        QVERIFY(fx.ModalAnswers.isEmpty());
        QCOMPARE(started, QString());
        for (TMapObject* o : {a, b, c})
            QCOMPARE(o->GetProp(propWait), 500);
        QCOMPARE(ed.PropValues[row], QStringLiteral("500"));
        QCOMPARE(ed.History.Count(), steps + 1);
        QCOMPARE(ed.History.Caption(ed.History.CurrentIndex()), QStringLiteral("Edit property"));
        form.Action(TCmd::Undo)->trigger();
        // Undo goes back in the history but keeps the step for Redo, so the count stays.
        QCOMPARE(ed.History.Count(), steps + 1);
        QStringList waits;
        // Read from the map and sorted, not through a, b and c, so the check doesn't depend on
        // Undo keeping the same objects or their order.
        for (int i = 0; i < ed.Map.ObjectCount(); ++i)
            waits << QString::number(ed.Map.GetObject(i)->GetProp(propWait));
        waits.sort();
        QCOMPARE(waits, (QStringList{"20", "30", "40"}));
    }

    void overviewScrollsTheViewAndFollowsEdits() {
        TShellFixture fx;
        TMainWindow& form = fx.MakeShown();
        TEditor& ed = form.Editor();
        ed.Map.Resize(200, 150);
        form.UpdateViewport();
        ed.ScrollToTopLeft();
        form.RefreshAll();
        form.ExecuteCommand(TCmd::ShowOverview);
        QVERIFY(form.OverviewWindow() && form.OverviewWindow()->isVisible());
        QCOMPARE(form.OverviewWindow()->windowTitle(), QStringLiteral("Overview"));
        TOverviewView* overview = form.OverviewWindow()->View();
        // The miniature has 2 by 2 pixels for a cell: 200 by 150 cells make 400 by 300.
        QCOMPARE(overview->Picture().Image().size(), QSize(400, 300));
        // A click centres the view on the map point under it.
        const QPoint at = overview->Origin() + QPoint(2 * 150, 2 * 100);
        QTest::mouseClick(overview, Qt::LeftButton, Qt::NoModifier, at);
        const TViewport& s = ed.Viewport;
        // The click can miss the exact middle through rounding, so the view may be off by one
        // cell: 32 pixels across, 16 down.
        QVERIFY(std::abs(s.MapX(s.ViewWidth / 2) - 150 * 32) <= 32);
        QVERIFY(std::abs(s.MapY(s.ViewHeight / 2) - 100 * 16) <= 16);
        QVERIFY(overview->ViewRectangle().contains(at));
        // A painted brick shows there once the miniature has caught up.
        form.Action(TCmd::Pen)->trigger();
        // The view has scrolled since the window was made, so the cell's point is worked out after
        // this, when (150, 100) is in view.
        ed.State.Brush = 182;
        const QPoint cell = CellPoint(form, 150, 100);
        QTest::mouseMove(View(form), cell);
        QTest::mouseClick(View(form), Qt::LeftButton, Qt::NoModifier, cell);
        QCOMPARE(int(ed.Map.GetBrick(150, 100)), 182);
        // Cell (150, 100) starts at pixel (300, 200) of the picture. Origin() isn't added here,
        // since it places the picture in the widget. The miniature is redrawn later than the map,
        // hence the retries.
        QTRY_COMPARE(overview->Picture().Image().pixel(300, 200),
                     overview->Picture().BrickColor(182, false));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TstObjectLinks test;
    // The result is 0 when all tests pass, and the process returns it to whoever runs the tests.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ObjectLinks.moc"
