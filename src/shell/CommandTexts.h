// How a command of the window is named where it is listed by name (the
// command search, the shortcut list): read from its live QAction, so any
// row of the command table is named the same way.
#pragma once

#include <QString>

class QAction;

namespace kestrel {

// The caption without its access-key marks: "&Open..." is "Open...".
QString CommandCaption(const QAction& action);
// The category the command table gives it ("File", "Edit Mode", ...).
QString CommandMenu(const QAction& action);
// Every shortcut, as the menus show them: "Ctrl+O, F3".
QString CommandShortcuts(const QAction& action);
// Whether it is listed: a recent-file slot without a file is not.
bool IsListedCommand(const QAction& action);

} // namespace kestrel
