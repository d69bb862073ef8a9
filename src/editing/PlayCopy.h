// The map "Run QZR From Here" hands the game: what the window shows, with
// every respawn taken out and one neutral respawn where the play starts.
// The designer's document is only read.
#pragma once

#include <QPoint>
#include <optional>

namespace kestrel {

class TEditor;
class TMap;

// The document as the window shows it, into `copy`: its palette with it
// and a floating block dropped in.
void CopyShownMap(const TEditor& editor, TMap& copy);

// Where the play starts for the cell (x, y): the cell itself when empty,
// else the nearest empty cell below it; none when the column has no empty
// cell from there down.
std::optional<QPoint> PlayStartCell(const TMap& map, int x, int y);

// Takes every respawn out of the map and puts a neutral one at the start
// cell for (x, y). Returns that cell, or none (the respawns gone all the
// same) when there is no start cell.
std::optional<QPoint> PutPlayRespawn(TMap& map, int x, int y);

} // namespace kestrel
