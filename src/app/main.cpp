// The editor's program start: --help and --version answered first, the font
// configuration, the renderer's tables and the command line's map made
// alongside, the compression modules, the application and its title, Qt's
// font list made alongside, the main window with its four dialogs, the
// message loop.
#include "DemoDecoders.h"
#include "EditorCommandLine.h"
#include "FontWarmUp.h"
#include "FrameStats.h"
#include "KestrelApplication.h"
#include "MainWindow.h"
#include "StartPreparation.h"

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

// The first argument as the window will see it, as long as Qt takes none of
// its own options out before it (then the window simply reads the file).
QString CommandLineFile(int argc, char** argv) {
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
}

} // namespace

} // namespace kestrel

using namespace kestrel;

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    // --help and --version need neither a display nor the fonts.
    if (const int answered = AnswerInformationOptions(argc, argv, stdout); answered >= 0)
        return answered;
    const bool frameStats = TakeFrameStatsOption(argc, argv);
    TFontWarmUp fonts;
    RegisterBuiltInModule();
    // While the application object connects to the display.
    TStartPreparation prepared(CommandLineFile(argc, argv));
    TKestrelApplication app(argc, argv);
    // While the window makes its first widgets.
    const TApplicationFontWarmUp applicationFonts;
    prepared.Wait();
    std::unique_ptr<TFrameStats> stats;
    if (frameStats)
        stats = std::make_unique<TFrameStats>();
    LoadStartupModules(QCoreApplication::applicationDirPath());
    // The title of the task bar entry and of the error boxes.
    QApplication::setApplicationName(QStringLiteral("QZR Kestrel"));
    QApplication::setOrganizationName(QStringLiteral("qzr"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrel"));

    fonts.Wait();
    TMainWindowOptions options;
    options.Prepared = &prepared;
    TMainWindow form(options);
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
