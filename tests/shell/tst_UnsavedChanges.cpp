// Unsaved work through the window and its real boxes and file dialogs: the
// modified state in the caption, the question before every command that
// replaces the map, closes the window or starts the game, the Save As
// dialog's name field and overwrite question, the floating block dropped
// before saving, the recovery copies and the offer to restore them.
#include "Autosaver.h"
#include "MapFile.h"
#include "MapViewProbe.h"
#include "ShellFixture.h"

#include <QAction>
#include <QDropEvent>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

using namespace kestrel;

namespace {

// Title checks append a path, NEW or "the map from" a demo to this, then "*" when the map is
// modified.
const QString Caption = QStringLiteral("QZR Kestrel Pro 0.60 SE - ");

// Delivers a file drop without a real mouse drag. The enter event goes first because Qt hands a
// drop to a widget that accepted the enter. sendEvent returns after the event was handled, so the
// events and their data can live on the stack.
void DropFile(TMainWindow& form, const QString& file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
}

// The object count of a map file, -1 when there is no such file.
int ObjectsOnDisk(const QString& file) {
    TMap map;
    // The file check runs first and the load is skipped when it fails. A file that exists but does
    // not load also gives -1, which keeps it apart from a readable map with 0 objects.
    return QFileInfo(file).isFile() && LoadMapFile(map, file) == 0 ? map.ObjectCount() : -1;
}

// Replaces the file's content. The parent folder must exist, and a failed open is silent.
void WriteText(const QString& file, const QByteArray& text) {
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
}

// Presses a named button of a dialog, then its OK.
TModalAnswer PressThenOk(const QString& button) {
    // The buttons are found by object name, "BitBtn1" being the OK button, so the dialog must have
    // both. The clicks are put off to the event loop, so this function has returned before OK
    // closes the dialog. With the dialog as the timer's context, they are dropped if it is
    // destroyed first.
    return [button](QWidget* w) {
        auto* first = w->findChild<QAbstractButton*>(button);
        auto* ok = w->findChild<QAbstractButton*>(QStringLiteral("BitBtn1"));
        QTimer::singleShot(0, w, [first, ok] {
            first->click();
            ok->click();
        });
    };
}

// Sorted by name, so lists taken at different times can be compared directly. A complete set is
// three files, .info, .lock and .mapa, in that order; a folder that does not exist gives an empty
// list.
QStringList RecoveryFiles(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The copies alone: a modified map's note and lock come before its first copy.
QStringList RecoveryCopies(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.mapa")}, QDir::Files, QDir::Name);
}

// A map with a custom palette, so the palette dialog has something to clear.
QString WritePaletteMap(const QString& file) {
    TMap map;
    map.Resize(30, 20);
    QImage tiles(64, 32, QImage::Format_RGB32);
    tiles.fill(QColor(0x20, 0x90, 0x40));
    map.SetPalette(tiles);
    SaveMapFile(map, file);
    return file;
}

// Waits until every queued answer was given and no modal widget is left.
bool Settled(TShellFixture& fx) {
    QElapsedTimer t;
    t.start();
    // Up to 8 seconds. The wait comes before the check, so events already posted are handled even
    // when no answer is queued. Failure means an unanswered box or an answer whose box never
    // appeared.
    while (t.elapsed() < 8000) {
        QTest::qWait(20);
        if (fx.ModalAnswers.isEmpty() && !QApplication::activeModalWidget())
            return true;
    }
    return false;
}

} // namespace

// Qt Test runs each slot that has a _data partner once per row of that partner's table, and the
// others once. The tests build their own fixture, so rows share no window or files.
class TstUnsavedChanges : public QObject {
    Q_OBJECT
private slots:
    void captionFollowsTheModifiedState_data();
    void captionFollowsTheModifiedState();
    void everyCommandAsksBeforeDiscardingChanges_data();
    void everyCommandAsksBeforeDiscardingChanges();
    void aMapFromADemoIsNamedAfterTheDemo_data();
    void aMapFromADemoIsNamedAfterTheDemo();
    void saveAsDialogNameField_data();
    void saveAsDialogNameField();
    void saveAsOverAnExistingFileAsksFirst_data();
    void saveAsOverAnExistingFileAsksFirst();
    void floatingBlockIsDroppedBeforeTheFileIsWritten_data();
    void floatingBlockIsDroppedBeforeTheFileIsWritten();
    void recoveryCopyFollowsTheModifiedMap_data();
    void recoveryCopyFollowsTheModifiedMap();
    void recoveryCopyHoldsTheFloatingBlock();
    void recoveryCopyWaitsForTheGestureToEnd();
    void saveDuringAStrokeRecordsAndSavesIt();
    void startUpOffersCopiesWhoseEditorIsGone_data();
    void startUpOffersCopiesWhoseEditorIsGone();
    void commandLineMapOpensAfterTheRecoveryQuestion_data();
    void commandLineMapOpensAfterTheRecoveryQuestion();
    void killedEditorsWorkIsRestoredAndRunningEditorsCopiesAreLeftAlone();
};

// The steps are words separated by spaces: edit, undo, redo, save, and palette for the palette
// dialog. "*n" after a word repeats it n times. The second column is the modified state expected
// after the last step.
void TstUnsavedChanges::captionFollowsTheModifiedState_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("modified");
    QTest::newRow("opened") << "" << false;
    QTest::newRow("an edit") << "edit" << true;
    QTest::newRow("undone to the save point") << "edit undo" << false;
    QTest::newRow("redone") << "edit undo redo" << true;
    QTest::newRow("saved") << "edit save" << false;
    QTest::newRow("undone past the save") << "edit save undo" << true;
    QTest::newRow("redone back to the save") << "edit save undo redo" << false;
    // The save marks the state after the first edit. Undo and a new edit drop that state from the
    // redo chain, and the last undo lands on the opened state, which is no longer what the file
    // holds.
    QTest::newRow("a new edit cut the save off") << "edit save undo edit undo" << true;
    // The opened state and 50 edits make 51 states, and the history keeps 50, so the opened one
    // goes. 49 undos then reach the oldest state left, the one after the first edit, which still
    // differs from the file.
    QTest::newRow("the opened state trimmed away") << "edit*50 undo*49" << true;
    QTest::newRow("palette dialog") << "palette" << true;
    // The undo takes back only the palette change. The edit before it stays, so the map is still
    // modified.
    QTest::newRow("palette dialog, then undo") << "edit palette undo" << true;
    QTest::newRow("palette dialog undone to the save point") << "palette undo" << false;
    QTest::newRow("palette dialog undone and redone") << "palette undo redo" << true;
    QTest::newRow("palette dialog, then saved") << "palette save" << false;
}

