// Palette bitmap files: what the dialogs may read (regular files within the
// size a palette chunk decodes to, BMP only for a palette, any picture for a
// preview) and how an export is written.
#include "BitmapFiles.h"
#include "Bzip2Coder.h"
#include "KestrelError.h"
#include "MapFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace kestrel;

namespace {

// Runs the palette reader, the preview reader and the exporter on real file system nodes and
// compares picture sizes and exact bytes. MakeNode turns a table row into a missing path, folder,
// FIFO, file or link inside the test's own temporary folder. The function under test then gets
// that path, so the tests share no state and may run in any order. ReadFile fetches exported bytes
// without the code under test; when the file cannot be opened it gives a marker text that equals
// no bitmap, so the comparison fails visibly.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot read>");
    return file.readAll();
}

// Encodes a generated picture in memory. The preview has to show these bytes at w x h, while the
// BMP reader has to refuse the same bytes.
QByteArray Png(int w, int h) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "PNG").write(Fixture::Picture(w, h));
    return bytes;
}

// How a test path is made.
enum class ENode { Missing, Folder, Fifo, File, Link };

// Makes the node at `path`; a file (or the file a link points to) holds
// `bytes`, padded with zeros (a sparse tail) up to `size` when that is larger.
bool MakeNode(const QString& path, ENode node, const QByteArray& bytes, qint64 size) {
    // True means the path is now in the wanted state, so Missing succeeds without doing anything.
    switch (node) {
    case ENode::Missing:
        return true;
    case ENode::Folder:
        return QDir().mkdir(path);
    case ENode::Fifo:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case ENode::File:
    case ENode::Link: {
        // The bytes of a link live in a sibling file: "picture" becomes a link to
        // "picture.target".
        const QString target = node == ENode::Link ? path + QStringLiteral(".target") : path;
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
        // The tables pass 0 for "no padding"; without the comparison, resize(0) would empty the
        // file just written.
        if (size > bytes.size() && !file.resize(size))
            return false;
        // Closing flushes QFile's buffer, so a reader that opens the path next finds the whole
        // content.
        file.close();
        return node == ENode::File || QFile::link(target, path);
    }
    }
    // Reached only by a value outside the enum, since each case above returns.
    return false;
}

} // namespace

// Lets the data tables hold ENode values and QFETCH take them out. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ENode)

