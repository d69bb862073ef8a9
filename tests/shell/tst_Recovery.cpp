// Recovery copies through the window and its real boxes, from recovery
// folders crafted here: a copy restored at a start with its own file on the
// command line, a damaged copy or note, a lock that names no process, and
// a recovery folder that cannot be written.
#include "Autosaver.h"
#include "MapFile.h"
#include "ShellFixture.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

using namespace kestrel;

namespace {

const QString Caption = QStringLiteral("QZR Kestrel Pro 0.60 SE - ");

QStringList RecoveryFiles(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

int ObjectsOnDisk(const QString& file) {
    TMap map;
    return QFileInfo(file).isFile() && LoadMapFile(map, file) == 0 ? map.ObjectCount() : -1;
}

bool Settled(TShellFixture& fx) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 8000) {
        QTest::qWait(20);
        if (fx.ModalAnswers.isEmpty() && !QApplication::activeModalWidget())
            return true;
    }
    return false;
}

// A copy of a map with `objects` objects for `mapPath`, left in the folder
// by an editor that then ended without cleaning up; its copy file.
QString LeaveCopy(const QString& folder, const QString& mapPath, int objects) {
    auto edited = std::make_shared<TMap>();
    edited->Resize(30, 20);
    for (int i = 0; i < objects; ++i)
        edited->AddObject()->Kind = 2;
    TAutosaver lost(folder);
    lost.Write(edited, mapPath);
    lost.WaitForWrites();
    return lost.CopyFile();
}

} // namespace

class TstRecovery : public QObject {
    Q_OBJECT
private slots:
    void aCopyOfTheCommandLinesFileIsTheResult_data();
    void aCopyOfTheCommandLinesFileIsTheResult();
};

void TstRecovery::aCopyOfTheCommandLinesFileIsTheResult_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("objects");
    QTest::newRow("Restore: the copy, nothing more asked") << "Restore" << 3;
    QTest::newRow("Discard: the file as it is") << "Discard" << 0;
}

// A double click on the map after a crash: the editor starts with the file
// on its command line, and the copy left is the same file's.
void TstRecovery::aCopyOfTheCommandLinesFileIsTheResult() {
    QFETCH(QString, answer);
    QFETCH(int, objects);
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("clicked.mapa"));
    LeaveCopy(fx.RecoveryFolder(), file, 3);
    fx.ModalAnswers << AnswerBox(answer);
    TMainWindow& form = fx.Make(QStringList{file});
    QVERIFY(Settled(fx));
    QCOMPARE(fx.ModalsSeen.size(), 1);
    QVERIFY(fx.ModalsSeen[0].Text.startsWith(
        QLatin1String("QZR Kestrel found unsaved changes to clicked.mapa from ")));
    QVERIFY(fx.Messages.isEmpty());
    QCOMPARE(form.Editor().Map.ObjectCount(), objects);
    const bool restored = objects > 0;
    QCOMPARE(form.IsModified(), restored);
    QCOMPARE(form.windowTitle(), Caption + file + (restored ? "*" : ""));
    QCOMPARE(ObjectsOnDisk(file), 0);
    if (restored) {
        form.Action(TCmd::Save)->trigger();
        QVERIFY(Settled(fx));
        QCOMPARE(fx.ModalsSeen.size(), 1);
        QCOMPARE(ObjectsOnDisk(file), 3);
    }
    QVERIFY(RecoveryFiles(fx.RecoveryFolder()).isEmpty());
}

QTEST_MAIN(TstRecovery)
#include "tst_Recovery.moc"