void TstUnsavedChanges::captionFollowsTheModifiedState() {
    QFETCH(QString, steps);
    QFETCH(bool, modified);
    TShellFixture fx;
    const QString file = WritePaletteMap(fx.Path(QStringLiteral("dm1.mapa")));
    TMainWindow& form = fx.MakeShown(QStringList{file});
    QCOMPARE(form.windowTitle(), Caption + file);
    // Skipping empty parts makes the empty string of the "opened" row mean no steps at all.
    for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // "edit*50" splits into "edit" and "50"; a word without "*" has one part and runs once.
        const QStringList parts = step.split(QLatin1Char('*'));
        const int times = parts.size() > 1 ? parts[1].toInt() : 1;
        for (int i = 0; i < times; ++i) {
            // A dialog closed just now may have left no window active.
            if (!form.isActiveWindow()) {
                form.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&form));
            }
            if (parts[0] == QLatin1String("edit")) {
                form.Action(TCmd::AddButton)->trigger();
            } else if (parts[0] == QLatin1String("undo")) {
                // Undo and redo go through the keyboard, which needs an active window; the other
                // steps trigger their commands directly.
                QTest::keyClick(View(form), Qt::Key_Z, Qt::ControlModifier);
            } else if (parts[0] == QLatin1String("redo")) {
                QTest::keyClick(View(form), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            } else if (parts[0] == QLatin1String("save")) {
                form.Action(TCmd::Save)->trigger();
            } else {
                // Any other word lands here, so a misspelt step would open the palette dialog. The
                // answer is queued before the command, and the check right after the trigger
                // relies on the dialog being closed by the time the command returns.
                fx.ModalAnswers << PressThenOk(QStringLiteral("ClearBtn"));
                form.Action(TCmd::MapPalette)->trigger();
                QVERIFY(!form.Editor().Map.HasPalette());
            }
        }
    }
    QVERIFY(fx.Messages.isEmpty());
    QCOMPARE(form.IsModified(), modified);
    QCOMPARE(form.windowTitle(), Caption + file + (modified ? QStringLiteral("*") : QString()));
}

// Answers: "unmodified" (no question), "Save" (a map with its file: saved
// in place), "Save as new" (a new map: the Save As dialog), "Save, dialog
// cancelled", "Save fails" (the file's folder became a file), "Discard",
// "Cancel" (the Escape key).
void TstUnsavedChanges::everyCommandAsksBeforeDiscardingChanges_data() {
    // Seven commands times seven answers give 49 rows, named like "Open, Save fails". Both lists
    // are matched by their exact text in the test, so renaming an entry means changing the
    // comparisons there too.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answer");
    for (const char* command : {"New", "Open", "recent file", "drop", "Exit", "close", "Run QZR"})
        for (const char* answer : {"unmodified", "Save", "Save as new", "Save, dialog cancelled",
                                   "Save fails", "Discard", "Cancel"})
            QTest::addRow("%s, %s", command, answer)
                << QString::fromLatin1(command) << QString::fromLatin1(answer);
}

