// Two editors on one map: the real editor runs in a child process beside a
// window of this one, on the same file. A save over a file the other editor
// wrote meanwhile asks first; opening a file that the other editor holds
// with unsaved changes says so first.
#include "Autosaver.h"
#include "MapFile.h"
#include "ShellFixture.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace kestrel;

namespace {

// Title checks append a path or NEW to this prefix, and a final "*" when the window holds unsaved
// changes.
const QString Caption = QStringLiteral("QZR Kestrel Pro 0.60 SE - ");

// Replaces whatever the file held. QFile creates no folders, so the caller must have made the
// parent folder first. A failed open is silent and shows up as a later check that fails.
void WriteText(const QString& file, const QByteArray& text) {
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
}

// The brick at (0, 0) and the object count of a map file; -1, -1 when it
// cannot be read.
QPair<int, int> OnDisk(const QString& file) {
    TMap map;
    // LoadMapFile returns 0 on success. A file caught half written while the child saves counts as
    // unreadable, and the polling callers simply try again.
    if (!QFileInfo(file).isFile() || LoadMapFile(map, file) != 0)
        return {-1, -1};
    // The pair tells the two editors' work apart: (54, 0) is the other editor's filled border
    // without objects, (0, 1) is this window's one added object with no border.
    return {map.GetBrick(0, 0), map.ObjectCount()};
}

// Waits up to 8 seconds until every queued answer was used and no modal widget is open. It fails
// both ways: a box nobody answers stays open, and an answer whose box never came stays queued.
bool Settled(TShellFixture& fx) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 8000) {
        // Waiting comes before the check so that the event loop runs at least once. With an empty
        // queue, a box about to open would otherwise be missed.
        QTest::qWait(20);
        if (fx.ModalAnswers.isEmpty() && !QApplication::activeModalWidget())
            return true;
    }
    return false;
}

// The editor program on a file, with folders of its own, running the
// actions named (object names, comma-separated) once it shows.
class TChildEditor {
public:
    // Starts the program without waiting for it, so callers check waitForStarted() themselves. The
    // folder is the same for each child of a fixture, so two children in one test would share
    // settings and recovery files.
    TChildEditor(TShellFixture& fx, const QString& file, const QString& actions,
                 const QByteArray& settings = {})
        : Root(fx.Path(QStringLiteral("child"))) {
        const QString config = Root + QStringLiteral("/config");
        QDir().mkpath(config + QStringLiteral("/qzr"));
        QDir().mkpath(Root + QStringLiteral("/home"));
        // The settings have to be on disk before the process starts. With empty settings no file
        // is written and the child runs on its defaults.
        if (!settings.isEmpty())
            WriteText(config + QStringLiteral("/qzr/editor.ini"), settings);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // RecoveryFolder() below spells out the path that follows from this variable; the two must
        // change together.
        env.insert(QStringLiteral("XDG_DATA_HOME"), Root + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("HOME"), Root + QStringLiteral("/home"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("KESTREL_RUN_ACTIONS"), actions);
        Process.setProcessEnvironment(env);
        Process.start(QStringLiteral(KESTREL_BIN_DIR "/kestrel"), {file});
    }
    // Kills the child and waits until it is gone. Both tests declare the child after the fixture,
    // so it ends before the fixture and its folder are torn down.
    ~TChildEditor() {
        Process.kill();
        Process.waitForFinished();
    }
    TChildEditor(const TChildEditor&) = delete;
    TChildEditor& operator=(const TChildEditor&) = delete;

    QString RecoveryFolder() const { return Root + QStringLiteral("/data/qzr/editor/recovery"); }
    // The map paths its recovery notes name.
    QStringList NotedMaps() const {
        // A missing folder gives an empty list, so "empty" can also mean that the child has not
        // got that far yet. A note that does not parse adds an empty string, which makes a
        // comparison with the expected path fail and be retried.
        QStringList paths;
        const QDir folder(RecoveryFolder());
        for (const QString& note : folder.entryList({QStringLiteral("*.info")}, QDir::Files)) {
            QFile f(folder.filePath(note));
            if (f.open(QIODevice::ReadOnly))
                paths << QJsonDocument::fromJson(f.readAll())
                             .object()
                             .value(QStringLiteral("path"))
                             .toString();
        }
        return paths;
    }

    QString Root;
    QProcess Process;
};

} // namespace

// Qt Test pairs the slots by name: a slot ending in _data fills a table, and the slot without that
// ending runs once per row, reading the row with QFETCH. The last test has no table and runs once.
class TstTwoEditors : public QObject {
    Q_OBJECT
private slots:
    void savingOverAFileChangedMeanwhileAsksFirst_data();
    void savingOverAFileChangedMeanwhileAsksFirst();
    void openingAFileHeldWithUnsavedChangesSaysSo_data();
    void openingAFileHeldWithUnsavedChangesSaysSo();
    void aRestoredCopyAsksWhenTheFileChangedSinceItsEditorOpenedIt();
};

