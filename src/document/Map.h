// TMap, the map document: header, brick grid, objects, locations and the
// optional palette.
#pragma once

#include "BrickGrid.h"
#include "BrickPalette.h"
#include "KestrelError.h"
#include "Location.h"
#include "MapObject.h"
#include "MapRecords.h"
#include "MapSnapshot.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kestrel {

class TMap {
public:
    static constexpr int MaxObjects = 255; // the file stores the count in one byte
    static constexpr int TextCapacity = 70;

    TMap();
    ~TMap();
    TMap(const TMap&) = delete;
    TMap& operator=(const TMap&) = delete;

    // Header, grid, objects and locations back to the default content; the
    // palette and the template are kept.
    void Clear();
    // A copy of the source through the records; palette and template stay.
    void Assign(const TMap& source);
    // The state an undo snapshot holds, palette included; the template
    // stays. A palette equal to the snapshot's is kept as it is.
    void Assign(const TMapSnapshot& snapshot);

    // Everything a map file holds moves here from the source: header, grid,
    // objects, locations and palette; the template stays. The reader fills
    // a map of its own first and then hands it over, so a broken file never
    // leaves the open map half read.
    void TakeContent(TMap& source);

    void ToHeader(TMapHeader& header) const;
    void FromHeader(const TMapHeader& header);

    // Header.
    const QString& Name() const { return FName; }
    const QString& Author() const { return FAuthor; }
    void SetName(const QString& name) { FName = ToMapText(name, TextCapacity); }
    void SetAuthor(const QString& author) { FAuthor = ToMapText(author, TextCapacity); }
    uint8_t Background = 0;
    uint8_t ReservedByte = 0;
    uint16_t StoredPaletteCount = 0;

    uint8_t Width() const { return uint8_t(FBricks.Width()); }
    uint8_t Height() const { return uint8_t(FBricks.Height()); }
    void SetWidth(int w) { Resize(w, Height()); }
    void SetHeight(int h) { Resize(Width(), h); }
    void Resize(int w, int h);

    // Bricks.
    const TBrickGrid& Bricks() const { return FBricks; }
    TBrickGrid& Bricks() { return FBricks; }
    uint8_t GetBrick(int x, int y) const { return FBricks.Get(x, y); }
    void SetBrick(int x, int y, uint8_t value) { FBricks.Set(x, y, value); }
    bool FloodFill(int x, int y, uint8_t newValue, uint8_t oldValue);
    bool ReplaceAll(uint8_t newValue, uint8_t oldValue);
    void FillBorder(uint8_t value);
    void FillRect(int x1, int y1, int x2, int y2, uint8_t value);
    void FrameRect(int x1, int y1, int x2, int y2, uint8_t value);

    // Objects, owned; pointers stay valid until the object is deleted.
    int ObjectCount() const { return int(FObjects.size()); }
    TMapObject* GetObject(int index) const { return FObjects[size_t(index)].get(); }
    TMapObject* AddObject();
    void DeleteObject(int index);
    void DeleteObject(TMapObject* object);
    int IndexOfObject(const TMapObject* object) const;
    TMapObject* ObjectAt(int x, int y) const;
    void SortObjects();

    // Stamps of the object and of the location list. Each change of a list
    // or of one of its items gives the list a new stamp, one that no state
    // of any map's list had before; a copy of a list (Assign, an undo
    // snapshot) carries its stamp along. Equal stamps tell equal lists
    // without comparing them.
    uint64_t ObjectsStamp() const;
    uint64_t LocationsStamp() const;
    // The objects and locations call these when they change.
    void ObjectsChanged() { FObjectsChanged = true; }
    void LocationsChanged() { FLocationsChanged = true; }

    // Locations, owned, in the order they were added or read.
    int LocationCount() const { return int(FLocations.size()); }
    TLocation* GetLocation(int index) const { return FLocations[size_t(index)].get(); }
    TLocation* AddLocation();
    void DeleteLocation(int index);
    void DeleteLocation(TLocation* location);
    int IndexOfLocation(const TLocation* location) const;

    // Custom palette.
    bool HasPalette() const { return FPalette != nullptr; }
    TBrickPalette* Palette() const { return FPalette.get(); }
    // `bitmapFile`: the BMP file the picture was decoded from (TBrickPalette).
    void SetPalette(const QImage& bitmap = QImage(), const QByteArray& bitmapFile = QByteArray());
    void RemovePalette() { FPalette.reset(); }

    // Fill template (not owned; set once by the editor).
    void SetTemplate(const TBrickGrid* grid) { FTemplate = grid; }
    const TBrickGrid* Template() const { return FTemplate; }
    void SetUseTemplate(bool on) { FUseTemplate = on; }
    bool UseTemplate() const { return FUseTemplate; }

private:
    void AssignPalette(const TMapSnapshot::TPalette& palette);
    uint8_t FillValue(int x, int y, uint8_t value) const {
        return FUseTemplate && FTemplate ? FTemplate->Get(x, y) : value;
    }

    QString FName;
    QString FAuthor;
    TBrickGrid FBricks;
    std::vector<std::unique_ptr<TMapObject>> FObjects;
    std::vector<std::unique_ptr<TLocation>> FLocations;
    std::unique_ptr<TBrickPalette> FPalette;
    const TBrickGrid* FTemplate = nullptr;
    bool FUseTemplate = false;
    // A stamp is drawn when first asked for after a change.
    mutable uint64_t FObjectsStamp = 0;
    mutable uint64_t FLocationsStamp = 0;
    mutable bool FObjectsChanged = true;
    mutable bool FLocationsChanged = true;
};

} // namespace kestrel
