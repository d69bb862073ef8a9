// Mirror symmetry of team maps: the three mirrors (left-right, top-bottom
// and the half-turn that does both), the team pairs a mirror swaps, the
// mirror images of cells, rectangles and objects, how many cells differ
// from their mirror image, and Mirror Map, which makes one half the mirror
// image of the other.
#pragma once

#include "CellRect.h"
#include "MapRecords.h"

#include <QPoint>
#include <cstdint>
#include <vector>

namespace kestrel {

class TBrickGrid;
class TMap;
class TMapObject;

// Left-right maps x to W - 1 - x, top-bottom y to H - 1 - y, the half-turn
// both. The values are those the settings store.
enum class TMirror : uint8_t { Off = 0, LeftRight = 1, TopBottom = 2, HalfTurn = 3 };

// The half Mirror Map copies from.
enum class TMirrorSource : uint8_t { Left, Right, Top, Bottom };

// Red respawn 35 and blue respawn 36, red flag 40 and blue flag 41 trade
// places; every other value stays.
uint8_t TeamSwapped(uint8_t brick);

// The mirror image of a cell on a map of width x height; Off leaves it.
QPoint MirroredCell(TMirror mirror, int width, int height, int x, int y);
TCellRect MirroredRect(TMirror mirror, int width, int height, const TCellRect& rect);

// The object's mirror image as a record: its rectangle mirrored, push and
// door-trigger directions turned, teleport destinations mirrored (a
// destination, like a teleport, is the cell a player stands in and the two
// above it); every other word as it was. Kept inside the map.
TObjectRecord MirroredRecord(const TMapObject& object, TMirror mirror, int width, int height);
// Gives `twin` (of the object's kind) the place, size, direction and
// destination of the object's mirror image; its other words (targets,
// waits, colours) stay its own.
void TakeMirroredGeometry(TMapObject& twin, const TMapObject& object, TMirror mirror, int width,
                          int height);
// `other` is of the object's kind and stands on its mirrored rectangle.
bool IsMirrorTwin(const TMapObject& object, const TMapObject& other, TMirror mirror, int width,
                  int height);
// The object is its own mirror image's place: it stands across the axis.
bool IsOwnMirror(const TMapObject& object, TMirror mirror, int width, int height);

// The number of cells c whose brick, team pairs swapped, differs from the
// brick of c's mirror image. A mirrored map gives 0; a red flag alone on
// the axis counts once. Off gives 0.
int Asymmetry(const TBrickGrid& bricks, TMirror mirror);
// Those cells, row by row.
std::vector<QPoint> AsymmetricCells(const TBrickGrid& bricks, TMirror mirror);

// Whether the cell lies in the source half: for a half-turn the middle
// column (row) of an odd size is split, its first half going with the
// left (top) and its second with the right (bottom); cells that are their
// own mirror image lie in no half.
bool InSourceHalf(TMirror mirror, TMirrorSource source, int width, int height, int x, int y);
// Every cell of the rectangle lies in the source half.
bool RectInSourceHalf(TMirror mirror, TMirrorSource source, int width, int height,
                      const TCellRect& rect);

// The other half becomes the source's mirror image: its bricks with team
// pairs swapped; the objects wholly in it are replaced by the mirror
// images of those wholly in the source. Objects across the axis, cells on
// it and the locations stay. Throws EMapLimitError, changing nothing, when
// the map would hold more objects than a file can.
void MirrorMap(TMap& map, TMirror mirror, TMirrorSource source);

} // namespace kestrel