void TstTwoEditors::savingOverAFileChangedMeanwhileAsksFirst_data() {
    QTest::addColumn<bool>("otherEditor");
    QTest::addColumn<QString>("answer");
    // An empty answer stands for "no box expected". This row shows that a plain save stays silent,
    // so the question in the other rows is due to the other editor's write.
    QTest::newRow("nobody else wrote it: no question") << false << "";
    QTest::newRow("Overwrite") << true << "Overwrite";
    QTest::newRow("Save As") << true << "Save As\u2026";
    QTest::newRow("Cancel") << true << "Cancel";
    QTest::newRow("Escape") << true << "Escape";
}

// This window opens the map and adds an object; the other editor then fills
// the border and saves; then this window saves.
void TstTwoEditors::savingOverAFileChangedMeanwhileAsksFirst() {
    QFETCH(bool, otherEditor);
    QFETCH(QString, answer);
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("shared.mapa"));
    const QString other = fx.Path(QStringLiteral("other.mapa"));
    // The window has to open the map before the child starts: the question depends on the file
    // having changed since this opening.
    TMainWindow& form = fx.MakeShown(QStringList{file});
    form.Action(TCmd::AddButton)->trigger();
    std::unique_ptr<TChildEditor> child;
    if (otherEditor) {
        // The actions run in this order, fill then save. Autosave is off, so the child's only
        // writing that matters here is its save of the map.
        child = std::make_unique<TChildEditor>(fx, file, QStringLiteral("FillBorderAct,SaveAct"),
                                               "[General]\nAutosaveSeconds=0\n");
        QVERIFY(child->Process.waitForStarted());
        // Waits until the child's save has reached the disk. If this window saved first, there
        // would be nothing to ask about.
        QTRY_COMPARE_WITH_TIMEOUT(OnDisk(file), qMakePair(54, 0), 20000);
    }
    // Queued before the command that brings up the box. The Save As button leads on to a file
    // dialog, whose path comes from the separate queue, Answers.
    if (!answer.isEmpty())
        fx.ModalAnswers << AnswerBox(answer);
    if (answer.startsWith(QLatin1String("Save As")))
        fx.Answers << other;
    form.Action(TCmd::Save)->trigger();
    QVERIFY(Settled(fx));
    QVERIFY(fx.Messages.isEmpty());

    if (!otherEditor) {
        QVERIFY(fx.ModalsSeen.isEmpty());
        QCOMPARE(OnDisk(file), qMakePair(0, 1));
        return;
    }
    // The count is checked before first() is used, which needs a non-empty list.
    QCOMPARE(fx.ModalsSeen.size(), 1);
    const TModalSeen& q = fx.ModalsSeen.first();
    QCOMPARE(q.Title, QStringLiteral("QZR Kestrel"));
    QCOMPARE(q.Text, QStringLiteral("shared.mapa was changed by another program since it was "
                                    "opened. Overwrite it?"));
    // The expected names stand in alphabetical order, so a new button has to be inserted at its
    // sorted place.
    QCOMPARE(q.Buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Overwrite"),
                                     QStringLiteral("Save As\u2026")}));
    QCOMPARE(q.Default, QStringLiteral("Save As\u2026"));
    QCOMPARE(q.Escape, QStringLiteral("Cancel"));
    if (answer == QLatin1String("Overwrite")) {
        // The file is replaced as a whole, not merged: the border brick 54 is back to 0 and this
        // window's object is there.
        QCOMPARE(OnDisk(file), qMakePair(0, 1));
        QCOMPARE(form.windowTitle(), Caption + file);
        // Written here now: the next save asks nothing.
        form.Action(TCmd::AddButton)->trigger();
        form.Action(TCmd::Save)->trigger();
        QVERIFY(Settled(fx));
        QCOMPARE(fx.ModalsSeen.size(), 1);
        QCOMPARE(OnDisk(file), qMakePair(0, 2));
        return;
    }
    // The other editor's work stays in the file.
    QCOMPARE(OnDisk(file), qMakePair(54, 0));
    // Save As moves the window to the new file, unmodified. Cancel and Escape both take the other
    // branch, where the title keeps the old path and its "*".
    if (answer.startsWith(QLatin1String("Save As"))) {
        QCOMPARE(fx.DialogCalls.size(), 1);
        QCOMPARE(fx.DialogCalls.first().Name, QStringLiteral("SaveAsDialog"));
        QCOMPARE(OnDisk(other), qMakePair(0, 1));
        QCOMPARE(form.windowTitle(), Caption + other);
    } else {
        QVERIFY(fx.DialogCalls.isEmpty());
        QCOMPARE(form.windowTitle(), Caption + file + QLatin1Char('*'));
    }
}

