// libFuzzer target for the map reader: ReadMapData on arbitrary bytes (map
// files and demos). A map that loads must also save, and what was saved
// must load again as a map.
//
// With KESTREL_FUZZ_SEEDS=DIR set, it writes a few seed files into DIR
// and exits instead of fuzzing.
#include "FuzzMaps.h"

using namespace kestrel;
using namespace kestrel::fuzz;

namespace {

void WriteSeeds(const QDir& dir) {
    TMap map;
    WriteSeed(dir, QStringLiteral("new.mapa"), WriteMapData(map));
    FillSeedMap(map);
    WriteSeed(dir, QStringLiteral("objects.mapa"), WriteMapData(map));
    QImage picture(64, 16, QImage::Format_RGB32);
    picture.fill(qRgb(90, 40, 200));
    map.SetPalette(picture);
    map.Palette()->SetTransparent(true);
    map.Palette()->SetTransparentColor(0x00FF00FF);
    WriteSeed(dir, QStringLiteral("palette.mapa"), WriteMapData(map));
    // The demo layout carries the bitmap itself; the seed keeps a map
    // without palette so the fuzzer starts from a valid demo.
    map.RemovePalette();
    QByteArray image = WriteMapData(map);
    image[4] = 6;
    WriteSeed(dir, QStringLiteral("demo.qdm"), "QZRDEMO-" + QuickCompress(image));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitializeTarget(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadSaveLoad(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
