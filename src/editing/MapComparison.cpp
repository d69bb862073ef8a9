// The comparison with another map and the editor's commands for it.
#include "MapComparison.h"

#include "Editor.h"
#include "ViewOverlay.h"

namespace kestrel {

void TMapComparison::Start(TMap& other, const QString& fileName, const TMap& map) {
    FOther = std::make_unique<TMap>();
    FOther->TakeContent(other);
    FFileName = fileName;
    FMarks = {};
    Update(map);
}

void TMapComparison::Stop() {
    FOther.reset();
    FFileName.clear();
    FDiff = {};
    FMarks = {};
}

bool TMapComparison::Update(const TMap& map) {
    if (!FOther)
        return false;
    FDiff = DiffMaps(*FOther, map);
    TCompareMarks marks = CompareMarksOf(FDiff);
    // The same marks keep their number: the view then redraws only what
    // the edit itself changed.
    if (FMarks.Generation != 0 && marks.SameMarks(FMarks))
        return false;
    FMarks = std::move(marks);
    FMarks.NewGeneration();
    return true;
}

void TMapComparison::AddTo(TViewOverlay& overlay, bool shown) const {
    overlay.Compare = FOther && shown ? &FMarks : nullptr;
}

void TEditor::CompareWith(TMap& other, const QString& fileName) {
    EndGesture();
    Comparison.Start(other, fileName, Map);
    Command(TCmd::ShowDifferences).Checked = true;
    UpdateActionStates();
    Changed.Emit(chMapView);
}

void TEditor::StopComparing() {
    Comparison.Stop();
    Command(TCmd::ShowDifferences).Checked = false;
    UpdateActionStates();
    Changed.Emit(chMapView);
}

void TEditor::UpdateComparison() {
    if (Comparison.Update(Map))
        Changed.Emit(chMapView);
}

} // namespace kestrel
