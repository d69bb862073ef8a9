// TSymmetry: brick edits and object edits made at their mirror images too,
// and the cells the view marks as differing from their mirror image.
#include "Symmetry.h"

#include "Editor.h"

#include <algorithm>
#include <cstring>

namespace kestrel {

namespace {

// Compares every byte of the two records, so a change to any stored field counts, not just one of
// place or size.
bool SameRecord(const TObjectRecord& a, const TObjectRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool Contains(const std::vector<TMapObject*>& objects, const TMapObject* object) {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

} // namespace

// Both references are bound once, so the editor and its map must outlive this object.
TSymmetry::TSymmetry(TEditor& editor) : FEditor(editor), FMap(editor.Map) {}

// Read from the settings on each call and never cached here, so a changed mode takes effect at the
// next edit.
TMirror TSymmetry::Mirror() const {
    return FEditor.Settings.Symmetry;
}

// ---- Bricks ---------------------------------------------------------------

void TSymmetry::MirrorCell(int x, int y) {
    const TMirror mirror = Mirror();
    if (mirror == TMirror::Off || x < 0 || y < 0 || x >= FMap.Width() || y >= FMap.Height())
        return;
    const QPoint image = MirroredCell(mirror, FMap.Width(), FMap.Height(), x, y);
    // A cell that is its own image must be skipped: swapping teams there would alter the brick the
    // edit has just written.
    if (image != QPoint(x, y))
        FMap.SetBrick(image.x(), image.y(), TeamSwapped(FMap.GetBrick(x, y)));
}

TBrickGrid TSymmetry::GridBefore() const {
    TBrickGrid grid;
    if (On())
        grid.Assign(FMap.Bricks());
    return grid;
}

void TSymmetry::MirrorChangedCells(const TBrickGrid& before, QPoint origin) {
    // The grid GridBefore returns while symmetry is off has no size and ends here, even if the
    // mode was turned on in between.
    if (before.Width() > 0 && before.Height() > 0)
        MirrorChangedCells(before.Data(), before.Width(), before.Height(), origin);
}

void TSymmetry::MirrorChangedCells(const TMapSnapshot& before, QPoint origin) {
    const QByteArray& grid = before.Grid();
    // The overload called here reads width times height bytes through a bare pointer, so the byte
    // count must match first. The product is formed in qsizetype to keep it from overflowing an
    // int.
    if (grid.size() == qsizetype(before.Width()) * before.Height() && !grid.isEmpty())
        MirrorChangedCells(reinterpret_cast<const uint8_t*>(grid.constData()), before.Width(),
                           before.Height(), origin);
}

// Of a cell and its mirror image, the one first in reading order lies in
// the first half; the origin's half wins where both changed.
void TSymmetry::MirrorChangedCells(const uint8_t* before, int width, int height, QPoint origin) {
    const TMirror mirror = Mirror();
    TBrickGrid& grid = FMap.Bricks();
    if (mirror == TMirror::Off || grid.Width() != width || grid.Height() != height)
        return;
    uint8_t* cells = grid.Data();
    const size_t count = size_t(width) * size_t(height);
    std::vector<size_t> changed;
    std::vector<uint8_t> isChanged(count, 0);
    // All differences are collected before the first write; otherwise a mirrored cell could be
    // taken for one the edit changed.
    for (size_t i = 0; i < count; ++i)
        if (cells[i] != before[i]) {
            changed.push_back(i);
            isChanged[i] = 1;
        }
    const auto indexOf = [width](QPoint p) { return int64_t(p.y()) * width + p.x(); };
    const QPoint originImage = MirroredCell(mirror, width, height, origin.x(), origin.y());
    // An origin on the axis equals its image, so the first half wins then.
    const bool originFirst = indexOf(origin) <= indexOf(originImage);
    // A pair of cells is written one way only, so no cell is read after it
    // was written.
    for (const size_t i : changed) {
        const int x = int(i % size_t(width));
        const int y = int(i / size_t(width));
        const QPoint image = MirroredCell(mirror, width, height, x, y);
        const size_t j = size_t(indexOf(image));
        if (j == i)
            continue;
        // Example: cells 2 and 7 are images of each other, both changed, and the edit began at 7.
        // originFirst is false, so i = 2 is skipped and i = 7 is copied onto 2.
        if (isChanged[j] && (i < j) != originFirst)
            continue;
        cells[j] = TeamSwapped(cells[i]);
    }
}

// ---- Objects --------------------------------------------------------------

bool TSymmetry::InMap(const TMapObject* object) const {
    return object && FMap.IndexOfObject(object) >= 0;
}

// Call this before the edit, while object and twin still mirror each other; afterwards the match
// would fail.
std::vector<TSymmetry::TTwin> TSymmetry::TwinsOf(const std::vector<TMapObject*>& objects) const {
    std::vector<TTwin> twins;
    const TMirror mirror = Mirror();
    if (mirror == TMirror::Off)
        return twins;
    const int w = FMap.Width();
    const int h = FMap.Height();
    std::vector<TMapObject*> taken;
    for (TMapObject* object : objects) {
        if (IsOwnMirror(*object, mirror, w, h))
            continue;
        TMapObject* twin = nullptr;
        bool editedAlong = false;
        for (int i = 0; i < FMap.ObjectCount(); ++i) {
            TMapObject* other = FMap.GetObject(i);
            if (other == object || !IsMirrorTwin(*object, *other, mirror, w, h))
                continue;
            // A twin that is edited itself follows the user, not its object.
            if (Contains(objects, other)) {
                editedAlong = true;
                break;
            }
            // The search goes on after a twin is found, since a later match that is being edited
            // too must still cancel it. Checking `taken` gives two objects stacked on one place a
            // twin each instead of sharing one.
            if (!twin && !Contains(taken, other))
                twin = other;
        }
        if (editedAlong || !twin)
            continue;
        taken.push_back(twin);
        twins.push_back({object, twin, object->ToRecord()});
    }
    return twins;
}

void TSymmetry::FollowObjects(const std::vector<TTwin>& twins) {
    const TMirror mirror = Mirror();
    if (mirror == TMirror::Off)
        return;
    for (const TTwin& t : twins) {
        // The edit may have removed either object, so both pointers are looked up in the map
        // before they are used. An unchanged object leaves its twin alone.
        if (!InMap(t.Object) || !InMap(t.Twin) || SameRecord(t.Object->ToRecord(), t.Before))
            continue;
        TakeMirroredGeometry(*t.Twin, *t.Object, mirror, FMap.Width(), FMap.Height());
    }
}

void TSymmetry::AddTwins(const std::vector<TMapObject*>& added) {
    const TMirror mirror = Mirror();
    if (mirror == TMirror::Off)
        return;
    const int w = FMap.Width();
    const int h = FMap.Height();
    // Images are gathered first and added only after the limit check, so it is all or none, and no
    // new twin takes part in the search.
    std::vector<TObjectRecord> images;
    for (const TMapObject* object : added) {
        if (IsOwnMirror(*object, mirror, w, h))
            continue;
        bool standing = false;
        for (int i = 0; i < FMap.ObjectCount() && !standing; ++i) {
            const TMapObject* other = FMap.GetObject(i);
            // Added objects are in the map already, so two that mirror each other count as
            // standing and get no further twins.
            standing = other != object && IsMirrorTwin(*object, *other, mirror, w, h);
        }
        if (!standing)
            images.push_back(MirroredRecord(*object, mirror, w, h));
    }
    if (images.empty())
        return;
    // The file stores the object count in one byte.
    if (FMap.ObjectCount() + int(images.size()) > TMap::MaxObjects) {
        FEditor.Host().ObjectLimitReached();
        return;
    }
    for (const TObjectRecord& record : images)
        FMap.AddObject()->FromRecord(record);
}

void TSymmetry::DeleteTwins(const std::vector<TTwin>& twins) {
    // The list must come from TwinsOf before the objects were deleted; a twin that has gone since
    // is passed over.
    for (const TTwin& t : twins)
        if (InMap(t.Twin))
            FMap.DeleteObject(t.Twin);
}

// ---- The view -------------------------------------------------------------

void TSymmetry::MarkAsymmetry(TMirror mirror) {
    if (mirror == FMarked)
        return;
    FMarked = mirror;
    // Dropping the list forces FillOverlay to work it out again; the state is set before the
    // signal, so listeners see the new mirror.
    FMarkedCells.reset();
    FEditor.Changed.Emit(chMapView);
}

void TSymmetry::FillOverlay(TViewOverlay& overlay) const {
    overlay.SymmetryAxis = Mirror();
    if (FMarked == TMirror::Off)
        return;
    // The cached list holds only for the same mirror and identical bricks, so a full copy of the
    // grid is kept to compare with.
    if (!FMarkedCells || FMarkedFor != FMarked || !(FMarkedGrid == FMap.Bricks())) {
        std::vector<QPoint> cells = AsymmetricCells(FMap.Bricks(), FMarked);
        // The same cells keep the same list, so the view sees no change.
        if (!FMarkedCells || *FMarkedCells != cells)
            FMarkedCells = std::make_shared<const std::vector<QPoint>>(std::move(cells));
        // Updated even when the list stayed the same, or each later call would search the whole
        // grid again.
        FMarkedGrid.Assign(FMap.Bricks());
        FMarkedFor = FMarked;
    }
    overlay.MarkedCells = FMarkedCells;
}

} // namespace kestrel
