// The File commands and the commands that run a dialog or the game: New,
// Open (maps and demo recordings), Save, Save As, the recent files, the map
// properties and palette dialogs, and "Run QZR".
#include "Autosaver.h"
#include "GameLauncher.h"
#include "KestrelMessage.h"
#include "MainWindow.h"
#include "MapFile.h"
#include "MapPaletteDialog.h"
#include "MapPropertiesDialog.h"
#include "StartPreparation.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

namespace kestrel {

namespace {

const QString UnknownFormat = QStringLiteral("error: unknown map format");
const QString MapNotFound = QStringLiteral("map not found");

QFileDialog* MakeDialog(QWidget* parent, const QString& name, const QString& title,
                        const QStringList& filters) {
    auto* dialog = new QFileDialog(parent, title);
    dialog->setObjectName(name);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.first());
    dialog->setSizeGripEnabled(true);
    return dialog;
}

} // namespace

QFileDialog* TMainWindow::OpenDialog() {
    if (!FOpenDialog) {
        FOpenDialog =
            MakeDialog(this, QStringLiteral("OpenDialog"),
                       QStringLiteral("Выберите файл с картой кзр для открытия"),
                       {QStringLiteral("QZR maps (*.mapa)"), QStringLiteral("QZR demo (*.qdm)"),
                        QStringLiteral("All Files (*)")});
        FOpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
        FOpenDialog->setFileMode(QFileDialog::ExistingFile);
        FOpenDialog->setDefaultSuffix(QStringLiteral("mapa"));
        FOpenDialog->setDirectory(FDialogFolder);
    }
    return FOpenDialog;
}

QFileDialog* TMainWindow::SaveAsDialog() {
    if (!FSaveAsDialog) {
        FSaveAsDialog =
            MakeDialog(this, QStringLiteral("SaveAsDialog"),
                       QStringLiteral("Выберите файл с картой кзр для сохранения"),
                       {QStringLiteral("QZR maps (*.mapa)"), QStringLiteral("All Files (*)")});
        FSaveAsDialog->setAcceptMode(QFileDialog::AcceptSave);
        FSaveAsDialog->setFileMode(QFileDialog::AnyFile);
        FSaveAsDialog->setDefaultSuffix(QStringLiteral("mapa"));
        FSaveAsDialog->setDirectory(SaveAsFolder(FDialogFolder));
    }
    return FSaveAsDialog;
}

QFileDialog* TMainWindow::FindGameDialog() {
    if (!FFindGameDialog) {
        FFindGameDialog =
            MakeDialog(this, QStringLiteral("OpenQZR"), QStringLiteral("Where is QZR???"),
                       {QStringLiteral("QZR (qzr.exe)")});
        FFindGameDialog->setAcceptMode(QFileDialog::AcceptOpen);
        FFindGameDialog->setFileMode(QFileDialog::ExistingFile);
    }
    return FFindGameDialog;
}

// Both file dialogs start in the game's maps folder when there is one.
void TMainWindow::SetInitialFolders() {
    const QString maps = FEditor->Settings.QzrPath + QStringLiteral("baseqzr/maps");
    SetDialogFolders(QFileInfo(maps).isDir() ? maps : QString());
}

void TMainWindow::SetDialogFolders(const QString& folder) {
    FDialogFolder = folder;
    if (FOpenDialog)
        FOpenDialog->setDirectory(folder);
    if (FSaveAsDialog)
        FSaveAsDialog->setDirectory(SaveAsFolder(folder));
}

// Without a folder of its own the dialog would open on the file system's
// root; a map is saved somewhere under the home folder far more often.
QString TMainWindow::SaveAsFolder(const QString& folder) {
    return folder.isEmpty() ? QDir::homePath() : folder;
}

void TMainWindow::RebuildCustomBricks() {
    if (!FEditor->Map.HasPalette())
        return;
    CustomBricksChanged();
    FEditor->RebuildPickerCustom();
}

void TMainWindow::CustomBricksChanged() {
    const TMap& map = FEditor->Map;
    if (!map.HasPalette())
        return;
    QList<QImage> tiles;
    // The start's helper made them for the map it read, and gave them to
    // the renderer already.
    std::optional<QList<QImage>> prepared;
    if (FOptions.Prepared)
        prepared = FOptions.Prepared->TakeCustomBricks(*map.Palette());
    if (prepared) {
        tiles = std::move(*prepared);
    } else {
        map.Palette()->BuildImageList(tiles);
        FRenderer->SetCustomBricks(tiles);
    }
    OverviewPicturesChanged(tiles);
    PaintPicker();
}

