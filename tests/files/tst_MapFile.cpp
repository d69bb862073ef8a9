// The map file: the reader against images assembled from the byte layout,
// the writer's exact bytes, and round trips through both.
#include "DemoDecoders.h"
#include "FileLimits.h"
#include "Map.h"
#include "MapFile.h"
#include "MapFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <limits>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace kestrel;

namespace {

using namespace Fixture;

// A map image: header, its bricks, then `rest` (objects and chunks).
QByteArray MapImage(const THeader& header, const QByteArray& rest = QByteArray()) {
    // The header takes 154 bytes and a brick one byte, so the default 4 x 3 map without `rest` has
    // 154 + 12 = 166 bytes.
    return header.Bytes() + Bricks(header.Width, header.Height) + rest;
}

// A 24-byte chunk header with no records behind it, as the writer leaves it at the end of a map
// without locations.
QByteArray EmptyLocChunk() {
    return ChunkHeader(LocTag(), 0);
}

// A map with something of everything, to see that a refused file leaves it.
void FillDistinctive(TMap& map) {
    // The values differ from those of the fixture header ("fixture", 4 x 3, brick (3, 2) = 24), so
    // even a partly taken-over file shows.
    map.Clear();
    map.SetName(QStringLiteral("keep me"));
    map.SetAuthor(QStringLiteral("original"));
    map.Background = 9;
    map.Resize(7, 5);
    map.SetBrick(3, 2, 77);
    TMapObject* o = map.AddObject();
    o->FromRecord(DefaultRecord(okButton));
    TLocation* l = map.AddLocation();
    l->SetText(QStringLiteral("spot"));
    map.SetPalette(Picture(64, 32));
}

// The counterpart of FillDistinctive; the two have to be changed together. A failed check returns
// from this helper only, but still marks the test as failed.
void VerifyDistinctive(const TMap& map) {
    QCOMPARE(map.Name(), QStringLiteral("keep me"));
    QCOMPARE(map.Author(), QStringLiteral("original"));
    QCOMPARE(map.Background, uint8_t(9));
    QCOMPARE(map.Width(), uint8_t(7));
    QCOMPARE(map.Height(), uint8_t(5));
    QCOMPARE(map.GetBrick(3, 2), uint8_t(77));
    QCOMPARE(map.ObjectCount(), 1);
    QCOMPARE(map.LocationCount(), 1);
    QVERIFY(map.HasPalette());
    QCOMPARE(map.Palette()->Bitmap().size(), QSize(64, 32));
}

// The kind of error that reading the data throws; empty when none.
QString LoadError(TMap& map, const QByteArray& data) {
    // EKestrelError has to be caught last: as a base of EBZDecompressionError it would take that
    // error first. The number ReadMapData returns is dropped, so a refusal by return value gives
    // the empty text as well.
    try {
        ReadMapData(map, data);
    } catch (const EInvalidBitmap&) {
        return QStringLiteral("bitmap");
    } catch (const EBZDecompressionError&) {
        return QStringLiteral("bzip2");
    } catch (const ETooLargeError&) {
        return QStringLiteral("too large");
    } catch (const EFileError&) {
        return QStringLiteral("file");
    } catch (const EKestrelError& e) {
        return e.message();
    }
    return QString();
}

// The bytes of the first "pal" chunk's payload in a map file of the given
// header size, decompressed: the BMP file the writer stored.
QByteArray SavedPaletteBitmap(const QByteArray& file, int width, int height, int objects) {
    // The writer puts the palette chunk straight after header, bricks and 24-byte object records.
    // For a 4 x 3 map without objects it starts at 154 + 12 = 166, with the size field at 170 and
    // the payload at 190.
    const int at = 154 + width * height + 24 * objects;
    const int size = qFromLittleEndian<int32_t>(file.constData() + at + 4);
    // The library wants the capacity in `length` and puts the real size there, so the buffer is
    // made as large as the 64 MiB decoding limit and cut down afterwards.
    QByteArray out(64 * 1024 * 1024, '\0');
    auto length = unsigned(out.size());
    const int status = BZ2_bzBuffToBuffDecompress(
        out.data(), &length, const_cast<char*>(file.constData() + at + 24), unsigned(size), 0, 0);
    if (status != BZ_OK)
        return QByteArray();
    out.resize(int(length));
    return out;
}

// Makes a file system node of the kind named in a test row; false when the
// system refused (a device node needs root).
bool MakeNode(const QString& kind, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("fifo"))
        return mkfifo(name.constData(), 0600) == 0;
    if (kind == QLatin1String("device node"))
        return mknod(name.constData(), S_IFCHR | 0600, makedev(1, 5)) == 0; // like /dev/zero
    if (kind == QLatin1String("link to a device"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path);
    if (kind == QLatin1String("map past the size bound")) {
        // The header is valid and the file one byte over the bound, so nothing but the size can be
        // refused.
        QFile file(path);
        // Sparse: only the header takes room on the disk.
        return file.open(QIODevice::WriteOnly) && file.write(THeader().Bytes()) > 0 &&
               file.resize(MaxMapFileSize + 1);
    }
    // A kind not listed counts as refused by the system, so its row is skipped.
    return false;
}

} // namespace

// Covers reading from memory, loading from disk and writing. Reading answers 0 for a map, 1 for a
// demo, -1 for a foreign file and -2 for a known kind that cannot be used; damaged palette chunks
// and unreadable files throw instead. Tests of refusals fill the map with FillDistinctive first
// and check afterwards that nothing of it changed. Expected files are built from the fixture's
// byte layout, so reader and writer are also measured against something other than each other.
class TestMapFile : public QObject {
    Q_OBJECT

private slots:
    // The demo fixtures need the built-in decoder. It is registered once for the class, so a test
    // that loads more modules has to restore this state.
    void initTestCase() { RegisterBuiltInModule(); }
    void cleanupTestCase() { UnloadModules(); }

    // --- what the reader gives back ---

