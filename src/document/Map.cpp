// TMap, the map document: header, brick grid, objects, locations and the
// optional palette, with the grid-wide painting operations that honour the
// fill template.
#include "Map.h"

#include "MapSnapshot.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <utility>

namespace kestrel {

namespace {

// Fills a header text from a map text (already Latin-1 and cut).
void PutText(TShortText70& target, const QString& text) {
    const QByteArray bytes = text.toLatin1();
    const int n = std::min<int>(int(bytes.size()), int(sizeof(target.Chars)));
    std::memset(target.Chars, 0, sizeof(target.Chars));
    std::memcpy(target.Chars, bytes.constData(), size_t(n));
    target.Length = uint8_t(n);
}

QString GetText(const TShortText70& source) {
    const int n = std::min<int>(source.Length, int(sizeof(source.Chars)));
    return QString::fromLatin1(source.Chars, n);
}

TMapHeader DefaultHeader() {
    TMapHeader header;
    PutText(header.Name, QStringLiteral("test map"));
    PutText(header.Author, QStringLiteral("unnamed"));
    header.Width = 20;
    header.Height = 30;
    return header;
}

// The flood fill works span by span on a byte grid: it reaches the cells
// holding `Old` that connect to the start cell through 4-neighbours holding
// it too, and gives each of them `New`. The start cell is set whatever it
// holds. Since a filled cell no longer holds `Old`, every cell is filled
// once. The work area is kept between calls, so a fill allocates nothing
// once the largest map has been filled.
class TSpanFill {
public:
    TSpanFill(uint8_t* grid, size_t stride, int width, int height, uint8_t oldValue,
              uint8_t newValue)
        : Grid(grid), Stride(stride), W(width), H(height), Old(oldValue), New(newValue) {
        static std::vector<uint32_t> seedBuffer;
        // A cell is pushed at most once from the span above it and once from
        // the span below it, plus the four seeds around the start.
        const size_t seeds = 2 * size_t(W) * size_t(H) + 4;
        if (seedBuffer.size() < seeds)
            seedBuffer.resize(seeds);
        Seeds = seedBuffer.data();
    }

    void Run(int x, int y) {
        if (Inside(x, y))
            Row(y)[x] = New;
        Push(x + 1, y);
        Push(x, y + 1);
        Push(x - 1, y);
        Push(x, y - 1);
        while (Top > 0) {
            const uint32_t seed = Seeds[--Top];
            Expand(int(seed & 0xFFFFu), int(seed >> 16));
        }
    }

private:
    bool Inside(int x, int y) const {
        return unsigned(x) < unsigned(W) && unsigned(y) < unsigned(H);
    }
    uint8_t* Row(int y) const { return Grid + size_t(y) * Stride; }
    void Push(int x, int y) {
        if (Inside(x, y) && Row(y)[x] == Old)
            Seeds[Top++] = uint32_t(y) << 16 | uint32_t(x);
    }

    // Fills the run of `Old` cells through (x, y) and seeds the runs next to
    // it in the rows above and below.
    void Expand(int x, int y) {
        uint8_t* row = Row(y);
        if (row[x] != Old)
            return; // reached through another seed meanwhile
        int left = x;
        while (left > 0 && row[left - 1] == Old)
            --left;
        int right = x;
        while (right + 1 < W && row[right + 1] == Old)
            ++right;
        std::memset(row + left, New, size_t(right - left + 1));
        if (y > 0)
            SeedRow(left, right, y - 1);
        if (y + 1 < H)
            SeedRow(left, right, y + 1);
    }

    void SeedRow(int left, int right, int y) {
        const uint8_t* row = Row(y);
        const uint8_t* p = row + left;
        const uint8_t* end = row + right + 1;
        while (p < end) {
            p = static_cast<const uint8_t*>(std::memchr(p, Old, size_t(end - p)));
            if (!p)
                return;
            Seeds[Top++] = uint32_t(y) << 16 | uint32_t(p - row);
            while (p < end && *p == Old)
                ++p;
        }
    }

