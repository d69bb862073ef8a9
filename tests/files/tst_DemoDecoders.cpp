// The module registry: the built-in bzip2 module, module files loaded by
// absolute path (real shared libraries built beside the tests), and
// DecompressById over both.
#include "DemoDecoders.h"
#include "MapFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;

namespace {

// Checks the process-wide registry of decoder modules and the decoding that picks a module by the
// first eight bytes of the source. init() puts the registry back to the built-in module, tests add
// libraries with LoadModule, and Decode runs DecompressById and gathers its verdict, its limit
// flag and the output. Because the registry is global, modules loaded by one test would shift the
// indices of the next without that reset. Counts and indices show what is registered; IsMapped
// shows whether a library is really in the process.
const QString Modules = QStringLiteral(KESTREL_TEST_MODULES);

QString ModulePath(const char* relative) {
    return Modules + QLatin1Char('/') + QLatin1String(relative);
}

// Whether the process has the file mapped, i.e. it is still loaded.
bool IsMapped(const QString& path) {
    // Linux lists the files mapped into the process here, with their paths.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    // The kernel lists resolved paths, so a link is looked up by its target. A missing file has an
    // empty canonical path, which is found in any text, so ask only about files that exist.
    return maps.readAll().contains(QFileInfo(path).canonicalFilePath().toLocal8Bit());
}

// XOR with one value undoes itself: 'A' is 0x41, becomes 0x1B, and 0x1B ^ 0x5A is 0x41 again. The
// test libraries apply the same step, so this builds their input from the wanted output.
QByteArray Xored(QByteArray data) {
    for (char& c : data)
        c = char(c ^ 0x5A);
    return data;
}

// One DecompressById call: its return value, the flag it sets when the limit stops it, and the
// whole destination including bytes that were there before.
struct TResult {
    bool Done = false;
    bool TooLarge = false;
    QByteArray Output;
};

TResult Decode(const QByteArray& source, qint64 limit = MaxDecodedSize,
               const QByteArray& before = QByteArray()) {
    QBuffer in;
    in.setData(source);
    in.open(QIODevice::ReadOnly);
    TResult result;
    result.Output = before;
    QBuffer out(&result.Output);
    out.open(QIODevice::WriteOnly);
    // Output has to go behind `before`; opening the buffer leaves the position at 0.
    out.seek(before.size());
    result.Done = DecompressById(in, out, limit, &result.TooLarge);
    return result;
}

} // namespace

