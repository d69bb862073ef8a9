// Speed of the zoomed map view: a full-HD frame at 12.5 % showing the whole
// 255 x 255 map with 255 objects and 100 locations, beside the same view at
// 100 % (goal: at most 1.2 times as long). The two frames are timed in pairs
// whose order alternates; the ratio's median and spread are reported.
#include "BenchMaps.h"
#include "EditorOverlay.h"
#include "MapRenderer.h"
#include "Pairs.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace kestrel;

namespace {

struct TZoomBenchScene {
    TMap Map;
    TEditorState State;
    TViewport Full, Whole;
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
    TViewport View(int zoom) const {
        TViewport s;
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
    TRenderInputs Inputs(const TViewport& scroll) const {
        TRenderInputs in;
        in.Map = &Map;
        in.Viewport = &scroll;
        in.Overlay = OverlayOf(State);
        return in;
    }
};

void BM_WholeMapAtEighthBesideFullSize(benchmark::State& state) {
    static const TZoomBenchScene scene;
    const TMapRenderer renderer;
    QImage whole, full;
    // The first frame at a level makes its pictures: not measured.
    renderer.RedrawMap(whole, scene.AtWhole);
    renderer.RedrawMap(full, scene.AtFull);
    TPairs pairs;
    for (auto _ : state) {
        pairs.Run([&] { renderer.RedrawMap(whole, scene.AtWhole); },
                  [&] { renderer.RedrawMap(full, scene.AtFull); });
        benchmark::DoNotOptimize(whole.constBits());
        benchmark::DoNotOptimize(full.constBits());
    }
    state.counters["whole_ms"] = pairs.Measured(0.5);
    state.counters["full_ms"] = pairs.Reference(0.5);
    state.counters["ratio_median"] = pairs.Ratio(0.5);
    state.counters["ratio_p10"] = pairs.Ratio(0.1);
    state.counters["ratio_p90"] = pairs.Ratio(0.9);
}
BENCHMARK(BM_WholeMapAtEighthBesideFullSize)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    // Text needs the font database: a GUI application without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
