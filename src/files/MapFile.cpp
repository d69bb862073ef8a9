// Reading and writing the game's map file. The reader also takes the map
// out of a demo recording once the module registry has decoded it.
#include "MapFile.h"

#include "Bzip2Coder.h"
#include "DemoDecoders.h"
#include "FileLimits.h"
#include "MapImageSink.h"
#include "SafeSave.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <bzlib.h>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>

namespace kestrel {

namespace {

constexpr char MapMagic[4] = {'Q', 'M', 'A', 'P'};
constexpr char DemoMagic[4] = {'Q', 'Z', 'R', 'D'};
// Tags are compared with their length byte.
constexpr char PalTag[4] = {3, 'p', 'a', 'l'};
constexpr char LocTag[4] = {3, 'l', 'o', 'c'};
constexpr uint8_t MapVersion = 3;
constexpr uint8_t LastDemoVersion = 6;
// What the BMP decoder may allocate for a palette picture, in megabytes.
constexpr int PaletteAllocationLimit = 256;
// The largest palette accepted: what that limit holds at 4 bytes a pixel.
// All palette chunks of one file together decode at most this many pixels
// (each chunk replaces the last, so repeating one would multiply the work).
constexpr qint64 MaxPalettePixels = qint64(PaletteAllocationLimit) * 1024 * 1024 / 4;
constexpr int LocationTextCapacity = 64;

// Reads the map image from memory and never past its end. Short input is
// read as zeros: a record cut off by the end of the data (brick rows,
// object records, chunk headers, location records) gets 0 for its missing
// bytes.
class TMapReader {
public:
    explicit TMapReader(const QByteArray& data)
        : Data(data.constData()), End(data.size()), Whole(data) {}

    qint64 Remaining() const { return End - Pos; }
    bool AtEnd() const { return Pos >= End; }

    // Copies `size` bytes, the missing ones as 0.
    void Read(void* target, qint64 size) {
        const qint64 n = std::min(size, Remaining());
        std::memcpy(target, Data + Pos, size_t(n));
        std::memset(static_cast<char*>(target) + n, 0, size_t(size - n));
        Pos += n;
    }
    uint8_t ReadByte() { return AtEnd() ? 0 : uint8_t(Data[Pos++]); }

