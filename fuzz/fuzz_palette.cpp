// libFuzzer target for the palette picture: the input's first three bytes
// are the chunk's transparency and the header's tile count, the rest is
// the BMP file. It is compressed into the "pal" chunk of a small map at
// every run, so mutations reach the BMP decoder and the palette's tiles
// instead of dying in the bzip2 stream around them. A map that loads must
// save and load again as the same map.
//
// With KESTREL_FUZZ_SEEDS=DIR set, it writes seed inputs into DIR and
// exits instead of fuzzing.
#include "FuzzMaps.h"

#include <QImageWriter>

using namespace kestrel;
using namespace kestrel::fuzz;

namespace {

constexpr int Settings = 3; // transparency, tile count (2 bytes)

// The map file of a 4 x 3 map whose palette chunk holds the compressed BMP.
QByteArray MapWithPalette(const QByteArray& input) {
    TMap map;
    map.Resize(4, 3);
    map.SetBrick(1, 1, 54);
    QByteArray file = WriteMapData(map);
    const QByteArray locations = file.right(qsizetype(sizeof(TChunkHeader)));
    file.chop(locations.size());
    const uint8_t transparent = input.isEmpty() ? 0 : uint8_t(input[0]);
    const uint16_t tiles =
        input.size() < Settings ? 0 : uint16_t(uint8_t(input[1]) | (uint8_t(input[2]) << 8));
    std::memcpy(file.data() + offsetof(TMapHeader, PaletteCount), &tiles, sizeof tiles);
    const QByteArray payload = QuickCompress(input.mid(Settings));
    TChunkHeader chunk;
    std::memcpy(chunk.Tag, "\3pal", 4);
    chunk.Size = int32_t(payload.size());
    chunk.TransparentColor = 0x00FF00FF;
    chunk.Transparent = transparent & 1;
    return file + QByteArray(reinterpret_cast<const char*>(&chunk), sizeof chunk) + payload +
           locations;
}

void WriteSeeds(const QDir& dir) {
    QImage colours(64, 32, QImage::Format_RGB32);
    for (int y = 0; y < colours.height(); ++y)
        for (int x = 0; x < colours.width(); ++x)
            colours.setPixel(x, y, qRgb(x * 4, y * 8, (x ^ y) * 3));
    const struct {
        const char* Name;
        QImage Picture;
    } pictures[] = {
        {"rgb32", colours},
        {"argb32", colours.convertToFormat(QImage::Format_ARGB32)},
        {"indexed8", colours.convertToFormat(QImage::Format_Indexed8)},
        {"mono", colours.convertToFormat(QImage::Format_Mono)},
        {"rgb888", colours.convertToFormat(QImage::Format_RGB888)},
    };
    for (const auto& picture : pictures) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "bmp").write(picture.Picture);
        const QByteArray settings("\1\x06\0", Settings);
        WriteSeed(dir, QString::fromLatin1(picture.Name), settings + buffer.data());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitializeTarget(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadSaveLoad(MapWithPalette(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    return 0;
}
