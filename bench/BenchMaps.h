// What the benchmarks share: the full-size map they measure and the
// start-up of a benchmark executable.
#pragma once

#include "Map.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <cstdint>

using namespace kestrel;

// The largest map side a file holds.
inline constexpr int FullSide = 255;

// A full-size map with patterned bricks, the most objects a file holds and
// 200 locations; `locationText` gives the text of location i.
inline void FillFullMap(TMap& map, QString (*locationText)(int)) {
    map.Resize(FullSide, FullSide);
    for (int y = 0; y < FullSide; ++y) {
        for (int x = 0; x < FullSide; ++x)
            map.SetBrick(x, y, uint8_t((x * 7 + y * 13) % 256));
    }
    for (int i = 0; i < TMap::MaxObjects; ++i) {
        TMapObject* obj = map.AddObject();
        obj->FromRecord(DefaultRecord(1 + i % 10));
        obj->SetX(i % FullSide);
        obj->SetY((i * 37) % FullSide);
    }
    map.SortObjects();
    for (int i = 0; i < 200; ++i) {
        TLocation* location = map.AddLocation();
        location->SetX(i);
        location->SetY(FullSide - 1 - i);
        location->SetText(locationText(i));
    }
}

inline uint32_t NextRandom(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// The map of the view benchmarks: 255 x 255 bricks, mostly walls of both
// sets with one cell in eight an item, 255 objects of every kind with their
// links, and 100 locations, all from a fixed seed.
inline void FillViewBenchMap(TMap& map) {
    uint32_t seed = 12345;
    map.Resize(FullSide, FullSide);
    for (int y = 0; y < FullSide; ++y) {
        for (int x = 0; x < FullSide; ++x) {
            const uint32_t r = NextRandom(seed);
            const int value = r % 8 == 0 ? 1 + int(r / 8 % 42) : 54 + int(r / 8 % 202);
            map.SetBrick(x, y, uint8_t(value));
        }
    }
    for (int i = 0; i < TMap::MaxObjects; ++i) {
        const uint32_t r = NextRandom(seed);
        TMapObject* object = map.AddObject();
        const int kind = 1 + int(r % 10);
        object->FromRecord(DefaultRecord(kind));
        object->SetKind(uint8_t(kind));
        object->SetX(2 + int(NextRandom(seed) % 240));
        object->SetY(2 + int(NextRandom(seed) % 240));
        object->SetProp(propGotoX, int(NextRandom(seed) % 255));
        object->SetProp(propGotoY, int(NextRandom(seed) % 255));
        if (kind >= okTrigger && kind != okDoorTrigger) {
            object->SetProp(propLengthX, 1 + int(NextRandom(seed) % 6));
            object->SetProp(propLengthY, 1 + int(NextRandom(seed) % 4));
        }
        // Wired as a map is: sources and doors share a few dozen names.
        if (object->HasProp(propTarget))
            object->SetProp(propTarget, int(NextRandom(seed) % 40));
        if (object->HasProp(propTargetName))
            object->SetProp(propTargetName, int(NextRandom(seed) % 40));
    }
    for (int i = 0; i < 100; ++i) {
        TLocation* location = map.AddLocation();
        location->SetX(int(NextRandom(seed) % 255));
        location->SetY(int(NextRandom(seed) % 255));
        location->SetText(QStringLiteral("^%1 spot").arg(i % 8));
    }
}

// Runs the benchmarks the command line selects; the body of BENCHMARK_MAIN
// for executables that must set something up first.
inline int RunBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
