// The three-way map merge: header fields, the palette and every brick cell
// take the side that changed them; objects and locations are matched to
// the base on each side and merged field by field, and what either side
// added is kept (what both added alike, once).
#include "MapMerge.h"

#include <QCryptographicHash>
#include <algorithm>
#include <optional>

namespace kestrel {

namespace {

// The side a three-way choice takes: theirs where only they changed the
// value, ours otherwise; a conflict where both changed it differently.
template <class T> struct TPick {
    // Set on a conflict too, to our value, so a caller can store it without looking at the flag.
    T Value;
    bool Conflict = false;
};

// With base 3: ours 3 and theirs 5 give 5; ours 4 and theirs 3 give 4; 4 on both sides gives 4;
// ours 4 and theirs 5 give 4 and a conflict.
template <class T> TPick<T> Pick(const T& base, const T& ours, const T& theirs) {
    if (ours == base)
        return {theirs, false};
    if (theirs == base || ours == theirs)
        return {ours, false};
    return {ours, true};
}

TMergeValue ToMergeValue(const THeaderValue& value) {
    if (const QString* text = std::get_if<QString>(&value))
        return *text;
    // THeaderValue has only two alternatives, so what is not a text is a number.
    return std::get<int>(value);
}

TMergeValue PaletteValue(const TBrickPalette* palette) {
    // A missing palette is reported as no value, not as the text "none" that DescribePalette would
    // give.
    if (!palette)
        return std::monostate();
    return DescribePalette(palette);
}

// Indexed like TObjectValue::Words, from 0: Words[0] is reported as "w1". The two must keep the
// same length.
const char* const WordNames[8] = {"w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8"};

// Does one merge. It holds references to the four maps, so they must outlive it, and collects
// conflicts in the order the steps find them.
class TMerger {
public:
    TMerger(const TMap& base, const TMap& ours, const TMap& theirs, TMap& out)
        : FBase(base), FOurs(ours), FTheirs(theirs), FOut(out) {}

    // The header goes first because it gives the merged map its size, which MergeBricks needs
    // before it can set a cell. The order of the steps is also the order of the reported
    // conflicts.
    std::vector<TMergeConflict> Run() {
        FOut.Clear();
        // MergePalette sets a palette only when the chosen side has one, so one left in the map
        // would otherwise survive a merge that ends without a palette.
        FOut.RemovePalette();
        MergeHeader();
        MergePalette();
        MergeBricks();
        MergeObjects();
        MergeLocations();
        return std::move(FConflicts);
    }

private:
    void Conflict(TConflictKind what, int x, int y, const QString& field, TMergeValue base,
                  TMergeValue ours, TMergeValue theirs, uint8_t kind = 0) {
        FConflicts.push_back(
            {what, x, y, field, std::move(base), std::move(ours), std::move(theirs), kind});
    }

    // This pair of overloads lets the MergeItems template ask for a kind whichever item type it
    // works on.
    static uint8_t KindOf(const TObjectValue& object) { return object.Kind; }
    static uint8_t KindOf(const TLocationValue&) { return 0; }

    void MergeHeader() {
        for (const THeaderField field : HeaderFields) {
            const THeaderValue base = HeaderValue(FBase, field);
            const THeaderValue ours = HeaderValue(FOurs, field);
            const THeaderValue theirs = HeaderValue(FTheirs, field);
            // Width and height are picked separately: from a base of 20 x 20, our 30 x 20 and
            // their 20 x 40 merge to 30 x 40 without a conflict.
            const TPick<THeaderValue> pick = Pick(base, ours, theirs);
            // The header's tile count is the palette's while a map has one:
            // the palette's merge speaks for it then.
            const bool reported =
                field != THeaderField::StoredPaletteCount ||
                (!FBase.HasPalette() && !FOurs.HasPalette() && !FTheirs.HasPalette());
            if (pick.Conflict && reported)
                Conflict(TConflictKind::Header, -1, -1, QString::fromLatin1(HeaderFieldName(field)),
                         ToMergeValue(base), ToMergeValue(ours), ToMergeValue(theirs));
            // Runs for unreported fields as well; where both sides differ from the base and from
            // each other, our value is stored.
            SetHeaderValue(FOut, field, pick.Value);
        }
        // The size came through Resize: every cell is 0 now.
    }