    uint8_t* Grid;
    size_t Stride;
    int W;
    int H;
    uint8_t Old;
    uint8_t New;
    uint32_t* Seeds = nullptr; // a stack of span seeds
    size_t Top = 0;
};

// Sets the cells of map row y marked 2 in `reached` to their template value
// (TBrickGrid::Get), walking the template column along instead of dividing
// for every cell.
void ApplyTemplateRow(const TBrickGrid& pattern, int y, const uint8_t* reached, uint8_t* target,
                      int width) {
    const int tw = pattern.Width();
    const int th = pattern.Height();
    const bool wraps = pattern.Wrap() && tw > 0 && th > 0;
    const uint8_t* source = nullptr; // the template row, none when it reads 0
    if (y < th)
        source = pattern.Data() + size_t(y) * size_t(tw);
    else if (wraps)
        source = pattern.Data() + size_t(y % th) * size_t(tw);
    int tx = 0;
    for (int x = 0; x < width; ++x) {
        if (reached[x] == 2)
            target[x] = source && (x < tw || wraps) ? source[tx] : 0;
        if (++tx == tw)
            tx = 0;
    }
}

// The template may give a cell the old value back, so a fill through it
// cannot tell filled cells by their value. The region is found on a mask
// instead (1 for a cell holding the old value, 2 once reached), where every
// cell is reached once; then each reached cell gets its template value.
void TemplateFloodFill(TBrickGrid& grid, int width, int height, int x, int y, uint8_t oldValue,
                       const TBrickGrid& pattern) {
    static std::vector<uint8_t> maskBuffer;
    const size_t w = size_t(width);
    if (maskBuffer.size() < w * size_t(height))
        maskBuffer.resize(w * size_t(height));
    uint8_t* mask = maskBuffer.data();
    const size_t stride = size_t(grid.Width());
    uint8_t* cells = grid.Data();
    for (int row = 0; row < height; ++row)
        for (size_t col = 0; col < w; ++col)
            mask[size_t(row) * w + col] = cells[size_t(row) * stride + col] == oldValue;
    TSpanFill(mask, w, width, height, 1, 2).Run(x, y);
    for (int row = 0; row < height; ++row)
        ApplyTemplateRow(pattern, row, mask + size_t(row) * w, cells + size_t(row) * stride, width);
}

} // namespace

// TMap: construction and whole-map operations

TMap::TMap() {
    Clear();
}

TMap::~TMap() = default;

void TMap::Clear() {
    FObjects.clear();
    FLocations.clear();
    ObjectsChanged();
    LocationsChanged();
    FromHeader(DefaultHeader());
}

namespace {
// Maps may change on more than one thread (a reader filling its own map).
std::atomic<uint64_t> LastStamp{0};
} // namespace

uint64_t TMap::ObjectsStamp() const {
    if (FObjectsChanged) {
        FObjectsStamp = ++LastStamp;
        FObjectsChanged = false;
    }
    return FObjectsStamp;
}

uint64_t TMap::LocationsStamp() const {
    if (FLocationsChanged) {
        FLocationsStamp = ++LastStamp;
        FLocationsChanged = false;
    }
    return FLocationsStamp;
}

void TMap::Assign(const TMap& source) {
    if (&source == this)
        return;
    TMapHeader header;
    source.ToHeader(header);
    FromHeader(header);
    FBricks.Assign(source.FBricks);

    // Objects and locations are copied through their records. The ones this
    // map already holds are refilled rather than destroyed and made anew:
    // every field comes from the record, and undo and redo, which assign
    // whole maps back and forth, then allocate nothing in the common case.
    // A list with the source's stamp holds the source's items already.
    if (source.ObjectsStamp() != ObjectsStamp()) {
        const size_t objects = source.FObjects.size();
        FObjects.resize(objects);
        for (size_t i = 0; i < objects; ++i) {
            if (!FObjects[i])
                FObjects[i] = std::make_unique<TMapObject>();
            FObjects[i]->SetOwner(this);
            FObjects[i]->FromRecord(source.FObjects[i]->ToRecord());
        }
    }
    if (source.LocationsStamp() != LocationsStamp()) {
        const size_t locations = source.FLocations.size();
        FLocations.resize(locations);
        for (size_t i = 0; i < locations; ++i) {
            if (!FLocations[i])
                FLocations[i] = std::make_unique<TLocation>();
            FLocations[i]->SetOwner(this);
            FLocations[i]->FromRecord(source.FLocations[i]->ToRecord());
        }
    }
    // The lists are the source's, stamps and all.
    FObjectsStamp = source.ObjectsStamp();
    FLocationsStamp = source.LocationsStamp();
    FObjectsChanged = FLocationsChanged = false;
}

void TMap::TakeContent(TMap& source) {
    if (&source == this)
        return;
    FName = std::move(source.FName);
    FAuthor = std::move(source.FAuthor);
    Background = source.Background;
    ReservedByte = source.ReservedByte;
    StoredPaletteCount = source.StoredPaletteCount;
    std::swap(FBricks, source.FBricks);
    std::swap(FObjects, source.FObjects);
    std::swap(FLocations, source.FLocations);
    std::swap(FPalette, source.FPalette);
    for (const auto& object : FObjects)
        object->SetOwner(this);
    for (const auto& object : source.FObjects)
        object->SetOwner(&source);
    for (const auto& location : FLocations)
        location->SetOwner(this);
    for (const auto& location : source.FLocations)
        location->SetOwner(&source);
    FObjectsStamp = source.ObjectsStamp();
    FLocationsStamp = source.LocationsStamp();
    FObjectsChanged = FLocationsChanged = false;
    source.ObjectsChanged();
    source.LocationsChanged();
}

void TMap::Assign(const TMapSnapshot& snapshot) {
    AssignPalette(snapshot.Palette());
    FromHeader(snapshot.Header());
    const QByteArray& grid = snapshot.Grid();
    const size_t cells = size_t(FBricks.Width()) * size_t(FBricks.Height());
    std::memcpy(FBricks.Data(), grid.constData(), std::min(cells, size_t(grid.size())));
    // Refilled in place, as in Assign from a map; an undo of a pen click
    // finds both lists holding the snapshot's items already.
    if (snapshot.ObjectsStamp() != ObjectsStamp()) {
        const size_t objects = size_t(snapshot.ObjectCount());
        const auto* objectRecords =
            reinterpret_cast<const TObjectRecord*>(snapshot.ObjectRecords().constData());
        FObjects.resize(objects);
        for (size_t i = 0; i < objects; ++i) {
            if (!FObjects[i])
                FObjects[i] = std::make_unique<TMapObject>();
            FObjects[i]->SetOwner(this);
            TObjectRecord record;
            std::memcpy(&record, objectRecords + i, sizeof(record));
            FObjects[i]->FromRecord(record);
        }
    }
    if (snapshot.LocationsStamp() != LocationsStamp()) {
        const size_t locations = size_t(snapshot.LocationCount());
        const auto* locationRecords =
            reinterpret_cast<const TLocationRecord*>(snapshot.LocationRecords().constData());
        FLocations.resize(locations);
        for (size_t i = 0; i < locations; ++i) {
            if (!FLocations[i])
                FLocations[i] = std::make_unique<TLocation>();
            FLocations[i]->SetOwner(this);
            TLocationRecord record;
            std::memcpy(&record, locationRecords + i, sizeof(record));
            FLocations[i]->FromRecord(record);
        }
    }
    // The lists hold what the snapshot holds.
    FObjectsStamp = snapshot.ObjectsStamp();
    FLocationsStamp = snapshot.LocationsStamp();
    FObjectsChanged = FLocationsChanged = false;
}

void TMap::AssignPalette(const TMapSnapshot::TPalette& palette) {
    if (!palette.Present) {
        RemovePalette();
        return;
    }
    // A new picture only when it is another: the views rebuild their tiles
    // from it.
    if (!FPalette || FPalette->Bitmap().cacheKey() != palette.Bitmap.cacheKey() ||
        FPalette->SourceFile().constData() != palette.SourceFile.constData())
        SetPalette(palette.Bitmap, palette.SourceFile);
    FPalette->SetTransparent(palette.Transparent);
    FPalette->SetTransparentColor(palette.TransparentColor);
    FPalette->SetTileCount(palette.TileCount);
}

void TMap::ToHeader(TMapHeader& header) const {
    PutText(header.Name, FName);
    PutText(header.Author, FAuthor);
    header.Width = Width();
    header.Height = Height();
    header.Background = Background;
    header.Reserved = ReservedByte;
    header.ObjectCount = uint8_t(FObjects.size() & 0xFF);
    header.PaletteCount = StoredPaletteCount;
}

void TMap::FromHeader(const TMapHeader& header) {
    FName = GetText(header.Name);
    FAuthor = GetText(header.Author);
    Background = header.Background;
    ReservedByte = header.Reserved;
    StoredPaletteCount = header.PaletteCount;
    FBricks.SetSize(header.Width, header.Height);
}

void TMap::Resize(int w, int h) {
    // The file keeps each dimension in one byte.
    w = std::clamp(w, 0, 255);
    h = std::clamp(h, 0, 255);
    const TBrickGrid old = FBricks;
    FBricks.SetSize(w, h);
    FBricks.Paste(0, 0, old, false);
}

// Bricks

bool TMap::FloodFill(int x, int y, uint8_t newValue, uint8_t oldValue) {
    if (newValue == oldValue)
        return false;
    if (FUseTemplate && FTemplate)
        TemplateFloodFill(FBricks, Width(), Height(), x, y, oldValue, *FTemplate);
    else
        TSpanFill(FBricks.Data(), size_t(FBricks.Width()), Width(), Height(), oldValue, newValue)
            .Run(x, y);
    return true;
}

bool TMap::ReplaceAll(uint8_t newValue, uint8_t oldValue) {
    bool found = false;
    const int w = Width();
    const int h = Height();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (GetBrick(x, y) == oldValue) {
                SetBrick(x, y, FillValue(x, y, newValue));
                found = true;
            }
    return found;
}

void TMap::FillBorder(uint8_t value) {
    const int w = Width();
    const int h = Height();
    for (int x = 0; x < w; ++x) {
        SetBrick(x, 0, FillValue(x, 0, value));
        SetBrick(x, h - 1, FillValue(x, h - 1, value));
    }
    for (int y = 0; y < h; ++y) {
        SetBrick(0, y, FillValue(0, y, value));
        SetBrick(w - 1, y, FillValue(w - 1, y, value));
    }
}

void TMap::FillRect(int x1, int y1, int x2, int y2, uint8_t value) {
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    FBricks.FillRect(x1, y1, x2, y2, value);
}

void TMap::FrameRect(int x1, int y1, int x2, int y2, uint8_t value) {
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    // Only the part of each side inside the grid is walked; the rest would
    // be dropped by SetBrick anyway.
    const int left = std::max(x1, 0);
    const int right = std::min(x2, FBricks.Width() - 1);
    const int top = std::max(y1, 0);
    const int bottom = std::min(y2, FBricks.Height() - 1);
    for (int x = left; x <= right; ++x) {
        SetBrick(x, y1, value);
        SetBrick(x, y2, value);
    }
    for (int y = top; y <= bottom; ++y) {
        SetBrick(x1, y, value);
        SetBrick(x2, y, value);
    }
}

// Objects

TMapObject* TMap::AddObject() {
    auto object = std::make_unique<TMapObject>();
    object->SetOwner(this);
    FObjects.push_back(std::move(object));
    ObjectsChanged();
    return FObjects.back().get();
}

void TMap::DeleteObject(int index) {
    if (index < 0 || index >= ObjectCount())
        return;
    FObjects.erase(FObjects.begin() + index);
    ObjectsChanged();
}

void TMap::DeleteObject(TMapObject* object) {
    DeleteObject(IndexOfObject(object));
}

int TMap::IndexOfObject(const TMapObject* object) const {
    for (size_t i = 0; i < FObjects.size(); ++i)
        if (FObjects[i].get() == object)
            return int(i);
    return -1;
}

TMapObject* TMap::ObjectAt(int x, int y) const {
    for (const auto& object : FObjects)
        if (object->GetRect().Contains(x, y))
            return object.get();
    return nullptr;
}

// Stable, so objects equal in both keys keep their order and a map saves
// the same bytes every time it is read and written.
void TMap::SortObjects() {
    std::stable_sort(
        FObjects.begin(), FObjects.end(),
        [](const std::unique_ptr<TMapObject>& a, const std::unique_ptr<TMapObject>& b) {
            return CompareObjects(*a, *b) < 0;
        });
    ObjectsChanged();
}

// Locations

TLocation* TMap::AddLocation() {
    FLocations.push_back(std::make_unique<TLocation>());
    FLocations.back()->SetOwner(this);
    LocationsChanged();
    return FLocations.back().get();
}

void TMap::DeleteLocation(int index) {
    if (index < 0 || index >= LocationCount())
        return;
    FLocations.erase(FLocations.begin() + index);
    LocationsChanged();
}

void TMap::DeleteLocation(TLocation* location) {
    DeleteLocation(IndexOfLocation(location));
}

int TMap::IndexOfLocation(const TLocation* location) const {
    for (size_t i = 0; i < FLocations.size(); ++i)
        if (FLocations[i].get() == location)
            return int(i);
    return -1;
}

// Palette

void TMap::SetPalette(const QImage& bitmap, const QByteArray& bitmapFile) {
    FPalette = std::make_unique<TBrickPalette>(bitmap, bitmapFile);
}

} // namespace kestrel