class TestBitmapFiles : public QObject {
    Q_OBJECT

private slots:
    void readBitmapFileTakesABmpAndKeepsItsBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::newRow("8 bits, 16 colours") << Fixture::BmpIndexed(64, 32, 8, 16) << QSize(64, 32);
        QTest::newRow("32 bits with alpha") << Fixture::Bmp32(40, 20) << QSize(40, 20);
    }
    void readBitmapFileTakesABmpAndKeepsItsBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("palette.bmp"));
        // Size 0 adds no padding, so the file is exactly `bytes`.
        QVERIFY(MakeNode(path, ENode::File, bytes, 0));
        QByteArray read;
        const QImage image = ReadBitmapFile(path, read);
        QCOMPARE(image.size(), size);
        // The second result is the file's own content, not a new encoding of the decoded picture.
        QCOMPARE(read, bytes);
    }

    // `bytesRead` tells how far a refusal gets: false rows are turned away before any bytes are
    // handed out, true rows are read first and then found to be no BMP.
    void readBitmapFileRefusesAnythingButABmpFile_data() {
        QTest::addColumn<ENode>("node");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("bytesRead");
        const QByteArray bmp = Fixture::BmpIndexed(64, 32, 8, 16);
        QTest::newRow("missing") << ENode::Missing << QByteArray() << qint64(0) << false;
        QTest::newRow("a folder") << ENode::Folder << QByteArray() << qint64(0) << false;
        // Read, a FIFO would block the dialog for good.
        QTest::newRow("a FIFO") << ENode::Fifo << QByteArray() << qint64(0) << false;
        // A valid BMP stands at the front, so the size alone can cause the refusal.
        QTest::newRow("one byte past the limit")
            << ENode::File << bmp << MaxDecodedSize + 1 << false;
        // The content decides and not the extension: the path ends in .bmp in this row too.
        QTest::newRow("a PNG named .bmp") << ENode::File << Png(16, 8) << qint64(0) << true;
        QTest::newRow("text") << ENode::File << QByteArray("no picture\n") << qint64(0) << true;
    }
    void readBitmapFileRefusesAnythingButABmpFile() {
        QFETCH(ENode, node);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, size);
        QFETCH(bool, bytesRead);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("palette.bmp"));
        if (!MakeNode(path, node, bytes, size))
            QSKIP("the system does not let this test make the node");
        // A marker in the output argument shows whether the reader wrote to it on failure.
        const QByteArray untouched("untouched");
        QByteArray read = untouched;
        QVERIFY(ReadBitmapFile(path, read).isNull());
        // For the "text" row `read` must end as the 11 bytes of the file; for the folder row it
        // must still be the marker.
        QCOMPARE(read, bytesRead ? bytes : untouched);
    }

    void readBitmapFileTakesAFileOfExactlyTheLimit() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("padded.bmp"));
        const QByteArray bmp = Fixture::BmpIndexed(64, 32, 8, 16);
        // Together with the row that is one byte larger, this fixes the limit as inclusive.
        QVERIFY(MakeNode(path, ENode::File, bmp, MaxDecodedSize));
        QByteArray read;
        QCOMPARE(ReadBitmapFile(path, read).size(), QSize(64, 32));
        // The zeros behind the bitmap are handed back as well, not cut off at the end of the
        // picture.
        QCOMPARE(read.size(), MaxDecodedSize);
        QCOMPARE(read.left(bmp.size()), bmp);
    }

    void previewReadsAnyPictureOfARegularFileOnly_data() {
        QTest::addColumn<ENode>("node");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("size");
        // An invalid QSize() marks the rows that must give no picture.
        QTest::addColumn<QSize>("shown");
        const QByteArray bmp = Fixture::BmpIndexed(64, 32, 8, 16);
        QTest::newRow("a BMP") << ENode::File << bmp << qint64(0) << QSize(64, 32);
        QTest::newRow("a PNG") << ENode::File << Png(16, 8) << qint64(0) << QSize(16, 8);
        QTest::newRow("a link to a BMP") << ENode::Link << bmp << qint64(0) << QSize(64, 32);
        QTest::newRow("a BMP of exactly the limit")
            << ENode::File << bmp << MaxDecodedSize << QSize(64, 32);
        QTest::newRow("one byte past the limit")
            << ENode::File << bmp << MaxDecodedSize + 1 << QSize();
        QTest::newRow("a FIFO") << ENode::Fifo << QByteArray() << qint64(0) << QSize();
        QTest::newRow("a folder") << ENode::Folder << QByteArray() << qint64(0) << QSize();
        QTest::newRow("missing") << ENode::Missing << QByteArray() << qint64(0) << QSize();
    }
    void previewReadsAnyPictureOfARegularFileOnly() {
        QFETCH(ENode, node);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, size);
        QFETCH(QSize, shown);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture"));
        if (!MakeNode(path, node, bytes, size))
            QSKIP("the system does not let this test make the node");
        const QImage image = ReadPreviewPicture(path);
        // A null image has size 0 x 0 while QSize() is -1 x -1, so refused rows are checked by
        // isNull and sizes are compared only for valid ones.
        QCOMPARE(image.isNull(), !shown.isValid());
        if (shown.isValid())
            QCOMPARE(image.size(), shown);
    }

    void saveBitmapFileCreatesAndReplacesTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("export.bmp"));
        const QByteArray first = Fixture::BmpIndexed(64, 32, 8, 16);
        SaveBitmapFile(path, first);
        QCOMPARE(ReadFile(path), first);
        // The second bitmap is much smaller (128 bytes of pixels against 2048), so a save that did
        // not drop the old tail would show.
        const QByteArray second = Fixture::Bmp32(8, 4);
        SaveBitmapFile(path, second);
        QCOMPARE(ReadFile(path), second);
    }

    void saveBitmapFileRefusesAFifoAndLeavesIt() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("export.bmp"));
        if (!MakeNode(path, ENode::Fifo, QByteArray(), 0))
            QSKIP("the system does not let this test make the node");
        QVERIFY_THROWS_EXCEPTION(EFileError, SaveBitmapFile(path, Fixture::Bmp32(8, 4)));
        // lstat looks at the node itself. Had the save put a regular file in its place, the type
        // check below would fail.
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }
};

QTEST_GUILESS_MAIN(TestBitmapFiles)
#include "tst_BitmapFiles.moc"
