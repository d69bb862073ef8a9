// The editor's program start: the compression modules, the application and
// its title, the main window with its four dialogs, the message loop.
#include "ImageStrips.h"
#include "KestrelApplication.h"
#include "MainForm.h"
#include "NimboArc.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    RegisterBuiltInModule();
    TKestrelApplication app(argc, argv);
    LoadStartupModules(QCoreApplication::applicationDirPath());
    // The title of the task bar entry and of the error boxes.
    QApplication::setApplicationName(QStringLiteral("QZR Kestrel"));
    QApplication::setOrganizationName(QStringLiteral("qzr"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrel"));
    // The window icon's PNG is large and 16-bit: its ready-to-draw form,
    // made at build time, is used.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(TImageStrips::BuiltInPicture(
        QStringLiteral(":/kestrel/ready/kestrel.argb"), QStringLiteral(":/kestrel/kestrel.png")))));

    TMainForm form;
    const bool exitAfterFirstPaint =
        qEnvironmentVariableIntValue("KESTREL_EXIT_AFTER_FIRST_PAINT") == 1;
    form.FirstPaint = [&] {
        // The four dialogs are made hidden right after the first frame, so
        // the window shows without waiting for them.
        QTimer::singleShot(0, &form, &TMainForm::CreateDialogs);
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
