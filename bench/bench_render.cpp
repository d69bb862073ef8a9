// Speed of the map view: RedrawMap of a full-HD view over a full 255 x 255
// map with 255 objects and 100 locations, beside the plain cost of filling
// the same back buffer with opaque 32 x 16 tiles through QPainter.
#include "BenchMaps.h"
#include "ImageStrips.h"
#include "MapRenderer.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>

namespace {

constexpr int ViewWidth = 1920;
constexpr int ViewHeight = 1080;

uint32_t NextRandom(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

struct TBenchScene {
    TMap Map;
    TMyScroll Scroll;
    TEditorState State;
    TRenderInputs In;

    TBenchScene() {
        uint32_t seed = 12345;
        Map.Resize(255, 255);
        for (int y = 0; y < 255; ++y) {
            for (int x = 0; x < 255; ++x) {
                const uint32_t r = NextRandom(seed);
                // Mostly walls of both sets, one cell in eight an item.
                const int value = r % 8 == 0 ? 1 + int(r / 8 % 42) : 54 + int(r / 8 % 202);
                Map.SetBrick(x, y, uint8_t(value));
            }
        }
        for (int i = 0; i < 255; ++i) {
            const uint32_t r = NextRandom(seed);
            TMyObj* object = Map.AddObject();
            const int kind = 1 + int(r % 10);
            object->FromRecord(DefaultRecord(kind));
            object->Kind = uint8_t(kind);
            object->X = 2 + int(NextRandom(seed) % 240);
            object->Y = 2 + int(NextRandom(seed) % 240);
            object->SetProp(propGotoX, int(NextRandom(seed) % 255));
            object->SetProp(propGotoY, int(NextRandom(seed) % 255));
            if (kind >= okTrigger && kind != okDoorTrigger) {
                object->SetProp(propLengthX, 1 + int(NextRandom(seed) % 6));
                object->SetProp(propLengthY, 1 + int(NextRandom(seed) % 4));
            }
        }
        for (int i = 0; i < 100; ++i) {
            TLocation* location = Map.AddLocation();
            location->SetX(int(NextRandom(seed) % 255));
            location->SetY(int(NextRandom(seed) % 255));
            location->SetText(QStringLiteral("^%1 spot").arg(i % 8));
        }
        Scroll.SetCellWidth(32);
        Scroll.SetCellHeight(16);
        Scroll.SetMapColumns(255);
        Scroll.SetMapRows(255);
        Scroll.SetViewWidth(ViewWidth);
        Scroll.SetViewHeight(ViewHeight);
        Scroll.SetScrollX(3000);
        Scroll.SetScrollY(1500);
        State.EditMode = emSelObj;
        State.CursorX = 100;
        State.CursorY = 100;
        In.Map = &Map;
        In.Scroll = &Scroll;
        In.State = &State;
    }
};

// The reference: the same buffer filled with opaque tiles by drawImage.
void FillWithTiles(QImage& buffer, const QList<QImage>& tiles) {
    QPainter painter(&buffer);
    int k = 0;
    for (int y = 0; y < ViewHeight; y += 16) {
        for (int x = 0; x < ViewWidth; x += 32)
            painter.drawImage(x, y, tiles[k++ % tiles.size()]);
    }
}

QList<QImage> OpaqueTiles() {
    QList<QImage> tiles;
    for (const QImage& tile : TImageStrips::Instance().Strip(QStringLiteral("Bricks_t1")))
        tiles.append(tile.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return tiles;
}

template <typename F> double MillisecondsPerCall(F&& call, int rounds) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        call();
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / rounds;
}

void BM_ReferenceOpaqueTiles(benchmark::State& state) {
    const QList<QImage> tiles = OpaqueTiles();
    QImage buffer(ViewWidth, ViewHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        FillWithTiles(buffer, tiles);
        benchmark::DoNotOptimize(buffer.constBits());
    }
}
BENCHMARK(BM_ReferenceOpaqueTiles)->Unit(benchmark::kMillisecond);

// Also reports the ratio to the reference, measured in the same run.
void BM_RedrawMap(benchmark::State& state) {
    static const TBenchScene scene;
    const TMapRenderer renderer;
    QImage buffer;
    renderer.RedrawMap(buffer, scene.In);
    const QList<QImage> tiles = OpaqueTiles();
    QImage reference(ViewWidth, ViewHeight, QImage::Format_RGB32);
    const double referenceMs = MillisecondsPerCall([&] { FillWithTiles(reference, tiles); }, 50);
    const double frameMs = MillisecondsPerCall([&] { renderer.RedrawMap(buffer, scene.In); }, 50);
    for (auto _ : state) {
        renderer.RedrawMap(buffer, scene.In);
        benchmark::DoNotOptimize(buffer.constBits());
    }
    state.counters["reference_ms"] = referenceMs;
    state.counters["frame_ms"] = frameMs;
    state.counters["ratio"] = frameMs / referenceMs;
}
BENCHMARK(BM_RedrawMap)->Unit(benchmark::kMillisecond);

void BM_PaintPicker(benchmark::State& state) {
    const TMapRenderer renderer;
    TEditorState editor;
    editor.PickerLayout.SetSize(9, 28);
    for (int i = 0; i < 9 * 28; ++i)
        editor.PickerLayout.Set(i % 9, i / 9, uint8_t(i));
    QImage buffer;
    for (auto _ : state) {
        renderer.PaintPicker(buffer, 9 * 33 - 1, 28 * 17 - 1, editor, false);
        benchmark::DoNotOptimize(buffer.constBits());
    }
}
BENCHMARK(BM_PaintPicker)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Text needs the font database: a GUI application without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
