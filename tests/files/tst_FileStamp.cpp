// A file's stamp tells a change of its size, its time or its bytes, and
// nothing for a file that is gone or was never stamped.
#include "FileStamp.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;

namespace {

// Writes a small file with a fixed time, stamps it, applies one named change and stamps it again,
// then asks ChangedSince about the pair. WriteFile replaces the whole content and SetTime puts the
// time back afterwards, in that order because writing moves the time. This lets a row change the
// bytes while the time stays equal. A failed check in these helpers marks the test as failed but
// returns only from the helper.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// ReadWrite keeps the content, where WriteOnly alone would truncate the file, and the file has to
// be open for setFileTime to work.
void SetTime(const QString& path, const QDateTime& time) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

class TestFileStamp : public QObject {
    Q_OBJECT
private slots:
    void changeIsToldBySizeTimeOrContent_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("changed");
        QTest::newRow("untouched") << "none" << false;
        QTest::newRow("rewritten with the same bytes and time") << "same" << false;
        QTest::newRow("longer") << "size" << true;
        QTest::newRow("touched") << "time" << true;
        // Size and time match here, so the stamp has to know something of the bytes themselves.
        QTest::newRow("other bytes, same size and time") << "content" << true;
        // A file that is gone counts as no change; its absence shows in Exists.
        QTest::newRow("deleted") << "delete" << false;
    }
    void changeIsToldBySizeTimeOrContent() {
        QFETCH(QString, change);
        QFETCH(bool, changed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.mapa"));
        const QDateTime time =
            QDateTime::fromString(QStringLiteral("2024-05-01T10:00:00Z"), Qt::ISODate);
        WriteFile(path, "QMAP first bytes");
        SetTime(path, time);
        const TFileStamp before = TFileStamp::Of(path);
        QVERIFY(before.Exists);
        // "QMAP first bytes" is 4 + 1 + 5 + 1 + 5 = 16 bytes.
        QCOMPARE(before.Size, 16);
        QCOMPARE(before.ModifiedMs, time.toMSecsSinceEpoch());
        if (change == QLatin1String("same")) {
            WriteFile(path, "QMAP first bytes");
            SetTime(path, time);
        } else if (change == QLatin1String("size")) {
            WriteFile(path, "QMAP first bytes and more");
            SetTime(path, time);
        } else if (change == QLatin1String("time")) {
            SetTime(path, time.addSecs(1));
        } else if (change == QLatin1String("content")) {
            // "other" is as long as "first", which keeps the size at 16.
            WriteFile(path, "QMAP other bytes");
            SetTime(path, time);
        } else if (change == QLatin1String("delete")) {
            QVERIFY(QFile::remove(path));
        }
        const TFileStamp now = TFileStamp::Of(path);
        QCOMPARE(now.Exists, change != QLatin1String("delete"));
        QCOMPARE(ChangedSince(before, now), changed);
    }

    void aStampNeverTakenTellsNoChange() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("b.mapa"));
        WriteFile(path, "QMAP");
        // A default stamp stands for "not taken", so the file that exists now is not reported as
        // changed.
        QVERIFY(!ChangedSince(TFileStamp(), TFileStamp::Of(path)));
        QVERIFY(!TFileStamp::Of(dir.path()).Exists); // a folder is no file
    }
};

QTEST_GUILESS_MAIN(TestFileStamp)
#include "tst_FileStamp.moc"
