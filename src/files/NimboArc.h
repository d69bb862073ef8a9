// The registry of demo decompression modules, keyed by the 8-byte
// identifier that starts a demo file. Module 0 is the built-in bzip2 coder;
// more are loaded from module files beside the program at start-up.
#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <cstdint>

// The module description as a module file returns it (native pointers).
struct TNimboArcModuleInfo {
    const char* Signature; // "AA6F3C60-37D7-11D4-B4BF-D80DBEC04C01"
    const char* Name;
    const char* Reserved;
    const char* Options; // zero-terminated texts closed by an empty one
    int32_t Value1;
    int32_t Value2;
    char Id[8];
};

extern "C" {
// Callbacks handed to a module's "Decompress": both return the number of
// bytes read into or taken from the buffer (0 at the end of the source).
typedef int32_t (*TNimboReadFunc)(void* context, void* buffer, int32_t count);
typedef int32_t (*TNimboWriteFunc)(void* context, const void* buffer, int32_t count);
typedef const TNimboArcModuleInfo* (*TGetNimboArcModuleInfo)();
// A module reports a failed decompression with a non-zero result.
typedef int32_t (*TNimboDecompress)(void* context, TNimboReadFunc read, TNimboWriteFunc write);
}

struct TNimboArcModule {
    QString FileName; // empty for the built-in module
    void* Handle = nullptr;
    const TNimboArcModuleInfo* Info = nullptr;
    QStringList Options;
    void* SetOptions = nullptr;
    void* Compress = nullptr;
    void* CompressMem = nullptr;
    TNimboDecompress Decompress = nullptr;
};

constexpr const char* NimboSignature = "AA6F3C60-37D7-11D4-B4BF-D80DBEC04C01";

// The registry holds exactly the built-in module.
void RegisterBuiltInModule();
// Loads a module file by absolute path; its registry index, or -1.
int LoadModule(const QString& fileName);
// "NimboRANK.dll", "NimboZIP.dll", "NimboPPM.dll" from the given folder
// (the program's own), in this order; failures are silent.
void LoadStartupModules(const QString& folder);
void UnloadModules();
int ModuleCount();
const TNimboArcModule& Module(int index);
// Reads the identifier at the source's position and decodes the rest with
// the matching module; false when none matched or completed. Never throws.
bool DecompressById(QIODevice& source, QIODevice& destination);
