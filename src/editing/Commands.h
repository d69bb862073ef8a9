// The editor's commands: one entry per action of the main window, with its
// enabled and checked state. The window's QActions mirror these states.
#pragma once

#include <array>
#include <cstddef>

enum class TCmd : int {
    FileNew,
    FileOpen,
    FileSave,
    FileSaveAs,
    LastFileOpen0,
    LastFileOpen1,
    LastFileOpen2,
    LastFileOpen3,
    FileExit1,
    UseTemp,
    SetTemp,
    RotateAct,
    DelObjAct,
    EditUndo1,
    EditRedo1,
    EditCut1,
    EditCopy1,
    EditPaste1,
    PastePal,
    Action1, // FillBorder
    FlipXAct,
    FlipYAct,
    PenAct,
    SelObjAct,
    SelLocAct,
    ClearAct,
    FrameAct,
    BarAct,
    FillAct,
    FillAllAct,
    AddAction1,
    AddAction2,
    AddAction3,
    AddAction4,
    AddAction5,
    AddAction6,
    AddAction7,
    AddAction8,
    AddAction9,
    AddAction10,
    NewLocAct,
    MapPaletteAct,
    MapPropsAct,
    CustomizeAct,
    RunQZRAct,
    ShowCrossAct,
    ShowObjAct,
    ShowLocAct,
    ShowLinesAct,
    // The map checker: "Check Map" opens the "Map Problems" window.
    CheckMapAct,
    // Zoom of the map view, carried out by the window.
    ZoomInAct,
    ZoomOutAct,
    ZoomResetAct,
    ZoomFitAct,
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
// The object kind 1 to 10 of AddAction1 … AddAction10, or 0.
int KindOfAddCommand(TCmd cmd);
// The eight mode commands form one exclusive group.
bool IsModeCommand(TCmd cmd);
// Show switches and UseTemp flip their own checked state when run.
bool IsToggleCommand(TCmd cmd);
// Commands the window carries out itself (files, dialogs, the game).
bool IsWindowCommand(TCmd cmd);
