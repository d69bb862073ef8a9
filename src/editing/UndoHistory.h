// TUndoHistory: the undo history, map snapshots with their captions.
#pragma once

#include "Map.h"
#include "MapSnapshot.h"

#include <QString>
#include <vector>

namespace kestrel {

class TUndoHistory {
public:
    // What the snapshots may hold together before the oldest go.
    static constexpr qint64 DefaultMemoryBudget = qint64(512) * 1024 * 1024;

    TUndoHistory() = default;

    // Destroys every snapshot; CurrentIndex -1; Capacity unchanged.
    void Clear();
    void SetCapacity(int n) { FCapacity = n; }
    int Capacity() const { return FCapacity; }
    // Past the budget the oldest snapshots go, as past the capacity; the
    // newest always stays.
    void SetMemoryBudget(qint64 bytes) { FMemoryBudget = bytes; }
    qint64 MemoryBudget() const { return FMemoryBudget; }
    // The bytes the snapshots hold, each shared block counted once.
    qint64 MemoryUsed() const;
    // Records the map after the current position, sharing what did not
    // change since the snapshot before it; ends the redo chain; drops the
    // oldest snapshots past the capacity and the memory budget.
    void Push(const TMap& map, const QString& caption);
    int Count() const { return int(FSnapshots.size()); }
    int CurrentIndex() const { return FCurrentIndex; }
    // A snapshot; TMap::Assign(snapshot) restores it into a map.
    const TMapSnapshot& Item(int index) const { return FSnapshots[size_t(index)].Map; }
    const QString& Caption(int index) const { return FSnapshots[size_t(index)].Caption; }
    const TMapSnapshot& Current() const { return Item(FCurrentIndex); }
    const TMapSnapshot& Select(int index) {
        FCurrentIndex = index;
        return Current();
    }
    // The save point: the snapshot that equals the file as last opened or
    // saved. Lost for good when its snapshot is trimmed or overwritten.
    void SetSavePoint() { FSavePoint = FCurrentIndex; }
    void ForgetSavePoint() { FSavePoint = -1; }
    bool AtSavePoint() const { return FSavePoint >= 0 && FSavePoint == FCurrentIndex; }
    // The saved snapshot's index, -1 when none is.
    int SavePoint() const { return FSavePoint; }

private:
    struct TSnapshot {
        TMapSnapshot Map;
        QString Caption;
    };
    void DropOldest();

    std::vector<TSnapshot> FSnapshots;
    int FCurrentIndex = -1;
    int FCapacity = 50;
    int FSavePoint = -1;
    qint64 FMemoryBudget = DefaultMemoryBudget;
};

} // namespace kestrel
