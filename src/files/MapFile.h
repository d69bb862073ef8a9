// Reading and writing the game's map file, and taking the map out of a demo
// recording: the file layer's calls on a TMap.
#pragma once

#include "Map.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace kestrel {

// What a load call found at the start of the input. For the two failures
// the map is left as it was; other failures throw EKestrelError subclasses
// and leave it as it was too.
constexpr int MapLoaded = 0;
constexpr int DemoLoaded = 1;
constexpr int UnknownStart = -1;
constexpr int UnsupportedVersion = -2;

// A map file or a demo file into the map; one of the results above. Every
// error names the file ("<file>: the compressed data is damaged").
int LoadMapFile(TMap& map, const QString& fileName);
// The bytes of a map file or of a demo file, with the same results.
int ReadMapData(TMap& map, const QByteArray& data);
// A map image: a map file's bytes, or (`demo`) a demo's decoded map image,
// which may carry a later version and an uncompressed palette.
int ReadMapImage(TMap& map, const QByteArray& image, bool demo);

// Whether the file begins as a map file or a demo does; false for a file
// that is not there, not a regular file, or cannot be read.
bool StartsAsMapOrDemo(const QString& fileName);

// The map file's bytes; EMapLimitError for a map the file cannot hold.
QByteArray WriteMapData(const TMap& map);
// The map file's bytes onto the device; EFileError when it takes less.
void WriteMapToDevice(const TMap& map, QIODevice& device);
// Creates or replaces the file through the safe writer: a failed save
// keeps the old file.
void SaveMapFile(const TMap& map, const QString& fileName);

} // namespace kestrel
