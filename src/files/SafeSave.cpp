// Replacing a file through QSaveFile with every step checked.
#include "SafeSave.h"

#include "FileLimits.h"
#include "KestrelError.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace kestrel {

namespace {

QString Shown(const QString& fileName) {
    return QDir::toNativeSeparators(fileName);
}

[[noreturn]] void Fail(const char* what, const QString& fileName, const QString& reason) {
    throw EFileError(QStringLiteral("Cannot %1 the file \"%2\": %3")
                         .arg(QLatin1String(what), Shown(fileName), reason));
}

// The file is made beside its old self and renamed over it: a folder that
// cannot be written refuses the save whatever the file's own permissions,
// and is named as the reason.
QString CreateFailure(const QString& fileName, const QString& reason) {
    const int error = errno;
    const QString folder = QFileInfo(fileName).absolutePath();
    if (QFileInfo(folder).isDir() && !QFileInfo(folder).isWritable()) {
        const QString system = error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                                          : QStringLiteral("no new files there");
        return QStringLiteral("the folder \"%1\" cannot be written (%2)")
            .arg(Shown(folder), system);
    }
    return reason;
}

} // namespace

void WriteAllBytes(QIODevice& device, const QByteArray& bytes, const QString& fileName) {
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 n = device.write(data, left);
        if (n <= 0 && fileName.isEmpty())
            throw EFileError(QStringLiteral("Cannot write the map: %1").arg(device.errorString()));
        if (n <= 0)
            Fail("write", fileName, device.errorString());
        data += n;
        left -= n;
    }
}

void SaveBytesToFile(const QString& fileName, const QByteArray& bytes,
                     const TSaveDeviceWrapper& through) {
    CheckSaveTarget(fileName);
    QSaveFile file(fileName);
    // Unbuffered: the bytes go to the system as they are written, so a disk
    // that fills up part way answers the next write with its own reason
    // ("No space left on device"), not a buffer flush's "Unknown error".
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail("create", fileName, CreateFailure(fileName, file.errorString()));
    try {
        if (through) {
            const std::unique_ptr<QIODevice> device = through(file);
            WriteAllBytes(*device, bytes, fileName);
        } else {
            WriteAllBytes(file, bytes, fileName);
        }
        // Qt 6.4's commit() can report success over a truncated file when the
        // disk filled up while the data still sat in the write buffer: flush
        // and look at the error first.
        if (!file.flush() || file.error() != QFileDevice::NoError)
            Fail("write", fileName, file.errorString());
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        Fail("write", fileName, file.errorString());
}

} // namespace kestrel
