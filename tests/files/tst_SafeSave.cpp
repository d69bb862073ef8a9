// Saving never leaves a half-written file: faults of QSaveFile, a full disk
// (a small tmpfs), a device that fails part way, and maps the file cannot
// hold. In every case the old file comes back byte for byte.
#include "Map.h"
#include "MapFile.h"
#include "MapFixtures.h"
#include "SafeSave.h"
#include "SmallDisk.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace kestrel;

namespace {

// 33 bytes repeated 20 times make 660, small enough to fit in one 4 KiB page of the small disks
// below.
const QByteArray OldBytes = QByteArray("the old file, which must survive\n").repeated(20);

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // The marker differs from OldBytes and from any map, so a file that has vanished fails the
    // comparison instead of passing for an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot read>");
    return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failing check here marks the test as failed but returns only from this helper; the calling
    // test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The names in the folder: a failed save leaves no temporary file behind.
QStringList Entries(const QString& dir) {
    // Files alone would leave out dot files, and fifos, sockets and broken links count as System.
    // The list comes sorted by name, which the expected lists rely on.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// A map whose file is far larger than the write buffer: a noisy palette.
void MakeLargeMap(TMap& map) {
    // The callers check the size they need: more than 100000 bytes for the failing device, more
    // than 64 KiB for the small disk.
    map.Resize(200, 200);
    map.Bricks().FillSequence(3);
    map.SetPalette(Fixture::Picture(512, 256, 17));
}

// Passes the first `budget` bytes to the file, then fails.
class TFailingDevice : public QIODevice {
public:
    // The device opens itself, since QIODevice refuses writes while closed. The target is held by
    // reference, so it must be open already and outlive this device.
    TFailingDevice(QIODevice& target, qint64 budget) : Target(target), Budget(budget) {
        open(QIODevice::WriteOnly);
    }

protected:
    // QIODevice leaves this pure virtual, so it must be defined even for a device that is only
    // written.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (Budget <= 0) {
            setErrorString(QStringLiteral("the test device gave up"));
            return -1;
        }
        // A write across the limit is cut short, not refused. With a budget of 100, a write of 778
        // bytes returns 100, and only the next call sets the error text and returns -1. The caller
        // must therefore notice short writes and try the rest to learn the reason.
        const qint64 n = Target.write(data, std::min(size, Budget));
        Budget -= n;
        return n;
    }

private:
    QIODevice& Target;
    qint64 Budget;
};

// The file type of the node at the path, links not followed.
mode_t NodeType(const QString& path) {
    struct stat st {};
    // With stat instead of lstat, a link that a save replaced by a copy of its target's type would
    // go unnoticed. A missing node gives 0, which is no file type.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & S_IFMT;
}

