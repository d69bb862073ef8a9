// The statistics of a map: one pass over the bricks, one over the objects.
#include "MapStatistics.h"

#include "Map.h"

namespace kestrel {

// Counts a map's bricks, items per half, objects and locations into one result, then asks
// Asymmetry for the number of mismatched cells under each of three mirrors.
TMapStatistics MapStatisticsOf(const TMap& map) {
    TMapStatistics stats;
    const TBrickGrid& bricks = map.Bricks();
    const int width = bricks.Width();
    const int half = width / 2;
    for (int y = 0; y < bricks.Height(); ++y) {
        const uint8_t* row = bricks.Data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            const uint8_t value = row[x];
            ++stats.Bricks[value];
            if (value < 1 || value > 42)
                continue;
            // With width 5, half is 2: columns 0 and 1 count left, 3 and 4 right, and column 2
            // neither.
            if (x < half)
                ++stats.LeftItems[value];
            else if (x >= width - half)
                ++stats.RightItems[value];
        }
    }
    for (int i = 0; i < map.ObjectCount(); ++i)
        ++stats.Objects[map.GetObject(i)->Kind];
    stats.Locations = map.LocationCount();
    for (TMirror mirror : {TMirror::LeftRight, TMirror::TopBottom, TMirror::HalfTurn})
        stats.Asymmetry[size_t(mirror)] = Asymmetry(bricks, mirror);
    return stats;
}

} // namespace kestrel
