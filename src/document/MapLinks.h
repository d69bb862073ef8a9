// The links between a map's objects: a button, trigger or door trigger
// opens every door (and pain area) whose targetname equals its target. The
// map view draws them, the go-to commands follow them and the objects list
// counts them; the checker reports the broken ones.
#pragma once

#include <vector>

namespace kestrel {

class TMap;
class TMapObject;

// From a source to an object it opens; To is null when the source's target
// names nothing on the map (a broken link).
struct TMapLink {
    const TMapObject* From = nullptr;
    const TMapObject* To = nullptr;
    bool operator==(const TMapLink&) const = default;
};

// Targets from 200 up mean sounds, titles and bot commands, not doors.
constexpr int FirstSpecialTarget = 200;

// A button, trigger or door trigger whose target names a door.
bool IsLinkSource(const TMapObject& object);
// An object with a targetname: a door or a pain area.
bool IsLinkTarget(const TMapObject& object);

// Every link of the map: the sources in list order, each with the objects
// it opens in list order, or one broken link.
std::vector<TMapLink> FindLinks(const TMap& map);
// The links that start or end at one of `objects`, in the order of
// FindLinks.
std::vector<TMapLink> LinksTouching(const TMap& map, const std::vector<const TMapObject*>& objects);
// FindLinks that works again only when what the links depend on changed
// (the objects, their kinds, targets and names): the view asks on every
// mouse move, and the answer is the same nearly every time.
class TLinkFinder {
public:
    const std::vector<TMapLink>& Links(const TMap& map);

private:
    struct TEnd {
        const TMapObject* Object = nullptr;
        int Kind = 0, Target = 0, Name = 0;
        bool operator==(const TEnd&) const = default;
    };
    std::vector<TEnd> FEnds, FNow;
    std::vector<TMapLink> FLinks;
    bool FValid = false;
};

// What a source opens, and what opens a target, in list order.
std::vector<TMapObject*> TargetsOf(const TMap& map, const TMapObject& source);
std::vector<TMapObject*> SourcesOf(const TMap& map, const TMapObject& target);

} // namespace kestrel
