// The checks in front of every read and every replacing write of a file.
#include "FileLimits.h"

#include "KestrelError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kestrel {

namespace {

QString Shown(const QString& fileName) {
    return QDir::toNativeSeparators(fileName);
}

// Why a path that exists is no file to read or replace.
QString NotRegular(const QFileInfo& info) {
    return info.isDir() ? QStringLiteral("Is a directory")
                        : QStringLiteral("Not a regular file (a device, a pipe or a socket)");
}

// Rounded up: a file one byte past the bound shows more than it.
QString MiB(qint64 bytes) {
    constexpr qint64 Unit = 1024 * 1024;
    return QString::number((bytes + Unit - 1) / Unit);
}

} // namespace

void CheckRegularFile(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.exists())
        throw EFileError(QStringLiteral("Cannot open the file \"%1\": No such file or directory")
                             .arg(Shown(fileName)));
    if (!info.isFile())
        throw EFileError(QStringLiteral("Cannot open the file \"%1\": %2")
                             .arg(Shown(fileName), NotRegular(info)));
}

void CheckFileSize(const QString& fileName, qint64 size, qint64 maxSize) {
    if (size > maxSize)
        throw ETooLargeError(
            QStringLiteral("The file \"%1\" holds %2 MiB; the editor reads at most %3 MiB.")
                .arg(Shown(fileName), MiB(size), MiB(maxSize)));
}

QByteArray ReadRegularFile(const QString& fileName, qint64 maxSize) {
    CheckRegularFile(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Cannot open the file \"%1\": %2")
                             .arg(Shown(fileName), file.errorString()));
    const qint64 size = file.size();
    CheckFileSize(fileName, size, maxSize);
    // One byte more than measured tells a file that grew meanwhile; it is
    // read on, up to one byte past the bound.
    QByteArray data = file.read(size + 1);
    if (data.size() > size && file.error() == QFileDevice::NoError)
        data += file.read(maxSize + 1 - data.size());
    if (file.error() != QFileDevice::NoError)
        throw EFileError(QStringLiteral("Cannot read the file \"%1\": %2")
                             .arg(Shown(fileName), file.errorString()));
    CheckFileSize(fileName, data.size(), maxSize);
    return data;
}

void CheckSaveTarget(const QString& fileName) {
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile())
        throw EFileError(QStringLiteral("Cannot create the file \"%1\": %2; it is not replaced.")
                             .arg(Shown(fileName), NotRegular(info)));
}

} // namespace kestrel
