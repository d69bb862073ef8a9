// TMyBuffer: the undo history.
#include "MyBuf.h"

void TMyBuffer::Clear() {}
void TMyBuffer::Push(const TMap&, const QString&) {}
