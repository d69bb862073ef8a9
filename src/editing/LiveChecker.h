// TLiveChecker: the map checker run again after every change the history
// sees, on a worker thread over a snapshot of the map, so an edit never
// waits for it. Requests are numbered: a check that is still waiting when
// a newer one is asked for is skipped, and a result is taken only when it
// is newer than the one held, so a check that ends late never covers a
// later one.
#pragma once

#include "MapChecker.h"
#include "MapSnapshot.h"
#include "ProblemMarks.h"

#include <QThreadPool>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace kestrel {

class TBrickPalette;
class TMap;

class TLiveChecker {
public:
    using TProblems = std::vector<TMapProblem>;
    struct TResult {
        TProblems Problems;
        std::shared_ptr<const TProblemMarks> Marks;
    };
    using TResultPtr = std::shared_ptr<const TResult>;
    // A check; null when a newer request made it needless.
    using TWork = std::function<TResultPtr()>;
    // Takes a check's result, on the interface thread.
    using TDone = std::function<void(TResultPtr)>;
    // Runs the work away from the interface thread and hands what it gives
    // to done back on it. The default: one worker thread, the result posted
    // to the thread that made the checker.
    using TRunner = std::function<void(TWork, TDone)>;

    TLiveChecker();
    // Waits for the check in progress; results still on their way are lost.
    ~TLiveChecker();
    TLiveChecker(const TLiveChecker&) = delete;
    TLiveChecker& operator=(const TLiveChecker&) = delete;

    void SetRunner(TRunner runner);
    // Off, requests are ignored and the last result stays.
    void SetEnabled(bool on) { FEnabled = on; }
    bool Enabled() const { return FEnabled; }

    // Checks the snapshot, with the palette's tiles, later.
    void Request(const TMapSnapshot& snapshot, const TBrickPalette* palette);
    // Checks the map now, on this thread; what the requests before bring
    // back later is dropped.
    void CheckNow(const TMap& map);

    const TProblems& Problems() const { return FResult->Problems; }
    // Shared with every overlay made from this result.
    const std::shared_ptr<const TProblemMarks>& Marks() const { return FResult->Marks; }
    // The problems whose cells hold (x, y), in the checker's order.
    std::vector<const TMapProblem*> ProblemsAt(int x, int y) const;
    // The result held answers the latest request.
    bool Current() const { return FTaken == FRequested; }

    // Runs after a newer result was taken.
    std::function<void()> ResultTaken;

private:
    void Take(uint64_t number, TResultPtr result);
    static TResultPtr Check(const TMap& map);

    bool FEnabled = true;
    uint64_t FRequested = 0;
    uint64_t FTaken = 0;
    TResultPtr FResult;
    // The newest request, for the worker to skip the ones before it.
    std::shared_ptr<std::atomic<uint64_t>> FLatest;
    TRunner FRunner;
    QThreadPool FPool;
    // Lives on the interface thread; results are posted to it.
    std::unique_ptr<QObject> FReceiver;
};

} // namespace kestrel
