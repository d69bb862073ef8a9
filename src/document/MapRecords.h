// The fixed-size records of the game's map file. They are laid out byte for
// byte as the game reads them: little-endian, no padding.
#pragma once

#include <bit>
#include <cstdint>

namespace kestrel {

static_assert(std::endian::native == std::endian::little,
              "the map records are read and written in the host's byte order");

#pragma pack(push, 1)

// One special object as stored in a map file (24 bytes).
struct TObjectRecord {
    uint8_t Active = 1; // 1 when written; ignored when read
    uint8_t Unused1 = 0;
    uint16_t X = 0;
    uint16_t Y = 0;
    uint16_t W1 = 0, W2 = 0, W3 = 0, W4 = 0, W5 = 0, W6 = 0, W7 = 0, W8 = 0;
    uint8_t Kind = 0;
    uint8_t Unused2 = 0;
};

// One location as stored in a map file (68 bytes).
struct TLocationRecord {
    uint8_t Active = 1; // 1 when written; ignored when read
    uint8_t X = 0;
    uint8_t Y = 0;
    uint8_t TextLength = 0; // 0 to 64
    char Text[64] = {};
};

// A length-prefixed text of a map header: one length byte and 70 characters.
struct TShortText70 {
    uint8_t Length = 0;
    char Chars[70] = {};
};

// The map file's header (154 bytes).
struct TMapHeader {
    char Magic[4] = {'Q', 'M', 'A', 'P'};
    uint8_t Version = 3;
    TShortText70 Name;
    TShortText70 Author;
    uint8_t Width = 0;
    uint8_t Height = 0;
    uint8_t Background = 0;
    uint8_t Reserved = 0;
    uint8_t ObjectCount = 0;
    uint16_t PaletteCount = 0;
};

// The header in front of every chunk after the objects (24 bytes).
struct TChunkHeader {
    char Tag[4] = {3, 'l', 'o', 'c'}; // length byte 3, then "pal" or "loc"
    int32_t Size = 0;                 // payload size in bytes
    uint8_t Zero[11] = {};
    uint32_t TransparentColor = 0; // "pal" only: 0x00BBGGRR
    uint8_t Transparent = 0;       // "pal" only: 1 when transparent
};

#pragma pack(pop)

static_assert(sizeof(TObjectRecord) == 24);
static_assert(sizeof(TLocationRecord) == 68);
static_assert(sizeof(TMapHeader) == 154);
static_assert(sizeof(TChunkHeader) == 24);

} // namespace kestrel
