// Writing bytes so that a failure never leaves a half-written file: the
// whole image goes through QSaveFile, every write is checked, and the old
// file stays in place unless everything reached the disk.
#pragma once

#include "KestrelError.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

class QSaveFile;

namespace kestrel {

// Writes all bytes to the device; EFileError naming `fileName` (when not
// empty) and the device's reason when it takes less than everything.
void WriteAllBytes(QIODevice& device, const QByteArray& bytes, const QString& fileName);

// A device the bytes pass through on their way into the save file; tests
// put a failing device here. It must write what it takes into the file.
using TSaveDeviceWrapper = std::function<std::unique_ptr<QIODevice>(QSaveFile& file)>;

// Creates or replaces the file with the bytes; on any failure the old file
// (if any) stays byte for byte and EFileError names the file and the
// system's reason. An existing target that is not a regular file (a FIFO,
// a device, after following links) is refused before anything is written.
void SaveBytesToFile(const QString& fileName, const QByteArray& bytes,
                     const TSaveDeviceWrapper& through = {});

} // namespace kestrel
