// TMapSnapshot: taking a map's state block by block, each block shared
// with the previous snapshot when it did not change.
#include "MapSnapshot.h"

#include "Map.h"

#include <cstring>

namespace kestrel {

namespace {

// The previous block when it holds the same bytes, else a new one.
QByteArray SharedBytes(const uint8_t* data, qsizetype size, const QByteArray* previous) {
    if (previous && previous->size() == size &&
        (size == 0 || std::memcmp(previous->constData(), data, size_t(size)) == 0))
        return *previous;
    return QByteArray(reinterpret_cast<const char*>(data), size);
}

// The records of `count` items as one block: record(i) gives item i's.
// The records are compared with the previous block as they are made, so an
// unchanged list costs no allocation; on the first difference the block is
// made from the equal prefix and the rest.
template <typename TRecord, typename TRecordOf>
QByteArray SharedRecords(int count, const TRecordOf& record, const QByteArray* previous) {
    constexpr size_t Size = sizeof(TRecord);
    const qsizetype total = qsizetype(count) * qsizetype(Size);
    int same = 0;
    if (previous && previous->size() == total) {
        const char* old = previous->constData();
        for (; same < count; ++same) {
            const TRecord r = record(same);
            if (std::memcmp(&r, old + size_t(same) * Size, Size) != 0)
                break;
        }
        if (same == count)
            return *previous;
    }
    QByteArray block(total, Qt::Uninitialized);
    char* out = block.data();
    if (same > 0)
        std::memcpy(out, previous->constData(), size_t(same) * Size);
    for (int i = same; i < count; ++i) {
        const TRecord r = record(i);
        std::memcpy(out + size_t(i) * Size, &r, Size);
    }
    return block;
}

qint64 OwnBytes(const QByteArray& block, const QByteArray* shared) {
    return shared && shared->constData() == block.constData() ? 0 : block.size();
}

bool SameBytes(const QByteArray& a, const QByteArray& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

TMapSnapshot::TPalette TMapSnapshot::PaletteOf(const TMap& map) {
    TMapSnapshot::TPalette p;
    const TBrickPalette* palette = map.Palette();
    if (!palette)
        return p;
    p.Present = true;
    p.Bitmap = palette->Bitmap();
    p.SourceFile = palette->SourceFile();
    p.Transparent = palette->Transparent();
    p.TransparentColor = palette->TransparentColor();
    p.TileCount = palette->TileCount();
    return p;
}

namespace {

qint64 PaletteBytes(const TMapSnapshot::TPalette& p, const TMapSnapshot::TPalette* shared) {
    if (!p.Present)
        return 0;
    const bool samePicture =
        shared && shared->Present && shared->Bitmap.cacheKey() == p.Bitmap.cacheKey();
    return (samePicture ? 0 : p.Bitmap.sizeInBytes()) +
           OwnBytes(p.SourceFile, shared ? &shared->SourceFile : nullptr);
}

} // namespace

TMapSnapshot::TMapSnapshot() = default;

TMapSnapshot::TMapSnapshot(const TMap& map, const TMapSnapshot* previous) {
    map.ToHeader(FHeader);
    const TBrickGrid& bricks = map.Bricks();
    FHeader.Width = uint8_t(bricks.Width());
    FHeader.Height = uint8_t(bricks.Height());
    FGrid = SharedBytes(bricks.Data(), qsizetype(bricks.Width()) * bricks.Height(),
                        previous ? &previous->FGrid : nullptr);
    FObjectsStamp = map.ObjectsStamp();
    FLocationsStamp = map.LocationsStamp();
    if (previous && previous->FObjectsStamp == FObjectsStamp)
        FObjects = previous->FObjects;
    else
        FObjects = SharedRecords<TObjectRecord>(
            map.ObjectCount(), [&map](int i) { return map.GetObject(i)->ToRecord(); },
            previous ? &previous->FObjects : nullptr);
    if (previous && previous->FLocationsStamp == FLocationsStamp)
        FLocations = previous->FLocations;
    else
        FLocations = SharedRecords<TLocationRecord>(
            map.LocationCount(), [&map](int i) { return map.GetLocation(i)->ToRecord(); },
            previous ? &previous->FLocations : nullptr);
    FPalette = PaletteOf(map);
}

bool TMapSnapshot::TPalette::operator==(const TPalette& other) const {
    if (Present != other.Present)
        return false;
    if (!Present)
        return true;
    return Transparent == other.Transparent && TransparentColor == other.TransparentColor &&
           TileCount == other.TileCount &&
           (Bitmap.cacheKey() == other.Bitmap.cacheKey() || Bitmap == other.Bitmap) &&
           SameBytes(SourceFile, other.SourceFile);
}

uint8_t TMapSnapshot::GetBrick(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return 0;
    return uint8_t(FGrid.at(qsizetype(y) * Width() + x));
}

qint64 TMapSnapshot::BytesBeyond(const TMapSnapshot* other) const {
    return qint64(sizeof(*this)) + OwnBytes(FGrid, other ? &other->FGrid : nullptr) +
           OwnBytes(FObjects, other ? &other->FObjects : nullptr) +
           OwnBytes(FLocations, other ? &other->FLocations : nullptr) +
           PaletteBytes(FPalette, other ? &other->FPalette : nullptr);
}

namespace {
// A block shared by both is equal without a look at its bytes.
bool SameBlock(const QByteArray& a, const QByteArray& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}
// Stamps of lists taken from a map; 0 stands for none.
bool SameStamp(uint64_t a, uint64_t b) {
    return a != 0 && a == b;
}
} // namespace

bool TMapSnapshot::SameContent(const TMapSnapshot& other) const {
    return std::memcmp(&FHeader, &other.FHeader, sizeof FHeader) == 0 &&
           SameBlock(FGrid, other.FGrid) &&
           (SameStamp(FObjectsStamp, other.FObjectsStamp) || SameBlock(FObjects, other.FObjects)) &&
           (SameStamp(FLocationsStamp, other.FLocationsStamp) ||
            SameBlock(FLocations, other.FLocations)) &&
           FPalette == other.FPalette;
}

} // namespace kestrel
