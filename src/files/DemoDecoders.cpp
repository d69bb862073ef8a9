// The registry of demo decompression modules: the built-in bzip2 module at
// index 0 and the module files loaded beside the program, each found by the
// 8-byte identifier that starts a demo file.
#include "DemoDecoders.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <cstring>
#include <memory>
#include <vector>

namespace kestrel {

namespace {

// Zero-terminated texts closed by an empty one: no options.
constexpr char NoOptions[] = "\0";

const TDecoderModuleInfo BuiltInInfo = {
    DecoderModuleSignature,
    "BZIP",
    "",
    NoOptions,
    209,
    209,
    {'Q', 'Z', 'R', 'D', 'E', 'M', 'O', '-'},
};

constexpr int IdSize = int(sizeof(TDecoderModuleInfo::Id));

std::vector<TDecoderModule>& Registry() {
    static std::vector<TDecoderModule> modules;
    return modules;
}

void EnsureBuiltIn() {
    if (Registry().empty())
        RegisterBuiltInModule();
}

void Unload(QLibrary* library) {
    library->unload();
    delete library;
}

// The registered module loaded from this file (compared after following
// links), or -1.
int IndexOfFile(const QString& canonicalPath) {
    const auto& modules = Registry();
    for (size_t i = 0; i < modules.size(); ++i)
        if (modules[i].Handle &&
            QFileInfo(modules[i].FileName).canonicalFilePath() == canonicalPath)
            return int(i);
    return -1;
}

int IndexOfId(const char* id) {
    const auto& modules = Registry();
    for (size_t i = 0; i < modules.size(); ++i)
        if (std::memcmp(modules[i].Info->Id, id, IdSize) == 0)
            return int(i);
    return -1;
}

QStringList OptionTexts(const char* options) {
    QStringList list;
    if (!options)
        return list;
    while (*options) {
        const QByteArray text(options);
        list.append(QString::fromLatin1(text));
        options += text.size() + 1;
    }
    return list;
}

// What a module's callbacks work on: the source and destination of one
// DecompressById attempt.
struct TModuleContext {
    QIODevice* Source = nullptr;
    QIODevice* Destination = nullptr;
    qint64 Limit = 0;
    qint64 Written = 0;
    const TDecodeSatisfied* Satisfied = nullptr;
    bool Done = false; // the destination has all it needs
    bool TooLarge = false;
    bool Failed = false;
};

bool RunModule(const TDecoderModule& module, QIODevice& source, QIODevice& destination,
               qint64 limit, bool& tooLarge, const TDecodeSatisfied& satisfied);

} // namespace

// The callbacks cross the library boundary: C linkage, and no exception may
// leave them.
extern "C" {
static int32_t DecoderRead(void* context, void* buffer, int32_t count) {
    auto* c = static_cast<TModuleContext*>(context);
    if (!c || !buffer || count <= 0)
        return 0;
    try {
        const qint64 n = c->Source->read(static_cast<char*>(buffer), count);
        if (n < 0) {
            c->Failed = true;
            return 0;
        }
        return int32_t(n);
    } catch (...) {
        c->Failed = true;
        return 0;
    }
}

static int32_t DecoderWrite(void* context, const void* buffer, int32_t count) {
    auto* c = static_cast<TModuleContext*>(context);
    if (!c || !buffer || count <= 0 || c->Done)
        return 0;
    if (count > c->Limit - c->Written) {
        c->TooLarge = true;
        return 0;
    }
    try {
        QIODevice& d = *c->Destination;
        if (!d.isSequential() && d.pos() != d.size())
            d.seek(d.size());
        const qint64 n = d.write(static_cast<const char*>(buffer), count);
        if (n != count)
            c->Failed = true;
        if (n <= 0)
            return 0;
        c->Written += n;
        if (*c->Satisfied && (*c->Satisfied)())
            c->Done = true;
        return int32_t(n);
    } catch (...) {
        c->Failed = true;
        return 0;
    }
}
}

namespace {

bool RunModule(const TDecoderModule& module, QIODevice& source, QIODevice& destination,
               qint64 limit, bool& tooLarge, const TDecodeSatisfied& satisfied) {
    if (!module.Decompress) { // the built-in module: the bzip2 coder itself
        try {
            BZDecompress(source, destination, limit, satisfied);
            return true;
        } catch (const ETooLargeError&) {
            tooLarge = true;
        } catch (...) {
        }
        return false;
    }
    TModuleContext context;
    context.Source = &source;
    context.Destination = &destination;
    context.Limit = limit;
    context.Satisfied = &satisfied;
    int32_t result = -1;
    try {
        result = module.Decompress(&context, DecoderRead, DecoderWrite);
    } catch (...) {
        return false;
    }
    tooLarge = tooLarge || context.TooLarge;
    // Refused output after the destination was satisfied is no failure,
    // whatever the module makes of it.
    if (context.Done)
        return true;
    // A module reports a failed decompression with a non-zero result; output
    // the callbacks refused fails the attempt as well.
    return result == 0 && !context.TooLarge && !context.Failed;
}

} // namespace

void RegisterBuiltInModule() {
    UnloadModules();
    TDecoderModule module;
    module.Info = &BuiltInInfo;
    Registry().push_back(module);
}

int LoadModule(const QString& fileName) {
    EnsureBuiltIn();
    const QFileInfo file(fileName);
    if (!file.isAbsolute() || !file.isFile())
        return -1;
    // Loading a registered file again would hand back the library that
    // module runs on, and unloading the second copy closes it under the
    // first (Qt 6.4): the module already registered is the answer.
    const int loaded = IndexOfFile(file.canonicalFilePath());
    if (loaded >= 0)
        return loaded;
    auto library = std::make_unique<QLibrary>(file.absoluteFilePath());
    if (!library->load())
        return -1;
    const auto getInfo =
        reinterpret_cast<TGetDecoderModuleInfo>(library->resolve("GetNimboArcModuleInfo"));
    const TDecoderModuleInfo* info = getInfo ? getInfo() : nullptr;
    if (!info) {
        Unload(library.release());
        return -1;
    }
    const int existing = IndexOfId(info->Id);
    if (existing >= 0) {
        // The same description means the same library under another name
        // (a link): it stays loaded rather than being closed under the
        // registered module. Another file is unloaded.
        if (Registry()[size_t(existing)].Info == info)
            delete library.release();
        else
            Unload(library.release());
        return existing;
    }
    TDecoderModule module;
    module.SetOptions = library->resolve("SetOptions");
    module.Compress = library->resolve("Compress");
    module.CompressMem = library->resolve("CompressMem");
    module.Decompress = reinterpret_cast<TDecoderDecompress>(library->resolve("Decompress"));
    const bool signatureOk =
        info->Signature && std::strcmp(info->Signature, DecoderModuleSignature) == 0;
    if (!signatureOk || !module.SetOptions || !module.Compress || !module.CompressMem ||
        !module.Decompress) {
        Unload(library.release());
        return -1;
    }
    module.FileName = file.absoluteFilePath();
    module.Info = info;
    module.Options = OptionTexts(info->Options);
    module.Handle = library.release();
    Registry().push_back(module);
    return int(Registry().size()) - 1;
}

void LoadStartupModules(const QString& folder) {
    // Only the program's own folder: a relative one would mean the working folder.
    if (folder.isEmpty() || !QFileInfo(folder).isAbsolute())
        return;
    const QDir dir(folder);
    for (const char* name : {"NimboRANK.dll", "NimboZIP.dll", "NimboPPM.dll"}) {
        const QString path = dir.absoluteFilePath(QString::fromLatin1(name));
        if (QFileInfo(path).isFile())
            LoadModule(path);
    }
}

void UnloadModules() {
    auto& modules = Registry();
    for (TDecoderModule& module : modules)
        if (module.Handle)
            Unload(module.Handle);
    modules.clear();
}

int ModuleCount() {
    return int(Registry().size());
}

const TDecoderModule& Module(int index) {
    return Registry().at(size_t(index));
}

bool DecompressById(QIODevice& source, QIODevice& destination, qint64 limit, bool* tooLarge,
                    const TDecodeSatisfied& satisfied) {
    bool overLimit = false;
    bool done = false;
    try {
        EnsureBuiltIn();
        char id[IdSize];
        if (source.read(id, IdSize) == IdSize) {
            for (const TDecoderModule& module : Registry()) {
                if (std::memcmp(module.Info->Id, id, IdSize) != 0)
                    continue;
                if (RunModule(module, source, destination, limit, overLimit, satisfied)) {
                    done = true;
                    break;
                }
            }
        }
    } catch (...) {
        done = false;
    }
    if (tooLarge)
        *tooLarge = overLimit;
    return done;
}

} // namespace kestrel
