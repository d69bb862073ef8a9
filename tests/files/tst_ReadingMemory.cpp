// What reading a file will take, told from its start: the file, and a
// palette's BMP bytes and decoded pixels, which a compressed chunk hides.
#include "Map.h"
#include "MapFile.h"
#include "MapFixtures.h"
#include "ReadingMemory.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;

namespace {

// A map image with a palette chunk holding `payload`.
QByteArray ImageWithPalette(const QByteArray& payload) {
    Fixture::THeader header;
    QByteArray image = header.Bytes() + Fixture::Bricks(header.Width, header.Height);
    // The chunk header states the payload's size as stored, so a compressed or cut palette still
    // makes a well-formed chunk and its header tells nothing of the picture's size.
    image += Fixture::ChunkHeader(Fixture::PalTag(), int32_t(payload.size())) + payload;
    image += Fixture::ChunkHeader(Fixture::LocTag(), 0);
    return image;
}

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace

class TestReadingMemory : public QObject {
    Q_OBJECT
private slots:
    void aPaletteCountsWithItsPixels_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("atLeast");
        QTest::addColumn<qint64>("atMost");
        // A row of 1024 pixels takes 3072 bytes, a multiple of four, so the BMP rows need no
        // padding.
        const qint64 bmp = 54 + 3 * 1024 * 1024; // 1024 x 1024, 24 bits
        // The decoded pixels take four bytes each and stand in memory beside the BMP bytes:
        // 3145782 + 4194304 = 7340086.
        const qint64 picture = bmp + 4 * 1024 * 1024;
        QTest::newRow("no palette") << "none" << qint64(0) << qint64(4096);
        QTest::newRow("a compressed 1024 x 1024 palette") << "map" << picture << picture + 4096;
        QTest::newRow("a demo's 1024 x 1024 palette") << "demo" << picture << picture + 256 * 1024;
        QTest::newRow("a stream cut before its first output")
            << "cut" << qint64(256) * 1024 * 1024 << qint64(512) * 1024 * 1024;
        QTest::newRow("not a map") << "other" << qint64(0) << qint64(0);
    }
    void aPaletteCountsWithItsPixels() {
        QFETCH(QString, kind);
        QFETCH(qint64, atLeast);
        QFETCH(qint64, atMost);
        QTemporaryDir dir;
        QImage plain(1024, 1024, QImage::Format_RGB32);
        // One colour compresses to very little, so in the "map" case the memory asked for cannot
        // come from the size of the file.
        plain.fill(QColor(10, 20, 30));
        const QByteArray bmp = Fixture::Bmp24(plain);
        QString path;
        if (kind == QLatin1String("none")) {
            TMap map;
            map.Resize(20, 10);
            path = dir.filePath(QStringLiteral("none.mapa"));
            SaveMapFile(map, path);
        } else if (kind == QLatin1String("map")) {
            path = Write(dir, QStringLiteral("map.mapa"), ImageWithPalette(Fixture::Bzip2(bmp)));
        } else if (kind == QLatin1String("demo")) {
            // Here the palette goes in uncompressed, and no location chunk follows it as in
            // ImageWithPalette.
            Fixture::THeader header;
            QByteArray image = header.Bytes() + Fixture::Bricks(header.Width, header.Height);
            image += Fixture::ChunkHeader(Fixture::PalTag(), int32_t(bmp.size())) + bmp;
            path = Write(dir, QStringLiteral("d.qdm"), Fixture::Demo(image));
        } else if (kind == QLatin1String("cut")) {
            // Random bytes hardly shrink. With bzip2's largest blocks, 900000 bytes, all 800 KiB
            // form one block, and a block gives no output until it is read whole, so half the
            // stream yields nothing to measure.
            const QByteArray stream = Fixture::Bzip2(Fixture::RandomBytes(800 * 1024));
            path = Write(dir, QStringLiteral("cut.mapa"),
                         ImageWithPalette(stream.left(stream.size() / 2)));
        } else {
            path = Write(dir, QStringLiteral("other.mapa"), "GIF89a and so on");
        }
        const qint64 memory = ReadingMemory(path);
        const qint64 file = QFileInfo(path).size();
        // The lower bound holds for the whole figure, the upper one for what exceeds the file
        // itself. With both at 0, as for "other", the figure may not exceed the file's size.
        QVERIFY2(memory >= atLeast && memory - file <= atMost,
                 qPrintable(QStringLiteral("%1 for a file of %2").arg(memory).arg(file)));
    }
};

QTEST_GUILESS_MAIN(TestReadingMemory)
#include "tst_ReadingMemory.moc"
