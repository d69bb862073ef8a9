// The balance of a map in numbers: the cells of every brick value, the
// objects of every kind, the locations, the items of each half and how far
// the bricks are from each mirror image. The statistics window and
// kestrel-tool stats show the same figures.
#pragma once

#include "MapSymmetry.h"

#include <array>
#include <map>

namespace kestrel {

class TMap;

struct TMapStatistics {
    // Cells of each brick value, 0 included.
    std::array<int, 256> Bricks{};
    // Objects by kind number (a file may hold any).
    std::map<int, int> Objects;
    int Locations = 0;
    // Item bricks 1 to 42 (index = value) of the left half, x < W div 2,
    // and of the right, x >= W - W div 2; the middle column of an odd
    // width is in neither.
    std::array<int, 43> LeftItems{};
    std::array<int, 43> RightItems{};
    // Asymmetry of each mirror, by TMirror (Off: 0).
    std::array<int, 4> Asymmetry{};

    int AsymmetryOf(TMirror mirror) const { return Asymmetry[size_t(mirror)]; }
};

TMapStatistics MapStatisticsOf(const TMap& map);

} // namespace kestrel
