// The memory a read will take: the map's records are skipped, its chunk
// headers read, and of a palette only the start of its BMP file decoded.
#include "ReadingMemory.h"

#include "Bzip2Coder.h"
#include "DemoDecoders.h"
#include "MapRecords.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace kestrel {

namespace {

constexpr qint64 BmpHeaderSize = 26; // file header and the info header's size fields
// Enough compressed bytes for bzip2's first block, which holds the BMP header.
constexpr qint64 FirstBlockBytes = 1024 * 1024;
// A demo's map image as far as its palette's BMP header goes.
constexpr qint64 DemoImageStart = 128 * 1024;
// What the reader accepts at most for a palette: its BMP bytes and pixels.
constexpr qint64 LargestPalette = MaxDecodedSize + qint64(256) * 1024 * 1024;

// The BMP file header and the start of its info header.
using TBmpStart = std::array<char, BmpHeaderSize>;

template <typename T> T Field(const TBmpStart& b, size_t at) {
    T v{};
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

// The BMP file's bytes and its picture's pixels, from its first bytes.
qint64 PictureMemory(const QByteArray& bmp) {
    if (bmp.size() < BmpHeaderSize || !bmp.startsWith("BM"))
        return 0; // the reader refuses it before it decodes anything
    TBmpStart b;
    std::memcpy(b.data(), bmp.constData(), b.size());
    const quint32 infoSize = Field<quint32>(b, 14);
    qint64 width = 0;
    qint64 height = 0;
    if (infoSize == 12) {
        width = Field<qint16>(b, 18);
        height = Field<qint16>(b, 20);
    } else {
        width = Field<qint32>(b, 18);
        height = Field<qint32>(b, 22);
    }
    const qint64 pixels = std::abs(width) * std::abs(height);
    return std::min<qint64>(Field<quint32>(b, 2), MaxDecodedSize) +
           std::min<qint64>(pixels, LargestPalette / 4) * 4;
}

// The start of a compressed palette chunk, decoded as far as the BMP header.
QByteArray DecodedStart(const QByteArray& compressed) {
    QBuffer source;
    source.setData(compressed);
    source.open(QIODevice::ReadOnly);
    QByteArray out;
    QBuffer destination(&out);
    destination.open(QIODevice::WriteOnly);
    try {
        BZDecompress(source, destination, MaxDecodedSize,
                     [&out] { return out.size() >= BmpHeaderSize; });
    } catch (const EKestrelError&) {
        // Cut off before its first output, or damaged: what was decoded.
    }
    return out;
}

// Skips the records and reads the chunk headers of a map image; what its
// chunks will take. `compressed`: a map file's palette (a demo's is not).
qint64 ChunkMemory(QIODevice& in, bool compressed) {
    TMapHeader header;
    if (in.read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header))
        return 0;
    qint64 at = in.pos() + qint64(header.Width) * header.Height +
                qint64(header.ObjectCount) * qint64(sizeof(TObjectRecord));
    qint64 memory = 0;
    while (in.seek(at)) {
        TChunkHeader chunk;
        if (in.read(reinterpret_cast<char*>(&chunk), sizeof chunk) != qint64(sizeof chunk) ||
            chunk.Size <= 0)
            break;
        if (std::memcmp(chunk.Tag, "\3pal", 4) == 0) {
            const QByteArray payload = in.read(std::min<qint64>(chunk.Size, FirstBlockBytes));
            const QByteArray bmp = compressed ? DecodedStart(payload) : payload;
            // A header that could not be seen (a first block larger than
            // was read, a demo's image decoded not that far): the largest.
            const bool unseen =
                bmp.size() < BmpHeaderSize &&
                (compressed || payload.size() < std::min<qint64>(chunk.Size, BmpHeaderSize));
            memory += unseen ? LargestPalette : PictureMemory(bmp);
        } else if (std::memcmp(chunk.Tag, "\3loc", 4) == 0) {
            memory += chunk.Size;
        } else {
            break;
        }
        at += qint64(sizeof chunk) + chunk.Size;
    }
    return memory;
}

} // namespace

qint64 ReadingMemory(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.isFile())
        return 0;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray magic = file.peek(4);
    if (magic == QByteArrayLiteral("QMAP"))
        return info.size() + ChunkMemory(file, true);
    if (magic != QByteArrayLiteral("QZRD"))
        return 0;
    // A demo: its map image is decoded up to the palette's header.
    QByteArray image;
    QBuffer sink(&image);
    sink.open(QIODevice::WriteOnly);
    DecompressById(file, sink, std::numeric_limits<qint64>::max(), nullptr,
                   [&image] { return image.size() >= DemoImageStart; });
    sink.close();
    QBuffer in(&image);
    in.open(QIODevice::ReadOnly);
    return info.size() + image.size() + ChunkMemory(in, false);
}

} // namespace kestrel