    // The next `size` bytes without a copy; the caller has checked
    // 0 < size <= Remaining().
    QByteArray Take(qint64 size) {
        QByteArray bytes = QByteArray::fromRawData(Data + Pos, size);
        Pos += size;
        return bytes;
    }

private:
    const char* Data;
    qint64 End;
    qint64 Pos = 0;
    QByteArray Whole; // keeps the bytes alive while reading
};

QString Shown(const QString& fileName) {
    return QDir::toNativeSeparators(fileName);
}

bool StartsWith(const QByteArray& data, const char (&magic)[4]) {
    return data.size() >= 4 && std::memcmp(data.constData(), magic, 4) == 0;
}

bool VersionAccepted(uint8_t version, bool demo) {
    return version == MapVersion || (demo && version > MapVersion && version <= LastDemoVersion);
}

// A module of the registry decodes demos with this identifier.
bool HasModuleFor(const QByteArray& id) {
    for (int i = 0; i < ModuleCount(); ++i) {
        const TDecoderModuleInfo* info = Module(i).Info;
        if (info && id.size() == qsizetype(sizeof(info->Id)) &&
            std::memcmp(info->Id, id.constData(), sizeof(info->Id)) == 0)
            return true;
    }
    return false;
}

// The map image at the start of a demo's decoded recording. Decoding stops
// as soon as the image is complete, so the length of the recording costs
// neither memory nor time; the module's success is not examined, only the
// bound on the image itself.
QByteArray DecodeDemo(QIODevice& source) {
    TMapImageSink image(MaxDecodedSize);
    image.open(QIODevice::WriteOnly);
    const bool known = HasModuleFor(source.peek(8));
    const bool decoded = DecompressById(source, image, std::numeric_limits<qint64>::max(), nullptr,
                                        [&image] { return image.Satisfied(); });
    // A recording damaged after its map still opens; one whose map the
    // damage cuts off says so, rather than read as a map of no known kind.
    if (known && !decoded && !image.Complete() && !image.TooLarge())
        throw EBZDecompressionError(QStringLiteral("the compressed data is damaged"));
    if (image.TooLarge())
        throw ETooLargeError(
            QStringLiteral(
                "The map of the demo takes more than %1 MiB; the editor reads at most that much.")
                .arg(MaxDecodedSize / (1024 * 1024)));
    return image.Image();
}

// What the palette chunks of one file may still decode: bytes of BMP files
// and pixels of pictures.
struct TPaletteBudget {
    qint64 Bytes = MaxDecodedSize;
    qint64 Pixels = MaxPalettePixels;
};

// The palette picture from the bytes of a BMP file. An empty file is the
// empty picture: that is how a palette without a picture is written.
QImage DecodePaletteBitmap(const QByteArray& bmp, TPaletteBudget& budget) {
    if (bmp.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bmp);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    // Told BMP and nothing else, the reader goes straight to its own BMP
    // decoder instead of loading every image format plugin to ask each.
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size(); // from the file header, nothing decoded yet
    // A top-down bitmap gives a negative height here, yet decodes.
    const qint64 pixels = qint64(std::abs(size.width())) * std::abs(size.height());
    if (pixels > budget.Pixels)
        throw ETooLargeError(
            QStringLiteral("The palette chunks of the map hold more than %1 pixels together; "
                           "the editor reads at most that much.")
                .arg(MaxPalettePixels));
    budget.Pixels -= pixels;
    // The limit is one value for the process, and maps are read on several
    // threads at once by kestrel-tool check.
    static std::mutex limitLock;
    QImage image;
    bool ok = false;
    {
        const std::lock_guard<std::mutex> lock(limitLock);
        const int previousLimit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(PaletteAllocationLimit);
        ok = reader.read(&image);
        QImageReader::setAllocationLimit(previousLimit);
    }
    if (!ok)
        throw EInvalidBitmap(QStringLiteral("The palette bitmap of the map is not valid: %1")
                                 .arg(reader.errorString()));
    return image;
}

// Runs a bzip2 coder from one byte array into another; `reserve` is the
// room the result is given up front.
template <typename TCoder>
QByteArray Recode(const QByteArray& bytes, qsizetype reserve, const TCoder& code) {
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QByteArray out;
    out.reserve(reserve);
    QBuffer destination(&out);
    destination.open(QIODevice::WriteOnly);
    code(source, destination);
    destination.close();
    return out;
}

QByteArray Compress(const QByteArray& bytes) {
    return Recode(bytes, bytes.size() / 2 + 1024, [](QIODevice& source, QIODevice& destination) {
        BZCompress(source, destination);
    });
}

QByteArray Decompress(const QByteArray& bytes, qint64 limit) {
    return Recode(bytes, 0, [limit](QIODevice& source, QIODevice& destination) {
        BZDecompress(source, destination, limit);
    });
}

// A "pal" chunk: the palette picture (bzip2-compressed in a map file, as it
// is in a demo), its transparency and the header's tile count. The BMP
// file is kept with the picture and saved back as it is.
void ReadPaletteChunk(TMap& map, TMapReader& in, const TChunkHeader& chunk, uint16_t tileCount,
                      bool demo, TPaletteBudget& budget) {
    // Checked against what is left, never by forming an end position.
    if (chunk.Size <= 0 || chunk.Size > in.Remaining())
        throw EFileError(
            QStringLiteral("The palette chunk of the map claims %1 bytes, but %2 are left.")
                .arg(chunk.Size)
                .arg(in.Remaining()));
    const QByteArray payload = in.Take(chunk.Size);
    QByteArray bmp;
    if (demo)
        bmp = QByteArray(payload.constData(), payload.size()); // a copy: payload is borrowed
    else
        bmp = Decompress(payload, budget.Bytes);
    budget.Bytes -= bmp.size();
    const QImage picture = DecodePaletteBitmap(bmp, budget);
    map.SetPalette(picture, bmp);
    map.Palette()->SetTransparentColor(chunk.TransparentColor);
    map.Palette()->SetTransparent(chunk.Transparent != 0);
    if (tileCount > 3)
        map.Palette()->SetTileCount(tileCount);
}

// A "loc" chunk: payload size / 68 records; bytes past the last whole
// record start the next chunk header. Records that would begin past the
// end of the data are not read, so a large size cannot make up locations.
void ReadLocationChunk(TMap& map, TMapReader& in, const TChunkHeader& chunk) {
    const int n = chunk.Size / int(sizeof(TLocationRecord));
    for (int i = 0; i < n && !in.AtEnd(); ++i) {
        TLocationRecord record;
        in.Read(&record, sizeof(record));
        record.TextLength = std::min<uint8_t>(record.TextLength, LocationTextCapacity);
        map.AddLocation()->FromRecord(record);
    }
}

template <typename T> void Append(QByteArray& out, const T& record) {
    out.append(reinterpret_cast<const char*>(&record), qsizetype(sizeof(T)));
}

// Reads a map image into `map`, which starts out empty; throws on a broken
// palette chunk.
void ReadImageInto(TMap& map, TMapReader& in, const TMapHeader& header, bool demo) {
    map.FromHeader(header);
    for (int y = 0; y < header.Height; ++y)
        for (int x = 0; x < header.Width; ++x)
            map.SetBrick(x, y, in.ReadByte());
    for (int i = 0; i < header.ObjectCount; ++i) {
        TObjectRecord record;
        in.Read(&record, sizeof(record));
        map.AddObject()->FromRecord(record);
    }
    TPaletteBudget budget;
    while (!in.AtEnd()) {
        TChunkHeader chunk;
        in.Read(&chunk, sizeof(chunk));
        if (std::memcmp(chunk.Tag, PalTag, 4) == 0)
            ReadPaletteChunk(map, in, chunk, header.PaletteCount, demo, budget);
        else if (std::memcmp(chunk.Tag, LocTag, 4) == 0)
            ReadLocationChunk(map, in, chunk);
        else
            break; // the rest of the data is not ours
    }
    map.SortObjects();
}

// What went wrong in a file's content, with the file named: the message
// of an error that does not name it already gets its name in front.
QString NamedReason(const QString& fileName, const QString& message) {
    const QString shown = Shown(fileName);
    return message.contains(shown) ? message : shown + QStringLiteral(": ") + message;
}

int LoadUnnamed(TMap& map, const QString& fileName) {
    // Checked before opening: a FIFO would block the open, a device would
    // never end.
    CheckRegularFile(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Cannot open the file \"%1\": %2")
                             .arg(Shown(fileName), file.errorString()));
    // A demo is decoded straight from the file, as far as its map goes.
    const QByteArray start = file.peek(4);
    if (StartsWith(start, DemoMagic))
        return ReadMapImage(map, DecodeDemo(file), true);
    if (!StartsWith(start, MapMagic))
        return UnknownStart;
    return ReadMapImage(map, ReadRegularFile(fileName, MaxMapFileSize), false);
}

} // namespace