QString SaveError(const TMap& map, const QString& path) {
    // An empty result means that the save threw nothing. Only EFileError becomes a message; an
    // unrelated exception passes through to the test.
    try {
        SaveMapFile(map, path);
    } catch (const EFileError& e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestSafeSave : public QObject {
    Q_OBJECT

private slots:
    void saveCreatesAndReplacesTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.mapa"));
        TMap map;
        // The first save creates the file and the second replaces it. Both must match WriteMapData
        // byte for byte, and the listing at the end shows that no temporary file stayed.
        SaveMapFile(map, path);
        QCOMPARE(ReadFile(path), WriteMapData(map));
        map.SetName(QStringLiteral("second"));
        SaveMapFile(map, path);
        QCOMPARE(ReadFile(path), WriteMapData(map));
        QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("a.mapa")});
    }

    void fileThatCannotBeCreatedThrowsNamingFileAndReason_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder does not exist") << "nowhere/map.mapa"
                                               << "No such file or directory";
        QTest::newRow("name is a folder") << "folder"
                                          << "";
    }
    void fileThatCannotBeCreatedThrowsNamingFileAndReason() {
        QFETCH(QString, relative);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const QString path = dir.filePath(relative);
        const QString message = SaveError(TMap(), path);
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY2(message.startsWith(QStringLiteral("Cannot create")), qPrintable(message));
        // The listing leaves folders out, so the folder made above does not count and an empty
        // list means that the failed save added no file.
        QCOMPARE(Entries(dir.path()), QStringList());
    }

    void targetThatIsNoRegularFileIsRefusedAndStays_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("device node") << "device node";
        QTest::newRow("link to a device") << "link to a device";
        QTest::newRow("link to a fifo") << "link to a fifo";
    }
    void targetThatIsNoRegularFileIsRefusedAndStays() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("target"));
        const QByteArray name = QFile::encodeName(path);
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        bool made = false;
        // Opening a fifo for writing waits for a reader, so a save that opened it before looking
        // at its type would hang here rather than fail. Making a device node needs privileges,
        // hence the skip below.
        if (kind == QLatin1String("fifo"))
            made = ::mkfifo(name.constData(), 0600) == 0;
        else if (kind == QLatin1String("device node")) // like /dev/full
            made = ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 7)) == 0;
        else if (kind == QLatin1String("link to a device"))
            made = QFile::link(QStringLiteral("/dev/full"), path);
        else
            made =
                ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 && QFile::link(fifo, path);
        if (!made)
            QSKIP("the system does not let this test make the node");
        // The type is noted before the save instead of being written out for each row: a link must
        // still be a link afterwards, not a regular file in its place.
        const mode_t before = NodeType(path);
        const QString message = SaveError(TMap(), path);
        QVERIFY2(message.startsWith(QStringLiteral("Cannot create")), qPrintable(message));
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("Not a regular file")), qPrintable(message));
        QCOMPARE(NodeType(path), before);
    }

    void tooManyObjectsAreRefusedAndTheOldFileStays_data() {
        QTest::addColumn<bool>("oldFile");
        QTest::newRow("over an old file") << true;
        QTest::newRow("no file yet") << false;
    }
    void tooManyObjectsAreRefusedAndTheOldFileStays() {
        QFETCH(bool, oldFile);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("many.mapa"));
        if (oldFile)
            WriteFile(path, OldBytes);
        TMap map;
        // The loop goes one past 255, and the save must refuse that count with EMapLimitError,
        // whether or not a file is there already.
        for (int i = 0; i < 256; ++i)
            map.AddObject()->FromRecord(DefaultRecord(okButton));
        QVERIFY_THROWS_EXCEPTION(EMapLimitError, SaveMapFile(map, path));
        if (oldFile) {
            QCOMPARE(ReadFile(path), OldBytes);
            QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("many.mapa")});
        } else {
            // Not even an empty file may appear under the new name.
            QCOMPARE(Entries(dir.path()), QStringList());
        }
    }

    void deviceFailingPartWayKeepsTheOldFile_data() {
        QTest::addColumn<qint64>("budget");
        QTest::newRow("fails at once") << qint64(0);
        QTest::newRow("fails after 100 bytes") << qint64(100);
        QTest::newRow("fails after 100000 bytes") << qint64(100'000);
        // -1 stands for one byte less than the whole file, a size known only once the map has been
        // turned into bytes.
        QTest::newRow("fails one byte short") << qint64(-1);
    }
    void deviceFailingPartWayKeepsTheOldFile() {
        QFETCH(qint64, budget);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.mapa"));
        WriteFile(path, OldBytes);
        TMap map;
        MakeLargeMap(map);
        const QByteArray bytes = WriteMapData(map);
        // This keeps the largest fixed budget below the file's size, so the device fails in every
        // row.
        QVERIFY(bytes.size() > 100'000);
        const qint64 n = budget < 0 ? bytes.size() - 1 : budget;
        try {
            // SaveBytesToFile writes through the device this function returns instead of straight
            // into the QSaveFile. The wrapper refers to that file, and n is copied into the
            // lambda.
            SaveBytesToFile(path, bytes, [n](QSaveFile& file) {
                return std::make_unique<TFailingDevice>(file, n);
            });
            // Reached only when the save throws nothing. QFAIL returns from the test, so the
            // checks below run only after the expected exception.
            QFAIL("no error");
        } catch (const EFileError& e) {
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(path)), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("the test device gave up")),
                     qPrintable(e.message()));
        }
        QCOMPARE(ReadFile(path), OldBytes);
        QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("old.mapa")});
    }

    void writeMapToDeviceReportsADeviceThatTakesLess() {
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        TFailingDevice device(sink, 500);
        TMap map;
        // The device takes 500 of the new map's 778 bytes and then refuses. Exactly those 500 must
        // have reached the sink, and the short count must not pass for success.
        QVERIFY_THROWS_EXCEPTION(EFileError, WriteMapToDevice(map, device));
        QCOMPARE(sink.size(), 500);
    }

    void fullDiskKeepsTheOldFile_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("fill");
        // A new map is 778 bytes: it fits in the write buffer, so only the
        // flush meets the full disk.
        QTest::newRow("small map on a full disk") << false << true;
        QTest::newRow("large map on a full disk") << true << true;
        QTest::newRow("large map on a small disk") << true << false;
    }
    void fullDiskKeepsTheOldFile() {
        QFETCH(bool, large);
        QFETCH(bool, fill);
        TSmallDisk disk("size=64k");
        if (!disk.Mounted)
            QSKIP("cannot mount a tmpfs here (needs root)");
        const QString path = disk.File("old.mapa");
        // The old file has to be written before the disk is filled, as there would be no room for
        // it afterwards.
        WriteFile(path, OldBytes);
        if (fill)
            disk.Fill();
        TMap map;
        if (large)
            MakeLargeMap(map);
        // A large map must exceed the whole 64 KiB disk, so that it fails even where no filler
        // takes up room. A small one needs no minimum, since the filler leaves it no space.
        QVERIFY(WriteMapData(map).size() > (large ? 64 * 1024 : 0));
        const QString message = SaveError(map, path);
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("No space left on device")), qPrintable(message));
        QCOMPARE(ReadFile(path), OldBytes);
        QStringList expected{QStringLiteral("old.mapa")};
        // The filler sorts before old.mapa in the listing, so it goes to the front.
        if (fill)
            expected.prepend(QStringLiteral("filler"));
        QCOMPARE(Entries(disk.Path()), expected);
    }

    // Room for a part of the file: the write buffer once took it all and
    // its flush failed with "Unknown error".
    void aDiskWithRoomForAPartGivesTheSystemsReason_data() {
        // tmpfs hands out whole pages. With 4 KiB pages and a filler that ends on a page boundary,
        // cutting 5000 bytes frees one page, while 5000 bytes of data need two. Cutting 12000
        // frees two, while 9000 bytes need three. So even the rows whose room seems to suffice run
        // out of space.
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("size");
        QTest::newRow("4 KiB free, 9000 bytes") << 4096 << 9000;
        QTest::newRow("5000 bytes free, 5000 bytes") << 5000 << 5000;
        QTest::newRow("8 KiB free, 9000 bytes") << 8192 << 9000;
        QTest::newRow("12000 bytes free, 9000 bytes") << 12000 << 9000;
    }
    void aDiskWithRoomForAPartGivesTheSystemsReason() {
        QFETCH(int, room);
        QFETCH(int, size);
        TSmallDisk disk("size=64k");
        if (!disk.Mounted)
            QSKIP("cannot mount a tmpfs here (needs root)");
        const QString path = disk.File("old.mapa");
        WriteFile(path, OldBytes);
        disk.Fill();
        const QString filler = disk.File("filler");
        // Shrinking the filler gives back part of the disk, so the save can start writing and
        // meets the end of the space later.
        QVERIFY(QFile::resize(filler, QFileInfo(filler).size() - room));
        QString message;
        try {
            // Plain bytes of an exact size are saved here, as a map's file size could not be
            // chosen freely. If nothing is thrown, the message stays empty and the first check
            // below fails.
            SaveBytesToFile(path, QByteArray(size, 'n'));
        } catch (const EKestrelError& error) {
            message = error.message();
        }
        QVERIFY2(message.contains(QStringLiteral("No space left on device")), qPrintable(message));
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
        QCOMPARE(ReadFile(path), OldBytes);
    }

    void readOnlyDiskKeepsTheOldFile_data() {
        QTest::addColumn<bool>("oldFile");
        QTest::addColumn<QString>("reason");
        // Both name the folder, which refuses the new file beside the old.
        QTest::newRow("over an old file") << true << "cannot be written (Read-only file system)";
        QTest::newRow("new file") << false << "cannot be written (Read-only file system)";
    }
    void readOnlyDiskKeepsTheOldFile() {
        QFETCH(bool, oldFile);
        QFETCH(QString, reason);
        TSmallDisk disk("size=64k");
        if (!disk.Mounted)
            QSKIP("cannot mount a tmpfs here (needs root)");
        const QString path = disk.File("old.mapa");
        if (oldFile)
            WriteFile(path, OldBytes);
        // The remount comes after the old file is written, for nothing can be created on the disk
        // from here on.
        if (!disk.MakeReadOnly())
            QSKIP("cannot remount the tmpfs read-only");
        const QString message = SaveError(TMap(), path);
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        // The message has to name the folder as well as the file, because it is the folder that
        // refuses a new entry.
        QVERIFY2(
            message.contains(
                QStringLiteral("the folder \"%1\"").arg(QDir::toNativeSeparators(disk.Path()))),
            qPrintable(message));
        if (oldFile)
            QCOMPARE(ReadFile(path), OldBytes);
        else
            QVERIFY(!QFileInfo::exists(path));
    }
};

QTEST_GUILESS_MAIN(TestSafeSave)
#include "tst_SafeSave.moc"
