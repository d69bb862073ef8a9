// The fixes of the map checker's problems that have one obvious remedy:
// an open edge closed with the wall next to it, a location moved onto the
// map, a wait raised to the lowest the game takes, an unknown brick
// cleared, and a button or trigger without its door selected with the
// target dialog open. Each is one recorded edit. Nothing is offered where a
// designer must decide.
#pragma once

#include "MapChecker.h"

namespace kestrel {

class TEditor;
class TMap;

bool HasFix(const TMapProblem& problem);

// Carries out the problem's fix. False, changing nothing, when it has none
// or the map no longer has the problem (it changed since the check).
bool FixMapProblem(TEditor& editor, const TMapProblem& problem);

// The wall an open run of the border is closed with: the nearest wall
// brick along the border from either end of the run, else the first wall.
uint8_t BorderWallFor(const TMap& map, const TCellRect& run);

} // namespace kestrel
