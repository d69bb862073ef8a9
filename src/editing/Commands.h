// The editor's commands: one entry per action of the main window, with its
// enabled and checked state. The window's QActions mirror these states.
#pragma once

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

} // namespace kestrel
