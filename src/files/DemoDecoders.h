// The registry of demo decompression modules, keyed by the 8-byte
// identifier that starts a demo file. Module 0 is the built-in bzip2 coder;
// more are loaded from module files beside the program at start-up.
#pragma once

#include "Bzip2Coder.h"

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdint>

class QLibrary;

namespace kestrel {

// The module description as a module file returns it (native pointers).
struct TDecoderModuleInfo {
    const char* Signature; // "AA6F3C60-37D7-11D4-B4BF-D80DBEC04C01"
    const char* Name;
    const char* Reserved;
    const char* Options; // zero-terminated texts closed by an empty one
    int32_t Value1;
    int32_t Value2;
    char Id[8];
};

// Entry points of a module file use the C calling convention.
extern "C" {
// Callbacks handed to a module's "Decompress": both return the number of
// bytes read into or taken from the buffer (0 at the end of the source, or
// when the destination takes no more).
typedef int32_t (*TDecoderReadFunc)(void* context, void* buffer, int32_t count);
typedef int32_t (*TDecoderWriteFunc)(void* context, const void* buffer, int32_t count);
typedef const TDecoderModuleInfo* (*TGetDecoderModuleInfo)();
// A module reports a failed decompression with a non-zero result.
typedef int32_t (*TDecoderDecompress)(void* context, TDecoderReadFunc read,
                                      TDecoderWriteFunc write);
}

struct TDecoderModule {
    QString FileName;           // empty for the built-in module
    QLibrary* Handle = nullptr; // owned by the registry; none for the built-in module
    const TDecoderModuleInfo* Info = nullptr;
    QStringList Options;
    // Looked up so that a file must export them; never called.
    QFunctionPointer SetOptions = nullptr;
    QFunctionPointer Compress = nullptr;
    QFunctionPointer CompressMem = nullptr;
    TDecoderDecompress Decompress = nullptr;
};

constexpr const char* DecoderModuleSignature = "AA6F3C60-37D7-11D4-B4BF-D80DBEC04C01";

// The registry holds exactly the built-in module (loaded files are unloaded).
void RegisterBuiltInModule();
// Loads a module file by absolute path (a relative name is refused, so the
// working folder and the library search path are never used); its registry
// index, or -1 when the file is not a usable module. A file whose identifier
// is already registered is unloaded and the existing index returned.
int LoadModule(const QString& fileName);
// "NimboRANK.dll", "NimboZIP.dll", "NimboPPM.dll" from the given absolute
// folder (the program's own), in this order; failures are silent.
void LoadStartupModules(const QString& folder);
// Unloads every module file and empties the registry.
void UnloadModules();
int ModuleCount();
// index from 0 to ModuleCount() - 1.
const TDecoderModule& Module(int index);
// Reads the identifier at the source's position and decodes the rest with
// the matching module into the destination; false when none matched or
// completed. At most `limit` decoded bytes are taken; when the output would
// grow past it the attempt fails and *tooLarge (when given) is set. Bytes a
// failed attempt wrote stay in the destination. Never throws. When
// `satisfied` returns true after a write, the attempt ends there and
// succeeds (a module's write callback then takes nothing more), so a long
// recording is decoded only as far as the destination needs.
bool DecompressById(QIODevice& source, QIODevice& destination, qint64 limit = MaxDecodedSize,
                    bool* tooLarge = nullptr, const TDecodeSatisfied& satisfied = {});

} // namespace kestrel
