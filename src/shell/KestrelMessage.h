// The editor's message boxes: the fixed messages of the commands, the
// general error box and the questions about unsaved changes, all titled
// "QZR Kestrel". Tests replace the message and error boxes with a recorder
// through KestrelMessageHook; the questions are always real boxes.
#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace kestrel {

enum class TMessageKind { Message, Error };

using TMessageHook = std::function<void(TMessageKind, const QString&)>;

// The hook in use; an empty hook shows a QMessageBox.
TMessageHook& KestrelMessageHook();

void ShowKestrelMessage(QWidget* parent, const QString& text);
void ShowKestrelError(QWidget* parent, const QString& text);
enum class TSaveAnswer { Save, Discard, Cancel };
// Save, Discard and Cancel; Save the default, Escape Cancel.
TSaveAnswer AskSaveChanges(QWidget* parent, const QString& text);
// Before the game starts, with buttons named after what they do: "Save and
// Start" (Save, the default), "Start Without Saving" (Discard: the game gets
// the file as it is on disk) and "Cancel" (Escape).
TSaveAnswer AskSaveBeforeStarting(QWidget* parent, const QString& text);

// Before a save over a file that another program changed since it was
// opened: "Overwrite", "Save As…" (the default) and "Cancel" (Escape).
enum class TChangedFileAnswer { Overwrite, SaveAs, Cancel };
TChangedFileAnswer AskOverwriteChangedFile(QWidget* parent, const QString& text);
// Before opening a file that another editor holds with unsaved changes:
// "Open" (the default) or "Cancel" (Escape); true to open.
bool AskOpenHeldFile(QWidget* parent, const QString& text);

// Later: the box was closed without an answer.
enum class TRestoreAnswer { Restore, Discard, Later };
// Restore (the default) and Discard.
TRestoreAnswer AskRestoreChanges(QWidget* parent, const QString& text);

// A damaged recovery copy: "Discard" or "Keep for later" (the default and
// Escape); true to discard.
bool AskDiscardDamagedCopy(QWidget* parent, const QString& text);

// The text of an error caught by the general handler.
QString ErrorText(const std::exception& error);

// Runs a command; an error out of it is shown in the general error box and
// the program goes on. Returns false when an error was shown.
bool RunGuarded(QWidget* parent, const std::function<void()>& command);

} // namespace kestrel
