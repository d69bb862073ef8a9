// The editor's message boxes and its general error handler.
#include "KestrelMessage.h"

#include "KestrelError.h"

#include <QMessageBox>

TMessageHook& KestrelMessageHook() {
    static TMessageHook hook;
    return hook;
}

static void ShowBox(QWidget* parent, TMessageKind kind, const QString& text) {
    if (const TMessageHook& hook = KestrelMessageHook()) {
        hook(kind, text);
        return;
    }
    // A failing paint handler would otherwise stack one box on the next.
    static bool showing = false;
    if (showing) {
        qWarning("QZR Kestrel: %s", qPrintable(text));
        return;
    }
    showing = true;
    QMessageBox box(kind == TMessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QStringLiteral("QZR Kestrel"), text, QMessageBox::Ok, parent);
    box.exec();
    showing = false;
}

void ShowKestrelMessage(QWidget* parent, const QString& text) {
    ShowBox(parent, TMessageKind::Message, text);
}

void ShowKestrelError(QWidget* parent, const QString& text) {
    ShowBox(parent, TMessageKind::Error, text);
}

QString ErrorText(const std::exception& error) {
    if (const auto* kestrel = dynamic_cast<const EKestrelError*>(&error))
        return kestrel->message();
    return QString::fromLocal8Bit(error.what());
}

bool RunGuarded(QWidget* parent, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const std::exception& error) {
        ShowKestrelError(parent, ErrorText(error));
    } catch (...) {
        ShowKestrelError(parent, QStringLiteral("Unknown error"));
    }
    return false;
}
