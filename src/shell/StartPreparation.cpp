// The start's helper thread: the renderer's tables and the command line's
// map, made while the application object connects to the display.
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
        FMap = std::move(map);
        FMapPath = file.absoluteFilePath();
        FMapSize = file.size();
        FMapModified = file.lastModified();
    } catch (...) {
        FMap.reset();
    }
}

std::unique_ptr<TMapRenderer> TStartPreparation::TakeRenderer() {
    Wait();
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
    return MapLoaded;
}

} // namespace kestrel
