// The command search (Ctrl+Shift+P) and the shortcut list, through the real
// window: keys typed into the search field, Enter, Escape, the list's rows
// and the shortcut table's.
#include "CommandSearch.h"
#include "CommandTexts.h"
#include "ShellFixture.h"
#include "ShortcutsDialog.h"

#include <QAction>
#include <QLabel>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// Opens the search as a user does, from the map view.
TCommandSearch* OpenSearch(TMainWindow& form) {
    // The focus goes to the map view first, so the shortcut starts where a user's would and Escape
    // has a widget to hand the focus back to. The returned search belongs to the window; a later
    // call reopens the one a test already holds.
    QWidget* view = form.findChild<QWidget*>(QStringLiteral("MapView"));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    return form.CommandSearch();
}

// Finds the action's place in Matches() and takes the top-level row at the same index, so the list
// must keep one row per match in the same order. Gives null when the action is not matched. Ask
// again after each change of the typed text, since the index belongs to the current matches.
QTreeWidgetItem* RowOf(TCommandSearch& search, const QAction* action) {
    const QList<QAction*> matches = search.Matches();
    const qsizetype row = matches.indexOf(action);
    return row < 0 ? nullptr : search.List()->topLevelItem(int(row));
}

} // namespace

// Each test builds its own TShellFixture, so no settings, history or edit mode carries over from
// one test to the next. The slots ending in _data fill the rows for the test of the same name,
// which runs once per row with a new window each time.
class TstCommandSearch : public QObject {
    Q_OBJECT
private slots:
    void ctrlShiftPOpensTheSearchWithTheFieldFocused();
    void emptyFieldListsEveryCommandOfTheTable();
    void typingPartOfANameListsIt_data();
    void typingPartOfANameListsIt();
    void enterRunsTheFirstMatch_data();
    void enterRunsTheFirstMatch();
    void arrowKeysPickAnotherMatch();
    void aDisabledCommandIsShownButNotRun();
    void escapeClosesAndGivesTheFocusBack();
    void keyboardShortcutsListsEveryShortcut();
};

void TstCommandSearch::ctrlShiftPOpensTheSearchWithTheFieldFocused() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TCommandSearch* search = OpenSearch(form);
    QVERIFY(search);
    QVERIFY(search->isVisible());
    // Retried, because the focus can arrive only after the event loop has run.
    QTRY_COMPARE(QApplication::focusWidget(), search->Field());
    QVERIFY(search->Field()->text().isEmpty());
    // Over the window, inside it.
    QVERIFY(form.rect().contains(search->geometry()));
    // The Help menu's item opens the same search.
    search->Dismiss();
    // The search was dismissed just before, so being visible again can only come from this
    // trigger.
    form.Action(TCmd::FindCommand)->trigger();
    QVERIFY(search->isVisible());
}

// Every action the command table made is listed, modes, switches and the
// window's own commands alike; only empty recent-file slots are not.
void TstCommandSearch::emptyFieldListsEveryCommandOfTheTable() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TCommandSearch* search = OpenSearch(form);
    QList<QAction*> listed;
    for (QAction* action : form.Actions())
        if (IsListedCommand(*action))
            listed << action;
    // Comparing the lists checks the order as well: an empty field lists the commands in the order
    // of form.Actions().
    QCOMPARE(search->Matches(), listed);
    QVERIFY(search->Matches().contains(form.Action(TCmd::Pen)));
    QVERIFY(search->Matches().contains(form.Action(TCmd::ShowObjects)));
    QVERIFY(search->Matches().contains(form.Action(TCmd::KeyboardShortcuts)));
    QVERIFY(!search->Matches().contains(form.Action(TCmd::RecentFile0)));
    // A count apart from IsListedCommand, so a command wrongly left out by both the filter and the
    // search still shows up here. A new command that is not listed changes the 4.
    QCOMPARE(listed.size(), int(CommandCount) - 4);
}

