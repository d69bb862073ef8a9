// "Run QZR From Here" through the real window against a stand-in game: the
// copy's bytes (one neutral respawn at the cell under the mouse, the
// floating block dropped in), the arguments the game gets, the designer's
// file, modified state and history untouched, no question about saving,
// the copy removed at exit and at the next start, the mouse off the map,
// and a maps folder that cannot be written.
#include "GameLauncher.h"
#include "MapFile.h"
#include "ShellFixture.h"

#include <QMouseEvent>
#include <QStatusBar>
#include <unistd.h>

using namespace kestrel;

namespace {

// Expected both as the file's name in the maps folder and as the game's second argument, which
// carries no folder. The leading tilde sets it apart from a designer's own "kestrel-here.mapa",
// which has to survive the clean-up.
const QString CopyName = QStringLiteral("~kestrel-here.mapa");

// A file that cannot be opened reads as empty text, so a missing file shows up as a failed
// comparison in the test.
QString ReadText(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Left undecoded, because decoding as UTF-8 could turn different bytes into the same replacement
// character and hide a change.
QByteArray ReadBytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A 40 x 30 map, walled, with a neutral, a red and a blue respawn and a
// wall block at (10, 5) to (10, 7).
QString WriteArena(TShellFixture& fx) {
    TMap map;
    map.Resize(40, 30);
    map.FillBorder(182);
    // The first test puts these three back by cell and value before it compares bytes, so a change
    // here has to be made there too.
    map.SetBrick(3, 8, 34);
    map.SetBrick(20, 10, 35);
    map.SetBrick(30, 20, 36);
    // Both corners belong to the block: one column, rows 5 to 7. Cell (10, 8) stays empty, and the
    // test with the mouse on the wall relies on that.
    map.FillRect(10, 5, 10, 7, 60);
    const QString file = fx.Path(QStringLiteral("arena.mapa"));
    SaveMapFile(map, file);
    return file;
}

// Joined without a slash, so the program folder's path has to end in one. The result has none,
// which is why CopyFile adds it.
QString MapsFolder(const TShellFixture& fx) {
    return fx.ProgramFolder() + QStringLiteral("baseqzr/maps");
}

QString CopyFile(const TShellFixture& fx) {
    return MapsFolder(fx) + QLatin1Char('/') + CopyName;
}

// The stand-in game in the program folder: it keeps a copy of the map it
// was started with (from its maps folder) and then its arguments.
void PlaceGame(const TShellFixture& fx) {
    // Makes whatever is missing of the path, the program folder included, so the script below has
    // a folder to go in.
    QDir().mkpath(MapsFolder(fx));
    QFile script(fx.ProgramFolder() + QStringLiteral("qzr.exe"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // $2 is the map's name, since the game is started with "map" and then the name. The order
    // matters: the map is copied first, and the arguments go to a .tmp file that is then renamed.
    // Once args.txt exists, both files are therefore complete and a waiting test can read them.
    // The brackets show where each argument begins and ends.
    script.write(QStringLiteral("#!/bin/sh\ncp '%1/'\"$2\" '%2'\n"
                                "for a in \"$@\"; do echo \"[$a]\"; done > '%3.tmp'\n"
                                "mv '%3.tmp' '%3'\n")
                     .arg(MapsFolder(fx), fx.Path(QStringLiteral("played.mapa")),
                          fx.Path(QStringLiteral("args.txt")))
                     .toUtf8());
    script.close();
    // Without the execute bit the script could not be started as a program.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
}

QWidget* View(TMainWindow& form) {
    return form.findChild<QWidget*>(QStringLiteral("MapView"));
}

// A move event of its own: the platform drops a move to where the pointer
// already is, as it may be after the test before.
void MouseToPoint(TMainWindow& form, const QPoint& p) {
    // The event goes straight to the view's handler, so the view has dealt with the move by the
    // time this returns. No button is held, so it counts as pointing and not as dragging.
    QWidget* view = View(form);
    QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

// Aims at the middle between a cell's edge and the next cell's edge, which holds at any zoom:
// edges at 480 and 512 give 496.
void MouseTo(TMainWindow& form, int column, int row) {
    const TViewport& s = form.Editor().Viewport;
    MouseToPoint(form, {(s.CellLeft(column) + s.CellLeft(column + 1)) / 2,
                        (s.CellTop(row) + s.CellTop(row + 1)) / 2});
}

// Goes row by row, so the order is fixed: the arena gives (3, 8), (20, 10), (30, 20). Comparing
// with a list of one cell checks the place and that no other respawn is left.
QList<QPoint> Respawns(const TMap& map) {
    QList<QPoint> cells;
    for (int y = 0; y < map.Height(); ++y)
        for (int x = 0; x < map.Width(); ++x)
            if (IsRespawnBrick(map.GetBrick(x, y)))
                cells << QPoint(x, y);
    return cells;
}

// Only the temporary message is read, and it is empty once that has been cleared or has timed out,
// so ask right after the command.
QString StatusMessage(TMainWindow& form) {
    return form.findChild<QStatusBar*>(QStringLiteral("Status"))->currentMessage();
}

} // namespace

// Each test builds its own fixture and places the game before the window is made. Only the first
// lets the script run as a process; the others replace StartProgram and look at the call or at the
// copy on disk.
class TstRunFromHere : public QObject {
    Q_OBJECT
private slots:
    void startsTheGameOnACopyWithItsOnlyRespawnAtTheMouse();
    void wallUnderTheMouse_startsOnTheEmptyCellBelow();
    void floatingBlock_isDroppedIntoTheCopyOnly();
    void copy_goesAtExitAndAtTheNextStart();
    void mouseOffTheMap_saysSoAndStartsNothing_data();
    void mouseOffTheMap_saysSoAndStartsNothing();
    void errorsInTheCopy_askFirst();
    void mapsFolderThatCannotBeWritten_saysWhy_data();
    void mapsFolderThatCannotBeWritten_saysWhy();
};

void TstRunFromHere::startsTheGameOnACopyWithItsOnlyRespawnAtTheMouse() {
    TShellFixture fx;
    PlaceGame(fx);
    const QString file = WriteArena(fx);
    // Read before the window opens the file, as the state to compare with at the end.
    const QByteArray onDisk = ReadBytes(file);
    TMainWindow& form = fx.MakeShown({file});
    TEditor& ed = form.Editor();
    // An unsaved edit: the copy has it, the file does not.
    ed.Map.SetBrick(25, 25, 22);
    ed.Snapshot(QStringLiteral("Brick Paint"));
    // The map was edited directly and not by a command, so the title is brought up to date before
    // it is kept for comparison.
    form.UpdateCaption();
    const QString caption = form.windowTitle();
    const QByteArray document = WriteMapData(ed.Map);
    // Both are needed: a new entry changes the count, while a step back or forward changes only
    // the index.
    const int entries = ed.History.Count(), current = ed.History.CurrentIndex();
    // Without an unsaved change, the absence of a question about saving would prove nothing.
    QVERIFY(form.IsModified());

    MouseTo(form, 15, 12);
    QTest::keyClick(&form, Qt::Key_F9, Qt::ShiftModifier);

    // The game runs in a process of its own, so its result arrives some time after the key press.
    // The wait ends as soon as the file is there.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(fx.Path(QStringLiteral("args.txt"))), 10000);
    QCOMPARE(ReadText(fx.Path(QStringLiteral("args.txt"))),
             QStringLiteral("[map]\n[%1]\n").arg(CopyName));
    TMap played;
    QCOMPARE(LoadMapFile(played, fx.Path(QStringLiteral("played.mapa"))), 0);
    QCOMPARE(Respawns(played), QList<QPoint>{QPoint(15, 12)});
    QCOMPARE(played.GetBrick(15, 12), uint8_t(34));
    // The file on disk lacks this brick, so finding it shows that the copy was made from the map
    // in memory.
    QCOMPARE(played.GetBrick(25, 25), uint8_t(22));
    // Apart from the respawns, the copy is the map as shown.
    played.SetBrick(15, 12, 0);
    played.SetBrick(3, 8, 34);
    played.SetBrick(20, 10, 35);
    played.SetBrick(30, 20, 36);
    // With the new respawn cleared and the three old ones put back, any other difference between
    // copy and map would show in the bytes.
    QCOMPARE(WriteMapData(played), document);

    // Nothing of the designer's changed, and nothing was asked.
    QVERIFY(fx.Questions.isEmpty());
    QVERIFY(fx.ModalsSeen.isEmpty());
    QVERIFY(fx.Messages.isEmpty());
    QCOMPARE(ReadBytes(file), onDisk);
    QCOMPARE(WriteMapData(ed.Map), document);
    QCOMPARE(ed.History.Count(), entries);
    QCOMPARE(ed.History.CurrentIndex(), current);
    QVERIFY(form.IsModified());
    QCOMPARE(form.windowTitle(), caption);
    // Writing the copy must not make its path the document's, or the next save would go to the
    // wrong file.
    QCOMPARE(form.SaveAsFileName(), file);
    QVERIFY(QFileInfo::exists(CopyFile(fx)));
    QCOMPARE(form.PlayCopies(), QStringList{CopyFile(fx)});
}

// The mouse is on the top cell of the wall. Going down the column, rows 5, 6 and 7 are filled, and
// row 8 is the first empty one.
void TstRunFromHere::wallUnderTheMouse_startsOnTheEmptyCellBelow() {
    TShellFixture fx;
    PlaceGame(fx);
    TMainWindow& form = fx.MakeShown({WriteArena(fx)});
    QList<QStringList> started;
    // Returning true reports a successful start without running anything. The program is put first
    // in the list, and mid(1) drops it again below, since its path differs from run to run.
    form.StartProgram = [&](const QString& program, const QStringList& args) {
        started << (QStringList{program} + args);
        return true;
    };
    MouseTo(form, 10, 5);
    form.ExecuteCommand(TCmd::RunGameFromHere);
    QCOMPARE(started.size(), 1);
    QCOMPARE(started[0].mid(1), (QStringList{"map", CopyName}));
    TMap copy;
    LoadMapFile(copy, CopyFile(fx));
    QCOMPARE(Respawns(copy), QList<QPoint>{QPoint(10, 8)});
}

void TstRunFromHere::floatingBlock_isDroppedIntoTheCopyOnly() {
    TShellFixture fx;
    PlaceGame(fx);
    TMainWindow& form = fx.MakeShown({WriteArena(fx)});
    form.StartProgram = [](const QString&, const QStringList&) { return true; };
    TEditor& ed = form.Editor();
    form.ExecuteCommand(TCmd::Pen);
    // Lift the wall block and carry it three cells right.
    ed.MapMove(0, (ed.Viewport.CellLeft(10) + 4), ed.Viewport.CellTop(5) + 4);
    // A drag with Ctrl from row 5 to row 7 selects the wall's three cells. The 4 pixels added to
    // each edge keep the pointer inside the cell.
    ed.MapPress(TMouseButton::Left, ssLeft | ssCtrl, ed.Viewport.CellLeft(10) + 4,
                ed.Viewport.CellTop(5) + 4);
    ed.MapMove(ssLeft | ssCtrl, ed.Viewport.CellLeft(10) + 4, ed.Viewport.CellTop(7) + 4);
    ed.MapRelease(TMouseButton::Left, ssCtrl, ed.Viewport.CellLeft(10) + 4,
                  ed.Viewport.CellTop(7) + 4);
    ed.MapMove(0, ed.Viewport.CellLeft(10) + 4, ed.Viewport.CellTop(6) + 4);
    // Pressed without Ctrl inside the selection, the drag moves the block. Only the column
    // changes, from 10 to 13, so it hovers over (13, 5) to (13, 7).
    ed.MapPress(TMouseButton::Left, ssLeft, ed.Viewport.CellLeft(10) + 4,
                ed.Viewport.CellTop(6) + 4);
    ed.MapMove(ssLeft, ed.Viewport.CellLeft(13) + 4, ed.Viewport.CellTop(6) + 4);
    ed.MapRelease(TMouseButton::Left, 0, ed.Viewport.CellLeft(13) + 4, ed.Viewport.CellTop(6) + 4);
    // Makes sure the block is really floating, three columns right of 10, before the command is
    // tried.
    QCOMPARE(ed.State.EditMode, emBrickArray);
    QCOMPARE(ed.State.SelX1, 13);
    const QStringList captions = [&] {
        QStringList list;
        for (int i = 0; i < ed.History.Count(); ++i)
            list << ed.History.Caption(i);
        return list;
    }();
    // Well away from the block, so that the respawn and the dropped bricks cannot meet in one
    // cell.
    MouseTo(form, 20, 20);
    form.ExecuteCommand(TCmd::RunGameFromHere);
    TMap copy;
    QCOMPARE(LoadMapFile(copy, CopyFile(fx)), 0);
    for (int y = 5; y <= 7; ++y) {
        QCOMPARE(copy.GetBrick(13, y), uint8_t(60));
        QCOMPARE(copy.GetBrick(10, y), uint8_t(0));
        QCOMPARE(ed.Map.GetBrick(13, y), uint8_t(0)); // still floating
    }
    QCOMPARE(ed.State.EditMode, emBrickArray);
    // Dropping the block into the copy must not be recorded as an edit: same number of entries,
    // same last caption.
    QCOMPARE(ed.History.Count(), captions.size());
    QCOMPARE(ed.History.Caption(ed.History.Count() - 1), captions.last());
}

void TstRunFromHere::copy_goesAtExitAndAtTheNextStart() {
    TShellFixture fx;
    PlaceGame(fx);
    {
        TMainWindow& form = fx.MakeShown({WriteArena(fx)});
        form.StartProgram = [](const QString&, const QStringList&) { return true; };
        MouseTo(form, 15, 12);
        form.ExecuteCommand(TCmd::RunGameFromHere);
        QVERIFY(QFileInfo::exists(CopyFile(fx)));
        QVERIFY(form.close());
        QVERIFY(!QFileInfo::exists(CopyFile(fx)));
    }
    // One an editor that ended without closing left behind.
    fx.Form.reset();
    QFile left(CopyFile(fx));
    QVERIFY(left.open(QIODevice::WriteOnly));
    // These few bytes are no complete map, so the removal cannot depend on the file being
    // loadable.
    left.write("QMAP");
    left.close();
    // The designer's own maps beside it stay.
    const QString own = MapsFolder(fx) + QStringLiteral("/kestrel-here.mapa");
    QVERIFY(QFile::copy(fx.Path(QStringLiteral("arena.mapa")), own));
    fx.Make();
    QVERIFY(!QFileInfo::exists(CopyFile(fx)));
    QVERIFY(QFileInfo::exists(own));
}

void TstRunFromHere::mouseOffTheMap_saysSoAndStartsNothing_data() {
    QTest::addColumn<bool>("left"); // the mouse left the view; else beyond the map
    QTest::newRow("mouse off the view") << true;
    QTest::newRow("mouse beyond the map's edge") << false;
}

void TstRunFromHere::mouseOffTheMap_saysSoAndStartsNothing() {
    QFETCH(bool, left);
    TShellFixture fx;
    PlaceGame(fx);
    TMainWindow& form = fx.MakeShown({WriteArena(fx)});
    int starts = 0;
    form.StartProgram = [&](const QString&, const QStringList&) { return ++starts, true; };
    // Starts on a valid cell, so the test fails if that cell is still remembered after the mouse
    // has gone.
    MouseTo(form, 15, 12);
    if (left) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(View(form), &leave);
    } else {
        // The map is smaller than the view at 25 %: right of it is no cell.
        form.ExecuteCommand(TCmd::ZoomOut);
        form.ExecuteCommand(TCmd::ZoomOut);
        const TViewport& s = form.Editor().Viewport;
        // Columns run from 0 to 39, so CellLeft(40) is the map's right edge. The point 10 pixels
        // beyond it must still lie inside the view, or this would be the other case.
        QVERIFY(s.CellLeft(40) + 10 < View(form)->width());
        MouseToPoint(form, QPoint(s.CellLeft(40) + 10, s.CellTop(5)));
    }
    form.ExecuteCommand(TCmd::RunGameFromHere);
    QCOMPARE(StatusMessage(form),
             QStringLiteral("Run QZR From Here: point at a cell of the map first."));
    QCOMPARE(starts, 0);
    QVERIFY(!QFileInfo::exists(CopyFile(fx)));
    QVERIFY(fx.Messages.isEmpty());
}

void TstRunFromHere::errorsInTheCopy_askFirst() {
    TShellFixture fx;
    PlaceGame(fx);
    TMainWindow& form = fx.MakeShown({WriteArena(fx)});
    TMapObject* teleport = form.Editor().Map.AddObject();
    teleport->FromRecord(DefaultRecord(okTeleport));
    teleport->SetX(20);
    teleport->SetY(20);
    // The map is 40 columns wide, so a target in column 90 lies outside it. That is the one error
    // the question counts.
    teleport->SetProp(propGotoX, 90);
    int starts = 0;
    form.StartProgram = [&](const QString&, const QStringList&) { return ++starts, true; };
    // Queued beforehand, because the question comes up while the command is still running.
    fx.QuestionAnswers << QStringLiteral("Cancel");
    MouseTo(form, 15, 12);
    form.ExecuteCommand(TCmd::RunGameFromHere);
    QCOMPARE(fx.Questions, QStringList{"The map has 1 error. Start QZR anyway?"});
    QCOMPARE(starts, 0);
    QVERIFY(!QFileInfo::exists(CopyFile(fx)));
}

void TstRunFromHere::mapsFolderThatCannotBeWritten_saysWhy_data() {
    QTest::addColumn<bool>("readOnly"); // else a file where the folder should be
    QTest::newRow("a file in the folder's place") << false;
    QTest::newRow("a read-only folder") << true;
}

void TstRunFromHere::mapsFolderThatCannotBeWritten_saysWhy() {
    QFETCH(bool, readOnly);
    // Permissions do not hold root back, so the read-only case could not fail as expected.
    if (readOnly && geteuid() == 0)
        QSKIP("root writes into read-only folders");
    TShellFixture fx;
    PlaceGame(fx);
    // PlaceGame has made this folder, and it has to go before either obstacle can take its place.
    QDir(MapsFolder(fx)).removeRecursively();
    if (readOnly) {
        QDir().mkpath(MapsFolder(fx));
        // Reading and entering stay allowed; only creating a file in the folder fails.
        QFile(MapsFolder(fx)).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    } else {
        QFile blocker(MapsFolder(fx));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    TMainWindow& form = fx.MakeShown({WriteArena(fx)});
    int starts = 0;
    form.StartProgram = [&](const QString&, const QStringList&) { return ++starts, true; };
    MouseTo(form, 15, 12);
    form.ExecuteCommand(TCmd::RunGameFromHere);
    QCOMPARE(starts, 0);
    QCOMPARE(fx.Messages.size(), 1);
    // The text is fixed only up to the colon. The reason after it comes from the system and
    // varies, so the test just asks that there is one.
    const QString expected = QStringLiteral("Error: QZR cannot start from here: Cannot create the "
                                            "file \"%1\": ")
                                 .arg(QDir::toNativeSeparators(CopyFile(fx)));
    QVERIFY2(fx.Messages[0].startsWith(expected), qPrintable(fx.Messages[0]));
    QVERIFY(fx.Messages[0].size() > expected.size()); // with the system's reason
    // The owner may write again, so that the folder can be cleared away after the test.
    if (readOnly)
        QFile(MapsFolder(fx))
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ExeOwner);
}

// Supplies main() with the application object that widgets need. The .moc is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstRunFromHere)
#include "tst_RunFromHere.moc"