// Makes one mode command the checked one of the group, as the engine's
// reset leaves the mark alone.
void TMainWindow::MarkModeChecked(TCmd modeCommand) {
    for (int c = int(TCmd::Pen); c <= int(TCmd::FillAll); ++c)
        FEditor->Command(TCmd(c)).Checked = TCmd(c) == modeCommand;
    SyncActions();
}

void TMainWindow::UpdateRecentMenu() {
    const QStringList& recent = FEditor->Settings.RecentFiles;
    const int n = int(recent.size());
    const int k = (FIsNew || FFromDemo) ? 1 : 0;
    for (int i = 0; i < 4; ++i) {
        QAction* slot = Action(TCmd(int(TCmd::RecentFile0) + i));
        const bool shown = i < n - 1 && k + i < n;
        slot->setVisible(shown);
        if (shown) {
            QString name = QFileInfo(recent[k + i]).fileName();
            name.replace(QLatin1Char('&'), QStringLiteral("&&"));
            slot->setText(QString::number(n - 1 - i) + QLatin1Char(' ') + name);
        } else {
            slot->setText(QString());
        }
    }
    SyncActions();
}

void TMainWindow::NewMap() {
    if (!MayDiscardChanges())
        return;
    TEditor& ed = *FEditor;
    ed.Map.Clear();
    ed.Map.RemovePalette();
    // The objects and locations the selection pointed at are gone now.
    ed.ClearSelection();
    ed.ResetHistory();
    // A comparison belongs to the map it was made for.
    ed.StopComparing();
    UpdateViewport();
    ed.ScrollToTopLeft();
    ed.ResetEditorState();
    MarkSaved();
    FAutosaver->Remove();
    FIsNew = true;
    FFromDemo = false;
    FDiskStamp = {};
    UpdateRecentMenu();
    ed.ClearSelection();
    ed.LayoutPicker();
    // The reset put the editor in object selection: its command shows it.
    MarkModeChecked(TCmd::SelectObjects);
    // The status bar would go on counting the old map's selection.
    ed.RefreshEditorUI();
    RefreshAll();
}

void TMainWindow::PrepareOpenDialog() {
    FEditor->Execute(TCmd::SelectObjects);
    SyncActions();
}

void TMainWindow::OpenWithDialog() {
    if (!MayDiscardChanges())
        return;
    PrepareOpenDialog();
    if (!FOpenFileName.isEmpty())
        OpenDialog()->selectFile(FOpenFileName);
    const QString chosen = ChooseFile(*OpenDialog());
    if (chosen.isEmpty())
        return;
    FOpenFileName = QFileInfo(chosen).absoluteFilePath();
    OpenChosenFile();
}

int TMainWindow::LoadMap(TMap& map, const QString& fileName) {
    if (FOptions.Prepared)
        if (const std::optional<int> result = FOptions.Prepared->TakeMap(fileName, map))
            return *result;
    return LoadMapFile(map, fileName);
}

void TMainWindow::OpenFile(const QString& fileName) {
    FOpenFileName = fileName;
    OpenChosenFile();
}

void TMainWindow::OpenChosenFile() {
    TEditor& ed = *FEditor;
    const QString f = FOpenFileName;
    if (!MayOpenHeldFile(f))
        return;
    // Taken before reading: a change made meanwhile is asked about at the
    // next save rather than overwritten.
    const TFileStamp stamp = TFileStamp::Of(f);
    // A file that cannot be read throws here and changes nothing.
    const int r = LoadMap(ed.Map, f);
    if (r < 0) {
        ShowKestrelMessage(this, UnknownFormat);
        RefreshAll();
        return;
    }
    // The objects and locations the selection pointed at are gone now.
    ed.ClearSelection();
    ed.StopComparing();
    FFromDemo = r == DemoLoaded;
    RebuildCustomBricks();
    ed.LayoutPicker();
    UpdateViewport();
    ed.ScrollToTopLeft();
    RefreshAll();
    SetDialogFolders(QFileInfo(f).absolutePath());
    FSaveAsFileName = FFromDemo ? QString() : f;
    FDemoFileName = FFromDemo ? f : QString();
    FDiskStamp = FFromDemo ? TFileStamp() : stamp;
    FIsNew = false;
    if (!FFromDemo)
        AddRecentFile(ed.Settings, f);
    UpdateRecentMenu();
    ed.ResetEditorState();
    ed.ResetHistory();
    MarkSaved();
    FAutosaver->Remove();
    UpdateViewport();
    ed.ClearSelection();
    // The editor is in object selection now: its command shows it.
    MarkModeChecked(TCmd::SelectObjects);
    // The status bar would go on counting the old map's selection.
    ed.RefreshEditorUI();
    RefreshAll();
}

