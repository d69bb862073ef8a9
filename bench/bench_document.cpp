// Benchmarks of the map document: a flood fill over a full 255 x 255 map
// (goal: at most 1 ms) and Assign of a full map with 255 objects and 200
// locations, as the undo history does for every snapshot (goal: at most
// 50 us), and the asymmetry of a full map for each mirror, which the
// statistics window works out after every recorded edit (goal: well under
// 1 ms). Each runs beside a reference that moves the same bytes with
// memset or memcpy, measured in the same run.
#include "BenchMaps.h"
#include "MapSymmetry.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

using namespace kestrel;

namespace {

constexpr int Side = FullSide;

// Long texts with a colour code, as designers write them.
QString LocationText(int i) {
    return QStringLiteral("^%1 location number %2").arg(1 + i % 7).arg(i);
}

void FillFullMap(TMap& map) {
    FillFullMap(map, LocationText);
}

qsizetype AssignedBytes(const TMap& map) {
    return qsizetype(map.Width()) * map.Height() +
           map.ObjectCount() * qsizetype(sizeof(TObjectRecord)) +
           map.LocationCount() * qsizetype(sizeof(TLocationRecord));
}

// Every pass fills the whole map: the value a pass replaces is the one the
// previous pass wrote.
void BM_FloodFill(benchmark::State& state) {
    TMap map;
    map.Resize(Side, Side);
    uint8_t value = 0;
    for (auto _ : state) {
        const uint8_t next = uint8_t(value == 255 ? 0 : value + 1);
        benchmark::DoNotOptimize(map.FloodFill(Side / 2, Side / 2, next, value));
        value = next;
    }
    state.SetLabel("goal <= 1 ms");
    state.SetBytesProcessed(state.iterations() * Side * Side);
}
BENCHMARK(BM_FloodFill)->Unit(benchmark::kMicrosecond);

void BM_FloodFillReference_Memset(benchmark::State& state) {
    std::vector<uint8_t> cells(size_t(Side) * Side);
    uint8_t value = 0;
    for (auto _ : state) {
        std::memset(cells.data(), ++value, cells.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Side * Side);
}
BENCHMARK(BM_FloodFillReference_Memset)->Unit(benchmark::kMicrosecond);

void BM_Assign(benchmark::State& state) {
    TMap source;
    FillFullMap(source);
    TMap target;
    for (auto _ : state) {
        // A target holding the source's lists already (equal stamps) would
        // skip them: the source counts as changed each time.
        source.ObjectsChanged();
        source.LocationsChanged();
        target.Assign(source);
        benchmark::ClobberMemory();
    }
    state.SetLabel("goal <= 50 us");
    state.SetBytesProcessed(state.iterations() * AssignedBytes(source));
}
BENCHMARK(BM_Assign)->Unit(benchmark::kMicrosecond);

void BM_AssignReference_Memcpy(benchmark::State& state) {
    TMap map;
    FillFullMap(map);
    const std::vector<char> source(size_t(AssignedBytes(map)), 'x');
    std::vector<char> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * qsizetype(source.size()));
}
BENCHMARK(BM_AssignReference_Memcpy)->Unit(benchmark::kMicrosecond);

// A map as designers leave it half mirrored: walls, items and team bricks
// at random, so neither the comparison nor the swap can be predicted.
void BM_Asymmetry(benchmark::State& state) {
    const TMirror mirror = TMirror(state.range(0));
    TMap map;
    map.Resize(Side, Side);
    const uint8_t values[] = {0, 0, 0, 54, 182, 35, 36, 40, 41, 18};
    uint32_t seed = 12345;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            seed = seed * 1103515245u + 12345u;
            map.SetBrick(x, y, values[(seed >> 16) % 10]);
        }
    for (auto _ : state)
        benchmark::DoNotOptimize(Asymmetry(map.Bricks(), mirror));
    state.SetLabel("goal well under 1 ms");
    state.SetBytesProcessed(state.iterations() * Side * Side);
}
BENCHMARK(BM_Asymmetry)
    ->ArgName("mirror")
    ->Arg(int(TMirror::LeftRight))
    ->Arg(int(TMirror::TopBottom))
    ->Arg(int(TMirror::HalfTurn))
    ->Unit(benchmark::kMicrosecond);

void BM_AsymmetryReference_Memcpy(benchmark::State& state) {
    const std::vector<uint8_t> source(size_t(Side) * Side, 7);
    std::vector<uint8_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Side * Side);
}
BENCHMARK(BM_AsymmetryReference_Memcpy)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
