// The main window's care for unsaved work: the modified state, the
// question before the map is replaced, the window closes or the game
// starts, the recovery copies written while the map is modified and the
// offer to restore them after a crash.
#include "Autosaver.h"
#include "KestrelError.h"
#include "KestrelMessage.h"
#include "MainWindow.h"
#include "MapFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace kestrel {

namespace {

// A gesture that was interrupted now and then would be copied half done.
constexpr int GestureRetryMs = 1000;

// How the questions name a copy's map; a note that cannot be read is named
// by its own file.
QString CopyName(const TRecoveryCopy& copy) {
    if (!copy.NoteReadable)
        return QDir::toNativeSeparators(copy.NoteFile);
    return copy.MapPath.isEmpty() ? QStringLiteral("the new map")
                                  : QFileInfo(copy.MapPath).fileName();
}

QString DamagedText(const TRecoveryCopy& copy) {
    return QStringLiteral("The recovery copy of %1 is damaged.").arg(CopyName(copy));
}

} // namespace

bool TMainWindow::IsModified() const {
    return !FEditor->History.AtSavePoint();
}

void TMainWindow::MarkSaved() {
    FEditor->History.SetSavePoint();
}

QString TMainWindow::CurrentMapPath() const {
    return FIsNew || FFromDemo ? QString() : FSaveAsFileName;
}

// While the map is modified its note tells other editors so; clean again,
// the note and any copy go.
void TMainWindow::NoteModifiedState() {
    if (!FStartedUp || FEditor->Settings.AutosaveSeconds <= 0)
        return;
    if (IsModified())
        FAutosaver->Claim(CurrentMapPath(), FDiskStamp);
    else
        FAutosaver->Remove();
}

bool TMainWindow::MayOverwrite(const QString& fileName) {
    const QString current = CurrentMapPath();
    if (current.isEmpty() ||
        QFileInfo(current).absoluteFilePath() != QFileInfo(fileName).absoluteFilePath() ||
        !ChangedSince(FDiskStamp, TFileStamp::Of(fileName)))
        return true;
    const QString text =
        QStringLiteral("%1 was changed by another program since it was opened. Overwrite it?")
            .arg(QFileInfo(fileName).fileName());
    switch (AskOverwriteChangedFile(this, text)) {
    case TChangedFileAnswer::Overwrite:
        return true;
    case TChangedFileAnswer::SaveAs:
        ExecuteCommand(TCmd::SaveAs);
        break;
    case TChangedFileAnswer::Cancel:
        break;
    }
    return false;
}

bool TMainWindow::MayOpenHeldFile(const QString& fileName) {
    if (!FAutosaver->HeldElsewhere(fileName))
        return true;
    return AskOpenHeldFile(
        this, QStringLiteral("%1 is open with unsaved changes in another QZR Kestrel. Open it "
                             "anyway?")
                  .arg(QFileInfo(fileName).fileName()));
}

QString TMainWindow::DocumentName() const {
    if (FFromDemo && !FIsNew)
        return QStringLiteral("the map from ") + QFileInfo(FDemoFileName).fileName();
    if (FIsNew || FFromDemo || FSaveAsFileName.isEmpty())
        return QStringLiteral("the new map");
    return QFileInfo(FSaveAsFileName).fileName();
}

// The gesture in progress ends and is recorded, and a floating block goes
// into the map (as Pen drops it, recorded "moved bricks"), so what is saved
// or asked about is what the window shows.
void TMainWindow::EndEditing() {
    RunGuarded(this, [this] { FEditor->EndGesture(); });
    if (FEditor->State.EditMode == emBrickArray)
        ExecuteCommand(TCmd::Pen);
}

// Before the map is replaced or the window closes: true when the command
// may go on.
bool TMainWindow::MayDiscardChanges() {
    EndEditing();
    return MayGoOnWithChanges(QStringLiteral("Save changes to %1?").arg(DocumentName()),
                              AskSaveChanges);
}

// "Start Without Saving" starts the game with the file as it is on disk;
// the changes stay in the editor.
bool TMainWindow::SaveBeforeRunning() {
    EndEditing();
    return MayGoOnWithChanges(
        QStringLiteral("Save changes to %1 before starting QZR?").arg(DocumentName()),
        AskSaveBeforeStarting);
}

bool TMainWindow::MayGoOnWithChanges(const QString& question, TAskSave ask) {
    if (!IsModified())
        return true;
    switch (ask(this, question)) {
    case TSaveAnswer::Save:
        // As the Save command does; a cancelled or failed save stops here.
        ExecuteCommand(TCmd::Save);
        return !IsModified();
    case TSaveAnswer::Discard:
        return true;
    case TSaveAnswer::Cancel:
        break;
    }
    return false;
}

// Opens as if chosen in the Open dialog; the content decides its kind.
void TMainWindow::OpenDroppedFile(const QString& fileName) {
    RunGuarded(this, [&] {
        if (!MayDiscardChanges())
            return;
        PrepareOpenDialog();
        OpenFile(fileName);
    });
}

// ---- Recovery copies --------------------------------------------------------

