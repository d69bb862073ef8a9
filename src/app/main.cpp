// The editor's program start: --help and --version answered first, the font
// configuration read alongside, the compression modules, the application
// and its title, the main window with its four dialogs, the message loop.
#include "DemoDecoders.h"
#include "FontWarmUp.h"
#include "FrameStats.h"
#include "KestrelApplication.h"
#include "MainWindow.h"
#include "ProgramOptions.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>

namespace kestrel {

namespace {

// Takes --frame-stats out of the arguments (it names no file to open).
bool TakeFrameStatsOption(int& argc, char** argv) {
    bool found = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frame-stats") == 0)
            found = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return found;
}

} // namespace

} // namespace kestrel

using namespace kestrel;

int main(int argc, char** argv) {
    // Before anything that needs a display or reads the fonts.
    if (const int code = AnswerInfoOption(argc, argv); code >= 0)
        return code;
    QElapsedTimer sinceStart;
    sinceStart.start();
    const bool frameStats = TakeFrameStatsOption(argc, argv);
    TFontWarmUp fonts;
    RegisterBuiltInModule();
    TKestrelApplication app(argc, argv);
    std::unique_ptr<TFrameStats> stats;
    if (frameStats)
        stats = std::make_unique<TFrameStats>();
    LoadStartupModules(QCoreApplication::applicationDirPath());
    // The title of the task bar entry and of the error boxes.
    QApplication::setApplicationName(QStringLiteral("QZR Kestrel"));
    QApplication::setOrganizationName(QStringLiteral("qzr"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrel"));

    fonts.Wait();
    TMainWindow form;
    const bool exitAfterFirstPaint =
        qEnvironmentVariableIntValue("KESTREL_EXIT_AFTER_FIRST_PAINT") == 1;
    // For the tests that need a running editor with an edit made: commands
    // (their action names) run once the window shows, as if chosen.
    const QStringList runActions =
        qEnvironmentVariable("KESTREL_RUN_ACTIONS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    form.FirstPaint = [&] {
        // The four dialogs are made hidden right after the first frame, so
        // the window shows without waiting for them.
        QTimer::singleShot(0, &form, &TMainWindow::CreateDialogs);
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
    if (stats) {
        std::fputs(stats->Report().toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
    }
    UnloadModules();
    return result;
}
