// A main window for the shell tests: a private settings file, a screen
// size, a program folder, file dialogs answered from a queue, message
// boxes recorded instead of shown, and a watchdog that cancels a modal
// dialog nobody answers and fails the test, instead of letting it hang.
#pragma once

#include "KestrelMessage.h"
#include "MainForm.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

struct TDialogCall {
    QString Name; // the dialog's object name
    QString Title;
    QStringList Filters;
    QString DefaultSuffix;
    QString Directory;
    QString SelectedFile; // the file the dialog proposed
    QString SaveAsName;   // the Save As file name the window held
};

class TShellFixture {
public:
    QTemporaryDir Dir;
    QStringList Messages; // "Message: text" or "Error: text"
    QStringList Answers;  // what the next file dialogs return ("" = Cancel)
    QList<TDialogCall> DialogCalls;
    QStringList Questions;       // the texts of the question boxes asked
    QStringList QuestionAnswers; // the buttons that answer them ("Start" when empty)
    std::unique_ptr<TMainForm> Form;
    // Modal dialogs the watchdog had to cancel; the test fails unless it
    // empties the list itself.
    QStringList Unanswered;
    int UnansweredLimitMs = 5000;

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

    TMainFormOptions Options(const QStringList& args = {}) const {
        TMainFormOptions o;
        o.ProgramFolder = ProgramFolder();
        o.SettingsFile = SettingsFile();
        o.Arguments = args;
        o.ScreenSize = QSize(1280, 1024);
        return o;
    }

    TMainForm& Make(const TMainFormOptions& options) {
        Form = std::make_unique<TMainForm>(options);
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
    TMainForm& Make(const QStringList& args = {}) { return Make(Options(args)); }

    // Shown, so that the views have their sizes.
    TMainForm& MakeShown(const QStringList& args = {}) {
        TMainForm& form = Make(args);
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
        map.SaveToFile(file);
        return file;
    }

private:
    void WatchModalDialogs() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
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

    QTimer Watchdog;
    QPointer<QDialog> Waiting;
    QElapsedTimer WaitingSince;
};