void TstUnsavedChanges::everyCommandAsksBeforeDiscardingChanges() {
    QFETCH(QString, command);
    QFETCH(QString, answer);
    // These two answers need a map without a file, because only then does Save lead to the Save As
    // dialog.
    const bool isNew = answer.startsWith(QLatin1String("Save as new")) ||
                       answer == QLatin1String("Save, dialog cancelled");
    const bool modified = answer != QLatin1String("unmodified");
    // The command is carried out when there was nothing to ask, when the save succeeded, or when
    // the changes were given up. A cancelled question, a cancelled Save As dialog and a failed
    // save all stop it.
    const bool goesOn = !modified || answer == QLatin1String("Save") ||
                        answer == QLatin1String("Save as new") ||
                        answer == QLatin1String("Discard");
    TShellFixture fx;
    // The map gets a folder of its own so that the folder can be moved away in the "Save fails"
    // rows.
    QDir(fx.Dir.path()).mkpath(QStringLiteral("work"));
    // 40 columns wide against the 30 of mine.mapa, so the width alone later tells which map is
    // loaded.
    const QString other = fx.WriteMap(QStringLiteral("other.mapa"), 40, 25);
    const QString mine = fx.WriteMap(QStringLiteral("work/mine.mapa"));
    const QString saved = fx.Path(QStringLiteral("saved.mapa"));
    // Run QZR gets a program file in its folder. Its content does not matter, as StartProgram is
    // replaced below and nothing is executed.
    WriteText(fx.ProgramFolder() + QStringLiteral("qzr.exe"), "game");
    // The other map is opened first and mine.mapa second, so that both are known as recent files
    // when the command runs.
    TMainWindow& form = fx.MakeShown(QStringList{other});
    fx.UseRealFileDialogs();
    QStringList started;
    // Records the arguments instead of starting a process, and returns true so that the window
    // takes the start as successful.
    form.StartProgram = [&](const QString&, const QStringList& args) {
        started << args.join(QLatin1Char(' '));
        return true;
    };
    form.OpenFile(mine);
    if (isNew)
        form.Action(TCmd::New)->trigger(); // unmodified: no question
    if (modified)
        form.Action(TCmd::AddButton)->trigger();
    // With a plain file where the folder was, no path below it can be written, whatever rights the
    // user running the test has.
    if (answer == QLatin1String("Save fails")) {
        QVERIFY(QDir(fx.Dir.path()).rename(QStringLiteral("work"), QStringLiteral("moved")));
        WriteText(fx.Path(QStringLiteral("work")), "a file where the folder was");
    }
    // A new map's recent slot 0 is the last file opened, else the one before.
    const QString target = command == QLatin1String("recent file") && isNew ? mine : other;

    // Before the game starts the buttons say what they do.
    const bool running = command == QLatin1String("Run QZR");
    // These names are used twice: to pick the button to press and to check the buttons the box
    // shows.
    const QString saveButton = running ? QStringLiteral("Save and Start") : QStringLiteral("Save");
    const QString discardButton =
        running ? QStringLiteral("Start Without Saving") : QStringLiteral("Discard");
    // Answers are used up in the order in which the windows appear: first the question, then a
    // Save As dialog, then the Open dialog. The blocks below have to keep that order.
    if (modified)
        fx.ModalAnswers << AnswerBox(answer == QLatin1String("Cancel") ? QStringLiteral("Escape")
                                     : answer.startsWith(QLatin1String("Save")) ? saveButton
                                                                                : discardButton);
    if (answer == QLatin1String("Save as new"))
        fx.ModalAnswers << AnswerFileDialog(saved);
    // An empty path stands for cancelling the file dialog.
    if (answer == QLatin1String("Save, dialog cancelled"))
        fx.ModalAnswers << AnswerFileDialog(QString());
    // The Open dialog appears only if the question let the command go on. An answer queued in the
    // other rows would never be used, and Settled() would fail.
    if (goesOn && command == QLatin1String("Open"))
        fx.ModalAnswers << AnswerFileDialog(other);

    if (command == QLatin1String("New"))
        form.Action(TCmd::New)->trigger();
    else if (command == QLatin1String("Open"))
        form.Action(TCmd::Open)->trigger();
    else if (command == QLatin1String("recent file"))
        form.Action(TCmd::RecentFile0)->trigger();
    else if (command == QLatin1String("drop"))
        DropFile(form, other);
    else if (command == QLatin1String("Exit"))
        form.Action(TCmd::Exit)->trigger();
    else if (command == QLatin1String("close"))
        form.close();
    else
        form.Action(TCmd::RunGame)->trigger();
    QVERIFY(Settled(fx));

    // The question, when there was one to ask.
    const int boxes =
        int(std::count_if(fx.ModalsSeen.begin(), fx.ModalsSeen.end(), [](const TModalSeen& s) {
            return s.Class == QLatin1String("QMessageBox");
        }));
    // File dialogs are recorded in ModalsSeen too, so only message boxes are counted. A modified
    // map gives exactly one, even when the save then fails, because that failure is reported
    // through Messages.
    QCOMPARE(boxes, modified ? 1 : 0);
    if (modified) {
        // The question comes before any file dialog, so it is the first entry.
        const TModalSeen& q = fx.ModalsSeen.first();
        QCOMPARE(q.Title, QStringLiteral("QZR Kestrel"));
        const QString name = isNew ? QStringLiteral("the new map") : QStringLiteral("mine.mapa");
        QCOMPARE(q.Text, command == QLatin1String("Run QZR")
                             ? QStringLiteral("Save changes to %1 before starting QZR?").arg(name)
                             : QStringLiteral("Save changes to %1?").arg(name));
        QCOMPARE(q.Default, saveButton);
        QCOMPARE(q.Escape, QStringLiteral("Cancel"));
        QStringList buttons{saveButton, discardButton, QStringLiteral("Cancel")};
        // The button names differ between Run QZR and the other commands, so the expected list is
        // sorted here to match the sorted names in the record.
        buttons.sort();
        QCOMPARE(q.Buttons, buttons);
    }
    // A failed save gives one message; cancelling a dialog is no failure and gives none.
    QCOMPARE(fx.Messages.size(), answer == QLatin1String("Save fails") ? 1 : 0);

    // The files on disk.
    if (answer != QLatin1String("Save fails"))
        QCOMPARE(ObjectsOnDisk(mine), answer == QLatin1String("Save") ? 1 : 0);
    // -1 means that the file does not exist. Only "Save as new" may create it; above all, a
    // cancelled Save As dialog must not.
    QCOMPARE(ObjectsOnDisk(saved), answer == QLatin1String("Save as new") ? 1 : -1);

    // Whether the command went on, and the window after it.
    TEditor& ed = form.Editor();
    // Only Exit and close take the window away, and only when they were allowed to go on.
    QCOMPARE(form.isVisible(),
             !goesOn || (command != QLatin1String("Exit") && command != QLatin1String("close")));
    // The game is started at most once, and not at all after a cancelled or failed save.
    QCOMPARE(started.size(), command == QLatin1String("Run QZR") && goesOn ? 1 : 0);
    // A stopped command leaves everything as it was: the one added object, the old name and the
    // "*". That includes the failed save, which must not mark the map as clean.
    if (!goesOn) {
        QCOMPARE(ed.Map.ObjectCount(), 1);
        QCOMPARE(form.windowTitle(),
                 Caption + (isNew ? QStringLiteral("NEW") : mine) + QLatin1Char('*'));
    } else if (command == QLatin1String("New")) {
        QCOMPARE(ed.Map.ObjectCount(), 0);
        QCOMPARE(form.windowTitle(), Caption + QStringLiteral("NEW"));
    } else if (command == QLatin1String("Open") || command == QLatin1String("recent file") ||
               command == QLatin1String("drop")) {
        // The recent file row on a new map expects mine.mapa, 30 wide; the others expect
        // other.mapa, 40 wide. Neither has objects, so a count of 0 shows that the edit did not
        // leak into the opened map.
        QCOMPARE(int(ed.Map.Width()), target == other ? 40 : 30);
        QCOMPARE(ed.Map.ObjectCount(), 0);
        QCOMPARE(form.windowTitle(), Caption + target);
    } else if (command == QLatin1String("Run QZR")) {
        // Starting without saving gives the game the file on disk and keeps
        // the edit.
        const QString current = answer == QLatin1String("Save as new") ? saved : mine;
        // The game is given the bare file name without its folder, for example "map mine.mapa".
        QCOMPARE(started.first(), QStringLiteral("map ") + QFileInfo(current).fileName());
        QCOMPARE(ed.Map.ObjectCount(), modified ? 1 : 0);
        // Only "Start Without Saving" leaves the "*": the edit is still in the window and not in
        // the file. After a save as new, the title shows the new path.
        QCOMPARE(form.windowTitle(),
                 Caption + current +
                     (answer == QLatin1String("Discard") ? QStringLiteral("*") : QString()));
    }
}

