// A decompression module file for the tests, built in several variants by
// compile definitions: its identifier and signature, which entry points it
// exports, and what its "Decompress" does. It links nothing but the C
// runtime, like the game's own module files.
#include <cstdint>

#ifndef MODULE_ID
#define MODULE_ID "QZRDXOR!"
#endif
#ifndef MODULE_SIGNATURE
#define MODULE_SIGNATURE "AA6F3C60-37D7-11D4-B4BF-D80DBEC04C01"
#endif

#define EXPORT extern "C" __attribute__((visibility("default")))

// The module description, laid out as the editor reads it.
struct TDecoderModuleInfo {
    const char* Signature;
    const char* Name;
    const char* Reserved;
    const char* Options;
    int32_t Value1;
    int32_t Value2;
    char Id[8];
};

typedef int32_t (*TReadFunc)(void* context, void* buffer, int32_t count);
typedef int32_t (*TWriteFunc)(void* context, const void* buffer, int32_t count);

namespace {

const TDecoderModuleInfo Info = {
    MODULE_SIGNATURE,
    "Test module",
    "",
    "level=1\0fast\0",
    1,
    2,
    {MODULE_ID[0], MODULE_ID[1], MODULE_ID[2], MODULE_ID[3], MODULE_ID[4], MODULE_ID[5],
     MODULE_ID[6], MODULE_ID[7]},
};

const unsigned char Key = 0x5A;

} // namespace

#ifndef MODULE_NO_INFO
EXPORT const TDecoderModuleInfo* GetNimboArcModuleInfo() {
    return &Info;
}
#endif

EXPORT int32_t SetOptions(const char*) {
    return 0;
}
EXPORT int32_t Compress(void*, TReadFunc, TWriteFunc) {
    return 1;
}
#ifndef MODULE_NO_COMPRESSMEM
EXPORT int32_t CompressMem(const void*, int32_t, void*, int32_t) {
    return 0;
}
#endif

// Undoes an XOR with 0x5A. With MODULE_FAILS it delivers only the first
// half of the output and then reports a failure (non-zero).
EXPORT int32_t Decompress(void* context, TReadFunc read, TWriteFunc write) {
    static unsigned char all[1 << 16];
    int32_t total = 0;
    for (;;) {
        const int32_t n = read(context, all + total, int32_t(sizeof(all)) - total);
        if (n <= 0)
            break;
        total += n;
        if (total == int32_t(sizeof(all)))
            return 3; // more than this test module handles
    }
    for (int32_t i = 0; i < total; ++i)
        all[i] ^= Key;
#ifdef MODULE_FAILS
    write(context, all, total / 2);
    return 1;
#else
    int32_t done = 0;
    while (done < total) {
        const int32_t n = write(context, all + done, total - done);
        if (n <= 0)
            return 2;
        done += n;
    }
    return 0;
#endif
}
