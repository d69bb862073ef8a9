// The brush description texts: one line per brick value, shown under the
// brush picker.
#include "BrushText.h"

#include <array>

namespace kestrel {

namespace {

// Values 0 to 42, the ones that name something other than a wall brick.
constexpr std::array<const char*, 43> ItemDescriptions = {
    "Brush: none",
    "Brush: shotgun",
    "Brush: grenade launcher",
    "Brush: rocket launcher",
    "Brush: shaft",
    "Brush: railgun",
    "Brush: plasma",
    "Brush: bfg",
    "Brush: ammo for machinegun",
    "Brush: ammo for shotgun",
    "Brush: ammo for grenade launcher",
    "Brush: ammo for rocket launcher",
    "Brush: ammo for shaft",
    "Brush: ammo for railgun",
    "Brush: ammo for plasma",
    "Brush: ammo for bfg",
    "Brush: shard (+5)",
    "Brush: yellow armor (+50)",
    "Brush: red armor (+100)",
    "Brush: health +5",
    "Brush: health +25",
    "Brush: health +50",
    "Brush: megahealth +100",
    "Brush: powerup regeneration",
    "Brush: powerup battlesuit",
    "Brush: powerup haste",
    "Brush: powerup quaddamage",
    "Brush: powerup flight",
    "Brush: powerup invisibility",
    "Brush: grenade launcher for trix",
    "Brush: rocket launcher for trix",
    "Brush: lava",
    "Brush: water",
    "Brush: death area. kills player.",
    "Brush: respawn. neutral",
    "Brush: respawn. red team (CTF ONLY)",
    "Brush: respawn. blu team (CTF ONLY)",
    "Brush: empty brick",
    "Brush: jumppad",
    "Brush: strong jumppad",
    "Brush: red flag",
    "Brush: blue flag",
    "Brush: domination point",
};

} // namespace

// The value itself is the index into ItemDescriptions, so the order of the table is the numbering:
// an entry inserted or removed in the middle shifts the text of each later value. BrickLabel puts
// the number in front of the text returned here.
QString BrushDescription(int value) {
    // The bound follows the table's size: 42 still reads its last entry, 43 falls through. The
    // test for negatives has to precede the cast to size_t, which would turn -1 into a huge index.
    if (value >= 0 && value < int(ItemDescriptions.size()))
        return QString::fromLatin1(ItemDescriptions[size_t(value)]);
    // The lower end matches FirstWallBrick in BrushTools.cpp, and custom palette bricks, numbered
    // from 54, get this same text.
    if (value >= 54 && value <= 255)
        return QStringLiteral("Brush: brick");
    // Negative values and those above 255 end here too, so callers need no range check.
    return QStringLiteral("Brush: unknown");
}

} // namespace kestrel
