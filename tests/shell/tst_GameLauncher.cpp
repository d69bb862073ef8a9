// Starting the game: the program and its two arguments, wine for a program
// that cannot run here directly, the folder it runs in.
#include "GameLauncher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;

// Follows the start of the game from its folder to a running process: finding the program,
// building the command, trying it with and without wine, and running a program in a given folder.
// The files it needs are made in temporary folders. StartGame takes its starter as an argument, so
// one case passes a lambda that counts tries and runs nothing, while another passes the real
// StartDetached to get the system's own error.
class TstGameLauncher : public QObject {
    Q_OBJECT
private slots:
    void gameProgramLiesInTheGameFolder_data();
    void gameProgramLiesInTheGameFolder();
    void gameCommand_data();
    void gameCommand();
    void gameProgramIsFoundWhateverItsLetterCase_data();
    void gameProgramIsFoundWhateverItsLetterCase();
    void startGameGivesTheReasonWhenNothingStarted_data();
    void startGameGivesTheReasonWhenNothingStarted();
    void realStartOfAFileThatIsNoProgramSaysWhy();
    void startInAFolderRunsThere();
};

void TstGameLauncher::gameProgramLiesInTheGameFolder_data() {
    QTest::addColumn<QString>("qzrPath");
    QTest::addColumn<QString>("program");
    QTest::newRow("trailing separator") << "/games/qzr/"
                                        << "/games/qzr/qzr.exe";
    QTest::newRow("no separator") << "/games/qzr"
                                  << "/games/qzr/qzr.exe";
    // The separator is added to an empty folder too, which makes the path one in the root.
    QTest::newRow("empty folder") << ""
                                  << "/qzr.exe";
}

void TstGameLauncher::gameProgramLiesInTheGameFolder() {
    QFETCH(QString, qzrPath);
    QFETCH(QString, program);
    QCOMPARE(GameProgramPath(qzrPath), program);
}

void TstGameLauncher::gameCommand_data() {
    QTest::addColumn<bool>("executable");
    QTest::addColumn<QString>("wine");
    QTest::addColumn<QString>("mapName");
    QTest::addColumn<bool>("throughWine");
    // What the game itself receives; when wine runs it, the program's path goes in front of these.
    QTest::addColumn<QStringList>("tail");
    QTest::newRow("native program") << true << "/usr/bin/wine"
                                    << "dm2.mapa" << false << QStringList{"map", "dm2.mapa"};
    QTest::newRow("windows program with wine")
        << false << "/usr/bin/wine"
        << "dm2.mapa" << true << QStringList{"map", "dm2.mapa"};
    // Without wine the program stays the command although it cannot be executed, so the failure
    // comes at the start and not here.
    QTest::newRow("windows program without wine")
        << false << ""
        << "dm2.mapa" << false << QStringList{"map", "dm2.mapa"};
    // An empty map name leaves its argument out instead of passing an empty string.
    QTest::newRow("no map yet") << true << ""
                                << "" << false << QStringList{"map"};
    QTest::newRow("name with spaces stays one argument")
        << true << ""
        << "my map.mapa" << false << QStringList{"map", "my map.mapa"};
}

void TstGameLauncher::gameCommand() {
    QFETCH(bool, executable);
    QFETCH(QString, wine);
    QFETCH(QString, mapName);
    QFETCH(bool, throughWine);
    QFETCH(QStringList, tail);
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("qzr.exe"));
    QFile file(program);
    // Opening for writing creates the file. It can stay empty, since the command is built here and
    // not run.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // A file newly made by QFile has no execute bit, so the other rows need no change.
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    const TGameCommand command = GameCommand(program, mapName, wine);
    if (throughWine) {
        QCOMPARE(command.Program, wine);
        // For the wine row this is the path of qzr.exe, then "map", then "dm2.mapa".
        QCOMPARE(command.Arguments, QStringList{program} + tail);
    } else {
        QCOMPARE(command.Program, program);
        QCOMPARE(command.Arguments, tail);
    }
}

