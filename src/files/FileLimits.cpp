// The checks in front of every read and every replacing write of a file.
#include "FileLimits.h"

#include "KestrelError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString Shown(const QString& fileName) {
    return QDir::toNativeSeparators(fileName);
}

// Why a path that exists is no file to read or replace.
QString NotRegular(const QFileInfo& info) {
    return info.isDir() ? QStringLiteral("Is a directory")
                        : QStringLiteral("Not a regular file (a device, a pipe or a socket)");
}

QString MiB(qint64 bytes) {
    return QString::number(bytes / (1024 * 1024));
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
    CheckFileSize(fileName, file.size(), maxSize);
    // Read with the bound too: the file may have grown since it was measured.
    const QByteArray data = file.read(maxSize + 1);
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
