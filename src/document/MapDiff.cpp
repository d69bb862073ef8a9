// Comparing two maps: header fields, bricks, objects and locations matched
// in passes from the surest match to the loosest, and the palette.
#include "MapDiff.h"

#include <QByteArray>
#include <QHash>
#include <algorithm>
#include <cstring>

namespace kestrel {

namespace {

// Finds what differs between two maps and reports it by header field, brick cell, object, location
// and palette. DiffMaps copies the objects and locations into plain values, pairs old with new
// through Match, and lets ItemChanges sort them into changed, removed and added. Matching compares
// byte keys built from the raw memory of the fields, so these keys serve only as lookup keys while
// the program runs. The comparison only reads the maps; SetHeaderValue and ApplyTo are the
// functions that write values back. BrickRuns joins the brick changes that DiffBricks lists and
// depends on their row order.
template <typename T> void AppendBytes(QByteArray& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// The fields are joined without separators; since each has a fixed width, different values cannot
// run together into one key. The words are left out, so this key finds an object that was edited
// in place.
QByteArray KindAndCell(const TObjectValue& o) {
    QByteArray key;
    AppendBytes(key, o.Kind);
    AppendBytes(key, o.X);
    AppendBytes(key, o.Y);
    return key;
}

// The cell is left out, so this key finds an object that was moved but not edited.
QByteArray KindAndWords(const TObjectValue& o) {
    QByteArray key;
    AppendBytes(key, o.Kind);
    AppendBytes(key, o.Words);
    return key;
}

QByteArray WholeObject(const TObjectValue& o) {
    return KindAndCell(o) + KindAndWords(o);
}

QByteArray LocationCell(const TLocationValue& l) {
    QByteArray key;
    AppendBytes(key, l.X);
    AppendBytes(key, l.Y);
    return key;
}

// Takes the UTF-16 units, two bytes each: "Red" gives 6 bytes. Texts match only exactly, upper and
// lower case included.
QByteArray LocationText(const TLocationValue& l) {
    return QByteArray(reinterpret_cast<const char*>(l.Text.utf16()), l.Text.size() * 2);
}

// The cell comes first with its fixed width, so the text after it needs no length or separator.
QByteArray WholeLocation(const TLocationValue& l) {
    return LocationCell(l) + LocationText(l);
}

// One pass: every unmatched item of `from` takes the first unused item of
// `to` with the same key. Keys are hashed, so maps with many locations
// match in linear time.
template <typename T, typename KeyOf>
void MatchPass(const std::vector<T>& from, const std::vector<T>& to, std::vector<int>& match,
               std::vector<bool>& used, KeyOf keyOf) {
    // The still unmatched items of `to` that share one key, in list order. Next is the position of
    // the first one not yet handed out.
    struct TCandidates {
        std::vector<int> Indices;
        size_t Next = 0;
    };
    QHash<QByteArray, TCandidates> candidates;
    for (size_t j = 0; j < to.size(); ++j)
        if (!used[j])
            candidates[keyOf(to[j])].Indices.push_back(int(j));
    if (candidates.isEmpty())
        return;
    for (size_t i = 0; i < from.size(); ++i) {
        if (match[i] >= 0)
            continue;
        const auto found = candidates.find(keyOf(from[i]));
        // Duplicates pair off in list order: if items 0 and 1 of `from` share a key with items 3
        // and 5 of `to`, they get 3 and 5. A third such item finds Next at the end and stays
        // unmatched for a later pass.
        if (found == candidates.end() || found->Next >= found->Indices.size())
            continue;
        const int j = found->Indices[found->Next++];
        match[i] = j;
        used[size_t(j)] = true;
    }
}

// The fold runs the passes from left to right over the same two lists, so the order of the keys
// decides which match wins. The result holds, for each item of `from`, its partner's index in `to`
// or -1, and no partner is given out twice.
template <typename T, typename... Keys>
std::vector<int> Match(const std::vector<T>& from, const std::vector<T>& to, Keys... keys) {
    std::vector<int> match(from.size(), -1);
    std::vector<bool> used(to.size(), false);
    (MatchPass(from, to, match, used, keys), ...);
    return match;
}

bool SamePicture(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    if (a.format() == b.format())
        return a == b;
    // The same pixels may be stored in different formats, say indexed and 32-bit; converting both
    // lets them count as equal.
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

// Objects and locations: matched ones that differ are changes, the others
// were removed from the old map or added in the new one.
template <typename T>
TItemChanges<T> ItemChanges(const std::vector<T>& oldItems, const std::vector<T>& newItems,
                            const std::vector<int>& match) {
    // `match` needs one entry per old item, either -1 or an index into the new items. Removed and
    // changed items keep the old order, added ones the new order.
    TItemChanges<T> changes;
    std::vector<bool> matched(newItems.size(), false);
    for (size_t i = 0; i < oldItems.size(); ++i) {
        const int j = match[i];
        if (j < 0) {
            changes.Removed.push_back(oldItems[i]);
            continue;
        }
        matched[size_t(j)] = true;
        // Pairs found by the whole-item key are equal and drop out here; a pair from a looser key
        // is what normally becomes a change.
        if (!(oldItems[i] == newItems[size_t(j)]))
            changes.Changed.push_back({oldItems[i], newItems[size_t(j)]});
    }
    for (size_t j = 0; j < newItems.size(); ++j)
        if (!matched[j])
            changes.Added.push_back(newItems[j]);
    return changes;
}

void DiffBricks(const TMap& a, const TMap& b, std::vector<TBrickChange>& out) {
    const TBrickGrid& ga = a.Bricks();
    const TBrickGrid& gb = b.Bricks();
    // Takes the larger size in each direction, so cells that only one map has are visited too: 20
    // x 10 against 15 x 12 walks 20 x 12.
    const int width = std::max(ga.Width(), gb.Width());
    const int height = std::max(ga.Height(), gb.Height());
    // The row compare needs this: with different widths, one offset of y * width would not point
    // at the same row in both grids.
    const bool sameSize = ga.Width() == gb.Width() && ga.Height() == gb.Height();
    for (int y = 0; y < height; ++y) {
        // Rows of two maps of one size compare as bytes first: most are equal.
        if (sameSize && std::memcmp(ga.Data() + size_t(y) * size_t(width),
                                    gb.Data() + size_t(y) * size_t(width), size_t(width)) == 0)
            continue;
        for (int x = 0; x < width; ++x) {
            const uint8_t old = ga.Get(x, y), now = gb.Get(x, y);
            if (old != now)
                out.push_back({x, y, old, now});
        }
    }
}

} // namespace

TObjectValue TObjectValue::Of(const TMapObject& o) {
    return {o.Kind, o.X, o.Y, {o.W1, o.W2, o.W3, o.W4, o.W5, o.W6, o.W7, o.W8}};
}

void TObjectValue::ApplyTo(TMapObject& o) const {
    o.SetKind(Kind);
    o.SetX(X);
    o.SetY(Y);
    // Words are numbered from 1 but stored from 0, so word 8 comes from Words[7].
    for (int word = 1; word <= 8; ++word)
        o.SetWord(word, Words[size_t(word - 1)]);
}

TCellRect TObjectValue::Rect() const {
    // A temporary object that belongs to no map lets the value use the same GetRect rule as real
    // map objects.
    TMapObject object;
    ApplyTo(object);
    return object.GetRect();
}

TLocationValue TLocationValue::Of(const TLocation& location) {
    return {location.X, location.Y, location.Text()};
}

// Position i in the result is object i of the map, so indices from the match functions also work
// as object indices.
std::vector<TObjectValue> ObjectValues(const TMap& map) {
    std::vector<TObjectValue> values;
    values.reserve(size_t(map.ObjectCount()));
    for (int i = 0; i < map.ObjectCount(); ++i)
        values.push_back(TObjectValue::Of(*map.GetObject(i)));
    return values;
}

std::vector<TLocationValue> LocationValues(const TMap& map) {
    std::vector<TLocationValue> values;
    values.reserve(size_t(map.LocationCount()));
    for (int i = 0; i < map.LocationCount(); ++i)
        values.push_back(TLocationValue::Of(*map.GetLocation(i)));
    return values;
}

// Untouched objects claim their twins first, so the looser keys cannot take them. Next, the same
// kind at the same cell counts as edited, then the same kind and words elsewhere as moved. A
// teleport moved from (2, 3) to (5, 3) pairs in the third pass; if its words changed too and
// nothing else fits, it stays unmatched and shows up as removed and added.
std::vector<int> MatchObjects(const std::vector<TObjectValue>& from,
                              const std::vector<TObjectValue>& to) {
    return Match(from, to, WholeObject, KindAndCell, KindAndWords);
}

// A new text at the same cell is tried before the same text at another cell, so a location that
// was both moved and reworded finds no partner by itself.
std::vector<int> MatchLocations(const std::vector<TLocationValue>& from,
                                const std::vector<TLocationValue>& to) {
    return Match(from, to, WholeLocation, LocationCell, LocationText);
}

std::vector<int> MatchIdenticalObjects(const std::vector<TObjectValue>& from,
                                       const std::vector<TObjectValue>& to) {
    return Match(from, to, WholeObject);
}

std::vector<int> MatchIdenticalLocations(const std::vector<TLocationValue>& from,
                                         const std::vector<TLocationValue>& to) {
    return Match(from, to, WholeLocation);
}

const char* HeaderFieldName(THeaderField field) {
    switch (field) {
    case THeaderField::Name:
        return "name";
    case THeaderField::Author:
        return "author";
    case THeaderField::Background:
        return "background";
    case THeaderField::Width:
        return "width";
    case THeaderField::Height:
        return "height";
    case THeaderField::Reserved:
        return "reserved";
    case THeaderField::StoredPaletteCount:
        return "storedPaletteCount";
    }
    return "";
}

// Number fields are widened to int so that they come back as the alternative SetHeaderValue looks
// for.
THeaderValue HeaderValue(const TMap& map, THeaderField field) {
    switch (field) {
    case THeaderField::Name:
        return map.Name();
    case THeaderField::Author:
        return map.Author();
    case THeaderField::Background:
        return int(map.Background);
    case THeaderField::Width:
        return int(map.Width());
    case THeaderField::Height:
        return int(map.Height());
    case THeaderField::Reserved:
        return int(map.ReservedByte);
    case THeaderField::StoredPaletteCount:
        return int(map.StoredPaletteCount);
    }
    return 0;
}

// A value of the wrong alternative does not fail: a text field becomes empty and a number field
// gets 0. Numbers are cut to the width of their field, so a background of 300 is stored as 44 (300
// - 256). Width and height each resize the grid and keep the other side.
void SetHeaderValue(TMap& map, THeaderField field, const THeaderValue& value) {
    const QString* text = std::get_if<QString>(&value);
    const int number = std::holds_alternative<int>(value) ? std::get<int>(value) : 0;
    switch (field) {
    case THeaderField::Name:
        map.SetName(text ? *text : QString());
        break;
    case THeaderField::Author:
        map.SetAuthor(text ? *text : QString());
        break;
    case THeaderField::Background:
        map.Background = uint8_t(number);
        break;
    case THeaderField::Width:
        map.SetWidth(number);
        break;
    case THeaderField::Height:
        map.SetHeight(number);
        break;
    case THeaderField::Reserved:
        map.ReservedByte = uint8_t(number);
        break;
    case THeaderField::StoredPaletteCount:
        map.StoredPaletteCount = uint16_t(number);
        break;
    }
}

// The stored count is compared only when neither map has a palette; once one has, the palette
// comparison takes over.
bool HeaderFieldMatters(THeaderField field, const TMap& a, const TMap& b) {
    return field != THeaderField::StoredPaletteCount || (!a.HasPalette() && !b.HasPalette());
}

// Two missing palettes are the same, one missing is a difference. The transparent color counts
// even when transparency is off in both. The picture comes last, as it costs the most to compare.
bool SamePalette(const TBrickPalette* a, const TBrickPalette* b) {
    if (!a || !b)
        return !a && !b;
    return a->Transparent() == b->Transparent() && a->TransparentColor() == b->TransparentColor() &&
           a->TileCount() == b->TileCount() && SamePicture(a->Bitmap(), b->Bitmap());
}

// Needs the changes row by row and from left to right, as DiffBricks lists them. Changes at (3,
// 2), (4, 2) and (6, 2) give a run of length 2 starting at change 0 and a run of length 1 starting
// at change 2. The old and new bricks play no part, so one run may mix values.
std::vector<TBrickRun> BrickRuns(const std::vector<TBrickChange>& bricks) {
    std::vector<TBrickRun> runs;
    for (size_t i = 0; i < bricks.size(); ++i) {
        const TBrickChange& b = bricks[i];
        if (!runs.empty()) {
            TBrickRun& last = runs.back();
            if (last.Y == b.Y && last.X + last.Length == b.X) {
                ++last.Length;
                continue;
            }
        }
        runs.push_back({b.X, b.Y, 1, i});
    }
    return runs;
}

const char* PaletteChangeName(TPaletteChange change) {
    switch (change) {
    case TPaletteChange::Same:
        return "same";
    case TPaletteChange::Added:
        return "added";
    case TPaletteChange::Removed:
        return "removed";
    case TPaletteChange::Changed:
        return "changed";
    }
    return "";
}

TMapDiff DiffMaps(const TMap& oldMap, const TMap& newMap) {
    TMapDiff diff;
    for (const THeaderField field : HeaderFields) {
        if (!HeaderFieldMatters(field, oldMap, newMap))
            continue;
        THeaderValue old = HeaderValue(oldMap, field), now = HeaderValue(newMap, field);
        if (old != now)
            diff.Header.push_back({field, std::move(old), std::move(now)});
    }
    DiffBricks(oldMap, newMap, diff.Bricks);

    const std::vector<TObjectValue> oldObjects = ObjectValues(oldMap);
    const std::vector<TObjectValue> newObjects = ObjectValues(newMap);
    diff.Objects = ItemChanges(oldObjects, newObjects, MatchObjects(oldObjects, newObjects));
    const std::vector<TLocationValue> oldLocations = LocationValues(oldMap);
    const std::vector<TLocationValue> newLocations = LocationValues(newMap);
    diff.Locations =
        ItemChanges(oldLocations, newLocations, MatchLocations(oldLocations, newLocations));

    // With no palette on either side, SamePalette returns true and no branch runs, so diff.Palette
    // keeps its initial value.
    const TBrickPalette* oldPalette = oldMap.Palette();
    const TBrickPalette* newPalette = newMap.Palette();
    if (!oldPalette && newPalette)
        diff.Palette = TPaletteChange::Added;
    else if (oldPalette && !newPalette)
        diff.Palette = TPaletteChange::Removed;
    else if (!SamePalette(oldPalette, newPalette))
        diff.Palette = TPaletteChange::Changed;
    return diff;
}

} // namespace kestrel
