// The editor's message boxes and its general error handler.
#include "KestrelMessage.h"

#include "KestrelError.h"

#include <QMessageBox>
#include <QPushButton>

namespace kestrel {

namespace {

// Shows the editor's messages, errors and questions in modal boxes and turns exceptions into error
// boxes. Messages and errors meet in ShowBox, which prefers a set hook over a real box. The
// questions build their own box, wait in exec and compare the clicked button with the ones they
// made. RunGuarded catches what a command throws and sends ErrorText's wording through
// ShowKestrelError.
const QString Title = QStringLiteral("QZR Kestrel");

} // namespace

// The reference lets a caller assign the hook. As a local static it is built at the first call,
// whatever the order of other static objects.
TMessageHook& KestrelMessageHook() {
    static TMessageHook hook;
    return hook;
}

static void ShowBox(QWidget* parent, TMessageKind kind, const QString& text) {
    // The hook comes before the test for an open box, so it gets each text, even one raised while
    // another is being handled.
    if (const TMessageHook& hook = KestrelMessageHook()) {
        hook(kind, text);
        return;
    }
    // A failing paint handler would otherwise stack one box on the next.
    static bool showing = false;
    // exec runs its own event loop, so an error raised by an event meanwhile comes back here; it
    // goes to the log instead of a second box.
    if (showing) {
        qWarning("QZR Kestrel: %s", qPrintable(text));
        return;
    }
    // Set before exec and cleared after it, as calls nest while exec runs.
    showing = true;
    QMessageBox box(kind == TMessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    Title, text, QMessageBox::Ok, parent);
    box.exec();
    showing = false;
}

void ShowKestrelMessage(QWidget* parent, const QString& text) {
    ShowBox(parent, TMessageKind::Message, text);
}

void ShowKestrelError(QWidget* parent, const QString& text) {
    ShowBox(parent, TMessageKind::Error, text);
}

TSaveAnswer AskSaveChanges(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, Title, text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("SaveChangesBox"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // An answer other than Save or Discard, Escape included, ends as Cancel.
    if (box.clickedButton() == box.button(QMessageBox::Save))
        return TSaveAnswer::Save;
    if (box.clickedButton() == box.button(QMessageBox::Discard))
        return TSaveAnswer::Discard;
    return TSaveAnswer::Cancel;
}

// The buttons are added by hand for their captions, so the answer is found by comparing pointers.
// The box owns the buttons, so they stay valid until the method returns.
TSaveAnswer AskSaveBeforeStarting(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, Title, text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("SaveBeforeStartingBox"));
    QPushButton* save = box.addButton(QStringLiteral("Save and Start"), QMessageBox::AcceptRole);
    QPushButton* start =
        box.addButton(QStringLiteral("Start Without Saving"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return TSaveAnswer::Save;
    if (box.clickedButton() == start)
        return TSaveAnswer::Discard;
    return TSaveAnswer::Cancel;
}

TChangedFileAnswer AskOverwriteChangedFile(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, Title, text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("ChangedFileBox"));
    QPushButton* overwrite =
        box.addButton(QStringLiteral("Overwrite"), QMessageBox::DestructiveRole);
    QPushButton* saveAs = box.addButton(QStringLiteral("Save As\u2026"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    // The choice that loses nothing is the one Enter takes.
    box.setDefaultButton(saveAs);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == overwrite)
        return TChangedFileAnswer::Overwrite;
    if (box.clickedButton() == saveAs)
        return TChangedFileAnswer::SaveAs;
    return TChangedFileAnswer::Cancel;
}

bool AskOpenHeldFile(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, Title, text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("HeldFileBox"));
    QPushButton* open = box.addButton(QStringLiteral("Open"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(open);
    box.setEscapeButton(cancel);
    box.exec();
    // Closing the box counts as its escape button, Cancel, and gives false.
    return box.clickedButton() == open;
}

TRestoreAnswer AskRestoreChanges(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, Title, text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("RestoreChangesBox"));
    QPushButton* restore = box.addButton(QStringLiteral("Restore"), QMessageBox::AcceptRole);
    QAbstractButton* discard = box.addButton(QMessageBox::Discard);
    box.setDefaultButton(restore);
    box.exec();
    if (box.clickedButton() == restore)
        return TRestoreAnswer::Restore;
    if (box.clickedButton() == discard)
        return TRestoreAnswer::Discard;
    return TRestoreAnswer::Later;
}

bool AskDiscardDamagedCopy(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, Title, text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("DamagedCopyBox"));
    QAbstractButton* discard = box.addButton(QMessageBox::Discard);
    QPushButton* keep = box.addButton(QStringLiteral("Keep for later"), QMessageBox::RejectRole);
    // Enter and Escape both lead to keeping the copy, so it is given up only by choosing Discard.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == discard;
}

QString ErrorText(const std::exception& error) {
    // An EKestrelError gives its own message; the bytes of what() are read in the system's
    // encoding.
    if (const auto* kestrel = dynamic_cast<const EKestrelError*>(&error))
        return kestrel->message();
    return QString::fromLocal8Bit(error.what());
}

// True means that the command ran to its end. After an exception, whatever it did before the throw
// stays done.
bool RunGuarded(QWidget* parent, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const std::exception& error) {
        ShowKestrelError(parent, ErrorText(error));
    } catch (...) {
        // Something not derived from std::exception has no what() to read, so a fixed text is
        // shown.
        ShowKestrelError(parent, QStringLiteral("Unknown error"));
    }
    return false;
}

} // namespace kestrel
