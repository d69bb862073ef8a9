// The editor's program start: the font configuration read alongside, the
// compression modules, the application and its title, the main window with
// its four dialogs, the message loop.
#include "FontWarmUp.h"
#include "KestrelApplication.h"
#include "MainForm.h"
#include "NimboArc.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    TFontWarmUp fonts;
    RegisterBuiltInModule();
    TKestrelApplication app(argc, argv);
    LoadStartupModules(QCoreApplication::applicationDirPath());
    // The title of the task bar entry and of the error boxes.
    QApplication::setApplicationName(QStringLiteral("QZR Kestrel"));
    QApplication::setOrganizationName(QStringLiteral("qzr"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrel"));

    fonts.Wait();
    TMainForm form;
    const bool exitAfterFirstPaint =
        qEnvironmentVariableIntValue("KESTREL_EXIT_AFTER_FIRST_PAINT") == 1;
    // For the tests that need a running editor with an edit made: commands
    // (their action names) run once the window shows, as if chosen.
    const QStringList runActions =
        qEnvironmentVariable("KESTREL_RUN_ACTIONS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    form.FirstPaint = [&] {
        // The four dialogs are made hidden right after the first frame, so
        // the window shows without waiting for them.
        QTimer::singleShot(0, &form, &TMainForm::CreateDialogs);
        for (const QString& name : runActions)
            if (auto* action = form.findChild<QAction*>(name))
                QTimer::singleShot(0, action, &QAction::trigger);
        if (exitAfterFirstPaint) {
            std::printf("first paint after %lld ms\n",
                        static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    };
    form.show();
    const int result = app.exec();
    UnloadModules();
    return result;
}