class TestDemoDecoders : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row. The built-in module takes index 0, so the first
    // file loaded gets index 1.
    void init() { RegisterBuiltInModule(); }
    void cleanupTestCase() { UnloadModules(); }

    void builtInModuleIsTheOnlyEntryAfterRegistering() {
        // Loaded first, so that registering again has something to drop.
        QCOMPARE(LoadModule(ModulePath("startup/NimboZIP.dll")), 1);
        RegisterBuiltInModule();
        QCOMPARE(ModuleCount(), 1);
        const TDecoderModule& m = Module(0);
        QVERIFY(m.FileName.isEmpty());
        // The built-in module is part of the program and so has neither a library handle nor a
        // file name.
        QVERIFY(!m.Handle);
        QVERIFY(m.Options.isEmpty());
        QCOMPARE(QByteArray(m.Info->Signature), QByteArray(DecoderModuleSignature));
        QCOMPARE(QByteArray(m.Info->Name), QByteArray("BZIP"));
        QCOMPARE(QByteArray(m.Info->Reserved), QByteArray(""));
        QCOMPARE(m.Info->Value1, 209);
        QCOMPARE(m.Info->Value2, 209);
        // The identifier is taken by its length of 8, not as a zero-terminated text.
        QCOMPARE(QByteArray(m.Info->Id, 8), QByteArray("QZRDEMO-"));
        // Dropping the entry has to release its library too, not merely forget it.
        QVERIFY(!IsMapped(ModulePath("startup/NimboZIP.dll")));
    }

    void builtInModuleDecodesQzrDemoAndBzip2() {
        const QByteArray data = QByteArray("a decoded map image ").repeated(300);
        // The bytes "keep" stand before the write position and must still be there afterwards.
        const TResult r = Decode(Fixture::Demo(data), MaxDecodedSize, "keep");
        QVERIFY(r.Done);
        QVERIFY(!r.TooLarge);
        QCOMPARE(r.Output, QByteArray("keep") + data);
    }

    void unknownIdentifierGivesFalseAndLeavesTheDestinationUntouched_data() {
        QTest::addColumn<QByteArray>("source");
        // A valid stream follows the wrong identifiers, so a refusal can only come from the
        // identifier.
        const QByteArray stream = Fixture::Bzip2("map image");
        QTest::newRow("first byte differs") << QByteArray("RZRDEMO-") + stream;
        QTest::newRow("last byte differs") << QByteArray("QZRDEMO_") + stream;
        QTest::newRow("lower case") << QByteArray("qzrdemo-") + stream;
        // Seven bytes: there is no full identifier to compare.
        QTest::newRow("shorter than an identifier") << QByteArray("QZRDEMO");
        QTest::newRow("empty") << QByteArray();
    }
    void unknownIdentifierGivesFalseAndLeavesTheDestinationUntouched() {
        QFETCH(QByteArray, source);
        const TResult r = Decode(source, MaxDecodedSize, "untouched");
        QVERIFY(!r.Done);
        // The refusal comes before the first write; a failure in the middle of a stream keeps its
        // bytes instead.
        QCOMPARE(r.Output, QByteArray("untouched"));
    }

    void cutStreamGivesFalseAndKeepsTheBytesDecodedSoFar() {
        const QByteArray data = Fixture::RandomBytes(2'000'000, 5);
        const QByteArray demo = Fixture::Demo(data);
        // About 1,500,000 of some 2,000,000 packed bytes remain, so the first 900,000-byte block
        // decodes and the second is cut.
        const TResult r = Decode(demo.left(demo.size() * 3 / 4));
        QVERIFY(!r.Done);
        // Tells a damaged stream from one stopped by the limit, as both return false.
        QVERIFY(!r.TooLarge);
        QVERIFY(r.Output.size() > 800'000);
        QCOMPARE(r.Output, data.left(r.Output.size()));
    }

    void outputPastTheLimitFailsAndIsReported_data() {
        QTest::addColumn<bool>("builtIn");
        QTest::newRow("built-in module") << true;
        QTest::newRow("module file") << false;
    }
    void outputPastTheLimitFailsAndIsReported() {
        QFETCH(bool, builtIn);
        // Loaded for both rows; the identifier in the source then decides which module runs.
        QCOMPARE(LoadModule(ModulePath("startup/NimboZIP.dll")), 1);
        const QByteArray data(20'000, 'q');
        const QByteArray source =
            builtIn ? Fixture::Demo(data) : QByteArray("QZRDXOR!") + Xored(data);
        const TResult small = Decode(source, 1000);
        QVERIFY(!small.Done);
        QVERIFY(small.TooLarge);
        // A module file is held to the limit like the built-in decoder, even though the call
        // fails.
        QVERIFY(small.Output.size() <= 1000);
        // A limit of exactly the 20,000 decoded bytes passes, so the limit is inclusive.
        const TResult exact = Decode(source, data.size());
        QVERIFY(exact.Done);
        QVERIFY(!exact.TooLarge);
        QCOMPARE(exact.Output, data);
    }

    void loadModuleAcceptsOnlyUsableModuleFiles_data() {
        QTest::addColumn<QString>("file");
        // 1 is the slot after the built-in module, -1 means refused.
        QTest::addColumn<int>("index");
        QTest::newRow("good module") << ModulePath("startup/NimboZIP.dll") << 1;
        // The row below is a library that has to be released again once it is found unusable,
        // which the test checks in the process map.
        QTest::newRow("another signature") << ModulePath("other/NimboSignature.dll") << -1;
        QTest::newRow("no CompressMem entry point")
            << ModulePath("other/NimboNoCompressMem.dll") << -1;
        QTest::newRow("no GetNimboArcModuleInfo") << ModulePath("other/NimboNoInfo.dll") << -1;
        QTest::newRow("missing file") << ModulePath("other/NimboMissing.dll") << -1;
        QTest::newRow("not a library") << QStringLiteral(__FILE__) << -1;
        QTest::newRow("relative name") << QStringLiteral("NimboZIP.dll") << -1;
        QTest::newRow("folder") << Modules << -1;
    }
    void loadModuleAcceptsOnlyUsableModuleFiles() {
        QFETCH(QString, file);
        QFETCH(int, index);
        QCOMPARE(LoadModule(file), index);
        // A refusal leaves the built-in module alone (1); index 1 makes two entries.
        QCOMPARE(ModuleCount(), index < 0 ? 1 : index + 1);
        // Missing files are left out because IsMapped cannot answer for them. For the folder row
        // its path would match any library still mapped from below it.
        if (index < 0 && QFileInfo::exists(file))
            QVERIFY(!IsMapped(file));
    }

    void relativeNameIsNotLookedUpInTheWorkingFolder() {
        const QString previous = QDir::currentPath();
        // The name now exists relative to the working folder, so only the rule about absolute
        // paths can refuse it.
        QVERIFY(QDir::setCurrent(Modules + QStringLiteral("/startup")));
        const int index = LoadModule(QStringLiteral("NimboZIP.dll"));
        // Restored before the comparisons: a failing QCOMPARE returns at once and would leave
        // later tests in the wrong folder.
        QDir::setCurrent(previous);
        QCOMPARE(index, -1);
        QCOMPARE(ModuleCount(), 1);
    }

    void goodModuleRecordHoldsItsFileEntryPointsAndOptions() {
        const QString file = ModulePath("startup/NimboZIP.dll");
        QCOMPARE(LoadModule(file), 1);
        const TDecoderModule& m = Module(1);
        // The record keeps the absolute path of the file.
        QCOMPARE(m.FileName, QFileInfo(file).absoluteFilePath());
        QVERIFY(m.Handle);
        // A usable module has its four entry points resolved.
        QVERIFY(m.SetOptions && m.Compress && m.CompressMem && m.Decompress);
        QCOMPARE(QByteArray(m.Info->Name), QByteArray("Test module"));
        QCOMPARE(m.Options, QStringList({QStringLiteral("level=1"), QStringLiteral("fast")}));
        QVERIFY(IsMapped(file));
    }

    // `index` is the entry that already owns the identifier: 0 for the built-in module, 1 for the
    // library loaded first.
    void repeatedIdentifierReturnsTheExistingIndexAndUnloadsTheFile_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("index");
        QTest::newRow("repeats the built-in module") << ModulePath("startup/NimboPPM.dll") << 0;
        QTest::newRow("repeats a loaded module") << ModulePath("other/NimboXorAgain.dll") << 1;
    }
    void repeatedIdentifierReturnsTheExistingIndexAndUnloadsTheFile() {
        QFETCH(QString, file);
        QFETCH(int, index);
        QCOMPARE(LoadModule(ModulePath("startup/NimboZIP.dll")), 1);
        QCOMPARE(LoadModule(file), index);
        QCOMPARE(ModuleCount(), 2);
        // The file that came second goes and the first stays mapped; releasing the wrong handle
        // would leave the registry with dangling entry points.
        QVERIFY(!IsMapped(file));
        QVERIFY(IsMapped(ModulePath("startup/NimboZIP.dll")));
    }

    void moduleFileLoadedAgainKeepsItsIndexAndStaysLoaded_data() {
        QTest::addColumn<bool>("throughALink");
        QTest::newRow("same path") << false;
        QTest::newRow("a link to the file") << true;
    }
    void moduleFileLoadedAgainKeepsItsIndexAndStaysLoaded() {
        QFETCH(bool, throughALink);
        const QString file = ModulePath("startup/NimboZIP.dll");
        QTemporaryDir dir;
        // A link has another path but leads to the same library. The system loader counts such
        // loads, so the extra one must be given back without unloading the registered module.
        const QString again = throughALink ? dir.filePath(QStringLiteral("NimboLink.dll")) : file;
        if (throughALink)
            QVERIFY(QFile::link(file, again));
        QCOMPARE(LoadModule(file), 1);
        QCOMPARE(LoadModule(again), 1);
        QCOMPARE(ModuleCount(), 2);
        QVERIFY(IsMapped(file));
        // The registered module still runs on a loaded library.
        const QByteArray data = Fixture::RandomBytes(1000, 3);
        // Decoding calls through the stored entry points, which would crash or fail had the
        // library gone.
        const TResult r = Decode(QByteArray("QZRDXOR!") + Xored(data));
        QVERIFY(r.Done);
        QCOMPARE(r.Output, data);
    }

    void decodingStopsOnceTheDestinationIsSatisfied_data() {
        QTest::addColumn<QString>("module"); // empty: the built-in one
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("enough");
        // 1 MiB of random bytes, far more than the 100 that the test asks for.
        const QByteArray data = Fixture::RandomBytes(1 << 20, 5);
        QTest::newRow("built-in module")
            << QString() << QByteArray("QZRDEMO-") + Fixture::Bzip2(data) << 100;
        // It reports a failure after its first write; the destination had
        // all it needed by then.
        QTest::newRow("module failing afterwards")
            << ModulePath("other/NimboFails.dll")
            << QByteArray("QZRDFAIL") + Xored(data.left(60000)) << 100;
    }
    void decodingStopsOnceTheDestinationIsSatisfied() {
        QFETCH(QString, module);
        QFETCH(QByteArray, source);
        QFETCH(int, enough);
        if (!module.isEmpty())
            QCOMPARE(LoadModule(module), 1);
        QBuffer in;
        in.setData(source);
        in.open(QIODevice::ReadOnly);
        QByteArray output;
        QBuffer out(&output);
        out.open(QIODevice::WriteOnly);
        bool tooLarge = false;
        // The last argument is asked while decoding whether the destination has enough. Once it
        // says yes, the call counts as a success even when the module itself then reports failure.
        QVERIFY(DecompressById(in, out, MaxDecodedSize, &tooLarge,
                               [&output, enough] { return output.size() >= enough; }));
        QVERIFY(!tooLarge);
        QVERIFY(output.size() >= enough);
        // The question is put between writes, so the output may overshoot 100 bytes by a piece,
        // but it must stay well below the full data.
        QVERIFY2(output.size() <= 65536, qPrintable(QString::number(output.size())));
    }

    void moduleFileDecodesItsIdentifier() {
        QCOMPARE(LoadModule(ModulePath("startup/NimboZIP.dll")), 1);
        const QByteArray data = Fixture::RandomBytes(30'000, 9);
        const TResult r = Decode(QByteArray("QZRDXOR!") + Xored(data), MaxDecodedSize, "pre");
        QVERIFY(r.Done);
        QCOMPARE(r.Output, QByteArray("pre") + data);
    }

    void moduleReportingFailureGivesFalseAndKeepsItsBytes() {
        QCOMPARE(LoadModule(ModulePath("other/NimboFails.dll")), 1);
        const QByteArray data("0123456789abcdefghij");
        // The same module without a stop condition: here its failure counts.
        const TResult r = Decode(QByteArray("QZRDFAIL") + Xored(data));
        QVERIFY(!r.Done);
        QVERIFY(!r.TooLarge);
        // Ten of the twenty bytes were written before the failure, and they stay.
        QCOMPARE(r.Output, data.left(10));
    }

    void startupLoadsTheThreeNamesFromTheFolderAndSkipsMissingOnes() {
        // startup/ holds NimboZIP.dll (good) and NimboPPM.dll (repeats the
        // built-in identifier); NimboRANK.dll is missing.
        LoadStartupModules(Modules + QStringLiteral("/startup"));
        // The built-in module and NimboZIP.dll; a repeated identifier or a missing file takes no
        // slot and does not stop the rest.
        QCOMPARE(ModuleCount(), 2);
        QCOMPARE(QFileInfo(Module(1).FileName).fileName(), QStringLiteral("NimboZIP.dll"));
        QVERIFY(!IsMapped(ModulePath("startup/NimboPPM.dll")));
    }

    void startupIgnoresARelativeOrEmptyFolder() {
        const QString previous = QDir::currentPath();
        // "startup" now exists below the working folder, so a relative name would find modules if
        // it were looked up.
        QVERIFY(QDir::setCurrent(Modules));
        LoadStartupModules(QStringLiteral("startup"));
        LoadStartupModules(QString());
        // Here the working folder itself holds the modules, which catches an empty folder name
        // being treated as the current one.
        QVERIFY(QDir::setCurrent(Modules + QStringLiteral("/startup")));
        LoadStartupModules(QString());
        QDir::setCurrent(previous);
        QCOMPARE(ModuleCount(), 1);
    }

    void unloadModulesEmptiesTheRegistryAndUnloadsTheFiles() {
        const QString file = ModulePath("startup/NimboZIP.dll");
        QCOMPARE(LoadModule(file), 1);
        UnloadModules();
        // Unlike registering, which leaves one entry, this drops the built-in one as well.
        QCOMPARE(ModuleCount(), 0);
        QVERIFY(!IsMapped(file));
        // The built-in module keeps working even on an empty registry.
        QVERIFY(Decode(Fixture::Demo("abc")).Done);
    }
};

QTEST_GUILESS_MAIN(TestDemoDecoders)
#include "tst_DemoDecoders.moc"
