// Tests of the "Map Problems" window through the real widgets: opened by F8
// and by its command, one row per problem, a double click that centres the
// cell and selects the object or location, rows that follow recorded edits,
// and the question before Run QZR with its three answers.
#include "MapFile.h"
#include "MapProblemsWindow.h"
#include "ShellFixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

using namespace kestrel;

namespace {

// A 100 x 60 map, walled, one respawn; large enough to centre any cell.
void MakeClean(TMap& map) {
    map.Resize(100, 60);
    map.FillBorder(182);
    // The only respawn. runQZR_withErrorsAsks overwrites this same cell to get an error, so the
    // two positions must stay equal.
    map.SetBrick(10, 50, 34);
}

// With a teleport out of the map (error) and a location outside (warning).
QString WriteBrokenMap(TShellFixture& fx) {
    // Gives three problems, one error and two warnings, that later tests address by row and count.
    // Changing anything here changes the rows expected in the F8 test, the row numbers in the
    // double click data and the counts in the Run QZR tests.
    TMap map;
    MakeClean(map);
    TMapObject* teleport = map.AddObject();
    teleport->FromRecord(DefaultRecord(okTeleport));
    teleport->SetX(70);
    teleport->SetY(40);
    // Only the X of the target is set. 150 lies past the last column, 99, while Y stays as the
    // default record has it, which the message shows as (150, 0).
    teleport->SetProp(propGotoX, 150);
    TLocation* location = map.AddLocation();
    // X is inside the map and only Y is outside, so the horizontal centring can still be checked
    // for this row.
    location->SetX(20);
    location->SetY(200);
    location->SetText(QStringLiteral("lost"));
    map.SetBrick(30, 10, 47); // unknown brick (warning)
    const QString file = fx.Path(QStringLiteral("broken.mapa"));
    SaveMapFile(map, file);
    return file;
}

QString WriteCleanMap(TShellFixture& fx) {
    TMap map;
    MakeClean(map);
    const QString file = fx.Path(QStringLiteral("clean.mapa"));
    SaveMapFile(map, file);
    return file;
}

// Flattens the list to one string per row, position and message joined by " | ", so that a whole
// list is compared at once and a failure shows the text that differs.
QStringList Rows(const QTreeWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0) + QStringLiteral(" | ") +
                    list->topLevelItem(i)->text(1);
    return rows;
}

// Sends the clicks to the viewport, because visualItemRect gives its rectangle in viewport
// coordinates. The single click goes first: an item view accepts a double click only on the item
// that was pressed before it.
void DoubleClickRow(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// A game program the window finds, so no dialog asks for it.
void PlaceGame(TShellFixture& fx) {
    // An empty file is enough, since the tests that call this replace StartProgram and nothing is
    // executed.
    QFile game(fx.ProgramFolder() + QStringLiteral("qzr.exe"));
    QVERIFY(game.open(QIODevice::WriteOnly));
    game.close();
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name. Each test builds its own fixture and window, so none depends on what
// another left behind.
class TstMapProblems : public QObject {
    Q_OBJECT
private slots:
    void f8_opensTheWindowWithOneRowPerProblem();
    void menuItem_opensTheWindowOnACleanMap();
    void doubleClick_centresTheCellAndSelects_data();
    void doubleClick_centresTheCellAndSelects();
    void rows_followRecordedEditsUndoAndRedo();
    void runQZR_withErrorsAsks_data();
    void runQZR_withErrorsAsks();
    void runQZR_onAMapWithoutErrorsAsksNothing();
    void runQZR_questionBoxOffersItsThreeButtons();
};

void TstMapProblems::f8_opensTheWindowWithOneRowPerProblem() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown({WriteBrokenMap(fx)});
    // The window does not exist until it is first asked for, so callers must expect null here.
    QVERIFY(!form.ProblemsWindow());
    QTest::keyClick(&form, Qt::Key_F8);
    TMapProblemsWindow* window = form.ProblemsWindow();
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowTitle(), QStringLiteral("Map Problems"));
    // Rows are not ordered by severity: the brick warning stands before the teleport error, and
    // the location comes last. The extra parentheses keep the macro from splitting the braced list
    // at its commas.
    QCOMPARE(Rows(window->List()),
             (QStringList{
                 "30, 10 | brick 47 at (30, 10) has no meaning",
                 "70, 40 | TELEPORT at (70, 40) leads to (150, 0), outside the 100 x 60 map",
                 "20, 200 | the location \"lost\" at (20, 200) lies outside the 100 x 60 map"}));
    // Icons and pixmaps have no equality operator, so they are compared as images.
    const QImage error =
        TMapProblemsWindow::SeverityIcon(TProblemSeverity::Error).pixmap(16).toImage();
    const QImage warning =
        TMapProblemsWindow::SeverityIcon(TProblemSeverity::Warning).pixmap(16).toImage();
    // Without this the two row checks below would pass even if both severities were drawn alike.
    QVERIFY(error != warning);
    QCOMPARE(window->List()->topLevelItem(0)->icon(0).pixmap(16).toImage(), warning);
    QCOMPARE(window->List()->topLevelItem(1)->icon(0).pixmap(16).toImage(), error);
    QCOMPARE(window->Summary()->text(), QStringLiteral("1 error, 2 warnings"));
    // The main window stays usable while the list is open.
    QVERIFY(!QApplication::activeModalWidget());
}

