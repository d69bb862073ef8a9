// The bzip2 stream coder: complete streams out, exact bytes back, and every
// broken stream reported with the library's status.
#include "Bzip2Coder.h"
#include "MapFixtures.h"

#include <QBuffer>
#include <QTest>
#include <type_traits>

using namespace kestrel;

// Sends bytes through BZCompress and BZDecompress over in-memory devices and compares the output,
// the error texts and the exception types. Compressed and Decompressed wrap one pass each; the
// latter turns a decompression error into its text and lets other exceptions through to the test.
// Reference streams come from Fixture::Bzip2, so a mistake that both directions share still shows.
// The assertions here fix the exception hierarchy at build time, on which handlers for the common
// bases rely.
static_assert(std::is_base_of_v<EBZip2Error, EBZCompressionError>);
static_assert(std::is_base_of_v<EBZip2Error, EBZDecompressionError>);
static_assert(std::is_base_of_v<EKestrelError, EBZip2Error>);

namespace {

QByteArray Compressed(const QByteArray& data) {
    QBuffer source;
    // QBuffer ignores setData once it is open, so the data goes in first.
    source.setData(data);
    source.open(QIODevice::ReadOnly);
    QByteArray out;
    QBuffer destination(&out);
    destination.open(QIODevice::WriteOnly);
    BZCompress(source, destination);
    return out;
}

// Decodes into `out`; the error text, or empty when none was thrown.
QString Decompressed(const QByteArray& data, QByteArray& out, qint64 limit = MaxDecodedSize) {
    QBuffer source;
    source.setData(data);
    source.open(QIODevice::ReadOnly);
    QBuffer destination(&out);
    destination.open(QIODevice::WriteOnly);
    try {
        BZDecompress(source, destination, limit);
    } catch (const EBZDecompressionError& e) {
        // Only stream errors become text. A size limit or a failed write leaves as its own
        // exception, and `out` keeps what was written before the throw.
        return e.message();
    }
    return QString();
}

// A device that refuses every write.
class TRefusingDevice : public QIODevice {
public:
    // The device has to be open: QIODevice rejects a write to a closed one before writeData runs,
    // and the error text would not be set.
    TRefusingDevice() { open(QIODevice::WriteOnly); }

protected:
    // Pure virtual in QIODevice, so it needs a body even though the device is opened for writing.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override {
        setErrorString(QStringLiteral("refused by the test"));
        return -1;
    }
};

} // namespace

class TestBzip2Coder : public QObject {
    Q_OBJECT

private slots:
    void compressedStreamDecodesToTheSameBytes_data() {
        QTest::addColumn<QByteArray>("data");
        // Even an empty source has to produce a full stream with the "BZh9" header, because
        // decoding zero bytes is an error.
        QTest::newRow("empty source") << QByteArray();
        QTest::newRow("one byte") << QByteArray("x");
        QTest::newRow("text") << QByteArray("QZR Kestrel map palette ").repeated(1000);
        // A block at level 9 holds about 900,000 bytes, so 2,000,000 random bytes need three.
        QTest::newRow("random, three blocks") << Fixture::RandomBytes(2'000'000);
    }
    void compressedStreamDecodesToTheSameBytes() {
        QFETCH(QByteArray, data);
        const QByteArray packed = Compressed(data);
        QVERIFY(packed.startsWith("BZh9")); // block size 9
        QByteArray back;
        QCOMPARE(Decompressed(packed, back), QString());
        QCOMPARE(back, data);
    }

    void compressionEqualsTheLibraryOneShotCoder() {
        // Block size 9, work factor 0: the pieces we read and write in do not
        // change the stream.
        const QByteArray data = Fixture::RandomBytes(300'000, 3) + QByteArray(200'000, 'a');
        QCOMPARE(Compressed(data), Fixture::Bzip2(data));
    }

    void compressionStartsAtTheSourcePositionAndAppendsAtTheDestinationPosition() {
        QBuffer source;
        source.setData("skipDATA");
        source.open(QIODevice::ReadOnly);
        // Skips "skip" and leaves "DATA" to compress.
        source.seek(4);
        QByteArray out("head");
        QBuffer destination(&out);
        destination.open(QIODevice::WriteOnly);
        // Opening a QBuffer for writing keeps its content but sets the position to 0; without the
        // seek the stream would overwrite "head".
        destination.seek(4);
        BZCompress(source, destination);
        QVERIFY(out.startsWith("headBZh9"));
        QByteArray back;
        QCOMPARE(Decompressed(out.mid(4), back), QString());
        QCOMPARE(back, QByteArray("DATA"));
    }

