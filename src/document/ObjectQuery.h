// TObjectQuery: which objects of a map "Find Objects" looks for: a kind
// (or any) and, when a property is named, that property's value, so that
// "every DOOR with targetname 3" is one query.
#pragma once

#include <vector>

namespace kestrel {

class TMap;
class TMapObject;

struct TObjectQuery {
    static constexpr int AnyKind = 0;
    static constexpr int AnyProperty = -1;

    int Kind = AnyKind;         // 1 to 10, or AnyKind
    int Property = AnyProperty; // 0 to 18, or AnyProperty
    int Value = 0;              // what the property must read

    // An object matches when its kind is the one asked for and, with a
    // property named, it has that property and the property reads Value.
    bool Matches(const TMapObject& object) const;
};

// The matching objects in the map's order.
std::vector<TMapObject*> FindObjects(const TMap& map, const TObjectQuery& query);

} // namespace kestrel
