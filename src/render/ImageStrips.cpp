// Loading of the built-in picture strips: each PNG is one horizontal strip
// of equally sized images, cut once and kept premultiplied for fast drawing.
#include "ImageStrips.h"

#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <cstdint>
#include <cstring>

namespace kestrel {

namespace {

struct TStripInfo {
    const char* Name;
    int Width;
    int Height;
    int Count;
};

const TStripInfo StripTable[] = {
    {"Bricks_1", 32, 16, 43},    {"Bricks_t1", 32, 16, 128},     {"Bricks_t2", 32, 16, 85},
    {"HLBricks_T2", 32, 16, 88}, {"TeleportList", 96, 48, 1},    {"ButtonList", 24, 24, 7},
    {"DoorList", 32, 16, 2},     {"DoorTriggerList", 32, 16, 4}, {"ObjectsList", 16, 16, 14},
    {"FlagList", 16, 16, 12},    {"WaterList", 32, 16, 2},       {"BtnImages", 16, 16, 35},
    {"PropList1", 16, 16, 8},
};

// A strip or the logo by its name.
QImage ReadPicture(const QString& name) {
    return TImageStrips::BuiltInPicture(QStringLiteral(":/strips/ready/%1.argb").arg(name),
                                        QStringLiteral(":/strips/%1.png").arg(name));
}

// One image of a strip, drawn from the strip's own pixels rather than a copy:
// the strip stays alive as long as any of its images does.
QImage PartOf(const QImage& strip, int x, int width, int height) {
    auto* owner = new QImage(strip);
    return QImage(
        owner->constBits() + qsizetype(x) * 4, width, height, owner->bytesPerLine(),
        owner->format(), [](void* image) { delete static_cast<QImage*>(image); }, owner);
}

// The images of one strip; a missing or short picture gives fewer images
// (the renderer then draws nothing for the missing indices).
QList<QImage> CutStrip(const TStripInfo& info) {
    QList<QImage> list;
    QImage strip = ReadPicture(QLatin1String(info.Name));
    if (strip.isNull() || strip.height() < info.Height)
        return list;
    strip = strip.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int count = qMin(info.Count, strip.width() / info.Width);
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append(PartOf(strip, i * info.Width, info.Width, info.Height));
    return list;
}

} // namespace

const TImageStrips& TImageStrips::Instance() {
    static const TImageStrips strips;
    return strips;
}

TImageStrips::TImageStrips() {
    for (const TStripInfo& info : StripTable)
        FStrips.insert(QLatin1String(info.Name), CutStrip(info));
    FLogo = ReadPicture(QStringLiteral("Logo"));
}

const QList<QImage>& TImageStrips::Strip(const QString& name) const {
    static const QList<QImage> empty;
    auto it = FStrips.constFind(name);
    return it == FStrips.constEnd() ? empty : *it;
}

QImage TImageStrips::Logo() const {
    return FLogo;
}

// Decoding the PNGs would be most of the editor's start.
QImage TImageStrips::BuiltInPicture(const QString& readyPath, const QString& pngPath) {
    const QResource ready(readyPath);
    if (ready.isValid() && ready.compressionAlgorithm() == QResource::NoCompression &&
        ready.size() >= qint64(2 * sizeof(int32_t))) {
        int32_t size[2];
        std::memcpy(size, ready.data(), sizeof size);
        const int width = size[0], height = size[1];
        if (width > 0 && height > 0 &&
            ready.size() == qint64(sizeof size) + qint64(width) * height * 4)
            return QImage(ready.data() + sizeof size, width, height, width * 4,
                          QImage::Format_ARGB32_Premultiplied);
    }
    // Told the format, the reader does not load every image format plugin
    // to ask each whether it reads PNG.
    QImageReader reader(pngPath, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon TImageStrips::CommandIcon(int index) const {
    const QList<QImage>& images = Strip(QStringLiteral("BtnImages"));
    if (index < 0 || index >= images.size())
        return QIcon();
    return QIcon(QPixmap::fromImage(images[index]));
}

} // namespace kestrel
