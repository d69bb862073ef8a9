// Recovery copies through the window and its real boxes, from recovery
// folders crafted here: a copy restored at a start with its own file on the
// command line, a damaged copy or note, a lock that names no process, and
// a recovery folder that cannot be written.
#include "../files/SmallDisk.h"
#include "Autosaver.h"
#include "MapFile.h"
#include "ShellFixture.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

using namespace kestrel;

namespace {

// The start of the window title. The tests add the file's path, with a star when the map is
// modified, or NEW for a map without a file.
const QString Caption = QStringLiteral("QZR Kestrel Pro 0.60 SE - ");

// Opening for writing empties the file first, so a shorter text leaves nothing of the old content
// behind.
void WriteText(const QString& file, const QByteArray& text) {
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
}

// A file that cannot be opened gives the same empty result as an empty one.
QByteArray ReadBytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Takes off the copy's five-character ending: the copy, its note and its lock share one base name
// and differ in what follows.
QString NoteOf(const QString& copyFile) {
    return copyFile.chopped(5) + QStringLiteral(".info");
}

// Spoils a copy or its note the way a crash or a disk can.
void Spoil(const QString& how, const QString& copyFile) {
    const QByteArray bytes = ReadBytes(copyFile);
    if (how == QLatin1String("cut short")) {
        WriteText(copyFile, bytes.left(bytes.size() / 2));
    } else if (how == QLatin1String("a bit flipped")) {
        QByteArray flipped = bytes;
        // One bit in the tenth byte from the end. The size stays the same, so a check of the size
        // alone would not notice; the checksum has to.
        flipped[flipped.size() - 10] = char(flipped[flipped.size() - 10] ^ 0x10);
        WriteText(copyFile, flipped);
    } else if (how == QLatin1String("no checksum")) {
        // The note stays valid JSON and still tells which map the copy is for. Only what the copy
        // could be checked against is gone.
        QJsonObject note = QJsonDocument::fromJson(ReadBytes(NoteOf(copyFile))).object();
        note.remove(QStringLiteral("copySize"));
        note.remove(QStringLiteral("copyHash"));
        WriteText(NoteOf(copyFile), QJsonDocument(note).toJson());
    } else if (how == QLatin1String("a damaged note")) {
        // Ends in the middle of a string, so it cannot be parsed as JSON.
        WriteText(NoteOf(copyFile), "{\"path\": \"/maps/cu");
    } else if (how == QLatin1String("a folder instead")) {
        // The file must go first, as a folder cannot be made under a name that is taken. A folder
        // cannot be read as a file, which gives the "cannot be read" case instead of the damaged
        // one.
        QFile::remove(copyFile);
        QDir().mkpath(copyFile);
    }
}

// Names sorted, so two listings can be compared directly. A folder that doesn't exist gives an
// empty list too.
QStringList RecoveryFiles(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// -1 stands for a missing file or one that doesn't load, to tell it from a sound map with 0
// objects.
int ObjectsOnDisk(const QString& file) {
    TMap map;
    return QFileInfo(file).isFile() && LoadMapFile(map, file) == 0 ? map.ObjectCount() : -1;
}

bool Settled(TShellFixture& fx) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 8000) {
        // The wait comes before the first check, so a box that opens from the event loop after the
        // start gets its chance. Where no box is expected the queue is empty already, and the
        // function returns after this one wait.
        QTest::qWait(20);
        // All queued answers have been used and no box is left open. A box without an answer, or
        // an answer without its box, runs into the 8 s limit.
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
        edited->AddObject()->SetKind(2);
    TAutosaver lost(folder);
    lost.Write(edited, mapPath);
    // The writes are done in the background; after this call the copy and its note are on the disk
    // for the test to spoil or list.
    lost.WaitForWrites();
    // The files outlive this autosaver: the tests find the copy and the note still there
    // afterwards.
    return lost.CopyFile();
}

} // namespace