void TstCommandSearch::typingPartOfANameListsIt_data() {
    QTest::addColumn<QString>("typed");
    // The command travels as an int and is cast back to TCmd in the test. The four columns after
    // it are the texts expected in the row's columns 0 to 3.
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("state");
    // A new window has nothing to undo, hence "disabled"; the command must be listed all the same.
    QTest::newRow("start of a caption") << "undo" << int(TCmd::Undo) << "Undo"
                                        << "Edit"
                                        << "Ctrl+Z"
                                        << "disabled";
    QTest::newRow("any case, inside") << "PROPERT" << int(TCmd::MapProperties) << "Map properties"
                                      << "Options"
                                      << "F10"
                                      << "";
    QTest::newRow("two shortcuts") << "open" << int(TCmd::Open) << "Open..."
                                   << "File"
                                   << "Ctrl+O, F3"
                                   << "";
    // The window starts in this mode, so its state reads "on" without any step before.
    QTest::newRow("a mode, checked") << "objects" << int(TCmd::SelectObjects) << "Objects"
                                     << "Edit Mode"
                                     << "2"
                                     << "on";
    // Both words are in "Zoom to Fit", though in the other order and with "to" between them.
    QTest::newRow("words in any order") << "fit zoom" << int(TCmd::ZoomFit) << "Zoom to Fit"
                                        << "Show"
                                        << "Ctrl+9"
                                        << "";
    // "insert" is not in the caption "DOOR" but in the menu's name, so the words are matched
    // against both together. The command has no shortcut, and its column stays empty.
    QTest::newRow("with its menu's name") << "insert door" << int(TCmd::AddDoor) << "DOOR"
                                          << "Insert"
                                          << ""
                                          << "";
    // The "a" is one of the WASD keys, so this row would show typed letters leaking through to the
    // map view.
    QTest::newRow("keys of the view typed") << "fill all" << int(TCmd::FillAll) << "Fill All"
                                            << "Edit Mode"
                                            << "8"
                                            << "";
}

void TstCommandSearch::typingPartOfANameListsIt() {
    QFETCH(QString, typed);
    QFETCH(int, cmd);
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    const TEditMode modeBefore = form.Editor().State.EditMode;
    TCommandSearch* search = OpenSearch(form);
    QTest::keyClicks(search->Field(), typed);
    // The keys reach the field, not the window's mode keys or WASD.
    QCOMPARE(search->Field()->text(), typed);
    QCOMPARE(form.Editor().State.EditMode, modeBefore);
    QTreeWidgetItem* row = RowOf(*search, form.Action(TCmd(cmd)));
    // Stops the test here when there is no row, before the lines below read its texts.
    QVERIFY2(row, "the command is not listed");
    QTEST(row->text(0), "caption");
    QTEST(row->text(1), "menu");
    QTEST(row->text(2), "shortcut");
    QTEST(row->text(3), "state");
    // Only matching commands are listed.
    QVERIFY(search->Matches().size() < form.Actions().size() / 2);
}

// These rows ask for more than being listed: the command must be the first match, since Enter runs
// that one.
void TstCommandSearch::enterRunsTheFirstMatch_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("cmd");
    QTest::newRow("a mode") << "clear" << int(TCmd::Clear);
    QTest::newRow("a mode typed with view keys") << "fill all" << int(TCmd::FillAll);
    QTest::newRow("a switch") << "show obj" << int(TCmd::ShowObjects);
    QTest::newRow("a window command") << "zoom fit" << int(TCmd::ZoomFit);
    QTest::newRow("the shortcut list") << "keyboard" << int(TCmd::KeyboardShortcuts);
}

void TstCommandSearch::enterRunsTheFirstMatch() {
    QFETCH(QString, typed);
    QFETCH(int, cmd);
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    QAction* action = form.Action(TCmd(cmd));
    // Watching starts before anything is typed, so the count of 0 below proves that typing alone
    // runs nothing.
    QSignalSpy triggered(action, &QAction::triggered);
    TCommandSearch* search = OpenSearch(form);
    QTest::keyClicks(search->Field(), typed);
    // value(0) gives null for an empty list, so a text without matches fails the comparison
    // instead of reading past the end.
    QCOMPARE(search->Matches().value(0), action);
    QCOMPARE(triggered.count(), 0);
    QTest::keyClick(search->Field(), Qt::Key_Return);
    QCOMPARE(triggered.count(), 1);
    QVERIFY(!search->isVisible());
    if (TCmd(cmd) == TCmd::Clear)
        QCOMPARE(form.Editor().State.EditMode, emClear);
    if (TCmd(cmd) == TCmd::FillAll)
        QCOMPARE(form.Editor().State.EditMode, emFillAll);
    // Objects are shown at the start, so running the switch once must turn them off.
    if (TCmd(cmd) == TCmd::ShowObjects)
        QVERIFY(!form.Editor().Show().Objects);
    // The dialog pointer is tested first and the whole condition retried, as the dialog may not be
    // there at once.
    if (TCmd(cmd) == TCmd::KeyboardShortcuts)
        QTRY_VERIFY(form.ShortcutsDialog() && form.ShortcutsDialog()->isVisible());
}

void TstCommandSearch::arrowKeysPickAnotherMatch() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TCommandSearch* search = OpenSearch(form);
    QTest::keyClicks(search->Field(), "zoom");
    const QList<QAction*> matches = search->Matches();
    // Three matches are needed for the keys below: the pick starts at 0, goes Down to 1, Down to 2
    // and Up to 1. With only two, the second Down would have no further row to reach.
    QVERIFY(matches.size() >= 3);
    QSignalSpy second(matches[1], &QAction::triggered);
    QTest::keyClick(search->Field(), Qt::Key_Down);
    QTest::keyClick(search->Field(), Qt::Key_Down);
    QTest::keyClick(search->Field(), Qt::Key_Up);
    // The arrows moved the pick, not the map view's scroll position.
    QCOMPARE(search->Field()->text(), QStringLiteral("zoom"));
    // Key_Enter is the keypad's key, while the other tests press Key_Return; both must run the
    // pick.
    QTest::keyClick(search->Field(), Qt::Key_Enter);
    QCOMPARE(second.count(), 1);
}

