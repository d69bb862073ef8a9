// The small map the diff and merge suites change on either side, and the
// helpers that change it.
#pragma once

#include "Map.h"

#include <QImage>
#include <initializer_list>
#include <utility>

namespace kestrel::fixture {

constexpr uint8_t Wall = 182;

inline TMapObject* Add(TMap& map, int kind, int x, int y,
                       std::initializer_list<std::pair<int, int>> props = {}) {
    TMapObject* obj = map.AddObject();
    obj->FromRecord(DefaultRecord(kind));
    obj->SetX(x);
    obj->SetY(y);
    for (const auto& [prop, value] : props)
        obj->SetProp(prop, value);
    return obj;
}

inline TLocation* AddLocation(TMap& map, int x, int y, const char* text) {
    TLocation* location = map.AddLocation();
    location->SetX(x);
    location->SetY(y);
    location->SetText(QString::fromLatin1(text));
    return location;
}

// The object of that kind at that cell.
inline TMapObject* ObjectAt(TMap& map, int kind, int x, int y) {
    for (int i = 0; i < map.ObjectCount(); ++i) {
        TMapObject* o = map.GetObject(i);
        if (o->Kind == kind && o->X == x && o->Y == y)
            return o;
    }
    return nullptr;
}

inline void DeleteObjectAt(TMap& map, int kind, int x, int y) {
    map.DeleteObject(ObjectAt(map, kind, x, y));
}

inline TLocation* LocationAt(TMap& map, int x, int y) {
    for (int i = 0; i < map.LocationCount(); ++i)
        if (map.GetLocation(i)->X == x && map.GetLocation(i)->Y == y)
            return map.GetLocation(i);
    return nullptr;
}

// A palette picture of `tiles` tiles side by side in one colour.
inline void GivePalette(TMap& map, int tiles, QRgb color = qRgb(128, 128, 128)) {
    QImage picture(32 * tiles, 16, QImage::Format_RGB32);
    picture.fill(color);
    map.SetPalette(picture);
}

// 10 x 8, walled, a respawn, a door with its button, a teleport and two
// locations.
inline void MakeBase(TMap& map) {
    map.Resize(10, 8);
    map.SetName(QStringLiteral("base"));
    map.FillBorder(Wall);
    map.SetBrick(2, 6, 34);
    Add(map, okDoor, 5, 3, {{propLength, 2}, {propTargetName, 1}});
    Add(map, okButton, 3, 6, {{propTarget, 1}});
    Add(map, okTeleport, 7, 5, {{propGotoX, 2}, {propGotoY, 2}});
    map.SortObjects();
    AddLocation(map, 1, 1, "a");
    AddLocation(map, 2, 2, "b");
}

using TEdit = void (*)(TMap&);

// The base with an edit applied.
inline void MakeEdited(TMap& map, TEdit edit) {
    MakeBase(map);
    if (edit)
        edit(map);
}

} // namespace kestrel::fixture
