// The command table's tags and groups: which commands select an edit mode,
// which add an object, which are on/off switches and which the window
// carries out itself.
#include "Commands.h"

namespace kestrel {

namespace {

// The eight mode commands in the order of their mode values 0 to 7.
constexpr TCmd ModeCommands[] = {TCmd::Pen,           TCmd::Clear,          TCmd::Frame,
                                 TCmd::Bar,           TCmd::Fill,           TCmd::FillAll,
                                 TCmd::SelectObjects, TCmd::SelectLocations};

} // namespace

// The index found is the mode value, so reordering ModeCommands changes the mapping: Fill sits at
// index 4 and gives mode 4.
int ModeOfCommand(TCmd cmd) {
    for (int mode = 0; mode < 8; ++mode)
        if (ModeCommands[mode] == cmd)
            return mode;
    return -1;
}

TCmd CommandOfMode(int mode) {
    // A mode without a command of its own, such as 8, falls back to Pen.
    if (mode < 0 || mode >= 8)
        return TCmd::Pen;
    return ModeCommands[mode];
}

int KindOfAddCommand(TCmd cmd) {
    // Needs the ten commands adjacent in TCmd and in kind order: AddDoor lies 2 after AddTeleport
    // and gives 3. AddLocation comes out as 11, so it gives 0 and Execute handles it separately.
    const int k = int(cmd) - int(TCmd::AddTeleport) + 1;
    return k >= 1 && k <= 10 ? k : 0;
}

bool IsModeCommand(TCmd cmd) {
    return ModeOfCommand(cmd) >= 0;
}

// Execute flips Checked before the handler runs, so handlers read the new state.
bool IsToggleCommand(TCmd cmd) {
    switch (cmd) {
    case TCmd::UseTemplate:
    case TCmd::ShowCrosslines:
    case TCmd::ShowObjects:
    case TCmd::ShowLocations:
    case TCmd::ShowTeleportLines:
    case TCmd::ShowDifferences:
    case TCmd::ShowProblems:
    case TCmd::ShowLinks:
        return true;
    default:
        return false;
    }
}

// Execute passes these to the host. A command that no group or switch case there covers makes it
// return false.
bool IsWindowCommand(TCmd cmd) {
    switch (cmd) {
    case TCmd::New:
    case TCmd::Open:
    case TCmd::Save:
    case TCmd::SaveAs:
    case TCmd::RecentFile0:
    case TCmd::RecentFile1:
    case TCmd::RecentFile2:
    case TCmd::RecentFile3:
    case TCmd::Exit:
    case TCmd::MapPalette:
    case TCmd::MapProperties:
    case TCmd::CustomizeToolbars:
    case TCmd::RunGame:
    case TCmd::CheckMap:
    case TCmd::ZoomIn:
    case TCmd::ZoomOut:
    case TCmd::ZoomReset:
    case TCmd::ZoomFit:
    case TCmd::FindCommand:
    case TCmd::KeyboardShortcuts:
    case TCmd::CompareWith:
    case TCmd::ReplaceBricks:
    case TCmd::FindObjects:
    case TCmd::MirrorMap:
    case TCmd::ShowStatistics:
    case TCmd::RunGameFromHere:
    case TCmd::GoToCell:
    case TCmd::ShowObjectList:
    case TCmd::ShowOverview:
    case TCmd::ShowHistory:
        return true;
    default:
        return false;
    }
}

bool IsSymmetryCommand(TCmd cmd) {
    // Relies on the four symmetry commands being contiguous in TCmd.
    return cmd >= TCmd::SymmetryOff && cmd <= TCmd::SymmetryHalfTurn;
}

TMirror MirrorOfCommand(TCmd cmd) {
    // TMirror must number its values in command order: SymmetryTopBottom is offset 2 and gives
    // TMirror(2).
    return IsSymmetryCommand(cmd) ? TMirror(int(cmd) - int(TCmd::SymmetryOff)) : TMirror::Off;
}

TCmd CommandOfMirror(TMirror mirror) {
    // Expects a mirror of 0 to 3, as 4 would land on MirrorMap.
    return TCmd(int(TCmd::SymmetryOff) + int(mirror));
}

} // namespace kestrel
