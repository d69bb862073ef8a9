// Benchmarks of the editing engine: a pen stroke of 10,000 mouse moves over
// a 255 x 255 map through the whole input dispatch, beside a bare loop of
// the same SetBrick calls; and recording a full map in the undo history,
// beside a memcpy of the map's bricks. Mouse moves arrive constantly, so a
// move must cost little more than the write it makes.
#include "Editor.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

constexpr int Side = 255;
constexpr int Moves = 10000;

// A window that does nothing.
class TNullHost : public TEditorHost {
public:
    void RedrawMap() override {}
    void PaintPicker() override {}
    void StatusBarChanged() override {}
    void PropGridChanged() override {}
    void ActionStatesChanged() override {}
    void SetCursorShape(TCursorShape) override {}
    bool EditObjectProp(TMyObj&, int) override { return false; }
    bool EditLocationProp(TLocation&, int) override { return false; }
    void EditTriggerTarget(const std::vector<TMyObj*>&) override {}
    int PickerScrollPosition() const override { return 0; }
    int PickerViewHeight() const override { return 0; }
    void SetPickerScrollPosition(int) override {}
    void PickerHeightChanged(int) override {}
    void ObjectLimitReached() override {}
    void RunWindowCommand(TCmd) override {}
};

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
    editor.Execute(TCmd::PenAct);
    editor.State.Brush = 54;
    const std::vector<TPoint> path = StrokePath();
    for (auto _ : state) {
        editor.ImageMouseDown(TMouseButton::Left, ssLeft, path[0].X, path[0].Y);
        for (const TPoint& p : path)
            editor.ImageMouseMove(ssLeft, p.X, p.Y);
        editor.ImageMouseUp(TMouseButton::Left, 0, path.back().X, path.back().Y);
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
    TMyBuffer history;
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

} // namespace

BENCHMARK_MAIN();
