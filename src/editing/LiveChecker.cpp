// The live checker: numbered requests, a worker that skips the stale ones,
// and results taken newest first.
#include "LiveChecker.h"

#include "Map.h"

#include <QObject>

namespace kestrel {

TLiveChecker::TLiveChecker()
    : FResult(std::make_shared<TResult>(TResult{{}, std::make_shared<TProblemMarks>()})),
      FLatest(std::make_shared<std::atomic<uint64_t>>(0)), FReceiver(std::make_unique<QObject>()) {
    FPool.setMaxThreadCount(1);
    // Starting a thread costs more than a stroke's other work: the one
    // worker stays.
    FPool.setExpiryTimeout(-1);
    FRunner = [this](TWork work, TDone done) {
        QObject* receiver = FReceiver.get();
        FPool.start([work = std::move(work), done = std::move(done), receiver] {
            TResultPtr result = work();
            if (!result)
                return;
            // The receiver outlives the worker's jobs: the checker waits for
            // them before it goes.
            QMetaObject::invokeMethod(
                receiver, [done, result] { done(result); }, Qt::QueuedConnection);
        });
    };
}

TLiveChecker::~TLiveChecker() {
    FPool.waitForDone();
}

void TLiveChecker::SetRunner(TRunner runner) {
    FPool.waitForDone();
    FRunner = std::move(runner);
}

TLiveChecker::TResultPtr TLiveChecker::Check(const TMap& map) {
    TProblems problems = CheckMap(map);
    std::shared_ptr<const TProblemMarks> marks = TProblemMarks::Of(problems);
    return std::make_shared<TResult>(TResult{std::move(problems), std::move(marks)});
}

void TLiveChecker::Request(const TMapSnapshot& snapshot, const TBrickPalette* palette) {
    if (!FEnabled)
        return;
    const uint64_t number = ++FRequested;
    FLatest->store(number);
    // The snapshot's blocks and the palette's picture are shared, not
    // copied; neither changes once made.
    std::shared_ptr<const TBrickPalette> tiles =
        palette ? std::make_shared<const TBrickPalette>(*palette) : nullptr;
    TWork work = [snapshot, tiles, number, latest = FLatest]() -> TResultPtr {
        if (latest->load() != number)
            return nullptr;
        TMap map;
        map.Assign(snapshot);
        if (tiles) {
            map.SetPalette();
            map.Palette()->Assign(*tiles);
        }
        return Check(map);
    };
    FRunner(std::move(work), [this, number](TResultPtr result) { Take(number, result); });
}

void TLiveChecker::CheckNow(const TMap& map) {
    const uint64_t number = ++FRequested;
    FLatest->store(number);
    Take(number, Check(map));
}

void TLiveChecker::Take(uint64_t number, TResultPtr result) {
    if (!result || number <= FTaken)
        return;
    FTaken = number;
    FResult = std::move(result);
    if (ResultTaken)
        ResultTaken();
}

std::vector<const TMapProblem*> TLiveChecker::ProblemsAt(int x, int y) const {
    std::vector<const TMapProblem*> found;
    for (const TMapProblem& p : FResult->Problems)
        if (p.Cells.Contains(x, y))
            found.push_back(&p);
    return found;
}

} // namespace kestrel
