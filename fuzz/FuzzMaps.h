// What the fuzz targets share: the seed maps, writing seed files, and the
// round trip every map the reader accepts must survive (save, then load
// again as the same map).
#pragma once

#include "Bzip2Coder.h"
#include "DemoDecoders.h"
#include "Map.h"
#include "MapFile.h"
#include "MapRecords.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <bzlib.h>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kestrel::fuzz {

// bzip2 with the smallest block: the decoder reads any block size, and the
// fuzzer compresses its input at every run.
inline QByteArray QuickCompress(const QByteArray& bytes) {
    QByteArray out(bytes.size() + bytes.size() / 100 + 600, Qt::Uninitialized);
    auto size = unsigned(out.size());
    if (BZ2_bzBuffToBuffCompress(out.data(), &size, const_cast<char*>(bytes.constData()),
                                 unsigned(bytes.size()), 1, 0, 0) != BZ_OK)
        std::abort();
    out.resize(qsizetype(size));
    return out;
}

// A small map that uses every part of the format.
inline void FillSeedMap(TMap& map) {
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
        obj->SetX(kind);
        obj->SetY(1 + kind % 5);
    }
    map.SortObjects();
    for (const char* text : {"^1 Red", "^# x", "plain"}) {
        TLocation* location = map.AddLocation();
        location->SetX(int(map.LocationCount()));
        location->SetY(2);
        location->SetText(QString::fromLatin1(text));
    }
}

inline void WriteSeed(const QDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write the seed %s\n", qPrintable(name));
        std::exit(1);
    }
}

// What a save and a load keep (object order among equals may change).
inline bool SameContent(const TMap& a, const TMap& b) {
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

// Whatever the reader accepted the writer must store and read back.
inline void LoadSaveLoad(const QByteArray& data) {
    TMap map;
    try {
        if (ReadMapData(map, data) < 0)
            return;
    } catch (const EKestrelError&) {
        return;
    }
    const QByteArray saved = WriteMapData(map);
    TMap again;
    if (ReadMapData(again, saved) != 0 || !SameContent(map, again))
        std::abort();
}

// With KESTREL_FUZZ_SEEDS=DIR set, writes the target's seeds into DIR and
// ends the program instead of fuzzing.
template <typename TWriteSeeds> void InitializeTarget(const TWriteSeeds& writeSeeds) {
    RegisterBuiltInModule();
    const QByteArray seeds = qgetenv("KESTREL_FUZZ_SEEDS");
    if (seeds.isEmpty())
        return;
    QDir dir(QString::fromLocal8Bit(seeds));
    dir.mkpath(QStringLiteral("."));
    writeSeeds(dir);
    std::exit(0);
}

} // namespace kestrel::fuzz
