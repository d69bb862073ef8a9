// The File commands through the window with their dialogs answered by the
// test: New, Open of maps and demos, Save, Save As, the recent files, drops,
// the start with a file, the messages, and "Run QZR" with a stand-in game.
#include "MapFile.h"
#include "ShellFixture.h"

#include <QAction>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QSettings>
#include <QUrl>
#include <sys/stat.h>

using namespace kestrel;

namespace {

// The window title is this prefix followed by the file's full path, by "NEW", or by a text naming
// the demo. A modified map adds a '*' at the end.
const QString Caption = QStringLiteral("QZR Kestrel Pro 0.60 SE - ");

// A file that cannot be opened gives an empty string, just like an empty file, so callers first
// wait until the file exists.
QString ReadAll(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// KESTREL_EXAMPLES has to be defined by the build as a quoted string, because the compiler joins
// it with the file name here.
QString ExampleDemo() {
    return QStringLiteral(KESTREL_EXAMPLES "/sample.qdm");
}

// A map with two buttons, a location and a custom palette, written here.
QString WriteFullMap(const QString& file) {
    TMap map;
    map.Resize(30, 20);
    // The map carries its file's name, which lets a test tell from Map.Name() which map is loaded.
    map.SetName(QFileInfo(file).fileName());
    // The buttons land at (3,3) and (7,3), since 3 + 4 * 0 is 3 and 3 + 4 * 1 is 7. They stand
    // apart, so a click on one does not meet the other.
    for (int i = 0; i < 2; ++i) {
        TMapObject* button = map.AddObject();
        button->SetKind(2);
        button->SetX(3 + 4 * i);
        button->SetY(3);
    }
    TLocation* spot = map.AddLocation();
    // SelectFirstObjectByClick relies on the two objects above, and UseTheWindow hovers over cell
    // (10,10), where this location starts. Keep the positions in step with them.
    spot->SetX(10);
    spot->SetY(10);
    QImage tiles(64, 32, QImage::Format_RGB32);
    tiles.fill(QColor(0x20, 0x90, 0x40));
    map.SetPalette(tiles);
    SaveMapFile(map, file);
    return file;
}

// The same map with its palette's compressed stream damaged after its
// first bytes: the reader throws half way through the file.
QString WriteBrokenPaletteMap(const QString& file) {
    WriteFullMap(file);
    QFile f(file);
    // ReadWrite keeps the existing content, where WriteOnly alone would empty the file before it
    // could be read.
    if (!f.open(QIODevice::ReadWrite))
        return QString();
    QByteArray data = f.readAll();
    // "BZh" opens a bzip2 stream. Without it there is nothing to damage, and the empty name
    // returned tells the caller so.
    const qsizetype stream = data.indexOf("BZh");
    if (stream < 0)
        return QString();
    // The first four bytes stay whole, so the data still passes for bzip2 and the error comes
    // later, during unpacking. The ten bytes after them are inverted, which changes each one
    // whatever it held.
    for (qsizetype i = stream + 4; i < stream + 14 && i < data.size(); ++i)
        data[i] = char(~data[i]);
    // Reading left the position at the end. Writing from the start replaces the file byte for
    // byte, as the length has not changed.
    f.seek(0);
    f.write(data);
    return file;
}

// An empty executable file at `relative` below the fixture's folder.
QString WriteProgram(const TShellFixture& fx, const QString& relative) {
    const QString file = fx.Path(relative);
    // The folders above the file are created first, because opening a file for writing does not
    // create them.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile exe(file);
    if (!exe.open(QIODevice::WriteOnly))
        qWarning("cannot write %s", qPrintable(file));
    exe.close();
    // The execute right is added to those the file already has. The file is empty, so it suits
    // tests that replace StartProgram and do not run it.
    exe.setPermissions(exe.permissions() | QFileDevice::ExeOwner);
    return file;
}

// The point lies 16 and 8 pixels inside the cell, so it belongs to this cell and not to a
// neighbour that shares its corner.
QPoint CellPoint(TMainWindow& form, int column, int row) {
    const TViewport& s = form.Editor().Viewport;
    return QPoint(s.CellLeft(column) + 16, s.CellTop(row) + 8);
}

// Selects the map's first object by clicking it in the map view, then
// hovers over the second one.
void SelectFirstObjectByClick(TMainWindow& form) {
    TEditor& ed = form.Editor();
    QWidget* view = form.findChild<QWidget*>(QStringLiteral("MapView"));
    // The tool is chosen first, so that the click selects an object instead of doing what another
    // tool would do with it.
    form.ExecuteCommand(TCmd::SelectObjects);
    const TMapObject* first = ed.Map.GetObject(0);
    const QPoint p = CellPoint(form, first->X, first->Y);
    QTest::mouseMove(view, p);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, p);
    const TMapObject* second = ed.Map.GetObject(1);
    // Ending over the second object gives the view a hover position as well as a selection, both
    // of which must survive or vanish correctly when the map is replaced. The map needs at least
    // two objects.
    QTest::mouseMove(view, CellPoint(form, second->X, second->Y));
}

// Everything that reads the selection: painting, a move over the view and
// the property grid's rows.
void UseTheWindow(TMainWindow& form) {
    // grab() paints the window at once, so the painting code runs even if nothing asked for a
    // repaint.
    form.grab();
    QWidget* view = form.findChild<QWidget*>(QStringLiteral("MapView"));
    // These two cells are where WriteFullMap puts its first button and its location, so the moves
    // pass over both kinds of item.
    QTest::mouseMove(view, CellPoint(form, 3, 3));
    QTest::mouseMove(view, CellPoint(form, 10, 10));
    form.Editor().BuildPropList();
    form.grab();
}

// A map whose bzip2-compressed palette has a byte flipped inside the stream.
void WriteDamagedPaletteMap(const QString& path) {
    TMap map;
    map.Resize(20, 10);
    QImage picture(128, 32, QImage::Format_RGB32);
    // Each pixel gets its own mix of values, so the picture does not shrink to a tiny stream. Red
    // and green stay below 256 by themselves; blue is cut to one byte: at (100,10) it is 1000 &
    // 0xFF, which is 232.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 2, y * 8, (x * y) & 0xFF));
    map.SetPalette(picture);
    QByteArray bytes = WriteMapData(map);
    // The length is given explicitly for the four bytes searched for: the value 3 and the letters
    // "pal".
    const qsizetype chunk = bytes.indexOf(QByteArray("\3pal", 4));
    // QVERIFY returns from this helper only. The test is marked as failed, but its own code goes
    // on.
    QVERIFY(chunk > 0);
    // XOR with a value other than zero is sure to change the byte, and the file keeps its length.
    // Offset 40 lies behind the start of the chunk, so the chunk itself is still found.
    bytes[chunk + 40] = char(bytes[chunk + 40] ^ 0x55);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Each test has its own fixture with two queues: fx.Answers holds file names for the file dialogs,
// fx.ModalAnswers the buttons for message boxes. Both are filled before the command, which runs
// its dialogs before it returns. Tests that send input to the window or depend on the view's size
// use MakeShown, the others Make.
class TstFileCommands : public QObject {
    Q_OBJECT
private slots:
    void startWithAFileArgumentOpensIt();
    void startWithAMissingFileIsSilent();
    void startWithAnUnreadableFileReportsItAndGoesOn();
    void openUsesItsDialogAndOpensTheMap();
    void openSwitchesToObjectsEvenWhenCancelled();
    void openOfAnUnknownFormatShowsTheMessageAndKeepsTheMap_data();
    void openOfAnUnknownFormatShowsTheMessageAndKeepsTheMap();
    void openOfAnUnreadableFileShowsTheErrorAndKeepsTheMap_data();
    void openOfAnUnreadableFileShowsTheErrorAndKeepsTheMap();
    void openOfADemoGivesAnUnsavedMap();
    void recentSlotsAfterADemoShowTheLastFileOpened();
    void saveAfterOpenWritesInPlaceWithoutADialog();
    void saveOfANewMapAsksWithNewMapa();
    void saveOfADemoMapAsksWithAnEmptyName();
    void saveAsToAnUnwritablePlaceChangesNothing();
    void newResetsTheMapAndTheCaption();
    void newAndOpenStartAtTheTopLeft_data();
    void newAndOpenStartAtTheTopLeft();
    void replacingTheMapDropsTheSelection_data();
    void replacingTheMapDropsTheSelection();
    void openOfABrokenPaletteChangesNothingInTheWindow();
    void recentSlotsShowThePreviousFilesNewestFirst();
    void recentSlotOpensItsFile();
    void recentFilesThatDifferInLetterCaseAreTwo();
    void recentSlotOfADeletedFileSaysMapNotFound();
    void droppedMapOpensAndOtherFilesAreRefused();
    void runQZRStartsTheGameWithTwoArguments();
    void runQZRStartsTheGameInItsOwnFolder_data();
    void runQZRStartsTheGameInItsOwnFolder();
    void runQZRAsksForTheGameOnceWhenItIsMissing();
    void runQZRCancelledStartsNothing();
    void runQZRTriesWineWhenTheGameWillNotStart();
    void runQZRFindsTheGameWhateverItsLetterCase();
    void runQZRSaysWhyTheGameCannotStart();
    void initialFoldersAreTheGamesMapsFolder();
    void saveAsStartsInTheMapsFileOrLastFolderElseHome_data();
    void saveAsStartsInTheMapsFileOrLastFolderElseHome();
};

void TstFileCommands::startWithAFileArgumentOpensIt() {
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("dm1.mapa"));
    // The second argument names no file. One entry in the recent list and the title of the first
    // file show that it was passed over.
    TMainWindow& form = fx.Make(QStringList{file, QStringLiteral("ignored")});
    QCOMPARE(form.windowTitle(), Caption + file);
    QCOMPARE(form.Editor().Map.Name(), QStringLiteral("dm1.mapa"));
    QCOMPARE(form.Editor().Settings.RecentFiles, QStringList{file});
    QCOMPARE(form.OpenFileName(), file);
}

void TstFileCommands::startWithAMissingFileIsSilent() {
    TShellFixture fx;
    TMainWindow& form = fx.Make(QStringList{fx.Path(QStringLiteral("nothing.mapa"))});
    QCOMPARE(form.windowTitle(), Caption + QStringLiteral("NEW"));
    // A missing file on the command line raises no message, unlike a file that exists but cannot
    // be read, which the next test covers.
    QVERIFY(fx.Messages.isEmpty());
    QVERIFY(form.Editor().Settings.RecentFiles.isEmpty());
}

void TstFileCommands::startWithAnUnreadableFileReportsItAndGoesOn() {
    TShellFixture fx;
    QFile broken(fx.Path(QStringLiteral("broken.mapa")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("QMAP"); // the magic and nothing after it
    broken.close();
    TMainWindow& form = fx.Make(QStringList{broken.fileName()});
    QCOMPARE(fx.Messages.size(), 1);
    QCOMPARE(form.windowTitle(), Caption + QStringLiteral("NEW"));
    // The window is expected at its normal starting size, so the error must not cut its setup
    // short.
    QCOMPARE(form.size(), QSize(1000, 800));
}

void TstFileCommands::openUsesItsDialogAndOpensTheMap() {
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("dm2.mapa"), 40, 25);
    TMainWindow& form = fx.Make();
    // The pen is chosen first, so that the check for the selection tool further down can see Open
    // change the mode.
    form.ExecuteCommand(TCmd::Pen);
    fx.Answers << file;
    form.ExecuteCommand(TCmd::Open);
    QCOMPARE(fx.DialogCalls.size(), 1);
    const TDialogCall& call = fx.DialogCalls.first();
    QCOMPARE(call.Name, QStringLiteral("OpenDialog"));
    QCOMPARE(call.Title, QStringLiteral("Выберите файл с картой кзр для открытия"));
    QCOMPARE(call.Filters, (QStringList{"QZR maps (*.mapa)", "QZR demo (*.qdm)", "All Files (*)"}));
    QCOMPARE(call.DefaultSuffix, QStringLiteral("mapa"));
    QVERIFY(form.OpenDialog()->testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(form.OpenDialog()->fileMode(), QFileDialog::ExistingFile);
    TEditor& ed = form.Editor();
    QCOMPARE(int(ed.Map.Width()), 40);
    QCOMPARE(int(ed.Map.GetBrick(1, 1)), 60);
    QCOMPARE(form.windowTitle(), Caption + file);
    QCOMPARE(ed.State.EditMode, emSelObj);
    QVERIFY(form.Action(TCmd::SelectObjects)->isChecked());
    // Opening starts a new history: one entry, the map as loaded, with nothing before it to undo
    // to.
    QCOMPARE(ed.History.Count(), 1);
    QCOMPARE(ed.History.Caption(0), QStringLiteral("current map"));
    QCOMPARE(ed.Settings.RecentFiles, QStringList{file});
    QVERIFY(!form.IsNew());
    // The Save As dialog follows the folder of the file just opened, so a copy is offered beside
    // the original.
    QCOMPARE(form.SaveAsDialog()->directory().path(), fx.Dir.path());
}

void TstFileCommands::openSwitchesToObjectsEvenWhenCancelled() {
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    // Another tool has to be active, or the switch to selecting objects could not be seen. It is
    // expected although the dialog is cancelled, so it does not depend on a file being chosen.
    form.ExecuteCommand(TCmd::Fill);
    form.ExecuteCommand(TCmd::Open); // no answer: Cancel
    QCOMPARE(fx.DialogCalls.size(), 1);
    QCOMPARE(form.Editor().State.EditMode, emSelObj);
    QVERIFY(form.Action(TCmd::SelectObjects)->isChecked());
    QVERIFY(form.IsNew());
}

void TstFileCommands::openOfAnUnknownFormatShowsTheMessageAndKeepsTheMap_data() {
    QTest::addColumn<bool>("knownStart");
    QTest::newRow("text, not a map") << false;
    // This row uses a real map with one byte changed, so nothing but the version can be the reason
    // for refusing it.
    QTest::newRow("map of a version not accepted") << true;
}

void TstFileCommands::openOfAnUnknownFormatShowsTheMessageAndKeepsTheMap() {
    QFETCH(bool, knownStart);
    TShellFixture fx;
    const QString good = fx.WriteMap(QStringLiteral("good.mapa"));
    QByteArray content = "just some text, not a map";
    if (knownStart) {
        QFile f(good);
        QVERIFY(f.open(QIODevice::ReadOnly));
        content = f.readAll();
        // "QMAP" takes bytes 0 to 3, which makes index 4 the first byte behind it.
        content[4] = char(0x7F); // the version after "QMAP"
    }
    QFile other(fx.Path(QStringLiteral("other.mapa")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write(content);
    other.close();

    TMainWindow& form = fx.Make(QStringList{good});
    const int history = form.Editor().History.Count();
    fx.Answers << other.fileName();
    form.ExecuteCommand(TCmd::Open);
    QCOMPARE(fx.Messages, QStringList{"Message: error: unknown map format"});
    QCOMPARE(form.Editor().Map.Name(), QStringLiteral("good.mapa"));
    QCOMPARE(form.windowTitle(), Caption + good);
    // The name for saving is checked besides the title: if a failed open changed it, the next Save
    // would write the old map into the wrong file.
    QCOMPARE(form.SaveAsFileName(), good);
    QCOMPARE(form.Editor().Settings.RecentFiles, QStringList{good});
    QCOMPARE(form.Editor().History.Count(), history);
    QVERIFY(!form.IsNew());
}

void TstFileCommands::openOfAnUnreadableFileShowsTheErrorAndKeepsTheMap_data() {
    QTest::addColumn<QString>("kind");
    // The reason is only a part of the expected message. The test also wants the "Error: " prefix
    // and the path of the file.
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << "folder"
                              << "directory";
    // Opened, a FIFO would freeze the window and /dev/zero fill the memory.
    QTest::newRow("a FIFO") << "fifo"
                            << "Not a regular file";
    QTest::newRow("a link to /dev/zero") << "link to /dev/zero"
                                         << "Not a regular file";
    QTest::newRow("a damaged palette") << "damaged palette"
                                       << ": the compressed data is damaged";
}

void TstFileCommands::openOfAnUnreadableFileShowsTheErrorAndKeepsTheMap() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    // This brick marks the old map. It is set directly in the map and not by a command, and no
    // answer to a question about unsaved changes is queued.
    form.Editor().Map.SetBrick(2, 2, 77);
    const QString path = fx.Path(QStringLiteral("node.mapa"));
    fx.Answers << path;
    // All kinds of node are made under the same path, so the rows differ only in what Open meets
    // there.
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir(fx.Dir.path()).mkdir(QStringLiteral("node.mapa")));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("damaged palette"))
        WriteDamagedPaletteMap(path);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    form.ExecuteCommand(TCmd::Open);
    QCOMPARE(fx.Messages.size(), 1);
    // QVERIFY2 prints the message that did appear, which a plain QVERIFY would hide.
    QVERIFY2(fx.Messages.first().startsWith(QLatin1String("Error: ")),
             qPrintable(fx.Messages.first()));
    QVERIFY2(fx.Messages.first().contains(reason), qPrintable(fx.Messages.first()));
    // Every open error names the file.
    QVERIFY2(fx.Messages.first().contains(QDir::toNativeSeparators(path)),
             qPrintable(fx.Messages.first()));
    QCOMPARE(int(form.Editor().Map.GetBrick(2, 2)), 77);
    QVERIFY(form.IsNew());
}

void TstFileCommands::openOfADemoGivesAnUnsavedMap() {
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    fx.Answers << ExampleDemo();
    form.ExecuteCommand(TCmd::Open);
    QVERIFY(fx.Messages.isEmpty());
    // A map from a demo is neither new nor a file: FromDemo is set while IsNew is not. That is why
    // it has a title of its own and no entry in the recent files.
    QVERIFY(form.FromDemo());
    QVERIFY(!form.IsNew());
    QCOMPARE(form.windowTitle(), Caption + QStringLiteral("the map from sample.qdm"));
    QVERIFY(form.Editor().Settings.RecentFiles.isEmpty());
    QVERIFY(form.Editor().Map.Width() > 0);
}

// A demo is no file of the list: the slots show the newest entries, the
// last file opened numbered 1, and open them.
void TstFileCommands::recentSlotsAfterADemoShowTheLastFileOpened() {
    TShellFixture fx;
    const QString a = fx.WriteMap(QStringLiteral("a.mapa"));
    // The width of 44 tells b from a once the slot has been used.
    const QString b = fx.WriteMap(QStringLiteral("b.mapa"), 44, 20);
    TMainWindow& form = fx.Make();
    form.OpenFile(a);
    form.OpenFile(b);
    // With b open, the slot offers the file before it. After the demo, which is not in the list,
    // the same slot moves on to b itself.
    QCOMPARE(form.Action(TCmd::RecentFile0)->text(), QStringLiteral("1 a.mapa"));
    form.OpenFile(ExampleDemo());
    QVERIFY(form.FromDemo());
    QAction* slot0 = form.Action(TCmd::RecentFile0);
    QCOMPARE(slot0->text(), QStringLiteral("1 b.mapa"));
    QVERIFY(slot0->isVisible());
    // The slots are reached by counting up from RecentFile0, so the four commands have to stay
    // next to each other in TCmd. Two files in the list fill one slot here.
    for (int i = 1; i < 4; ++i)
        QVERIFY(!form.Action(TCmd(int(TCmd::RecentFile0) + i))->isVisible());
    slot0->trigger();
    QCOMPARE(int(form.Editor().Map.Width()), 44);
    QCOMPARE(form.windowTitle(), Caption + b);
}

void TstFileCommands::saveAfterOpenWritesInPlaceWithoutADialog() {
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("inplace.mapa"));
    TMainWindow& form = fx.Make(QStringList{file});
    form.Editor().Map.SetBrick(5, 5, 99);
    form.ExecuteCommand(TCmd::Save);
    QVERIFY(fx.DialogCalls.isEmpty());
    TMap reread;
    // The file is read back into a separate map, so the check sees what reached the disk and not
    // what the window holds. The expected result for a map file is 0.
    QCOMPARE(LoadMapFile(reread, file), 0);
    QCOMPARE(int(reread.GetBrick(5, 5)), 99);
}

void TstFileCommands::saveOfANewMapAsksWithNewMapa() {
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    const QString target = fx.Path(QStringLiteral("fresh.mapa"));
    fx.Answers << target;
    form.ExecuteCommand(TCmd::Save);
    QCOMPARE(fx.DialogCalls.size(), 1);
    const TDialogCall& call = fx.DialogCalls.first();
    QCOMPARE(call.Name, QStringLiteral("SaveAsDialog"));
    QCOMPARE(call.Title, QStringLiteral("Выберите файл с картой кзр для сохранения"));
    QCOMPARE(call.Filters, (QStringList{"QZR maps (*.mapa)", "All Files (*)"}));
    QCOMPARE(call.DefaultSuffix, QStringLiteral("mapa"));
    QCOMPARE(QFileInfo(call.SelectedFile).fileName(), QStringLiteral("new.mapa"));
    // The suggested name is checked in two places: in the dialog's selected file above and in the
    // name the window keeps for saving.
    QCOMPARE(call.SaveAsName, QStringLiteral("new.mapa"));
    // Saving over a file asks first (the dialog's own question).
    QVERIFY(!form.SaveAsDialog()->testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY(QFileInfo::exists(target));
    QCOMPARE(form.windowTitle(), Caption + target);
    QCOMPARE(form.Editor().Settings.RecentFiles, QStringList{target});
    // Saving under a new name also moves the Open dialog's name along, so both dialogs point at
    // the saved file.
    QCOMPARE(form.OpenFileName(), target);
    QVERIFY(!form.IsNew());
}

void TstFileCommands::saveOfADemoMapAsksWithAnEmptyName() {
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    fx.Answers << ExampleDemo();
    form.ExecuteCommand(TCmd::Open);
    const QString target = fx.Path(QStringLiteral("fromdemo.mapa"));
    // The second answer is queued only now, after Open has used up the first; Save asks because a
    // demo offers no map file to write to.
    fx.Answers << target;
    form.ExecuteCommand(TCmd::Save);
    QCOMPARE(fx.DialogCalls.size(), 2);
    QCOMPARE(fx.DialogCalls[1].Name, QStringLiteral("SaveAsDialog"));
    // There is no file name to suggest for a map taken from a demo, so the field starts empty,
    // where a new map would offer new.mapa.
    QCOMPARE(fx.DialogCalls[1].SaveAsName, QString());
    // Once saved, the map is an ordinary file: it loses the demo mark and enters the recent files.
    QVERIFY(!form.FromDemo());
    QCOMPARE(form.Editor().Settings.RecentFiles, QStringList{target});
    QCOMPARE(form.windowTitle(), Caption + target);
}

void TstFileCommands::saveAsToAnUnwritablePlaceChangesNothing() {
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    // The folders in this path do not exist, so the write must fail after the dialog has been
    // answered.
    fx.Answers << fx.Path(QStringLiteral("no/such/folder/x.mapa"));
    form.ExecuteCommand(TCmd::SaveAs);
    QCOMPARE(fx.Messages.size(), 1);
    QVERIFY(fx.Messages.first().startsWith(QLatin1String("Error: ")));
    // The state, title and names may change only after the file was written. Otherwise a later
    // Save would go without a dialog to a place that never worked.
    QVERIFY(form.IsNew());
    QCOMPARE(form.windowTitle(), Caption + QStringLiteral("NEW"));
    QVERIFY(form.Editor().Settings.RecentFiles.isEmpty());
    QVERIFY(form.OpenFileName().isEmpty());
}

void TstFileCommands::newResetsTheMapAndTheCaption() {
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("old.mapa"), 50, 40);
    TMainWindow& form = fx.Make(QStringList{file});
    // The added object makes the map modified, and this is what brings up the question answered
    // with Discard below. The pen after it makes the return to selecting visible.
    form.ExecuteCommand(TCmd::AddTeleport);
    form.ExecuteCommand(TCmd::Pen);
    fx.ModalAnswers << AnswerBox(QStringLiteral("Discard"));
    form.ExecuteCommand(TCmd::New);
    TEditor& ed = form.Editor();
    QCOMPARE(form.windowTitle(), Caption + QStringLiteral("NEW"));
    QVERIFY(form.IsNew());
    QCOMPARE(ed.Map.ObjectCount(), 0);
    QVERIFY(ed.State.PrimaryObject == nullptr);
    QVERIFY(ed.State.Selection.empty());
    // WriteMap leaves brick 60 at (1,1), so a zero here shows that the old cells are gone.
    QCOMPARE(int(ed.Map.GetBrick(1, 1)), 0);
    QCOMPARE(ed.History.Count(), 1);
    QCOMPARE(ed.History.Caption(0), QStringLiteral("My map"));
    QCOMPARE(ed.State.EditMode, emSelObj);
    QVERIFY(form.Action(TCmd::SelectObjects)->isChecked());
    QVERIFY(!form.Action(TCmd::Pen)->isChecked());
    // The recent file stays; the dialogs keep their names.
    QCOMPARE(ed.Settings.RecentFiles, QStringList{file});
    // New keeps the Open dialog's last name, so the map before can be picked again from where it
    // was.
    QCOMPARE(form.OpenFileName(), file);
}

void TstFileCommands::newAndOpenStartAtTheTopLeft_data() {
    QTest::addColumn<QSize>("map"); // empty: New
    QTest::newRow("open a smaller map") << QSize(30, 60);
    // On a map of the same size the old offsets would still be valid, so limiting them to the new
    // size is not enough to pass this row.
    QTest::newRow("open a map as large") << QSize(200, 200);
    // This row gives a negative offset, because a map smaller than the view is centred.
    QTest::newRow("open a map smaller than the view") << QSize(4, 4);
    QTest::newRow("new") << QSize();
}

// The offsets of the map before are not re-applied: the new one shows its
// top-left corner, or lies centred when it is smaller than the view.
void TstFileCommands::newAndOpenStartAtTheTopLeft() {
    QFETCH(QSize, map);
    TShellFixture fx;
    const QString large = fx.WriteMap(QStringLiteral("large.mapa"), 200, 200);
    TMainWindow& form = fx.MakeShown(QStringList{large});
    TEditor& ed = form.Editor();
    ed.Viewport.SetScrollX(3000);
    ed.Viewport.SetScrollY(2000);
    // Had the view cut the offset down to 0, the test would pass without having scrolled at all,
    // so the starting position is checked too.
    QCOMPARE(ed.Viewport.ScrollX, 3000);
    if (map.isEmpty())
        form.ExecuteCommand(TCmd::New);
    else
        form.OpenFile(fx.WriteMap(QStringLiteral("next.mapa"), map.width(), map.height()));
    const TViewport& s = ed.Viewport;
    // A negative offset means that the map starts inside the view. A map 128 pixels wide in a view
    // of 1000 gives (128 - 1000) / 2 = -436, so 436 pixels stay free on the left. A map at least
    // as large as the view starts at 0.
    const auto start = [](int total, int view) { return total < view ? (total - view) / 2 : 0; };
    QCOMPARE(s.ScrollX, start(s.TotalWidth(), s.ViewWidth));
    QCOMPARE(s.ScrollY, start(s.TotalHeight(), s.ViewHeight));
}

void TstFileCommands::replacingTheMapDropsTheSelection_data() {
    QTest::addColumn<QString>("how");
    // The row's name is also its value and selects the branch in the test. Undo has no comparison
    // of its own there, so a new row without a branch would run Undo.
    for (const char* how : {"Open", "recent file", "drop", "New", "Undo to the loaded map"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

// Whatever replaces the document leaves no selection, no primary object
// and no hovered location pointing into the map that was there before.
void TstFileCommands::replacingTheMapDropsTheSelection() {
    QFETCH(QString, how);
    TShellFixture fx;
    // Opening `other` and then `first` leaves both in the recent list with `first` current. That
    // puts `other` into slot 0, as the recent file row expects.
    const QString other = WriteFullMap(fx.Path(QStringLiteral("other.mapa")));
    const QString first = WriteFullMap(fx.Path(QStringLiteral("first.mapa")));
    TMainWindow& form = fx.MakeShown(QStringList{other});
    TEditor& ed = form.Editor();
    form.OpenFile(first);
    if (how == QLatin1String("Undo to the loaded map"))
        form.ExecuteCommand(TCmd::AddButton); // a new object to undo
    SelectFirstObjectByClick(form);
    // These checks make sure there is something to lose. With nothing selected, the checks for an
    // empty selection at the end would pass for any command.
    QVERIFY(ed.State.PrimaryObject);
    QCOMPARE(ed.State.Selection.size(), size_t(1));
    QVERIFY(!ed.PropNames.empty());
    QCOMPARE(form.StatusText(1), QStringLiteral("1 objects"));

    if (how == QLatin1String("Open")) {
        fx.Answers << other;
        form.ExecuteCommand(TCmd::Open);
    } else if (how == QLatin1String("recent file")) {
        QCOMPARE(form.Action(TCmd::RecentFile0)->text(), QStringLiteral("1 other.mapa"));
        form.Action(TCmd::RecentFile0)->trigger();
    } else if (how == QLatin1String("drop")) {
        // The mime data lives on the stack and the events only point to it, so it must outlive
        // both. sendEvent returns after the window has handled each one.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(other)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        // A drop follows only after the window has accepted the drag, so the two events are sent
        // in the order of a real one.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &drop);
    } else if (how == QLatin1String("New")) {
        form.ExecuteCommand(TCmd::New);
    } else {
        form.ExecuteCommand(TCmd::Undo);
    }
    QVERIFY(fx.Messages.isEmpty());
    // New and Undo do not load `other`, so its name is expected only in the three remaining rows.
    if (how != QLatin1String("New") && how != QLatin1String("Undo to the loaded map"))
        QCOMPARE(form.windowTitle(), Caption + other);
    QVERIFY(ed.State.Selection.empty());
    QVERIFY(ed.State.PrimaryObject == nullptr);
    QVERIFY(ed.State.SelLocation == nullptr);
    QVERIFY(ed.State.HoverLocation == nullptr);
    QVERIFY(ed.PropNames.empty());
    QCOMPARE(form.StatusText(0), QStringLiteral("Select objects"));
    QCOMPARE(form.StatusText(1), QStringLiteral("0 objects"));
    // A pointer left over from the old map would be followed here, by painting, hovering or
    // building the property rows, even if the checks above had missed it.
    UseTheWindow(form);
    QVERIFY(ed.State.Selection.empty());
}

void TstFileCommands::openOfABrokenPaletteChangesNothingInTheWindow() {
    TShellFixture fx;
    const QString good = WriteFullMap(fx.Path(QStringLiteral("good.mapa")));
    const QString broken = WriteBrokenPaletteMap(fx.Path(QStringLiteral("broken.mapa")));
    // The helper returns an empty name when it could not prepare the file. Opening that would fail
    // for another reason than a damaged palette.
    QVERIFY(!broken.isEmpty());
    TMainWindow& form = fx.MakeShown(QStringList{good});
    TEditor& ed = form.Editor();
    form.ExecuteCommand(TCmd::AddButton); // one edit in the history
    SelectFirstObjectByClick(form);
    // The pointer itself is kept for the checks below. Finding the same object again shows that
    // the map was left in place, and not replaced by an equal copy.
    TMapObject* selected = ed.State.PrimaryObject;
    QVERIFY(selected);
    const int objects = ed.Map.ObjectCount();
    const int history = ed.History.Count();
    const QString lastCaption = ed.History.Caption(history - 1);
    const QString folder = form.OpenDialogFolder();

    // The added button makes the map modified, so Open first asks about it. Even after Discard,
    // the old map may go only when the new one has been read completely.
    fx.ModalAnswers << AnswerBox(QStringLiteral("Discard"));
    fx.Answers << broken;
    form.ExecuteCommand(TCmd::Open);
    QCOMPARE(fx.Messages.size(), 1);
    QVERIFY2(fx.Messages.first().startsWith(QLatin1String("Error: ")),
             qPrintable(fx.Messages.first()));
    // Still the edited map: still modified.
    QCOMPARE(form.windowTitle(), Caption + good + QLatin1Char('*'));
    QCOMPARE(form.SaveAsFileName(), good);
    QCOMPARE(ed.Settings.RecentFiles, QStringList{good});
    QVERIFY(!form.IsNew());
    QVERIFY(!form.FromDemo());
    QCOMPARE(ed.History.Count(), history);
    QCOMPARE(ed.History.Caption(history - 1), lastCaption);
    QCOMPARE(ed.Map.ObjectCount(), objects);
    QCOMPARE(ed.Map.Name(), QStringLiteral("good.mapa"));
    QVERIFY(ed.Map.HasPalette());
    QCOMPARE(ed.State.PrimaryObject, selected);
    // The object is looked up in the live map, so this also shows that the selection still points
    // into the map the window holds.
    QCOMPARE(ed.Map.IndexOfObject(selected), 0);
    QCOMPARE(form.OpenDialogFolder(), folder);
    UseTheWindow(form);
}

void TstFileCommands::recentSlotsShowThePreviousFilesNewestFirst() {
    TShellFixture fx;
    QStringList files;
    // Five files are as many as the list keeps, so the sixth one further down is the first to push
    // another out.
    for (const char* name : {"a.mapa", "b.mapa", "c.mapa", "d.mapa", "e.mapa"})
        files << fx.WriteMap(QString::fromLatin1(name));
    TMainWindow& form = fx.Make();
    for (const QString& f : files)
        form.OpenFile(f);
    QCOMPARE(form.Editor().Settings.RecentFiles, files);
    // The slot number is added to the value of RecentFile0, as the menu's four commands follow
    // each other in TCmd.
    const auto slot = [&](int i) { return form.Action(TCmd(int(TCmd::RecentFile0) + i)); };
    // The current file e is not listed; the most recent previous one is 1.
    QCOMPARE(slot(3)->text(), QStringLiteral("1 d.mapa"));
    // Slots fill in list order but are numbered from the other end. The list is a to e with e
    // current, so slots 0 to 3 hold a, b, c and d, labelled 4, 3, 2 and 1.
    QCOMPARE(slot(2)->text(), QStringLiteral("2 c.mapa"));
    QCOMPARE(slot(1)->text(), QStringLiteral("3 b.mapa"));
    QCOMPARE(slot(0)->text(), QStringLiteral("4 a.mapa"));
    for (int i = 0; i < 4; ++i)
        QVERIFY(slot(i)->isVisible());
    // After New the same slots show the four newest.
    form.ExecuteCommand(TCmd::New);
    // No file is current after New, so e is no longer left out: the four slots move on by one and
    // hold b to e.
    QCOMPARE(slot(3)->text(), QStringLiteral("1 e.mapa"));
    QCOMPARE(slot(0)->text(), QStringLiteral("4 b.mapa"));
    // A sixth file pushes the oldest out.
    form.OpenFile(fx.WriteMap(QStringLiteral("f.mapa")));
    QCOMPARE(form.Editor().Settings.RecentFiles.size(), 5);
    // Adding f to a to e drops a, which makes b, files[1], the oldest entry.
    QCOMPARE(form.Editor().Settings.RecentFiles.first(), files[1]);
}

// On a file system that tells C.mapa from c.mapa both stay in the list.
void TstFileCommands::recentFilesThatDifferInLetterCaseAreTwo() {
    // Where letter case does not matter, the second WriteMap would write to the first file, and
    // the two widths could not tell the maps apart.
    if (PathCase() == Qt::CaseInsensitive)
        QSKIP("letter case makes no other file here");
    TShellFixture fx;
    const QString upper = fx.WriteMap(QStringLiteral("C.mapa"), 31, 20);
    const QString lower = fx.WriteMap(QStringLiteral("c.mapa"), 32, 20);
    TMainWindow& form = fx.Make();
    form.OpenFile(upper);
    form.OpenFile(lower);
    QCOMPARE(form.Editor().Settings.RecentFiles, (QStringList{upper, lower}));
    QAction* previous = form.Action(TCmd::RecentFile0);
    QCOMPARE(previous->text(), QStringLiteral("1 C.mapa"));
    previous->trigger();
    // The width decides here: 31 belongs to C.mapa and 32 to c.mapa, whatever the label says.
    QCOMPARE(int(form.Editor().Map.Width()), 31);
}

void TstFileCommands::recentSlotOpensItsFile() {
    TShellFixture fx;
    const QString a = fx.WriteMap(QStringLiteral("first.mapa"), 30, 20);
    const QString b = fx.WriteMap(QStringLiteral("second.mapa"), 44, 20);
    TMainWindow& form = fx.Make();
    form.OpenFile(a);
    form.OpenFile(b);
    QAction* top = form.Action(TCmd::RecentFile0);
    QCOMPARE(top->text(), QStringLiteral("1 first.mapa"));
    QVERIFY(top->isVisible());
    top->trigger();
    QCOMPARE(form.Editor().Map.Name(), QStringLiteral("first.mapa"));
    QCOMPARE(form.windowTitle(), Caption + a);
    // Opening a file that is already listed moves it to the end instead of adding it twice: a, b
    // becomes b, a. The slot then offers the other file.
    QCOMPARE(form.Editor().Settings.RecentFiles, (QStringList{b, a}));
    QCOMPARE(form.Action(TCmd::RecentFile0)->text(), QStringLiteral("1 second.mapa"));
}

void TstFileCommands::recentSlotOfADeletedFileSaysMapNotFound() {
    TShellFixture fx;
    const QString a = fx.WriteMap(QStringLiteral("gone.mapa"));
    const QString b = fx.WriteMap(QStringLiteral("here.mapa"), 33, 22);
    TMainWindow& form = fx.Make();
    form.OpenFile(a);
    form.OpenFile(b);
    // The file is removed after both were opened, so its entry is in the list while the file is
    // gone.
    QVERIFY(QFile::remove(a));
    form.Action(TCmd::RecentFile0)->trigger();
    QCOMPARE(fx.Messages, QStringList{"Message: map not found"});
    QCOMPARE(int(form.Editor().Map.Width()), 33);
    // The entry of the missing file stays, and the order does not change, so a failed try leaves
    // the list as it was.
    QCOMPARE(form.Editor().Settings.RecentFiles, (QStringList{a, b}));
}

void TstFileCommands::droppedMapOpensAndOtherFilesAreRefused() {
    TShellFixture fx;
    const QString map = fx.WriteMap(QStringLiteral("dropped.mapa"), 36, 24);
    // The name ends like a map's but the content does not fit, so the refusal has to come from
    // reading the file.
    QFile other(fx.Path(QStringLiteral("picture.mapa")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("\x89PNG not a map");
    other.close();
    TMainWindow& form = fx.MakeShown();
    const auto drop = [&](const QString& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        // The drag is accepted for both files; the wrong content is noticed only after the drop.
        // QVERIFY returns from the lambda here, not from the test.
        QVERIFY(enter.isAccepted());
        QDropEvent dropEvent(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                             Qt::NoModifier);
        QApplication::sendEvent(&form, &dropEvent);
    };
    drop(map);
    QCOMPARE(int(form.Editor().Map.Width()), 36);
    QCOMPARE(form.windowTitle(), Caption + map);
    drop(other.fileName());
    QCOMPARE(fx.Messages, QStringList{"Message: error: unknown map format"});
    QCOMPARE(int(form.Editor().Map.Width()), 36);
}

void TstFileCommands::runQZRStartsTheGameWithTwoArguments() {
    TShellFixture fx;
    QDir(fx.Dir.path()).mkpath(QStringLiteral("game"));
    const QString game = fx.Path(QStringLiteral("game/qzr.exe"));
    // The script writes its record here, in a file the test can wait for.
    const QString record = fx.Path(QStringLiteral("game/args.txt"));
    QFile script(game);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Each argument goes on its own line in brackets, so a name with a space that was split in two
    // would show. The record is written under another name and then renamed, so once it exists it
    // is complete.
    script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > '%1.tmp'\n"
                                "mv '%1.tmp' '%1'\n")
                     .arg(record)
                     .toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    const QString map = fx.WriteMap(QStringLiteral("dm2 final.mapa"));
    TMainWindow& form = fx.Make(QStringList{map});
    // The path ends with a slash, the form in which the window itself stores a folder found
    // through its dialog.
    form.Editor().Settings.QzrPath = fx.Path(QStringLiteral("game")) + QLatin1Char('/');
    form.ExecuteCommand(TCmd::RunGame);
    QVERIFY(fx.DialogCalls.isEmpty());
    // The game is a separate process that the command does not wait for, so the test polls for the
    // record for up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 10000);
    // The game gets the word "map" and the bare file name, without its folder.
    QCOMPARE(ReadAll(record), QStringLiteral("[map]\n[dm2 final.mapa]\n"));
}

void TstFileCommands::runQZRStartsTheGameInItsOwnFolder_data() {
    QTest::addColumn<bool>("located");
    QTest::newRow("the game in QzrPath") << false;
    QTest::newRow("the game located through its dialog") << true;
}

// A stand-in game notes the folder it runs in; the editor runs elsewhere.
void TstFileCommands::runQZRStartsTheGameInItsOwnFolder() {
    QFETCH(bool, located);
    TShellFixture fx;
    QDir(fx.Dir.path()).mkpath(QStringLiteral("game"));
    QDir(fx.Dir.path()).mkpath(QStringLiteral("editor's folder"));
    const QString folder = fx.Path(QStringLiteral("game"));
    // The record lies outside "editor's folder" because the script puts the path in single quotes,
    // which an apostrophe in the path would end early.
    const QString record = fx.Path(QStringLiteral("cwd.txt"));
    QFile script(folder + QStringLiteral("/qzr.exe"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // pwd -P prints the folder with symbolic links resolved, which is why the result is compared
    // with a canonical path.
    script.write(
        QStringLiteral("#!/bin/sh\npwd -P > '%1.tmp'\nmv '%1.tmp' '%1'\n").arg(record).toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    TMainWindow& form = fx.Make(QStringList{fx.WriteMap(QStringLiteral("dm3.mapa"))});
    // The two rows reach the same game by different ways: through the answer to the dialog, or
    // through a path that is set beforehand and needs no dialog.
    if (located)
        fx.Answers << script.fileName();
    else
        form.Editor().Settings.QzrPath = folder + QLatin1Char('/');
    const QString before = QDir::currentPath();
    // The current folder belongs to the process as a whole. It is put back right after the
    // command, before a failing check can leave the test.
    QVERIFY(QDir::setCurrent(fx.Path(QStringLiteral("editor's folder"))));
    form.ExecuteCommand(TCmd::RunGame);
    QDir::setCurrent(before);
    QCOMPARE(fx.DialogCalls.size(), located ? 1 : 0);
    QVERIFY(fx.Messages.isEmpty());
    QCOMPARE(form.GameFolder(), folder);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 10000);
    // pwd ends its output with a line break, so the text is trimmed before the comparison.
    QCOMPARE(ReadAll(record).trimmed(), QFileInfo(folder).canonicalFilePath());
}

void TstFileCommands::runQZRAsksForTheGameOnceWhenItIsMissing() {
    TShellFixture fx;
    const QString game = WriteProgram(fx, QStringLiteral("elsewhere/qzr.exe"));
    TMainWindow& form = fx.Make();
    QList<QStringList> started;
    // The replacement notes the program and its arguments as one list and reports success, so no
    // process is started and no second way is tried.
    form.StartProgram = [&](const QString& program, const QStringList& args) {
        started << (QStringList{program} + args);
        return true;
    };
    // One answer has to serve two runs. The second can find the game only through the folder
    // stored after the first.
    fx.Answers << game;
    form.ExecuteCommand(TCmd::RunGame);
    QCOMPARE(fx.DialogCalls.size(), 1);
    QCOMPARE(fx.DialogCalls[0].Name, QStringLiteral("OpenQZR"));
    QCOMPARE(fx.DialogCalls[0].Title, QStringLiteral("Where is QZR???"));
    QCOMPARE(fx.DialogCalls[0].Filters, QStringList{"QZR (qzr.exe)"});
    QCOMPARE(QFileInfo(fx.DialogCalls[0].SelectedFile).fileName(), QStringLiteral("qzr.exe"));
    QCOMPARE(form.Editor().Settings.QzrPath,
             fx.Path(QStringLiteral("elsewhere")) + QLatin1Char('/'));
    form.ExecuteCommand(TCmd::RunGame);
    QCOMPARE(fx.DialogCalls.size(), 1);
    QCOMPARE(started.size(), 2);
    // No file yet: the game gets "map" alone.
    QCOMPARE(started[0], (QStringList{game, "map"}));
    // The new game folder is kept with the settings.
    QVERIFY(form.close());
    QSettings store(fx.SettingsFile(), QSettings::IniFormat);
    QCOMPARE(store.value(QStringLiteral("QzrPath")).toString(),
             fx.Path(QStringLiteral("elsewhere")) + QLatin1Char('/'));
}

void TstFileCommands::runQZRCancelledStartsNothing() {
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    int starts = 0;
    // The comma first counts the call and then returns true. The count stays at 0 if the cancelled
    // dialog ends the command.
    form.StartProgram = [&](const QString&, const QStringList&) { return ++starts, true; };
    form.ExecuteCommand(TCmd::RunGame);
    QCOMPARE(fx.DialogCalls.size(), 1);
    QCOMPARE(starts, 0);
    // The path is still the program's own folder, where the game is looked for first; cancelling
    // must not store anything else.
    QCOMPARE(form.Editor().Settings.QzrPath, fx.ProgramFolder());
}

void TstFileCommands::runQZRTriesWineWhenTheGameWillNotStart() {
    TShellFixture fx;
    QDir(fx.Dir.path()).mkpath(QStringLiteral("bin"));
    QFile wine(fx.Path(QStringLiteral("bin/wine")));
    QVERIFY(wine.open(QIODevice::WriteOnly));
    wine.write("#!/bin/sh\n");
    wine.close();
    wine.setPermissions(wine.permissions() | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", fx.Path(QStringLiteral("bin")).toLocal8Bit() + ':' + path);
    // An executable file that the system cannot run by itself.
    QFile game(fx.ProgramFolder() + QStringLiteral("qzr.exe"));
    QVERIFY(game.open(QIODevice::WriteOnly));
    game.write("MZ");
    game.close();
    game.setPermissions(game.permissions() | QFileDevice::ExeOwner);
    TMainWindow& form = fx.Make(QStringList{fx.WriteMap(QStringLiteral("ctf1.mapa"))});
    QList<QStringList> tries;
    form.StartProgram = [&](const QString& program, const QStringList& args) {
        tries << (QStringList{program} + args);
        // The entry is added before the size is read: the first call sees 1 and reports failure,
        // the second sees 2 and reports success.
        return tries.size() > 1; // the direct start fails
    };
    form.ExecuteCommand(TCmd::RunGame);
    // PATH belongs to the whole process, so it is restored before the first check that could end
    // the test early.
    qputenv("PATH", path);
    QCOMPARE(tries.size(), 2);
    QCOMPARE(tries[0], (QStringList{game.fileName(), "map", "ctf1.mapa"}));
    // Wine gets the full path of the game as its first argument, followed by the same arguments as
    // the direct start.
    QCOMPARE(tries[1], (QStringList{wine.fileName(), game.fileName(), "map", "ctf1.mapa"}));
}

// A copy of the game from Windows may call it "QZR.EXE": picking it finds
// it, now and at the next start of the game, without asking again.
void TstFileCommands::runQZRFindsTheGameWhateverItsLetterCase() {
    TShellFixture fx;
    const QString game = WriteProgram(fx, QStringLiteral("windows/QZR.EXE"));
    TMainWindow& form = fx.Make();
    QStringList started;
    form.StartProgram = [&](const QString& program, const QStringList&) {
        started << program;
        return true;
    };
    fx.Answers << game;
    form.ExecuteCommand(TCmd::RunGame);
    // No answer is left for this second run, so the stored folder must lead to QZR.EXE although
    // the name differs in letter case from qzr.exe.
    form.ExecuteCommand(TCmd::RunGame);
    QCOMPARE(fx.DialogCalls.size(), 1);
    // Both starts must use the name as it is on the disk, because a file system that minds letter
    // case has no other.
    QCOMPARE(started, (QStringList{game, game}));
    QVERIFY(fx.Messages.isEmpty());
}

// A game file that is there but cannot be started is reported with the
// reason, instead of nothing happening.
void TstFileCommands::runQZRSaysWhyTheGameCannotStart() {
    TShellFixture fx;
    QDir(fx.Dir.path()).mkpath(QStringLiteral("nowine"));
    QFile game(fx.ProgramFolder() + QStringLiteral("qzr.exe"));
    QVERIFY(game.open(QIODevice::WriteOnly));
    game.write("MZ");
    game.close();
    // The rights are set without the execute right, so the system refuses to start the file
    // although it exists where the window looks for it.
    QVERIFY(game.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    TMainWindow& form = fx.Make();
    // The real start, with no wine to fall back on.
    const QByteArray path = qgetenv("PATH");
    // PATH holds nothing but an empty folder during the command, so an installed wine cannot be
    // found and the start really fails.
    qputenv("PATH", fx.Path(QStringLiteral("nowine")).toLocal8Bit());
    form.ExecuteCommand(TCmd::RunGame);
    qputenv("PATH", path);
    QVERIFY(fx.DialogCalls.isEmpty());
    QCOMPARE(fx.Messages.size(), 1);
    const QString prefix = QStringLiteral("Error: Cannot start QZR: ");
    QVERIFY2(fx.Messages[0].startsWith(prefix), qPrintable(fx.Messages[0]));
    // The prefix alone is not enough: a reason has to follow it.
    QVERIFY(fx.Messages[0].size() > prefix.size());
}

void TstFileCommands::initialFoldersAreTheGamesMapsFolder() {
    TShellFixture fx;
    // The folder is made before the window because the dialogs must already point to it when the
    // window is ready, with no command run.
    QDir(fx.ProgramFolder()).mkpath(QStringLiteral("baseqzr/maps"));
    TMainWindow& form = fx.Make();
    const QString maps = fx.ProgramFolder() + QStringLiteral("baseqzr/maps");
    QCOMPARE(form.OpenDialog()->directory().path(), maps);
    QCOMPARE(form.SaveAsDialog()->directory().path(), maps);
}

void TstFileCommands::saveAsStartsInTheMapsFileOrLastFolderElseHome_data() {
    // The steps are words separated by a comma and a space, carried out from left to right. The
    // exception is "maps", which is prepared before the window exists.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("folder"); // "home", "maps", "examples" or one under the test's
    QTest::newRow("nothing opened, no maps folder: home") << ""
                                                          << "home";
    QTest::newRow("the game's maps folder") << "maps"
                                            << "maps";
    QTest::newRow("the current file's folder") << "open a"
                                               << "a";
    QTest::newRow("New: the last folder used") << "open a, new"
                                               << "a";
    QTest::newRow("the current file over the maps folder") << "maps, open a"
                                                           << "a";
    QTest::newRow("a map from a demo: the demo's folder") << "demo"
                                                          << "examples";
    QTest::newRow("saved elsewhere, then New") << "open a, save b, new"
                                               << "b";
}

// The folder the real Save As dialog shows when it is asked for a name.
void TstFileCommands::saveAsStartsInTheMapsFileOrLastFolderElseHome() {
    QFETCH(QString, steps);
    QFETCH(QString, folder);
    TShellFixture fx;
    const QString home = fx.Path(QStringLiteral("home"));
    QDir().mkpath(home);
    const QByteArray oldHome = qgetenv("HOME");
    // QDir takes the home folder from HOME on Unix, so the test puts its own folder there and does
    // not depend on the user's. The variable belongs to the process and is restored right after
    // the command.
    qputenv("HOME", home.toLocal8Bit());
    QDir(fx.Dir.path()).mkpath(QStringLiteral("a"));
    QDir(fx.Dir.path()).mkpath(QStringLiteral("b"));
    const QString maps = fx.ProgramFolder() + QStringLiteral("baseqzr/maps");
    // Empty parts are skipped, so the row with no steps gives an empty list and not one empty
    // step.
    const QStringList list = steps.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    if (list.contains(QStringLiteral("maps")))
        QDir().mkpath(maps);
    TMainWindow& form = fx.Make();
    for (const QString& step : list) {
        if (step == QLatin1String("open a"))
            form.OpenFile(fx.WriteMap(QStringLiteral("a/x.mapa")));
        else if (step == QLatin1String("demo"))
            form.OpenFile(ExampleDemo());
        else if (step == QLatin1String("new"))
            form.ExecuteCommand(TCmd::New);
        else if (step == QLatin1String("save b"))
            form.SaveMapTo(fx.Path(QStringLiteral("b/y.mapa")));
    }
    // No answer is queued, so the dialog is cancelled. The folder it started in has been recorded
    // all the same, and that is what the checks read.
    form.ExecuteCommand(TCmd::SaveAs);
    qputenv("HOME", oldHome);
    QCOMPARE(fx.DialogCalls.size(), 1);
    QCOMPARE(fx.DialogCalls[0].Name, QStringLiteral("SaveAsDialog"));
    // The three fixed words have places of their own; anything else is a folder below the
    // fixture's, so "a" and "b" need no case here.
    const QString expected = folder == QLatin1String("home")   ? home
                             : folder == QLatin1String("maps") ? maps
                             : folder == QLatin1String("examples")
                                 ? QStringLiteral(KESTREL_EXAMPLES)
                                 : fx.Path(folder);
    // Both sides are made canonical, so a temporary folder reached through a symbolic link does
    // not count as a different one.
    QCOMPARE(QFileInfo(fx.DialogCalls[0].Directory).canonicalFilePath(),
             QFileInfo(expected).canonicalFilePath());
}

QTEST_MAIN(TstFileCommands)
#include "tst_FileCommands.moc"
