// A main window for the shell tests: a private settings file, a screen
// size, a program folder, a private recovery folder, file dialogs answered
// from a queue (or the real ones), message boxes recorded instead of shown,
// real modal boxes and dialogs answered in turn by the test's handlers, and
// a watchdog that cancels a modal dialog nobody answers and fails the test,
// instead of letting it hang.
#pragma once

#include "KestrelMessage.h"
#include "MainWindow.h"
#include "MapFile.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace kestrel;

struct TDialogCall {
    QString Name; // the dialog's object name
    QString Title;
    QStringList Filters;
    QString DefaultSuffix;
    QString Directory;
    QString SelectedFile; // the file the dialog proposed
    QString SaveAsName;   // the Save As file name the window held
};

// What a real modal widget showed when the test answered it.
struct TModalSeen {
    QString Class;
    QString Title;
    QString Text;        // a box's text; a file dialog's name field
    QString Default;     // a box's default button
    QString Escape;      // a box's escape button
    QStringList Buttons; // a box's button texts, sorted
};

// Answers one real modal widget; it must not block (presses are queued).
using TModalAnswer = std::function<void(QWidget*)>;

// Presses a button once the handler has returned.
inline void PressLater(QAbstractButton* button) {
    QTimer::singleShot(0, button, [button] { button->click(); });
}

inline QString ButtonText(QAbstractButton* button) {
    return button ? button->text().remove(QLatin1Char('&')) : QString();
}

// A message box: its button with this text, or "Escape" for the key.
inline TModalAnswer AnswerBox(const QString& button) {
    return [button](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return;
        if (button == QLatin1String("Escape")) {
            QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Escape); });
            return;
        }
        for (QAbstractButton* b : box->buttons())
            if (ButtonText(b) == button)
                PressLater(b);
    };
}

// A file dialog: the file typed into its name field and accepted, or
// Cancel for an empty name.
inline TModalAnswer AnswerFileDialog(const QString& file) {
    return [file](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog)
            return;
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (file.isEmpty()) {
            PressLater(buttons->button(QDialogButtonBox::Cancel));
            return;
        }
        // As typed into the field: what the list had selected is dropped.
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        for (auto* view : dialog->findChildren<QAbstractItemView*>())
            view->clearSelection();
        field->setText(file);
        for (QAbstractButton* b : buttons->buttons())
            if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                PressLater(b);
    };
}

class TShellFixture {
public:
    QTemporaryDir Dir;
    QStringList Messages; // "Message: text" or "Error: text"
    QStringList Answers;  // what the next file dialogs return ("" = Cancel)
    QList<TDialogCall> DialogCalls;
    QStringList Questions;       // the texts of the question boxes asked
    QStringList QuestionAnswers; // the buttons that answer them ("Start" when empty)
    std::unique_ptr<TMainWindow> Form;
    // Modal dialogs the watchdog had to cancel; the test fails unless it
    // empties the list itself.
    QStringList Unanswered;
    int UnansweredLimitMs = 5000;
    // Handlers for the next real modal widgets, in turn, and what they saw.
    QList<TModalAnswer> ModalAnswers;
    QList<TModalSeen> ModalsSeen;

