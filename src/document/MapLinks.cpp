// Finding the links of a map: the targets sorted by name once, each
// source's target looked up among them.
#include "MapLinks.h"

#include "Map.h"

#include <algorithm>
#include <utility>

namespace kestrel {

namespace {

// Asked of objects of every kind, because TLinkFinder snapshots each one without a kind check.
int TargetOf(const TMapObject& object) {
    return object.GetProp(propTarget);
}

int NameOf(const TMapObject& object) {
    return object.GetProp(propTargetName);
}

// Calls keep(source, target) once per candidate link, with a null target for a broken one, and
// lists those it accepts.
template <typename Keep> std::vector<TMapLink> Links(const TMap& map, Keep&& keep) {
    // One pass for both ends; the targets sorted by name, in list order
    // within a name (the index breaks ties). The view asks on every move.
    const int count = map.ObjectCount();
    std::vector<std::pair<int, int>> targets;
    std::vector<const TMapObject*> sources;
    targets.reserve(size_t(count));
    sources.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const TMapObject* object = map.GetObject(i);
        // The target test comes first, so an object that passed both tests would be entered as a
        // target only.
        if (IsLinkTarget(*object))
            targets.emplace_back(NameOf(*object), i);
        else if (IsLinkSource(*object))
            sources.push_back(object);
    }
    std::sort(targets.begin(), targets.end());
    std::vector<TMapLink> links;
    links.reserve(sources.size() * 2);
    for (const TMapObject* source : sources) {
        const int name = TargetOf(*source);
        // Index -1 sorts before every real index, so the search lands on the first target of the
        // name. With targets (5,2), (5,7) and (9,0), target 5 starts at (5,2), while target 6
        // lands on (9,0), whose name differs, and gives a broken link.
        auto it = std::lower_bound(targets.begin(), targets.end(), std::pair<int, int>(name, -1));
        if (it == targets.end() || it->first != name) {
            if (keep(source, nullptr))
                links.push_back({source, nullptr});
            continue;
        }
        for (; it != targets.end() && it->first == name; ++it) {
            const TMapObject* target = map.GetObject(it->second);
            if (keep(source, target))
                links.push_back({source, target});
        }
    }
    return links;
}

} // namespace

// Target 199 still makes a source, 200 does not. Whether anything bears that name is not checked,
// so the source of a broken link passes too.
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

// Compares a snapshot of all objects in list order with the last one. Moving an object leaves it
// equal, and the stored pointers still lead to that object. The returned reference is to a member
// that a later call may refill.
const std::vector<TMapLink>& TLinkFinder::Links(const TMap& map) {
    FNow.resize(size_t(map.ObjectCount()));
    for (int i = 0; i < map.ObjectCount(); ++i) {
        const TMapObject* o = map.GetObject(i);
        FNow[size_t(i)] = {o, o->Kind, TargetOf(*o), NameOf(*o)};
    }
    if (!FValid || FNow != FEnds) {
        FLinks = FindLinks(map);
        // Swapping keeps both buffers for reuse; the stale FNow is overwritten on the next call.
        std::swap(FEnds, FNow);
        FValid = true;
    }
    return FLinks;
}

std::vector<TMapLink> LinksTouching(const TMap& map,
                                    const std::vector<const TMapObject*>& objects) {
    if (objects.empty())
        return {};
    const auto among = [&](const TMapObject* o) {
        // A broken link has a null end, so it can be kept only through its source.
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
        // The source test also keeps out a button whose target is 200 or more, even if that number
        // equals the name.
        if (IsLinkSource(*object) && TargetOf(*object) == NameOf(target))
            found.push_back(object);
    }
    return found;
}

} // namespace kestrel