// All three questions name the demo, and only the one before the game start has the longer ending.
void TstUnsavedChanges::aMapFromADemoIsNamedAfterTheDemo_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("question");
    QTest::newRow("New") << "New"
                         << "Save changes to the map from sample.qdm?";
    QTest::newRow("close") << "close"
                           << "Save changes to the map from sample.qdm?";
    QTest::newRow("Run QZR") << "Run QZR"
                             << "Save changes to the map from sample.qdm before starting QZR?";
}

// The caption and the real question name the demo the map came from; once
// saved, the map is its file's.
void TstUnsavedChanges::aMapFromADemoIsNamedAfterTheDemo() {
    QFETCH(QString, command);
    QFETCH(QString, question);
    TShellFixture fx;
    WriteText(fx.ProgramFolder() + QStringLiteral("qzr.exe"), "game");
    // The demo is opened through the command line. KESTREL_EXAMPLES is a string defined by the
    // build, joined to the file name at compile time.
    TMainWindow& form = fx.MakeShown(QStringList{QStringLiteral(KESTREL_EXAMPLES "/sample.qdm")});
    QVERIFY(form.FromDemo());
    QCOMPARE(form.windowTitle(), Caption + QStringLiteral("the map from sample.qdm"));
    form.Action(TCmd::AddButton)->trigger();
    QCOMPARE(form.windowTitle(), Caption + QStringLiteral("the map from sample.qdm*"));
    // Escape cancels each of the three commands, so the window, the edit and the demo's name must
    // all still be there afterwards.
    fx.ModalAnswers << AnswerBox(QStringLiteral("Escape"));
    if (command == QLatin1String("New"))
        form.Action(TCmd::New)->trigger();
    else if (command == QLatin1String("close"))
        form.close();
    else
        form.Action(TCmd::RunGame)->trigger();
    QVERIFY(Settled(fx));
    QCOMPARE(fx.ModalsSeen.size(), 1);
    QCOMPARE(fx.ModalsSeen[0].Text, question);
    QVERIFY(form.isVisible());
    QCOMPARE(form.windowTitle(), Caption + QStringLiteral("the map from sample.qdm*"));

    const QString saved = fx.Path(QStringLiteral("keeps.mapa"));
    // The map has no file of its own yet, so Save has to ask for a name. The real dialogs are not
    // turned on in this test, so the path comes from Answers and not from ModalAnswers.
    fx.Answers << saved;
    form.Action(TCmd::Save)->trigger();
    QCOMPARE(form.windowTitle(), Caption + saved);
    form.Action(TCmd::AddButton)->trigger();
    fx.ModalAnswers << AnswerBox(QStringLiteral("Escape"));
    form.Action(TCmd::New)->trigger();
    QVERIFY(Settled(fx));
    // ModalsSeen keeps growing over the test, so the second question is at index 1.
    QCOMPARE(fx.ModalsSeen.size(), 2);
    QCOMPARE(fx.ModalsSeen[1].Text, QStringLiteral("Save changes to keeps.mapa?"));
}

// The expected name is new.mapa for a new map, nothing for a demo's map, and the file's own name
// for a map that has one.
void TstUnsavedChanges::saveAsDialogNameField_data() {
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("field");
    QTest::newRow("a new map") << "new"
                               << "new.mapa";
    QTest::newRow("a map from a demo") << "demo"
                                       << "";
    QTest::newRow("a map file") << "file"
                                << "b.mapa";
}

// The real dialog's name field, after an earlier Save As filled it.
void TstUnsavedChanges::saveAsDialogNameField() {
    QFETCH(QString, map);
    QFETCH(QString, field);
    TShellFixture fx;
    const QString b = fx.WriteMap(QStringLiteral("b.mapa"));
    TMainWindow& form = fx.MakeShown();
    fx.UseRealFileDialogs();
    // This first Save As leaves earlier.mapa behind as the last name used. None of the rows
    // expects that name later, so a dialog that kept it would be noticed.
    fx.ModalAnswers << AnswerFileDialog(fx.Path(QStringLiteral("earlier.mapa")));
    form.Action(TCmd::SaveAs)->trigger();
    QVERIFY(Settled(fx));
    QCOMPARE(fx.ModalsSeen.size(), 1);
    // For a file dialog, Text holds the name field as the dialog offered it, not the path given as
    // the answer.
    QCOMPARE(fx.ModalsSeen[0].Text, QStringLiteral("new.mapa"));
    if (map == QLatin1String("new"))
        form.Action(TCmd::New)->trigger();
    else
        form.OpenFile(map == QLatin1String("demo") ? QStringLiteral(KESTREL_EXAMPLES "/sample.qdm")
                                                   : b);
    // The second dialog is cancelled: only the name it offers matters.
    fx.ModalAnswers << AnswerFileDialog(QString());
    // A map with its file saves in place: its name shows in Save As.
    form.Action(map == QLatin1String("file") ? TCmd::SaveAs : TCmd::Save)->trigger();
    QVERIFY(Settled(fx));
    QCOMPARE(fx.ModalsSeen.size(), 2);
    QCOMPARE(fx.ModalsSeen[1].Class, QStringLiteral("QFileDialog"));
    QCOMPARE(fx.ModalsSeen[1].Text, field);
    QVERIFY(fx.Messages.isEmpty());
}

void TstUnsavedChanges::saveAsOverAnExistingFileAsksFirst_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("No keeps the file") << "No";
    QTest::newRow("Yes replaces it") << "Yes";
}

