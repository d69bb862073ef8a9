// CentreOnScreen: where the editor's dialogs open, in the middle of the
// screen that shows the main window.
#pragma once

class QWidget;

namespace kestrel {

// Moves the window so that it stands centred on its parent's screen (the
// primary screen when it has no parent), its frame included.
void CentreOnScreen(QWidget& window);

} // namespace kestrel
