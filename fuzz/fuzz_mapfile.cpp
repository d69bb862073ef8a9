// libFuzzer target for the map reader: ReadMapData on arbitrary bytes (map
// files and demos). A map that loads must also save, and what was saved
// must load again as a map.
//
// With KESTREL_FUZZ_SEEDS=DIR set, it writes a few seed files into DIR
// and exits instead of fuzzing.
#include "Bzip2Coder.h"
#include "DemoDecoders.h"
#include "Map.h"
#include "MapFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstdlib>

using namespace kestrel;

namespace {

QByteArray Compress(const QByteArray& bytes) {
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QBuffer destination;
    destination.open(QIODevice::WriteOnly);
    BZCompress(source, destination);
    return destination.data();
}

// A small map that uses every part of the format.
void FillSeedMap(TMap& map) {
    map.SetName(QStringLiteral("seed"));
    map.SetAuthor(QStringLiteral("fuzz"));
    map.Background = 3;
    map.ReservedByte = 9;
    map.Resize(12, 8);
    map.FillBorder(182);
    map.SetBrick(3, 6, 40);
    map.SetBrick(8, 6, 41);
    for (int kind = okTeleport; kind <= okAreaWaterIllusion; ++kind) {
        TMapObject* obj = map.AddObject();
        obj->FromRecord(DefaultRecord(kind));
        obj->X = kind;
        obj->Y = 1 + kind % 5;
    }
    map.SortObjects();
    for (const char* text : {"^1 Red", "^# x", "plain"}) {
        TLocation* location = map.AddLocation();
        location->SetX(int(map.LocationCount()));
        location->SetY(2);
        location->SetText(QString::fromLatin1(text));
    }
}

void WriteSeed(const QDir& dir, const char* name, const QByteArray& bytes) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz_mapfile: cannot write the seed %s\n", name);
        std::exit(1);
    }
}

void WriteSeeds(const QString& folder) {
    QDir dir(folder);
    dir.mkpath(QStringLiteral("."));
    TMap map;
    WriteSeed(dir, "new.mapa", WriteMapData(map));
    FillSeedMap(map);
    WriteSeed(dir, "objects.mapa", WriteMapData(map));
    QImage picture(64, 16, QImage::Format_RGB32);
    picture.fill(qRgb(90, 40, 200));
    map.SetPalette(picture);
    map.Palette()->SetTransparent(true);
    map.Palette()->SetTransparentColor(0x00FF00FF);
    const QByteArray withPalette = WriteMapData(map);
    WriteSeed(dir, "palette.mapa", withPalette);
    // The demo layout carries the bitmap itself; the seed keeps a map
    // without palette so the fuzzer starts from a valid demo.
    map.RemovePalette();
    QByteArray image = WriteMapData(map);
    image[4] = 6;
    WriteSeed(dir, "demo.qdm", "QZRDEMO-" + Compress(image));
}

// What a save and a load keep (object order among equals may change).
bool SameContent(const TMap& a, const TMap& b) {
    if (a.Name() != b.Name() || a.Author() != b.Author() || a.Background != b.Background ||
        a.ReservedByte != b.ReservedByte || !(a.Bricks() == b.Bricks()) ||
        a.ObjectCount() != b.ObjectCount() || a.LocationCount() != b.LocationCount() ||
        a.HasPalette() != b.HasPalette())
        return false;
    for (int i = 0; i < a.LocationCount(); ++i) {
        const TLocation& la = *a.GetLocation(i);
        const TLocation& lb = *b.GetLocation(i);
        if (la.X != lb.X || la.Y != lb.Y || la.Text() != lb.Text())
            return false;
    }
    if (!a.HasPalette())
        return true;
    const TBrickPalette& pa = *a.Palette();
    const TBrickPalette& pb = *b.Palette();
    return pa.Bitmap().size() == pb.Bitmap().size() && pa.Transparent() == pb.Transparent() &&
           pa.TransparentColor() == pb.TransparentColor();
}

void LoadSaveLoad(const QByteArray& data) {
    TMap map;
    try {
        if (ReadMapData(map, data) < 0)
            return;
    } catch (const EKestrelError&) {
        return;
    }
    // Whatever the reader accepted the writer must store and read back.
    const QByteArray saved = WriteMapData(map);
    TMap again;
    if (ReadMapData(again, saved) != 0 || !SameContent(map, again))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterBuiltInModule();
    const QByteArray seeds = qgetenv("KESTREL_FUZZ_SEEDS");
    if (!seeds.isEmpty()) {
        WriteSeeds(QString::fromLocal8Bit(seeds));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadSaveLoad(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
