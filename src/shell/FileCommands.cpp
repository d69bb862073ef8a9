// The File commands and the commands that run a dialog or the game: New,
// Open (maps and demo recordings), Save, Save As, the recent files, the map
// properties and palette dialogs, and "Run QZR".
#include "Autosaver.h"
#include "GameLauncher.h"
#include "KestrelMessage.h"
#include "MainForm.h"
#include "MapPaletteForm.h"
#include "MapPropsForm.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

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

// The palette as the file keeps it, to tell whether the dialog changed it.
struct TPaletteState {
    bool Present = false;
    QImage Bitmap;
    bool Transparent = false;
    uint32_t Color = 0;
    int Count = 0;
    bool operator==(const TPaletteState&) const = default;
};

TPaletteState PaletteState(const TMap& map) {
    const TMyPalette* p = map.Palette();
    return p ? TPaletteState{true, p->Bitmap(), p->Transparent(), p->TransparentColor(),
                             p->TileCount()}
             : TPaletteState{};
}

} // namespace

QFileDialog* TMainForm::OpenDialog() {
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

QFileDialog* TMainForm::SaveAsDialog() {
    if (!FSaveAsDialog) {
        FSaveAsDialog =
            MakeDialog(this, QStringLiteral("SaveAsDialog"),
                       QStringLiteral("Выберите файл с картой кзр для сохранения"),
                       {QStringLiteral("QZR maps (*.mapa)"), QStringLiteral("All Files (*)")});
        FSaveAsDialog->setAcceptMode(QFileDialog::AcceptSave);
        FSaveAsDialog->setFileMode(QFileDialog::AnyFile);
        FSaveAsDialog->setDefaultSuffix(QStringLiteral("mapa"));
        FSaveAsDialog->setDirectory(FDialogFolder);
    }
    return FSaveAsDialog;
}

QFileDialog* TMainForm::OpenQZRDialog() {
    if (!FOpenQZR) {
        FOpenQZR = MakeDialog(this, QStringLiteral("OpenQZR"), QStringLiteral("Where is QZR???"),
                              {QStringLiteral("QZR (qzr.exe)")});
        FOpenQZR->setAcceptMode(QFileDialog::AcceptOpen);
        FOpenQZR->setFileMode(QFileDialog::ExistingFile);
    }
    return FOpenQZR;
}

// Both file dialogs start in the game's maps folder when there is one.
void TMainForm::SetInitialFolders() {
    const QString maps = FEditor->Settings.QzrPath + QStringLiteral("baseqzr/maps");
    SetDialogFolders(QFileInfo(maps).isDir() ? maps : QString());
}

void TMainForm::SetDialogFolders(const QString& folder) {
    FDialogFolder = folder;
    if (FOpenDialog)
        FOpenDialog->setDirectory(folder);
    if (FSaveAsDialog)
        FSaveAsDialog->setDirectory(folder);
}

void TMainForm::RebuildCustomBricks() {
    TMap& map = FEditor->Map;
    if (!map.HasPalette())
        return;
    QList<QImage> tiles;
    map.Palette()->BuildImageList(tiles);
    FRenderer->SetCustomBricks(tiles);
    FEditor->RebuildPickerCustom();
}

// Makes one mode command the checked one of the group, as the engine's
// reset leaves the mark alone.
void TMainForm::MarkModeChecked(TCmd modeCommand) {
    for (int c = int(TCmd::PenAct); c <= int(TCmd::FillAllAct); ++c)
        FEditor->Command(TCmd(c)).Checked = TCmd(c) == modeCommand;
    SyncActions();
}

void TMainForm::UpdateRecentMenu() {
    const QStringList& recent = FEditor->Settings.RecentFiles;
    const int n = int(recent.size());
    const int k = (FIsNew || FFromDemo) ? 1 : 0;
    for (int i = 0; i < 4; ++i) {
        QAction* slot = Action(TCmd(int(TCmd::LastFileOpen0) + i));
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

void TMainForm::FileNewExecute() {
    if (!MayDiscardChanges())
        return;
    TEditor& ed = *FEditor;
    ed.Map.Clear();
    ed.Map.RemovePalette();
    // The objects and locations the selection pointed at are gone now.
    ed.ClearSelection();
    ed.ResetHistory();
    UpdateViewport();
    ed.ScrollToTopLeft();
    ed.ResetEditorState();
    MarkSaved();
    FAutosaver->Remove();
    FIsNew = true;
    FFromDemo = false;
    UpdateRecentMenu();
    ed.ClearSelection();
    ed.LayoutPicker();
    // The reset put the editor in object selection: its command shows it.
    MarkModeChecked(TCmd::SelObjAct);
    // The status bar would go on counting the old map's selection.
    ed.RefreshEditorUI();
    RefreshAll();
}

void TMainForm::FileOpenBeforeExecute() {
    FEditor->Execute(TCmd::SelObjAct);
    SyncActions();
}

void TMainForm::FileOpenExecute() {
    if (!MayDiscardChanges())
        return;
    FileOpenBeforeExecute();
    if (!FOpenFileName.isEmpty())
        OpenDialog()->selectFile(FOpenFileName);
    const QString chosen = ChooseFile(*OpenDialog());
    if (chosen.isEmpty())
        return;
    FOpenFileName = QFileInfo(chosen).absoluteFilePath();
    FileOpenAccept();
}

void TMainForm::OpenFile(const QString& fileName) {
    FOpenFileName = fileName;
    FileOpenAccept();
}

void TMainForm::FileOpenAccept() {
    TEditor& ed = *FEditor;
    const QString f = FOpenFileName;
    // A file that cannot be read throws here and changes nothing.
    const int r = ed.Map.LoadFromFile(f);
    if (r < 0) {
        ShowKestrelMessage(this, UnknownFormat);
        RefreshAll();
        return;
    }
    // The objects and locations the selection pointed at are gone now.
    ed.ClearSelection();
    FFromDemo = r == 1;
    RebuildCustomBricks();
    ed.LayoutPicker();
    UpdateViewport();
    ed.ScrollToTopLeft();
    RefreshAll();
    SetDialogFolders(QFileInfo(f).absolutePath());
    FSaveAsFileName = FFromDemo ? QString() : f;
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
    MarkModeChecked(TCmd::SelObjAct);
    // The status bar would go on counting the old map's selection.
    ed.RefreshEditorUI();
    RefreshAll();
}

void TMainForm::FileSaveExecute() {
    EndEditing();
    if (!FIsNew && !FFromDemo && !FSaveAsFileName.isEmpty()) {
        FileSaveAsAccept(FSaveAsFileName);
        return;
    }
    FEditor->Execute(TCmd::FileSaveAs);
}

void TMainForm::FileSaveAsBeforeExecute() {
    if (FIsNew)
        FSaveAsFileName = QStringLiteral("new.mapa");
}

void TMainForm::FileSaveAsExecute() {
    EndEditing();
    FileSaveAsBeforeExecute();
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
    FileSaveAsAccept(QFileInfo(chosen).absoluteFilePath());
}

void TMainForm::FileSaveAsAccept(const QString& fileName) {
    TEditor& ed = *FEditor;
    // A file that cannot be written throws here: name, status and the
    // recent list stay as they were.
    ed.Map.SaveToFile(fileName);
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

void TMainForm::LastFileOpen(int tag) {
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

void TMainForm::RunQZRActExecute() {
    if (!SaveBeforeRunning())
        return;
    if (!AskAboutMapErrors())
        return;
    TSettings& settings = FEditor->Settings;
    QString program = FindGameProgram(settings.QzrPath);
    if (!QFileInfo(program).isFile()) {
        QFileDialog* dialog = OpenQZRDialog();
        dialog->setDirectory(settings.QzrPath);
        dialog->selectFile(QStringLiteral("qzr.exe"));
        const QString chosen = ChooseFile(*dialog);
        if (chosen.isEmpty())
            return;
        settings.QzrPath = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
        program = FindGameProgram(settings.QzrPath);
    }
    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    const TGameCommand command = GameCommand(program, QFileInfo(FSaveAsFileName).fileName(), wine);
    // The editor does not wait for the game; it only says when it could not
    // start it.
    const QString reason = StartGame(command, program, wine, StartProgram);
    if (!reason.isEmpty())
        ShowKestrelError(this, QStringLiteral("Cannot start QZR: ") + reason);
}

QString TMainForm::OpenDialogFolder() const {
    return FOpenDialog ? FOpenDialog->directory().absolutePath() : FDialogFolder;
}

void TMainForm::MapPaletteActExecute() {
    CreateDialogs();
    // Its bitmap choosers start where maps are opened from.
    FMapPaletteDlg->SetFolder(OpenDialogFolder());
    const TPaletteState before = PaletteState(FEditor->Map);
    if (!FMapPaletteDlg->Execute(FEditor->Map))
        return;
    // The history holds no palettes: the change is known here only.
    if (!(PaletteState(FEditor->Map) == before))
        FUnrecordedChange = true;
    RebuildCustomBricks();
    FEditor->LayoutPicker();
    FEditor->UpdateActionStates();
    RefreshAll();
}

void TMainForm::MapPropsActExecute() {
    CreateDialogs();
    TEditor& ed = *FEditor;
    if (!ed.RecordEdit(QStringLiteral("Map properties"),
                       [&] { return FMapPropsDlg->Execute(ed.Map); }))
        return;
    UpdateViewport();
    RefreshAll();
}
