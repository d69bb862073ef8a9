// TMapObject: the kind table (names, ranks, property sets, rectangles, default
// records) and the property table that maps the nineteen named properties
// onto an object's words.
#include "MapObject.h"

#include "Map.h"

#include <array>
#include <initializer_list>

namespace kestrel {

namespace {

// Gives the ten object kinds their meaning: the same eight words hold a size, a target or a damage
// value depending on the kind, and the tables and switches here decide which. GetProp, SetProp and
// GetRect have to agree on that layout. ToRecord and FromRecord carry the fields to and from the
// file layout, and assignment goes through both. Writes through the setters are reported to the
// owning map, if there is one.
struct TKindInfo {
    const char* Name;
    int Rank;
    uint32_t Mask;
};

// Bit p stands for property p, so Bits({0, 1, 4, 5}) is 1 + 2 + 16 + 32 = 51. Property numbers
// must stay below 32 to fit the mask.
constexpr uint32_t Bits(std::initializer_list<int> props) {
    uint32_t mask = 0;
    for (int p : props)
        mask |= 1u << p;
    return mask;
}

// Kinds 1 to 10 at indices 0 to 9.
constexpr std::array<TKindInfo, 10> Kinds = {{
    {"TELEPORT", 1, Bits({0, 1, 2, 3})},
    {"BUTTON", 2, Bits({0, 1, 8, 9, 10, 13})},
    {"DOOR", 3, Bits({0, 1, 6, 7, 8, 11, 12, 14})},
    {"TRIGGER", 5, Bits({0, 1, 4, 5, 8, 9})},
    {"AREA PUSH", 6, Bits({0, 1, 4, 5, 8, 9, 15, 16})},
    {"AREA PAIN", 7, Bits({0, 1, 4, 5, 8, 14, 17, 18})},
    {"TRICKARENA END", 8, Bits({0, 1, 4, 5})},
    {"AREA TELEPORT", 9, Bits({0, 1, 2, 3, 4, 5})},
    {"DOOR TRIGGER", 4, Bits({0, 1, 6, 7, 9, 15})},
    {"AREA WATERILLUSION", 10, Bits({0, 1, 4, 5})},
}};

// Rows stand in the order of TObjectProperty, because PropInfo indexes them by property number.
// SetProp does not apply Min and Max.
constexpr std::array<TPropInfo, PropCount> Props = {{
    {"pos x", "X position", TPropEditor::Number, 0, 255},
    {"pos y", "Y position", TPropEditor::Number, 0, 255},
    {"goto x", "goto X", TPropEditor::Number, 0, 255},
    {"goto y", "goto Y", TPropEditor::Number, 0, 255},
    {"length x", "X length", TPropEditor::Number, 0, 255},
    {"length y", "Y length", TPropEditor::Number, 0, 255},
    {"orientation", "push orientation", TPropEditor::Choice, 0, 1},
    {"length", "length", TPropEditor::Number, 0, 255},
    {"wait", "wait(50=1 sec) 10-65535", TPropEditor::Number, 10, 65535},
    {"target", "target number (for buttons and triggers)", TPropEditor::Number, 0, 255},
    {"color", "", TPropEditor::Choice, 0, 6},
    {"closed", "", TPropEditor::TwoState, 0, 1},
    {"fast close", "", TPropEditor::TwoState, 0, 1},
    {"shootable", "", TPropEditor::TwoState, 0, 1},
    {"targetname", "target name (for Doors) - button must have equal target", TPropEditor::Number,
     0, 255},
    {"direction", "", TPropEditor::Choice, 0, 3},
    {"pushspeed", "push speed", TPropEditor::Number, 0, 65535},
    {"dmginterval", "damage interval", TPropEditor::Number, 0, 65535},
    {"dmg", "damage", TPropEditor::Number, 0, 65535},
}};

// Kind 4 is found at index 3; 0 and anything above 10 give a null pointer, which each caller turns
// into an empty name, rank 0 or an empty mask.
const TKindInfo* KindInfo(int kind) {
    return kind >= 1 && kind <= int(Kinds.size()) ? &Kinds[size_t(kind - 1)] : nullptr;
}

bool IsDoorLike(int kind) {
    return kind == okDoor || kind == okDoorTrigger;
}
bool IsSizedByW1W2(int kind) {
    return kind == okTrigger || kind == okAreaPush;
}
// Here W8 is the width and W6 the height, so W6 carries no orientation or direction.
bool IsSizedByW8W6(int kind) {
    return kind == okAreaPain || kind == okTrickArenaEnd || kind == okAreaTeleport ||
           kind == okAreaWaterIllusion;
}

// Words are 16 bits wide: a written value is kept modulo 65536.
uint16_t Word(int value) {
    // Going through unsigned makes negative input wrap in a defined way: -1 becomes 65535, and
    // 65537 becomes 1.
    return uint16_t(unsigned(value) & 0xFFFFu);
}

} // namespace

const TPropInfo& PropInfo(int index) {
    static const TPropInfo none = {"", "", TPropEditor::Number, 0, 0};
    return index >= 0 && index < PropCount ? Props[size_t(index)] : none;
}

QString KindNameOf(int kind) {
    const TKindInfo* info = KindInfo(kind);
    return info ? QString::fromLatin1(info->Name) : QString();
}

// Unknown kinds get 0 and so come before the known ones when CompareObjects finds equal areas.
int KindRank(int kind) {
    const TKindInfo* info = KindInfo(kind);
    return info ? info->Rank : 0;
}

uint32_t KindPropMask(int kind) {
    const TKindInfo* info = KindInfo(kind);
    return info ? info->Mask : 0;
}

// Position and any word not set here stay 0. Kinds with a size get a nonzero one, since a zero
// length would make GetRect return an empty rectangle.
TObjectRecord DefaultRecord(int kind) {
    TObjectRecord r;
    r.Kind = uint8_t(kind);
    switch (kind) {
    case okButton:
        r.W3 = 100;
        break;
    case okDoor:
        r.W1 = 4;
        r.W3 = 100;
        break;
    case okTrigger:
        r.W1 = 2;
        r.W2 = 2;
        r.W3 = 10;
        break;
    case okAreaPush:
        r.W1 = 2;
        r.W2 = 2;
        r.W3 = 10;
        r.W7 = 10;
        r.W8 = 30;
        break;
    case okAreaPain:
        r.W1 = 50;
        r.W2 = 10;
        r.W6 = 2;
        r.W7 = 10;
        r.W8 = 2;
        break;
    case okTrickArenaEnd:
    case okAreaTeleport:
    case okAreaWaterIllusion:
        r.W6 = 2;
        r.W8 = 2;
        break;
    case okDoorTrigger:
        r.W1 = 4;
        r.W3 = 5;
        break;
    default:
        break;
    }
    return r;
}

// The kind's mask is not consulted: a property the kind lacks still reads whatever its word holds,
// so HasProp has to be asked separately.
int TMapObject::GetProp(int index) const {
    const bool vertical = (W6 & 1u) != 0;
    switch (index) {
    case propPosX:
        return X;
    case propPosY:
        return Y;
    case propGotoX:
        // A teleport keeps its destination in W1 and W2; the area teleport keeps it one word
        // later, in W2 and W3.
        return Kind == okTeleport ? W1 : W2;
    case propGotoY:
        return Kind == okTeleport ? W2 : W3;
    case propLengthX:
        if (IsDoorLike(Kind))
            return vertical ? 1 : int(W1);
        if (IsSizedByW1W2(Kind))
            return W1;
        if (IsSizedByW8W6(Kind))
            return W8;
        return 1;
    case propLengthY:
        if (IsDoorLike(Kind))
            return vertical ? int(W1) : 1;
        if (IsSizedByW1W2(Kind))
            return W2;
        if (IsSizedByW8W6(Kind))
            return W6;
        return 1;
    case propOrientation:
        return W6 & 1;
    case propLength:
        return W1;
    case propWait:
        return W3;
    case propTarget:
        return W5;
    case propColor:
        return W6;
    case propClosed:
        return (W6 & 2u) ? 0 : 1;
    // Three properties share W8; no kind's mask holds more than one of them.
    case propFastClose:
    case propShootable:
    case propPushSpeed:
        return W8;
    case propTargetName:
        return W4;
    case propDirection:
        // Undoes the shift made by SetProp: a stored 1 reads as 0, and a stored 0 as (0 + 3) % 4 =
        // 3.
        return Kind == okDoorTrigger ? (W6 + 3) % 4 : int(W6);
    case propDmgInterval:
        return W7;
    case propDmg:
        return W2;
    default:
        return 0;
    }
}

TMapObject::TMapObject(const TMapObject& other)
    : X(other.X), Y(other.Y), W1(other.W1), W2(other.W2), W3(other.W3), W4(other.W4), W5(other.W5),
      W6(other.W6), W7(other.W7), W8(other.W8), Kind(other.Kind) {}

// Going through FromRecord tells the owner of the new content; self-assignment changes nothing and
// stays silent.
TMapObject& TMapObject::operator=(const TMapObject& other) {
    if (&other != this)
        FromRecord(other.ToRecord());
    return *this;
}

void TMapObject::Changed() {
    if (Owner)
        Owner->ObjectsChanged();
}

void TMapObject::SetX(int x) {
    X = x;
    Changed();
}

void TMapObject::SetY(int y) {
    Y = y;
    Changed();
}

void TMapObject::SetKind(uint8_t kind) {
    Kind = kind;
    Changed();
}

void TMapObject::SetWord(int word, uint16_t value) {
    TItemField<uint16_t, TMapObject>* const words[] = {&W1, &W2, &W3, &W4, &W5, &W6, &W7, &W8};
    if (word < 1 || word > 8)
        return;
    *words[word - 1] = value;
    Changed();
}

// The owner is told before the write, and also when the index matches no property. Values are not
// range-checked: words wrap through Word, positions are stored as given.
void TMapObject::SetProp(int index, int value) {
    Changed();
    switch (index) {
    case propPosX:
        X = value;
        break;
    case propPosY:
        Y = value;
        break;
    case propGotoX:
        (Kind == okTeleport ? W1 : W2) = Word(value);
        break;
    case propGotoY:
        (Kind == okTeleport ? W2 : W3) = Word(value);
        break;
    case propLengthX:
        (IsSizedByW8W6(Kind) ? W8 : W1) = Word(value);
        break;
    case propLengthY:
        // A door has one length, so this writes W1 whichever way it lies; the orientation is left
        // alone.
        if (IsDoorLike(Kind))
            W1 = Word(value);
        else if (IsSizedByW8W6(Kind))
            W6 = Word(value);
        else
            W2 = Word(value);
        break;
    case propOrientation:
        // Only bit 0 changes, because bit 1 of a door's W6 holds its open state.
        W6 = value == 0 ? uint16_t(W6 & ~1u) : uint16_t(W6 | 1u);
        break;
    case propLength:
        W1 = Word(value);
        break;
    case propWait:
        W3 = Word(value);
        break;
    case propTarget:
        W5 = Word(value);
        break;
    case propColor:
        W6 = Word(value);
        break;
    case propClosed:
        // Bit 1 set means the door starts open.
        W6 = value <= 0 ? uint16_t(W6 | 2u) : uint16_t(W6 & ~2u);
        break;
    case propFastClose:
    case propShootable:
    case propPushSpeed:
        W8 = Word(value);
        break;
    case propTargetName:
        W4 = Word(value);
        break;
    case propDirection: {
        // A door trigger stores direction d as (d + 1) mod 4, which keeps its
        // orientation in bit 0 of the same word.
        const int64_t d = Kind == okDoorTrigger ? int64_t(value) + 1 : int64_t(value);
        // Adding 4 after the first remainder handles negatives: -1 gives -1, then 3. For a door
        // trigger 3 becomes 4 and is stored as 0. The 64-bit sum cannot overflow at the largest
        // int.
        W6 = uint16_t(((d % 4) + 4) % 4);
        break;
    }
    case propDmgInterval:
        W7 = Word(value);
        break;
    case propDmg:
        W2 = Word(value);
        break;
    default:
        break;
    }
}

TCellRect TMapObject::GetRect() const {
    TCellRect r;
    switch (Kind) {
    case okTeleport:
        // The position is the middle of the bottom row of a 3 by 3 block: X = 10, Y = 20 covers
        // columns 9 to 11 and rows 18 to 20.
        r = {X - 1, Y - 2, X + 1, Y};
        break;
    case okButton:
        r = {X, Y, X, Y};
        break;
    case okDoor:
    case okDoorTrigger:
        // Bounds are inclusive, hence the - 1: X = 5 with W1 = 4 covers columns 5 to 8. A length
        // of 0 puts the far edge before the near one, which makes the rectangle empty.
        if (W6 & 1u)
            r = {X, Y, X, Y + int(W1) - 1};
        else
            r = {X, Y, X + int(W1) - 1, Y};
        break;
    case okTrigger:
    case okAreaPush:
        r = {X, Y, X + int(W1) - 1, Y + int(W2) - 1};
        break;
    case okAreaPain:
    case okTrickArenaEnd:
    case okAreaTeleport:
    case okAreaWaterIllusion:
        r = {X, Y, X + int(W8) - 1, Y + int(W6) - 1};
        break;
    default:
        break; // no rectangle: contains no point
    }
    return r;
}

// 64-bit: two 16-bit lengths multiply past the range of int.
int64_t TMapObject::Area() const {
    const TCellRect r = GetRect();
    return int64_t(r.Right - r.Left + 1) * int64_t(r.Bottom - r.Top + 1);
}

TObjectRecord TMapObject::ToRecord() const {
    TObjectRecord r;
    r.Active = 1;
    r.X = uint16_t(X);
    r.Y = uint16_t(Y);
    r.W1 = W1;
    r.W2 = W2;
    r.W3 = W3;
    r.W4 = W4;
    r.W5 = W5;
    r.W6 = W6;
    r.W7 = W7;
    r.W8 = W8;
    r.Kind = Kind;
    return r;
}

void TMapObject::FromRecord(const TObjectRecord& record) {
    Changed();
    X = record.X;
    Y = record.Y;
    W1 = record.W1;
    W2 = record.W2;
    W3 = record.W3;
    W4 = record.W4;
    W5 = record.W5;
    W6 = record.W6;
    W7 = record.W7;
    W8 = record.W8;
    Kind = record.Kind;
}

void TMapObject::SetXClamped(int x) {
    Changed();
    X = x < 0 ? 0 : x;
    if (Owner) {
        // A width of 20 and a length of 4 allow X up to 16. If the object is longer than the map
        // the limit is negative and still wins: width 3, length 4 gives X = -1.
        const int limit = Owner->Width() - GetProp(propLengthX);
        if (X >= limit)
            X = limit;
    }
}

void TMapObject::SetYClamped(int y) {
    Changed();
    Y = y < 0 ? 0 : y;
    if (Owner) {
        const int limit = Owner->Height() - GetProp(propLengthY);
        if (Y >= limit)
            Y = limit;
    }
}

int CompareObjects(const TMapObject& a, const TMapObject& b) {
    const int64_t areaA = a.Area();
    const int64_t areaB = b.Area();
    // At equal area a door trigger, rank 4, comes before a trigger, rank 5. A result of 0 means
    // same area and same rank, not equal objects.
    if (areaA != areaB)
        return areaA < areaB ? -1 : 1;
    const int rankA = KindRank(a.Kind);
    const int rankB = KindRank(b.Kind);
    if (rankA != rankB)
        return rankA < rankB ? -1 : 1;
    return 0;
}

} // namespace kestrel
