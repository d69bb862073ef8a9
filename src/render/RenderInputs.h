// TRenderInputs: everything one picture of the map view is drawn from: the
// map, the viewport (with its zoom level), the show switches, the
// background colour and the editor's overlay.
#pragma once

#include "Map.h"
#include "ViewOverlay.h"
#include "Viewport.h"

#include <cstdint>

namespace kestrel {

// What the view shows besides the bricks.
struct TShowSwitches {
    bool Crosslines = false;
    bool Objects = true;
    bool Locations = true;
    bool TeleportLines = true; // stored as "ShowDestanation"
    bool Problems = true;      // the checker's marks
    // Every link between objects, not only those of the selection and the
    // object under the mouse: the editor fills the overlay's links by it.
    bool Links = false; // stored as "ShowLinks"
};

struct TRenderInputs {
    const TMap* Map = nullptr;
    const TViewport* Viewport = nullptr;
    TShowSwitches Show;
    uint32_t BackColor = 0; // 0x00BBGGRR
    TViewOverlay Overlay;
};

} // namespace kestrel