void TMainWindow::SaveMap() {
    EndEditing();
    if (!FIsNew && !FFromDemo && !FSaveAsFileName.isEmpty()) {
        SaveMapTo(FSaveAsFileName);
        return;
    }
    FEditor->Execute(TCmd::SaveAs);
}

void TMainWindow::PrepareSaveAsDialog() {
    if (FIsNew)
        FSaveAsFileName = QStringLiteral("new.mapa");
}

void TMainWindow::SaveMapAs() {
    EndEditing();
    PrepareSaveAsDialog();
    QFileDialog* dialog = SaveAsDialog();
    // selectFile leaves the name field as it is for an empty name: after a
    // demo the dialog would offer the file used before.
    if (FSaveAsFileName.isEmpty()) {
        if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            field->clear();
    } else {
        dialog->selectFile(FSaveAsFileName);
    }
    const QString chosen = ChooseFile(*SaveAsDialog());
    if (chosen.isEmpty())
        return;
    SaveMapTo(QFileInfo(chosen).absoluteFilePath());
}

void TMainWindow::SaveMapTo(const QString& fileName) {
    TEditor& ed = *FEditor;
    if (!MayOverwrite(fileName))
        return;
    // A file that cannot be written throws here: name, status and the
    // recent list stay as they were.
    SaveMapFile(ed.Map, fileName);
    FDiskStamp = TFileStamp::Of(fileName);
    MarkSaved();
    FAutosaver->Remove();
    FSaveAsFileName = fileName;
    FOpenFileName = fileName;
    SetDialogFolders(QFileInfo(fileName).absolutePath());
    FIsNew = false;
    FFromDemo = false;
    AddRecentFile(ed.Settings, fileName);
    UpdateRecentMenu();
    UpdateCaption();
}

void TMainWindow::OpenRecentFile(int tag) {
    const QStringList& recent = FEditor->Settings.RecentFiles;
    const int index = tag + ((FIsNew || FFromDemo) ? 1 : 0);
    const QString p = recent.value(index);
    if (index >= recent.size() || !QFileInfo(p).isFile()) {
        ShowKestrelMessage(this, MapNotFound);
        return;
    }
    if (!MayDiscardChanges())
        return;
    OpenFile(p);
}

void TMainWindow::RunGame() {
    if (!SaveBeforeRunning())
        return;
    if (!AskAboutMapErrors(FEditor->Map))
        return;
    const QString program = FindGameOrAsk();
    if (!program.isEmpty())
        StartGameWithMap(program, QFileInfo(FSaveAsFileName).fileName());
}

QString TMainWindow::FindGameOrAsk() {
    TSettings& settings = FEditor->Settings;
    const QString program = FindGameProgram(settings.QzrPath);
    if (QFileInfo(program).isFile())
        return program;
    QFileDialog* dialog = FindGameDialog();
    dialog->setDirectory(settings.QzrPath);
    dialog->selectFile(QStringLiteral("qzr.exe"));
    const QString chosen = ChooseFile(*dialog);
    if (chosen.isEmpty())
        return QString();
    settings.QzrPath = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
    return FindGameProgram(settings.QzrPath);
}

void TMainWindow::StartGameWithMap(const QString& program, const QString& mapName) {
    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    const TGameCommand command = GameCommand(program, mapName, wine);
    // The editor does not wait for the game; it only says when it could not
    // start it.
    const QString reason = StartGame(command, program, wine, StartProgram);
    if (!reason.isEmpty())
        ShowKestrelError(this, QStringLiteral("Cannot start QZR: ") + reason);
}

QString TMainWindow::OpenDialogFolder() const {
    return FOpenDialog ? FOpenDialog->directory().absolutePath() : FDialogFolder;
}

void TMainWindow::EditMapPalette() {
    CreateDialogs();
    // Its bitmap choosers start where maps are opened from.
    FMapPaletteDialog->SetFolder(OpenDialogFolder());
    // One step, "Map palette", when OK changed the palette.
    if (!FEditor->RecordEdit(QStringLiteral("Map palette"),
                             [this] { return FMapPaletteDialog->Execute(FEditor->Map); }))
        return;
    RebuildCustomBricks();
    FEditor->LayoutPicker();
    FEditor->UpdateActionStates();
    FEditor->UpdateComparison();
    // The palette decides which bricks draw: the map is checked again.
    FEditor->CheckMapAgain();
    RefreshAll();
}

void TMainWindow::EditMapProperties() {
    CreateDialogs();
    TEditor& ed = *FEditor;
    if (!ed.RecordEdit(QStringLiteral("Map properties"),
                       [&] { return FMapPropertiesDialog->Execute(ed.Map); }))
        return;
    UpdateViewport();
    // A new size may have scrolled the view under the mouse.
    ed.CursorFollowsScroll();
    RefreshAll();
}

} // namespace kestrel