    // Follows the same rule as Pick, but compares through SamePalette, since equal pointers are
    // not what counts. No palette is a value like any other: if they removed it and we left it
    // alone, the merged map has none.
    void MergePalette() {
        const TBrickPalette* base = FBase.Palette();
        const TBrickPalette* ours = FOurs.Palette();
        const TBrickPalette* theirs = FTheirs.Palette();
        const TBrickPalette* chosen = ours;
        if (SamePalette(ours, base)) {
            chosen = theirs;
        } else if (!SamePalette(theirs, base) && !SamePalette(ours, theirs)) {
            Conflict(TConflictKind::Palette, -1, -1, QString(), PaletteValue(base),
                     PaletteValue(ours), PaletteValue(theirs));
        }
        if (chosen) {
            // Must come before Assign: Run removed the palette, and the next line dereferences it.
            FOut.SetPalette();
            FOut.Palette()->Assign(*chosen);
        }
    }

    // Over the cells of all three maps: a cell outside one reads 0 there. A
    // cell the merged map is too small for is lost, which is a conflict
    // when its merged value is not empty.
    void MergeBricks() {
        // The casts give std::max a single element type. The largest of the three sizes is used so
        // that cells cut off by a smaller merged map are still examined.
        const int width = std::max({int(FBase.Width()), int(FOurs.Width()), int(FTheirs.Width())});
        const int height =
            std::max({int(FBase.Height()), int(FOurs.Height()), int(FTheirs.Height())});
        const int outWidth = FOut.Width(), outHeight = FOut.Height();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int base = FBase.GetBrick(x, y);
                const int ours = FOurs.GetBrick(x, y);
                const int theirs = FTheirs.GetBrick(x, y);
                const TPick<int> pick = Pick(base, ours, theirs);
                const bool inside = x < outWidth && y < outHeight;
                // Say they narrow the map from 20 to 10 columns while we put brick 4 on an empty
                // cell in column 15. Base 0, ours 4 and theirs 0 pick 4 without a conflict, but
                // the cell lies outside the result, so it is reported here.
                if (pick.Conflict || (!inside && pick.Value != 0))
                    Conflict(TConflictKind::Brick, x, y, QString(), base, ours, theirs);
                if (inside)
                    FOut.SetBrick(x, y, uint8_t(pick.Conflict ? ours : pick.Value));
            }
        }
    }

    // The cell and kind serve only the report; the value depends on the three numbers alone.
    int PickField(TConflictKind what, const TCellRect& at, uint8_t kind, const char* field,
                  int base, int ours, int theirs) {
        const TPick<int> pick = Pick(base, ours, theirs);
        if (pick.Conflict)
            Conflict(what, at.Left, at.Top, QString::fromLatin1(field), base, ours, theirs, kind);
        return pick.Value;
    }

    // Merges field by field: if we move an object from x 3 to 5 and they change its w2 from 0 to
    // 7, the result has both. The kind is not merged, because MatchObjects pairs only objects of
    // the same kind.
    TObjectValue MergeObject(const TObjectValue& base, const TObjectValue& ours,
                             const TObjectValue& theirs) {
        // Conflicts are filed under the base cell, so all those of one object share a cell even
        // when both sides moved it. Only Left and Top are read.
        const TCellRect at{base.X, base.Y, base.X, base.Y};
        TObjectValue merged = ours;
        const uint8_t kind = base.Kind;
        merged.X = PickField(TConflictKind::Object, at, kind, "x", base.X, ours.X, theirs.X);
        merged.Y = PickField(TConflictKind::Object, at, kind, "y", base.Y, ours.Y, theirs.Y);
        // The words pass through int, but the picked value is one of the three 16-bit inputs, so
        // the cast back loses nothing.
        for (size_t w = 0; w < merged.Words.size(); ++w)
            merged.Words[w] = uint16_t(PickField(TConflictKind::Object, at, kind, WordNames[w],
                                                 base.Words[w], ours.Words[w], theirs.Words[w]));
        return merged;
    }