void TstGameLauncher::gameProgramIsFoundWhateverItsLetterCase_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("found"); // the name GameProgramPath gives when none fits
    QTest::newRow("qzr.exe") << QStringList{"qzr.exe"} << "qzr.exe";
    QTest::newRow("QZR.EXE") << QStringList{"QZR.EXE"} << "QZR.EXE";
    QTest::newRow("Qzr.Exe") << QStringList{"Qzr.Exe"} << "Qzr.Exe";
    // Needs a file system that tells letter case apart; elsewhere both names would be the same
    // file.
    QTest::newRow("the exact name first") << QStringList{"QZR.EXE", "qzr.exe"} << "qzr.exe";
    // The two names catch a search that compares just the base name or just the ending. With no
    // match the result falls back to "qzr.exe".
    QTest::newRow("other programs only") << QStringList{"qzr.bat", "xqzr.exe"} << "qzr.exe";
    // The closing slash tells the test to make a folder, which must not be taken for the program
    // although its name fits.
    QTest::newRow("a folder called QZR.EXE") << QStringList{"QZR.EXE/"} << "qzr.exe";
}

void TstGameLauncher::gameProgramIsFoundWhateverItsLetterCase() {
    QFETCH(QStringList, files);
    QFETCH(QString, found);
    QTemporaryDir dir;
    for (const QString& name : files) {
        if (name.endsWith(u'/')) {
            QVERIFY(QDir(dir.path()).mkdir(name.chopped(1)));
            continue;
        }
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(FindGameProgram(dir.path() + u'/'), dir.filePath(found));
}

void TstGameLauncher::startGameGivesTheReasonWhenNothingStarted_data() {
    QTest::addColumn<QList<bool>>("answers"); // what each try of the starter gives
    QTest::addColumn<QString>("wine");
    QTest::addColumn<int>("tries");
    QTest::addColumn<bool>("reason");
    QTest::newRow("started") << QList<bool>{true} << "/usr/bin/wine" << 1 << false;
    QTest::newRow("started with wine") << QList<bool>{false, true} << "/usr/bin/wine" << 2 << false;
    QTest::newRow("neither") << QList<bool>{false, false} << "/usr/bin/wine" << 2 << true;
    QTest::newRow("no wine") << QList<bool>{false} << "" << 1 << true;
}

// The lambda ignores the program and arguments it is given, so this case checks how many tries are
// made and whether a reason comes back, not what is started.
void TstGameLauncher::startGameGivesTheReasonWhenNothingStarted() {
    QFETCH(QList<bool>, answers);
    QFETCH(QString, wine);
    QFETCH(int, tries);
    QFETCH(bool, reason);
    const QString program = QStringLiteral("/games/qzr.exe");
    // Counts the tries and picks the answer for each. Past the end of the list value() gives
    // false, so one try too many shows up as a wrong count and not as a crash.
    int n = 0;
    const QString why =
        StartGame({program, {"map"}}, program, wine,
                  [&](const QString&, const QStringList&) { return answers.value(n++); });
    QCOMPARE(n, tries);
    QCOMPARE(!why.isEmpty(), reason);
}

// The system's own reason reaches the message.
void TstGameLauncher::realStartOfAFileThatIsNoProgramSaysWhy() {
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("qzr.exe"));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(!StartDetached(program, {}));
    QVERIFY(!LastStartError().isEmpty());
    // An empty wine path leaves no second try, so the text returned has to be the error of the one
    // failed start, unchanged.
    QCOMPARE(StartGame({program, {}}, program, QString(), &StartDetached), LastStartError());
}

void TstGameLauncher::startInAFolderRunsThere() {
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("cwd.txt"));
    // The shell writes to cwd.tmp and renames it once pwd has succeeded, so cwd.txt appears with
    // its content complete and can be read as soon as it exists.
    QVERIFY(StartDetachedIn(
        dir.path(), QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("pwd -P > cwd.tmp && mv cwd.tmp cwd.txt")}));
    // A detached process cannot be waited for, so the file is polled for up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 10000);
    QFile f(record);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Both sides have symbolic links resolved, by pwd -P and by canonicalFilePath, so a temporary
    // folder reached through a link still compares equal. Trimming removes the line break pwd
    // prints.
    QCOMPARE(QString::fromUtf8(f.readAll()).trimmed(), QFileInfo(dir.path()).canonicalFilePath());
}

QTEST_MAIN(TstGameLauncher)
#include "tst_GameLauncher.moc"