void TstMapProblems::menuItem_opensTheWindowOnACleanMap() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown({WriteCleanMap(fx)});
    QMenu* options = form.menuBar()->actions()[3]->menu();
    QAction* item = nullptr;
    // Found by its text, so the item may move within the menu, but the menu itself must stay
    // fourth in the bar.
    for (QAction* action : options->actions())
        if (action->text() == QStringLiteral("Check Map"))
            item = action;
    QVERIFY(item);
    item->trigger();
    QVERIFY(form.ProblemsWindow() && form.ProblemsWindow()->isVisible());
    QCOMPARE(form.ProblemsWindow()->List()->topLevelItemCount(), 0);
    QCOMPARE(form.ProblemsWindow()->Summary()->text(), QStringLiteral("No problems"));
}

void TstMapProblems::doubleClick_centresTheCellAndSelects_data() {
    // An index into both the list and Problems(), in the order WriteBrokenMap produces: 0 the
    // brick, 1 the teleport, 2 the location.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("object");
    QTest::addColumn<bool>("location");
    QTest::addColumn<int>("zoom");
    QTest::newRow("brick keeps the mode") << 0 << int(emPen) << false << false << 8;
    QTest::newRow("object in object mode") << 1 << int(emSelObj) << true << false << 8;
    QTest::newRow("location in location mode") << 2 << int(emSelLoc) << false << true << 8;
    QTest::newRow("object at 200 %") << 1 << int(emSelObj) << true << false << 16;
}

