// Finding the links of a map: the targets sorted by name once, each
// source's target looked up among them.
#include "MapLinks.h"

#include "Map.h"

#include <algorithm>
#include <utility>

namespace kestrel {

namespace {

int TargetOf(const TMapObject& object) {
    return object.GetProp(propTarget);
}

int NameOf(const TMapObject& object) {
    return object.GetProp(propTargetName);
}

// The targets by name, in list order within one name.
std::vector<std::pair<int, const TMapObject*>> TargetsByName(const TMap& map) {
    std::vector<std::pair<int, const TMapObject*>> targets;
    for (int i = 0; i < map.ObjectCount(); ++i) {
        const TMapObject* object = map.GetObject(i);
        if (IsLinkTarget(*object))
            targets.emplace_back(NameOf(*object), object);
    }
    std::stable_sort(targets.begin(), targets.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return targets;
}

template <typename Keep> std::vector<TMapLink> Links(const TMap& map, Keep&& keep) {
    const auto targets = TargetsByName(map);
    std::vector<TMapLink> links;
    for (int i = 0; i < map.ObjectCount(); ++i) {
        const TMapObject* source = map.GetObject(i);
        if (!IsLinkSource(*source))
            continue;
        const int name = TargetOf(*source);
        const auto first = std::lower_bound(
            targets.begin(), targets.end(), name,
            [](const std::pair<int, const TMapObject*>& t, int n) { return t.first < n; });
        bool any = false;
        for (auto it = first; it != targets.end() && it->first == name; ++it) {
            any = true;
            if (keep(source, it->second))
                links.push_back({source, it->second});
        }
        if (!any && keep(source, nullptr))
            links.push_back({source, nullptr});
    }
    return links;
}

} // namespace

bool IsLinkSource(const TMapObject& object) {
    const bool kind =
        object.Kind == okButton || object.Kind == okTrigger || object.Kind == okDoorTrigger;
    return kind && TargetOf(object) < FirstSpecialTarget;
}

bool IsLinkTarget(const TMapObject& object) {
    return object.HasProp(propTargetName);
}

std::vector<TMapLink> FindLinks(const TMap& map) {
    return Links(map, [](const TMapObject*, const TMapObject*) { return true; });
}

std::vector<TMapLink> LinksTouching(const TMap& map,
                                    const std::vector<const TMapObject*>& objects) {
    if (objects.empty())
        return {};
    const auto among = [&](const TMapObject* o) {
        return o && std::find(objects.begin(), objects.end(), o) != objects.end();
    };
    return Links(map, [&](const TMapObject* from, const TMapObject* to) {
        return among(from) || among(to);
    });
}

std::vector<TMapObject*> TargetsOf(const TMap& map, const TMapObject& source) {
    std::vector<TMapObject*> found;
    if (!IsLinkSource(source))
        return found;
    for (int i = 0; i < map.ObjectCount(); ++i) {
        TMapObject* object = map.GetObject(i);
        if (IsLinkTarget(*object) && NameOf(*object) == TargetOf(source))
            found.push_back(object);
    }
    return found;
}

std::vector<TMapObject*> SourcesOf(const TMap& map, const TMapObject& target) {
    std::vector<TMapObject*> found;
    if (!IsLinkTarget(target))
        return found;
    for (int i = 0; i < map.ObjectCount(); ++i) {
        TMapObject* object = map.GetObject(i);
        if (IsLinkSource(*object) && TargetOf(*object) == NameOf(target))
            found.push_back(object);
    }
    return found;
}

} // namespace kestrel
