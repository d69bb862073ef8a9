// Speed of the map view at 1920 x 1080 over a full 255 x 255 map with 255
// objects and 100 locations: a full frame (render and present into a window
// surface of the platform's format) beside opaque RGB32 tiles drawn into the
// same surface and a memcpy of the frame, then a pen move and a scroll step
// beside a full frame. Each ratio comes from pairs timed in turn. The view
// highlights every cell of one brick value, as a search does (keeping the
// marks up to date is the editor's part, measured in bench_replace). The
// full frame and the pen move run again with the marks of a comparison,
// and with every link between the map's objects drawn ("Show Links"); the
// overview's miniature is brought up to a pen move beside the move's frame.
// The view also shows the marks of team maps: symmetry mode's axis and, in
// the worst case, nearly every cell marked as differing from its mirror image.
// The view also shows the map checker's marks of the scene, as the editor does.
#include "BenchMaps.h"
#include "BrickReplace.h"
#include "CompareLayer.h"
#include "EditorOverlay.h"
#include "ImageStrips.h"
#include "MapChecker.h"
#include "MapDiff.h"
#include "MapRenderer.h"
#include "MapSymmetry.h"
#include "OverviewPicture.h"
#include "Pairs.h"
#include "ProblemMarks.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPainter>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace kestrel;

namespace {

constexpr int ViewWidth = 1920;
constexpr int ViewHeight = 1080;

struct TBenchScene {
    TMap Map;
    TViewport Viewport;
    TEditorState State;
    TRenderInputs In;
    // The marks of a comparison, when the benchmark draws them.
    const TCompareMarks* Compare = nullptr;
    TBrickGrid Marks;
    std::shared_ptr<const std::vector<QPoint>> Marked;
    bool AllLinks = false; // "Show Links"
    TLinkFinder Links;     // as the editor keeps them

