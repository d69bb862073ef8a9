// The main window's commands around links: "Go to Cell…", the "Objects"
// window and the "Overview" window.
#include "GoToCellDialog.h"
#include "MainWindow.h"
#include "MapView.h"
#include "ObjectListWindow.h"
#include "OverviewWindow.h"

namespace kestrel {

// Opens the tools for finding a way around the map: the cell dialog and two dock windows over the
// same FEditor. A dock is made on first use and then kept; later calls show and raise it and bring
// its contents up to date. When the cell dialog returns false, GoToCell is not called.
void TMainWindow::GoToCellCommand() {
    CreateDialogs();
    TEditor& ed = *FEditor;
    int x = ed.State.CursorX, y = ed.State.CursorY;
    if (!FGoToCellDialog->Execute(ed.Map.Width(), ed.Map.Height(), x, y))
        return;
    ed.GoToCell(x, y);
}

void TMainWindow::ShowObjectList() {
    if (!FObjectListWindow) {
        FObjectListWindow = new TObjectListWindow(
            *FEditor, [this](TCmd cmd) { ExecuteCommand(cmd); }, this);
        addDockWidget(Qt::BottomDockWidgetArea, FObjectListWindow);
    }
    FObjectListWindow->show();
    FObjectListWindow->raise();
    FObjectListWindow->Rebuild();
}

void TMainWindow::ShowOverview() {
    if (!FOverviewWindow) {
        FOverviewWindow = new TOverviewWindow(*FEditor, this);
        addDockWidget(Qt::RightDockWidgetArea, FOverviewWindow);
        // A new window has to get its pictures here, as OverviewPicturesChanged skips a window
        // that does not exist yet. Without a map palette the list stays empty.
        QList<QImage> tiles;
        if (const TBrickPalette* palette = FEditor->Map.Palette())
            palette->BuildImageList(tiles);
        FOverviewWindow->View()->SetPictures(tiles, FEditor->Settings.AlternativeWallBricks);
    }
    FOverviewWindow->show();
    FOverviewWindow->raise();
    FOverviewWindow->View()->CatchUp();
}

void TMainWindow::OverviewPicturesChanged(const QList<QImage>& customTiles) {
    if (FOverviewWindow)
        FOverviewWindow->View()->SetPictures(customTiles, FEditor->Settings.AlternativeWallBricks);
}

} // namespace kestrel
