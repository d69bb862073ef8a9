// TMap, the map document: header, brick grid, objects, locations and the
// optional palette, with the grid-wide painting operations that honour the
// fill template. Also TLocation and the single-byte map texts.
#include "MyClasses.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

// ToRecord copies up to this many bytes into a record's Text array, so it must not be larger than
// that array.
constexpr int LocationTextCapacity = 64;

// Fills a header text from a map text (already Latin-1 and cut).
void PutText(TShortText70& target, const QString& text) {
    // The field carries a length byte instead of a terminator, so a text may fill Chars
    // completely. Clearing the array first keeps bytes of a longer earlier text from staying
    // behind the new one.
    const QByteArray bytes = text.toLatin1();
    const int n = std::min<int>(int(bytes.size()), int(sizeof(target.Chars)));
    std::memset(target.Chars, 0, sizeof(target.Chars));
    std::memcpy(target.Chars, bytes.constData(), size_t(n));
    target.Length = uint8_t(n);
}

QString GetText(const TShortText70& source) {
    // The length byte can claim more than the array holds; the cut keeps the read inside Chars.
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

// The flood fill's work area, kept between calls so that a fill allocates
// nothing once the largest map has been filled.
struct TFloodBuffers {
    std::vector<uint8_t> Visited;
    std::vector<uint32_t> Queue;
};

// Both buffers are shared by all calls, so a fill must finish before the next one asks for them.
// Only the first `cells` marks are cleared; the queue needs no clearing because its entries are
// written before they are read.
TFloodBuffers& FloodBuffers(size_t cells) {
    static TFloodBuffers buffers;
    if (buffers.Visited.size() < cells) {
        buffers.Visited.resize(cells);
        buffers.Queue.resize(cells);
    }
    std::memset(buffers.Visited.data(), 0, cells);
    return buffers;
}

} // namespace

QString ToMapText(const QString& text, int capacity) {
    QString result;
    result.reserve(std::min<qsizetype>(text.size(), qsizetype(std::max(capacity, 0))));
    // Going by code points turns a surrogate pair into one '?' instead of two. A capacity of zero
    // or less gives an empty text, since the first test already breaks.
    for (const char32_t code : text.toUcs4()) {
        if (result.size() >= capacity)
            break;
        result.append(code <= 0xFF ? QChar(char16_t(code)) : QChar(u'?'));
    }
    return result;
}

// TLocation

void TLocation::SetText(const QString& text) {
    FText = ToMapText(text, LocationTextCapacity);
}

TLocRecord TLocation::ToRecord() const {
    TLocRecord record;
    // A location in the list is written as active; FromRecord does not look at this flag, so
    // whoever reads records has to decide which ones become locations.
    record.Active = 1;
    record.X = X;
    record.Y = Y;
    const QByteArray bytes = FText.toLatin1();
    const int n = std::min<int>(int(bytes.size()), LocationTextCapacity);
    std::memcpy(record.Text, bytes.constData(), size_t(n));
    record.TextLength = uint8_t(n);
    return record;
}

void TLocation::FromRecord(const TLocRecord& record) {
    X = record.X;
    Y = record.Y;
    const int n = std::min<int>(record.TextLength, LocationTextCapacity);
    FText = QString::fromLatin1(record.Text, n);
}

int TLocation::TextTag(const QString& text) {
    // The order of this table decides, not the position in the text.
    static constexpr std::array<const char16_t*, 11> Tags = {
        u"^1", u"^2", u"^3", u"^4", u"^5", u"^6", u"^7", u"^#", u"^%", u"^&", u"^!"};
    // For "^3 base ^1" the result is 1, because "^1" comes first in the table; a text with only
    // "^!" gives 11, and 0 means no tag.
    for (size_t i = 0; i < Tags.size(); ++i)
        if (text.contains(QStringView(Tags[i])))
            return int(i) + 1;
    return 0;
}

// TMap: construction and whole-map operations

TMap::TMap() {
    Clear();
}

TMap::~TMap() = default;

void TMap::Clear() {
    FObjects.clear();
    FLocations.clear();
    FromHeader(DefaultHeader());
}

// Objects and locations are rebuilt through their records, so the two maps share none. Pointers to
// this map's former objects and locations are invalid afterwards. Assigning a map to itself must
// return early, or the clearing below would empty the source.
void TMap::Assign(const TMap& source) {
    if (&source == this)
        return;
    FObjects.clear();
    FLocations.clear();
    // The header goes through its record like a file would carry it; the
    // grid is then copied whole instead of cleared and filled.
    TMapHeader header;
    source.ToHeader(header);
    FName = GetText(header.Name);
    FAuthor = GetText(header.Author);
    Background = header.Background;
    ReservedByte = header.Reserved;
    StoredPaletteCount = header.PaletteCount;
    FBricks.Assign(source.FBricks);

    FObjects.reserve(source.FObjects.size());
    for (const auto& object : source.FObjects)
        AddObject()->FromRecord(object->ToRecord());
    FLocations.reserve(source.FLocations.size());
    for (const auto& location : source.FLocations)
        AddLocation()->FromRecord(location->ToRecord());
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

// Sets the header fields and the grid's size only; objects and locations are left for the caller
// to clear or add.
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
    // The old cells are copied before the size changes and pasted back at the top left corner, so
    // shrinking loses columns on the right and rows at the bottom. Objects and locations keep
    // their coordinates, even when these now lie outside.
    const TMyBricks old = FBricks;
    FBricks.SetSize(w, h);
    FBricks.Paste(0, 0, old, false);
}