// Each test prepares the recovery folder, queues the answers, and only then makes the window,
// since the question comes at the start. Settled() waits until the boxes are dealt with.
// ModalsSeen then tells which questions were asked, Messages what was merely said, and the list of
// files in the folder what the editor left or removed.
class TstRecovery : public QObject {
    Q_OBJECT
private slots:
    void aCopyOfTheCommandLinesFileIsTheResult_data();
    void aCopyOfTheCommandLinesFileIsTheResult();
    void aDamagedCopyIsNeverRestored_data();
    void aDamagedCopyIsNeverRestored();
    void aCopyDamagedAfterTheOfferIsNotRestored_data();
    void aCopyDamagedAfterTheOfferIsNotRestored();
    void aLockThatNamesNoProcessIsStale_data();
    void aLockThatNamesNoProcessIsStale();
    void anAutosaveThatFailsSaysSo_data();
    void anAutosaveThatFailsSaysSo();
};

void TstRecovery::aCopyOfTheCommandLinesFileIsTheResult_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("objects");
    // The copy has 3 objects and the file on the disk none, so the count alone tells which of the
    // two ended up in the window.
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
    // One question in all: restoring a copy of the file already open must not ask again about that
    // file.
    QCOMPARE(fx.ModalsSeen.size(), 1);
    QVERIFY(fx.ModalsSeen[0].Text.startsWith(
        QLatin1String("QZR Kestrel found unsaved changes to clicked.mapa from ")));
    QVERIFY(fx.Messages.isEmpty());
    QCOMPARE(form.Editor().Map.ObjectCount(), objects);
    const bool restored = objects > 0;
    QCOMPARE(form.IsModified(), restored);
    QCOMPARE(form.windowTitle(), Caption + file + (restored ? "*" : ""));
    // Restoring changes the map in the window and leaves the file on the disk as it was until
    // Save.
    QCOMPARE(ObjectsOnDisk(file), 0);
    if (restored) {
        form.Action(TCmd::Save)->trigger();
        QVERIFY(Settled(fx));
        QCOMPARE(fx.ModalsSeen.size(), 1);
        QCOMPARE(ObjectsOnDisk(file), 3);
    }
    // Empty on both ways: after Discard, and after the restored map was saved.
    QVERIFY(RecoveryFiles(fx.RecoveryFolder()).isEmpty());
}

void TstRecovery::aDamagedCopyIsNeverRestored_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("answer");
    QTest::newRow("cut short, Discard") << "cut short"
                                        << "Discard";
    QTest::newRow("cut short, Keep for later") << "cut short"
                                               << "Keep for later";
    // Escape must come to the same as "Keep for later", so a box closed in haste loses nothing.
    QTest::newRow("cut short, Escape") << "cut short"
                                       << "Escape";
    QTest::newRow("a bit flipped") << "a bit flipped"
                                   << "Discard";
    QTest::newRow("a note without size and checksum") << "no checksum"
                                                      << "Discard";
    QTest::newRow("a note that cannot be read") << "a damaged note"
                                                << "Discard";
}