void TstUnsavedChanges::saveAsOverAnExistingFileAsksFirst() {
    QFETCH(QString, answer);
    TShellFixture fx;
    const QString existing = fx.WriteMap(QStringLiteral("existing.mapa"));
    TMainWindow& form = fx.MakeShown();
    fx.UseRealFileDialogs();
    form.Action(TCmd::AddButton)->trigger();
    // Two answers for one command: the dialog gets a name that is already taken, then the
    // overwrite question gets its answer.
    fx.ModalAnswers << AnswerFileDialog(existing) << AnswerBox(answer);
    if (answer == QLatin1String("No"))
        fx.ModalAnswers << AnswerFileDialog(QString()); // the dialog is still open
    form.Action(TCmd::SaveAs)->trigger();
    QVERIFY(Settled(fx));
    // After No the file dialog is recorded a second time, which makes three: dialog, question,
    // dialog. After Yes there are only the first two.
    QCOMPARE(fx.ModalsSeen.size(), answer == QLatin1String("No") ? 3 : 2);
    QCOMPARE(fx.ModalsSeen[1].Class, QStringLiteral("QMessageBox"));
    QVERIFY2(fx.ModalsSeen[1].Text.contains(QLatin1String("already exists")),
             qPrintable(fx.ModalsSeen[1].Text));
    const bool replaced = answer == QLatin1String("Yes");
    // The existing file starts without objects and the window's map has one, so the count shows
    // which of the two is on disk.
    QCOMPARE(ObjectsOnDisk(existing), replaced ? 1 : 0);
    QCOMPARE(form.windowTitle(), replaced ? Caption + existing : Caption + QStringLiteral("NEW*"));
}

void TstUnsavedChanges::floatingBlockIsDroppedBeforeTheFileIsWritten_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("Save") << "Save";
    QTest::newRow("Save As") << "Save As";
    QTest::newRow("Run QZR") << "Run QZR";
}

// A block lifted from (1, 1) and moved three cells right: the file holds
// it where the window shows it, recorded as "moved bricks".
void TstUnsavedChanges::floatingBlockIsDroppedBeforeTheFileIsWritten() {
    QFETCH(QString, command);
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("block.mapa"));
    WriteText(fx.ProgramFolder() + QStringLiteral("qzr.exe"), "game");
    TMainWindow& form = fx.MakeShown(QStringList{file});
    fx.UseRealFileDialogs();
    form.StartProgram = [](const QString&, const QStringList&) { return true; };
    TEditor& ed = form.Editor();
    form.Action(TCmd::Pen)->trigger();
    // A drag with Ctrl lifts the cells from (1, 1) to (2, 2) as a block and leaves them empty in
    // the map.
    Drag(form, QPoint(1, 1), QPoint(2, 2), Qt::ControlModifier);
    QCOMPARE(ed.State.EditMode, emBrickArray);
    // A plain drag that starts inside the block moves it. The left edge goes from column 1 to
    // column 1 + 3 = 4.
    Drag(form, QPoint(1, 1), QPoint(4, 1));
    QCOMPARE(ed.State.SelX1, 4);
    QCOMPARE(int(ed.Map.GetBrick(1, 1)), 0); // lifted: the map has a hole

    if (command == QLatin1String("Save")) {
        form.Action(TCmd::Save)->trigger();
    } else if (command == QLatin1String("Save As")) {
        // Saving over the map's own file through the dialog still raises the overwrite question,
        // so a second answer is needed.
        fx.ModalAnswers << AnswerFileDialog(file) << AnswerBox(QStringLiteral("Yes"));
        form.Action(TCmd::SaveAs)->trigger();
    } else {
        // Lifting and moving the block is the only change made, and it is enough for Run QZR to
        // ask about saving.
        fx.ModalAnswers << AnswerBox(QStringLiteral("Save and Start"));
        form.Action(TCmd::RunGame)->trigger();
    }
    QVERIFY(Settled(fx));
    QVERIFY(fx.Messages.isEmpty());
    // Saving ends the floating state for good: the editor is back in pen mode and the move is a
    // step of the history.
    QCOMPARE(ed.State.EditMode, emPen);
    QCOMPARE(ed.History.Caption(ed.History.CurrentIndex()), QStringLiteral("moved bricks"));
    TMap onDisk;
    // Read back from disk, not from the window. The brick 60 has left (1, 1) and lies at (4, 1),
    // so it was written once and in its new place.
    QCOMPARE(LoadMapFile(onDisk, file), 0);
    QCOMPARE(int(onDisk.GetBrick(1, 1)), 0);
    QCOMPARE(int(onDisk.GetBrick(4, 1)), 60);
    QCOMPARE(form.windowTitle(), Caption + file);
}

// The columns are the autosave interval, the way the session ends and whether recovery files are
// left. The row with 0 seconds ends early and uses neither of the last two.
void TstUnsavedChanges::recoveryCopyFollowsTheModifiedMap_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("copyLeft");
    QTest::newRow("Save removes it") << 1 << "save" << false;
    QTest::newRow("undo to the save point removes it") << 1 << "undo" << false;
    QTest::newRow("a clean close removes it") << 1 << "close" << false;
    QTest::newRow("an unclean end keeps it") << 1 << "end" << true;
    QTest::newRow("0 turns autosave off") << 0 << "" << false;
}