void TstMapProblems::doubleClick_centresTheCellAndSelects() {
    QFETCH(int, row);
    QFETCH(int, mode);
    QFETCH(bool, object);
    QFETCH(bool, location);
    QFETCH(int, zoom);
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown({WriteBrokenMap(fx)});
    form.Editor().Viewport.SetZoom(zoom);
    // A known starting mode: the brick row must leave Pen active, while the object and location
    // rows must switch away from it.
    form.ExecuteCommand(TCmd::Pen);
    form.ExecuteCommand(TCmd::CheckMap);
    TMapProblemsWindow* window = form.ProblemsWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Copied before the double click, so the checks below do not depend on the window's own list
    // staying unchanged.
    const TMapProblem problem = window->Problems()[size_t(row)];
    DoubleClickRow(window->List(), row);

    TEditor& ed = form.Editor();
    const TViewport& s = ed.Viewport;
    // The cell's middle in the view's (to the view pixel a half map pixel
    // makes at 200 %).
    const int middleX = (s.CellLeft(problem.X) + s.CellLeft(problem.X + 1)) / 2;
    // Integer division sets the tolerance: at zoom 8 it is 0, so the match must be exact, and at
    // zoom 16 it is 1 pixel.
    QVERIFY2(std::abs(middleX - s.ViewWidth / 2) <= zoom / 16,
             qPrintable(QString::number(middleX)));
    // The lost location has Y 200 on a map 60 high. There is no such cell to centre on, so only X
    // is checked for it.
    if (problem.Y < ed.Map.Height()) {
        const int middleY = (s.CellTop(problem.Y) + s.CellTop(problem.Y + 1)) / 2;
        QVERIFY(std::abs(middleY - s.ViewHeight / 2) <= zoom / 16);
    }
    QCOMPARE(int(ed.State.EditMode), mode);
    QCOMPARE(form.Action(CommandOfMode(mode))->isChecked(), true);
    if (object) {
        QCOMPARE(ed.State.PrimaryObject, ed.Map.GetObject(problem.Object));
        QCOMPARE(ed.State.Selection.size(), size_t(1));
    }
    if (location)
        QCOMPARE(ed.State.SelLocation, ed.Map.GetLocation(problem.Location));
}

void TstMapProblems::rows_followRecordedEditsUndoAndRedo() {
    TShellFixture fx;
    TMap map;
    map.Resize(30, 20);
    map.SetBrick(5, 5, 34);
    // Top and bottom rows are wall, corners included, which leaves the sides open from y 1 to 18
    // on a map 20 high. Each side is reported as one run, not as 18 cells.
    map.FillRect(0, 0, 29, 0, 182);
    map.FillRect(0, 19, 29, 19, 182);
    const QString file = fx.Path(QStringLiteral("sides.mapa"));
    SaveMapFile(map, file);
    TMainWindow& form = fx.MakeShown({file});
    form.ExecuteCommand(TCmd::CheckMap);
    // Kept through the close and reopening below, so closing must hide the window and not delete
    // it.
    QTreeWidget* list = form.ProblemsWindow()->List();
    const QStringList open = {"0, 1 | the left edge is not wall from (0, 1) to (0, 18)",
                              "29, 1 | the right edge is not wall from (29, 1) to (29, 18)"};
    // Compared without waiting: opening the window fills the list at once, unlike the updates
    // after an edit.
    QCOMPARE(Rows(list), open);

    // The live checker's results arrive a moment after each edit.
    form.Editor().SetBrush(182);
    form.ExecuteCommand(TCmd::FillBorder); // FillBorder, recorded
    QTRY_COMPARE(Rows(list), QStringList());
    form.ExecuteCommand(TCmd::Undo);
    QTRY_COMPARE(Rows(list), open);
    form.ExecuteCommand(TCmd::Redo);
    QTRY_COMPARE(Rows(list), QStringList());

    // A brush stroke on the map view, recorded at the release.
    form.ExecuteCommand(TCmd::Pen);
    form.Editor().SetBrush(45);
    QWidget* view = form.findChild<QWidget*>(QStringLiteral("MapView"));
    const TViewport& s = form.Editor().Viewport;
    // Four pixels in from the cell's top left corner, so that the press lands inside the cell and
    // not on its edge.
    const QPoint cell(s.CellLeft(3) + 4, s.CellTop(4) + 4);
    QTest::mousePress(view, Qt::LeftButton, {}, cell);
    QTest::mouseRelease(view, Qt::LeftButton, {}, cell);
    QTRY_COMPARE(Rows(list), QStringList{"3, 4 | brick 45 at (3, 4) has no meaning"});

    // A closed window is not kept up to date; opening it again is.
    form.ProblemsWindow()->close();
    form.ExecuteCommand(TCmd::Undo);
    // Waits until the checker has caught up with the undo. Otherwise the old row could still be
    // there merely because no result had arrived yet.
    QTRY_VERIFY(form.Editor().Checker.Current());
    QCOMPARE(Rows(list), QStringList{"3, 4 | brick 45 at (3, 4) has no meaning"});
    form.ExecuteCommand(TCmd::CheckMap);
    QCOMPARE(Rows(list), QStringList());
}