// A copy with fifteen objects and a palette, spoiled; the editor says it
// is damaged, never restores it, and discards it or keeps it for the next
// start.
void TstRecovery::aDamagedCopyIsNeverRestored() {
    QFETCH(QString, damage);
    QFETCH(QString, answer);
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("cut.mapa"));
    const QString copy = LeaveCopy(fx.RecoveryFolder(), file, 15);
    Spoil(damage, copy);
    // Taken after the damage, to compare with what is there once the copy has been kept.
    const QStringList left = RecoveryFiles(fx.RecoveryFolder());
    QCOMPARE(left.size(), 2); // the copy and its note
    fx.ModalAnswers << AnswerBox(answer);
    {
        TMainWindow& form = fx.Make();
        QVERIFY(Settled(fx));
        QCOMPARE(fx.ModalsSeen.size(), 1);
        const TModalSeen& q = fx.ModalsSeen.first();
        // The map's name is in the note. When the note cannot be read the message names the note
        // file itself.
        const QString name = damage == QLatin1String("a damaged note")
                                 ? QDir::toNativeSeparators(NoteOf(copy))
                                 : QStringLiteral("cut.mapa");
        QCOMPARE(q.Text, QStringLiteral("The recovery copy of %1 is damaged.").arg(name));
        QCOMPARE(q.Buttons,
                 (QStringList{QStringLiteral("Discard"), QStringLiteral("Keep for later")}));
        // Neither Enter nor Escape may throw the copy away; that takes a deliberate Discard.
        QCOMPARE(q.Default, QStringLiteral("Keep for later"));
        QCOMPARE(q.Escape, QStringLiteral("Keep for later"));
        QVERIFY(fx.Messages.isEmpty());
        QCOMPARE(form.Editor().Map.ObjectCount(), 0);
        QVERIFY(!form.IsModified());
        // Nothing was opened in the copy's place either: the window has a new, empty map.
        QCOMPARE(form.windowTitle(), Caption + QStringLiteral("NEW"));
    }
    // The window is destroyed before the folder is looked at, so whatever it does with the files
    // when it ends is covered too.
    fx.Form.reset();
    if (answer == QLatin1String("Discard")) {
        QVERIFY(RecoveryFiles(fx.RecoveryFolder()).isEmpty());
        return;
    }
    // Kept, it is there at the next start, and said to be damaged again.
    QCOMPARE(RecoveryFiles(fx.RecoveryFolder()), left);
    fx.ModalAnswers << AnswerBox(QStringLiteral("Discard"));
    fx.Make();
    QVERIFY(Settled(fx));
    // The fixture goes on counting over both windows, so the question of the second start is
    // number 2.
    QCOMPARE(fx.ModalsSeen.size(), 2);
    QCOMPARE(fx.ModalsSeen[1].Text, fx.ModalsSeen[0].Text);
    QVERIFY(RecoveryFiles(fx.RecoveryFolder()).isEmpty());
}

void TstRecovery::aCopyDamagedAfterTheOfferIsNotRestored_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    QTest::newRow("cut short") << "cut short"
                               << "Message: The recovery copy of late.mapa is damaged.";
    // The system's own reason follows the colon, so the test compares the start of the message
    // only.
    QTest::newRow("unreadable") << "a folder instead"
                                << "Error: The recovery copy of late.mapa cannot be read: ";
}

// The copy was sound when offered and is spoiled before Restore is pressed.
void TstRecovery::aCopyDamagedAfterTheOfferIsNotRestored() {
    QFETCH(QString, damage);
    QFETCH(QString, message);
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("late.mapa"));
    const QString copy = LeaveCopy(fx.RecoveryFolder(), file, 15);
    const TModalAnswer restore = AnswerBox(QStringLiteral("Restore"));
    // Runs while the question is on the screen: the editor has already found the copy sound and
    // offered it. The spoiling comes first and then the press on Restore, so the copy has to be
    // checked again when it is read. The captured locals are still alive then, as Settled() waits
    // for the handler.
    fx.ModalAnswers << [&](QWidget* box) {
        Spoil(damage, copy);
        restore(box);
    };
    TMainWindow& form = fx.Make();
    QVERIFY(Settled(fx));
    QCOMPARE(fx.ModalsSeen.size(), 1);
    QVERIFY(fx.ModalsSeen[0].Text.contains(QLatin1String("Restore them?")));
    QCOMPARE(fx.Messages.size(), 1);
    QVERIFY2(fx.Messages[0].startsWith(message), qPrintable(fx.Messages[0]));
    QCOMPARE(form.Editor().Map.ObjectCount(), 0);
    // A failed restore leaves the new map as it was, and doesn't take over the name of the copy's
    // map.
    QCOMPARE(form.windowTitle(), Caption + QStringLiteral("NEW"));
}

