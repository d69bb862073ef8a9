// Comparing and merging full maps: 255 x 255 with 255 objects and 100
// locations, as the diff and the merge work them out in the process, and
// end to end through "kestrel-tool diff" and "kestrel-tool merge" beside
// "kestrel-tool info" of the same files, run in turn, with the ratio's
// median and spread.
#include "BenchMaps.h"
#include "MapDiff.h"
#include "MapFile.h"
#include "MapMerge.h"
#include "Pairs.h"

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

using namespace kestrel;

namespace {

// A full map: patterned bricks, 255 objects of every kind and 100
// locations.
void FillMap(TMap& map) {
    map.Resize(FullSide, FullSide);
    for (int y = 0; y < FullSide; ++y)
        for (int x = 0; x < FullSide; ++x)
            map.SetBrick(x, y, uint8_t((x * 7 + y * 13) % 256));
    for (int i = 0; i < TMap::MaxObjects; ++i) {
        TMapObject* obj = map.AddObject();
        obj->FromRecord(DefaultRecord(1 + i % 10));
        obj->SetX(5 + (i * 11) % 240);
        obj->SetY(5 + (i * 37) % 240);
        obj->SetProp(propTarget, i % 50);
    }
    map.SortObjects();
    for (int i = 0; i < 100; ++i) {
        TLocation* location = map.AddLocation();
        location->SetX(2 + i * 2);
        location->SetY(250 - i * 2);
        location->SetText(QStringLiteral("location %1").arg(i));
    }
}

// A side of a merge: every `step`-th row from `first` repainted, every
// tenth object from `first` moved, every tenth location renamed.
void EditSide(TMap& map, int first, int step) {
    for (int y = first; y < FullSide; y += step)
        for (int x = 0; x < FullSide; x += 3)
            map.SetBrick(x, y, uint8_t(map.GetBrick(x, y) ^ 0x21));
    for (int i = first; i < map.ObjectCount(); i += 10)
        map.GetObject(i)->SetY(map.GetObject(i)->Y + 1);
    for (int i = first; i < map.LocationCount(); i += 10)
        map.GetLocation(i)->SetText(QStringLiteral("renamed %1").arg(i));
}

struct TMaps {
    TMap Base, Ours, Theirs;
    TMaps() {
        FillMap(Base);
        Ours.Assign(Base);
        Theirs.Assign(Base);
        EditSide(Ours, 0, 4);
        EditSide(Theirs, 2, 4);
    }
};

void BM_DiffMaps(benchmark::State& state) {
    const TMaps maps;
    size_t changes = 0;
    for (auto _ : state) {
        const TMapDiff diff = DiffMaps(maps.Base, maps.Ours);
        changes = diff.Bricks.size() + diff.Objects.Changed.size() + diff.Locations.Changed.size();
        benchmark::DoNotOptimize(diff.Bricks.data());
    }
    state.counters["changes"] = double(changes);
}
BENCHMARK(BM_DiffMaps)->Unit(benchmark::kMicrosecond);

void BM_MergeMaps(benchmark::State& state) {
    const TMaps maps;
    size_t conflicts = 0;
    for (auto _ : state) {
        TMap out;
        conflicts = MergeMaps(maps.Base, maps.Ours, maps.Theirs, out).size();
        benchmark::DoNotOptimize(out.Bricks().Data());
    }
    state.counters["conflicts"] = double(conflicts);
}
BENCHMARK(BM_MergeMaps)->Unit(benchmark::kMicrosecond);

// Runs the tool; false when its exit code is not the one expected.
bool RunTool(const QStringList& args, int expected) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(KESTREL_TOOL_PATH), args);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == expected;
}

// The three maps as files in a folder of their own.
struct TMapFiles {
    QTemporaryDir Dir;
    QString Base, Ours, Theirs, Out;
    TMapFiles() {
        const TMaps maps;
        Base = Dir.filePath(QStringLiteral("base.mapa"));
        Ours = Dir.filePath(QStringLiteral("ours.mapa"));
        Theirs = Dir.filePath(QStringLiteral("theirs.mapa"));
        Out = Dir.filePath(QStringLiteral("out.mapa"));
        SaveMapFile(maps.Base, Base);
        SaveMapFile(maps.Ours, Ours);
        SaveMapFile(maps.Theirs, Theirs);
    }
};

// `command` beside info on each of `files` in turn, in pairs whose order
// alternates; the pair's ratio command / info.
void BesideInfo(benchmark::State& state, const QStringList& command, int expected,
                const QStringList& files) {
    TPairs pairs;
    bool failed = false;
    for (auto _ : state) {
        const double measured =
            pairs.Run([&] { failed = !RunTool(command, expected) || failed; },
                      [&] {
                          for (const QString& file : files)
                              failed = !RunTool({QStringLiteral("info"), file}, 0) || failed;
                      });
        if (failed) {
            state.SkipWithError("kestrel-tool failed");
            return;
        }
        state.SetIterationTime(measured / 1000);
    }
    state.counters["command_ms"] = pairs.Measured(0.5);
    state.counters["info_ms"] = pairs.Reference(0.5);
    state.counters["ratio_median"] = pairs.Ratio(0.5);
    state.counters["ratio_min"] = pairs.Ratio(0);
    state.counters["ratio_max"] = pairs.Ratio(1);
}

// "kestrel-tool diff BASE OURS" beside "info BASE" and "info OURS".
void BM_ToolDiffBesideInfo(benchmark::State& state) {
    const TMapFiles files;
    BesideInfo(state, {QStringLiteral("diff"), files.Base, files.Ours}, 4,
               {files.Base, files.Ours});
}
BENCHMARK(BM_ToolDiffBesideInfo)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// "kestrel-tool merge BASE OURS THEIRS -o OUT" beside info of the three.
void BM_ToolMergeBesideInfo(benchmark::State& state) {
    const TMapFiles files;
    BesideInfo(state,
               {QStringLiteral("merge"), files.Base, files.Ours, files.Theirs, QStringLiteral("-o"),
                files.Out},
               0, {files.Base, files.Ours, files.Theirs});
}
BENCHMARK(BM_ToolMergeBesideInfo)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
