// TCellRect: a rectangle of map cells, its corners included.
#pragma once

namespace kestrel {

// An inclusive cell rectangle.
struct TCellRect {
    int Left = 0, Top = 0, Right = -1, Bottom = -1;
    bool Contains(int x, int y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
    bool operator==(const TCellRect&) const = default;
};

} // namespace kestrel
