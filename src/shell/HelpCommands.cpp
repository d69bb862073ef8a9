// The main window's commands for finding commands: the search over every
// command and the table of every shortcut, both made on first use from
// the window's actions.
#include "CommandSearch.h"
#include "MainWindow.h"
#include "ShortcutsDialog.h"

namespace kestrel {

void TMainWindow::FindCommand() {
    if (!FCommandSearch)
        FCommandSearch = new TCommandSearch(Actions(), this);
    // The states shown are the engine's now.
    SyncActions();
    FCommandSearch->Open();
}

void TMainWindow::ShowKeyboardShortcuts() {
    if (!FShortcutsDialog)
        FShortcutsDialog = new TShortcutsDialog(Actions(), this);
    FShortcutsDialog->show();
    FShortcutsDialog->raise();
    FShortcutsDialog->activateWindow();
}

} // namespace kestrel
