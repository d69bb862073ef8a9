// The command table's tags and groups: which commands select an edit mode,
// which add an object, which are on/off switches and which the window
// carries out itself.
#include "Commands.h"

namespace {

// The eight mode commands in the order of their mode values 0 to 7.
constexpr TCmd ModeCommands[] = {TCmd::PenAct,  TCmd::ClearAct,   TCmd::FrameAct,  TCmd::BarAct,
                                 TCmd::FillAct, TCmd::FillAllAct, TCmd::SelObjAct, TCmd::SelLocAct};

} // namespace

int ModeOfCommand(TCmd cmd) {
    for (int mode = 0; mode < 8; ++mode)
        if (ModeCommands[mode] == cmd)
            return mode;
    return -1;
}

TCmd CommandOfMode(int mode) {
    if (mode < 0 || mode >= 8)
        return TCmd::PenAct;
    return ModeCommands[mode];
}

int KindOfAddCommand(TCmd cmd) {
    const int k = int(cmd) - int(TCmd::AddAction1) + 1;
    return k >= 1 && k <= 10 ? k : 0;
}

bool IsModeCommand(TCmd cmd) {
    return ModeOfCommand(cmd) >= 0;
}

bool IsToggleCommand(TCmd cmd) {
    switch (cmd) {
    case TCmd::UseTemp:
    case TCmd::ShowCrossAct:
    case TCmd::ShowObjAct:
    case TCmd::ShowLocAct:
    case TCmd::ShowLinesAct:
        return true;
    default:
        return false;
    }
}

bool IsWindowCommand(TCmd cmd) {
    switch (cmd) {
    case TCmd::FileNew:
    case TCmd::FileOpen:
    case TCmd::FileSave:
    case TCmd::FileSaveAs:
    case TCmd::LastFileOpen0:
    case TCmd::LastFileOpen1:
    case TCmd::LastFileOpen2:
    case TCmd::LastFileOpen3:
    case TCmd::FileExit1:
    case TCmd::MapPaletteAct:
    case TCmd::MapPropsAct:
    case TCmd::CustomizeAct:
    case TCmd::RunQZRAct:
    case TCmd::CheckMapAct:
    case TCmd::ZoomInAct:
    case TCmd::ZoomOutAct:
    case TCmd::ZoomResetAct:
    case TCmd::ZoomFitAct:
        return true;
    default:
        return false;
    }
}
