// TLocation and the single-byte map texts.
#include "Location.h"

#include "Map.h"

#include <QList>
#include <QStringView>
#include <algorithm>
#include <array>

namespace kestrel {

namespace {

// Converts location texts to single bytes and moves locations to and from their file records.
// SetText cuts its input with ToMapText, which lets ToRecord store one byte per character.
// Whatever replaces the text also resets the cached tag, so Tag searches again, and changes reach
// the owning map through Changed.
constexpr int LocationTextCapacity = 64;

} // namespace

QString ToMapText(const QString& text, int capacity) {
    QString result;
    result.reserve(std::min<qsizetype>(text.size(), qsizetype(std::max(capacity, 0))));
    // Walks code points, not UTF-16 units, so an emoji stored as a surrogate pair becomes one '?'
    // and uses one place of the capacity.
    for (const char32_t code : text.toUcs4()) {
        if (result.size() >= capacity)
            break;
        result.append(code <= 0xFF ? QChar(char16_t(code)) : QChar(u'?'));
    }
    return result;
}

// The owner is left null on purpose of the member defaults: a copy must not report its changes to
// a map that does not hold it.
TLocation::TLocation(const TLocation& other) : X(other.X), Y(other.Y), FText(other.FText) {}

TLocation& TLocation::operator=(const TLocation& other) {
    if (&other != this) {
        X = other.X;
        Y = other.Y;
        FText = other.FText;
        FTag = -1;
        Changed();
    }
    return *this;
}

void TLocation::Changed() {
    if (FOwner)
        FOwner->LocationsChanged();
}

void TLocation::SetX(int value) {
    X = uint8_t(value);
    Changed();
}

void TLocation::SetY(int value) {
    Y = uint8_t(value);
    Changed();
}

void TLocation::SetText(const QString& text) {
    FText = ToMapText(text, LocationTextCapacity);
    FTag = -1;
    Changed();
}

TLocationRecord TLocation::ToRecord() const {
    TLocationRecord record;
    record.Active = 1;
    record.X = X;
    record.Y = Y;
    // The text is Latin-1 already: each character is one byte.
    const int n = std::min<int>(int(FText.size()), LocationTextCapacity);
    const QChar* chars = FText.constData();
    for (int i = 0; i < n; ++i)
        record.Text[i] = char(chars[i].unicode() & 0xFF);
    record.TextLength = uint8_t(n);
    return record;
}

void TLocation::FromRecord(const TLocationRecord& record) {
    Changed();
    X = record.X;
    Y = record.Y;
    // The stored length is a byte and may read up to 255; a 200 is cut to 64.
    const int n = std::min<int>(record.TextLength, LocationTextCapacity);
    // Refilled in place, so a location that is read again keeps its buffer.
    FTag = -1;
    FText.resize(n);
    // Taken after the resize, which may move the buffer. Going through uint8_t below keeps high
    // bytes positive, so 0xE9 becomes U+00E9.
    QChar* chars = FText.data();
    for (int i = 0; i < n; ++i)
        chars[i] = QChar(char16_t(uint8_t(record.Text[i])));
}

int TLocation::TextTag(const QString& text) {
    // The order of this table decides, not the position in the text.
    static constexpr std::array<const char16_t*, 11> Tags = {
        u"^1", u"^2", u"^3", u"^4", u"^5", u"^6", u"^7", u"^#", u"^%", u"^&", u"^!"};
    // A text reading "^2 then ^1" gives 1, as "^1" is tried first.
    for (size_t i = 0; i < Tags.size(); ++i)
        if (text.contains(QStringView(Tags[i])))
            return int(i) + 1;
    return 0;
}

} // namespace kestrel
