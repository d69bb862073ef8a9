// TMapComparison: the other map the open one is compared with ("Compare
// With…") and the marks of what differs, worked out again whenever the
// open map changes, so they follow the edits that resolve them.
#pragma once

#include "CompareLayer.h"
#include "MapDiff.h"

#include <QString>
#include <memory>

namespace kestrel {

struct TViewOverlay;

class TMapComparison {
public:
    bool Active() const { return FOther != nullptr; }
    // The file the other map came from.
    const QString& FileName() const { return FFileName; }
    const TMap* Other() const { return FOther.get(); }

    // Takes the content of `other` and compares `map` with it.
    void Start(TMap& other, const QString& fileName, const TMap& map);
    void Stop();
    // From the other map to `map` again; true when the marks changed.
    bool Update(const TMap& map);

    const TMapDiff& Diff() const { return FDiff; }
    const TCompareMarks& Marks() const { return FMarks; }
    // The marks into the overlay while a comparison is under way and shown.
    void AddTo(TViewOverlay& overlay, bool shown) const;

private:
    std::unique_ptr<TMap> FOther;
    QString FFileName;
    TMapDiff FDiff;
    TCompareMarks FMarks;
};

} // namespace kestrel
