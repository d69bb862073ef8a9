// Speed of the zoomed map view: a full-HD frame at 12.5 % showing the whole
// 255 x 255 map with 255 objects and 100 locations, beside the same view at
// 100 % (goal: at most 1.2 times as long). The two frames alternate in one
// loop; the ratio's median and spread are reported.
#include "BenchMaps.h"
#include "MapRenderer.h"

#include <QGuiApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

struct TZoomBenchScene {
    TMap Map;
    TEditorState State;
    TMyScroll Full, Whole;
    TRenderInputs AtFull, AtWhole;

    TZoomBenchScene() {
        FillFullMap(Map, [](int i) { return QStringLiteral("^%1 spot").arg(i % 8); });
        while (Map.LocationCount() > 100)
            Map.DeleteLocation(Map.LocationCount() - 1);
        State.EditMode = emSelObj;
        State.CursorX = 100;
        State.CursorY = 100;
        Full = View(ZoomFull);
        Full.SetScrollX(3000);
        Full.SetScrollY(1500);
        Whole = View(ZoomLevels[0]);
        AtFull = Inputs(Full);
        AtWhole = Inputs(Whole);
    }
    TMyScroll View(int zoom) const {
        TMyScroll s;
        s.SetZoom(zoom);
        s.SetCellWidth(32);
        s.SetCellHeight(16);
        s.SetMapColumns(FullSide);
        s.SetMapRows(FullSide);
        s.SetViewWidth(1920);
        s.SetViewHeight(1080);
        s.SetScrollX(0);
        s.SetScrollY(0);
        return s;
    }
    TRenderInputs Inputs(const TMyScroll& scroll) const {
        TRenderInputs in;
        in.Map = &Map;
        in.Scroll = &scroll;
        in.State = &State;
        return in;
    }
};

template <typename F> double Milliseconds(F&& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[size_t(q * double(values.size() - 1))];
}

void BM_WholeMapAtEighthBesideFullSize(benchmark::State& state) {
    static const TZoomBenchScene scene;
    const TMapRenderer renderer;
    QImage whole, full;
    // The first frame at a level makes its pictures: not measured.
    renderer.RedrawMap(whole, scene.AtWhole);
    renderer.RedrawMap(full, scene.AtFull);
    std::vector<double> ratios, wholeMs, fullMs;
    for (auto _ : state) {
        const double w = Milliseconds([&] { renderer.RedrawMap(whole, scene.AtWhole); });
        const double f = Milliseconds([&] { renderer.RedrawMap(full, scene.AtFull); });
        benchmark::DoNotOptimize(whole.constBits());
        benchmark::DoNotOptimize(full.constBits());
        wholeMs.push_back(w);
        fullMs.push_back(f);
        ratios.push_back(w / f);
    }
    state.counters["whole_ms"] = Quantile(wholeMs, 0.5);
    state.counters["full_ms"] = Quantile(fullMs, 0.5);
    state.counters["ratio_median"] = Quantile(ratios, 0.5);
    state.counters["ratio_p10"] = Quantile(ratios, 0.1);
    state.counters["ratio_p90"] = Quantile(ratios, 0.9);
}
BENCHMARK(BM_WholeMapAtEighthBesideFullSize)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    // Text needs the font database: a GUI application without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
