// TLocation, a named cell of the map, and the single-byte texts of map files.
#pragma once

#include "ItemField.h"
#include "MapRecords.h"

#include <QString>

namespace kestrel {

class TMap;

// A named cell of the map. Texts are single-byte (Latin-1), at most 64.
class TLocation {
public:
    // Read anywhere; written through the setters, which tell the owner.
    TItemField<uint8_t, TLocation> X;
    TItemField<uint8_t, TLocation> Y;

    TLocation() = default;
    // A copy has the cell and text and belongs to no map.
    TLocation(const TLocation& other);
    // Takes the cell and text; the owner stays.
    TLocation& operator=(const TLocation& other);

    const QString& Text() const { return FText; }
    void SetX(int value);
    void SetY(int value);
    // Keeps the first 64 characters; characters outside Latin-1 become '?'.
    void SetText(const QString& text);

    TLocationRecord ToRecord() const;
    void FromRecord(const TLocationRecord& record);

    // 1 to 11 for the first of "^1" … "^7", "^#", "^%", "^&", "^!" (in this
    // order) found anywhere in the text; 0 when none is.
    static int TextTag(const QString& text);
    // TextTag of the text, found once for each text.
    int Tag() const {
        if (FTag < 0)
            FTag = TextTag(FText);
        return FTag;
    }

    // Not owned: the map that holds the location; it hears of every change.
    void SetOwner(TMap* owner) { FOwner = owner; }
    const TMap* GetOwner() const { return FOwner; }

private:
    void Changed();

    QString FText;
    mutable int FTag = -1; // not found yet
    TMap* FOwner = nullptr;
};

// Cuts a text to a single-byte text of at most `capacity` characters:
// characters outside Latin-1 become '?'.
QString ToMapText(const QString& text, int capacity);

} // namespace kestrel
