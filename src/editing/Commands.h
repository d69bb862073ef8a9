// The editor's commands: one entry per action of the main window, with its
// enabled and checked state. The window's QActions mirror these states.
#pragma once

#include "MapSymmetry.h"

#include <array>
#include <cstddef>

namespace kestrel {

enum class TCmd : int {
    New,
    Open,
    Save,
    SaveAs,
    RecentFile0,
    RecentFile1,
    RecentFile2,
    RecentFile3,
    Exit,
    UseTemplate,
    SetTemplate,
    Rotate,
    Delete,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    PastePalette,
    FillBorder, // FillBorder
    FlipX,
    FlipY,
    Pen,
    SelectObjects,
    SelectLocations,
    Clear,
    Frame,
    Bar,
    Fill,
    FillAll,
    AddTeleport,
    AddButton,
    AddDoor,
    AddTrigger,
    AddAreaPush,
    AddAreaPain,
    AddTrickArenaEnd,
    AddAreaTeleport,
    AddDoorTrigger,
    AddAreaWater,
    AddLocation,
    MapPalette,
    MapProperties,
    CustomizeToolbars,
    RunGame,
    ShowCrosslines,
    ShowObjects,
    ShowLocations,
    ShowTeleportLines,
    // The map checker: "Check Map" opens the "Map Problems" window.
    CheckMap,
    // Zoom of the map view, carried out by the window.
    ZoomIn,
    ZoomOut,
    ZoomReset,
    ZoomFit,
    // Finding commands: the search over every command, the list of shortcuts.
    FindCommand,
    KeyboardShortcuts,
    // Comparing the map with another: "Compare With…" and its on/off switch.
    CompareWith,
    ShowDifferences,
    // Find and replace: "Replace…" and "Find Objects…" open their windows.
    ReplaceBricks,
    SelectSameBrick,
    FindObjects,
    // Team maps: symmetry mode (one of four), Mirror Map and the statistics.
    SymmetryOff,
    SymmetryLeftRight,
    SymmetryTopBottom,
    SymmetryHalfTurn,
    MirrorMap,
    ShowStatistics,
    // Live checking: the problem marks on the map view.
    ShowProblems,
    // Play from here: the game started on a copy, at the cursor cell.
    RunGameFromHere,
    // Links between objects: every link drawn, following them, going to a
    // cell, and the windows listing the objects and showing the whole map.
    ShowLinks,
    GoToTarget,
    GoToSources,
    GoToCell,
    ShowObjectList,
    ShowOverview,
    // The undo history's steps, a list the window docks.
    ShowHistory,
    Count
};

constexpr size_t CommandCount = size_t(TCmd::Count);

struct TCommandState {
    bool Enabled = true;
    bool Checked = false;
};

// The edit mode a mode command selects (its tag), or -1.
int ModeOfCommand(TCmd cmd);
// The mode command of a mode 0 to 7.
TCmd CommandOfMode(int mode);
// The object kind 1 to 10 of AddTeleport … AddAreaWater, or 0.
int KindOfAddCommand(TCmd cmd);
// The eight mode commands form one exclusive group.
bool IsModeCommand(TCmd cmd);
// Show switches and UseTemplate flip their own checked state when run.
bool IsToggleCommand(TCmd cmd);
// Commands the window carries out itself (files, dialogs, the game).
bool IsWindowCommand(TCmd cmd);
// The four symmetry commands form one exclusive group; whether the command
// is one, and the mirror it selects.
bool IsSymmetryCommand(TCmd cmd);
TMirror MirrorOfCommand(TCmd cmd);
TCmd CommandOfMirror(TMirror mirror);

} // namespace kestrel
