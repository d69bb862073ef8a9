// TUndoHistory: the undo history, map snapshots with their captions and the
// position of the document's last recorded state among them.
#include "UndoHistory.h"

namespace kestrel {

void TUndoHistory::Clear() {
    FSnapshots.clear();
    FCurrentIndex = -1;
    FSavePoint = -1;
}

void TUndoHistory::Push(const TMap& map, const QString& caption) {
    ++FCurrentIndex;
    // The snapshot before the new one is the state the edit started from.
    const TMapSnapshot* previous =
        FCurrentIndex > 0 ? &FSnapshots[size_t(FCurrentIndex) - 1].Map : nullptr;
    TMapSnapshot snapshot(map, previous);
    if (FCurrentIndex < Count()) {
        // A new edit after an undo: reuse the next snapshot and end the
        // redo chain there.
        FSnapshots[size_t(FCurrentIndex)].Map = std::move(snapshot);
        FSnapshots.erase(FSnapshots.begin() + FCurrentIndex + 1, FSnapshots.end());
        if (FSavePoint >= FCurrentIndex)
            FSavePoint = -1;
    } else {
        FSnapshots.push_back({std::move(snapshot), QString()});
    }
    FSnapshots[size_t(FCurrentIndex)].Caption = caption;
    if (Count() > FCapacity)
        DropOldest();
    while (Count() > 1 && MemoryUsed() > FMemoryBudget)
        DropOldest();
}

qint64 TUndoHistory::MemoryUsed() const {
    // A block is only ever shared with the snapshot next to it (a push
    // compares with the one before), so each is counted where it first
    // appears.
    qint64 bytes = 0;
    const TMapSnapshot* before = nullptr;
    for (const TSnapshot& s : FSnapshots) {
        bytes += s.Map.BytesBeyond(before);
        before = &s.Map;
    }
    return bytes;
}

void TUndoHistory::DropOldest() {
    FSnapshots.erase(FSnapshots.begin());
    --FCurrentIndex;
    FSavePoint = FSavePoint > 0 ? FSavePoint - 1 : -1;
}

} // namespace kestrel
