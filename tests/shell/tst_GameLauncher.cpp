// Starting the game: the program and its two arguments, wine for a program
// that cannot run here directly.
#include "GameLauncher.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstGameLauncher : public QObject {
    Q_OBJECT
private slots:
    void gameProgramLiesInTheGameFolder_data();
    void gameProgramLiesInTheGameFolder();
    void gameCommand_data();
    void gameCommand();
};

void TstGameLauncher::gameProgramLiesInTheGameFolder_data() {
    QTest::addColumn<QString>("qzrPath");
    QTest::addColumn<QString>("program");
    QTest::newRow("trailing separator") << "/games/qzr/"
                                        << "/games/qzr/qzr.exe";
    QTest::newRow("no separator") << "/games/qzr"
                                  << "/games/qzr/qzr.exe";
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
    QTest::addColumn<QStringList>("tail");
    QTest::newRow("native program") << true << "/usr/bin/wine"
                                    << "dm2.mapa" << false << QStringList{"map", "dm2.mapa"};
    QTest::newRow("windows program with wine")
        << false << "/usr/bin/wine"
        << "dm2.mapa" << true << QStringList{"map", "dm2.mapa"};
    QTest::newRow("windows program without wine")
        << false << ""
        << "dm2.mapa" << false << QStringList{"map", "dm2.mapa"};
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
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    const TGameCommand command = GameCommand(program, mapName, wine);
    if (throughWine) {
        QCOMPARE(command.Program, wine);
        QCOMPARE(command.Arguments, QStringList{program} + tail);
    } else {
        QCOMPARE(command.Program, program);
        QCOMPARE(command.Arguments, tail);
    }
}

QTEST_MAIN(TstGameLauncher)
#include "tst_GameLauncher.moc"
