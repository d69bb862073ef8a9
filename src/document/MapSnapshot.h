// TMapSnapshot: a map's state as the undo history keeps it, compact and
// immutable: the header record, the brick grid, the object and location
// records and the custom palette, each block implicitly shared. A snapshot
// taken after another shares every block that the edit in between left
// alone, so fifty pen clicks on a map with many locations keep one copy of
// them, and the palette's picture is the one the map holds; a list whose
// stamp did not change is shared without being looked at, so a pen click
// costs the same with 100 locations or 200,000.
#pragma once

#include "MapRecords.h"

#include <QByteArray>
#include <QImage>
#include <QtGlobal>
#include <cstdint>

namespace kestrel {

class TMap;

class TMapSnapshot {
public:
    TMapSnapshot();
    // What TMap::Assign copies of the map (not the palette or the
    // template); blocks equal to those of `previous` are shared with it.
    explicit TMapSnapshot(const TMap& map, const TMapSnapshot* previous = nullptr);

    // Name, author, background, reserved byte, stored palette count, size.
    const TMapHeader& Header() const { return FHeader; }
    int Width() const { return FHeader.Width; }
    int Height() const { return FHeader.Height; }
    // Width * Height bytes, row by row.
    const QByteArray& Grid() const { return FGrid; }
    // 0 outside the grid.
    uint8_t GetBrick(int x, int y) const;
    // One TObjectRecord per object and one TLocationRecord per location, in order.
    const QByteArray& ObjectRecords() const { return FObjects; }
    const QByteArray& LocationRecords() const { return FLocations; }
    int ObjectCount() const { return int(FObjects.size() / qsizetype(sizeof(TObjectRecord))); }
    int LocationCount() const {
        return int(FLocations.size() / qsizetype(sizeof(TLocationRecord)));
    }

    // The map's list stamps when the snapshot was taken (TMap::ObjectsStamp):
    // a map whose stamp is the same holds the same list. 0 for none.
    uint64_t ObjectsStamp() const { return FObjectsStamp; }
    uint64_t LocationsStamp() const { return FLocationsStamp; }

    // The custom palette: its picture (shared with the map's), the BMP file
    // it was loaded from, its transparency and its tile count.
    struct TPalette {
        bool Present = false;
        QImage Bitmap;
        QByteArray SourceFile;
        bool Transparent = false;
        uint32_t TransparentColor = 0;
        int TileCount = 0;
        // Cheap when both share their picture, as unchanged ones do.
        bool operator==(const TPalette& other) const;
    };
    const TPalette& Palette() const { return FPalette; }
    // The map's palette as a snapshot keeps it.
    static TPalette PaletteOf(const TMap& map);

    // The same header, bricks, objects, locations and palette as `other`.
    bool SameContent(const TMapSnapshot& other) const;
    // The memory this snapshot holds that `other` does not share with it.
    qint64 BytesBeyond(const TMapSnapshot* other) const;

private:
    TMapHeader FHeader;
    QByteArray FGrid;
    QByteArray FObjects;
    QByteArray FLocations;
    uint64_t FObjectsStamp = 0;
    uint64_t FLocationsStamp = 0;
    TPalette FPalette;
};

} // namespace kestrel