// Bricks

bool TMap::FloodFill(int x, int y, uint8_t newValue, uint8_t oldValue) {
    // False tells the caller that nothing was done; true only means the fill ran, not that a cell
    // changed.
    if (newValue == oldValue)
        return false;
    const int w = Width();
    const int h = Height();
    const int stride = FBricks.Width();
    uint8_t* cells = FBricks.Data();
    TFloodBuffers& buffers = FloodBuffers(size_t(stride) * size_t(FBricks.Height()));
    uint8_t* visited = buffers.Visited.data();
    uint32_t* queue = buffers.Queue.data();
    size_t tail = 0;

    // Each cell is queued at most once, so the fill ends even when the
    // template gives some cells the old value back.
    auto reach = [&](int nx, int ny) {
        if (nx < 0 || ny < 0 || nx >= w || ny >= h)
            return;
        // The bounds test has to come before this: with a stride of 20, cell (-1, 2) would give
        // index 39, the last cell of row 1.
        const uint32_t i = uint32_t(ny) * uint32_t(stride) + uint32_t(nx);
        if (visited[i] || cells[i] != oldValue)
            return;
        visited[i] = 1;
        cells[i] = FillValue(nx, ny, newValue);
        queue[tail++] = i;
    };
    auto spread = [&](int cx, int cy) {
        reach(cx + 1, cy);
        reach(cx, cy + 1);
        reach(cx - 1, cy);
        reach(cx, cy - 1);
    };

    // The start cell is set whatever it holds.
    if (x >= 0 && y >= 0 && x < w && y < h) {
        // The start cell is marked but not queued; the direct spread below does its neighbours.
        // That call also runs for a start outside the grid, so (-1, 5) can still fill from cell
        // (0, 5).
        const uint32_t i = uint32_t(y) * uint32_t(stride) + uint32_t(x);
        visited[i] = 1;
        cells[i] = FillValue(x, y, newValue);
    }
    spread(x, y);
    // The queue grows while it is read, and the fill is over when head catches up with tail. With
    // a stride of 20, index 45 turns back into x = 5, y = 2.
    for (size_t head = 0; head < tail; ++head) {
        const uint32_t i = queue[head];
        spread(int(i % uint32_t(stride)), int(i / uint32_t(stride)));
    }
    return true;
}

// Each cell is visited once, so a template that gives the old value back cannot cause a loop. True
// means the old value occurred, even if the cells end up unchanged.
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

// The corners may come in any order. Unlike FillBorder, the value goes to the grid without passing
// through FillValue; FrameRect does the same.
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
    // y1 and y2 are passed unclamped on purpose: a side lying off the map must vanish, not move to
    // the map's edge.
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

TMyObj* TMap::AddObject() {
    // The map owns the object. The returned pointer survives later additions and sorting, because
    // the list moves only the unique_ptr, and ends with the object's deletion.
    auto object = std::make_unique<TMyObj>();
    object->SetOwner(this);
    FObjects.push_back(std::move(object));
    return FObjects.back().get();
}

// An index out of range is ignored, which lets the pointer version pass on the -1 it gets for an
// object not in this map. Later objects move down by one index.
void TMap::DeleteObject(int index) {
    if (index >= 0 && index < ObjectCount())
        FObjects.erase(FObjects.begin() + index);
}

void TMap::DeleteObject(TMyObj* object) {
    DeleteObject(IndexOfObject(object));
}

int TMap::IndexOfObject(const TMyObj* object) const {
    for (size_t i = 0; i < FObjects.size(); ++i)
        if (FObjects[i].get() == object)
            return int(i);
    return -1;
}

// Where objects overlap, the first in list order wins, so SortObjects can change the answer.
TMyObj* TMap::ObjectAt(int x, int y) const {
    for (const auto& object : FObjects)
        if (object->GetRect().Contains(x, y))
            return object.get();
    return nullptr;
}

// Indexes taken before are stale afterwards, and objects that compare equal may change places,
// since std::sort is not stable.
void TMap::SortObjects() {
    std::sort(FObjects.begin(), FObjects.end(),
              [](const std::unique_ptr<TMyObj>& a, const std::unique_ptr<TMyObj>& b) {
                  return CompareObjects(*a, *b) < 0;
              });
}

// Locations

TLocation* TMap::AddLocation() {
    FLocations.push_back(std::make_unique<TLocation>());
    return FLocations.back().get();
}

void TMap::DeleteLocation(int index) {
    if (index >= 0 && index < LocationCount())
        FLocations.erase(FLocations.begin() + index);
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

void TMap::SetPalette(const QImage& bitmap) {
    // The former palette is destroyed here, so pointers to it must not be kept across this call.
    FPalette = std::make_unique<TMyPalette>(bitmap);
}