    void loadResult_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("result");
        // The default header is a version 3 map; the copies differ from it in the version alone.
        THeader map;
        THeader v4 = map;
        v4.Version = 4;
        THeader v2 = map;
        v2.Version = 2;
        THeader v6 = map;
        v6.Version = 6;
        THeader v7 = map;
        v7.Version = 7;
        const QByteArray rest = EmptyLocChunk();
        QTest::newRow("map file") << MapImage(map, rest) << 0;
        // The rest of the file stays valid, so only the first four bytes can cause the refusal.
        QTest::newRow("wrong magic") << QByteArray("QMAX") + MapImage(map, rest).mid(4) << -1;
        QTest::newRow("magic in lower case")
            << QByteArray("qmap") + MapImage(map, rest).mid(4) << -1;
        QTest::newRow("empty file") << QByteArray() << -1;
        QTest::newRow("three bytes") << QByteArray("QMA") << -1;
        QTest::newRow("version 4 map") << MapImage(v4, rest) << -2;
        QTest::newRow("version 2 map") << MapImage(v2, rest) << -2;
        // One byte short of the 154-byte header. The magic is right, hence -2 and not -1.
        QTest::newRow("map ends inside the header") << map.Bytes().left(153) << -2;
        QTest::newRow("only the magic") << QByteArray("QMAP") << -2;
        // A demo may hold versions that are refused in a plain map: 3, 4 and 6 here and 5 in a
        // later test are taken, 2 and 7 are not.
        QTest::newRow("demo of a version 3 map") << Demo(MapImage(map, rest)) << 1;
        QTest::newRow("demo of a version 4 map") << Demo(MapImage(v4, rest)) << 1;
        QTest::newRow("demo of a version 6 map") << Demo(MapImage(v6, rest)) << 1;
        QTest::newRow("demo of a version 7 map") << Demo(MapImage(v7, rest)) << -2;
        QTest::newRow("demo of a version 2 map") << Demo(MapImage(v2, rest)) << -2;
        // The packed stream is complete and decodes well; it is the decoded image that is too
        // short.
        QTest::newRow("demo ends inside the header") << Demo(map.Bytes().left(100)) << -2;
        // It starts like a demo, so the answer is -2 although no module has this identifier.
        QTest::newRow("demo with an unknown module")
            << QByteArray("QZRDNONE") + MapImage(map) << -2;
    }
    void loadResult() {
        QFETCH(QByteArray, data);
        QFETCH(int, result);
        TMap map;
        FillDistinctive(map);
        QCOMPARE(ReadMapData(map, data), result);
        // A refusal must not touch the open map, while a success replaces it whole, including the
        // palette the file does not have.
        if (result < 0) {
            VerifyDistinctive(map);
        } else {
            QCOMPARE(map.Name(), QStringLiteral("fixture"));
            QCOMPARE(map.Width(), uint8_t(4));
            QVERIFY(!map.HasPalette());
        }
    }

    void readsHeaderBricksObjectsAndLocations() {
        THeader h;
        h.Width = 5;
        h.Height = 4;
        h.Background = 3;
        // An odd value in the reserved byte shows that it is carried along and not set to zero.
        h.Reserved = 0xA5;
        h.Objects = 2;
        h.PaletteCount = 12;
        // Written larger first: the reader sorts them (a door 3 long is bigger).
        const QByteArray objects = ObjectRecord(okDoor, 1, 1, 3) + ObjectRecord(okButton, 2, 3);
        // A location record has 68 bytes, so two of them make a chunk of 136.
        const QByteArray locs = ChunkHeader(LocTag(), 2 * 68) + LocationRecord(1, 2, "red base") +
                                LocationRecord(4, 0, "^1 up");
        TMap map;
        QCOMPARE(ReadMapData(map, MapImage(h, objects + locs)), 0);
        QCOMPARE(map.Name(), QStringLiteral("fixture"));
        QCOMPARE(map.Author(), QStringLiteral("tester"));
        QCOMPARE(map.Background, uint8_t(3));
        QCOMPARE(map.ReservedByte, uint8_t(0xA5));
        QCOMPARE(map.StoredPaletteCount, uint16_t(12));
        QCOMPARE(map.Width(), uint8_t(5));
        QCOMPARE(map.Height(), uint8_t(4));
        // The fixture's bricks hold 10 * y + x + 1, so (4, 3) is 35; swapped axes would give other
        // values.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                QCOMPARE(map.GetBrick(x, y), uint8_t(10 * y + x + 1));
        QCOMPARE(map.ObjectCount(), 2);
        // The button covers less area than the door of length 3, so it comes first although the
        // file lists it second.
        QCOMPARE(map.GetObject(0)->Kind, uint8_t(okButton));
        QCOMPARE(map.GetObject(0)->X, 2);
        QCOMPARE(map.GetObject(0)->Y, 3);
        QCOMPARE(map.GetObject(1)->Kind, uint8_t(okDoor));
        QCOMPARE(map.LocationCount(), 2);
        QCOMPARE(map.GetLocation(0)->Text(), QStringLiteral("red base"));
        QCOMPARE(map.GetLocation(0)->X, uint8_t(1));
        QCOMPARE(map.GetLocation(0)->Y, uint8_t(2));
        QCOMPARE(map.GetLocation(1)->Text(), QStringLiteral("^1 up"));
        QVERIFY(!map.HasPalette());
    }

    void readingReplacesTheOldContentAndDropsTheOldPalette() {
        TMap map;
        FillDistinctive(map);
        QCOMPARE(ReadMapData(map, MapImage(THeader(), EmptyLocChunk())), 0);
        QCOMPARE(map.ObjectCount(), 0);
        QCOMPARE(map.LocationCount(), 0);
        QVERIFY(!map.HasPalette());
        // 10 * 2 + 3 + 1 = 24 from the file in place of the old 77.
        QCOMPARE(map.GetBrick(3, 2), uint8_t(24));
    }

    void locChunk_data() {
        QTest::addColumn<QByteArray>("chunks");
        QTest::addColumn<QStringList>("texts");
        // The size field only says how many whole 68-byte records follow. The next header is
        // looked for right behind those records, not at the end of the stated size.
        const QByteArray a = LocationRecord(1, 1, "alpha");
        const QByteArray b = LocationRecord(2, 2, "beta");
        // Size 100: one record, and the 32 bytes after it begin the next
        // chunk header (here a "loc" chunk with one more record).
        QTest::newRow("size 100 gives one location, the rest is the next header")
            << ChunkHeader(LocTag(), 100) + a + ChunkHeader(LocTag(), 68) + b
            << QStringList{"alpha", "beta"};
        // 67 / 68 is 0 records, so the next header follows at once.
        QTest::newRow("size 67 gives none")
            << ChunkHeader(LocTag(), 67) + ChunkHeader(LocTag(), 68) + b << QStringList{"beta"};
        // A negative size also means no records and must not move the reader backwards.
        QTest::newRow("negative size gives none")
            << ChunkHeader(LocTag(), -68) + ChunkHeader(LocTag(), 68) + a << QStringList{"alpha"};
        QTest::newRow("two loc chunks add up")
            << ChunkHeader(LocTag(), 68) + a + ChunkHeader(LocTag(), 68) + b
            << QStringList{"alpha", "beta"};
        // The last chunk is intact, but without knowing the tag before it the reader does not go
        // on to it.
        QTest::newRow("unknown tag stops reading")
            << ChunkHeader(LocTag(), 68) + a + ChunkHeader("\3xyz", 0) + ChunkHeader(LocTag(), 68) +
                   b
            << QStringList{"alpha"};
        // A tag is a length byte and three letters. Here only the length byte differs, and that is
        // enough to end reading.
        QTest::newRow("tag with another length byte stops reading")
            << ChunkHeader(QByteArray("\4loc", 4), 68) + a << QStringList{};
        QTest::newRow("tag in upper case stops reading")
            << ChunkHeader(QByteArray("\3LOC", 4), 68) + a << QStringList{};
        QTest::newRow("no chunks at all") << QByteArray() << QStringList{};
        // The size claims 0x7FFFFFFF / 68 = 31,580,641 records; the loop has to end with the data
        // and not add empty locations.
        QTest::newRow("huge size reads only the records that are there")
            << ChunkHeader(LocTag(), 0x7FFFFFFF) + a << QStringList{"alpha"};
    }
    void locChunk() {
        QFETCH(QByteArray, chunks);
        QFETCH(QStringList, texts);
        TMap map;
        // Odd location chunks are no error: reading ends quietly and the map still counts as read.
        QCOMPARE(ReadMapData(map, MapImage(THeader(), chunks)), 0);
        QStringList read;
        for (int i = 0; i < map.LocationCount(); ++i)
            read.append(map.GetLocation(i)->Text());
        QCOMPARE(read, texts);
    }

    void badPalChunkThrowsAndLeavesTheOpenMapAsItWas_data() {
        QTest::addColumn<QByteArray>("palChunk");
        QTest::addColumn<QString>("error");
        const QByteArray bmp = Bmp24(Picture(64, 32));
        // The rows below alter either the size field or what is packed, starting from a payload
        // that would load.
        const QByteArray packed = Bzip2(bmp);
        // One byte more than the stream: the next chunk's first byte follows it.
        QTest::newRow("size one past the stream")
            << ChunkHeader(PalTag(), int32_t(packed.size()) + 1) + packed << "bzip2";
        // The payload would run past the end of the file, which is found before anything is
        // decoded as a palette.
        QTest::newRow("size far beyond the end")
            << ChunkHeader(PalTag(), 0x7FFFFFFF) + packed << "file";
        // Unlike a location chunk, a palette chunk without a positive size is an error.
        QTest::newRow("size 0") << ChunkHeader(PalTag(), 0) + packed << "file";
        QTest::newRow("negative size") << ChunkHeader(PalTag(), -5) + packed << "file";
        // A plain map stores its bitmap packed, so a raw BMP is refused here; in a demo the same
        // bytes would be right.
        QTest::newRow("not bzip2") << ChunkHeader(PalTag(), int32_t(bmp.size())) + bmp << "bzip2";
        // Size field and data are shortened by the same 10 bytes, so the chunk fits the file and
        // the decoder is what notices the missing end.
        QTest::newRow("cut bzip2 stream")
            << ChunkHeader(PalTag(), int32_t(packed.size()) - 10) + packed.left(packed.size() - 10)
            << "bzip2";
        // The stream is good and its content is not, so the error comes from the bitmap step.
        QTest::newRow("bzip2 of something that is no bitmap")
            << ChunkHeader(PalTag(), int32_t(Bzip2("no bitmap").size())) + Bzip2("no bitmap")
            << "bitmap";
        QByteArray png;
        {
            // The inner block closes the buffer before `png` is used.
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            Picture(64, 32).save(&buffer, "PNG");
        }
        QTest::newRow("a PNG picture is no bitmap file")
            << ChunkHeader(PalTag(), int32_t(Bzip2(png).size())) + Bzip2(png) << "bitmap";
        QByteArray huge = bmp;
        // Offsets 18 and 22 are width and height in a BMP header. The file stays small and only
        // claims to be large, so the refusal has to come from the header.
        PutI32(huge, 18, 30000);
        PutI32(huge, 22, 30000); // 30000 x 30000 x 4 bytes: past the allocation limit
        QTest::newRow("bitmap claiming a huge size")
            << ChunkHeader(PalTag(), int32_t(Bzip2(huge).size())) + Bzip2(huge) << "bitmap";
        // Zeros compress well: a small payload that decodes past 64 MiB.
        const QByteArray bomb = Bzip2(bmp + QByteArray(MaxDecodedSize, '\0'));
        // The bitmap at the front is valid; the decoded payload exceeds the limit by exactly its
        // length.
        QTest::newRow("payload decoding past the limit")
            << ChunkHeader(PalTag(), int32_t(bomb.size())) + bomb << "too large";
    }
    // A broken file must not cost the designer the map that is open: the
    // reader reads into a map of its own and only then takes it over.
    void badPalChunkThrowsAndLeavesTheOpenMapAsItWas() {
        QFETCH(QByteArray, palChunk);
        QFETCH(QString, error);
        THeader h;
        h.Objects = 1;
        h.PaletteCount = 10;
        // The bad chunk stands behind an object and a location that read well. A reader that
        // filled the open map directly would have replaced both by the time it throws.
        const QByteArray data =
            MapImage(h, ObjectRecord(okButton, 1, 1) + ChunkHeader(LocTag(), 68) +
                            LocationRecord(3, 3, "first") + palChunk + ChunkHeader(LocTag(), 68) +
                            LocationRecord(4, 4, "after"));
        TMap map;
        FillDistinctive(map);
        const TMapObject* object = map.GetObject(0);
        QCOMPARE(LoadError(map, data), error);
        VerifyDistinctive(map);
        // The same object by address: the map was left alone, not rebuilt with equal content.
        QCOMPARE(map.GetObject(0), object);
        QCOMPARE(map.GetLocation(0)->Text(), QStringLiteral("spot"));
    }

    void palChunkGivesPictureTransparencyAndTileCount_data() {
        QTest::addColumn<int>("headerCount");
        QTest::addColumn<int>("tileCount");
        // A 64 x 32 picture: 2 x 2 tiles, capacity 4.
        QTest::newRow("count 0 keeps the capacity") << 0 << 4;
        // Header counts above 3 are taken as they stand, whether below or above the capacity; the
        // rows with 0, 2 and 3 fall back to the capacity.
        QTest::newRow("count 3 keeps the capacity") << 3 << 4;
        QTest::newRow("count 4 is taken") << 4 << 4;
        QTest::newRow("count 10 is taken beyond the picture") << 10 << 10;
        QTest::newRow("count 2 is not taken") << 2 << 4;
        QTest::newRow("count 65535 is taken") << 65535 << 65535;
    }
    void palChunkGivesPictureTransparencyAndTileCount() {
        QFETCH(int, headerCount);
        QFETCH(int, tileCount);
        const QImage picture = Picture(64, 32);
        const QByteArray packed = Bzip2(Bmp24(picture));
        THeader h;
        // The header field has 16 bits, so 65535 is the largest count a file can hold.
        h.PaletteCount = uint16_t(headerCount);
        TMap map;
        // The chunk header also carries the transparent colour and a flag; 7 stands for any value
        // other than 0 and 1.
        QCOMPARE(ReadMapData(
                     map, MapImage(h, ChunkHeader(PalTag(), int32_t(packed.size()), 0x00336699, 7) +
                                          packed + EmptyLocChunk())),
                 0);
        QVERIFY(map.HasPalette());
        const TBrickPalette& p = *map.Palette();
        QCOMPARE(p.TileCount(), tileCount);
        QCOMPARE(p.TransparentColor(), uint32_t(0x00336699));
        QVERIFY(p.Transparent()); // any non-zero flag means on
        // The decoded image may use another pixel format, so both sides are compared as RGB32.
        QCOMPARE(p.Bitmap().convertToFormat(QImage::Format_RGB32), picture);
    }

    void laterPalChunkReplacesTheEarlierPalette() {
        const QByteArray first = Bzip2(Bmp24(Picture(32, 16, 1)));
        const QByteArray second = Bzip2(Bmp24(Picture(96, 16, 2)));
        TMap map;
        QCOMPARE(
            ReadMapData(map, MapImage(THeader(),
                                      ChunkHeader(PalTag(), int32_t(first.size()), 1, 1) + first +
                                          ChunkHeader(PalTag(), int32_t(second.size())) + second)),
            0);
        // The second chunk states neither colour nor flag, and its zeros win: nothing of the first
        // palette is carried over.
        QCOMPARE(map.Palette()->Bitmap().size(), QSize(96, 16));
        QVERIFY(!map.Palette()->Transparent());
        QCOMPARE(map.Palette()->TransparentColor(), uint32_t(0));
    }

    void failingPalChunkAfterAGoodOneKeepsTheOpenMap() {
        const QByteArray good = Bzip2(Bmp24(Picture(32, 16)));
        TMap map;
        FillDistinctive(map);
        // The stated size 9 is the length of "not bzip2", so the chunk is well formed and its
        // content is what fails. The good palette before it must not reach the open map either.
        QCOMPARE(LoadError(map, MapImage(THeader(), ChunkHeader(PalTag(), int32_t(good.size())) +
                                                        good + ChunkHeader(PalTag(), 9) +
                                                        QByteArray("not bzip2"))),
                 QStringLiteral("bzip2"));
        VerifyDistinctive(map);
    }

    void loadedObjectsBelongToTheMapTheyWereReadInto() {
        THeader h;
        h.Width = 20;
        h.Objects = 1;
        TMap map;
        QCOMPARE(
            ReadMapData(map, MapImage(h, ObjectRecord(okTrigger, 1, 1, 2, 2) + EmptyLocChunk())),
            0);
        // The file is read into a separate map and then taken over, so the objects have to be
        // pointed at the new owner. A stale pointer would refer to a map that is gone.
        QCOMPARE(map.GetObject(0)->GetOwner(), &map);
        // Clamping reads the owner's size: the map that holds the object.
        map.GetObject(0)->SetXClamped(250);
        // The trigger is 2 wide in a map 20 wide, so the largest X is 20 - 2 = 18.
        QCOMPARE(map.GetObject(0)->X, 18);
    }

    void nameLengthByteAbove70GivesTheFirst70Characters() {
        THeader h;
        h.Name = QByteArray("n").repeated(70);
        // A different last character shows that the full field of 70 is read.
        h.Name[69] = 'Z';
        // The length byte claims more than the field holds; following it would run on into the
        // author.
        h.NameLength = 200;
        TMap map;
        QCOMPARE(ReadMapData(map, MapImage(h)), 0);
        QCOMPARE(map.Name().size(), 70);
        QVERIFY(map.Name().endsWith(QLatin1Char('Z')));
        QCOMPARE(map.Author(), QStringLiteral("tester"));
    }

    void textsAreSingleBytesLatin1() {
        THeader h;
        // One byte gives one character, so 0xE4 is U+00E4. Read as UTF-8 these bytes would be
        // invalid and lost on saving.
        h.Name = QByteArray("Karte \xE4\xF6\xFC \xFF");
        TMap map;
        QCOMPARE(ReadMapData(map, MapImage(h)), 0);
        QCOMPARE(map.Name(), QString::fromLatin1(h.Name));
        // The name starts at offset 6, behind four bytes of magic, the version and the length
        // byte.
        QCOMPARE(WriteMapData(map).mid(6, h.Name.size()), h.Name);
    }

    // --- short data: missing bytes read as zeros ---

    void missingBytesAfterTheHeaderReadAsZero() {
        THeader h;
        h.Width = 4;
        h.Height = 3;
        h.Objects = 2;
        // Six of twelve bricks, then nothing: the other bricks and both object
        // records read as zeros.
        const QByteArray data = h.Bytes() + Bricks(4, 3).left(6);
        TMap map;
        QCOMPARE(ReadMapData(map, data), 0);
        // Six bricks are the row y = 0 and two of the next, so (1, 1) is the last one present: 10
        // + 1 + 1 = 12.
        QCOMPARE(map.GetBrick(1, 1), uint8_t(12));
        QCOMPARE(map.GetBrick(2, 1), uint8_t(0));
        QCOMPARE(map.GetBrick(3, 2), uint8_t(0));
        // The header's count decides how many objects there are, even when their records are
        // missing.
        QCOMPARE(map.ObjectCount(), 2);
        QCOMPARE(map.GetObject(0)->Kind, uint8_t(0));
        QCOMPARE(map.LocationCount(), 0);
    }

    void cutLocationRecordReadsItsMissingBytesAsZero() {
        const QByteArray record = LocationRecord(5, 6, "abcdefgh");
        TMap map;
        // Four bytes come before the text, so 9 bytes leave "abcde". The length byte still says 8,
        // and three zero characters fill the gap.
        QCOMPARE(ReadMapData(map, MapImage(THeader(), ChunkHeader(LocTag(), 68) + record.left(9))),
                 0);
        QCOMPARE(map.LocationCount(), 1);
        QCOMPARE(map.GetLocation(0)->X, uint8_t(5));
        QCOMPARE(map.GetLocation(0)->Text(), QStringLiteral("abcde") + QString(3, QChar(0)));
    }

    void cutChunkHeaderEndsReading() {
        TMap map;
        // A chunk header is not filled up with zeros as a record is: with 10 of its 24 bytes left,
        // the reader takes the data as ended and still succeeds.
        QCOMPARE(ReadMapData(map, MapImage(THeader(), ChunkHeader(LocTag(), 68).left(10))), 0);
        QCOMPARE(map.LocationCount(), 0);
    }

    // --- demos ---

    void demoPalPayloadIsTheBitmapItself() {
        const QImage picture = Picture(64, 48, 4);
        // The demo is packed as a whole, so the palette chunk inside it holds the BMP unpacked and
        // its size field is the size of the BMP.
        const QByteArray bmp = Bmp24(picture);
        THeader h;
        h.Version = 5;
        TMap map;
        // The bytes after the location chunk have no known tag, so they end reading without an
        // error.
        QCOMPARE(ReadMapData(map, Demo(MapImage(h, ChunkHeader(PalTag(), int32_t(bmp.size())) +
                                                       bmp + ChunkHeader(LocTag(), 68) +
                                                       LocationRecord(1, 1, "in demo") +
                                                       QByteArray("\x01\x02 game data follows")))),
                 1);
        QVERIFY(map.HasPalette());
        QCOMPARE(map.Palette()->Bitmap().convertToFormat(QImage::Format_RGB32), picture);
        QCOMPARE(map.LocationCount(), 1);
    }

    void demoThroughAModuleFileFromDisk() {
        QCOMPARE(LoadModule(QStringLiteral(KESTREL_TEST_MODULES "/startup/NimboZIP.dll")), 1);
        QByteArray image =
            MapImage(THeader(), ChunkHeader(LocTag(), 68) + LocationRecord(2, 2, "xor demo"));
        // The test library undoes this XOR, so the loader gets the plain map image back.
        for (char& c : image)
            c = char(c ^ 0x5A);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rec.qdm"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("QZRDXOR!") + image);
        // LoadMapFile opens the path itself and would miss bytes still in this object's buffer.
        file.close();
        TMap map;
        QCOMPARE(LoadMapFile(map, path), 1);
        QCOMPARE(map.LocationCount(), 1);
        QCOMPARE(map.GetLocation(0)->Text(), QStringLiteral("xor demo"));
        // Back to the state of initTestCase, which the other tests of this class expect.
        UnloadModules();
        RegisterBuiltInModule();
    }

    void demoMapImagePastTheLimitThrowsAndLeavesTheMap() {
        // A location chunk that claims more than the limit, and zeros (which
        // compress well) to fill it: the map image itself would pass 64 MiB.
        const QByteArray demo =
            Demo(MapImage(THeader(), ChunkHeader(LocTag(), std::numeric_limits<int32_t>::max())) +
                 QByteArray(MaxDecodedSize, '\0'));
        // The file itself is small, so the refusal cannot come from its own size.
        QVERIFY(demo.size() < 1024 * 1024);
        TMap map;
        FillDistinctive(map);
        QVERIFY_THROWS_EXCEPTION(ETooLargeError, ReadMapData(map, demo));
        VerifyDistinctive(map);
    }

    void demoRecordingPastTheLimitOpensItsMap_data() {
        QTest::addColumn<QByteArray>("recording"); // what follows the map image
        // Map and recording together pass the limit, but the map is complete before that: zeros
        // are no known tag, so decoding can stop there and the rest does not count.
        QTest::newRow("zeros past 64 MiB") << QByteArray(MaxDecodedSize + 4096, '\0');
        // The unknown tag ends the map; the random bytes behind it hardly compress and need not be
        // decoded.
        QTest::newRow("an unknown chunk, then more")
            << ChunkHeader("\3rec", 16) + RandomBytes(1 << 20);
        QTest::newRow("nothing") << QByteArray();
    }
    void demoRecordingPastTheLimitOpensItsMap() {
        QFETCH(QByteArray, recording);
        THeader header;
        header.Name = "long demo";
        const QByteArray image =
            MapImage(header, ChunkHeader(LocTag(), 68) + LocationRecord(4, 5, "spot"));
        TMap map;
        // The answer is 1 in each row: what follows the map must neither fail the load nor change
        // it.
        QCOMPARE(ReadMapData(map, Demo(image + recording)), 1);
        QCOMPARE(map.Name(), QStringLiteral("long demo"));
        QCOMPARE(map.LocationCount(), 1);
        QCOMPARE(map.GetLocation(0)->Text(), QStringLiteral("spot"));
    }

    // --- files ---

    void fileThatCannotBeReadThrowsNamingFileAndReason_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // Part of the system's own error text.
        QTest::newRow("missing file") << "missing.mapa"
                                      << "No such file";
        QTest::newRow("a folder") << "folder.mapa"
                                  << "directory";
    }
    void fileThatCannotBeReadThrowsNamingFileAndReason() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // The folder is made for both rows; the "missing file" row does not use it.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.mapa")));
        TMap map;
        FillDistinctive(map);
        try {
            LoadMapFile(map, dir.filePath(name));
            // Reached only when nothing was thrown, and it ends the test as failed.
            QFAIL("no error");
        } catch (const EFileError& e) {
            // The full path is expected in the message, not just the file name.
            QVERIFY2(e.message().contains(dir.filePath(name)), qPrintable(e.message()));
            QVERIFY2(e.message().contains(reason, Qt::CaseInsensitive), qPrintable(e.message()));
        }
        VerifyDistinctive(map);
    }

    void loadMapFileReadsWhatSaveMapFileWrote() {
        TMap map;
        map.SetName(QStringLiteral("disk"));
        map.SetBrick(0, 0, 200);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("disk.mapa"));
        SaveMapFile(map, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file on disk is exactly what WriteMapData gives, with nothing added by saving.
        QCOMPARE(file.readAll(), WriteMapData(map));
        TMap back;
        QCOMPARE(LoadMapFile(back, path), 0);
        QCOMPARE(back.Name(), QStringLiteral("disk"));
        QCOMPARE(back.GetBrick(0, 0), uint8_t(200));
    }

    // --- the writer ---

    void newMapSavesAs778Bytes() {
        TMap map;
        const QByteArray data = WriteMapData(map);
        // 154 for the header, 20 x 30 = 600 bricks and 24 for the empty location chunk.
        QCOMPARE(data.size(), 778);
        THeader h;
        h.Name = "test map";
        h.Author = "unnamed";
        h.Width = 20;
        h.Height = 30;
        h.Background = 0;
        QCOMPARE(data, h.Bytes() + QByteArray(600, '\0') + EmptyLocChunk());
        QBuffer device;
        device.open(QIODevice::WriteOnly);
        // Writing to a device and writing to a byte array have to agree.
        WriteMapToDevice(map, device);
        QCOMPARE(device.data(), data);
    }

    void writerLaysOutObjectsAndLocationsAsTheFileDoes() {
        TMap map;
        map.Resize(2, 2);
        TObjectRecord r;
        r.X = 1;
        r.Y = 0;
        r.W2 = 9;
        r.Kind = okTeleport;
        map.AddObject()->FromRecord(r);
        TLocation* l = map.AddLocation();
        l->SetX(1);
        l->SetY(1);
        l->SetText(QStringLiteral("here"));
        const QByteArray data = WriteMapData(map);
        // Offset 151 holds the number of objects in one byte.
        QCOMPARE(uint8_t(data[151]), uint8_t(1));
        // Four bricks follow the header, so the 24-byte object record starts at 158.
        QCOMPARE(data.mid(154 + 4, 24), ObjectRecord(okTeleport, 1, 0, 0, 9));
        // Without a palette the location chunk starts at 182. mid() takes everything to the end,
        // so trailing bytes would fail the comparison too.
        QCOMPARE(data.mid(154 + 4 + 24), ChunkHeader(LocTag(), 68) + LocationRecord(1, 1, "here"));
    }

    void writerStoresThePaletteChunkBeforeTheLocations() {
        TMap map;
        map.Resize(3, 2);
        const QImage picture = Picture(128, 48);
        map.SetPalette(picture);
        map.Palette()->SetTransparentColor(0x00102030);
        map.Palette()->SetTransparent(true);
        // The picture has 4 x 3 = 12 tiles; a smaller count shows that the count in use is written
        // and not the capacity.
        map.Palette()->SetTileCount(7);
        map.AddLocation()->SetText(QStringLiteral("x"));
        const QByteArray data = WriteMapData(map);
        // Two bytes, low byte first.
        QCOMPARE(uint16_t(uint8_t(data[152]) | uint8_t(data[153]) << 8), uint16_t(7));
        const QByteArray chunk = data.mid(154 + 6, 24);
        QCOMPARE(chunk.left(4), PalTag());
        // Three bytes of the size are enough for a payload below 16 MiB, which this picture stays
        // well under.
        const int size = int(uint8_t(chunk[4]) | uint8_t(chunk[5]) << 8 | uint8_t(chunk[6]) << 16);
        QCOMPARE(chunk.mid(8, 11), QByteArray(11, '\0'));
        // The colour 0x00102030 is stored low byte first in bytes 19 to 22, and the transparency
        // flag is byte 23.
        QCOMPARE(chunk.mid(19, 5), QByteArray("\x30\x20\x10\x00\x01", 5));
        const QByteArray packed = data.mid(154 + 6 + 24, size);
        QVERIFY(packed.startsWith("BZh9"));
        // The payload is a complete BMP file, readable by any BMP reader.
        QByteArray bmp(8 * 1024 * 1024, '\0');
        auto bmpSize = unsigned(bmp.size());
        QCOMPARE(BZ2_bzBuffToBuffDecompress(bmp.data(), &bmpSize,
                                            const_cast<char*>(packed.constData()),
                                            unsigned(packed.size()), 0, 0),
                 BZ_OK);
        bmp.resize(int(bmpSize));
        QVERIFY(bmp.startsWith("BM"));
        // The size field at offset 2 of a BMP file has to match the real length, as strict readers
        // check it.
        QCOMPARE(qFromLittleEndian<quint32>(bmp.constData() + 2), quint32(bmp.size()));
        QCOMPARE(QImage::fromData(bmp, "BMP").convertToFormat(QImage::Format_RGB32), picture);
        // The location chunk follows the payload at once, without padding.
        QCOMPARE(data.mid(154 + 6 + 24 + size),
                 ChunkHeader(LocTag(), 68) + LocationRecord(0, 0, "x"));
    }

    void storedPaletteCount_data() {
        QTest::addColumn<bool>("withPalette");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("written");
        // A map may state a count without having a palette. The count is kept, so that saving does
        // not alter the header.
        QTest::newRow("no palette writes the stored count") << false << 7 << 7;
        QTest::newRow("no palette, stored 0") << false << 0 << 0;
        // The 64 x 32 picture has 2 x 2 tiles, and that count replaces the stored 7.
        QTest::newRow("a palette writes its tile count") << true << 7 << 4;
    }
    void storedPaletteCount() {
        QFETCH(bool, withPalette);
        QFETCH(int, stored);
        QFETCH(int, written);
        THeader h;
        h.PaletteCount = uint16_t(stored);
        TMap map;
        QCOMPARE(ReadMapData(map, MapImage(h)), 0);
        QCOMPARE(map.StoredPaletteCount, uint16_t(stored));
        if (withPalette)
            map.SetPalette(Picture(64, 32)); // capacity 4
        const QByteArray data = WriteMapData(map);
        QCOMPARE(int(uint8_t(data[152]) | uint8_t(data[153]) << 8), written);
        TMap back;
        QCOMPARE(ReadMapData(back, data), 0);
        // The count has to survive a further load, whichever of the two sources it came from.
        QCOMPARE(back.StoredPaletteCount, uint16_t(written));
    }

    void writerAlwaysWritesVersion3AndQmap() {
        THeader h;
        h.Version = 6;
        TMap map;
        // A version 6 demo can be read, but what is saved is a plain map.
        QCOMPARE(ReadMapData(map, Demo(MapImage(h))), 1);
        const QByteArray data = WriteMapData(map);
        // The fifth byte is the version.
        QCOMPARE(data.left(5), QByteArray("QMAP\x03"));
    }

    void moreThan255ObjectsAreRefused_data() {
        QTest::addColumn<int>("objects");
        QTest::addColumn<bool>("refused");
        QTest::newRow("255 objects") << 255 << false;
        // The count has one byte in the file; 256 would wrap to 0 and the objects would be lost on
        // loading.
        QTest::newRow("256 objects") << 256 << true;
        QTest::newRow("300 objects") << 300 << true;
    }
    void moreThan255ObjectsAreRefused() {
        QFETCH(int, objects);
        QFETCH(bool, refused);
        TMap map;
        for (int i = 0; i < objects; ++i)
            map.AddObject()->FromRecord(DefaultRecord(okButton));
        QBuffer device;
        device.open(QIODevice::WriteOnly);
        if (!refused) {
            WriteMapToDevice(map, device);
            QCOMPARE(uint8_t(device.data()[151]), uint8_t(255));
            return;
        }
        try {
            WriteMapToDevice(map, device);
            QFAIL("no error");
        } catch (const EMapLimitError& e) {
            // The message names the real number of objects, for example 300.
            QCOMPARE(e.message(),
                     QStringLiteral("The map holds %1 objects; a map file stores at most 255.")
                         .arg(objects));
        }
        // The check comes before the first write, so a refused save leaves no partial file on the
        // device.
        QCOMPARE(device.size(), 0);
    }

    void emptyPaletteRoundTripsAsAnEmptyPalette() {
        TMap map;
        // A palette without a picture is something other than no palette, and the file has to keep
        // the two apart.
        map.SetPalette();
        TMap back;
        QCOMPARE(ReadMapData(back, WriteMapData(map)), 0);
        QVERIFY(back.HasPalette());
        QVERIFY(back.Palette()->Bitmap().isNull());
    }

    void roundTripKeepsEverything_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("tileCount");
        // A null picture means that the row sets no palette.
        QTest::newRow("no palette") << QImage() << 0;
        // A picture of 256 x 128 has 8 x 8 = 64 tiles; 20 is above 3 and so comes back as it was.
        QTest::newRow("palette, count from the header") << Picture(256, 128) << 20;
        // 3 is not trusted on loading, so the capacity of 64 comes back instead.
        QTest::newRow("palette, count 3 comes back as capacity") << Picture(256, 128) << 3;
        QImage indexed = Picture(64, 16).convertToFormat(QImage::Format_Indexed8);
        QTest::newRow("indexed palette picture") << indexed << 4;
    }
    void roundTripKeepsEverything() {
        QFETCH(QImage, picture);
        QFETCH(int, tileCount);
        TMap map;
        map.SetName(QStringLiteral("Round \xE9 trip"));
        // 70 characters fill the author field completely.
        map.SetAuthor(QString(70, QLatin1Char('a')));
        map.Background = 4;
        map.ReservedByte = 0x7E;
        map.Resize(33, 41);
        map.Bricks().FillSequence(5);
        const int kinds[] = {okTrigger, okButton, okDoor, okAreaPush, okTeleport};
        for (int i = 0; i < 5; ++i) {
            TObjectRecord r = DefaultRecord(kinds[i]);
            r.X = uint16_t(i * 3);
            r.Y = uint16_t(i);
            map.AddObject()->FromRecord(r);
        }
        for (int i = 0; i < 4; ++i) {
            TLocation* l = map.AddLocation();
            l->SetX(i);
            // Y runs from 40 down to 37; with a height of 41, 40 is the last row.
            l->SetY(40 - i);
            // The texts grow from 11 to 44 characters, so different length bytes are written.
            l->SetText(QStringLiteral("location %1 ").arg(i).repeated(i + 1));
        }
        if (!picture.isNull()) {
            map.SetPalette(picture);
            map.Palette()->SetTransparent(true);
            map.Palette()->SetTransparentColor(0x00FF00FF);
            // Set after SetPalette, since the count belongs to the palette made there.
            map.Palette()->SetTileCount(tileCount);
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("round.mapa"));
        SaveMapFile(map, path);
        TMap back;
        QCOMPARE(LoadMapFile(back, path), 0);

        QCOMPARE(back.Name(), map.Name());
        QCOMPARE(back.Author(), map.Author());
        QCOMPARE(back.Background, map.Background);
        QCOMPARE(back.ReservedByte, map.ReservedByte);
        QVERIFY(back.Bricks() == map.Bricks());
        // Reading sorts the objects, so the original has to be sorted as well before the two are
        // compared by index.
        map.SortObjects();
        QCOMPARE(back.ObjectCount(), map.ObjectCount());
        for (int i = 0; i < map.ObjectCount(); ++i)
            QCOMPARE(CompareObjects(*back.GetObject(i), *map.GetObject(i)), 0);
        // Equal areas and ranks have no order of their own: compare as sets.
        QList<QByteArray> want, got;
        for (int i = 0; i < map.ObjectCount(); ++i) {
            // Raw record bytes cover the fields that the comparison by area and rank leaves out.
            const TObjectRecord a = map.GetObject(i)->ToRecord(), b = back.GetObject(i)->ToRecord();
            want.append(QByteArray(reinterpret_cast<const char*>(&a), sizeof(a)));
            got.append(QByteArray(reinterpret_cast<const char*>(&b), sizeof(b)));
        }
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        QCOMPARE(got, want);
        QCOMPARE(back.LocationCount(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(back.GetLocation(i)->X, map.GetLocation(i)->X);
            QCOMPARE(back.GetLocation(i)->Y, map.GetLocation(i)->Y);
            QCOMPARE(back.GetLocation(i)->Text(), map.GetLocation(i)->Text());
        }
        QCOMPARE(back.HasPalette(), map.HasPalette());
        if (map.HasPalette()) {
            const TBrickPalette& p = *back.Palette();
            // An indexed picture may come back in another format; what counts is the colour of the
            // pixels.
            QCOMPARE(p.Bitmap().convertToFormat(QImage::Format_RGB32),
                     picture.convertToFormat(QImage::Format_RGB32));
            QVERIFY(p.Transparent());
            QCOMPARE(p.TransparentColor(), uint32_t(0x00FF00FF));
            // The loading rule again: counts above 3 are kept, 3 becomes the capacity.
            QCOMPARE(p.TileCount(), tileCount > 3 ? tileCount : p.TileCapacity());
        }
    }

    // --- what is read at all ---

    void onlyRegularFilesWithinTheBoundAreRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fifo") << "fifo"
                              << "Not a regular file";
        QTest::newRow("device node") << "device node"
                                     << "Not a regular file";
        QTest::newRow("link to a device") << "link to a device"
                                          << "Not a regular file";
        QTest::newRow("folder") << "folder"
                                << "directory";
        // The message states the bound, which is what MaxMapFileSize stands for here.
        QTest::newRow("map past the size bound") << "map past the size bound"
                                                 << "at most 256 MiB";
    }
    void onlyRegularFilesWithinTheBoundAreRead() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("node.mapa"));
        // Making a device node needs root, so that row is skipped for an ordinary user while the
        // link to a device still runs.
        if (!MakeNode(kind, path))
            QSKIP("the system does not let this test make the node");
        TMap map;
        FillDistinctive(map);
        // A FIFO opened for reading would block here for good.
        try {
            LoadMapFile(map, path);
            QFAIL("no error");
        } catch (const EKestrelError& e) {
            // The message shows the path with the separators of the platform.
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(path)), qPrintable(e.message()));
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
        VerifyDistinctive(map);
    }

    void linkToAMapFileIsRead() {
        QTemporaryDir dir;
        TMap saved;
        saved.SetName(QStringLiteral("linked"));
        SaveMapFile(saved, dir.filePath(QStringLiteral("real.mapa")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("real.mapa")),
                            dir.filePath(QStringLiteral("link.mapa"))));
        TMap map;
        // What counts is where a link leads: a regular file is read, while a link to a device is
        // refused above.
        QCOMPARE(LoadMapFile(map, dir.filePath(QStringLiteral("link.mapa"))), 0);
        QCOMPARE(map.Name(), QStringLiteral("linked"));
    }

    // --- the palette chunks of one file share one decoding budget ---

    void paletteChunksDecodeWithinOneBudget_data() {
        QTest::addColumn<int>("chunks");
        QTest::addColumn<bool>("topDown");
        QTest::addColumn<bool>("accepted");
        // Each picture is 8192 x 4200 pixels: one fits the budget of
        // 64 Mi pixels, two together do not. A top-down bitmap stores its
        // height negative and counts the same.
        QTest::newRow("one large picture") << 1 << false << true;
        // One picture has 8192 * 4200 = 34,406,400 pixels and two have 68,812,800, just over the
        // 67,108,864 allowed.
        QTest::newRow("two large pictures") << 2 << false << false;
        // Repeating the same bytes does not make them free: each chunk is charged to the budget
        // again.
        QTest::newRow("a hundred repeats of one chunk") << 100 << false << false;
        QTest::newRow("one large top-down picture") << 1 << true << true;
        QTest::newRow("two large top-down pictures") << 2 << true << false;
    }
    void paletteChunksDecodeWithinOneBudget() {
        QFETCH(int, chunks);
        QFETCH(bool, topDown);
        QFETCH(bool, accepted);
        // One bit per pixel makes about 4.3 MB per picture, so two stay far below the 64 MiB byte
        // limit and the pixel budget is what refuses them. Static, so the rows share the built and
        // packed bitmaps.
        static const QByteArray bottomUp = BmpIndexed(8192, 4200, 1, 2);
        static const QByteArray packed = Bzip2(bottomUp);
        static const QByteArray packedTopDown = [] {
            QByteArray bmp = bottomUp;
            // A negative height marks rows stored from the top. Counted with its sign it would
            // lower the sum and let a second picture through.
            qToLittleEndian(int32_t(-4200), bmp.data() + 22); // biHeight
            return Bzip2(bmp);
        }();
        const QByteArray& picture = topDown ? packedTopDown : packed;
        QByteArray rest;
        for (int i = 0; i < chunks; ++i)
            rest += ChunkHeader(PalTag(), int32_t(picture.size())) + picture;
        // The palette chunks stand in one file, since the budget is shared by the chunks of a
        // single read.
        const QByteArray file = MapImage(THeader(), rest + EmptyLocChunk());
        TMap map;
        FillDistinctive(map);
        if (accepted) {
            QCOMPARE(ReadMapData(map, file), 0);
            QCOMPARE(map.Palette()->Bitmap().size(), QSize(8192, 4200));
        } else {
            // The first picture fits and the second does not; the first must not be kept.
            QVERIFY_THROWS_EXCEPTION(ETooLargeError, ReadMapData(map, file));
            VerifyDistinctive(map);
        }
    }

    // --- saves are reproducible ---

    void objectsEqualInBothKeysKeepTheirOrder_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("3 buttons") << 3;
        QTest::newRow("40 buttons") << 40;
        // 255 is the most a file can hold. An unstable sort often leaves short lists in order, so
        // the larger counts are the ones that would show it.
        QTest::newRow("255 buttons") << 255;
    }
    void objectsEqualInBothKeysKeepTheirOrder() {
        QFETCH(int, count);
        TMap map;
        map.Resize(20, 20);
        // Equal area and rank, told apart by their position only.
        for (int i = 0; i < count; ++i) {
            TObjectRecord record = DefaultRecord(okButton);
            // Twenty to a row: object 47 stands at X 7, Y 2, and no two share a place.
            record.X = uint16_t(i % 20);
            record.Y = uint16_t(i / 20);
            map.AddObject()->FromRecord(record);
        }
        const QByteArray inOrder = WriteMapData(map);
        TMap read;
        QCOMPARE(ReadMapData(read, inOrder), 0);
        const QByteArray saved = WriteMapData(read);
        // Reading sorts by area and then rank, which are equal here. If ties could swap, opening
        // and saving would change the file without an edit.
        QCOMPARE(saved, inOrder);
        TMap again;
        QCOMPARE(ReadMapData(again, saved), 0);
        // A second trip has to give the same bytes again.
        QCOMPARE(WriteMapData(again), saved);
    }

    // --- the palette bitmap keeps its form ---

    void paletteBitmapIsSavedAsItWasRead_data() {
        QTest::addColumn<QByteArray>("bmp");
        QTest::newRow("8 bits, 16 colours") << BmpIndexed(64, 32, 8, 16);
        QTest::newRow("8 bits, 256 colours") << BmpIndexed(64, 32, 8, 256);
        QTest::newRow("4 bits, 16 colours") << BmpIndexed(64, 32, 4, 16);
        QTest::newRow("1 bit, 2 colours") << BmpIndexed(64, 32, 1, 2);
        QTest::newRow("24 bits") << Bmp24(Picture(64, 32));
        QTest::newRow("32 bits with alpha") << Bmp32(64, 32);
    }
    void paletteBitmapIsSavedAsItWasRead() {
        QFETCH(QByteArray, bmp);
        // Packed by the fixture, so the file does not depend on the writer under test.
        const QByteArray packed = Bzip2(bmp);
        THeader header;
        header.PaletteCount = 4; // what the writer puts there: the 2 x 2 tiles in use
        const QByteArray file =
            MapImage(header, ChunkHeader(PalTag(), int32_t(packed.size()), 0x00FF00FF, 1) + packed +
                                 EmptyLocChunk());
        TMap map;
        QCOMPARE(ReadMapData(map, file), 0);
        const QByteArray saved = WriteMapData(map);
        // Compared as bytes: bit depth, colour table and alpha have to survive, which comparing
        // pixels alone would not show.
        QCOMPARE(SavedPaletteBitmap(saved, 4, 3, 0), bmp);
        // The whole file matches as well, so the coder has to pack the same bitmap into the same
        // stream as the fixture.
        QCOMPARE(saved, file);
        TMap again;
        QCOMPARE(ReadMapData(again, saved), 0);
        QCOMPARE(WriteMapData(again), saved);
    }

    void demoPaletteBitmapIsSavedAsItWasRead() {
        const QByteArray bmp = BmpIndexed(64, 32, 8, 16);
        TMap map;
        QCOMPARE(
            ReadMapData(map, Demo(MapImage(THeader(), ChunkHeader(PalTag(), int32_t(bmp.size())) +
                                                          bmp + EmptyLocChunk()))),
            1);
        // The demo held this BMP unpacked and the map stores it packed; unpacking has to give the
        // original bytes.
        QCOMPARE(SavedPaletteBitmap(WriteMapData(map), 4, 3, 0), bmp);
    }

    void pictureWithoutAFileIsEncoded() {
        TMap map;
        // Set from a picture in memory, so there are no file bytes to keep and the writer has to
        // encode a BMP.
        map.SetPalette(Picture(64, 32));
        QImage back;
        // A new map is 20 x 30, which is what places the palette chunk at 154 + 600 = 754.
        QVERIFY(back.loadFromData(SavedPaletteBitmap(WriteMapData(map), 20, 30, 0), "BMP"));
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), Picture(64, 32));
    }

    void savedBytesAreStableAcrossARoundTrip() {
        TMap map;
        map.Resize(10, 12);
        map.Bricks().FillSequence(100);
        map.AddObject()->FromRecord(DefaultRecord(okDoor));
        map.AddLocation()->SetText(QStringLiteral("stable"));
        map.SetPalette(Picture(96, 32));
        // 96 x 32 has 3 x 2 = 6 tiles; 5 is below that but above 3, so it survives loading.
        map.Palette()->SetTileCount(5);
        const QByteArray first = WriteMapData(map);
        TMap back;
        QCOMPARE(ReadMapData(back, first), 0);
        // The first save encodes the picture and the second starts from the bitmap that was read.
        // Both have to give the same file.
        QCOMPARE(WriteMapData(back), first);
    }
};

QTEST_GUILESS_MAIN(TestMapFile)
#include "tst_MapFile.moc"
