// TMapObject: one special object of a map (teleport, button, door, trigger or
// one of the area kinds), with the kind table and the table of the nineteen
// named properties through which the editor reads and writes its words.
#pragma once

#include "CellRect.h"
#include "ItemField.h"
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
    // Read anywhere; written through the setters, which tell the owner.
    TItemField<int, TMapObject> X;
    TItemField<int, TMapObject> Y;
    TItemField<uint16_t, TMapObject> W1, W2, W3, W4, W5, W6, W7, W8;
    TItemField<uint8_t, TMapObject> Kind;

    TMapObject() = default;
    // A copy has the fields and belongs to no map.
    TMapObject(const TMapObject& other);
    // Takes the fields; the owner stays.
    TMapObject& operator=(const TMapObject& other);

    void SetX(int x);
    void SetY(int y);
    void SetKind(uint8_t kind);
    // Word 1 to 8; other numbers write nothing.
    void SetWord(int word, uint16_t value);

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

    // Not owned: the map that holds the object, for the clamping setters;
    // it hears of every change of the object.
    void SetOwner(TMap* owner) { Owner = owner; }
    const TMap* GetOwner() const { return Owner; }

    // Keep the object inside the owner's width (height) by its length
    // properties; the upper limit is applied after the lower one.
    void SetXClamped(int x);
    void SetYClamped(int y);

private:
    void Changed();

    TMap* Owner = nullptr;
};

// The order of SortObjects: smaller area first, then the smaller kind rank.
int CompareObjects(const TMapObject& a, const TMapObject& b);

} // namespace kestrel