// The errors of the reader name the file read; a bzip2 status means the
// compressed part of the file is damaged (a memory failure aside).
int LoadMapFile(TMap& map, const QString& fileName) {
    try {
        return LoadUnnamed(map, fileName);
    } catch (const EBZDecompressionError& error) {
        if (error.Status() == BZ_MEM_ERROR)
            throw EBZDecompressionError(
                NamedReason(fileName, QStringLiteral("not enough memory to decompress it")),
                error.Status());
        throw EBZDecompressionError(
            NamedReason(fileName, QStringLiteral("the compressed data is damaged")),
            error.Status());
    } catch (const EBZip2Error& error) {
        throw EBZip2Error(NamedReason(fileName, error.message()));
    } catch (const EInvalidBitmap& error) {
        throw EInvalidBitmap(NamedReason(fileName, error.message()));
    } catch (const ETooLargeError& error) {
        throw ETooLargeError(NamedReason(fileName, error.message()));
    } catch (const EMapLimitError& error) {
        throw EMapLimitError(NamedReason(fileName, error.message()));
    } catch (const EFileError& error) {
        throw EFileError(NamedReason(fileName, error.message()));
    } catch (const EKestrelError& error) {
        throw EKestrelError(NamedReason(fileName, error.message()));
    }
}

bool StartsAsMapOrDemo(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.isFile())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(4);
    return StartsWith(start, MapMagic) || StartsWith(start, DemoMagic);
}

