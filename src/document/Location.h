// TLocation, a named cell of the map, and the single-byte texts of map files.
#pragma once

#include "MapRecords.h"

#include <QString>

namespace kestrel {

// A named cell of the map. Texts are single-byte (Latin-1), at most 64.
class TLocation {
public:
    uint8_t X = 0;
    uint8_t Y = 0;

    const QString& Text() const { return FText; }
    void SetX(int value) { X = uint8_t(value); }
    void SetY(int value) { Y = uint8_t(value); }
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

private:
    QString FText;
    mutable int FTag = -1; // not found yet
};

// Cuts a text to a single-byte text of at most `capacity` characters:
// characters outside Latin-1 become '?'.
QString ToMapText(const QString& text, int capacity);

} // namespace kestrel