    TLocationValue MergeLocation(const TLocationValue& base, const TLocationValue& ours,
                                 const TLocationValue& theirs) {
        const TCellRect at{base.X, base.Y, base.X, base.Y};
        TLocationValue merged = ours;
        merged.X = PickField(TConflictKind::Location, at, 0, "x", base.X, ours.X, theirs.X);
        merged.Y = PickField(TConflictKind::Location, at, 0, "y", base.Y, ours.Y, theirs.Y);
        // PickField handles only numbers, so the text is picked and reported here.
        const TPick<QString> text = Pick(base.Text, ours.Text, theirs.Text);
        if (text.Conflict)
            Conflict(TConflictKind::Location, base.X, base.Y, QStringLiteral("text"), base.Text,
                     ours.Text, theirs.Text);
        merged.Text = text.Value;
        return merged;
    }

    // Our items as they come out of the merge (none where deleted), then
    // their additions that we did not make alike.
    template <class T, class MergeItem>
    void MergeItems(TConflictKind what, const std::vector<T>& base, const std::vector<T>& ours,
                    const std::vector<T>& theirs, const std::vector<int>& toOurs,
                    const std::vector<int>& toTheirs,
                    std::vector<int> (*matchIdentical)(const std::vector<T>&,
                                                       const std::vector<T>&),
                    MergeItem mergeItem, std::vector<T>& kept, std::vector<T>& theirAdditions) {
        // One slot for each of our items, filled with our version. The loop below replaces a slot
        // with a merged item or empties it, so our order holds and our additions pass through
        // untouched.
        std::vector<std::optional<T>> fromOurs(ours.begin(), ours.end());
        std::vector<bool> theirsMatched(theirs.size(), false);
        std::vector<bool> oursMatched(ours.size(), false);
        // Both match lists are indexed by base item and must be as long as base; -1 means that
        // side no longer has the item.
        for (size_t i = 0; i < base.size(); ++i) {
            const int j = toOurs[i], k = toTheirs[i];
            if (j >= 0)
                oursMatched[size_t(j)] = true;
            if (k >= 0)
                theirsMatched[size_t(k)] = true;
            if (j < 0 && k < 0)
                continue; // deleted on both sides
            const T& b = base[i];
            if (j < 0) {
                // We deleted it: a change of theirs would be lost.
                if (!(theirs[size_t(k)] == b))
                    Conflict(what, b.X, b.Y, QString(), b, std::monostate(), theirs[size_t(k)],
                             KindOf(b));
                // A deleted item has no slot in fromOurs, so our deletion stands even after a
                // conflict.
                continue;
            }
            if (k < 0) {
                // They deleted it: we keep it only when we changed it.
                if (ours[size_t(j)] == b)
                    fromOurs[size_t(j)].reset();
                else
                    Conflict(what, b.X, b.Y, QString(), b, ours[size_t(j)], std::monostate(),
                             KindOf(b));
                // On a conflict the slot still holds our changed item, which is thereby kept.
                continue;
            }
            fromOurs[size_t(j)] = mergeItem(b, ours[size_t(j)], theirs[size_t(k)]);
        }
        // Items of ours that no base item was matched to. An object whose cell and words both
        // changed may match nothing; it then counts as deleted from the base and added here.
        std::vector<T> ourAdditions;
        for (size_t j = 0; j < ours.size(); ++j)
            if (!oursMatched[j])
                ourAdditions.push_back(ours[j]);
        std::vector<T> added;
        for (size_t k = 0; k < theirs.size(); ++k)
            if (!theirsMatched[k])
                added.push_back(theirs[k]);
        // Each of our additions can absorb only one of theirs: if they added two identical items
        // and we added one, one of theirs still goes in.
        const std::vector<int> alike = matchIdentical(added, ourAdditions);
        for (size_t k = 0; k < added.size(); ++k)
            if (alike[k] < 0)
                theirAdditions.push_back(added[k]);
        for (const std::optional<T>& item : fromOurs)
            if (item)
                kept.push_back(*item);
    }

