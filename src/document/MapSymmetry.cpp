// Mirror images of cells, rectangles and objects, the asymmetry count and
// Mirror Map.
#include "MapSymmetry.h"

#include "Map.h"

#include <algorithm>
#include <array>

namespace kestrel {

namespace {

// Computes mirror images of cells, rectangles and objects, and builds three uses on them: finding
// asymmetric cells, matching or updating an object's twin, and overwriting one half of a map from
// the other. A coordinate v on a flipped axis of size n maps to n - 1 - v, and brick values pass
// through the team swap table. Objects are mirrored as ownerless copies, so the original is
// untouched until a caller writes the result back.
constexpr std::array<uint8_t, 256> MakeTeamSwap() {
    std::array<uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v)
        table[size_t(v)] = uint8_t(v);
    table[35] = 36;
    table[36] = 35;
    table[40] = 41;
    table[41] = 40;
    return table;
}

// Swaps 35 with 36 and 40 with 41 and keeps every other value. Applying it twice gives the
// original back, so a cell and its image always agree on whether they match.
constexpr std::array<uint8_t, 256> TeamSwap = MakeTeamSwap();

bool FlipsX(TMirror mirror) {
    return mirror == TMirror::LeftRight || mirror == TMirror::HalfTurn;
}
bool FlipsY(TMirror mirror) {
    return mirror == TMirror::TopBottom || mirror == TMirror::HalfTurn;
}

// How far a cell lies from its mirror image along each axis, doubled: the
// sign tells the side, 0 the axis (or an axis the mirror keeps).
int SideX(TMirror mirror, int width, int x) {
    // Doubling avoids a half-cell axis: width 5 gives -4 to 4 with 0 in the middle column, width 4
    // gives -3, -1, 1, 3 and no 0.
    return FlipsX(mirror) ? 2 * x - (width - 1) : 0;
}
int SideY(TMirror mirror, int height, int y) {
    return FlipsY(mirror) ? 2 * y - (height - 1) : 0;
}

// A side given as (the first axis, the second): negative is the source.
bool SourceSide(int first, int second) {
    // The second axis decides only on the first one's centre line, which splits that line in a
    // half turn. A cell with both sides 0 is no source.
    return first < 0 || (first == 0 && second < 0);
}

int MirroredDirection(TMirror mirror, int direction) {
    // 0 faces left, 1 up, 2 right, 3 down.
    const bool horizontal = direction % 2 == 0;
    // Half a turn is two steps: left-right takes 0 to 2 and 2 to 0, and keeps 1 and 3.
    if ((horizontal && FlipsX(mirror)) || (!horizontal && FlipsY(mirror)))
        return (direction + 2) % 4;
    return direction;
}

// The clamping of SetXClamped and SetYClamped for a map of this size.
void KeepInside(TMapObject& object, int width, int height) {
    object.SetX(std::max<int>(object.X, 0));
    object.SetX(std::min<int>(object.X, width - object.GetProp(propLengthX)));
    object.SetY(std::max<int>(object.Y, 0));
    object.SetY(std::min<int>(object.Y, height - object.GetProp(propLengthY)));
}

void MirrorInPlace(TMapObject& object, TMirror mirror, int width, int height) {
    const TCellRect rect = object.GetRect();
    if (mirror == TMirror::Off || rect.Right < rect.Left)
        return;
    // The anchor keeps its place within the rectangle (a teleport's is the
    // middle of its bottom row).
    const TCellRect image = MirroredRect(mirror, width, height, rect);
    // In a width of 20 a teleport at X = 5 covers 4 to 6; the image is 13 to 15 and X becomes 13 +
    // 1 = 14.
    object.SetX(image.Left + (object.X - rect.Left));
    object.SetY(image.Top + (object.Y - rect.Top));
    // Turning by two keeps the parity, so a door trigger's W6 goes from 1 to 3 and its orientation
    // bit survives.
    if (object.HasProp(propDirection))
        object.SetProp(propDirection, MirroredDirection(mirror, object.GetProp(propDirection)));
    if (object.HasProp(propGotoX)) {
        int gx = object.GetProp(propGotoX);
        int gy = object.GetProp(propGotoY);
        if (FlipsX(mirror))
            gx = width - 1 - gx;
        // The destination's three cells, from gy - 2 to gy, mirrored.
        if (FlipsY(mirror))
            gy = height + 1 - gy;
        // Height 20 and gy = 0 give 21, cut to 19. The inner max keeps the upper bound from
        // falling below the lower one, which std::clamp does not allow.
        object.SetProp(propGotoX, std::clamp(gx, 0, std::max(width - 1, 0)));
        object.SetProp(propGotoY, std::clamp(gy, 0, std::max(height - 1, 0)));
    }
    KeepInside(object, width, height);
}

} // namespace

