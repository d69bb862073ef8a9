// What differs between two maps: the header fields, the bricks cell by
// cell, the objects and locations matched across the two maps, and the
// palette. The command-line diff and merge and the editor's comparison
// with another map all work from it.
#pragma once

#include "Map.h"

#include <QString>
#include <array>
#include <cstdint>
#include <variant>
#include <vector>

namespace kestrel {

// An object as plain values, compared and matched apart from its map.
struct TObjectValue {
    uint8_t Kind = 0;
    int X = 0, Y = 0;
    std::array<uint16_t, 8> Words{}; // W1 to W8
    bool operator==(const TObjectValue&) const = default;

    static TObjectValue Of(const TMapObject& object);
    // Kind, position and words into the object; its owner stays.
    void ApplyTo(TMapObject& object) const;
    // The cells the object covers (TMapObject::GetRect).
    TCellRect Rect() const;
};

// A location as plain values.
struct TLocationValue {
    int X = 0, Y = 0;
    QString Text;
    bool operator==(const TLocationValue&) const = default;

    static TLocationValue Of(const TLocation& location);
};

std::vector<TObjectValue> ObjectValues(const TMap& map);
std::vector<TLocationValue> LocationValues(const TMap& map);

// For every object of `from`, the index of the object of `to` it is taken
// to be, or -1: first identical ones, then the same kind at the same cell
// (its words changed), then the same kind with the same words (it moved).
// Each object of `to` is taken at most once, the earlier ones first.
std::vector<int> MatchObjects(const std::vector<TObjectValue>& from,
                              const std::vector<TObjectValue>& to);
// The same for locations: identical ones, then the same cell (its text
// changed), then the same text (it moved).
std::vector<int> MatchLocations(const std::vector<TLocationValue>& from,
                                const std::vector<TLocationValue>& to);
// The same, taking identical items only.
std::vector<int> MatchIdenticalObjects(const std::vector<TObjectValue>& from,
                                       const std::vector<TObjectValue>& to);
std::vector<int> MatchIdenticalLocations(const std::vector<TLocationValue>& from,
                                         const std::vector<TLocationValue>& to);

// The header fields a diff reports and a merge takes from either side, in
// the order they are reported; the names are those of `kestrel-tool dump`.
enum class THeaderField { Name, Author, Background, Width, Height, Reserved, StoredPaletteCount };
constexpr THeaderField HeaderFields[] = {
    THeaderField::Name,
    THeaderField::Author,
    THeaderField::Background,
    THeaderField::Width,
    THeaderField::Height,
    THeaderField::Reserved,
    THeaderField::StoredPaletteCount,
};
const char* HeaderFieldName(THeaderField field);
// A field's value: a text for the name and author, a number otherwise.
using THeaderValue = std::variant<int, QString>;
THeaderValue HeaderValue(const TMap& map, THeaderField field);
void SetHeaderValue(TMap& map, THeaderField field, const THeaderValue& value);
// The palette tile count of the header counts only while neither map has
// a palette: with one, the file stores the palette's own count.
bool HeaderFieldMatters(THeaderField field, const TMap& a, const TMap& b);

// The same picture pixel for pixel, transparency, transparent colour and
// tile count; two maps without a palette have the same one.
bool SamePalette(const TBrickPalette* a, const TBrickPalette* b);

struct THeaderChange {
    THeaderField Field;
    THeaderValue Old, New;
};

// A cell outside one of the maps reads 0 there, as the grid reads it.
struct TBrickChange {
    int X = 0, Y = 0;
    uint8_t Old = 0, New = 0;
};

// Changed bricks side by side in one row: the changes First to
// First + Length - 1 of a diff's list, cells (X, Y) to (X + Length - 1, Y).
struct TBrickRun {
    int X = 0, Y = 0, Length = 0;
    size_t First = 0;
};
std::vector<TBrickRun> BrickRuns(const std::vector<TBrickChange>& bricks);

enum class TPaletteChange { Same, Added, Removed, Changed };
const char* PaletteChangeName(TPaletteChange change);

template <class T> struct TItemChanges {
    std::vector<T> Added;   // in the second map's order
    std::vector<T> Removed; // in the first map's order
    struct TChanged {
        T Old, New;
    };
    std::vector<TChanged> Changed; // in the first map's order
    bool Empty() const { return Added.empty() && Removed.empty() && Changed.empty(); }
};

// From the first map (old) to the second (new).
struct TMapDiff {
    std::vector<THeaderChange> Header;
    std::vector<TBrickChange> Bricks; // row by row, each row left to right
    TItemChanges<TObjectValue> Objects;
    TItemChanges<TLocationValue> Locations;
    TPaletteChange Palette = TPaletteChange::Same;

    // The maps hold the same content (the order of objects and locations
    // aside).
    bool Same() const {
        return Header.empty() && Bricks.empty() && Objects.Empty() && Locations.Empty() &&
               Palette == TPaletteChange::Same;
    }
};

TMapDiff DiffMaps(const TMap& oldMap, const TMap& newMap);

} // namespace kestrel