int ReadMapData(TMap& map, const QByteArray& data) {
    const bool demo = StartsWith(data, DemoMagic);
    if (!demo && !StartsWith(data, MapMagic))
        return UnknownStart;
    if (!demo)
        return ReadMapImage(map, data, false);
    QBuffer source;
    source.setData(data);
    source.open(QIODevice::ReadOnly);
    return ReadMapImage(map, DecodeDemo(source), true);
}

int ReadMapImage(TMap& map, const QByteArray& image, bool demo) {
    // A file or decoded demo that ends inside the header is treated like an
    // unsupported version: the map stays as it was.
    TMapHeader header;
    if (image.size() < qsizetype(sizeof(header)))
        return UnsupportedVersion;
    TMapReader in(image);
    in.Read(&header, sizeof(header));
    if (!VersionAccepted(header.Version, demo))
        return UnsupportedVersion;
    header.Name.Length = std::min<uint8_t>(header.Name.Length, TMap::TextCapacity);
    header.Author.Length = std::min<uint8_t>(header.Author.Length, TMap::TextCapacity);

    // Read into a map of its own first: a file that turns out broken half
    // way (a bad palette chunk) throws and leaves the open map as it was.
    TMap loaded;
    ReadImageInto(loaded, in, header, demo);
    map.TakeContent(loaded);
    return demo ? DemoLoaded : MapLoaded;
}

QByteArray WriteMapData(const TMap& map) {
    if (map.ObjectCount() > TMap::MaxObjects)
        throw EMapLimitError(
            QStringLiteral("The map holds %1 objects; a map file stores at most %2.")
                .arg(map.ObjectCount())
                .arg(TMap::MaxObjects));
    if (map.Bricks().Width() > 255 || map.Bricks().Height() > 255)
        throw EMapLimitError(
            QStringLiteral("The map is %1 x %2 bricks; a map file stores at most 255 x 255.")
                .arg(map.Bricks().Width())
                .arg(map.Bricks().Height()));

    TMapHeader header;
    map.ToHeader(header);
    std::memcpy(header.Magic, MapMagic, 4);
    header.Version = MapVersion;
    header.ObjectCount = uint8_t(map.ObjectCount());
    header.PaletteCount =
        map.HasPalette() ? uint16_t(map.Palette()->TileCount() & 0xFFFF) : map.StoredPaletteCount;

    QByteArray packedPalette;
    if (map.HasPalette())
        packedPalette = Compress(map.Palette()->BitmapFile());

    const int w = map.Width();
    const int h = map.Height();
    QByteArray out;
    out.reserve(qsizetype(sizeof(header)) + w * h +
                map.ObjectCount() * qsizetype(sizeof(TObjectRecord)) +
                2 * qsizetype(sizeof(TChunkHeader)) + packedPalette.size() +
                map.LocationCount() * qsizetype(sizeof(TLocationRecord)));
    Append(out, header);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.append(char(map.GetBrick(x, y)));
    for (int i = 0; i < map.ObjectCount(); ++i)
        Append(out, map.GetObject(i)->ToRecord());
    if (map.HasPalette()) {
        TChunkHeader chunk;
        std::memcpy(chunk.Tag, PalTag, 4);
        chunk.Size = int32_t(packedPalette.size());
        chunk.TransparentColor = map.Palette()->TransparentColor();
        chunk.Transparent = map.Palette()->Transparent() ? 1 : 0;
        Append(out, chunk);
        out.append(packedPalette);
    }
    TChunkHeader locations;
    std::memcpy(locations.Tag, LocTag, 4);
    locations.Size = int32_t(size_t(map.LocationCount()) * sizeof(TLocationRecord));
    Append(out, locations);
    for (int i = 0; i < map.LocationCount(); ++i)
        Append(out, map.GetLocation(i)->ToRecord());
    return out;
}

void WriteMapToDevice(const TMap& map, QIODevice& device) {
    WriteAllBytes(device, WriteMapData(map), QString());
}

void SaveMapFile(const TMap& map, const QString& fileName) {
    // The whole image is assembled first: a map the file cannot hold is
    // refused before the file is touched.
    SaveBytesToFile(fileName, WriteMapData(map));
}

} // namespace kestrel
