// The command table's tags and groups.
#include "Commands.h"

int ModeOfCommand(TCmd) { return -1; }
TCmd CommandOfMode(int) { return TCmd::PenAct; }
int KindOfAddCommand(TCmd) { return 0; }
bool IsModeCommand(TCmd) { return false; }
bool IsToggleCommand(TCmd) { return false; }
bool IsWindowCommand(TCmd) { return false; }
