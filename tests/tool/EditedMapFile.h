// The maps of the diff, merge and git suites: the fixture's base with an
// edit applied, saved as a file.
#pragma once

#include "../document/MapFixture.h"
#include "MapFile.h"

#include <QString>

inline QString SaveEditedMap(const QString& file, kestrel::fixture::TEdit edit) {
    kestrel::TMap map;
    kestrel::fixture::MakeEdited(map, edit);
    kestrel::SaveMapFile(map, file);
    return file;
}
