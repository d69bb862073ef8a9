// TFlushLog: the regions the windows' backing stores hand to the platform
// (QBackingStore::flush), with the time each flush took. The benchmarks and
// the shell tests that hold the window to flushing only what changed read
// it; linking FlushLog.cpp into a program puts a flush of its own in front
// of Qt's, which records and then calls Qt's.
#pragma once

#include <QRegion>
#include <cstdint>
#include <vector>

namespace kestrel {

class TFlushLog {
public:
    struct TFlush {
        QRegion Region; // in the window's coordinates
        double Milliseconds = 0;
    };

    // Everything flushed since the last Clear.
    static const std::vector<TFlush>& Flushes();
    static void Clear();
    // The flushed pixels since the last Clear: each flush's area added up.
    static int64_t Area();
    // The union of the flushed regions since the last Clear.
    static QRegion Union();
    // The time spent in flushes since the last Clear.
    static double Milliseconds();
    // Qt's flush was found and is called by ours.
    static bool Hooked();
};

// The pixels a region covers (its rectangles do not overlap).
int64_t AreaOf(const QRegion& region);

} // namespace kestrel
