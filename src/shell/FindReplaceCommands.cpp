// The main window's find and replace commands: "Replace…" with its window,
// fed by the brush picker, and "Find Objects…".
#include "BrickPicker.h"
#include "FindObjectsWindow.h"
#include "MainWindow.h"
#include "ReplaceBricksWindow.h"

namespace kestrel {

void TMainWindow::ShowReplaceWindow() {
    if (!FReplaceWindow) {
        FReplaceWindow = new TReplaceBricksWindow(*FEditor, *FRenderer, this);
        // A brick clicked in the picker while the window is open fills a field.
        Picker->Picked = [this](uint8_t brush) {
            if (FReplaceWindow && FReplaceWindow->isVisible())
                FReplaceWindow->BrushPicked(brush);
        };
    }
    FReplaceWindow->Open();
}

void TMainWindow::ShowFindObjectsWindow() {
    if (!FFindObjectsWindow)
        FFindObjectsWindow = new TFindObjectsWindow(*FEditor, this);
    FFindObjectsWindow->Open();
}

} // namespace kestrel
