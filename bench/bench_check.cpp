// The map checker: a full 255 x 255 map with 255 objects and 100 locations
// (goal: at most 1 ms), and a folder of 1,000 maps through
// "kestrel-tool check" beside "kestrel-tool info" over the same folder, the
// two run in turn, with the ratio's median and spread.
#include "BenchMaps.h"
#include "MapChecker.h"
#include "MapFile.h"
#include "Pairs.h"

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

using namespace kestrel;

namespace {

// Values a designer paints: items and walls, never 43 to 53.
uint8_t PaintedBrick(int x, int y) {
    const int v = (x * 7 + y * 13) % 212;
    return uint8_t(v < 43 ? v : v + 11);
}

// A full map as a designer leaves it: walled, bricks everywhere, doors with
// their buttons, teleports, areas and 100 locations.
void FillCheckedMap(TMap& map) {
    map.Resize(FullSide, FullSide);
    for (int y = 0; y < FullSide; ++y)
        for (int x = 0; x < FullSide; ++x)
            map.SetBrick(x, y, PaintedBrick(x, y));
    map.FillBorder(182);
    map.SetBrick(10, 10, 34);
    for (int i = 0; i < TMap::MaxObjects; ++i) {
        TMapObject* obj = map.AddObject();
        obj->FromRecord(DefaultRecord(1 + i % 10));
        obj->SetX(5 + (i * 11) % 240);
        obj->SetY(5 + (i * 37) % 240);
        obj->SetProp(propGotoX, 20 + i % 200);
        obj->SetProp(propGotoY, 30 + i % 200);
        obj->SetProp(propTarget, i % 50);
        obj->SetProp(propTargetName, i % 50);
    }
    map.SortObjects();
    for (int i = 0; i < 100; ++i) {
        TLocation* location = map.AddLocation();
        location->SetX(2 + i * 2);
        location->SetY(250 - i * 2);
        location->SetText(QStringLiteral("location %1").arg(i));
    }
}

// Checks the map in a loop and reports how many problems it has.
void CheckInLoop(benchmark::State& state, const TMap& map) {
    size_t problems = 0;
    for (auto _ : state) {
        const std::vector<TMapProblem> found = CheckMap(map);
        problems = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["problems"] = double(problems);
    state.SetBytesProcessed(state.iterations() * map.Width() * map.Height());
}

void BM_CheckMap(benchmark::State& state) {
    TMap map;
    FillCheckedMap(map);
    CheckInLoop(state, map);
}
BENCHMARK(BM_CheckMap)->Unit(benchmark::kMicrosecond);

// What touching every cell once costs.
void BM_CheckMapReference_Scan(benchmark::State& state) {
    TMap map;
    FillCheckedMap(map);
    for (auto _ : state) {
        int walls = 0;
        const uint8_t* cells = map.Bricks().Data();
        for (int i = 0; i < FullSide * FullSide; ++i)
            walls += cells[i] >= 54;
        benchmark::DoNotOptimize(walls);
    }
    state.SetBytesProcessed(state.iterations() * FullSide * FullSide);
}
BENCHMARK(BM_CheckMapReference_Scan)->Unit(benchmark::kMicrosecond);

// The patterned map of the other benchmarks: thousands of unknown bricks,
// each a problem with its message.
void BM_CheckMapManyProblems(benchmark::State& state) {
    TMap map;
    FillFullMap(map, [](int i) { return QStringLiteral("location %1").arg(i); });
    CheckInLoop(state, map);
}
BENCHMARK(BM_CheckMapManyProblems)->Unit(benchmark::kMicrosecond);

constexpr int FolderMaps = 1000;

// 1,000 maps of many sizes, every tenth with a problem.
QStringList WriteFolder(const QString& folder) {
    QStringList files;
    for (int i = 0; i < FolderMaps; ++i) {
        TMap map;
        map.Resize(40 + (i * 37) % 216, 30 + (i * 53) % 226);
        for (int y = 0; y < map.Height(); ++y)
            for (int x = 0; x < map.Width(); ++x)
                map.SetBrick(x, y, PaintedBrick(x + i, y));
        map.FillBorder(182);
        map.SetBrick(5, 5, i % 10 == 0 ? 47 : 34);
        const QString file =
            QDir(folder).filePath(QStringLiteral("map%1.mapa").arg(i, 4, 10, QLatin1Char('0')));
        SaveMapFile(map, file);
        files << file;
    }
    return files;
}

// Runs the tool; false when it failed.
bool RunTool(const QStringList& args) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(KESTREL_TOOL_PATH), args);
    return process.waitForFinished(-1) && process.exitCode() == 0;
}

// One check of the whole folder, beside info on each file as a shell loop
// would run it, in pairs whose order alternates; the pair's ratio check / info.
void BM_CheckFolderBesideInfo(benchmark::State& state) {
    QTemporaryDir dir;
    const QStringList files = WriteFolder(dir.path());
    TPairs pairs;
    bool failed = false;
    for (auto _ : state) {
        const double check = pairs.Run(
            [&] { failed = !RunTool(QStringList{QStringLiteral("check")} + files) || failed; },
            [&] {
                for (const QString& file : files)
                    failed = !RunTool({QStringLiteral("info"), file}) || failed;
            });
        if (failed) {
            state.SkipWithError("kestrel-tool failed");
            return;
        }
        state.SetIterationTime(check / 1000);
    }
    state.counters["check_s"] = pairs.Measured(0.5) / 1000;
    state.counters["info_s"] = pairs.Reference(0.5) / 1000;
    state.counters["ratio_median"] = pairs.Ratio(0.5);
    state.counters["ratio_min"] = pairs.Ratio(0);
    state.counters["ratio_max"] = pairs.Ratio(1);
}
BENCHMARK(BM_CheckFolderBesideInfo)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
