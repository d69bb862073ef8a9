// How much memory reading a map file or a demo takes at its peak, told
// from a look at its start: the file itself, and for a custom palette its
// BMP file and the decoded picture, which can be far larger than the
// bzip2-compressed chunk that holds them. Readers of many files at once
// (kestrel-tool check) bound what they hold in flight with it.
#pragma once

#include <QString>
#include <QtGlobal>

namespace kestrel {

// 0 for what is no regular file. A palette whose size cannot be told
// counts as the largest one the reader accepts.
qint64 ReadingMemory(const QString& fileName);

} // namespace kestrel
