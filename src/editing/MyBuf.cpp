// TMyBuffer: the undo history, whole-map snapshots with their captions and
// the position of the document's last recorded state among them.
#include "MyBuf.h"

void TMyBuffer::Clear() {
    FSnapshots.clear();
    FCurrentIndex = -1;
    FSavePoint = -1;
}

void TMyBuffer::Push(const TMap& map, const QString& caption) {
    ++FCurrentIndex;
    if (FCurrentIndex < Count()) {
        // A new edit after an undo: reuse the next snapshot and end the
        // redo chain there.
        FSnapshots[size_t(FCurrentIndex)].Map->Assign(map);
        FSnapshots.erase(FSnapshots.begin() + FCurrentIndex + 1, FSnapshots.end());
        if (FSavePoint >= FCurrentIndex)
            FSavePoint = -1;
    } else {
        auto copy = std::make_unique<TMap>();
        copy->Assign(map);
        FSnapshots.push_back({std::move(copy), QString()});
    }
    FSnapshots[size_t(FCurrentIndex)].Caption = caption;
    if (Count() > FCapacity) {
        FSnapshots.erase(FSnapshots.begin());
        --FCurrentIndex;
        FSavePoint = FSavePoint > 0 ? FSavePoint - 1 : -1;
    }
}
