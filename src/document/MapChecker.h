// The map checker: the mistakes that only show when the game runs a map
// (a button that opens nothing, a teleport out of the map, no spawn point,
// palette bricks without a picture). Each problem names its rule by a
// stable code; the tool and the editor's problems list share this unit.
#pragma once

#include "CellRect.h"

#include <QString>
#include <vector>

namespace kestrel {

class TMap;

enum class TProblemSeverity { Error, Warning };

struct TMapProblem {
    const char* Code = ""; // "no-spawn", "teleport-off-map", …
    TProblemSeverity Severity = TProblemSeverity::Error;
    int X = 0; // the cell the problem is at (0, 0 for the whole map)
    int Y = 0;
    int Object = -1;   // index in the map's object list, or -1
    int Location = -1; // index in the map's location list, or -1
    QString Message;   // one sentence naming the object or location and the cell
    // The cells the view marks: an object's rectangle, an open edge's run,
    // else the problem's cell.
    TCellRect Cells{0, 0, 0, 0};

    bool operator==(const TMapProblem& other) const;
};

// Every problem of the map, ordered by row, then column (problems at one
// cell in the order of the rules).
std::vector<TMapProblem> CheckMap(const TMap& map);

// "error" or "warning".
QString SeverityName(TProblemSeverity severity);
int CountProblems(const std::vector<TMapProblem>& problems, TProblemSeverity severity);
// "No problems", or the counts: "2 errors, 1 warning".
QString ProblemSummary(const std::vector<TMapProblem>& problems);

// Brick values the rules look at.
bool IsWallBrick(int value);
bool IsRespawnBrick(int value);

} // namespace kestrel
