// TStartPreparation: what the editor's start makes on a helper thread while
// the application object connects to the display: the renderer's picture
// tables, the map file named on the command line and the pictures of its
// palette's bricks. The main window takes
// what is ready and makes or reads the rest itself, so nothing depends on
// the helper but the time it saves.
#pragma once

#include "Map.h"
#include "MapRenderer.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <thread>

namespace kestrel {

class TStartPreparation {
public:
    // Starts the helper; `mapFile` may be empty. The demo modules' registry
    // must not change until Wait returns (a demo is read through it).
    explicit TStartPreparation(const QString& mapFile);
    ~TStartPreparation();
    TStartPreparation(const TStartPreparation&) = delete;
    TStartPreparation& operator=(const TStartPreparation&) = delete;

    // Returns once the helper is done. Called before anything else reads a
    // picture: QImageReader's allocation limit, which reading a palette
    // changes for a moment, is the whole program's.
    void Wait();

    // The renderer, its text not measured yet (TMapRenderer::MeasureText);
    // null once taken, or when it could not be made.
    std::unique_ptr<TMapRenderer> TakeRenderer();
    // When `fileName` is the map file read, and it is as it was then:
    // hands its content to `map` as LoadMapFile would and gives the
    // result; otherwise nothing, and `map` stays as it is. Once.
    std::optional<int> TakeMap(const QString& fileName, TMap& map);
    // When `palette` is the taken map's palette as it was read, and the
    // taken renderer draws its bricks already: their pictures; otherwise
    // nothing. Once.
    std::optional<QList<QImage>> TakeCustomBricks(const TBrickPalette& palette);

private:
    void Prepare(const QString& mapFile);

    std::unique_ptr<TMapRenderer> FRenderer;
    std::unique_ptr<TMap> FMap;
    QString FMapPath; // absolute
    qint64 FMapSize = -1;
    QDateTime FMapModified;
    bool FRendererTaken = false;
    bool FMapTaken = false;
    // The pictures made from the read map's palette, given to the renderer.
    QList<QImage> FCustomBricks;
    const TBrickPalette* FCustomBricksOf = nullptr;
    qint64 FCustomBitmapKey = 0;
    std::thread FThread;
};

} // namespace kestrel
