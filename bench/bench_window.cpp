// Speed of the whole main window: the real TMainWindow on Qt's offscreen
// platform at 1920 x 1080 over the view benchmarks' map. Pen moves, cursor
// moves and scroll steps reach the map view as mouse and wheel events and
// are painted and flushed as in the running editor, in pairs with a full
// repaint of the view timed in turn. Each step's flushed pixels (what the
// backing store hands to the platform, FlushLog.h) are reported beside the
// least the step can flush: the view's changed cells and cursor outlines
// (or the whole view for a scroll) and the status panels whose text changed.
#include "BenchMaps.h"
#include "FlushLog.h"
#include "MainWindow.h"
#include "MapFile.h"
#include "OverviewWindow.h"
#include "Pairs.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

using namespace kestrel;

namespace {

constexpr int WindowWidth = 1920;
constexpr int WindowHeight = 1080;
constexpr int PanelCount = 6;

// Counts the paints of the widgets it watches.
class TPaintCounter : public QObject {
public:
    std::array<int, PanelCount> Paints{};
    void Watch(QWidget* widget, int index) {
        widget->setProperty("benchPanel", index);
        widget->installEventFilter(this);
    }
    void Reset() { Paints.fill(0); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Paints[size_t(watched->property("benchPanel").toInt())];
        return false;
    }
};

// What one step took and flushed.
struct TStep {
    double InputMs = 0; // the events handled, up to the repaint asked for
    double PaintMs = 0; // paint and flush
    int64_t Flushed = 0;
    int64_t Bound = 0;
    int UnchangedPanelPaints = 0;
};

// The figures of many steps: times in pairs with full repaints, areas.
struct TStepLog {
    TPairs Paint;     // paint and flush, over a full repaint
    TPairs WithInput; // input, paint and flush, over a full repaint
    std::vector<double> Flushed, Bound, OverBound;
    double MostOverBound = 0;
    int UnchangedPanelPaints = 0;

