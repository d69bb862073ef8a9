// What the benchmarks share: the full-size map they measure and the
// start-up of a benchmark executable.
#pragma once

#include "Map.h"

#include <QString>
#include <benchmark/benchmark.h>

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
        obj->X = i % FullSide;
        obj->Y = (i * 37) % FullSide;
    }
    map.SortObjects();
    for (int i = 0; i < 200; ++i) {
        TLocation* location = map.AddLocation();
        location->SetX(i);
        location->SetY(FullSide - 1 - i);
        location->SetText(locationText(i));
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
