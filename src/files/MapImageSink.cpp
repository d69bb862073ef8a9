// TMapImageSink: follows the layout of a map image (header, bricks, object
// records, chunks) as the bytes arrive, the way the map reader walks it.
#include "MapImageSink.h"

#include "MapRecords.h"

#include <algorithm>
#include <cstring>

namespace kestrel {

namespace {

constexpr char PalTag[4] = {3, 'p', 'a', 'l'};
constexpr char LocTag[4] = {3, 'l', 'o', 'c'};

} // namespace

TMapImageSink::TMapImageSink(qint64 limit) : FLimit(limit) {}

qint64 TMapImageSink::readData(char*, qint64) {
    return -1;
}

qint64 TMapImageSink::writeData(const char* data, qint64 size) {
    if (Satisfied())
        return size; // taken and dropped: the rest of the recording
    const qint64 room = FLimit - FImage.size();
    FImage.append(data, qsizetype(std::min(size, room)));
    Scan();
    if (!FComplete && size > room)
        FTooLarge = true;
    return size;
}

void TMapImageSink::Scan() {
    if (FNext < 0) {
        TMapHeader header;
        if (FImage.size() < qsizetype(sizeof(header)))
            return;
        std::memcpy(&header, FImage.constData(), sizeof(header));
        FNext = qint64(sizeof(header)) + qint64(header.Width) * header.Height +
                qint64(header.ObjectCount) * qint64(sizeof(TObjectRecord));
    }
    TChunkHeader chunk;
    while (FImage.size() >= FNext + qint64(sizeof(chunk))) {
        std::memcpy(&chunk, FImage.constData() + FNext, sizeof(chunk));
        FNext += qint64(sizeof(chunk));
        if (std::memcmp(chunk.Tag, LocTag, 4) == 0) {
            // Whole records only; the next header follows the last one.
            FNext += qint64(std::max(chunk.Size, 0) / int32_t(sizeof(TLocationRecord))) *
                     qint64(sizeof(TLocationRecord));
        } else if (std::memcmp(chunk.Tag, PalTag, 4) == 0 && chunk.Size > 0) {
            FNext += chunk.Size;
        } else {
            // An unknown tag ends the map; an empty "pal" chunk is refused there.
            FComplete = true;
            return;
        }
    }
}

} // namespace kestrel