    void brokenStreamThrowsWithTheLibraryStatus_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("message");
        const QByteArray good = Fixture::Bzip2(QByteArray("some palette bytes").repeated(50));
        QByteArray corrupt = good;
        // Byte 20 lies behind the stream header (bytes 0 to 3) and the block's own magic (4 to 9),
        // so both are accepted and the damage is found in the block's data.
        corrupt[20] = char(corrupt[20] ^ 0x55);
        // -5 is BZ_DATA_ERROR_MAGIC; the row below gives -4, BZ_DATA_ERROR.
        QTest::newRow("not a bzip2 stream") << QByteArray("hello, world") << "error -5";
        QTest::newRow("corrupt block") << corrupt << "error -4";
        // Extra bytes are refused although the stream before them is complete; -1 is
        // BZ_SEQUENCE_ERROR.
        QTest::newRow("data after the end of the stream") << good + "tail"
                                                          << "error -1";
        // -7 is BZ_UNEXPECTED_EOF: the input ended before the end-of-stream mark. The two rows
        // below fail in the same way with less input.
        QTest::newRow("cut in the middle") << good.left(good.size() / 2) << "error -7";
        QTest::newRow("only the stream header") << good.left(4) << "error -7";
        QTest::newRow("empty source") << QByteArray() << "error -7";
    }
    void brokenStreamThrowsWithTheLibraryStatus() {
        QFETCH(QByteArray, data);
        QFETCH(QString, message);
        QByteArray out;
        QCOMPARE(Decompressed(data, out), message);
    }

    void cutStreamKeepsTheBytesDecodedBeforeTheCut() {
        const QByteArray data = Fixture::RandomBytes(2'000'000, 11);
        const QByteArray packed = Fixture::Bzip2(data);
        QByteArray out;
        // Random bytes hardly shrink, so three quarters is about 1,500,000 bytes: the cut falls in
        // the second block and the first comes out whole.
        QCOMPARE(Decompressed(packed.left(packed.size() * 3 / 4), out), QStringLiteral("error -7"));
        QVERIFY(out.size() > 800'000); // at least the first whole block
        QVERIFY(out.size() < data.size());
        // What came out is an exact prefix of the data, with no filler behind it.
        QCOMPARE(out, data.left(out.size()));
    }

    void decodedSizeIsCapped() {
        const QByteArray packed = Fixture::Bzip2(QByteArray(100'000, 'z'));
        QByteArray out;
        QBuffer source;
        source.setData(packed);
        source.open(QIODevice::ReadOnly);
        QBuffer destination(&out);
        destination.open(QIODevice::WriteOnly);
        // The packed input is tiny; the limit counts decoded bytes, and the check below shows that
        // none are written past it.
        QVERIFY_THROWS_EXCEPTION(ETooLargeError, BZDecompress(source, destination, 10'000));
        QVERIFY(out.size() <= 10'000);
        // Exactly at the limit is still fine.
        QByteArray exact;
        QCOMPARE(Decompressed(packed, exact, 100'000), QString());
        QCOMPARE(exact.size(), 100'000);
    }

    void failingDestinationThrowsFileError() {
        QBuffer source;
        source.setData("palette");
        source.open(QIODevice::ReadOnly);
        // One device serves both directions, since it refuses every write and holds no position.
        TRefusingDevice destination;
        try {
            BZCompress(source, destination);
            QFAIL("no error");
        } catch (const EFileError& e) {
            // The device's own reason has to survive into the message.
            QVERIFY(e.message().contains(QStringLiteral("refused by the test")));
        }
        QBuffer packed;
        packed.setData(Fixture::Bzip2("palette"));
        packed.open(QIODevice::ReadOnly);
        // A failed write while decoding is a file error, not a bzip2 status, although the stream
        // itself is good.
        QVERIFY_THROWS_EXCEPTION(EFileError, BZDecompress(packed, destination));
    }
};

QTEST_GUILESS_MAIN(TestBzip2Coder)
#include "tst_Bzip2Coder.moc"
