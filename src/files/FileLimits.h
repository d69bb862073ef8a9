// What the editor and the tool agree to read and replace: only regular
// files (after following links), and input no larger than a map can be.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace kestrel {

// The largest map file read: room for the largest palette the reader
// accepts (a bzip2-compressed BMP of at most MaxDecodedSize bytes) and a
// few million locations. Demo files are decoded on demand instead and have
// no such bound.
constexpr qint64 MaxMapFileSize = qint64(256) * 1024 * 1024;

// Throws EFileError unless the file is a regular file (a link to one
// counts); nothing is opened, so a FIFO or a device is never touched.
void CheckRegularFile(const QString& fileName);
// Throws EFileError when the file is larger than `maxSize` bytes.
void CheckFileSize(const QString& fileName, qint64 size, qint64 maxSize);
// The whole of a regular file of at most `maxSize` bytes; EFileError
// otherwise, or when it cannot be opened or read.
QByteArray ReadRegularFile(const QString& fileName, qint64 maxSize);
// Throws EFileError when the file exists and is not a regular file (after
// following links): saving must not replace a FIFO or a device with a map.
void CheckSaveTarget(const QString& fileName);

} // namespace kestrel
