// "Run QZR From Here": the game started on a copy of the map as the window
// shows it, with its only respawn at the cell under the mouse, written
// under a reserved name into the game's maps folder. The designer's map,
// its file, its modified state and its history are left as they are.
#include "GameLauncher.h"
#include "KestrelMessage.h"
#include "MainWindow.h"
#include "MapFile.h"
#include "MapView.h"
#include "PlayCopy.h"

#include <QDir>
#include <QFile>
#include <QStatusBar>

namespace kestrel {

namespace {
constexpr int StatusMessageMs = 6000;
} // namespace

void TMainWindow::RunGameFromHere() {
    const std::optional<QPoint> cell = MapView->CellUnderMouse();
    if (!cell) {
        StatusBar->showMessage(
            QStringLiteral("Run QZR From Here: point at a cell of the map first."),
            StatusMessageMs);
        return;
    }
    TMap copy;
    CopyShownMap(*FEditor, copy);
    if (!PutPlayRespawn(copy, cell->x(), cell->y())) {
        StatusBar->showMessage(QStringLiteral("Run QZR From Here: no empty cell at or below "
                                              "(%1, %2) to start from.")
                                   .arg(cell->x())
                                   .arg(cell->y()),
                               StatusMessageMs);
        return;
    }
    if (!AskAboutMapErrors(copy))
        return;
    const QString program = FindGameOrAsk();
    if (program.isEmpty())
        return;
    const QString file = PlayCopyPath(FEditor->Settings.QzrPath);
    try {
        QDir().mkpath(QFileInfo(file).absolutePath());
        SaveMapFile(copy, file);
    } catch (const EKestrelError& error) {
        ShowKestrelError(this, QStringLiteral("QZR cannot start from here: ") + error.message());
        return;
    }
    if (!FPlayCopies.contains(file))
        FPlayCopies << file;
    StartGameWithMap(program, PlayCopyName());
}

// The copies of this run, and one an earlier run left in the game's maps
// folder.
void TMainWindow::RemovePlayCopies() {
    QStringList files = FPlayCopies;
    const QString left = PlayCopyPath(FEditor->Settings.QzrPath);
    if (!files.contains(left))
        files << left;
    for (const QString& file : files)
        QFile::remove(file);
    FPlayCopies.clear();
}

} // namespace kestrel