    void MergeObjects() {
        const std::vector<TObjectValue> base = ObjectValues(FBase);
        const std::vector<TObjectValue> ours = ObjectValues(FOurs);
        const std::vector<TObjectValue> theirs = ObjectValues(FTheirs);
        std::vector<TObjectValue> kept, added;
        MergeItems(
            TConflictKind::Object, base, ours, theirs, MatchObjects(base, ours),
            MatchObjects(base, theirs), MatchIdenticalObjects,
            [this](const TObjectValue& b, const TObjectValue& o, const TObjectValue& t) {
                return MergeObject(b, o, t);
            },
            kept, added);
        // The file counts objects in one byte: past that, their additions
        // stay out and our side holds.
        if (kept.size() + added.size() > size_t(TMap::MaxObjects)) {
            // The counts are those of the three input maps, not of the merged list that was too
            // long.
            Conflict(TConflictKind::Object, -1, -1, QStringLiteral("count"), int(base.size()),
                     int(ours.size()), int(theirs.size()));
            // Dropping these is enough when our own map fits, since kept has at most one entry for
            // each of our objects.
            added.clear();
        }
        // Ours go in first, so the sort leaves their additions behind our objects of equal area
        // and rank.
        for (const std::vector<TObjectValue>* list : {&kept, &added})
            for (const TObjectValue& value : *list)
                value.ApplyTo(*FOut.AddObject());
        // Stable: objects of one area and rank stay in our order.
        FOut.SortObjects();
    }

    void MergeLocations() {
        const std::vector<TLocationValue> base = LocationValues(FBase);
        const std::vector<TLocationValue> ours = LocationValues(FOurs);
        const std::vector<TLocationValue> theirs = LocationValues(FTheirs);
        std::vector<TLocationValue> kept, added;
        MergeItems(
            TConflictKind::Location, base, ours, theirs, MatchLocations(base, ours),
            MatchLocations(base, theirs), MatchIdenticalLocations,
            [this](const TLocationValue& b, const TLocationValue& o, const TLocationValue& t) {
                return MergeLocation(b, o, t);
            },
            kept, added);
        // Locations are not sorted afterwards, so this order is final: ours first, then their
        // additions.
        for (const std::vector<TLocationValue>* list : {&kept, &added}) {
            for (const TLocationValue& value : *list) {
                TLocation* location = FOut.AddLocation();
                location->SetX(value.X);
                location->SetY(value.Y);
                location->SetText(value.Text);
            }
        }
    }

    const TMap& FBase;
    const TMap& FOurs;
    const TMap& FTheirs;
    TMap& FOut;
    std::vector<TMergeConflict> FConflicts;
};

} // namespace

// The switch has no default, so a compiler can warn when a new kind lacks a name. A value outside
// the enum yields an empty string, not null.
const char* ConflictKindName(TConflictKind kind) {
    switch (kind) {
    case TConflictKind::Header:
        return "header";
    case TConflictKind::Palette:
        return "palette";
    case TConflictKind::Brick:
        return "brick";
    case TConflictKind::Object:
        return "object";
    case TConflictKind::Location:
        return "location";
    }
    return "";
}

// The result must not be one of the three inputs: it is cleared before they are read.
std::vector<TMergeConflict> MergeMaps(const TMap& base, const TMap& ours, const TMap& theirs,
                                      TMap& out) {
    return TMerger(base, ours, theirs, out).Run();
}

QString DescribePalette(const TBrickPalette* palette) {
    if (!palette)
        return QStringLiteral("none");
    // One common format makes the digest depend on the colours rather than on how the image stores
    // them, and fixes a pixel at 4 bytes.
    const QImage pixels = palette->Bitmap().convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Feeds exactly width times 4 bytes of each row, so nothing beyond the pixels enters the
    // digest.
    for (int y = 0; y < pixels.height(); ++y)
        hash.addData(QByteArrayView(pixels.constScanLine(y), qsizetype(pixels.width()) * 4));
    const uint32_t bgr = palette->TransparentColor();
    // Swaps the lowest and third bytes and drops the top one: 0x112233 becomes 0x332211.
    const uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    // Padding keeps six digits: a value of 0xFF prints as #0000FF.
    const QString transparency =
        palette->Transparent() ? QStringLiteral("transparent #") +
                                     QString::number(rgb, 16).rightJustified(6, u'0').toUpper()
                               : QStringLiteral("opaque");
    // Only the first 12 hex digits, 6 bytes of the hash, are shown. That suits a report; whether
    // palettes are equal is decided by SamePalette.
    return QStringLiteral("%1 x %2 pixels, %3 tiles, %4, pixels %5")
        .arg(palette->Bitmap().width())
        .arg(palette->Bitmap().height())
        .arg(palette->TileCount())
        .arg(transparency, QString::fromLatin1(hash.result().toHex().left(12)));
}

} // namespace kestrel
