// The start's helper thread: the renderer's tables, the command line's map
// and its bricks' pictures, made while the application object connects to
// the display.
#include "StartPreparation.h"

#include "MapFile.h"

#include <QFileInfo>

namespace kestrel {

TStartPreparation::TStartPreparation(const QString& mapFile)
    : FThread([this, mapFile] { Prepare(mapFile); }) {}

TStartPreparation::~TStartPreparation() {
    Wait();
}

void TStartPreparation::Wait() {
    if (FThread.joinable())
        FThread.join();
}

// Whatever fails here is left to the window, which then meets the same
// failure itself and reports it.
void TStartPreparation::Prepare(const QString& mapFile) {
    try {
        FRenderer = std::make_unique<TMapRenderer>(TMapRenderer::TWithoutText{});
    } catch (...) {
        FRenderer.reset();
    }
    if (mapFile.isEmpty())
        return;
    try {
        const QFileInfo file(mapFile);
        if (!file.isFile())
            return;
        auto map = std::make_unique<TMap>();
        // A demo is read again by the window, through the modules it loads.
        if (LoadMapFile(*map, file.absoluteFilePath()) != MapLoaded)
            return;
        FMapPath = file.absoluteFilePath();
        FMapSize = file.size();
        FMapModified = file.lastModified();
        if (map->HasPalette() && FRenderer) {
            map->Palette()->BuildImageList(FCustomBricks);
            FRenderer->SetCustomBricks(FCustomBricks);
            FCustomBricksOf = map->Palette();
            FCustomBitmapKey = map->Palette()->Bitmap().cacheKey();
        }
        FMap = std::move(map);
    } catch (...) {
        FMap.reset();
        FCustomBricksOf = nullptr;
    }
}

std::unique_ptr<TMapRenderer> TStartPreparation::TakeRenderer() {
    Wait();
    FRendererTaken = FRenderer != nullptr;
    return std::move(FRenderer);
}

std::optional<int> TStartPreparation::TakeMap(const QString& fileName, TMap& map) {
    Wait();
    if (!FMap)
        return std::nullopt;
    std::unique_ptr<TMap> read = std::move(FMap);
    const QFileInfo file(fileName);
    if (file.absoluteFilePath() != FMapPath || file.size() != FMapSize ||
        file.lastModified() != FMapModified)
        return std::nullopt;
    map.TakeContent(*read);
    FMapTaken = true;
    return MapLoaded;
}

std::optional<QList<QImage>> TStartPreparation::TakeCustomBricks(const TBrickPalette& palette) {
    Wait();
    const bool same = FRendererTaken && FMapTaken && FCustomBricksOf == &palette &&
                      palette.Bitmap().cacheKey() == FCustomBitmapKey;
    FCustomBricksOf = nullptr;
    if (!same)
        return std::nullopt;
    return std::move(FCustomBricks);
}

} // namespace kestrel