    void Add(const TStep& step, double fullRepaintMs) {
        Paint.Add(step.PaintMs, fullRepaintMs);
        WithInput.Add(step.InputMs + step.PaintMs, fullRepaintMs);
        Flushed.push_back(double(step.Flushed));
        Bound.push_back(double(step.Bound));
        const double over = double(step.Flushed) / double(std::max<int64_t>(step.Bound, 1));
        OverBound.push_back(over);
        MostOverBound = std::max(MostOverBound, over);
        UnchangedPanelPaints += step.UnchangedPanelPaints;
    }
};

class TWindowBench {
public:
    TWindowBench() {
        const QString mapFile = FDir.filePath(QStringLiteral("bench.mapa"));
        TMap map;
        FillViewBenchMap(map);
        SaveMapFile(map, mapFile);
        // No recovery copy is written while the steps run.
        QFile settings(FDir.filePath(QStringLiteral("editor.ini")));
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[General]\nAutosaveSeconds=0\n");
        settings.close();
        TMainWindowOptions options;
        options.ProgramFolder = FDir.path() + QLatin1Char('/');
        options.SettingsFile = settings.fileName();
        options.RecoveryFolder = FDir.filePath(QStringLiteral("recovery"));
        options.Arguments = QStringList{mapFile};
        options.ScreenSize = QSize(WindowWidth, WindowHeight);
        Form = std::make_unique<TMainWindow>(options);
        Form->FirstPaint = [this] { FPainted = true; };
        Form->show();
        Form->resize(WindowWidth, WindowHeight);
        for (int i = 0; i < 200 && !FPainted; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        View = Form->findChild<QWidget*>(QStringLiteral("MapView"));
        for (int i = 0; i < PanelCount; ++i) {
            Panels[size_t(i)] = Form->findChild<QWidget*>(QStringLiteral("StatusPanel%1").arg(i));
            FPanelPaints.Watch(Panels[size_t(i)], i);
        }
        TEditor& ed = Form->Editor();
        ed.Viewport.SetScrollX(3000);
        ed.Viewport.SetScrollY(1500);
        Form->Action(TCmd::Pen)->trigger();
        ed.Changed.Emit(chMapView);
        Settle();
        FullRepaint();
    }

    std::unique_ptr<TMainWindow> Form;
    QWidget* View = nullptr;
    std::array<QWidget*, PanelCount> Panels{};

    bool Ready() const {
        return FPainted && View && TFlushLog::Hooked() &&
               std::all_of(Panels.begin(), Panels.end(), [](QWidget* p) { return p; });
    }

    // The view point in the middle of a cell.
    QPoint CellPoint(int column, int row) const {
        const TViewport& s = Form->Editor().Viewport;
        return QPoint(s.CellLeft(column) + 16, s.CellTop(row) + 8);
    }

    void MouseMove(const QPoint& at, Qt::MouseButtons held) {
        QMouseEvent move(QEvent::MouseMove, at, View->mapToGlobal(at), Qt::NoButton, held,
                         Qt::NoModifier);
        QApplication::sendEvent(View, &move);
    }
    void MouseButton(QEvent::Type type, const QPoint& at) {
        QMouseEvent e(type, at, View->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(View, &e);
    }
    void Wheel(const QPoint& at, const QPoint& angle) {
        QWheelEvent wheel(at, View->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(View, &wheel);
    }

    // Runs what the events left pending: layouts, paints, flushes.
    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents();
    }

    // A full repaint of the view, painted and flushed; its milliseconds.
    double FullRepaint() {
        Settle();
        TFlushLog::Clear();
        View->update();
        const double ms = Milliseconds([] { Settle(); });
        FFullFlushed = TFlushLog::Area();
        return ms;
    }
    int64_t FullFlushed() const { return FFullFlushed; }

    // One step: `input` sends the events; then what they asked for is
    // painted and flushed.
    template <typename F> TStep Step(F&& input) {
        const TMapRenderer& renderer = Form->Renderer();
        renderer.DescribeScene(Inputs(), FBefore);
        std::array<QString, PanelCount> texts;
        for (int i = 0; i < PanelCount; ++i)
            texts[size_t(i)] = Form->StatusText(i);
        Settle();
        TFlushLog::Clear();
        FPanelPaints.Reset();
        TStep step;
        step.InputMs = Milliseconds(input);
        renderer.DescribeScene(Inputs(), FAfter);
        QRegion bound = ViewDamage();
        std::array<bool, PanelCount> changed{};
        for (int i = 0; i < PanelCount; ++i) {
            changed[size_t(i)] = Form->StatusText(i) != texts[size_t(i)];
            if (changed[size_t(i)])
                bound += InWindow(Panels[size_t(i)], Panels[size_t(i)]->rect());
        }
        step.PaintMs = Milliseconds([] { Settle(); });
        step.Flushed = TFlushLog::Area();
        step.Bound = AreaOf(bound);
        for (int i = 0; i < PanelCount; ++i)
            if (!changed[size_t(i)])
                step.UnchangedPanelPaints += FPanelPaints.Paints[size_t(i)];
        return step;
    }

    // The window shows what a whole redraw of the view draws.
    bool ShowsWholeRedraw() {
        Settle();
        const QPoint origin = View->mapTo(Form.get(), QPoint(0, 0));
        const QImage shown =
            Form->screen()
                ->grabWindow(Form->winId(), origin.x(), origin.y(), View->width(), View->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        QImage whole;
        Form->Renderer().RedrawMap(whole, Inputs());
        return shown == whole;
    }

private:
    TRenderInputs Inputs() const {
        const TEditor& ed = Form->Editor();
        TRenderInputs in;
        in.Map = &ed.Map;
        in.Viewport = &ed.Viewport;
        in.Show = ed.Show();
        in.BackColor = ed.Settings.BackColor;
        in.Overlay = ed.Overlay();
        return in;
    }
    QRegion InWindow(QWidget* widget, const QRect& rect) const {
        return QRegion(rect.translated(widget->mapTo(Form.get(), QPoint(0, 0))));
    }
    // What the view must present: the parts that differ, or all of it
    // after a scroll (the moved pixels are presented too).
    QRegion ViewDamage() const {
        const TMapDamage damage = Damage(FBefore, FAfter);
        if (damage.Whole || damage.Dx != 0 || damage.Dy != 0)
            return InWindow(View, View->rect());
        QRegion region;
        for (const QRect& r : damage.Rects)
            region += InWindow(View, r);
        return region;
    }

    QTemporaryDir FDir;
    bool FPainted = false;
    TPaintCounter FPanelPaints;
    TDrawnScene FBefore, FAfter;
    int64_t FFullFlushed = 0;
};

// Runs `step` in pairs with a full repaint, in turn, until the benchmark
// has enough; `step` returns one step's figures.
template <typename F> void RunSteps(benchmark::State& state, TWindowBench& bench, F&& step) {
    TStepLog log;
    for (auto _ : state) {
        if (log.Paint.MeasuredFirst()) {
            const TStep s = step();
            log.Add(s, bench.FullRepaint());
        } else {
            const double full = bench.FullRepaint();
            log.Add(step(), full);
        }
    }
    state.counters["ratio"] = log.Paint.Ratio(0.5);
    state.counters["ratio_p10"] = log.Paint.Ratio(0.1);
    state.counters["ratio_p90"] = log.Paint.Ratio(0.9);
    state.counters["with_input_ratio"] = log.WithInput.Ratio(0.5);
    state.counters["paint_flush_ms"] = log.Paint.Measured(0.5);
    state.counters["full_repaint_ms"] = log.Paint.Reference(0.5);
    state.counters["flushed_px"] = Percentile(log.Flushed, 0.5);
    state.counters["bound_px"] = Percentile(log.Bound, 0.5);
    state.counters["flushed_over_bound"] = Percentile(log.OverBound, 0.5);
    state.counters["flushed_over_bound_max"] = log.MostOverBound;
    state.counters["unchanged_panel_paints"] = log.UnchangedPanelPaints;
    state.counters["full_repaint_px"] = double(bench.FullFlushed());
}

bool Prepared(benchmark::State& state, TWindowBench& bench) {
    if (!bench.Ready()) {
        state.SkipWithError("the window did not come up, or its flushes cannot be seen");
        return false;
    }
    return true;
}

// A pen stroke, one newly painted cell a move, back and forth along a row
// (goal: at most 0.1 of a full repaint; the lower bound flushed). With the
// Overview window shown, each move is followed by the overview's catch-up
// (which waits 30 ms for more edits in the window; here it runs at once) and
// its paint, inside the measured time: the figure beside the plain stroke
// is what the overview costs a pen move.
void PenStroke(benchmark::State& state, bool overview) {
    TWindowBench bench;
    if (!Prepared(state, bench))
        return;
    TOverviewView* miniature = nullptr;
    if (overview) {
        bench.Form->Action(TCmd::ShowOverview)->trigger();
        TWindowBench::Settle();
        miniature = bench.Form->findChild<TOverviewView*>();
        if (!miniature) {
            state.SkipWithError("the Overview window did not come up");
            return;
        }
    }
    TEditor& ed = bench.Form->Editor();
    const TCellRect visible = ed.Viewport.VisibleCells();
    const int row = visible.Top + 20;
    bench.MouseMove(bench.CellPoint(visible.Left + 10, row), Qt::NoButton);
    bench.MouseButton(QEvent::MouseButtonPress, bench.CellPoint(visible.Left + 10, row));
    int moves = 0;
    auto penMove = [&] {
        ++moves;
        const int column = visible.Left + 10 + (moves / 40 % 2 ? 39 - moves % 40 : moves % 40);
        ed.State.Brush = uint8_t(54 + moves % 100);
        return bench.Step([&] {
            bench.MouseMove(bench.CellPoint(column, row), Qt::LeftButton);
            if (miniature)
                miniature->CatchUp();
        });
    };
    for (int i = 0; i < 3; ++i)
        penMove();
    if (!bench.ShowsWholeRedraw()) {
        state.SkipWithError("the window after pen moves differs from a whole redraw");
        return;
    }
    RunSteps(state, bench, penMove);
    bench.MouseButton(QEvent::MouseButtonRelease, bench.CellPoint(visible.Left + 10, row));
}

void BM_WindowPenMove(benchmark::State& state) {
    PenStroke(state, false);
}
BENCHMARK(BM_WindowPenMove)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same stroke with the Overview window shown (goal: a few per cent more
// than BM_WindowPenMove's paint and flush).
void BM_WindowPenMoveWithOverview(benchmark::State& state) {
    PenStroke(state, true);
}
BENCHMARK(BM_WindowPenMoveWithOverview)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The mouse moving over the map with no button held, one cell a move
// (goal: at most 0.1 of a full repaint; the lower bound flushed).
void BM_WindowCursorMove(benchmark::State& state) {
    TWindowBench bench;
    if (!Prepared(state, bench))
        return;
    const TCellRect visible = bench.Form->Editor().Viewport.VisibleCells();
    const int row = visible.Top + 24;
    int moves = 0;
    auto cursorMove = [&] {
        ++moves;
        const int column = visible.Left + 10 + (moves / 40 % 2 ? 39 - moves % 40 : moves % 40);
        return bench.Step([&] { bench.MouseMove(bench.CellPoint(column, row), Qt::NoButton); });
    };
    for (int i = 0; i < 3; ++i)
        cursorMove();
    if (!bench.ShowsWholeRedraw()) {
        state.SkipWithError("the window after cursor moves differs from a whole redraw");
        return;
    }
    RunSteps(state, bench, cursorMove);
}
BENCHMARK(BM_WindowCursorMove)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One wheel notch (30 pixels) right, down, left, up in turn, the mouse
// resting over the view (reported; the view is presented whole).
void BM_WindowScrollStep(benchmark::State& state) {
    TWindowBench bench;
    if (!Prepared(state, bench))
        return;
    const TCellRect visible = bench.Form->Editor().Viewport.VisibleCells();
    const QPoint at = bench.CellPoint(visible.Left + 12, visible.Top + 12);
    bench.MouseMove(at, Qt::NoButton);
    static const QPoint notches[] = {{-120, 0}, {0, -120}, {120, 0}, {0, 120}};
    int steps = 0;
    auto scrollStep = [&] {
        const QPoint angle = notches[steps++ % 4];
        return bench.Step([&] { bench.Wheel(at, angle); });
    };
    for (int i = 0; i < 4; ++i)
        scrollStep();
    if (!bench.ShowsWholeRedraw()) {
        state.SkipWithError("the window after scroll steps differs from a whole redraw");
        return;
    }
    RunSteps(state, bench, scrollStep);
}
BENCHMARK(BM_WindowScrollStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform keeps the window's pixels in this process and
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
