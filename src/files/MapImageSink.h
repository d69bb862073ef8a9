// The destination of a demo's decoding: it keeps the decoded bytes until
// they hold the whole map image the reader will take (what follows the map
// in a recording is never read), and then tells the decoder to stop.
#pragma once

#include <QByteArray>
#include <QIODevice>

namespace kestrel {

class TMapImageSink : public QIODevice {
public:
    // At most `limit` bytes are kept; an image that needs more is too large.
    explicit TMapImageSink(qint64 limit);

    const QByteArray& Image() const { return FImage; }
    // The image is complete: header, bricks, objects and every chunk up to
    // the first one the reader does not know (or a "pal" chunk it refuses).
    bool Complete() const { return FComplete; }
    // The image did not end within the limit.
    bool TooLarge() const { return FTooLarge; }
    // Nothing more is needed: decoding may stop.
    bool Satisfied() const { return FComplete || FTooLarge; }
    // Bytes only go to the end.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void Scan();

    QByteArray FImage;
    qint64 FLimit;
    qint64 FNext = -1; // where the next chunk header starts; -1 before the header
    bool FComplete = false;
    bool FTooLarge = false;
};

} // namespace kestrel