uint8_t TeamSwapped(uint8_t brick) {
    return TeamSwap[brick];
}

QPoint MirroredCell(TMirror mirror, int width, int height, int x, int y) {
    return {FlipsX(mirror) ? width - 1 - x : x, FlipsY(mirror) ? height - 1 - y : y};
}

// The edges trade places: with width 10, columns 2 to 4 become 5 to 7. Both are computed from
// rect, as image.Left is already overwritten when image.Right is set.
TCellRect MirroredRect(TMirror mirror, int width, int height, const TCellRect& rect) {
    TCellRect image = rect;
    if (FlipsX(mirror)) {
        image.Left = width - 1 - rect.Right;
        image.Right = width - 1 - rect.Left;
    }
    if (FlipsY(mirror)) {
        image.Top = height - 1 - rect.Bottom;
        image.Bottom = height - 1 - rect.Top;
    }
    return image;
}

TObjectRecord MirroredRecord(const TMapObject& object, TMirror mirror, int width, int height) {
    TMapObject image;
    image.FromRecord(object.ToRecord());
    MirrorInPlace(image, mirror, width, height);
    return image.ToRecord();
}

// Only position, size, orientation, direction and destination are copied; the twin's other
// settings, such as wait and target, stay its own.
void TakeMirroredGeometry(TMapObject& twin, const TMapObject& object, TMirror mirror, int width,
                          int height) {
    TMapObject image;
    image.FromRecord(MirroredRecord(object, mirror, width, height));
    twin.SetX(image.X);
    twin.SetY(image.Y);
    // The words that hold the size, the direction and the destination.
    switch (twin.Kind) {
    case okTeleport:
        twin.SetWord(1, image.W1);
        twin.SetWord(2, image.W2);
        break;
    case okDoor:
        twin.SetWord(1, image.W1);
        // Bit 0 is the orientation; the twin keeps its other bits, among them its open state.
        twin.SetWord(6, uint16_t((twin.W6 & ~1u) | (image.W6 & 1u)));
        break;
    case okDoorTrigger:
        twin.SetWord(1, image.W1);
        twin.SetWord(6, image.W6);
        break;
    case okTrigger:
        twin.SetWord(1, image.W1);
        twin.SetWord(2, image.W2);
        break;
    case okAreaPush:
        twin.SetWord(1, image.W1);
        twin.SetWord(2, image.W2);
        twin.SetWord(6, image.W6);
        break;
    case okAreaTeleport:
        twin.SetWord(2, image.W2);
        twin.SetWord(3, image.W3);
        twin.SetWord(6, image.W6);
        twin.SetWord(8, image.W8);
        break;
    case okAreaPain:
    case okTrickArenaEnd:
    case okAreaWaterIllusion:
        twin.SetWord(6, image.W6);
        twin.SetWord(8, image.W8);
        break;
    default:
        break;
    }
}

bool IsMirrorTwin(const TMapObject& object, const TMapObject& other, TMirror mirror, int width,
                  int height) {
    const TCellRect rect = object.GetRect();
    return mirror != TMirror::Off && rect.Left <= rect.Right && other.Kind == object.Kind &&
           other.GetRect() == MirroredRect(mirror, width, height, rect);
}

// True when the object lies evenly across the axis: for left-right and width 20, columns 8 to 11
// map onto themselves.
bool IsOwnMirror(const TMapObject& object, TMirror mirror, int width, int height) {
    return IsMirrorTwin(object, object, mirror, width, height);
}

// Both cells of a mismatched pair count, so one pair adds 2. A 35 on the axis itself adds 1, as
// its swapped value 36 differs from it.
int Asymmetry(const TBrickGrid& bricks, TMirror mirror) {
    if (mirror == TMirror::Off)
        return 0;
    const int width = bricks.Width();
    const int height = bricks.Height();
    const uint8_t* cells = bricks.Data();
    int count = 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = cells + size_t(y) * size_t(width);
        const int imageY = FlipsY(mirror) ? height - 1 - y : y;
        const uint8_t* image = cells + size_t(imageY) * size_t(width);
        if (FlipsX(mirror)) {
            for (int x = 0; x < width; ++x)
                count += TeamSwap[row[x]] != image[width - 1 - x];
        } else {
            for (int x = 0; x < width; ++x)
                count += TeamSwap[row[x]] != image[x];
        }
    }
    return count;
}

