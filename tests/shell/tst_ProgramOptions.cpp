// The editor program's --help and --version, run as a separate process
// without a display: they print and exit before any window is made.
#include <QProcess>
#include <QTest>

namespace {

// What a run left behind. An editor that did not start, crashed or ran out of time keeps the -1
// and empty outputs, so the exit code check fails for it.
struct TRun {
    int ExitCode = -1; // -1: it did not finish normally
    QByteArray Out;
    QByteArray Err;
};

// The built editor with no display to connect to; `platform` empty leaves
// QT_QPA_PLATFORM unset.
TRun RunEditor(const QStringList& args, const QString& platform) {
    // Starts from the test's own environment, so PATH and the rest stay, and takes out just what
    // could lead to a display or choose a platform.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    if (!platform.isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KESTREL_BIN_DIR "/kestrel"), args);
    TRun run;
    // False after 30 s or if the program could not be started. A crash does finish the process, so
    // the exit status is asked as well.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ExitCode = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

} // namespace

class TstProgramOptions : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the slot below once for each row this one makes, pairing them by the "_data"
    // ending.
    void infoOptionsPrintAndExitWithoutADisplay_data();
    void infoOptionsPrintAndExitWithoutADisplay();
};

void TstProgramOptions::infoOptionsPrintAndExitWithoutADisplay_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("printed"); // "usage" or "version"
    QTest::newRow("--help, no platform set") << QStringList{"--help"} << ""
                                             << "usage";
    // With xcb and no display to connect to, a program that set up its windows first would fail
    // before printing.
    QTest::newRow("--help on xcb") << QStringList{"--help"} << "xcb"
                                   << "usage";
    QTest::newRow("-h") << QStringList{"-h"} << ""
                        << "usage";
    // The option counts even after a file name, and the map need not exist.
    QTest::newRow("--help after a map") << QStringList{"some.mapa", "--help"} << "xcb"
                                        << "usage";
    QTest::newRow("--version, no platform set") << QStringList{"--version"} << ""
                                                << "version";
    QTest::newRow("--version on xcb") << QStringList{"--version"} << "xcb"
                                      << "version";
    QTest::newRow("--version beside --frame-stats")
        << QStringList{"--frame-stats", "--version"} << ""
        << "version";
}

void TstProgramOptions::infoOptionsPrintAndExitWithoutADisplay() {
    QFETCH(QStringList, args);
    QFETCH(QString, platform);
    QFETCH(QString, printed);
    const TRun run = RunEditor(args, platform);
    // Checked before the exit code, so that a failed run reports what the editor wrote.
    QVERIFY2(run.Err.isEmpty(), run.Err.constData());
    QCOMPARE(run.ExitCode, 0);
    if (printed == QLatin1String("version")) {
        // The whole output must match, newline included.
        QCOMPARE(run.Out, QByteArray("kestrel " KESTREL_VERSION "\n"));
        return;
    }
    const QString out = QString::fromUtf8(run.Out);
    // Only the first line is compared in full; of the rest, the parts below must be present.
    QVERIFY2(out.startsWith(QLatin1String("Usage: kestrel [--frame-stats] [FILE]\n")),
             qPrintable(out));
    // The map argument, the options and the environment the editor reads.
    for (const char* part : {"  FILE ", "  --frame-stats ", "  -h, --help ", "  --version ",
                             "  XDG_CONFIG_HOME ", "  XDG_DATA_HOME ", "  PATH ", "QT_QPA_PLATFORM",
                             "  KESTREL_RUN_ACTIONS\n", "  KESTREL_EXIT_AFTER_FIRST_PAINT\n"})
        QVERIFY2(out.contains(QLatin1String(part)), part);
}

// Without a GUI application the test itself needs no display either; QProcess is content with the
// core one.
QTEST_GUILESS_MAIN(TstProgramOptions)
#include "tst_ProgramOptions.moc"
