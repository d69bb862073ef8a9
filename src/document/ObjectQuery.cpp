// TObjectQuery: matching objects by kind and one property value.
#include "ObjectQuery.h"

#include "Map.h"

namespace kestrel {

bool TObjectQuery::Matches(const TMapObject& object) const {
    if (Kind != AnyKind && object.Kind != Kind)
        return false;
    if (Property == AnyProperty)
        return true;
    // HasProp is asked first, so an object lacking the property is never read and cannot match by
    // chance, even for Value 0.
    return object.HasProp(Property) && object.GetProp(Property) == Value;
}

// The result points at the map's own objects, not copies.
std::vector<TMapObject*> FindObjects(const TMap& map, const TObjectQuery& query) {
    std::vector<TMapObject*> found;
    for (int i = 0; i < map.ObjectCount(); ++i) {
        TMapObject* object = map.GetObject(i);
        if (query.Matches(*object))
            found.push_back(object);
    }
    return found;
}

} // namespace kestrel
