// Benchmarks of find and replace on a full 255 x 255 map: counting the
// cells of a value and replacing them (one pair, and a swap of two values),
// each with the goal of at most 1 ms, beside a memchr scan of the same grid
// for a value, measured in the same run; and the editor's search keeping
// its marks up to date after a pen move, which happens on every frame the
// marks are shown (a few microseconds: the rows that changed are marked
// again, not the map).
#include "BenchMaps.h"
#include "BrickReplace.h"
#include "Editor.h"
#include "NullHost.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

using namespace kestrel;

namespace {

constexpr int Side = FullSide;

QString LocationText(int i) {
    return QStringLiteral("^%1 spot %2").arg(1 + i % 7).arg(i);
}

// Patterned bricks: every value about 254 times.
const TMap& FullMap() {
    static const TMap* map = [] {
        auto* full = new TMap;
        FillFullMap(*full, LocationText);
        return full;
    }();
    return *map;
}

// Counts the cells of a value and replaces them; the next pass turns them
// back, so every pass finds the same number.
void BM_FindAndReplace(benchmark::State& state) {
    TBrickGrid grid;
    grid.Assign(FullMap().Bricks());
    TBrickReplace there, back;
    there.Add(60, 200);
    back.Add(200, 60);
    const TCellRect whole = TBrickReplace::Whole(grid);
    bool forth = true;
    for (auto _ : state) {
        const TBrickReplace& pairs = forth ? there : back;
        benchmark::DoNotOptimize(pairs.CountMatches(grid, whole));
        benchmark::DoNotOptimize(pairs.Apply(grid, whole));
        forth = !forth;
    }
    state.SetLabel("goal <= 1 ms");
    state.SetBytesProcessed(state.iterations() * Side * Side);
}
BENCHMARK(BM_FindAndReplace)->Unit(benchmark::kMicrosecond);

// Two values swapped in one pass, as --brick 35:36 --brick 36:35 does.
void BM_FindAndSwap(benchmark::State& state) {
    TBrickGrid grid;
    grid.Assign(FullMap().Bricks());
    TBrickReplace swap;
    swap.Add(35, 36);
    swap.Add(36, 35);
    const TCellRect whole = TBrickReplace::Whole(grid);
    for (auto _ : state) {
        benchmark::DoNotOptimize(swap.CountMatches(grid, whole));
        benchmark::DoNotOptimize(swap.Apply(grid, whole));
    }
    state.SetLabel("goal <= 1 ms");
    state.SetBytesProcessed(state.iterations() * Side * Side);
}
BENCHMARK(BM_FindAndSwap)->Unit(benchmark::kMicrosecond);

// The reference: memchr finds every cell of a value in the same grid.
void BM_FindReference_Memchr(benchmark::State& state) {
    const TBrickGrid& grid = FullMap().Bricks();
    const auto* begin = static_cast<const uint8_t*>(grid.Data());
    const size_t cells = size_t(Side) * Side;
    for (auto _ : state) {
        int found = 0;
        const uint8_t* at = begin;
        const uint8_t* end = begin + cells;
        while (at < end) {
            const void* hit = std::memchr(at, 60, size_t(end - at));
            if (!hit)
                break;
            ++found;
            at = static_cast<const uint8_t*>(hit) + 1;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(state.iterations() * Side * Side);
}
BENCHMARK(BM_FindReference_Memchr)->Unit(benchmark::kMicrosecond);

// One cell painted, then the marks the view draws brought up to date.
void BM_SearchMarksAfterAPenMove(benchmark::State& state) {
    TNullHost host;
    TEditor editor(host);
    editor.Map.Assign(FullMap());
    editor.UpdateViewport(1920, 1080);
    TBrickReplace find;
    find.Add(60, 60);
    editor.BrickFinder().Find(find, std::nullopt, TBrickFinder::TOwner::Window);
    benchmark::DoNotOptimize(editor.BrickFinder().Marks().Data());
    int step = 0;
    for (auto _ : state) {
        editor.Map.SetBrick(100 + step % 20, 120, uint8_t(step % 2 == 0 ? 60 : 61));
        ++step;
        benchmark::DoNotOptimize(editor.BrickFinder().Marks().Data());
    }
    state.SetLabel("a few us");
}
BENCHMARK(BM_SearchMarksAfterAPenMove)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
