// libFuzzer target for a demo's map image: the input is the image that a
// demo's bzip2 stream decodes to. It is compressed into a demo of the
// built-in module at every run, so mutations reach the demo's image reader
// (the later versions, the uncompressed palette, where the image ends)
// instead of dying in the bzip2 stream around it. A map that loads must
// save and load again as the same map.
//
// With KESTREL_FUZZ_SEEDS=DIR set, it writes seed images into DIR and
// exits instead of fuzzing.
#include "FuzzMaps.h"

using namespace kestrel;
using namespace kestrel::fuzz;

namespace {

// A demo's image: a map file's layout with a later version, and a palette
// chunk that holds the BMP file itself.
QByteArray DemoImage(const TMap& map, uint8_t version) {
    QByteArray image = WriteMapData(map);
    image[4] = char(version);
    if (!map.HasPalette())
        return image;
    TMap plain;
    plain.Assign(map);
    QByteArray head = WriteMapData(plain);
    head[4] = char(version);
    const QByteArray locations = head.mid(head.lastIndexOf(QByteArray("\3loc", 4)));
    head.chop(locations.size());
    const QByteArray bmp = map.Palette()->BitmapFile();
    TChunkHeader chunk;
    std::memcpy(chunk.Tag, "\3pal", 4);
    chunk.Size = int32_t(bmp.size());
    chunk.TransparentColor = map.Palette()->TransparentColor();
    chunk.Transparent = map.Palette()->Transparent() ? 1 : 0;
    return head + QByteArray(reinterpret_cast<const char*>(&chunk), sizeof chunk) + bmp + locations;
}

void WriteSeeds(const QDir& dir) {
    TMap map;
    WriteSeed(dir, QStringLiteral("new-v3"), DemoImage(map, 3));
    FillSeedMap(map);
    for (uint8_t version = 3; version <= 6; ++version)
        WriteSeed(dir, QStringLiteral("objects-v%1").arg(version), DemoImage(map, version));
    QImage picture(96, 32, QImage::Format_RGB32);
    picture.fill(qRgb(20, 160, 90));
    map.SetPalette(picture);
    map.Palette()->SetTransparent(true);
    WriteSeed(dir, QStringLiteral("palette-v6"), DemoImage(map, 6));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitializeTarget(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray image(reinterpret_cast<const char*>(data), qsizetype(size));
    LoadSaveLoad("QZRDEMO-" + QuickCompress(image));
    return 0;
}
