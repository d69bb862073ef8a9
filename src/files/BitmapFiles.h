// Palette bitmap files as the dialogs read and write them: only regular
// files, no larger than a map's palette chunk may decode to, so a palette
// taken from a file can always be read back from the map; written through
// the safe writer.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kestrel {

// The picture of a BMP file, with the file's bytes put in `bytes` so an
// export or a save writes the same form back. A null picture (and `bytes`
// untouched) when the file is not a regular file or is too large; a null
// picture when it is no BMP. Never throws.
QImage ReadBitmapFile(const QString& fileName, QByteArray& bytes);

// Any picture Qt reads, for a preview beside a file list; a null picture
// for anything but a regular file within the bitmap size limit: a FIFO
// would block the reader, a device never end.
QImage ReadPreviewPicture(const QString& fileName);

// Creates or replaces the file with a bitmap file's bytes; on a failure
// the old file stays and EFileError names the file and the reason.
void SaveBitmapFile(const QString& fileName, const QByteArray& bitmapFile);

} // namespace kestrel