void TstCommandSearch::aDisabledCommandIsShownButNotRun() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    QAction* undo = form.Action(TCmd::Undo);
    QVERIFY(!undo->isEnabled()); // nothing to undo yet
    QSignalSpy triggered(undo, &QAction::triggered);
    // Kept to compare twice: the refused undo must leave the index here, and the later real undo
    // must bring it back here after FillBorder.
    const int historyAt = form.Editor().History.CurrentIndex();
    TCommandSearch* search = OpenSearch(form);
    QTest::keyClicks(search->Field(), "undo");
    QTreeWidgetItem* row = RowOf(*search, undo);
    QVERIFY(row);
    QCOMPARE(row->text(3), QStringLiteral("disabled"));
    // The row is drawn in the palette's disabled text colour, so it looks unavailable as well as
    // saying so.
    QCOMPARE(row->foreground(0).color(),
             search->palette().color(QPalette::Disabled, QPalette::Text));
    QTest::keyClick(search->Field(), Qt::Key_Return);
    QCOMPARE(triggered.count(), 0);
    QCOMPARE(form.Editor().History.CurrentIndex(), historyAt);
    // The search stays, saying why nothing ran.
    QVERIFY(search->isVisible());
    QCOMPARE(search->Note()->text(), QStringLiteral("\"Undo\" cannot run now."));
    // Once there is something to undo, the same row runs it.
    search->Dismiss();
    form.ExecuteCommand(TCmd::FillBorder);
    QVERIFY(undo->isEnabled());
    OpenSearch(form);
    QTest::keyClicks(search->Field(), "undo");
    QCOMPARE(RowOf(*search, undo)->text(3), QString());
    QTest::keyClick(search->Field(), Qt::Key_Return);
    // The spy has counted since the start of the test, so 1 means this Return alone ran the
    // command and the refused one added nothing.
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(form.Editor().History.CurrentIndex(), historyAt);
}

void TstCommandSearch::escapeClosesAndGivesTheFocusBack() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    QWidget* view = form.findChild<QWidget*>(QStringLiteral("MapView"));
    TCommandSearch* search = OpenSearch(form);
    // Wait until the field really has the focus; otherwise finding it on the view after Escape
    // would prove nothing.
    QTRY_COMPARE(QApplication::focusWidget(), search->Field());
    QTest::keyClicks(search->Field(), "pen");
    QTest::keyClick(search->Field(), Qt::Key_Escape);
    QVERIFY(!search->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), view);
    // "pen" matches a mode command, so an unchanged mode shows that Escape dropped the pick
    // instead of running it.
    QCOMPARE(form.Editor().State.EditMode, emSelObj);
    // Opened again, it starts empty.
    OpenSearch(form);
    QVERIFY(search->Field()->text().isEmpty());
}

void TstCommandSearch::keyboardShortcutsListsEveryShortcut() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    form.Action(TCmd::KeyboardShortcuts)->trigger();
    TShortcutsDialog* dialog = form.ShortcutsDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Keyboard Shortcuts"));
    QTableWidget* table = dialog->Table();
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows << table->item(r, 0)->text() + QLatin1Char('|') + table->item(r, 1)->text() +
                    QLatin1Char('|') + table->item(r, 2)->text();
    // One row for each command of the table that has a shortcut.
    QStringList expected;
    // Built in the order of form.Actions(), which the table must follow too, as the comparison
    // below covers order. Each row is joined as caption|menu|shortcuts.
    for (QAction* action : form.Actions())
        if (!action->shortcuts().isEmpty())
            expected << CommandCaption(*action) + QLatin1Char('|') + CommandMenu(*action) +
                            QLatin1Char('|') + CommandShortcuts(*action);
    QCOMPARE(rows, expected);
    // Written out in full, so these rows hold the table to fixed texts even if the helpers that
    // build the expected list change.
    QVERIFY(rows.contains(QStringLiteral("Open...|File|Ctrl+O, F3")));
    QVERIFY(rows.contains(QStringLiteral("Pen|Edit Mode|1")));
    QVERIFY(rows.contains(QStringLiteral("Rotate|Edit|Tab")));
    QVERIFY(rows.contains(QStringLiteral("Find Command...|Help|Ctrl+Shift+P")));
    // An action without a shortcut would give a row ending in a bare "|"; it must be left out, not
    // listed with an empty column.
    QVERIFY(!rows.contains(QStringLiteral("Flip X|Edit|")));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TstCommandSearch)
#include "tst_CommandSearch.moc"
