// TMyBuffer: the undo history, whole-map snapshots with their captions.
#pragma once

#include "MyClasses.h"

#include <QString>
#include <memory>
#include <vector>

class TMyBuffer {
public:
    TMyBuffer() = default;

    // Destroys every snapshot; CurrentIndex -1; Capacity unchanged.
    void Clear();
    void SetCapacity(int n) { FCapacity = n; }
    int Capacity() const { return FCapacity; }
    // Records a copy of the map after the current position; ends the redo
    // chain; drops the oldest snapshot past the capacity.
    void Push(const TMap& map, const QString& caption);
    int Count() const { return int(FSnapshots.size()); }
    int CurrentIndex() const { return FCurrentIndex; }
    const TMap& Item(int index) const { return *FSnapshots[size_t(index)].Map; }
    const QString& Caption(int index) const { return FSnapshots[size_t(index)].Caption; }
    const TMap& Current() const { return Item(FCurrentIndex); }
    const TMap& Select(int index) {
        FCurrentIndex = index;
        return Current();
    }
    // The save point: the snapshot that equals the file as last opened or
    // saved. Lost for good when its snapshot is trimmed or overwritten.
    void SetSavePoint() { FSavePoint = FCurrentIndex; }
    void ForgetSavePoint() { FSavePoint = -1; }
    bool AtSavePoint() const { return FSavePoint >= 0 && FSavePoint == FCurrentIndex; }

private:
    struct TSnapshot {
        std::unique_ptr<TMap> Map;
        QString Caption;
    };
    std::vector<TSnapshot> FSnapshots;
    int FCurrentIndex = -1;
    int FCapacity = 50;
    int FSavePoint = -1;
};