// A map file, one edit, a short interval: the copy appears in the recovery
// folder with the map's path beside it until the map is clean again.
void TstUnsavedChanges::recoveryCopyFollowsTheModifiedMap() {
    QFETCH(int, seconds);
    QFETCH(QString, then);
    QFETCH(bool, copyLeft);
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("auto.mapa"));
    // Written before the window is made, because the window takes the interval from the settings
    // file when it starts.
    WriteText(fx.SettingsFile(),
              "[General]\nAutosaveSeconds=" + QByteArray::number(seconds) + "\n");
    TMainWindow& form = fx.MakeShown(QStringList{file});
    QCOMPARE(form.Editor().Settings.AutosaveSeconds, seconds);
    const QString folder = fx.RecoveryFolder();
    // Longer than the interval of one second, so an autosave that ignored the modified state would
    // have left files by now.
    QTest::qWait(1300);
    QVERIFY(RecoveryFiles(folder).isEmpty()); // nothing to recover yet
    form.Action(TCmd::AddButton)->trigger();
    if (seconds == 0) {
        QTest::qWait(1300);
        QVERIFY(RecoveryFiles(folder).isEmpty());
        return;
    }
    // The three files are the copy, its .info note and its .lock.
    QTRY_COMPARE_WITH_TIMEOUT(RecoveryFiles(folder).size(), 3, 5000);
    // The copy's name can appear in the folder while its content is still being written, so the
    // test waits before reading it.
    form.Autosaver().WaitForWrites();
    const QString copy = form.Autosaver().CopyFile();
    QCOMPARE(ObjectsOnDisk(copy), 1);
    QCOMPARE(ObjectsOnDisk(file), 0); // never over the map itself
    // chopped(5) cuts off ".mapa"; the note and the lock share the rest of the name with the copy.
    QFile info(copy.chopped(5) + QStringLiteral(".info"));
    QVERIFY(info.open(QIODevice::ReadOnly));
    const QJsonObject note = QJsonDocument::fromJson(info.readAll()).object();
    QCOMPARE(note.value(QStringLiteral("path")).toString(), file);
    const QDateTime time =
        QDateTime::fromString(note.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
    QVERIFY(qAbs(time.secsTo(QDateTime::currentDateTime())) < 60);
    QVERIFY(QFileInfo::exists(copy.chopped(5) + QStringLiteral(".lock")));

    if (then == QLatin1String("save")) {
        // No waiting here: the files must be gone as soon as the save returns. After an undo they
        // may take a moment, so that branch polls.
        form.Action(TCmd::Save)->trigger();
    } else if (then == QLatin1String("undo")) {
        form.Action(TCmd::Undo)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(RecoveryFiles(folder).isEmpty(), 5000);
    } else if (then == QLatin1String("close")) {
        fx.ModalAnswers << AnswerBox(QStringLiteral("Discard"));
        QVERIFY(form.close());
    } else {
        // Destroys the window without closing it, so nothing is asked and nothing is tidied up.
        // The lock goes, while the note and the copy stay for the next start to find; .info sorts
        // before .mapa.
        fx.Form.reset();
        QCOMPARE(RecoveryFiles(folder),
                 (QStringList{QFileInfo(info).fileName(), QFileInfo(copy).fileName()}));
    }
    QCOMPARE(!RecoveryFiles(folder).isEmpty(), copyLeft);
}

// The copy is what the window shows: a block lifted from (1, 1) and moved
// three cells right is in it there, though the map still has the hole.
void TstUnsavedChanges::recoveryCopyHoldsTheFloatingBlock() {
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("float.mapa"));
    WriteText(fx.SettingsFile(), "[General]\nAutosaveSeconds=1\n");
    TMainWindow& form = fx.MakeShown(QStringList{file});
    form.Action(TCmd::AddButton)->trigger();
    form.Action(TCmd::Pen)->trigger();
    // Lifts the single cell (1, 1); the next drag moves it to (4, 1).
    Drag(form, QPoint(1, 1), QPoint(1, 1), Qt::ControlModifier);
    Drag(form, QPoint(1, 1), QPoint(4, 1));
    QCOMPARE(form.Editor().State.EditMode, emBrickArray);
    QTRY_COMPARE_WITH_TIMEOUT(RecoveryFiles(fx.RecoveryFolder()).size(), 3, 5000);
    form.Autosaver().WaitForWrites();
    TMap copy;
    QCOMPARE(LoadMapFile(copy, form.Autosaver().CopyFile()), 0);
    QCOMPARE(int(copy.GetBrick(1, 1)), 0);
    QCOMPARE(int(copy.GetBrick(4, 1)), 60);
    // The object added before the lift is in the copy too, so it holds the recorded edits as well
    // as the floating block.
    QCOMPARE(copy.ObjectCount(), 1);
    // Writing the copy must not drop the block: the map itself still has nothing at (4, 1).
    QCOMPARE(int(form.Editor().Map.GetBrick(4, 1)), 0);
    QCOMPARE(form.Editor().State.EditMode, emBrickArray); // still floating
}

// A pen stroke held down is not copied half done; its release is.
void TstUnsavedChanges::recoveryCopyWaitsForTheGestureToEnd() {
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("stroke.mapa"));
    WriteText(fx.SettingsFile(), "[General]\nAutosaveSeconds=1\n");
    TMainWindow& form = fx.MakeShown(QStringList{file});
    // Makes the map modified before the stroke begins. Without it, a missing copy could also mean
    // that there was nothing to save.
    form.Action(TCmd::AddButton)->trigger();
    form.Action(TCmd::Pen)->trigger();
    form.Editor().State.Brush = 70;
    QWidget* view = View(form);
    const QPoint p = CellPoint(form, 5, 5);
    QTest::mouseMove(view, p);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, p);
    // More than one full interval passes with the button held down.
    QTest::qWait(1600);
    // Only copies are looked for, because the note and the lock of the modified map may already be
    // there.
    QVERIFY(RecoveryCopies(fx.RecoveryFolder()).isEmpty());
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, p);
    QTRY_COMPARE_WITH_TIMEOUT(RecoveryFiles(fx.RecoveryFolder()).size(), 3, 5000);
    form.Autosaver().WaitForWrites();
    TMap copy;
    QCOMPARE(LoadMapFile(copy, form.Autosaver().CopyFile()), 0);
    // Brick 70 comes from the stroke alone, so the copy was made after the release.
    QCOMPARE(int(copy.GetBrick(5, 5)), 70);
}

// Ctrl+S with the button still held: the stroke is ended, recorded and saved.
void TstUnsavedChanges::saveDuringAStrokeRecordsAndSavesIt() {
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("held.mapa"));
    TMainWindow& form = fx.MakeShown(QStringList{file});
    TEditor& ed = form.Editor();
    form.Action(TCmd::Pen)->trigger();
    ed.State.Brush = 70;
    QWidget* view = View(form);
    const QPoint p = CellPoint(form, 6, 6);
    QTest::mouseMove(view, p);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, p);
    // A stroke in progress is not yet a change: the title has no "*" until the stroke is recorded.
    QCOMPARE(form.windowTitle(), Caption + file);
    // Triggered between press and release. The save must end the stroke first, or the file would
    // miss the brick at (6, 6).
    form.Action(TCmd::Save)->trigger();
    QCOMPARE(ed.History.Caption(ed.History.CurrentIndex()), QStringLiteral("Brick Paint"));
    TMap onDisk;
    QCOMPARE(LoadMapFile(onDisk, file), 0);
    QCOMPARE(int(onDisk.GetBrick(6, 6)), 70);
    QCOMPARE(form.windowTitle(), Caption + file);
    // The late release belongs to a stroke that has already ended. It must not record another
    // edit, which would make the freshly saved map modified again.
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, p);
    QVERIFY(!form.IsModified());
}