std::vector<QPoint> AsymmetricCells(const TBrickGrid& bricks, TMirror mirror) {
    std::vector<QPoint> cells;
    if (mirror == TMirror::Off)
        return cells;
    const int width = bricks.Width();
    const int height = bricks.Height();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QPoint image = MirroredCell(mirror, width, height, x, y);
            if (TeamSwap[bricks.Get(x, y)] != bricks.Get(image.x(), image.y()))
                cells.emplace_back(x, y);
        }
    }
    return cells;
}

bool InSourceHalf(TMirror mirror, TMirrorSource source, int width, int height, int x, int y) {
    const int sx = SideX(mirror, width, x);
    const int sy = SideY(mirror, height, y);
    // Negating both sides selects the opposite half; Top and Bottom put the vertical side first.
    // With a left-right mirror every sy is 0, so Top then means the same as Left.
    switch (source) {
    case TMirrorSource::Left:
        return SourceSide(sx, sy);
    case TMirrorSource::Right:
        return SourceSide(-sx, -sy);
    case TMirrorSource::Top:
        return SourceSide(sy, sx);
    case TMirrorSource::Bottom:
        return SourceSide(-sy, -sx);
    }
    return false;
}

// The sides grow with x and y, so the cell of the rectangle nearest the
// other half decides.
bool RectInSourceHalf(TMirror mirror, TMirrorSource source, int width, int height,
                      const TCellRect& rect) {
    // Empty rectangles belong to no half, so MirrorMap neither copies nor deletes objects of
    // unknown kind.
    if (rect.Right < rect.Left || rect.Bottom < rect.Top)
        return false;
    switch (source) {
    case TMirrorSource::Left:
    case TMirrorSource::Top:
        return InSourceHalf(mirror, source, width, height, rect.Right, rect.Bottom);
    case TMirrorSource::Right:
    case TMirrorSource::Bottom:
        return InSourceHalf(mirror, source, width, height, rect.Left, rect.Top);
    }
    return false;
}

void MirrorMap(TMap& map, TMirror mirror, TMirrorSource source) {
    if (mirror == TMirror::Off)
        return;
    const int width = map.Width();
    const int height = map.Height();
    std::vector<TMapObject*> sources;
    std::vector<TMapObject*> replaced;
    for (int i = 0; i < map.ObjectCount(); ++i) {
        TMapObject* object = map.GetObject(i);
        const TCellRect rect = object->GetRect();
        // Three cases: for left-right, width 20 and source Left, columns 2 to 4 are copied, 15 to
        // 17 are replaced, and 8 to 11 cross the axis and stay untouched.
        if (RectInSourceHalf(mirror, source, width, height, rect))
            sources.push_back(object);
        else if (RectInSourceHalf(mirror, source, width, height,
                                  MirroredRect(mirror, width, height, rect)))
            replaced.push_back(object);
    }
    // Checked before the first edit, so the exception leaves the map as it was. The count is the
    // final one: 100 objects, 10 replaced and 30 sources give 120.
    if (map.ObjectCount() - int(replaced.size()) + int(sources.size()) > TMap::MaxObjects)
        throw EMapLimitError(
            QStringLiteral("Mirror Map would leave more than %1 objects on the map.")
                .arg(TMap::MaxObjects));
    std::vector<TObjectRecord> images;
    for (const TMapObject* object : sources)
        images.push_back(MirroredRecord(*object, mirror, width, height));

    // Target cells take their value from the source, which is never written.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QPoint image = MirroredCell(mirror, width, height, x, y);
            // A cell that is its own image is never in the source half, so it keeps its brick.
            if (InSourceHalf(mirror, source, width, height, image.x(), image.y()))
                map.SetBrick(x, y, TeamSwap[map.GetBrick(image.x(), image.y())]);
        }
    }
    // Deletion comes first, so the additions end at the checked total and do not pass it on the
    // way.
    for (TMapObject* object : replaced)
        map.DeleteObject(object);
    for (const TObjectRecord& record : images)
        map.AddObject()->FromRecord(record);
    map.SortObjects();
}

} // namespace kestrel
