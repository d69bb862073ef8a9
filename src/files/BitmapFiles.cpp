// Reading and writing palette bitmap files for the dialogs.
#include "BitmapFiles.h"

#include "Bzip2Coder.h"
#include "FileLimits.h"
#include "KestrelError.h"
#include "SafeSave.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace kestrel {

namespace {

// A palette chunk decodes to at most this; a larger bitmap would make a
// map file the reader refuses.
constexpr qint64 MaxBitmapFileSize = MaxDecodedSize;

} // namespace

QImage ReadBitmapFile(const QString& fileName, QByteArray& bytes) {
    try {
        bytes = ReadRegularFile(fileName, MaxBitmapFileSize);
    } catch (const EKestrelError&) {
        return QImage();
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage ReadPreviewPicture(const QString& fileName) {
    const QFileInfo file(fileName);
    if (!file.isFile() || file.size() > MaxBitmapFileSize)
        return QImage();
    return QImageReader(fileName).read();
}

void SaveBitmapFile(const QString& fileName, const QByteArray& bitmapFile) {
    SaveBytesToFile(fileName, bitmapFile);
}

} // namespace kestrel
