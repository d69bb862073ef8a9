// Benchmarks of the editing engine: a pen stroke of 10,000 mouse moves over
// a 255 x 255 map through the whole input dispatch, beside a bare loop of
// the same SetBrick calls; and recording a full map in the undo history,
// beside a memcpy of the map's bricks. Mouse moves arrive constantly, so a
// move must cost little more than the write it makes. A stroke of 1,000
// moves with live checking on beside the same stroke with it off: the check
// runs on a worker, so the ratio must stay near 1.
#include "BenchMaps.h"
#include "Editor.h"
#include "MapFile.h"
#include "NullHost.h"
#include "Pairs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace kestrel;

namespace {

constexpr int Side = 255;
constexpr int Moves = 10000;

// The mouse path of the stroke, in view pixels of a view showing the whole map.
struct TPoint {
    int X, Y;
};
std::vector<TPoint> StrokePath() {
    std::vector<TPoint> path;
    path.reserve(Moves);
    for (int i = 0; i < Moves; ++i)
        path.push_back({(i * 37) % (Side * 32), (i * 13) % (Side * 16)});
    return path;
}

void BM_PenStrokeThroughDispatch(benchmark::State& state) {
    TNullHost host;
    TEditor editor(host);
    editor.Map.Resize(Side, Side);
    editor.UpdateViewport(Side * 32, Side * 16);
    editor.Execute(TCmd::Pen);
    editor.State.Brush = 54;
    const std::vector<TPoint> path = StrokePath();
    for (auto _ : state) {
        editor.MapPress(TMouseButton::Left, ssLeft, path[0].X, path[0].Y);
        for (const TPoint& p : path)
            editor.MapMove(ssLeft, p.X, p.Y);
        editor.MapRelease(TMouseButton::Left, 0, path.back().X, path.back().Y);
        benchmark::DoNotOptimize(editor.Map.GetBrick(0, 0));
    }
    state.SetItemsProcessed(state.iterations() * Moves);
}
BENCHMARK(BM_PenStrokeThroughDispatch)->Unit(benchmark::kMicrosecond);

void BM_PenStrokeBareSetBrick(benchmark::State& state) {
    TMap map;
    map.Resize(Side, Side);
    const std::vector<TPoint> path = StrokePath();
    for (auto _ : state) {
        for (const TPoint& p : path)
            map.SetBrick(p.X / 32, p.Y / 16, 54);
        benchmark::DoNotOptimize(map.Bricks().Data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Moves);
}
BENCHMARK(BM_PenStrokeBareSetBrick)->Unit(benchmark::kMicrosecond);

void BM_HistoryPushFullMap(benchmark::State& state) {
    TMap map;
    map.Resize(Side, Side);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            map.SetBrick(x, y, uint8_t(x ^ y));
    TUndoHistory history;
    history.SetCapacity(50);
    for (auto _ : state) {
        history.Push(map, QStringLiteral("Brick Paint"));
        benchmark::DoNotOptimize(history.Count());
    }
    state.SetBytesProcessed(state.iterations() * Side * Side);
}
BENCHMARK(BM_HistoryPushFullMap)->Unit(benchmark::kMicrosecond);

void BM_MemcpyMapBytes(benchmark::State& state) {
    std::vector<uint8_t> source(size_t(Side) * Side, 7);
    std::vector<uint8_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Side * Side);
}
BENCHMARK(BM_MemcpyMapBytes)->Unit(benchmark::kMicrosecond);

// ---- History: a push that allocates, against its plain reference ---------

QString HistoryLocationText(int i) {
    return QStringLiteral("location %1").arg(i);
}

// A pen click on the full map (255 x 255 bricks, 255 objects, 200
// locations) recorded in the history: the new grid block is allocated, the
// object and location blocks are compared and shared. Each push alternates
// with its reference, a memcpy of the bytes the snapshot holds (grid,
// object records and location records) into a buffer; the iteration time
// is the push's, the counters give the push in microseconds and the ratio.
void BM_HistoryPushAgainstMemcpy(benchmark::State& state) {
    TMap map;
    FillFullMap(map, HistoryLocationText);
    TUndoHistory history;
    history.SetCapacity(50);
    history.Push(map, QStringLiteral("current map"));
    const size_t bytes = size_t(FullSide) * FullSide + TMap::MaxObjects * sizeof(TObjectRecord) +
                         200 * sizeof(TLocationRecord);
    std::vector<char> source(bytes, 7);
    std::vector<char> target(bytes);
    TPairs pairs;
    int click = 0;
    for (auto _ : state) {
        map.SetBrick(click % FullSide, click / FullSide % FullSide, uint8_t(click));
        ++click;
        const double push = pairs.Run([&] { history.Push(map, QStringLiteral("Brick Paint")); },
                                      [&] {
                                          std::memcpy(target.data(), source.data(), bytes);
                                          benchmark::DoNotOptimize(target.data());
                                          benchmark::ClobberMemory();
                                      });
        state.SetIterationTime(push / 1000);
    }
    const std::pair<const char*, double> shares[] = {{"median", 0.5}, {"p10", 0.1}, {"p90", 0.9}};
    for (const auto& [name, share] : shares) {
        state.counters[std::string("push_over_memcpy_") + name] = pairs.Ratio(share);
        state.counters[std::string("push_us_") + name] = pairs.Measured(share) * 1000;
    }
}
BENCHMARK(BM_HistoryPushAgainstMemcpy)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- Live checking: a recorded stroke with the checker on and off ---------

constexpr int LiveStrokeMoves = 1000;

// Press, 1,000 moves across the view and the release that records the
// stroke (each stroke paints another brush, so each one is recorded).
void LiveStroke(TEditor& editor, uint8_t brush) {
    editor.State.Brush = brush;
    editor.MapPress(TMouseButton::Left, ssLeft, 10, 10);
    for (int i = 0; i < LiveStrokeMoves; ++i)
        editor.MapMove(ssLeft, 10 + (i * 37) % 1900, 10 + (i * 13) % 1060);
    editor.MapRelease(TMouseButton::Left, 0, 10, 10);
}

// The full map with thousands of problems (the checker's slowest case),
// in a 1920 x 1080 view; one editor checks live, the other does not. The
// results reach the interface thread between the pairs, as the window's
// event loop would take them.
void BM_PenStrokeLiveCheckBesideOff(benchmark::State& state) {
    TNullHost hostOn, hostOff;
    TEditor on(hostOn), off(hostOff);
    off.Checker.SetEnabled(false);
    for (TEditor* editor : {&on, &off}) {
        FillFullMap(editor->Map, HistoryLocationText);
        editor->ResetHistory();
        editor->UpdateViewport(1920, 1080);
        editor->Execute(TCmd::Pen);
    }
    TPairs pairs;
    uint8_t brush = 54;
    for (auto _ : state) {
        brush = brush == 54 ? 55 : 54;
        const double stroke =
            pairs.Run([&] { LiveStroke(on, brush); }, [&] { LiveStroke(off, brush); });
        state.SetIterationTime(stroke / 1000);
        // The result arrives before the next pair; waiting for the pool
        // instead would end its thread, and the next check would start one.
        while (!on.Checker.Current())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.counters["on_us"] = pairs.Measured(0.5) * 1000;
    state.counters["off_us"] = pairs.Reference(0.5) * 1000;
    state.counters["ratio_median"] = pairs.Ratio(0.5);
    state.counters["ratio_p10"] = pairs.Ratio(0.1);
    state.counters["ratio_p90"] = pairs.Ratio(0.9);
    state.counters["problems"] = double(on.Checker.Problems().size());
}
BENCHMARK(BM_PenStrokeLiveCheckBesideOff)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Memory of 50 snapshots of a map with 200,000 locations after 50 pen
// clicks, against one copy of the map's content (its file image without a
// palette); the locations were not edited, so they are held once.
void BM_HistoryMemoryOfFiftySnapshots(benchmark::State& state) {
    TMap map;
    map.Resize(FullSide, FullSide);
    for (int i = 0; i < 200000; ++i) {
        TLocation* location = map.AddLocation();
        location->SetX(i % FullSide);
        location->SetY(i / FullSide % FullSide);
        location->SetText(HistoryLocationText(i));
    }
    const double oneCopy = double(WriteMapData(map).size());
    double used = 0;
    int stamp = 0; // every click writes a new value, also in later iterations
    for (auto _ : state) {
        TUndoHistory history;
        history.SetCapacity(50);
        history.Push(map, QStringLiteral("current map"));
        for (int click = 1; click < 50; ++click) {
            map.SetBrick(click, 0, uint8_t(1 + ++stamp % 255));
            history.Push(map, QStringLiteral("Brick Paint"));
        }
        used = double(history.MemoryUsed());
        benchmark::DoNotOptimize(used);
    }
    state.counters["snapshots_MB"] = used / 1e6;
    state.counters["one_copy_MB"] = oneCopy / 1e6;
    state.counters["snapshots_over_one_copy"] = used / oneCopy;
}
BENCHMARK(BM_HistoryMemoryOfFiftySnapshots)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- History: a pen click beside the same click with few locations ------

// An editor in Pen mode over a full-size map with the most objects and
// `locations` locations, the whole map in its view.
struct TClickEditor {
    TNullHost Host;
    TEditor Editor{Host};
    int Clicks = 0;

    explicit TClickEditor(int locations) {
        TMap& map = Editor.Map;
        map.Resize(FullSide, FullSide);
        for (int i = 0; i < TMap::MaxObjects; ++i) {
            TMapObject* object = map.AddObject();
            object->FromRecord(DefaultRecord(1 + i % 10));
            object->SetX(i % FullSide);
            object->SetY(i * 37 % FullSide);
        }
        for (int i = 0; i < locations; ++i) {
            TLocation* location = map.AddLocation();
            location->SetX(i % FullSide);
            location->SetY(i / FullSide % FullSide);
            location->SetText(HistoryLocationText(i));
        }
        Editor.UpdateViewport(FullSide * 32, FullSide * 16);
        Editor.ResetHistory();
        Editor.Execute(TCmd::Pen);
    }
    // A press and release on the next cell with a brush it does not hold:
    // one brick written and recorded as "Brick Paint".
    void Click() {
        const int cell = Clicks++;
        const int x = (cell * 7 % FullSide) * 32 + 16;
        const int y = (cell / FullSide * 3 % FullSide) * 16 + 8;
        Editor.State.Brush = uint8_t(54 + cell % 100);
        Editor.MapMove(0, x, y);
        Editor.MapPress(TMouseButton::Left, ssLeft, x, y);
        Editor.MapRelease(TMouseButton::Left, 0, x, y);
    }
};

// Goal: the click on the map with 200,000 locations records within twice
// the time of the click on the map with 100 (`ratio_median`): what a click
// left unchanged is shared, not compared.
void BM_HistoryClickManyLocationsAgainstFew(benchmark::State& state) {
    TClickEditor many(200000);
    TClickEditor few(100);
    TPairs pairs;
    for (auto _ : state) {
        const double ms = pairs.Run([&] { many.Click(); }, [&] { few.Click(); });
        state.SetIterationTime(ms / 1000);
    }
    if (many.Editor.History.Caption(many.Editor.History.CurrentIndex()) !=
        QStringLiteral("Brick Paint")) {
        state.SkipWithError("the clicks recorded nothing");
        return;
    }
    const std::pair<const char*, double> shares[] = {{"median", 0.5}, {"p10", 0.1}, {"p90", 0.9}};
    for (const auto& [name, share] : shares)
        state.counters[std::string("ratio_") + name] = pairs.Ratio(share);
    state.counters["many_us"] = pairs.Measured(0.5) * 1000;
    state.counters["few_us"] = pairs.Reference(0.5) * 1000;
}
BENCHMARK(BM_HistoryClickManyLocationsAgainstFew)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The live checker hands its results over through the event queue.
    QCoreApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