    TBenchScene() {
        FillViewBenchMap(Map);
        Viewport.SetCellWidth(32);
        Viewport.SetCellHeight(16);
        Viewport.SetMapColumns(255);
        Viewport.SetMapRows(255);
        Viewport.SetViewWidth(ViewWidth);
        Viewport.SetViewHeight(ViewHeight);
        Viewport.SetScrollX(3000);
        Viewport.SetScrollY(1500);
        State.EditMode = emSelObj;
        State.CursorX = 100;
        State.CursorY = 100;
        In.Map = &Map;
        In.Viewport = &Viewport;
        TBrickReplace search;
        search.Add(100, 100);
        search.Mark(Map.Bricks(), TBrickReplace::Whole(Map.Bricks()), Marks);
        Marked = std::make_shared<const std::vector<QPoint>>(
            AsymmetricCells(Map.Bricks(), TMirror::LeftRight));
        ProblemMarks = TProblemMarks::Of(CheckMap(Map));
    }
    // The inputs with the overlay of State, built each frame as the map
    // view builds it, and the checker's marks.
    const TRenderInputs& Inputs() {
        In.Overlay = OverlayOf(State);
        In.Overlay.Compare = Compare;
        In.Overlay.Highlight.Cells = &Marks;
        In.Overlay.SymmetryAxis = TMirror::LeftRight;
        In.Overlay.MarkedCells = Marked;
        In.Overlay.Problems = ProblemMarks;
        if (AllLinks)
            AddLinks(In.Overlay, Map, State, true, &Links);
        return In;
    }
    // Made once the map is complete (the checker's latest result).
    std::shared_ptr<const TProblemMarks> ProblemMarks;
};

const QRegion& WholeView() {
    static const QRegion region(0, 0, ViewWidth, ViewHeight);
    return region;
}

// A window-sized surface in the format the platform gives its windows,
// drawn and presented as the map view's paints are.
class TSurface {
public:
    TSurface() : FStore(&FWindow) {
        FWindow.resize(ViewWidth, ViewHeight);
        FWindow.create();
        FStore.resize(QSize(ViewWidth, ViewHeight));
    }
    // Paints region through `paint`, which gets the surface as an image,
    // and presents `shown` (the painted region when empty).
    template <typename F> void Paint(const QRegion& region, F&& paint, QRegion shown = {}) {
        FStore.beginPaint(region);
        QPaintDevice* device = FStore.paintDevice();
        if (device && device->devType() == QInternal::Image)
            paint(*static_cast<QImage*>(device));
        FStore.endPaint();
        FStore.flush(shown.isEmpty() ? region : shown);
    }
    void Viewport(int dx, int dy) { FStore.scroll(WholeView(), -dx, -dy); }
    QImage Pixels() {
        QImage copy;
        Paint(QRegion(), [&](QImage& image) { copy = image.copy(); });
        return copy.convertToFormat(QImage::Format_RGB32);
    }
    QString FormatName() {
        QString name;
        Paint(QRegion(), [&](QImage& image) {
            name = image.format() == QImage::Format_RGB32 ? QStringLiteral("RGB32")
                   : image.format() == QImage::Format_ARGB32_Premultiplied
                       ? QStringLiteral("ARGB32_Premultiplied")
                       : QString::number(int(image.format()));
        });
        return name;
    }

private:
    QWindow FWindow;
    QBackingStore FStore;
};

// The reference frame: opaque RGB32 tiles through QPainter::drawImage.
void PaintTiles(QImage& surface, const QList<QImage>& tiles) {
    QPainter painter(&surface);
    int k = 0;
    for (int y = 0; y < ViewHeight; y += 16) {
        for (int x = 0; x < ViewWidth; x += 32)
            painter.drawImage(x, y, tiles[k++ % tiles.size()]);
    }
}

QList<QImage> OpaqueTiles() {
    QList<QImage> tiles;
    for (const QImage& tile : TImageStrips::Instance().Strip(QStringLiteral("Bricks_t1"))) {
        QImage opaque(tile.size(), QImage::Format_RGB32);
        opaque.fill(Qt::black);
        QPainter(&opaque).drawImage(0, 0, tile);
        tiles.append(opaque);
    }
    return tiles;
}

// The plain copy of a finished frame, line by line.
void CopyFrame(QImage& surface, const QImage& frame) {
    for (int y = 0; y < ViewHeight; ++y)
        std::memcpy(surface.scanLine(y), frame.constScanLine(y), size_t(ViewWidth) * 4);
}

// The ratio's median and spread (10th and 90th percentiles) and both
// times' medians, under names starting with `prefix`.
void Report(benchmark::State& state, const TPairs& pairs, const std::string& prefix,
            const std::string& referenceName) {
    state.counters[prefix + "ratio"] = pairs.Ratio(0.5);
    state.counters[prefix + "ratio_p10"] = pairs.Ratio(0.1);
    state.counters[prefix + "ratio_p90"] = pairs.Ratio(0.9);
    state.counters[prefix + "ms"] = pairs.Measured(0.5);
    state.counters[referenceName + "_ms"] = pairs.Reference(0.5);
}

// What the frame benchmarks share: the scene, the renderer, the surface
// and the whole frame drawn straight into it.
struct TFrameBench {
    TBenchScene Scene;
    TMapRenderer Renderer;
    TSurface Surface;
    TDrawnScene Drawn, Spare;