// An empty lock can also belong to an editor that has just made it and not yet written its number.
// The age decides: an hour old it is stale, just made it is respected.
void TstRecovery::aLockThatNamesNoProcessIsStale_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("withCopy");
    QTest::addColumn<bool>("offered");
    QTest::newRow("empty, beside a copy") << QByteArray() << 3600 << true << true;
    QTest::newRow("garbage, beside a copy")
        << QByteArray("\x01\xff garbage\n") << 3600 << true << true;
    // The first line of a lock is the process number, and 0 is none that an editor could have.
    QTest::newRow("a number that is no process")
        << QByteArray("0\nkestrel\nhost\n") << 3600 << true << true;
    QTest::newRow("empty, alone") << QByteArray() << 3600 << false << false;
    QTest::newRow("empty and just made: an editor writing it")
        << QByteArray() << 0 << true << false;
}

// A power cut right after the lock was made: a copy and its note beside a
// lock that holds no process id. It is offered and, once answered, gone;
// a lock alone is cleaned up.
void TstRecovery::aLockThatNamesNoProcessIsStale() {
    QFETCH(QByteArray, content);
    QFETCH(int, ageSeconds);
    QFETCH(bool, withCopy);
    QFETCH(bool, offered);
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("power.mapa"));
    // The name for the rows without a copy. With a copy, the lock has to share the copy's base
    // name to count as its lock.
    QString lockFile = fx.RecoveryFolder() + QStringLiteral("/copy-1-2.lock");
    if (withCopy) {
        const QString copy = LeaveCopy(fx.RecoveryFolder(), file, 4);
        lockFile = copy.chopped(5) + QStringLiteral(".lock");
    }
    // Without a copy nothing has made the folder yet.
    QDir().mkpath(fx.RecoveryFolder());
    WriteText(lockFile, content);
    {
        QFile lock(lockFile);
        QVERIFY(lock.open(QIODevice::ReadWrite));
        // Sets the lock's age: 3600 makes it an hour old, 0 leaves it new. The time can be set
        // only on an open file, and the block closes it again before the editor starts.
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                 QFileDevice::FileModificationTime));
    }
    const QStringList left = RecoveryFiles(fx.RecoveryFolder());
    if (offered)
        fx.ModalAnswers << AnswerBox(QStringLiteral("Restore"));
    TMainWindow& form = fx.Make();
    QVERIFY(Settled(fx));
    QCOMPARE(fx.ModalsSeen.size(), offered ? 1 : 0);
    if (offered) {
        QVERIFY(fx.ModalsSeen[0].Text.startsWith(
            QLatin1String("QZR Kestrel found unsaved changes to power.mapa from ")));
        QCOMPARE(form.Editor().Map.ObjectCount(), 4);
        // The restored map counts as unsaved, so closing asks about it. After Discard the copy,
        // its note and the stale lock must all be gone.
        fx.ModalAnswers << AnswerBox(QStringLiteral("Discard"));
        QVERIFY(form.close());
        QVERIFY(RecoveryFiles(fx.RecoveryFolder()).isEmpty());
    } else if (withCopy) {
        QCOMPARE(RecoveryFiles(fx.RecoveryFolder()), left); // left alone
    } else {
        QVERIFY(RecoveryFiles(fx.RecoveryFolder()).isEmpty()); // cleaned up
    }
}

void TstRecovery::anAutosaveThatFailsSaysSo_data() {
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("reason");
    // %1 stands for the recovery folder, known only once the test has its fixture.
    QTest::newRow("a file in the folder's place")
        << "file"
        << "Cannot create the folder \"%1\": a file of that name is in its way";
    // This and the next are the system's own texts for the two errors, as Linux words them.
    QTest::newRow("a read-only disk") << "read-only"
                                      << "Read-only file system";
    QTest::newRow("a full disk") << "full"
                                 << "No space left on device";
}