// "gone" destroys the autosaver before the window starts, "running" keeps it alive. Without a
// file, the copy is that of a map never saved.
void TstUnsavedChanges::startUpOffersCopiesWhoseEditorIsGone_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("withFile");
    QTest::newRow("Restore a map file's changes") << "gone"
                                                  << "Restore" << true;
    QTest::newRow("Restore a new map's changes") << "gone"
                                                 << "Restore" << false;
    QTest::newRow("Discard") << "gone"
                             << "Discard" << true;
    QTest::newRow("a running editor's copy") << "running"
                                             << "" << true;
}

// A copy written here by an autosaver that then ended without cleaning up,
// or whose lock is still held as a running editor holds it.
void TstUnsavedChanges::startUpOffersCopiesWhoseEditorIsGone() {
    QFETCH(QString, writer);
    QFETCH(QString, answer);
    QFETCH(bool, withFile);
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("lost.mapa"));
    // An empty path in the note marks a new map, which changes both the wording of the offer and
    // the title after Restore.
    const QString mapPath = withFile ? file : QString();
    auto edited = std::make_shared<TMap>();
    edited->Resize(30, 20);
    edited->AddObject()->SetKind(2);
    auto writing = std::make_unique<TAutosaver>(fx.RecoveryFolder());
    writing->Write(edited, mapPath);
    // The copy has to be complete before the autosaver is destroyed or the window looks for it.
    writing->WaitForWrites();
    // The name is fetched now because the autosaver may be gone after the next step. In the
    // "running" row it lives to the end of the test and holds its lock all that time.
    const QString copy = writing->CopyFile();
    if (writer == QLatin1String("gone"))
        writing.reset();
    // And a lock alone, of an editor that ended before it wrote a copy:
    // one of this process's with the number of a process that has ended.
    QProcess ended;
    // A short program, run only to get the number of a process that existed and has ended.
    ended.start(QStringLiteral("true"));
    QVERIFY(ended.waitForStarted());
    // Read while the process object still knows it: processId() returns 0 once the process has
    // finished.
    const qint64 endedPid = ended.processId();
    QVERIFY(ended.waitForFinished());
    const QString alone = fx.RecoveryFolder() + QStringLiteral("/copy-ended.lock");
    {
        // A real lock file serves as the pattern, so the host name and the other lines are right.
        // QLockFile judges a lock by its process number only if it comes from the same host. The
        // pattern itself is removed when it is unlocked at the end of the scope.
        QLockFile model(alone + QStringLiteral(".model"));
        QVERIFY(model.lock());
        QFile f(model.fileName());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray lines = f.readAll();
        // The first line is the process number. indexOf gives its length, so just those digits are
        // swapped: in "4711\n..." the first 4 characters.
        lines.replace(0, lines.indexOf('\n'), QByteArray::number(endedPid));
        WriteText(alone, lines);
    }
    if (!answer.isEmpty())
        fx.ModalAnswers << AnswerBox(answer);
    TMainWindow& form = fx.Make();
    QVERIFY(Settled(fx));

    // A lock without a copy offers nothing to restore. It is cleared away in every row, also while
    // another editor is running.
    QVERIFY(!QFileInfo::exists(alone));
    if (writer == QLatin1String("running")) {
        QVERIFY(fx.ModalsSeen.isEmpty());
        // The running editor's copy is neither offered nor deleted, and this window starts
        // unmodified.
        QVERIFY(QFileInfo::exists(copy));
        QVERIFY(!form.IsModified());
        return;
    }
    QCOMPARE(fx.ModalsSeen.size(), 1);
    const TModalSeen& q = fx.ModalsSeen.first();
    QCOMPARE(q.Title, QStringLiteral("QZR Kestrel"));
    // The time in the sentence differs from run to run, so ".+" stands in its place. The dots of
    // the file name are escaped because the name becomes part of the pattern.
    const QRegularExpression text(
        QStringLiteral("^QZR Kestrel found unsaved changes to %1 from .+\\. Restore them\\?$")
            .arg(withFile ? QStringLiteral("lost\\.mapa") : QStringLiteral("the new map")));
    QVERIFY2(text.match(q.Text).hasMatch(), qPrintable(q.Text));
    QCOMPARE(q.Default, QStringLiteral("Restore"));
    TEditor& ed = form.Editor();
    if (answer == QLatin1String("Discard")) {
        // Discard removes the whole set, note and lock included, so the next start does not ask
        // again.
        QVERIFY(RecoveryFiles(fx.RecoveryFolder()).isEmpty());
        QCOMPARE(ed.Map.ObjectCount(), 0);
        QCOMPARE(form.windowTitle(), Caption + QStringLiteral("NEW"));
        return;
    }
    // The file on disk has no objects, so the one here comes from the copy.
    QCOMPARE(ed.Map.ObjectCount(), 1);
    QVERIFY(form.IsModified());
    QCOMPARE(form.windowTitle(),
             Caption + (withFile ? file : QStringLiteral("NEW")) + QLatin1Char('*'));
    // The copy is this editor's now; Save writes the original file.
    QVERIFY(QFileInfo::exists(copy));
    // Only for a map with a file: saving a new map would need a name first. After the save the
    // file has the object and the recovery folder is empty.
    if (withFile) {
        form.Action(TCmd::Save)->trigger();
        QCOMPARE(ObjectsOnDisk(file), 1);
        QVERIFY(!form.IsModified());
        QVERIFY(RecoveryFiles(fx.RecoveryFolder()).isEmpty());
    }
}