void TstTwoEditors::openingAFileHeldWithUnsavedChangesSaysSo_data() {
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("answer");
    QTest::newRow("modified there, Open") << "FillBorderAct"
                                          << "Open";
    QTest::newRow("modified there, Cancel") << "FillBorderAct"
                                            << "Cancel";
    // Once saved, the other editor holds nothing that could be lost, so opening the map raises no
    // question.
    QTest::newRow("saved there: no question") << "FillBorderAct,SaveAct"
                                              << "";
}

// The other editor opens the map and fills its border; this window, using
// the same recovery folder, then opens the map.
void TstTwoEditors::openingAFileHeldWithUnsavedChangesSaysSo() {
    QFETCH(QString, actions);
    QFETCH(QString, answer);
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("held.mapa"));
    // No settings are passed: the test waits for the child's recovery note, which does not depend
    // on a short autosave interval.
    TChildEditor child(fx, file, actions);
    QVERIFY(child.Process.waitForStarted());
    if (answer.isEmpty()) {
        // The save is awaited before the empty note list. The list is also empty before the child
        // has opened the map, so checking it alone could pass too early.
        QTRY_COMPARE_WITH_TIMEOUT(OnDisk(file), qMakePair(54, 0), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(child.NotedMaps().isEmpty(), 5000);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(child.NotedMaps(), QStringList{file}, 20000);
    }
    TMainWindowOptions options = fx.Options();
    options.RecoveryFolder = child.RecoveryFolder();
    TMainWindow& form = fx.Make(options);
    QVERIFY(Settled(fx));
    QVERIFY(fx.ModalsSeen.isEmpty()); // the running editor's work is not offered
    // Queued only after start-up has settled, so that a question asked at start-up could not use
    // up this answer.
    if (!answer.isEmpty())
        fx.ModalAnswers << AnswerBox(answer);
    fx.Answers << file;
    form.Action(TCmd::Open)->trigger();
    QVERIFY(Settled(fx));
    QVERIFY(fx.Messages.isEmpty());
    // True for the row without a question as well, since the map then opens at once.
    const bool opened = answer != QLatin1String("Cancel");
    QCOMPARE(form.windowTitle(), opened ? Caption + file : Caption + QStringLiteral("NEW"));
    if (answer.isEmpty()) {
        QVERIFY(fx.ModalsSeen.isEmpty());
        return;
    }
    QCOMPARE(fx.ModalsSeen.size(), 1);
    const TModalSeen& q = fx.ModalsSeen.first();
    QCOMPARE(q.Text, QStringLiteral("held.mapa is open with unsaved changes in another QZR "
                                    "Kestrel. Open it anyway?"));
    QCOMPARE(q.Buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Open")}));
    QCOMPARE(q.Default, QStringLiteral("Open"));
    QCOMPARE(q.Escape, QStringLiteral("Cancel"));
}

// The lost editor had the file as it was first; the file changed after the
// crash. Restored, the copy's save asks before replacing the new file.
void TstTwoEditors::aRestoredCopyAsksWhenTheFileChangedSinceItsEditorOpenedIt() {
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("lost.mapa"));
    // Taken before the file is changed below and handed to the autosaver as the state its editor
    // had opened. A stamp taken after the change would match the new file, and the save would have
    // nothing to ask.
    const TFileStamp opened = TFileStamp::Of(file);
    auto edited = std::make_shared<TMap>();
    edited->Resize(30, 20);
    edited->AddObject()->SetKind(2);
    {
        // The scope ends the autosaver but leaves its copy in the folder, as a lost editor would.
        // The window made later can then offer it.
        TAutosaver lost(fx.RecoveryFolder());
        lost.Write(edited, file, opened);
    }
    // A border and no object, so (54, 0) on disk at the end can only be this map and not the
    // restored copy, which has one object.
    TMap changed;
    changed.Resize(30, 20);
    changed.FillBorder(54);
    SaveMapFile(changed, file);
    fx.ModalAnswers << AnswerBox(QStringLiteral("Restore"));
    TMainWindow& form = fx.Make();
    QVERIFY(Settled(fx));
    QCOMPARE(form.windowTitle(), Caption + file + QLatin1Char('*'));
    fx.ModalAnswers << AnswerBox(QStringLiteral("Cancel"));
    form.Action(TCmd::Save)->trigger();
    QVERIFY(Settled(fx));
    // The first box was the offer to restore at start-up, the second is the question about
    // overwriting.
    QCOMPARE(fx.ModalsSeen.size(), 2);
    QCOMPARE(fx.ModalsSeen[1].Text, QStringLiteral("lost.mapa was changed by another program "
                                                   "since it was opened. Overwrite it?"));
    QCOMPARE(OnDisk(file), qMakePair(54, 0));
}

// Supplies main() with an application object. The .moc file is included below because the Q_OBJECT
// class is declared in this .cpp and not in a header.
QTEST_MAIN(TstTwoEditors)
#include "tst_TwoEditors.moc"
