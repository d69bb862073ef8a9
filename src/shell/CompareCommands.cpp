// "File > Compare With…": another map (or the map of a demo) chosen in a
// file dialog is compared with the open one, and the map view outlines
// every changed cell, object and location until "Show Differences" is
// switched off or another map is opened.
#include "KestrelMessage.h"
#include "MainWindow.h"
#include "MapFile.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>

namespace kestrel {

QFileDialog* TMainWindow::CompareDialog() {
    if (!FCompareDialog) {
        FCompareDialog = new QFileDialog(this, QStringLiteral("Compare With"));
        FCompareDialog->setObjectName(QStringLiteral("CompareDialog"));
        FCompareDialog->setOption(QFileDialog::DontUseNativeDialog);
        const QStringList filters = {QStringLiteral("QZR maps (*.mapa)"),
                                     QStringLiteral("QZR demo (*.qdm)"),
                                     QStringLiteral("All Files (*)")};
        FCompareDialog->setNameFilters(filters);
        FCompareDialog->selectNameFilter(filters.first());
        FCompareDialog->setSizeGripEnabled(true);
        FCompareDialog->setAcceptMode(QFileDialog::AcceptOpen);
        FCompareDialog->setFileMode(QFileDialog::ExistingFile);
    }
    return FCompareDialog;
}

// A floating block keeps floating: the comparison only draws, and follows
// the map once the block is dropped.
void TMainWindow::CompareWithMap() {
    QFileDialog* dialog = CompareDialog();
    // The other side of a merge usually lies beside the open map.
    dialog->setDirectory(OpenDialogFolder());
    const QString chosen = ChooseFile(*dialog);
    if (chosen.isEmpty())
        return;
    const QString file = QFileInfo(chosen).absoluteFilePath();
    // A file that cannot be read throws here and changes nothing.
    TMap other;
    if (LoadMapFile(other, file) < 0) {
        ShowKestrelMessage(this, QStringLiteral("error: unknown map format"));
        return;
    }
    FEditor->CompareWith(other, file);
    Action(TCmd::ShowDifferences)
        ->setToolTip(QStringLiteral("Outline what differs from ") + QFileInfo(file).fileName());
    SyncActions();
    if (FEditor->Comparison.Diff().Same())
        ShowKestrelMessage(this, QStringLiteral("The maps hold the same content."));
}

} // namespace kestrel
