// Benchmarks of the map file: SaveToData and LoadFromData of a full 255 x 255
// map with a 1024 x 512 palette, each beside libbz2 compressing or
// decompressing the same palette bitmap file directly (goal: within 1.2x of
// the reference, since the bzip2 work dominates both).
#include "BenchMaps.h"
#include "NimboArc.h"

#include <QBuffer>
#include <QImage>
#include <benchmark/benchmark.h>
#include <bzlib.h>
#include <cstdlib>
#include <vector>

namespace {

// Bevelled brick tiles with a sprinkle of noise: compresses about as well as
// a drawn palette (some 7 to 1).
QImage PalettePicture() {
    QImage image(1024, 512, QImage::Format_RGB32);
    uint32_t seed = 12345;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int tile = (y / 16) * 32 + x / 32;
            const int tx = x % 32;
            const int ty = y % 16;
            const int bevel = tx == 0 || ty == 0 ? 40 : (tx == 31 || ty == 15 ? -40 : 0);
            const int mortar = ty % 4 == 3 || (tx + ty / 4 * 8) % 16 == 15 ? -30 : 0;
            const int noise = seed >> 29 == 0 ? int(seed >> 24) & 7 : 0;
            const int shade = bevel + mortar + noise;
            line[x] = qRgb(qBound(0, tile * 37 % 200 + 30 + shade, 255),
                           qBound(0, tile * 91 % 200 + 30 + shade, 255),
                           qBound(0, tile * 11 % 200 + 30 + shade, 255));
        }
    }
    return image;
}

QString LocationText(int i) {
    return QStringLiteral("location %1").arg(i);
}

// The full map with its palette.
void FillFullMap(TMap& map) {
    FillFullMap(map, LocationText);
    map.SetPalette(PalettePicture());
}

QByteArray BmpFile(const QImage& image) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return buffer.data();
}

// The same settings as the map writer: block size 9, work factor 0.
std::vector<char> Bzip2(const QByteArray& bytes) {
    std::vector<char> out(size_t(bytes.size()) + size_t(bytes.size()) / 100 + 600);
    unsigned int size = unsigned(out.size());
    if (BZ2_bzBuffToBuffCompress(out.data(), &size, const_cast<char*>(bytes.constData()),
                                 unsigned(bytes.size()), 9, 0, 0) != BZ_OK)
        std::abort();
    out.resize(size);
    return out;
}

void BM_SaveToData(benchmark::State& state) {
    TMap map;
    FillFullMap(map);
    for (auto _ : state)
        benchmark::DoNotOptimize(map.SaveToData());
    state.SetLabel("goal: within 1.2x of BM_SaveReference_Bzip2Compress");
}
BENCHMARK(BM_SaveToData)->Unit(benchmark::kMillisecond);

void BM_SaveReference_Bzip2Compress(benchmark::State& state) {
    TMap map;
    FillFullMap(map);
    const QByteArray bmp = BmpFile(map.Palette()->Bitmap());
    for (auto _ : state)
        benchmark::DoNotOptimize(Bzip2(bmp));
    state.SetBytesProcessed(state.iterations() * bmp.size());
}
BENCHMARK(BM_SaveReference_Bzip2Compress)->Unit(benchmark::kMillisecond);

void BM_LoadFromData(benchmark::State& state) {
    TMap source;
    FillFullMap(source);
    const QByteArray data = source.SaveToData();
    TMap map;
    for (auto _ : state)
        benchmark::DoNotOptimize(map.LoadFromData(data));
    state.SetLabel("goal: within 1.2x of BM_LoadReference_Bzip2Decompress");
}
BENCHMARK(BM_LoadFromData)->Unit(benchmark::kMillisecond);

void BM_LoadReference_Bzip2Decompress(benchmark::State& state) {
    TMap map;
    FillFullMap(map);
    const QByteArray bmp = BmpFile(map.Palette()->Bitmap());
    std::vector<char> compressed = Bzip2(bmp);
    std::vector<char> out(size_t(bmp.size()));
    for (auto _ : state) {
        unsigned int size = unsigned(out.size());
        if (BZ2_bzBuffToBuffDecompress(out.data(), &size, compressed.data(),
                                       unsigned(compressed.size()), 0, 0) != BZ_OK)
            std::abort();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * bmp.size());
}
BENCHMARK(BM_LoadReference_Bzip2Decompress)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RegisterBuiltInModule();
    return RunBenchmarks(argc, argv);
}
