// Benchmarks of the map file: WriteMapData and ReadMapData of a full 255 x 255
// map with a 1024 x 512 palette, each beside libbz2 compressing or
// decompressing the same palette bitmap file directly (goal: within 1.2x of
// the reference, since the bzip2 work dominates both). Also opening a demo
// whose recording decodes to 4 GiB, beside opening a demo of its map alone
// (goal: the same time and memory, as the recording is never decoded).
#include "BenchMaps.h"
#include "DemoDecoders.h"
#include "MapFile.h"
#include "Pairs.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <bzlib.h>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

using namespace kestrel;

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

void BM_WriteMapData(benchmark::State& state) {
    TMap map;
    FillFullMap(map);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteMapData(map));
    state.SetLabel("goal: within 1.2x of BM_SaveReference_Bzip2Compress");
}
BENCHMARK(BM_WriteMapData)->Unit(benchmark::kMillisecond);

void BM_SaveReference_Bzip2Compress(benchmark::State& state) {
    TMap map;
    FillFullMap(map);
    const QByteArray bmp = BmpFile(map.Palette()->Bitmap());
    for (auto _ : state)
        benchmark::DoNotOptimize(Bzip2(bmp));
    state.SetBytesProcessed(state.iterations() * bmp.size());
}
BENCHMARK(BM_SaveReference_Bzip2Compress)->Unit(benchmark::kMillisecond);

void BM_ReadMapData(benchmark::State& state) {
    TMap source;
    FillFullMap(source);
    const QByteArray data = WriteMapData(source);
    TMap map;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadMapData(map, data));
    state.SetLabel("goal: within 1.2x of BM_LoadReference_Bzip2Decompress");
}
BENCHMARK(BM_ReadMapData)->Unit(benchmark::kMillisecond);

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

// ---- Demos of any length ---------------------------------------------------

// Writes a demo file of the built-in module: "QZRDEMO-", then one bzip2
// stream of the map image followed by `zeros` zero bytes (the recording).
// The stream is made piece by piece, so neither the decoded recording nor
// more than a piece of it is ever held.
void WriteDemo(const QString& fileName, const QByteArray& image, qint64 zeros) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();
    file.write("QZRDEMO-");
    bz_stream s{};
    if (BZ2_bzCompressInit(&s, 9, 0, 0) != BZ_OK)
        std::abort();
    std::vector<char> out(1 << 20);
    const std::vector<char> zeroPiece(1 << 20, 0);
    const auto pump = [&](const char* data, size_t size, int action) {
        s.next_in = const_cast<char*>(data);
        s.avail_in = unsigned(size);
        for (;;) {
            s.next_out = out.data();
            s.avail_out = unsigned(out.size());
            const int status = BZ2_bzCompress(&s, action);
            if (status < 0)
                std::abort();
            file.write(out.data(), qint64(out.size() - s.avail_out));
            if (action == BZ_FINISH ? status == BZ_STREAM_END : s.avail_in == 0)
                return;
        }
    };
    pump(image.constData(), size_t(image.size()), BZ_RUN);
    for (qint64 left = zeros; left > 0; left -= qint64(zeroPiece.size()))
        pump(zeroPiece.data(), size_t(std::min<qint64>(left, qint64(zeroPiece.size()))), BZ_RUN);
    pump(nullptr, 0, BZ_FINISH);
    BZ2_bzCompressEnd(&s);
}

// The two demos, made once: the full map without its palette, alone and
// followed by a recording of 4 GiB.
struct TDemoFiles {
    QTemporaryDir Dir;
    QString Short;
    QString Long;
    TDemoFiles() {
        TMap map;
        FillFullMap(map, LocationText);
        const QByteArray image = WriteMapData(map);
        Short = Dir.filePath(QStringLiteral("map-alone.qdm"));
        Long = Dir.filePath(QStringLiteral("four-gib.qdm"));
        WriteDemo(Short, image, 0);
        WriteDemo(Long, image, qint64(4) << 30);
    }
};

double MaxRssMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Opens the long demo and the map-alone demo in pairs whose order
// alternates; the iteration time is the long demo's, the counters give the
// ratio of the two (median and 10th / 90th percentiles) and how much the
// process's peak memory grew while the demos were opened.
void BM_OpenFourGibDemoAgainstItsMapAlone(benchmark::State& state) {
    static const TDemoFiles files;
    TMap map;
    TPairs pairs;
    const double rssBefore = MaxRssMB();
    for (auto _ : state) {
        const double open = pairs.Run(
            [&] {
                if (LoadMapFile(map, files.Long) != 1)
                    std::abort();
            },
            [&] {
                if (LoadMapFile(map, files.Short) != 1)
                    std::abort();
            });
        state.SetIterationTime(open / 1000);
    }
    state.counters["long_over_alone_median"] = pairs.Ratio(0.5);
    state.counters["long_over_alone_p10"] = pairs.Ratio(0.1);
    state.counters["long_over_alone_p90"] = pairs.Ratio(0.9);
    state.counters["long_demo_file_KB"] = double(QFile(files.Long).size()) / 1024.0;
    state.counters["max_rss_MB"] = MaxRssMB();
    state.counters["rss_growth_MB"] = MaxRssMB() - rssBefore;
}
BENCHMARK(BM_OpenFourGibDemoAgainstItsMapAlone)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RegisterBuiltInModule();
    return RunBenchmarks(argc, argv);
}