    void WholeFrame() {
        const TRenderInputs& in = Scene.Inputs();
        Surface.Paint(WholeView(),
                      [&](QImage& image) { Renderer.RedrawRects(image, in, {image.rect()}); });
        Drawn = Renderer.DescribeScene(in);
    }
    // Draws what changed since the last frame, as the map view does.
    void ChangedFrame() {
        const TRenderInputs& in = Scene.Inputs();
        Renderer.DescribeScene(in, Spare);
        const TMapDamage damage = Damage(Drawn, Spare);
        QRegion region;
        for (const QRect& rect : damage.Rects)
            region += rect;
        // A scroll moves the surface's pixels as the platform's backing
        // store does (what QWidget::scroll asks for) and presents the whole
        // window.
        const bool moved = damage.Dx != 0 || damage.Dy != 0;
        if (moved)
            Surface.Viewport(damage.Dx, damage.Dy);
        Surface.Paint(
            region, [&](QImage& image) { Renderer.RedrawRects(image, in, damage.Rects); },
            moved ? WholeView() : region);
        std::swap(Drawn, Spare);
    }
    // Runs `step` `count` times; false as soon as the surface shows other
    // pixels than a whole redraw (the figures would be void).
    template <typename F> bool StepsShowWholeRedraws(int count, F&& step) {
        for (int i = 0; i < count; ++i) {
            step();
            QImage whole;
            Renderer.RedrawMap(whole, Scene.Inputs());
            if (Surface.Pixels() != whole)
                return false;
        }
        return true;
    }
};

// The marks of a comparison with a copy of the map in which one cell in
// ten, every tenth object and every fifth location differ: thousands of
// runs, with objects and locations outlined where they are and were.
struct TCompareMarksOfACopy {
    TCompareMarks Marks;
    explicit TCompareMarksOfACopy(const TMap& map) {
        TMap other;
        other.Assign(map);
        uint32_t seed = 777;
        for (int y = 0; y < 255; ++y)
            for (int x = 0; x < 255; ++x)
                if (NextRandom(seed) % 10 == 0)
                    other.SetBrick(x, y, uint8_t(other.GetBrick(x, y) ^ 1));
        for (int i = 0; i < other.ObjectCount(); i += 10)
            other.GetObject(i)->SetX(other.GetObject(i)->X + 1);
        for (int i = 0; i < other.LocationCount(); i += 5)
            other.GetLocation(i)->SetY(other.GetLocation(i)->Y + 1);
        Marks = CompareMarksOf(DiffMaps(other, map));
        Marks.NewGeneration();
    }
};

// A full frame, render and present, against the opaque RGB32 tiles of the
// same frame through drawImage (goal: at most 1.3 times), and against a
// memcpy of a finished frame; with every link drawn when `allLinks`.
void FullFrame(benchmark::State& state, bool compareMarks, bool allLinks = false) {
    TFrameBench bench;
    const TCompareMarksOfACopy marks(bench.Scene.Map);
    if (compareMarks)
        bench.Scene.Compare = &marks.Marks;
    bench.Scene.AllLinks = allLinks;
    const QList<QImage> tiles = OpaqueTiles();
    QImage finished;
    bench.Renderer.RedrawMap(finished, bench.Scene.Inputs());
    TPairs tileRef, copyRef;
    for (auto _ : state) {
        tileRef.Run([&] { bench.WholeFrame(); },
                    [&] {
                        bench.Surface.Paint(WholeView(),
                                            [&](QImage& image) { PaintTiles(image, tiles); });
                    });
        copyRef.Run([&] { bench.WholeFrame(); },
                    [&] {
                        bench.Surface.Paint(WholeView(),
                                            [&](QImage& image) { CopyFrame(image, finished); });
                    });
    }
    Report(state, tileRef, "frame_", "tiles");
    state.counters["problem_marks"] = double(bench.Scene.ProblemMarks->Marks.size());
    Report(state, copyRef, "frame_to_memcpy_", "memcpy");
    state.SetLabel(
        ("surface " + bench.Surface.FormatName()).toStdString() +
        (allLinks ? ", " + std::to_string(bench.Scene.Inputs().Overlay.Links.size()) + " links"
                  : std::string()));
    if (compareMarks)
        state.counters["mark_runs"] = double(marks.Marks.Cells.size());
}

void BM_FullFrame(benchmark::State& state) {
    FullFrame(state, false);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same goal with the marks of a comparison drawn over the map.
void BM_FullFrameWithCompareMarks(benchmark::State& state) {
    FullFrame(state, true);
}
BENCHMARK(BM_FullFrameWithCompareMarks)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same goal with every link between the map's objects drawn.
void BM_FullFrameAllLinks(benchmark::State& state) {
    FullFrame(state, false, true);
}
BENCHMARK(BM_FullFrameAllLinks)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A pen move that paints one cell, against a full frame (goal: 3 %); with
// every link drawn in both when `allLinks`.
void PenMove(benchmark::State& state, bool compareMarks, bool allLinks = false) {
    TFrameBench bench;
    const TCompareMarksOfACopy marks(bench.Scene.Map);
    if (compareMarks)
        bench.Scene.Compare = &marks.Marks;
    bench.Scene.AllLinks = allLinks;
    bench.WholeFrame();
    TEditorState& editor = bench.Scene.State;
    editor.EditMode = emPen;
    int step = 0;
    auto penMove = [&] {
        // Back and forth along a row, each move painting its cell.
        const TCellRect visible = bench.Scene.Viewport.VisibleCells();
        editor.CursorX = visible.Left + 10 + step % 20;
        editor.CursorY = visible.Top + 20;
        ++step;
        bench.Scene.Map.SetBrick(editor.CursorX, editor.CursorY, uint8_t(60 + step % 50));
        bench.ChangedFrame();
    };
    if (!bench.StepsShowWholeRedraws(3, penMove)) {
        state.SkipWithError("a pen move's frame differs from a whole redraw");
        return;
    }
    TPairs pairs;
    for (auto _ : state)
        pairs.Run(penMove, [&] { bench.WholeFrame(); });
    Report(state, pairs, "pen_move_", "full_frame");
}

void BM_PenMove(benchmark::State& state) {
    PenMove(state, false);
}
BENCHMARK(BM_PenMove)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same goal while a comparison's marks are drawn (they stay as they
// are during a stroke).
void BM_PenMoveWithCompareMarks(benchmark::State& state) {
    PenMove(state, true);
}
BENCHMARK(BM_PenMoveWithCompareMarks)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same goal with every link drawn.
void BM_PenMoveAllLinks(benchmark::State& state) {
    PenMove(state, false, true);
}
BENCHMARK(BM_PenMoveAllLinks)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The overview's miniature (two pixels a brick) brought up to a pen move's
// painted cell, looking at the cells the view shows (and not at the
// objects) as the window does while a brick tool paints, against that pen
// move's frame.
void BM_OverviewAfterPenMove(benchmark::State& state) {
    TFrameBench bench;
    bench.WholeFrame();
    TEditorState& editor = bench.Scene.State;
    editor.EditMode = emPen;
    TOverviewPicture overview(2);
    overview.Update(bench.Scene.Map);
    int step = 0;
    auto paint = [&] {
        const TCellRect visible = bench.Scene.Viewport.VisibleCells();
        editor.CursorX = visible.Left + 10 + step % 20;
        editor.CursorY = visible.Top + 20;
        ++step;
        bench.Scene.Map.SetBrick(editor.CursorX, editor.CursorY, uint8_t(60 + step % 50));
    };
    TPairs pairs;
    for (auto _ : state)
        pairs.Run(
            [&] {
                paint();
                benchmark::DoNotOptimize(
                    overview.Update(bench.Scene.Map, bench.Scene.Viewport.VisibleCells(), false));
            },
            [&] {
                paint();
                bench.ChangedFrame();
            });
    Report(state, pairs, "overview_to_pen_move_", "pen_move");
}
BENCHMARK(BM_OverviewAfterPenMove)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A 30-pixel scroll step, against a full frame (goal: 30 %). Beside it the
// move of the pixels that stay visible alone, the least any scroll of this
// surface costs.
void BM_ScrollStep(benchmark::State& state) {
    TFrameBench bench;
    bench.WholeFrame();
    int step = 0, moves = 0;
    auto scrollStep = [&] {
        // Right, down, left, up: the view comes back where it was.
        TViewport& scroll = bench.Scene.Viewport;
        const int k = step++ % 4;
        if (k % 2 == 0)
            scroll.SetScrollX(scroll.ScrollX + (k == 0 ? 30 : -30));
        else
            scroll.SetScrollY(scroll.ScrollY + (k == 1 ? 30 : -30));
        bench.ChangedFrame();
    };
    if (!bench.StepsShowWholeRedraws(4, scrollStep)) {
        state.SkipWithError("a scrolled frame differs from a whole redraw");
        return;
    }
    TPairs pairs, movePairs;
    for (auto _ : state) {
        pairs.Run(scrollStep, [&] { bench.WholeFrame(); });
        movePairs.Run(
            [&] {
                const int k = moves++ % 4;
                bench.Surface.Viewport(k % 2 == 0 ? (k == 0 ? 30 : -30) : 0,
                                       k % 2 == 1 ? (k == 1 ? 30 : -30) : 0);
            },
            [&] { bench.WholeFrame(); });
        bench.WholeFrame(); // puts the moved pixels right again, untimed
    }
    Report(state, pairs, "scroll_step_", "full_frame");
    Report(state, movePairs, "pixel_move_", "full_frame_beside_move");
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PaintPicker(benchmark::State& state) {
    const TMapRenderer renderer;
    TEditorState editor;
    editor.PickerLayout.SetSize(9, 28);
    for (int i = 0; i < 9 * 28; ++i)
        editor.PickerLayout.Set(i % 9, i / 9, uint8_t(i));
    QImage buffer;
    for (auto _ : state) {
        renderer.PaintPicker(buffer, 9 * 33 - 1, 28 * 17 - 1, editor.PickerLayout, editor.PickerCol,
                             editor.PickerRow, false);
        benchmark::DoNotOptimize(buffer.constBits());
    }
}
BENCHMARK(BM_PaintPicker)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Text needs the font database: a GUI application without a display.
    // Its backing store keeps the surface in this process, so the
    // benchmarks see every pixel written and moved.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