    TShellFixture() {
        Watchdog.setInterval(20);
        QObject::connect(&Watchdog, &QTimer::timeout, [this] { WatchModalDialogs(); });
        Watchdog.start();
        KestrelMessageHook() = [this](TMessageKind kind, const QString& text) {
            Messages << (kind == TMessageKind::Error ? QStringLiteral("Error: ")
                                                     : QStringLiteral("Message: ")) +
                            text;
        };
        QDir(Dir.path()).mkpath(QStringLiteral("program"));
    }
    ~TShellFixture() {
        Watchdog.stop();
        Form.reset();
        KestrelMessageHook() = nullptr;
        if (!Unanswered.isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("unanswered dialogs: ") +
                                    Unanswered.join(QStringLiteral(", "))),
                         __FILE__, __LINE__);
    }

    QString Path(const QString& name) const { return Dir.filePath(name); }
    QString SettingsFile() const { return Path(QStringLiteral("editor.ini")); }
    QString ProgramFolder() const { return Path(QStringLiteral("program")) + QLatin1Char('/'); }

    QString RecoveryFolder() const { return Path(QStringLiteral("recovery")); }

    TMainWindowOptions Options(const QStringList& args = {}) const {
        TMainWindowOptions o;
        o.RecoveryFolder = RecoveryFolder();
        o.ProgramFolder = ProgramFolder();
        o.SettingsFile = SettingsFile();
        o.Arguments = args;
        o.ScreenSize = QSize(1280, 1024);
        return o;
    }

    TMainWindow& Make(const TMainWindowOptions& options) {
        Form = std::make_unique<TMainWindow>(options);
        RealChooseFile = Form->ChooseFile;
        Form->ChooseFile = [this](QFileDialog& dialog) {
            DialogCalls << TDialogCall{dialog.objectName(),       dialog.windowTitle(),
                                       dialog.nameFilters(),      dialog.defaultSuffix(),
                                       dialog.directory().path(), dialog.selectedFiles().value(0),
                                       Form->SaveAsFileName()};
            return Answers.isEmpty() ? QString() : Answers.takeFirst();
        };
        Form->ShowQuestion = [this](QMessageBox& box) {
            Questions << box.text();
            const QString answer =
                QuestionAnswers.isEmpty() ? QStringLiteral("Start") : QuestionAnswers.takeFirst();
            for (QAbstractButton* button : box.buttons())
                if (button->text() == answer)
                    button->click();
        };
        Form->CreateDialogs();
        return *Form;
    }
    TMainWindow& Make(const QStringList& args = {}) { return Make(Options(args)); }
    // The window shows its own file dialogs; ModalAnswers answers them.
    void UseRealFileDialogs() { Form->ChooseFile = RealChooseFile; }

    // Shown, so that the views have their sizes.
    TMainWindow& MakeShown(const QStringList& args = {}) {
        TMainWindow& form = Make(args);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("window not exposed");
        return form;
    }

    // A small map file made here.
    QString WriteMap(const QString& name, int width = 30, int height = 20, uint8_t brick = 60) {
        TMap map;
        map.Resize(width, height);
        map.SetName(name);
        map.SetBrick(1, 1, brick);
        const QString file = Path(name);
        SaveMapFile(map, file);
        return file;
    }

private:
    void WatchModalDialogs() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            Answered = nullptr; // a dialog shown again is answered again
        if (modal && modal != Answered && !ModalAnswers.isEmpty()) {
            Answered = modal;
            // A dialog shown again later is answered again.
            if (auto* shown = qobject_cast<QDialog*>(modal))
                QObject::connect(
                    shown, &QDialog::finished, shown, [this] { Answered = nullptr; },
                    Qt::SingleShotConnection);
            ModalsSeen << Seen(modal);
            ModalAnswers.takeFirst()(modal);
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog != Waiting) {
            Waiting = dialog;
            WaitingSince.start();
            return;
        }
        if (dialog && WaitingSince.elapsed() > UnansweredLimitMs) {
            Unanswered << QString::fromLatin1(dialog->metaObject()->className());
            Waiting = nullptr;
            dialog->reject();
        }
    }

    // Sorted: the order on screen is the platform style's.
    static QStringList ButtonTexts(const QMessageBox* box) {
        QStringList texts;
        for (QAbstractButton* button : box->buttons())
            texts << ButtonText(button);
        texts.sort();
        return texts;
    }

    static TModalSeen Seen(QWidget* modal) {
        TModalSeen seen{QString::fromLatin1(modal->metaObject()->className()),
                        modal->windowTitle(),
                        {},
                        {},
                        {},
                        {}};
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.Text = box->text();
            seen.Default = ButtonText(box->defaultButton());
            seen.Escape = ButtonText(box->escapeButton());
            seen.Buttons = ButtonTexts(box);
        } else if (auto* field = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            seen.Text = field->text();
        }
        return seen;
    }

    std::function<QString(QFileDialog&)> RealChooseFile;
    QPointer<QWidget> Answered;
    QTimer Watchdog;
    QPointer<QDialog> Waiting;
    QElapsedTimer WaitingSince;
};