// The answers are given in the order of the boxes. The second column tells whether the map named
// on the command line is loaded in the end.
void TstUnsavedChanges::commandLineMapOpensAfterTheRecoveryQuestion_data() {
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("opened");
    QTest::newRow("Discard, then the map opens") << QStringList{"Discard"} << true;
    QTest::newRow("Restore, then its changes are asked about, Discard")
        << QStringList{"Restore", "Discard"} << true;
    QTest::newRow("Restore, then its changes are asked about, Cancel")
        << QStringList{"Restore", "Escape"} << false;
}

void TstUnsavedChanges::commandLineMapOpensAfterTheRecoveryQuestion() {
    QFETCH(QStringList, answers);
    QFETCH(bool, opened);
    TShellFixture fx;
    // 44 columns wide, while the recovered map has 30, so the width shows which one the window
    // holds.
    const QString argument = fx.WriteMap(QStringLiteral("argument.mapa"), 44, 20);
    auto edited = std::make_shared<TMap>();
    edited->Resize(30, 20);
    {
        // Leaves behind the copy of a new map, as an editor that ended without tidying up would.
        // The empty path makes it a map without a file.
        TAutosaver writing(fx.RecoveryFolder());
        writing.Write(edited, QString());
    }
    for (const QString& answer : answers)
        fx.ModalAnswers << AnswerBox(answer);
    TMainWindow& form = fx.Make(QStringList{argument});
    QVERIFY(Settled(fx));
    // One box for each answer: Discard leads straight to the map, while Restore is followed by the
    // question about the restored changes.
    QCOMPARE(fx.ModalsSeen.size(), answers.size());
    if (answers.size() > 1)
        QCOMPARE(fx.ModalsSeen[1].Text, QStringLiteral("Save changes to the new map?"));
    QCOMPARE(int(form.Editor().Map.Width()), opened ? 44 : 30);
    QCOMPARE(form.windowTitle(), opened ? Caption + argument : Caption + QStringLiteral("NEW*"));
    // Restored and kept, the copy is this editor's; otherwise it is gone.
    QCOMPARE(RecoveryFiles(fx.RecoveryFolder()).isEmpty(), opened);
}

// The real editor in a child process: it opens a map, fills the border,
// writes one recovery copy and is killed. An editor started meanwhile
// leaves the running one's copy alone; one started after the kill offers
// it, and Restore and Save bring the work back into the file.
void TstUnsavedChanges::killedEditorsWorkIsRestoredAndRunningEditorsCopiesAreLeftAlone() {
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("crash.mapa"));
    const QString data = fx.Path(QStringLiteral("child/data"));
    const QString config = fx.Path(QStringLiteral("child/config"));
    QDir().mkpath(config + QStringLiteral("/qzr"));
    QDir().mkpath(fx.Path(QStringLiteral("child/home")));
    // The child reads its settings when it starts, so the one-second interval must be on disk
    // before that.
    WriteText(config + QStringLiteral("/qzr/editor.ini"), "[General]\nAutosaveSeconds=1\n");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These folders keep the child away from the user's own settings and recovery files. The
    // recovery path below is built from the data folder and must follow any change here.
    env.insert(QStringLiteral("XDG_DATA_HOME"), data);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("HOME"), fx.Path(QStringLiteral("child/home")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KESTREL_RUN_ACTIONS"), QStringLiteral("FillBorderAct"));
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(KESTREL_BIN_DIR "/kestrel"), {file});
    QVERIFY(child.waitForStarted());
    const QString folder = data + QStringLiteral("/qzr/editor/recovery");
    // The long limit covers the start of a whole program. Once the first copy is there, the other
    // two files are due within seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!RecoveryCopies(folder).isEmpty(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(RecoveryFiles(folder).size(), 3, 5000);
    // Kept to compare with the folder after a second editor has come and gone.
    const QStringList written = RecoveryFiles(folder);
    QCOMPARE(written.size(), 3);

    TMainWindowOptions options = fx.Options();
    // Both windows made here look into the child's folder instead of the fixture's own.
    options.RecoveryFolder = folder;
    fx.Make(options);
    QVERIFY(Settled(fx));
    QVERIFY(fx.ModalsSeen.isEmpty()); // the running editor's copy is not offered
    // The second editor is destroyed before the comparison, so neither its start nor its end may
    // have touched the child's three files.
    fx.Form.reset();
    QCOMPARE(RecoveryFiles(folder), written);

    child.kill(); // SIGKILL
    // The killed child must also be reaped before the next start. On Unix its process number still
    // counts as existing until then, and its lock would look held.
    QVERIFY(child.waitForFinished());
    fx.ModalAnswers << AnswerBox(QStringLiteral("Restore"));
    TMainWindow& form = fx.Make(options);
    QVERIFY(Settled(fx));
    QCOMPARE(fx.ModalsSeen.size(), 1);
    QVERIFY2(fx.ModalsSeen[0].Text.startsWith(
                 QLatin1String("QZR Kestrel found unsaved changes to crash.mapa from ")),
             qPrintable(fx.ModalsSeen[0].Text));
    TEditor& ed = form.Editor();
    QCOMPARE(int(ed.Map.GetBrick(0, 0)), 54); // the filled border
    // The brick at (1, 1) was there before the border was filled, so the restored map holds the
    // old content as well as the new.
    QCOMPARE(int(ed.Map.GetBrick(1, 1)), 60);
    QCOMPARE(form.windowTitle(), Caption + file + QLatin1Char('*'));
    // Restoring changes only the window: until the save below, the file still has its empty
    // corner.
    TMap before;
    QCOMPARE(LoadMapFile(before, file), 0);
    QCOMPARE(int(before.GetBrick(0, 0)), 0);

    form.Action(TCmd::Save)->trigger();
    QVERIFY(fx.Messages.isEmpty());
    TMap after;
    QCOMPARE(LoadMapFile(after, file), 0);
    QCOMPARE(int(after.GetBrick(0, 0)), 54);
    QCOMPARE(form.windowTitle(), Caption + file);
    // The window took over the dead editor's copy, so its save clears the folder completely.
    QVERIFY(RecoveryFiles(folder).isEmpty());
}

// Supplies main() with an application object; the .moc file below is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TstUnsavedChanges)
#include "tst_UnsavedChanges.moc"
