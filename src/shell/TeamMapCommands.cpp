// The main window's team-map commands: Mirror Map with its dialog, and the
// "Statistics" window, which follows every recorded edit and marks the
// cells of an asymmetry figure in the view.
#include "MainWindow.h"
#include "MapStatisticsWindow.h"
#include "MirrorMapDialog.h"

#include <QPushButton>

namespace kestrel {

void TMainWindow::MirrorMapCommand() {
    if (!FMirrorMapDialog)
        FMirrorMapDialog = new TMirrorMapDialog(this);
    // Symmetry mode's mirror is the likely one; otherwise the last choice.
    TMirror mirror = FEditor->Settings.Symmetry;
    if (mirror == TMirror::Off)
        mirror = FMirrorMapDialog->Mirror();
    TMirrorSource source = FMirrorMapDialog->Source();
    if (!FMirrorMapDialog->Execute(mirror, source))
        return;
    FEditor->MirrorWholeMap(mirror, source);
}

void TMainWindow::ShowStatistics() {
    if (!FStatisticsWindow) {
        FStatisticsWindow = new TMapStatisticsWindow(this);
        connect(FStatisticsWindow, &TMapStatisticsWindow::MarkRequested, this,
                [this](TMirror mirror) { FEditor->Symmetry().MarkAsymmetry(mirror); });
    }
    FStatisticsWindow->SetStatistics(MapStatisticsOf(FEditor->Map));
    FStatisticsWindow->show();
    FStatisticsWindow->raise();
    FStatisticsWindow->activateWindow();
}

void TMainWindow::UpdateStatistics() {
    if (FStatisticsWindow && FStatisticsWindow->isVisible())
        FStatisticsWindow->SetStatistics(MapStatisticsOf(FEditor->Map));
}

} // namespace kestrel