void TstMapProblems::runQZR_withErrorsAsks_data() {
    QTest::addColumn<QString>("answer");
    // How often StartProgram must be called for this answer.
    QTest::addColumn<int>("starts");
    QTest::addColumn<bool>("windowShown");
    QTest::newRow("Start") << "Start" << 1 << false;
    QTest::newRow("Show Problems") << "Show Problems" << 0 << true;
    QTest::newRow("Cancel") << "Cancel" << 0 << false;
}

void TstMapProblems::runQZR_withErrorsAsks() {
    QFETCH(QString, answer);
    QFETCH(int, starts);
    QFETCH(bool, windowShown);
    TShellFixture fx;
    PlaceGame(fx);
    TMainWindow& form = fx.MakeShown({WriteBrokenMap(fx)});
    // Set on the map directly, after loading, so the question has to count the map as it is now:
    // the teleport and the missing respawn make 2.
    form.Editor().Map.SetBrick(10, 50, 0); // no respawn: a second error
    int started = 0;
    // Takes the place of starting a process: the comma expression counts the call and then reports
    // success.
    form.StartProgram = [&](const QString&, const QStringList&) { return ++started, true; };
    // Queued before the command, because the question is asked and answered while ExecuteCommand
    // runs.
    fx.QuestionAnswers << answer;
    form.ExecuteCommand(TCmd::RunGame);
    QCOMPARE(fx.Questions, QStringList{"The map has 2 errors. Start QZR anyway?"});
    QCOMPARE(started, starts);
    // The null test comes first because with Start or Cancel the window may never have been
    // created.
    QCOMPARE(form.ProblemsWindow() && form.ProblemsWindow()->isVisible(), windowShown);
    // The three problems of the broken map and the missing respawn.
    if (windowShown)
        QCOMPARE(form.ProblemsWindow()->List()->topLevelItemCount(), 4);
}

void TstMapProblems::runQZR_onAMapWithoutErrorsAsksNothing() {
    TShellFixture fx;
    PlaceGame(fx);
    TMainWindow& form = fx.MakeShown({WriteCleanMap(fx)});
    form.Editor().Map.SetBrick(40, 30, 50); // a warning does not ask
    int started = 0;
    form.StartProgram = [&](const QString&, const QStringList&) { return ++started, true; };
    form.ExecuteCommand(TCmd::RunGame);
    // No answer was queued either, as none should be needed.
    QCOMPARE(fx.Questions, QStringList());
    QCOMPARE(started, 1);
}

// The box itself, shown modally and answered with a click on its button.
void TstMapProblems::runQZR_questionBoxOffersItsThreeButtons() {
    TShellFixture fx;
    PlaceGame(fx);
    TMainWindow& form = fx.MakeShown({WriteBrokenMap(fx)});
    int started = 0;
    form.StartProgram = [&](const QString&, const QStringList&) { return ++started, true; };
    // Here the real box runs, and exec blocks until a button closes it.
    form.ShowQuestion = [](QMessageBox& box) { box.exec(); };
    QStringList buttons;
    QString text;
    // Has to be set before the command: ExecuteCommand does not return while the box is open, and
    // the timer fires inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no box, text and buttons stay empty and the comparisons at the end fail.
        if (!box)
            return;
        text = box->text();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        // Sorted so that the comparison does not depend on the order in which the box returns its
        // buttons.
        buttons.sort();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("Start"))
                QTest::mouseClick(button, Qt::LeftButton);
    });
    form.ExecuteCommand(TCmd::RunGame);
    // The respawn is still in place here, so only the teleport counts, and the wording must change
    // to the singular.
    QCOMPARE(text, QStringLiteral("The map has 1 error. Start QZR anyway?"));
    QCOMPARE(buttons, (QStringList{"Cancel", "Show Problems", "Start"}));
    QCOMPARE(started, 1);
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstMapProblems)
#include "tst_MapProblems.moc"
