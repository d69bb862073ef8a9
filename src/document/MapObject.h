// TMapObject: one special object of a map (teleport, button, door, trigger or
// one of the area kinds), with the kind table and the table of the nineteen
// named properties through which the editor reads and writes its words.
#pragma once

#include "CellRect.h"
#include "MapRecords.h"

#include <QString>
#include <cstdint>

namespace kestrel {

class TMap;

// Property numbers (index into the property table).
enum TObjectProperty : int {
    propPosX = 0,
    propPosY = 1,
    propGotoX = 2,
    propGotoY = 3,
    propLengthX = 4,
    propLengthY = 5,
    propOrientation = 6,
    propLength = 7,
    propWait = 8,
    propTarget = 9,
    propColor = 10,
    propClosed = 11,
    propFastClose = 12,
    propShootable = 13,
    propTargetName = 14,
    propDirection = 15,
    propPushSpeed = 16,
    propDmgInterval = 17,
    propDmg = 18,
};
constexpr int PropCount = 19;

// Object kinds as stored in the file.
enum TObjectKind : uint8_t {
    okTeleport = 1,
    okButton = 2,
    okDoor = 3,
    okTrigger = 4,
    okAreaPush = 5,
    okAreaPain = 6,
    okTrickArenaEnd = 7,
    okAreaTeleport = 8,
    okDoorTrigger = 9,
    okAreaWaterIllusion = 10,
};

enum class TPropEditor { Number, TwoState, Choice };

// One row of the property table.
struct TPropInfo {
    const char* Name;
    const char* Help; // empty when the property has none
    TPropEditor Editor;
    int Min;
    int Max;
};

// The property table, indices 0 to 18.
const TPropInfo& PropInfo(int index);
// The name of a kind 1 to 10, empty otherwise.
QString KindNameOf(int kind);
// The sort rank of a kind (0 outside 1 to 10).
int KindRank(int kind);
// The property set of a kind: bit i stands for property i.
uint32_t KindPropMask(int kind);
// The record a new object of the kind starts from.
TObjectRecord DefaultRecord(int kind);

class TMapObject {
public:
    int X = 0;
    int Y = 0;
    uint16_t W1 = 0, W2 = 0, W3 = 0, W4 = 0, W5 = 0, W6 = 0, W7 = 0, W8 = 0;
    uint8_t Kind = 0;

    // Indices outside 0 to 18 read 0 and write nothing; no bounds checks.
    int GetProp(int index) const;
    void SetProp(int index, int value);

    uint32_t PropMask() const { return KindPropMask(Kind); }
    bool HasProp(int index) const { return index >= 0 && index < 32 && (PropMask() >> index) & 1u; }
    QString KindName() const { return KindNameOf(Kind); }

    // Inclusive bounds in bricks; an unknown kind has an empty rectangle.
    TCellRect GetRect() const;
    int64_t Area() const;

    TObjectRecord ToRecord() const;
    void FromRecord(const TObjectRecord& record);

    // Not owned: the map that holds the object, for the clamping setters.
    void SetOwner(const TMap* owner) { Owner = owner; }
    const TMap* GetOwner() const { return Owner; }

    // Keep the object inside the owner's width (height) by its length
    // properties; the upper limit is applied after the lower one.
    void SetXClamped(int x);
    void SetYClamped(int y);

private:
    const TMap* Owner = nullptr;
};

// The order of SortObjects: smaller area first, then the smaller kind rank.
int CompareObjects(const TMapObject& a, const TMapObject& b);

} // namespace kestrel