// Autosave every second into a recovery folder that cannot take a copy:
// the status bar says why while it lasts, one box says it once, and the
// first copy that succeeds again clears the status.
void TstRecovery::anAutosaveThatFailsSaysSo() {
    QFETCH(QString, cause);
    QFETCH(QString, reason);
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("busy.mapa"));
    // Written before the window is made, since that is when the settings are read.
    WriteText(fx.SettingsFile(), "[General]\nAutosaveSeconds=1\n");
    TMainWindowOptions options = fx.Options(QStringList{file});
    std::unique_ptr<TSmallDisk> disk;
    if (cause == QLatin1String("file")) {
        WriteText(options.RecoveryFolder, "not a folder");
        reason = reason.arg(QDir::toNativeSeparators(options.RecoveryFolder));
    } else {
        // A small file system of the test's own, which can be filled or made read-only without
        // touching the real disk.
        disk = std::make_unique<TSmallDisk>("size=64k");
        // Mounting needs rights the test may not have. Then the row is skipped and not counted as
        // failed.
        if (!disk->Mounted)
            QSKIP("cannot mount a tmpfs here (needs root)");
        options.RecoveryFolder = disk->Path() + QStringLiteral("/recovery");
        if (cause == QLatin1String("read-only") && !disk->MakeReadOnly())
            QSKIP("cannot remount the tmpfs read-only");
    }
    TMainWindow& form = fx.Make(options);
    // The status label's isVisible() is false in a window that isn't shown, so the checks below
    // need the window on the screen.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* status = form.findChild<QLabel*>(QStringLiteral("AutosaveStatus"));
    QVERIFY(status);
    QVERIFY2(!status->isVisible(), qPrintable(status->text()));
    // One edit gives autosave something to write. The file has no objects, so a copy that succeeds
    // later holds exactly one.
    form.Action(TCmd::AddButton)->trigger();
    if (cause == QLatin1String("full")) {
        QTRY_VERIFY(QFileInfo::exists(options.RecoveryFolder)); // the note and the lock
        // Filled only when the folder is there, so that it is the writing of the copy that fails
        // for lack of space and not the making of the folder.
        disk->Fill();
    }
    QTRY_VERIFY_WITH_TIMEOUT(status->isVisible(), 5000);
    QVERIFY2(status->text().startsWith(QLatin1String("Autosave failed: ")),
             qPrintable(status->text()));
    QVERIFY2(status->text().contains(reason), qPrintable(status->text()));
    QTest::qWait(2500); // two more tries
    // The later tries failed as well, but the box with the reason came just once.
    QCOMPARE(fx.Messages.size(), 1);
    QCOMPARE(fx.Messages[0], QStringLiteral("Error: ") + status->text());
    QVERIFY(status->isVisible());

    // Takes the cause away again without touching the map or the window: the next try has to
    // succeed by itself.
    if (cause == QLatin1String("file"))
        QFile::remove(options.RecoveryFolder);
    else if (cause == QLatin1String("read-only"))
        QVERIFY(disk->MakeWritable());
    else
        QFile::remove(disk->File("filler"));
    QTRY_VERIFY_WITH_TIMEOUT(!status->isVisible(), 5000);
    // The status can change before the test looks at the file, so running writes are waited for
    // first.
    form.Autosaver().WaitForWrites();
    QCOMPARE(ObjectsOnDisk(form.Autosaver().CopyFile()), 1);
    QCOMPARE(fx.Messages.size(), 1);
    // The autosave went to the copy and not to the map's file, so the map is still unsaved and
    // closing asks.
    fx.ModalAnswers << AnswerBox(QStringLiteral("Discard"));
    QVERIFY(form.close());
}

// The windows and boxes need a full QApplication, which this main makes.
QTEST_MAIN(TstRecovery)
#include "tst_Recovery.moc"