void TMainWindow::StartAutosave() {
    const int seconds = FEditor->Settings.AutosaveSeconds;
    if (seconds <= 0)
        return;
    AutosaveTimer->setInterval(seconds * 1000);
    AutosaveTimer->start();
}

bool TMainWindow::InGesture() const {
    return FEditor->State.Gesture != TGesture::None;
}

void TMainWindow::AutosaveTick() {
    if (!IsModified()) {
        FAutosaver->Remove();
        return;
    }
    if (InGesture()) {
        AutosaveTimer->start(GestureRetryMs);
        return;
    }
    AutosaveTimer->start(FEditor->Settings.AutosaveSeconds * 1000);
    // What the window shows: the palette and any floating block included.
    const TEditor& ed = *FEditor;
    auto copy = std::make_shared<TMap>();
    copy->Assign(ed.Map);
    if (ed.Map.HasPalette()) {
        copy->SetPalette();
        copy->Palette()->Assign(*ed.Map.Palette());
    }
    if (ed.State.EditMode == emBrickArray)
        copy->Bricks().Paste(ed.State.SelX1, ed.State.SelY1, ed.State.FloatBricks, false);
    FAutosaver->Write(copy, CurrentMapPath(), FDiskStamp);
}

void TMainWindow::AutosaveReported(const QString& failure) {
    if (failure.isEmpty()) {
        AutosaveStatus->clear();
        AutosaveStatus->setToolTip(QString());
        AutosaveStatus->hide();
        return;
    }
    const QString text = QStringLiteral("Autosave failed: ") + failure;
    AutosaveStatus->setText(text);
    AutosaveStatus->setToolTip(text);
    AutosaveStatus->show();
    if (FAutosaveFailuresShown.contains(failure))
        return;
    FAutosaveFailuresShown.insert(failure);
    ShowAutosaveFailure(text);
}

// A box in the middle of a drag would end it: it waits for the release.
void TMainWindow::ShowAutosaveFailure(const QString& text) {
    if (InGesture()) {
        QTimer::singleShot(GestureRetryMs, this, [this, text] { ShowAutosaveFailure(text); });
        return;
    }
    ShowKestrelError(this, text);
}

// Every copy whose editor no longer runs is offered, oldest first; one that
// is neither restored nor discarded stays for the next start. A damaged one
// is never restored: it would bring back a different map.
void TMainWindow::OfferRecoveryCopies() {
    std::vector<TRecoveryCopy> copies = FAutosaver->TakeLeftCopies();
    for (TRecoveryCopy& copy : copies) {
        if (copy.Damaged) {
            if (AskDiscardDamagedCopy(this, DamagedText(copy)))
                TAutosaver::Discard(copy);
            continue;
        }
        const QString when = QLocale().toString(copy.Time, QLocale::ShortFormat);
        const QString text =
            QStringLiteral("QZR Kestrel found unsaved changes to %1 from %2. Restore them?")
                .arg(CopyName(copy), when);
        switch (AskRestoreChanges(this, text)) {
        case TRestoreAnswer::Restore:
            // A second copy replaces the first one restored: that asks first.
            if (MayDiscardChanges())
                RunGuarded(this, [&] { RestoreCopy(copy); });
            break;
        case TRestoreAnswer::Discard:
            TAutosaver::Discard(copy);
            break;
        case TRestoreAnswer::Later:
            break;
        }
    }
}

// The copy becomes the current map, modified, with the original file as
// the one Save writes.
void TMainWindow::RestoreCopy(TRecoveryCopy& copy) {
    TEditor& ed = *FEditor;
    bool sound = false;
    try {
        const QByteArray bytes = TAutosaver::ReadCopy(copy.CopyFile);
        // Checked again: it may have changed since it was offered.
        sound = TAutosaver::CopyMatches(copy, bytes) && ReadMapData(ed.Map, bytes) >= 0;
    } catch (const EKestrelError& error) {
        throw EFileError(QStringLiteral("The recovery copy of %1 cannot be read: %2")
                             .arg(CopyName(copy), error.message()));
    }
    if (!sound) {
        ShowKestrelMessage(this, DamagedText(copy));
        return;
    }
    ed.ClearSelection();
    RebuildCustomBricks();
    ed.LayoutPicker();
    ed.ResetEditorState();
    ed.ResetHistory();
    UpdateViewport();
    FIsNew = copy.MapPath.isEmpty();
    FFromDemo = false;
    FSaveAsFileName = copy.MapPath;
    // Saving over the file asks when it changed since the lost editor
    // opened or saved it.
    FDiskStamp = copy.FileStamp;
    if (!FIsNew) {
        FOpenFileName = copy.MapPath;
        SetDialogFolders(QFileInfo(copy.MapPath).absolutePath());
    }
    // No state of this history is what the file holds.
    ed.History.ForgetSavePoint();
    FAutosaver->Adopt(copy);
    UpdateRecentMenu();
    MarkModeChecked(TCmd::SelectObjects);
    ed.RefreshEditorUI();
    RefreshAll();
}

} // namespace kestrel
