// make-assets: draws every picture strip of the editor (bricks, objects,
// markers, command and property icons, the logo) and writes them as PNG
// files, one horizontal strip per list. Deterministic: every random choice
// comes from a fixed seed, so running it again gives the same pictures.
//
//   make-assets [OUTPUT_FOLDER [CONTACT_SHEET.png]]
//   (default: the current folder; the contact sheet shows every brick value)
#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace {

// ---------------------------------------------------------------- helpers

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
    // Unsigned arithmetic wraps, so the result is the same on every platform. The offsets on b and
    // c keep a zero there from cancelling the multiplication, and the shift and multiply rounds
    // spread a change in one input over all 32 bits. Changing a constant here changes every random
    // choice, and so the textures that draw on it.
    uint32_t h =
        a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Cell and pattern numbers are ints; their bits are what the hash mixes.
double Hash01(int a, int b, uint32_t c) {
    // Keeps the low 24 bits and divides by 16777215, the largest value they can hold, so the
    // result runs from 0 to 1 with both ends possible. Code that scales it to an index must
    // therefore cope with the upper end itself, as the plank joint in WallPixel does.
    return (Hash(static_cast<uint32_t>(a), static_cast<uint32_t>(b), c) & 0xFFFFFF) / 16777215.0;
}

// The % operator keeps the sign of the dividend, so the second step lifts a negative remainder
// into 0 to n - 1: for -1 and 32 it gives -1, then 31. n must be positive. Tile coordinates go
// through here so that a pixel past one edge is read at the opposite one.
int Mod(int a, int n) {
    return ((a % n) + n) % n;
}

// Value noise that repeats every 32 x 16 pixels, so the wall tiles join
// seamlessly: the lattice steps must divide the tile's width and height.
double Noise2(double x, double y, int stepX, int stepY, uint32_t seed) {
    // The number of lattice points across and down the tile. Steps of 8 give 4 and 2; the 16 by 1
    // steps used for streaks give 2 and 16. A step larger than the tile would make a count 0, and
    // Mod would then divide by zero.
    const int px = 32 / stepX, py = 16 / stepY;
    const double fx = x / stepX, fy = y / stepY;
    // floor and not a plain cast, because a cast rounds negative values towards zero and would
    // leave the fraction below it negative.
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    const double tx = fx - ix, ty = fy - iy;
    // Eases the fraction so that its slope is 0 at each lattice point. With the plain fraction the
    // lattice lines would show as creases.
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    // Wrapping the lattice index is what makes the noise repeat. With a step of 8, pixel x = 31
    // lies between columns 3 and 4, and column 4 reads the value of column 0, the same value the
    // neighbouring tile starts with.
    auto v = [&](int i, int j) { return Hash01(Mod(i, px), Mod(j, py), seed); };
    // Blends along x on the upper and the lower lattice row, then between the two results along y.
    // The corner values lie in 0 to 1, so the blend does too.
    const double a = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * sx;
    const double b = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * sx;
    return a + (b - a) * sy;
}

// The same step serves both directions, so it has to divide 16 as well as 32.
double Noise(double x, double y, int step, uint32_t seed) {
    return Noise2(x, y, step, step, seed);
}

double Fractal(double x, double y, uint32_t seed) {
    // Three layers, each with half the step of the one before. The weights add up to 1, so the sum
    // stays within 0 to 1, and callers rely on that when they centre it with n - 0.5. It uses up
    // seed, seed + 1 and seed + 2.
    return 0.5 * Noise(x, y, 8, seed) + 0.3 * Noise(x, y, 4, seed + 1) +
           0.2 * Noise(x, y, 2, seed + 2);
}

// Multiplies each channel and clamps it: 200 at a factor of 1.6 would be 320 and becomes 255.
// Factors above 1 brighten, below 1 darken. The alpha of the input is not carried over; the result
// is opaque.
QColor Shade(const QColor& c, double f) {
    auto ch = [f](int v) { return qBound(0, int(std::lround(v * f)), 255); };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()));
}

// Gives a at t = 0 and b at t = 1. Nothing is clamped, so t has to stay within 0 to 1 or a channel
// can leave its range. The result is opaque, which is why the water brick sets its alpha after the
// call.
QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor(int(a.red() + (b.red() - a.red()) * t),
                  int(a.green() + (b.green() - a.green()) * t),
                  int(a.blue() + (b.blue() - a.blue()) * t));
}

// Image i of the strip starts at x = i * w. The fill is needed because a new QImage of this kind
// starts with undefined pixels, and tiles that draw only part of their area, or nothing, count on
// the rest being transparent.
QImage NewStrip(int w, int h, int count) {
    QImage strip(w * count, h, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    return strip;
}

// A strip of `count` tiles of w x h, each drawn with a painter whose origin
// is the tile's top-left corner and that cannot draw outside the tile.
QImage TileStrip(int w, int h, int count, const std::function<void(QPainter&, int)>& draw) {
    QImage strip = NewStrip(w, h, count);
    for (int i = 0; i < count; ++i) {
        // A new painter for each tile, so a pen, brush, font, opacity or render hint left behind
        // by one drawing cannot reach the next. It ends with the loop body, before the next one
        // starts on the same image, which allows one active painter at a time.
        QPainter p(&strip);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.translate(i * w, 0);
        // Set after the translation, so the rectangle is in the tile's own coordinates. Drawings
        // make use of the cut: stripes start outside the tile and run in, and label outlines may
        // pass the edge without marking the neighbour.
        p.setClipRect(0, 0, w, h);
        draw(p, i);
    }
    return strip;
}

QFont SmallFont(int pixels, bool bold = true) {
    // The letters depend on this family being installed; where it is missing, Qt substitutes
    // another font and the labels come out differently. The size is in pixels, not points, so the
    // screen resolution setting has no effect on it.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// A text with a dark outline, readable over any picture.
void Label(QPainter& p, const QRectF& r, const QString& text, const QColor& color, int pixels,
           int flags = Qt::AlignCenter) {
    p.save();
    p.setFont(SmallFont(pixels));
    p.setPen(QColor(0, 0, 0, 220));
    // Draws the text eight times, shifted by one pixel in each direction, to form the outline. The
    // unshifted position is left out because the coloured text goes there. That text has to come
    // last, or the dark copies would cover it. Saving and restoring the painter gives callers
    // their own font and pen back.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx || dy)
                p.drawText(r.translated(dx, dy), flags, text);
        }
    }
    p.setPen(color);
    p.drawText(r, flags, text);
    p.restore();
}

// The width is in painter units, so code that scales the painter passes 1 / scale to keep a one
// pixel line. Many shapes drawn with this pen have coordinates ending in .5: a line of width 1
// centred there fills exactly one row of pixels instead of half covering two.
QPen Outline(double width = 1.0) {
    return QPen(QColor(10, 10, 10), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

bool Save(const QImage& image, const QString& folder, const QString& name) {
    // The folder has to exist already, since nothing is created here; main makes it before the
    // first call. A failed write is reported and returned as false and does not stop the program,
    // so the remaining strips are still tried.
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "make-assets: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), image.width(), image.height());
    return true;
}

// ------------------------------------------------------------ wall bricks

struct TFamily {
    // The main colour; WallPixel derives its light and dark shades by scaling it.
    QColor Base;
    // A second colour that some patterns mix in or use for details such as lights, traces and
    // bands. The alternative families leave it default constructed, and its channels then read as
    // 0, so mixing it in darkens.
    QColor Accent;
};

enum TWallStyle { wsPlain, wsAlternative };

// One wall texture: pattern `pattern` in colour family `fam`. Every
// pattern repeats with the tile, so walls of one value join without seams.
QColor WallPixel(int pattern, const TFamily& fam, int x, int y, uint32_t seed, int variant) {
    // Noise for this pixel, from 0 to 1. The patterns use it as (n - 0.5) * amount, which varies
    // the brightness around a tone without shifting its average: an amount of 0.3 gives factors
    // from 0.85 to 1.15. x has to be in 0 to 31 and y in 0 to 15.
    const double n = Fractal(x, y, seed);
    const QColor base = fam.Base;
    auto grain = [&](double amount) { return Shade(base, 1.0 + (n - 0.5) * amount); };
    switch (pattern) {
    case 0: { // running-bond bricks, two rows of 8
        // Both sizes divide the tile evenly, 32 by the brick width and 16 by the row height, with
        // an even number of rows. That keeps the half-brick shift alternating correctly from one
        // tile to the one below.
        const int rowH = variant ? 4 : 8, brickW = variant ? 8 : 16;
        const int row = y / rowH;
        const int off = (row % 2) ? brickW / 2 : 0;
        const int bx = Mod(x + off, brickW);
        // The last row and last column of each brick are the mortar. One side is enough, because
        // the neighbouring brick supplies its own for the other.
        if (y % rowH == rowH - 1 || bx == brickW - 1)
            return Shade(base, 0.45);
        // The wrap gives a brick that is cut by the tile edge the same number on both sides. In
        // row 1 with bricks of 16, x = 31 gives 39 / 16 = 2, wrapped to 0, and x = 0 gives 8 / 16
        // = 0, so both halves get one tone. Multiplying the row by 7 keeps numbers of different
        // rows apart, as a row has at most 4 bricks.
        const int id = Mod((x + off) / brickW, 32 / brickW) + row * 7;
        const double tone = 0.82 + 0.3 * Hash01(id, pattern, seed);
        if (y % rowH == 0 || bx == 0)
            return Shade(base, tone * 1.18);
        return Shade(base, tone + (n - 0.5) * 0.25);
    }
    case 1: { // one bevelled block
        const int edge = variant ? 1 : 2;
        // The light edges are tested first, so the top right and bottom left corners, which belong
        // to a light and a dark edge, come out light.
        if (x < edge || y < edge)
            return Shade(base, 1.35);
        if (x >= 32 - edge || y >= 16 - edge)
            return Shade(base, 0.5);
        return grain(0.3);
    }
    case 2: { // cobblestones: the nearest of a few repeating points
        double best = 1e9, second = 1e9;
        int bestId = 0;
        // The tile is split into two rows of 4 or 6 cells, with one stone centre placed at random
        // inside each. This spreads the stones evenly while still looking irregular.
        const int cells = variant ? 6 : 4;
        for (int k = 0; k < cells * 2; ++k) {
            const double cx = (k % cells) * (32.0 / cells) + Hash01(k, 1, seed) * (32.0 / cells);
            const double cy = (k / cells) * 8.0 + Hash01(k, 2, seed) * 8.0;
            // Each centre is also tried one tile to the left, right, above and below, and
            // diagonally. Without these nine copies a stone near an edge would be unknown on the
            // other side and the joints would break off at the tile border.
            for (int ox = -32; ox <= 32; ox += 32) {
                for (int oy = -16; oy <= 16; oy += 16) {
                    const double d = std::hypot(x + 0.5 - cx - ox, y + 0.5 - cy - oy);
                    // Keeps the two smallest distances in one pass. When a nearer point turns up,
                    // the old best moves down to second before it is overwritten.
                    if (d < best) {
                        second = best;
                        best = d;
                        bestId = k;
                    } else if (d < second) {
                        second = d;
                    }
                }
            }
        }
        // Where the two nearest centres are almost equally far away, the pixel lies on the border
        // between stones. Distances of 3.0 and 3.9 differ by 0.9 and give a joint; 3.0 and 5.0
        // give stone, toned by the number of the nearest centre.
        if (second - best < 1.2)
            return Shade(base, 0.35);
        return Shade(base, 0.75 + 0.4 * Hash01(bestId, 3, seed) + (n - 0.5) * 0.2);
    }
    case 3: { // metal plate with rivets
        // Fine noise plus noise stretched 16 pixels along x and only 1 along y, which gives the
        // horizontal streaks of brushed metal.
        const double brushed = Noise(x, y, 2, seed) * 0.12 + Noise2(x, y, 16, 1, seed + 5) * 0.1;
        const int rx = Mod(x, 16), ry = y;
        // The tile holds two plates of 16 pixels with four rivets each. Every rivet is one light
        // pixel with a dark one diagonally below it as its shadow. The rivets come before the
        // plate's edges and surface, since the first matching test decides the colour.
        if ((rx == 2 || rx == 13) && (ry == 2 || ry == 13))
            return Shade(base, 1.6);
        if ((rx == 3 || rx == 14) && (ry == 3 || ry == 14))
            return Shade(base, 0.5);
        if (y == 0 || rx == 0)
            return Shade(base, 1.3);
        if (y == 15 || rx == 15)
            return Shade(base, 0.55);
        return Shade(base, 0.95 + brushed);
    }
    case 4: { // diamond plate
        // Cells of 8 x 8, with every second column moved by half a cell. There are 4 columns and 2
        // rows, so the shift still matches where tiles meet.
        const int dx = Mod(x, 8), dy = Mod(y + (Mod(x / 8, 2) ? 4 : 0), 8);
        // The first condition gives a diamond around (3, 3); the second cuts it down to a strip
        // along the falling diagonal. (2, 2) and (4, 4) belong to it, (2, 4) does not. The upper
        // left pixels, where dx + dy is below 6, get the stronger highlight.
        const bool bump = (std::abs(dx - 3) + std::abs(dy - 3)) <= 2 && std::abs(dx - dy) <= 1;
        if (bump)
            return Shade(base, dx + dy < 6 ? 1.45 : 1.2);
        return Shade(base, 0.8 + (n - 0.5) * 0.15);
    }
    case 5: { // horizontal wood planks
        // Here the variant makes the parts larger: two planks of 8 rows instead of four planks of
        // 4.
        const int plankH = variant ? 8 : 4;
        const int plank = y / plankH;
        // Hash01 can return exactly 1, which would give column 32; the wrap turns that into column
        // 0, so every plank has its joint inside the tile.
        const int joint = Mod(int(Hash01(plank, 9, seed) * 32), 32);
        if (y % plankH == plankH - 1 || x == joint)
            return Shade(base, 0.4);
        // Adding the plank number to the seed gives each plank its own grain. The 16 by 1 steps
        // stretch the noise along the plank, and g then bends the sine stripes of the next line so
        // that they do not run dead straight.
        const double g = Noise2(x, y, 16, 1, seed + static_cast<uint32_t>(plank)) * 0.5 + n * 0.5;
        const double stripes = 0.5 + 0.5 * std::sin((y * 2.2 + g * 6.0) * 1.7);
        return Shade(Mix(base, fam.Accent, 0.25 * stripes), 0.85 + 0.3 * g);
    }
    case 6: { // crate: frame with a diagonal brace
        const bool frame = x < 2 || x > 29 || y < 2 || y > 13;
        // Integer arithmetic maps x from 2 to 29 onto 0 to 11, the rows inside the frame, counted
        // from y = 2. At x = 16 that is 14 * 12 / 28 = 6, so the brace covers y = 7, 8 and 9. A
        // limit of 1.5 on whole numbers means a distance of at most 1, which makes the brace three
        // pixels high.
        const bool brace = std::abs((x - 2) * 12 / 28 - (y - 2)) < 1 + 0.5;
        if (frame || brace) {
            if (x == 0 || y == 0)
                return Shade(base, 1.3);
            if (x == 31 || y == 15)
                return Shade(base, 0.45);
            return Shade(base, 1.05 + (n - 0.5) * 0.2);
        }
        return Shade(base, 0.65 + (n - 0.5) * 0.2);
    }
    case 7: { // tech panel with a light
        if (x == 0 || y == 0)
            return Shade(base, 1.4);
        if (x == 31 || y == 15)
            return Shade(base, 0.4);
        // The inner field has its dark edge at the top and left and its light one at the bottom
        // and right, the reverse of the outer border, so it appears sunk into the panel.
        if (x >= 4 && x <= 27 && y >= 4 && y <= 11) {
            if (x == 4 || y == 4)
                return Shade(base, 0.55);
            if (x == 27 || y == 11)
                return Shade(base, 1.3);
            if (x >= 7 && x <= 9 && y >= 6 && y <= 9)
                return variant ? QColor(255, 80, 60) : fam.Accent.lighter(170);
            // Even columns from 14 to 24 on one row: a dotted line beside the light.
            if (y == 7 && x > 12 && x < 25 && x % 2 == 0)
                return Shade(fam.Accent, 1.1);
            return Shade(base, 0.8);
        }
        return Shade(base, 1.0 + (n - 0.5) * 0.1);
    }
    case 8: { // vent grate
        // The grate covers 12 rows, which both periods divide: 4 gives three slats with three dark
        // rows after each, 3 gives four slats with two dark rows after each.
        const int period = variant ? 3 : 4;
        if (x == 0 || x == 31 || y == 0 || y == 15)
            return Shade(base, x == 0 || y == 0 ? 1.3 : 0.5);
        if (x >= 2 && x <= 29 && y >= 2 && y <= 13) {
            const int r = (y - 2) % period;
            if (r == 0)
                return Shade(base, 1.2);
            return QColor(12, 12, 14);
        }
        return Shade(base, 0.95);
    }
    case 9: { // checker tiles
        const int s = variant ? 4 : 8;
        // With squares of 8 or 4 the tile has an even number of columns and rows, so light and
        // dark keep alternating across the border to the next tile.
        const bool dark = ((x / s) + (y / s)) % 2;
        const QColor c = dark ? Shade(base, 0.6) : Mix(base, fam.Accent, 0.45);
        if (x % s == 0 || y % s == 0)
            return Shade(c, 1.15);
        return Shade(c, 0.95 + (n - 0.5) * 0.15);
    }
    case 10: { // marble with veins
        // The phase grows by one full turn over the tile's width and one over its height, and the
        // noise added to it repeats as well, so the veins meet at the edges. Veins are the places
        // where the sine passes through 0; the limit of 0.12 sets their thickness.
        const double v =
            std::fabs(std::sin(2 * M_PI * (x / 32.0 + y / 16.0) + Fractal(x, y, seed + 7) * 8.0));
        const QColor light = Mix(base, QColor(235, 235, 230), 0.45);
        if (v < 0.12)
            return Shade(base, 0.55);
        return Shade(light, 0.9 + (n - 0.5) * 0.2);
    }
    case 11: { // rough rock
        // The coarse noise sets the brightness, from 0.5 to 1.4, and the fine noise mixes in up to
        // 30 % of the accent colour.
        const double r = Fractal(x, y, seed + 11);
        const double r2 = Noise(x, y, 2, seed + 12);
        return Shade(Mix(base, fam.Accent, r2 * 0.3), 0.5 + r * 0.9);
    }
    case 12: { // small bricks
        // Rows are 4 high in both variants; here the variant widens the bricks from 8 to 16, so it
        // stays distinct from the variant of the first pattern. Brick numbers wrap at the tile
        // edge in the same way as there.
        const int rowH = 4, brickW = variant ? 16 : 8;
        const int row = y / rowH;
        const int off = (row % 2) ? brickW / 2 : 0;
        const int bx = Mod(x + off, brickW);
        if (y % rowH == rowH - 1 || bx == brickW - 1)
            return Shade(base, 0.5);
        const double tone = 0.8 + 0.35 * Hash01(Mod((x + off) / brickW, 32 / brickW), row, seed);
        return Shade(Mix(base, fam.Accent, 0.2), tone);
    }
    case 13: { // circuit board
        QColor board = Shade(base, 0.55);
        // The traces carry on into the neighbouring tiles. The upper one covers x = 0 to 21. The
        // lower one starts at x = 16, leaves at the right edge and ends at x = 5 in the next tile.
        // Column 21 joins the two inside the tile, and column 5 joins the lower one to the upper
        // one of the tile below.
        const bool traceH = (y == 3 || y == 12) && Mod(x + (y == 3 ? 0 : 16), 32) < 22;
        const bool traceV = (x == 21 && y >= 3 && y <= 12) || (x == 5 && (y <= 3 || y >= 12));
        const bool pad = (std::abs(x - 21) <= 1 && std::abs(y - 7) <= 1);
        // Tested before the traces, because the pad sits on the vertical trace at x = 21 and has
        // to cover it.
        if (pad)
            return QColor(230, 200, 90);
        if (traceH || traceV)
            return variant ? QColor(200, 230, 120) : fam.Accent.lighter(150);
        return Shade(board, 0.9 + (n - 0.5) * 0.2);
    }
    case 14: { // horizontal pipe
        // The row's centre as a fraction of the height. The sine makes the middle bright and the
        // edges dark, and the last factor dims the lower half: row 7 gets about 1.20, row 0 about
        // 0.54 and row 15 about 0.51. The accent bands use the same curve and so appear to wrap
        // round the pipe.
        const double t = (y + 0.5) / 16.0;
        const double lum = 0.45 + 0.9 * std::sin(t * M_PI) * (1 - 0.35 * t);
        if (Mod(x, 16) == 0 || Mod(x, 16) == 1)
            return Shade(fam.Accent, lum * 0.9);
        return Shade(base, lum);
    }
    case 15: { // hazard stripes
        // Each step right or down moves on by one in a cycle of 16, which gives diagonal bands.
        // Width and height are both multiples of 16, so the bands continue in the next tile.
        const bool band = Mod(x + y, 16) < 8;
        const QColor c = band ? Mix(base, fam.Accent, 0.5).lighter(120) : QColor(24, 24, 24);
        return Shade(c, 0.9 + (n - 0.5) * 0.2);
    }
    default: { // studs
        // Offsets from the stud's centre in cells of 8 x 8. (2, 0) is at distance 2 and belongs to
        // the stud, (2, 1) at 2.24 to the dark ring, and (3, 0) at exactly 3 to the plate. Pattern
        // 16 of the second and alternative sets arrives here, as does any other number without a
        // case.
        const int dx = Mod(x, 8) - 3, dy = Mod(y, 8) - 3;
        const double d = std::hypot(dx - 0.0, dy - 0.0);
        if (d < 2.2)
            return Shade(base, dx + dy < 0 ? 1.45 : 1.05);
        if (d < 3.0)
            return Shade(base, 0.55);
        return Shade(base, 0.8 + (n - 0.5) * 0.2);
    }
    }
}

// The alternative wall set: flat, posterised, bright colours with dark
// outlines where the shade changes, so it is visibly a different set.
QColor AlternativePixel(int pattern, const TFamily& fam, int x, int y, uint32_t seed) {
    // Draws the ordinary pixel and reduces it to one of three levels by its brightness relative to
    // the family's base colour: below 0.7 is 0, below 1.1 is 1, the rest 2. Mortar shaded at 0.45
    // becomes 0 and a surface near 1.0 becomes 1. Coordinates are wrapped because the outline test
    // asks for pixels past the right and bottom edges.
    auto level = [&](int px, int py) {
        const QColor c = WallPixel(pattern, fam, Mod(px, 32), Mod(py, 16), seed, 0);
        const double l = (c.red() * 0.3 + c.green() * 0.59 + c.blue() * 0.11) / 255.0;
        const double bl =
            (fam.Base.red() * 0.3 + fam.Base.green() * 0.59 + fam.Base.blue() * 0.11) / 255.0;
        // The lower limit keeps a black base colour from causing a division by zero.
        const double rel = l / std::max(0.05, bl);
        return rel < 0.7 ? 0 : rel < 1.1 ? 1 : 2;
    };
    const int here = level(x, y);
    // Only the lighter pixel turns dark, and only when its right or lower neighbour has a lower
    // level, so the line stays one pixel thin. Pixels of level 0 are never outlined, as no level
    // lies below them.
    if (level(x + 1, y) < here || level(x, y + 1) < here)
        return QColor(16, 16, 24);
    const QColor bright = fam.Base.toHsv();
    // Qt reports a hue of -1 for greys, which is not a valid input to fromHsv, so 0 is used for
    // it. The brightness of the base colour is dropped; the level alone sets it below, while 90
    // extra saturation makes the colour stronger.
    QColor flat = QColor::fromHsv(bright.hsvHue() < 0 ? 0 : bright.hsvHue(),
                                  qMin(255, bright.hsvSaturation() + 90), 0);
    const int values[3] = {90, 175, 250};
    flat.setHsv(flat.hsvHue(), flat.hsvSaturation(), values[here]);
    return flat;
}

QImage WallStrip(int count, const QList<int>& patterns, const QList<TFamily>& families,
                 uint32_t seed, int variant, bool alternative) {
    // Neither list may be empty, since their sizes are used as divisors. The strips in main ask
    // for exactly patterns times families images, so each pairing occurs once; more would start
    // the families again. The variant has no effect on the alternative set.
    QImage strip = NewStrip(32, 16, count);
    for (int i = 0; i < count; ++i) {
        // Family-major order: the picker shows each colour family together.
        const int pattern = patterns[i % patterns.size()];
        // With 16 patterns, image 20 gets pattern 4 of family 1.
        const TFamily& fam = families[(i / patterns.size()) % families.size()];
        // Each image gets its own seed, so the same pattern differs between families by more than
        // colour. The gap of 131 is wider than the offsets that WallPixel adds to its seed, which
        // reach 13, so neighbouring images do not share noise.
        const uint32_t s = seed + uint32_t(i) * 131u;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QColor c = alternative ? AlternativePixel(pattern, fam, x, y, s)
                                             : WallPixel(pattern, fam, x, y, s, variant);
                strip.setPixelColor(i * 32 + x, y, c);
            }
        }
    }
    return strip;
}

QList<TFamily> FamiliesFirst() {
    // The order matters: with 16 patterns each family fills 16 consecutive brick values, the first
    // one 54 to 69 in the numbering of the contact sheet. Moving an entry changes how those values
    // look. The logo also takes its bricks from the first three entries.
    return {{QColor(128, 128, 128), QColor(170, 170, 180)},
            {QColor(140, 96, 60), QColor(190, 140, 80)},
            {QColor(160, 60, 50), QColor(200, 120, 90)},
            {QColor(60, 90, 160), QColor(110, 150, 220)},
            {QColor(70, 130, 70), QColor(140, 190, 100)},
            {QColor(180, 160, 100), QColor(220, 200, 140)},
            {QColor(110, 70, 140), QColor(170, 120, 200)},
            {QColor(50, 130, 130), QColor(100, 190, 180)}};
}

QList<TFamily> FamiliesSecond() {
    // Five families with 17 patterns each give the 85 images of the second wall strip. Adding or
    // removing one means changing the count in main too.
    return {{QColor(80, 88, 100), QColor(140, 150, 170)},
            {QColor(170, 90, 40), QColor(120, 60, 30)},
            {QColor(170, 200, 220), QColor(230, 240, 255)},
            {QColor(110, 30, 40), QColor(170, 60, 60)},
            {QColor(110, 110, 50), QColor(160, 160, 80)}};
}

QList<TFamily> FamiliesAlternative() {
    // No accent colours are given. AlternativePixel replaces the colours of WallPixel by flat ones
    // made from the base, so an accent would only influence which of the three levels a pixel
    // gets.
    return {{QColor(230, 60, 60), {}},  {QColor(240, 150, 40), {}}, {QColor(220, 210, 50), {}},
            {QColor(60, 200, 80), {}},  {QColor(40, 200, 220), {}}, {QColor(60, 90, 230), {}},
            {QColor(170, 70, 230), {}}, {QColor(230, 80, 170), {}}};
}

// ------------------------------------------------------------------ items

const QColor WeaponColor[8] = {
    QColor(200, 200, 170), // machinegun (ammo only)
    QColor(235, 140, 40),  // shotgun
    QColor(60, 180, 60),   // grenade launcher
    QColor(230, 50, 40),   // rocket launcher
    QColor(250, 235, 90),  // shaft
    QColor(40, 220, 200),  // railgun
    QColor(170, 90, 250),  // plasma
    QColor(60, 120, 255),  // bfg
};

// The names on the ammo boxes, as the editor calls the weapons.
const char* WeaponShort[8] = {"MG", "SG", "GL", "RL", "shaft", "RG", "PG", "BFG"};

// Weapon silhouettes, about 30 x 12, muzzle to the right.
void DrawWeapon(QPainter& p, int weapon, const QColor& color) {
    p.setPen(Outline());
    p.setBrush(color);
    QPainterPath path;
    // The parts overlap. The winding rule counts overlaps as filled, where the default rule would
    // leave holes in them.
    path.setFillRule(Qt::WindingFill);
    switch (weapon) {
    case 1: // shotgun: two long thin barrels, wooden stock
        path.addRect(10, 4, 20, 2);
        path.addRect(10, 7, 20, 2);
        path.addRoundedRect(1, 5, 11, 5, 1.5, 1.5);
        path.addRect(13, 9, 4, 3);
        break;
    case 2: // grenade launcher: short fat barrel, drum
        path.addRoundedRect(4, 4, 16, 5, 1, 1);
        path.addRect(19, 4, 9, 4);
        path.addEllipse(8, 6, 8, 8);
        path.addRect(2, 6, 4, 5);
        break;
    case 3: // rocket launcher: thick tube, rocket nose
        path.addRoundedRect(2, 4, 24, 7, 2, 2);
        path.moveTo(26, 5);
        path.lineTo(31, 7.5);
        path.lineTo(26, 10);
        path.closeSubpath();
        path.addRect(9, 11, 4, 3);
        break;
    case 4: // shaft: body with a coil and a lightning bolt
        path.addRoundedRect(2, 5, 14, 6, 2, 2);
        path.addRect(16, 6, 6, 4);
        path.moveTo(21, 1);
        path.lineTo(28, 1);
        path.lineTo(25, 6);
        path.lineTo(31, 6);
        path.lineTo(22, 15);
        path.lineTo(24, 8.5);
        path.lineTo(19, 8.5);
        path.closeSubpath();
        break;
    case 5: // railgun: very long barrel with rings
        path.addRect(2, 6, 29, 3);
        for (int rx = 8; rx < 28; rx += 5)
            path.addRect(rx, 4, 2, 7);
        path.addRect(2, 9, 5, 4);
        break;
    case 6: // plasma: body with a glowing bulb
        path.addRoundedRect(2, 5, 18, 6, 2, 2);
        path.addEllipse(17, 3, 10, 10);
        path.addRect(26, 6, 5, 4);
        break;
    default: // bfg: big block with an orb
        path.addRoundedRect(1, 2, 24, 12, 3, 3);
        path.addEllipse(20, 3, 11, 10);
        break;
    }
    // simplified() merges the parts into one shape, so the outline runs round the whole weapon and
    // not across it where the parts meet.
    p.drawPath(path.simplified());
    // Adds a white glow on the bulb of the plasma gun and the orb of the bfg. The points are the
    // centres of the ellipses added above, for example 17 + 10 / 2 = 22, so moving an ellipse
    // means moving its glow in both places here.
    if (weapon == 6 || weapon == 7) {
        QRadialGradient g(weapon == 6 ? QPointF(22, 8) : QPointF(25.5, 8), 5);
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, Qt::transparent);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(weapon == 6 ? QPointF(22, 8) : QPointF(25.5, 8), 4, 4);
    }
}

void DrawAmmo(QPainter& p, int weapon) {
    const QColor c = WeaponColor[weapon];
    p.setPen(Outline());
    p.setBrush(Shade(c, 0.75));
    p.drawRoundedRect(QRectF(5.5, 3.5, 21, 11), 1.5, 1.5);
    p.setBrush(c);
    p.drawRect(QRectF(5.5, 3.5, 21, 3));
    // A longer name takes narrower type and the whole box, so it fits.
    const QString name = QString::fromLatin1(WeaponShort[weapon]);
    // "BFG" still fits with the outlined label; "shaft" is the one name that takes the other way.
    if (name.size() <= 3) {
        Label(p, QRectF(5, 6, 22, 9), name, Qt::white, 7);
        return;
    }
    // Dark letters on the light box, without the outline that would fill
    // the gaps between small letters.
    QFont font = SmallFont(7);
    font.setStretch(QFont::SemiCondensed);
    p.save();
    p.setFont(font);
    p.setPen(QColor(20, 20, 20));
    p.drawText(QRectF(4, 6, 24, 9), Qt::AlignCenter, name);
    p.restore();
}

void DrawCross(QPainter& p, const QRectF& r, const QColor& color) {
    // One third of the width serves as the thickness of both bars and as the offset from the top,
    // so the rectangle should be square, as it is in all calls here.
    const double t = r.width() / 3;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRect(r.left() + t, r.top(), t, r.height());
    path.addRect(r.left(), r.top() + t, r.width(), t);
    p.setPen(Outline());
    p.setBrush(color);
    p.drawPath(path.simplified());
}

void DrawArmor(QPainter& p, const QColor& color, double scale) {
    p.save();
    // The vest is drawn around (0, 0), so the origin moves to the middle of the 32 x 16 tile first
    // and the scaling then works from the centre. The pens divide their width by the scale to stay
    // one pixel wide.
    p.translate(16, 8);
    p.scale(scale, scale);
    QPainterPath vest;
    vest.moveTo(-8, -7);
    vest.lineTo(-3, -7);
    vest.lineTo(0, -4);
    vest.lineTo(3, -7);
    vest.lineTo(8, -7);
    vest.lineTo(9, 0);
    vest.lineTo(6, 7);
    vest.lineTo(-6, 7);
    vest.lineTo(-9, 0);
    vest.closeSubpath();
    p.setPen(Outline(1.0 / scale));
    QLinearGradient g(0, -7, 0, 7);
    g.setColorAt(0, color.lighter(140));
    g.setColorAt(1, color.darker(140));
    p.setBrush(g);
    p.drawPath(vest);
    p.setPen(QPen(color.darker(200), 1.0 / scale));
    p.drawLine(QPointF(0, -3), QPointF(0, 6));
    p.restore();
}

void DrawOrb(QPainter& p, const QColor& color, const QString& symbol) {
    // The gradient starts up and left of the orb's centre at (16, 8), which places the highlight
    // there and makes the disc look round.
    QRadialGradient g(QPointF(13, 5), 9);
    g.setColorAt(0, color.lighter(180));
    g.setColorAt(0.6, color);
    g.setColorAt(1, color.darker(170));
    p.setPen(Outline());
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 8), 7.3, 7.3);
    Label(p, QRectF(8, 0, 16, 16), symbol, Qt::white, 9);
}

void DrawSpawn(QPainter& p, const QColor& color) {
    // A standing figure on a pad.
    p.setPen(Outline());
    // The pad goes first so that the feet, drawn later, stand on top of it.
    p.setBrush(Shade(color, 0.6));
    p.drawEllipse(QRectF(7, 12, 18, 3.5));
    p.setBrush(color);
    p.drawEllipse(QRectF(13.5, 0.5, 5, 5));
    QPainterPath body;
    body.moveTo(12, 6);
    body.lineTo(20, 6);
    body.lineTo(19, 10);
    body.lineTo(20.5, 13.5);
    body.lineTo(17.5, 13.5);
    body.lineTo(16, 10.5);
    body.lineTo(14.5, 13.5);
    body.lineTo(11.5, 13.5);
    body.lineTo(13, 10);
    body.closeSubpath();
    p.drawPath(body);
}

void DrawFlagShape(QPainter& p, const QColor& color) {
    p.setPen(Outline());
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(9.5, 0.5, 2, 15));
    QPainterPath cloth;
    cloth.moveTo(11.5, 1);
    cloth.cubicTo(16, -1, 19, 4, 25, 2);
    cloth.lineTo(24, 9);
    cloth.cubicTo(19, 11, 16, 6, 11.5, 8);
    cloth.closeSubpath();
    p.setBrush(color);
    p.drawPath(cloth);
    // The foot is painted last and covers the lower end of the pole.
    p.setBrush(Shade(color, 0.6));
    p.drawEllipse(QRectF(6, 13, 9, 2.5));
}

void DrawJumpPad(QPainter& p, const QColor& color, int arrows) {
    p.setPen(Outline());
    p.setBrush(Shade(color, 0.55));
    p.drawRoundedRect(QRectF(2.5, 11.5, 27, 4), 1.5, 1.5);
    p.setBrush(color);
    for (int a = 0; a < arrows; ++a) {
        // Each further arrow starts 5 lower while all shafts end at y = 11, just above the pad.
        // The first has its tip at 1, its head down to 6 and a shaft below. The second has its tip
        // at 6 and its head down to 11, so no shaft remains, and it is painted over the first
        // one's shaft. A third head would run into the pad.
        const double top = 1 + a * 5;
        QPainterPath arrow;
        arrow.moveTo(16, top);
        arrow.lineTo(23, top + 5);
        arrow.lineTo(19, top + 5);
        arrow.lineTo(19, 11);
        arrow.lineTo(13, 11);
        arrow.lineTo(13, top + 5);
        arrow.lineTo(9, top + 5);
        arrow.closeSubpath();
        p.drawPath(arrow);
    }
}

// The power-up orbs, bricks 23 to 27: regeneration, battle suit, haste,
// quad damage, flight.
const QColor OrbColor[5] = {QColor(220, 40, 40), QColor(230, 180, 30), QColor(240, 120, 20),
                            QColor(40, 80, 240), QColor(160, 60, 220)};
// Runs in step with OrbColor: DrawItem uses value - 23 as the index for both.
const char* OrbSymbol[5] = {"+", "B", "H", "Q", "F"};

// The respawn points, bricks 34 to 36: neutral, red team, blue team.
const QColor SpawnColor[3] = {QColor(220, 220, 220), QColor(235, 50, 50), QColor(60, 110, 255)};

void DrawItem(QPainter& p, int value) {
    // The ranges map a brick value to a table index. Weapons use their value directly, and ammo
    // subtracts 8, so value 8 is the machinegun's box, whose weapon has no brick of its own, and
    // 15 the bfg's. Value 0 and anything unknown draw nothing and leave the tile transparent.
    if (value >= 1 && value <= 7) {
        DrawWeapon(p, value, WeaponColor[value]);
        return;
    }
    if (value >= 8 && value <= 15) {
        DrawAmmo(p, value - 8);
        return;
    }
    if (value >= 23 && value <= 27) {
        DrawOrb(p, OrbColor[value - 23], QString::fromLatin1(OrbSymbol[value - 23]));
        return;
    }
    if (value >= 34 && value <= 36) {
        DrawSpawn(p, SpawnColor[value - 34]);
        return;
    }
    switch (value) {
    case 16: { // armour shard
        QPainterPath shard;
        shard.moveTo(16, 1);
        shard.lineTo(21, 8);
        shard.lineTo(16, 15);
        shard.lineTo(11, 8);
        shard.closeSubpath();
        p.setPen(Outline());
        p.setBrush(QColor(120, 220, 90));
        p.drawPath(shard);
        Label(p, QRectF(20, 5, 12, 11), QStringLiteral("5"), QColor(160, 255, 120), 8);
        break;
    }
    case 17:
        DrawArmor(p, QColor(240, 210, 40), 0.95);
        break;
    case 18:
        DrawArmor(p, QColor(225, 40, 40), 0.95);
        break;
    case 19:
        DrawCross(p, QRectF(11, 3, 10, 10), QColor(120, 230, 90));
        Label(p, QRectF(20, 5, 12, 11), QStringLiteral("5"), Qt::white, 8);
        break;
    case 20:
        DrawCross(p, QRectF(3.5, 1.5, 13, 13), QColor(250, 220, 60));
        Label(p, QRectF(16, 3, 16, 12), QStringLiteral("25"), QColor(255, 235, 120), 8);
        break;
    case 21:
        DrawCross(p, QRectF(1.5, 0.5, 15, 15), QColor(250, 140, 40));
        Label(p, QRectF(16, 3, 16, 12), QStringLiteral("50"), QColor(255, 190, 120), 8);
        break;
    case 22: {
        QRadialGradient g(QPointF(13, 5), 10);
        g.setColorAt(0, QColor(180, 200, 255));
        g.setColorAt(1, QColor(30, 60, 200));
        p.setPen(Outline());
        p.setBrush(g);
        p.drawEllipse(QPointF(16, 8), 7.5, 7.5);
        DrawCross(p, QRectF(12, 4, 8, 8), Qt::white);
        break;
    }
    case 28: { // invisibility: a pale, half-transparent orb
        // The opacity applies to everything DrawOrb paints, the outline and letter included, so it
        // is set around the call instead of in the colour.
        p.setOpacity(0.75);
        DrawOrb(p, QColor(190, 200, 210), QStringLiteral("I"));
        p.setOpacity(1);
        break;
    }
    case 29:
    case 30: {
        // Reuses the silhouettes of the grenade launcher for 29 and the rocket launcher for 30, in
        // other colours, and puts a badge over the upper left corner. The badge has to follow the
        // weapon or it would be covered.
        DrawWeapon(p, value == 29 ? 2 : 3,
                   value == 29 ? QColor(150, 230, 60) : QColor(255, 110, 90));
        p.setPen(Outline());
        p.setBrush(QColor(250, 60, 200));
        p.drawRoundedRect(QRectF(0.5, 0.5, 9, 9), 2, 2);
        Label(p, QRectF(0, 0, 10, 10), QStringLiteral("T"), Qt::white, 8);
        break;
    }
    case 31: { // lava: opaque, bubbling
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 32; ++x) {
                // A fixed seed of its own keeps the picture the same in each run. The power of 1.6
                // pulls the middle tones towards dark red, 0.5 becoming about 0.33, so bright
                // yellow is left for the peaks.
                const double n = Fractal(x, y, 3101);
                p.setPen(Mix(QColor(150, 20, 0), QColor(255, 200, 40), std::pow(n, 1.6)));
                p.drawPoint(x, y);
            }
        }
        break;
    }
    case 32: { // water: translucent waves
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Two waves across the width and one down the height. The inner sine bends them
                // and also completes one turn over 16 rows, so the surface continues without a
                // break in the next tile.
                const double w = std::sin(2 * M_PI * (2 * x / 32.0 + y / 16.0) +
                                          0.8 * std::sin(2 * M_PI * y / 16.0));
                QColor c = Mix(QColor(20, 70, 190), QColor(90, 170, 255), 0.5 + 0.5 * w);
                c.setAlpha(190);
                p.setPen(c);
                p.drawPoint(x, y);
            }
        }
        break;
    }
    case 33: { // death area: dark red with a skull
        p.fillRect(QRectF(0, 0, 32, 16), QColor(60, 0, 0));
        p.setPen(QPen(QColor(140, 0, 0), 1));
        // Starts 16 to the left of the tile because each line leans 16 to the right on its way up;
        // starting at 0 would leave the upper left corner without hatching.
        for (int k = -16; k < 32; k += 6)
            p.drawLine(QPointF(k, 16), QPointF(k + 16, 0));
        p.setPen(Outline());
        p.setBrush(QColor(235, 235, 225));
        p.drawEllipse(QRectF(10.5, 1.5, 11, 9));
        p.drawRect(QRectF(13, 9.5, 6, 4));
        p.setBrush(Qt::black);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(12.5, 4.5, 3, 3));
        p.drawEllipse(QRectF(16.5, 4.5, 3, 3));
        break;
    }
    case 37: { // empty brick: solid but invisible in the game
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(160, 160, 160, 60));
        p.drawRect(QRectF(0, 0, 32, 16));
        // Without antialiasing the dashes are crisp single pixels on whole coordinates. With a pen
        // of width 1 the rectangle covers columns 1 to 30 and rows 1 to 14, and the diagonal ends
        // in its opposite corner.
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(QColor(200, 200, 200), 1, Qt::DashLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(1, 1, 29, 13);
        p.drawLine(1, 1, 30, 14);
        p.setRenderHint(QPainter::Antialiasing, true);
        break;
    }
    case 38:
        DrawJumpPad(p, QColor(60, 220, 90), 1);
        break;
    case 39:
        DrawJumpPad(p, QColor(255, 150, 30), 2);
        break;
    case 40:
        DrawFlagShape(p, QColor(235, 40, 40));
        break;
    case 41:
        DrawFlagShape(p, QColor(50, 100, 255));
        break;
    case 42: { // domination point
        p.setPen(Outline());
        p.setBrush(QColor(250, 250, 250));
        p.drawEllipse(QPointF(16, 8), 7.5, 7.5);
        p.setBrush(QColor(30, 60, 160));
        p.drawEllipse(QPointF(16, 8), 5, 5);
        Label(p, QRectF(8, 0, 16, 16), QStringLiteral("D"), Qt::white, 9);
        break;
    }
    default:
        break;
    }
}

QImage ItemStrip() {
    // 43 images for the brick values 0 to 42, with the image index equal to the value.
    // ContactSheet relies on this when it looks them up.
    return TileStrip(32, 16, 43, [](QPainter& p, int i) { DrawItem(p, i); });
}

// ------------------------------------------------------------- objects

QImage TeleportStrip() {
    // 96 x 48 is three by three cells of 32 x 16, so the anchor cell covers x from 32 to 63 and y
    // from 32 to 47, and the shapes are centred on x = 48.
    QImage strip = NewStrip(96, 48, 1);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The pad on the anchor cell (bottom middle), a glowing column above it.
    QLinearGradient beam(0, 4, 0, 40);
    beam.setColorAt(0, QColor(80, 255, 255, 0));
    beam.setColorAt(1, QColor(80, 255, 255, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(beam);
    p.drawRect(QRectF(34, 6, 28, 34));
    p.setPen(QPen(QColor(180, 255, 255, 200), 1));
    for (int k = 0; k < 5; ++k) {
        // Five lines from x = 37 to 59, all ending at the pad, with every second one starting 6
        // lower so that the column looks uneven.
        const double x = 37 + k * 5.5;
        p.drawLine(QPointF(x, 12 + (k % 2) * 6), QPointF(x, 38));
    }
    p.setPen(Outline(1.2));
    QRadialGradient pad(QPointF(48, 41), 18);
    pad.setColorAt(0, QColor(220, 255, 255));
    pad.setColorAt(0.5, QColor(40, 200, 220));
    pad.setColorAt(1, QColor(10, 70, 110));
    p.setBrush(pad);
    p.drawEllipse(QRectF(30.5, 37.5, 35, 8));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(140, 255, 255), 1.2));
    p.drawEllipse(QRectF(34, 10, 28, 6));
    return strip;
}

const QColor ButtonColor[7] = {QColor(0x00, 0x80, 0x00), QColor(0xFF, 0x00, 0x00),
                               QColor(0x00, 0x00, 0xFF), QColor(0x00, 0xFF, 0xFF),
                               QColor(0x80, 0x00, 0x80), QColor(0xFF, 0xFF, 0x00),
                               QColor(0xFF, 0xFF, 0xFF)};

QImage ButtonStrip() {
    return TileStrip(24, 24, 7, [](QPainter& p, int i) {
        p.setPen(Outline());
        p.setBrush(QColor(90, 90, 100));
        p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
        const QColor c = ButtonColor[i];
        QRadialGradient g(QPointF(10, 9), 10);
        g.setColorAt(0, c.lighter(150));
        g.setColorAt(1, c.darker(i == 6 ? 120 : 160));
        p.setBrush(g);
        // Replaces both the gradient and the solid outline set before, so it has to stand between
        // them and the ellipse. The half-transparent white lets the plate shine through.
        if (i == 6) { // invisible: only a dashed ring
            p.setBrush(QColor(255, 255, 255, 60));
            p.setPen(QPen(Qt::white, 1.2, Qt::DashLine));
        }
        p.drawEllipse(QPointF(12, 12), 7, 7);
    });
}

QImage DoorStrip() {
    return TileStrip(32, 16, 2, [](QPainter& p, int i) {
        // All edges here lie on whole pixels, and antialiasing would blur the one pixel lines. The
        // hint affects only this tile's painter.
        p.setRenderHint(QPainter::Antialiasing, false);
        const bool vertical = i == 1;
        // A metal door leaf with warning stripes along its length.
        p.fillRect(0, 0, 32, 16, QColor(90, 100, 110));
        p.setPen(QColor(170, 180, 190));
        p.drawLine(0, 0, 31, 0);
        p.drawLine(0, 0, 0, 15);
        p.setPen(QColor(40, 44, 50));
        p.drawLine(0, 15, 31, 15);
        p.drawLine(31, 0, 31, 15);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 30));
        if (vertical) {
            p.fillRect(11, 0, 10, 16, QColor(230, 180, 30));
            // The stripes slant 5 rows down over the band's width of 10, so they start above the
            // tile to fill its upper end. The clip of TileStrip removes what sticks out.
            for (int y = -16; y < 16; y += 6)
                p.drawPolygon(QPolygon(
                    {QPoint(11, y), QPoint(21, y + 5), QPoint(21, y + 8), QPoint(11, y + 3)}));
        } else {
            p.fillRect(0, 5, 32, 6, QColor(230, 180, 30));
            // A stripe every 8 pixels divides the width of 32, so the pattern runs on when door
            // tiles lie side by side. The first one starts at -8 and reaches x = 2, the piece that
            // the last one, from 24 to 34, loses at the right edge.
            for (int x = -8; x < 32; x += 8)
                p.drawPolygon(QPolygon(
                    {QPoint(x, 5), QPoint(x + 4, 5), QPoint(x + 10, 11), QPoint(x + 6, 11)}));
        }
    });
}

// A triangle arrow of the given direction (0 left, 1 up, 2 right, 3 down)
// centred at c with half size s.
QPolygonF Arrow(int direction, QPointF c, double s) {
    // The tip lies s away from the centre and the base 0.6 * s on the other side, so an arrow is
    // 1.6 * s long and 2 * s wide: with s = 4.5 that is 7.2 by 9. Any direction other than 0, 1 or
    // 2 points down.
    QPolygonF poly;
    switch (direction) {
    case 0:
        poly << QPointF(c.x() - s, c.y()) << QPointF(c.x() + s * 0.6, c.y() - s)
             << QPointF(c.x() + s * 0.6, c.y() + s);
        break;
    case 1:
        poly << QPointF(c.x(), c.y() - s) << QPointF(c.x() + s, c.y() + s * 0.6)
             << QPointF(c.x() - s, c.y() + s * 0.6);
        break;
    case 2:
        poly << QPointF(c.x() + s, c.y()) << QPointF(c.x() - s * 0.6, c.y() + s)
             << QPointF(c.x() - s * 0.6, c.y() - s);
        break;
    default:
        poly << QPointF(c.x(), c.y() + s) << QPointF(c.x() - s, c.y() - s * 0.6)
             << QPointF(c.x() + s, c.y() - s * 0.6);
        break;
    }
    return poly;
}

QImage DoorTriggerStrip() {
    return TileStrip(32, 16, 4, [](QPainter& p, int d) {
        const QColor c(255, 170, 30);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 170, 30, 200));
        // d is both the image index and the direction given to Arrow, so bar, arrow and tile share
        // one order: left, up, right, down. The bar marks the edge that the arrow points at.
        const QRectF bar = d == 0   ? QRectF(0, 0, 4, 16)
                           : d == 1 ? QRectF(0, 0, 32, 3)
                           : d == 2 ? QRectF(28, 0, 4, 16)
                                    : QRectF(0, 13, 32, 3);
        p.drawRect(bar);
        p.setPen(Outline());
        p.setBrush(c);
        const QPointF centre = d == 0   ? QPointF(10, 8)
                               : d == 1 ? QPointF(16, 7.5)
                               : d == 2 ? QPointF(22, 8)
                                        : QPointF(16, 8.5);
        p.drawPolygon(Arrow(d, centre, 4.5));
    });
}

// Object kind icons, 16 x 16, index = kind - 1; shared by the map view's
// area icons and the "Add Object" commands.
void DrawKindIcon(QPainter& p, int kind) {
    p.setPen(Outline());
    switch (kind) {
    case 1: { // teleport
        QRadialGradient g(QPointF(8, 8), 8);
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, QColor(30, 180, 220));
        p.setBrush(g);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 80, 120), 1.2));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, hence
        // the factor 16: the arc starts at 30 degrees and covers 270.
        p.drawArc(QRectF(4, 4, 8, 8), 30 * 16, 270 * 16);
        break;
    }
    case 2: // button
        p.setBrush(QColor(90, 90, 100));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
        p.setBrush(QColor(230, 40, 40));
        p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
        break;
    case 3: // door
        p.setBrush(QColor(120, 130, 140));
        p.drawRect(QRectF(3.5, 0.5, 9, 15));
        p.setBrush(QColor(230, 180, 30));
        p.drawRect(QRectF(6.5, 0.5, 3, 15));
        break;
    case 4: { // trigger: a target with a spark
        p.setBrush(QColor(250, 220, 60));
        QPainterPath bolt;
        bolt.moveTo(9, 0.5);
        bolt.lineTo(3, 9);
        bolt.lineTo(7.5, 9);
        bolt.lineTo(6, 15.5);
        bolt.lineTo(13, 6);
        bolt.lineTo(8.5, 6);
        bolt.closeSubpath();
        p.drawPath(bolt);
        break;
    }
    case 5: // area push: double arrow
        p.setBrush(QColor(255, 80, 255));
        // The right arrow comes first, so the left one lies over its base and the two read as a
        // pair.
        p.drawPolygon(Arrow(2, QPointF(11, 8), 4.5));
        p.drawPolygon(Arrow(2, QPointF(5, 8), 4.5));
        break;
    case 6: // area pain: a red spike
        p.setBrush(QColor(230, 30, 30));
        p.drawPolygon(QPolygonF() << QPointF(8, 0.5) << QPointF(10, 6) << QPointF(15.5, 8)
                                  << QPointF(10, 10) << QPointF(8, 15.5) << QPointF(6, 10)
                                  << QPointF(0.5, 8) << QPointF(6, 6));
        break;
    case 7: { // trickarena end: a chequered finish flag
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 12, 9));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // The cloth is 12 x 9 and already white, so only the squares with an odd sum of row and
        // column are painted black, in a grid of 4 by 3.
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c) {
                if ((r + c) % 2)
                    p.drawRect(QRectF(2.5 + c * 3, 1.5 + r * 3, 3, 3));
            }
        }
        p.setPen(Outline());
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(1, 1, 1.5, 14.5));
        break;
    }
    case 8: { // area teleport: a swirl
        p.setBrush(QColor(40, 200, 240));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 1.4));
        QPainterPath swirl;
        // A spiral of 41 points: the angle grows to 14 radians, a little over two turns, and the
        // radius from 0.6 to 6.6, inside the disc's 7.5. The first point has to be a moveTo, as a
        // lineTo on an empty path would draw a line from (0, 0).
        for (int k = 0; k <= 40; ++k) {
            const double a = k * 0.35, r = 0.6 + k * 0.15;
            const QPointF pt(8 + r * std::cos(a), 8 + r * std::sin(a));
            k ? swirl.lineTo(pt) : swirl.moveTo(pt);
        }
        p.drawPath(swirl);
        break;
    }
    case 9: // door trigger: door with an arrow
        p.setBrush(QColor(120, 130, 140));
        p.drawRect(QRectF(0.5, 0.5, 5, 15));
        p.setBrush(QColor(255, 170, 30));
        p.drawPolygon(Arrow(0, QPointF(11, 8), 4.5));
        break;
    case 10: // water illusion: a drop
    {
        QPainterPath drop;
        drop.moveTo(8, 0.5);
        drop.cubicTo(12, 6, 14, 9, 14, 11);
        drop.cubicTo(14, 14.5, 11, 15.5, 8, 15.5);
        drop.cubicTo(5, 15.5, 2, 14.5, 2, 11);
        drop.cubicTo(2, 9, 4, 6, 8, 0.5);
        p.setBrush(QColor(40, 110, 240));
        p.drawPath(drop);
        break;
    }
    default: // the spare images: a plain marker
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(QRectF(3.5, 3.5, 9, 9));
        break;
    }
}

QImage ObjectsStrip() {
    // Draws kinds 1 to 14. DrawKindIcon has pictures for 1 to 10, so the last four images are the
    // plain marker.
    return TileStrip(16, 16, 14, [](QPainter& p, int i) { DrawKindIcon(p, i + 1); });
}

// Location markers: a map pin; 0 plain grey, 1 to 11 in the colours the
// location text's tags stand for (those of the value dialog's tag labels),
// 8 to 11 also carrying their symbols "#", "%", "&", "!".
QImage FlagStrip() {
    const QColor colours[12] = {
        QColor(150, 150, 150),    QColor(0xFF, 0x00, 0x00), QColor(0x00, 0xFF, 0x00),
        QColor(0xFF, 0xFF, 0x00), QColor(0x25, 0x25, 0xFF), QColor(0x00, 0xFF, 0xFF),
        QColor(0xFF, 0x00, 0xFF), QColor(0xFF, 0xFF, 0xFF), QColor(0x07, 0x9D, 0xEB),
        QColor(0xA0, 0xCE, 0x00), QColor(0xCB, 0x73, 0x00), QColor(0xAA, 0xAA, 0xAA)};
    const char* symbols[4] = {"#", "%", "&", "!"};
    // Map pins, so that a location never reads as one of the game's flags.
    return TileStrip(16, 16, 12, [&](QPainter& p, int i) {
        QPainterPath pin;
        pin.moveTo(8, 15.5);
        pin.cubicTo(6, 11, 1.5, 9.5, 1.5, 6.5);
        // Runs from the left side over the top to the right side; the negative sweep means
        // clockwise. The arc begins at (1.5, 6.5), where the curve before it ends, and stops at
        // (14.5, 6.5), where the next one starts, so changing the rectangle means changing both
        // curves.
        pin.arcTo(QRectF(1.5, 0.5, 13, 12), 180, -180);
        pin.cubicTo(14.5, 9.5, 10, 11, 8, 15.5);
        p.setPen(Outline());
        const QColor head = colours[i];
        QRadialGradient g(QPointF(6, 4), 9);
        g.setColorAt(0, head.lighter(150));
        g.setColorAt(1, head);
        p.setBrush(g);
        p.drawPath(pin);
        if (i < 8) {
            p.setBrush(i == 0 ? QColor(60, 60, 60) : QColor(255, 255, 255));
            p.setPen(Outline(0.8));
            p.drawEllipse(QPointF(8, 6.5), 2, 2);
        } else {
            // Images 8 to 11 take symbols 0 to 3. The label is placed in the head of the pin,
            // where the others have their dot.
            Label(p, QRectF(2, 0, 12, 13), QString::fromLatin1(symbols[i - 8]),
                  QColor(255, 255, 255), 10);
        }
    });
}

QImage WaterStrip() {
    // Image 0 is ORed into the map view: dark bits keep what lies below
    // readable and tint it blue.
    QImage strip(64, 16, QImage::Format_ARGB32);
    // Every pixel of both images is set here, so the strip needs no fill first. Red is 0
    // throughout, so combining image 0 by OR leaves the red of the picture below unchanged. Its
    // green goes from 0x30 to 0x40 and its blue from 0x70 to 0x90; image 1 uses brighter ranges.
    // The wave repeats with the tile.
    for (int i = 0; i < 2; ++i) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 32; ++x) {
                const double w = 0.5 + 0.5 * std::sin(2 * M_PI * (x / 32.0 * 2 + y / 16.0));
                const int g = i == 0 ? 0x30 + int(w * 0x10) : 0x50 + int(w * 0x30);
                const int b = i == 0 ? 0x70 + int(w * 0x20) : 0xA0 + int(w * 0x40);
                strip.setPixelColor(i * 32 + x, y, QColor(0, g, b));
            }
        }
    }
    return strip;
}

// -------------------------------------------------------- command icons

void DrawPage(QPainter& p, const QColor& fill = Qt::white) {
    QPainterPath page;
    page.moveTo(3.5, 0.5);
    page.lineTo(10, 0.5);
    page.lineTo(13.5, 4);
    page.lineTo(13.5, 15.5);
    page.lineTo(3.5, 15.5);
    page.closeSubpath();
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawPath(page);
    // The two lines close the cut corner into a small square and make it look folded over.
    p.drawLine(QPointF(10, 0.5), QPointF(10, 4));
    p.drawLine(QPointF(10, 4), QPointF(13.5, 4));
}

// A page at 85 % size, moved by `offset`: the copy icon overlaps two.
void DrawSmallPage(QPainter& p, QPointF offset, const QColor& fill) {
    p.save();
    // Moving before scaling keeps the offset in pixels of the icon. With (3, 2.5) the page's lower
    // right corner lands at 13.5 * 0.85 + 3 = 14.5 and 15.5 * 0.85 + 2.5 = 15.7, still inside the
    // 16 x 16 image.
    p.translate(offset);
    p.scale(0.85, 0.85);
    DrawPage(p, fill);
    p.restore();
}

// Two arrows pointing away from a mirror line: the flip x icon, or
// transposed for flip y.
void DrawFlipArrows(QPainter& p, bool vertical) {
    // Swaps the two coordinates for the vertical icon, so one set of numbers serves both. Only the
    // arrow directions have to be chosen separately.
    auto at = [vertical](double along, double across) {
        return vertical ? QPointF(across, along) : QPointF(along, across);
    };
    p.setPen(Outline());
    p.setBrush(QColor(60, 160, 220));
    p.drawPolygon(Arrow(vertical ? 1 : 0, at(4, 8), 3.5));
    p.drawPolygon(Arrow(vertical ? 3 : 2, at(12, 8), 3.5));
    p.drawLine(at(8, 1), at(8, 15));
}

// An arrow of a thick line with an outline and a filled head: `line` draws
// the line, once wide in black and once narrower in `color` over it.
void DrawOutlinedArrow(QPainter& p, const QColor& color, Qt::PenCapStyle cap,
                       const std::function<void()>& line, const QPolygonF& head) {
    // The callback runs twice and must leave the pen alone, since the pen set here is all that
    // differs between the passes. The widths of 4.2 and 2.2 leave 1 pixel of black on each side.
    // The head comes last to cover the end of the line.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 4.2, Qt::SolidLine, cap));
    line();
    p.setPen(QPen(color, 2.2, Qt::SolidLine, cap));
    line();
    p.setPen(Outline());
    p.setBrush(color);
    p.drawPolygon(head);
}

// The undo arrow: a curve over the top ending in a head pointing left;
// mirrored for redo.
void DrawCurvedArrow(QPainter& p, bool clockwise) {
    p.save();
    if (clockwise) {
        // Together the two calls turn x into 16 - x, so the tip of the head at 0.5 moves to 15.5
        // and the mirrored arrow stays inside the icon. Both apply to the curve and the head
        // alike.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(12.5, 13.5);
    arc.cubicTo(16, 7, 12, 3.5, 6, 5.5);
    DrawOutlinedArrow(
        p, QColor(30, 90, 200), Qt::RoundCap, [&] { p.drawPath(arc); },
        QPolygonF() << QPointF(0.5, 6) << QPointF(7, 1) << QPointF(7.5, 10.5));
    p.restore();
}

// The rotate arrow: most of a circle with a head at its end.
void DrawRotateArrow(QPainter& p) {
    // The arc starts at twelve o'clock and sweeps 270 degrees clockwise to nine o'clock, leaving
    // the upper left quarter open for the head, which points left from the top. Flat caps end the
    // thick line exactly at the arc's ends, where round ones would add half its width.
    const QRectF ring(2.5, 2.5, 11, 11);
    DrawOutlinedArrow(
        p, QColor(30, 150, 60), Qt::FlatCap, [&] { p.drawArc(ring, 90 * 16, -270 * 16); },
        QPolygonF() << QPointF(8, 0) << QPointF(3, 2.5) << QPointF(8, 6));
}

void DrawCommandIcon(QPainter& p, int index) {
    // A small brick for the fill all icon. The half pixel is added here so that callers can pass
    // whole coordinates.
    auto cell = [&](double x, double y, const QColor& c) {
        p.setPen(Outline());
        p.setBrush(c);
        p.drawRect(QRectF(x + 0.5, y + 0.5, 6, 4));
    };
    switch (index) {
    case 0: // new
        DrawPage(p);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 210, 0));
        p.drawPolygon(QPolygonF() << QPointF(12, 9) << QPointF(13.2, 11.8) << QPointF(16, 12.5)
                                  << QPointF(13.2, 13.2) << QPointF(12, 16) << QPointF(10.8, 13.2)
                                  << QPointF(8, 12.5) << QPointF(10.8, 11.8));
        break;
    case 1: // open
        p.setPen(Outline());
        p.setBrush(QColor(220, 170, 60));
        p.drawRect(QRectF(0.5, 3.5, 13, 11));
        p.setBrush(QColor(250, 210, 100));
        p.drawPolygon(QPolygonF() << QPointF(3, 7.5) << QPointF(15.5, 7.5) << QPointF(13, 14.5)
                                  << QPointF(0.5, 14.5));
        break;
    case 2: // save: a floppy disk
        p.setPen(Outline());
        p.setBrush(QColor(40, 70, 160));
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 0.5, 9, 6));
        p.setBrush(QColor(180, 180, 190));
        p.drawRect(QRectF(3.5, 9.5, 9, 6));
        break;
    case 3: { // pen
        p.setPen(Outline());
        p.setBrush(QColor(250, 200, 40));
        QPolygonF pen;
        pen << QPointF(12, 0.5) << QPointF(15.5, 4) << QPointF(5, 14.5) << QPointF(1.5, 11);
        p.drawPolygon(pen);
        p.setBrush(QColor(60, 40, 20));
        p.drawPolygon(QPolygonF() << QPointF(1.5, 11) << QPointF(5, 14.5) << QPointF(0.5, 15.5));
        break;
    }
    case 4: // objects: an arrow pointer over a box
        p.setPen(QPen(QColor(255, 255, 255), 1, Qt::DashLine));
        p.setBrush(QColor(60, 160, 220, 120));
        p.drawRect(QRectF(4.5, 4.5, 11, 8));
        p.setPen(Outline());
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF() << QPointF(1, 1) << QPointF(1, 12) << QPointF(4, 9)
                                  << QPointF(6.5, 14) << QPointF(8, 13) << QPointF(5.5, 8.5)
                                  << QPointF(9, 8));
        break;
    case 5: { // locations: a marker pin flag
        p.setPen(Outline());
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(2.5, 0.5, 1.5, 15));
        p.setBrush(QColor(240, 50, 50));
        p.drawPolygon(QPolygonF() << QPointF(4, 1) << QPointF(15, 1) << QPointF(12, 5)
                                  << QPointF(15, 9) << QPointF(4, 9));
        break;
    }
    case 6: // rotate
        DrawRotateArrow(p);
        break;
    case 7: // delete
        p.setPen(QPen(QColor(220, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    case 8: // undo
        DrawCurvedArrow(p, false);
        break;
    case 9: // flip x
        DrawFlipArrows(p, false);
        break;
    case 10: // flip y
        DrawFlipArrows(p, true);
        break;
    case 11: // customise: a gear-like wrench
        p.setPen(Outline());
        p.setBrush(QColor(160, 160, 170));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(QColor(60, 60, 70));
        p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
        break;
    case 22: // cut: scissors
        p.setPen(QPen(QColor(80, 80, 90), 1.5));
        p.drawLine(QPointF(4, 1), QPointF(11, 10));
        p.drawLine(QPointF(12, 1), QPointF(5, 10));
        p.setPen(Outline(1.2));
        p.setBrush(QColor(220, 50, 50));
        p.drawEllipse(QRectF(1.5, 9.5, 5, 5));
        p.drawEllipse(QRectF(9.5, 9.5, 5, 5));
        break;
    case 23: // copy: two pages
        DrawSmallPage(p, QPointF(-2, -0.5), QColor(220, 220, 230));
        DrawSmallPage(p, QPointF(3, 2.5), Qt::white);
        break;
    case 24: // paste: clipboard with a page
        p.setPen(Outline());
        p.setBrush(QColor(190, 140, 70));
        p.drawRoundedRect(QRectF(1.5, 1.5, 11, 14), 1.5, 1.5);
        p.setBrush(QColor(160, 160, 170));
        p.drawRect(QRectF(4.5, 0.5, 5, 3));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 5.5, 9, 10));
        break;
    case 25: // exit: a door with an arrow out
        p.setPen(Outline());
        p.setBrush(QColor(150, 90, 50));
        p.drawRect(QRectF(1.5, 0.5, 8, 15));
        p.setBrush(QColor(230, 40, 40));
        p.drawPolygon(Arrow(2, QPointF(12, 8), 3.8));
        break;
    case 26: // redo
        DrawCurvedArrow(p, true);
        break;
    case 27: // clear: an eraser
        p.setPen(Outline());
        p.setBrush(QColor(250, 150, 170));
        p.drawPolygon(QPolygonF() << QPointF(6, 2) << QPointF(15, 8) << QPointF(10, 14.5)
                                  << QPointF(1, 8.5));
        p.setBrush(QColor(80, 120, 220));
        p.drawPolygon(QPolygonF() << QPointF(1, 8.5) << QPointF(5.5, 11.5) << QPointF(4, 14.5)
                                  << QPointF(0.5, 12));
        break;
    case 28: { // fill: a paint bucket
        p.setPen(Outline());
        p.setBrush(QColor(200, 200, 210));
        p.drawPolygon(QPolygonF() << QPointF(2, 6) << QPointF(8, 1) << QPointF(14, 7)
                                  << QPointF(8, 13));
        p.setBrush(QColor(40, 110, 240));
        p.drawEllipse(QRectF(11.5, 9.5, 4, 6));
        break;
    }
    case 29: // frame / fill border
        p.setPen(QPen(QColor(170, 100, 60), 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2.5, 3.5, 11, 9));
        break;
    case 30: // bar
        p.setPen(Outline());
        p.setBrush(QColor(170, 100, 60));
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        break;
    case 31: // run / recent: a play triangle
        p.setPen(Outline());
        p.setBrush(QColor(40, 190, 60));
        p.drawPolygon(QPolygonF() << QPointF(3.5, 1.5) << QPointF(14.5, 8) << QPointF(3.5, 14.5));
        break;
    case 32: // fill all: a grid of filled cells
        cell(0, 1, QColor(170, 100, 60));
        cell(8, 1, QColor(170, 100, 60));
        cell(0, 6, QColor(170, 100, 60));
        cell(8, 6, QColor(170, 100, 60));
        cell(0, 11, QColor(170, 100, 60));
        cell(8, 11, QColor(170, 100, 60));
        break;
    case 33: // palette / template
        p.setPen(Outline());
        p.setBrush(QColor(230, 200, 150));
        p.drawEllipse(QRectF(0.5, 1.5, 15, 13));
        p.setBrush(QColor(230, 40, 40));
        p.drawEllipse(QRectF(3, 4, 3.5, 3.5));
        p.setBrush(QColor(40, 180, 40));
        p.drawEllipse(QRectF(7.5, 3, 3.5, 3.5));
        p.setBrush(QColor(40, 80, 230));
        p.drawEllipse(QRectF(10.5, 6.5, 3.5, 3.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(4, 9, 3.5, 3.5));
        break;
    case 34: // map properties: a page with lines
        DrawPage(p, QColor(250, 250, 230));
        p.setPen(QPen(QColor(80, 80, 80), 1));
        for (int y = 5; y <= 13; y += 3)
            p.drawLine(QPointF(5.5, y + 0.5), QPointF(11.5, y + 0.5));
        break;
    default:
        // Images 12 to 21 are the object kinds 1 to 10, so 12 shows the teleport and 21 the drop.
        // They use the same drawings as the object strip and change along with it. An index
        // outside all the cases leaves its image transparent.
        if (index >= 12 && index <= 21)
            DrawKindIcon(p, index - 11);
        break;
    }
}

QImage CommandStrip() {
    // The 35 images match the indices 0 to 34 of DrawCommandIcon; a new case beyond them also
    // needs a larger count here.
    return TileStrip(16, 16, 35, [](QPainter& p, int i) { DrawCommandIcon(p, i); });
}

QImage PropertyStrip() {
    return TileStrip(16, 16, 8, [](QPainter& p, int i) {
        p.setPen(Outline());
        // Three groups share the strip: 0 and 1 are the switch, 2 and 3 the bars, 4 to 7 the
        // arrows. The first two groups return early, so the code at the end can take i - 4 as the
        // direction for Arrow.
        if (i <= 1) { // switch off, switch on
            p.setBrush(QColor(70, 70, 75));
            p.drawRoundedRect(QRectF(1.5, 4.5, 13, 7), 3.5, 3.5);
            const QColor knob = i ? QColor(60, 230, 60) : QColor(40, 50, 40);
            QRadialGradient g(QPointF(i ? 10 : 5, 7), 4);
            g.setColorAt(0, i ? QColor(200, 255, 200) : QColor(90, 100, 90));
            g.setColorAt(1, knob);
            p.setBrush(g);
            p.drawEllipse(QPointF(i ? 11 : 5, 8), 3.2, 3.2);
            return;
        }
        if (i <= 3) { // horizontal and vertical wall bars
            p.setBrush(QColor(170, 110, 60));
            p.drawRect(i == 2 ? QRectF(0.5, 5.5, 15, 5) : QRectF(5.5, 0.5, 5, 15));
            return;
        }
        const int d = i - 4; // arrows with a bar on their edge
        p.setBrush(QColor(90, 90, 100));
        const QRectF bar = d == 0   ? QRectF(0.5, 0.5, 2, 15)
                           : d == 1 ? QRectF(0.5, 0.5, 15, 2)
                           : d == 2 ? QRectF(13.5, 0.5, 2, 15)
                                    : QRectF(0.5, 13.5, 15, 2);
        p.drawRect(bar);
        p.setBrush(QColor(40, 120, 230));
        const QPointF c = d == 0   ? QPointF(8.5, 8)
                          : d == 1 ? QPointF(8, 8.5)
                          : d == 2 ? QPointF(7.5, 8)
                                   : QPointF(8, 7.5);
        p.drawPolygon(Arrow(d, c, 5));
    });
}

QImage Logo() {
    QImage logo(300, 45, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient back(0, 0, 300, 0);
    back.setColorAt(0, QColor(20, 24, 40));
    back.setColorAt(1, QColor(50, 30, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRoundedRect(QRectF(0, 0, 300, 45), 6, 6);
    // A row of bricks along the bottom, as in the map view.
    QImage walls = WallStrip(10, {0, 3, 7, 5}, FamiliesFirst(), 77, 0, false);
    // Each brick is shrunk from 32 x 16 to 30 x 8 to fit ten of them into the width of 300. Four
    // patterns over ten images use the first three colour families.
    for (int k = 0; k < 10; ++k)
        p.drawImage(QRectF(k * 30 + 1, 36, 30, 8), walls.copy(k * 32, 0, 32, 16));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    // The words become a path so that they can be stroked and filled with a gradient. The black
    // stroke is painted first and the fill over it, which leaves only the outer half of the
    // stroke, 1.25 pixels, visible and keeps the letters from getting thinner.
    QPainterPath text;
    text.addText(14, 30, f, QStringLiteral("QZR"));
    QFont f2 = f;
    f2.setItalic(true);
    text.addText(88, 30, f2, QStringLiteral("Kestrel"));
    QLinearGradient fill(0, 6, 0, 32);
    fill.setColorAt(0, QColor(255, 230, 120));
    fill.setColorAt(1, QColor(230, 80, 30));
    p.setPen(QPen(Qt::black, 2.5));
    p.drawPath(text);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(text);
    // A small kestrel silhouette.
    QPainterPath bird;
    bird.moveTo(250, 18);
    bird.cubicTo(258, 8, 270, 6, 284, 10);
    bird.cubicTo(274, 12, 268, 16, 266, 19);
    bird.cubicTo(272, 20, 278, 24, 282, 30);
    bird.cubicTo(272, 27, 262, 25, 256, 24);
    bird.cubicTo(252, 26, 248, 25, 246, 22);
    bird.closeSubpath();
    p.setBrush(QColor(230, 140, 60));
    p.setPen(QPen(Qt::black, 1.2));
    p.drawPath(bird);
    return logo;
}

// A contact sheet of every brick value as the map view shows it, with
// its number, for the documentation.
QImage ContactSheet(const QImage& items, const QImage& walls1, const QImage& walls2) {
    const int cellW = 40, cellH = 30, columns = 16;
    // 16 columns and 16 rows hold the 256 values, with a margin of 4 on each side. Value 54, for
    // example, is in column 6 of row 3, at x = 244 and y = 94.
    QImage sheet(columns * cellW + 8, 16 * cellH + 8, QImage::Format_RGB32);
    sheet.fill(QColor(48, 48, 52));
    QPainter p(&sheet);
    p.setFont(SmallFont(9, false));
    for (int v = 0; v < 256; ++v) {
        const int x = 4 + (v % columns) * cellW, y = 4 + (v / columns) * cellH;
        p.setPen(QColor(220, 220, 220));
        p.drawText(QRect(x, y, 36, 12), Qt::AlignLeft | Qt::AlignVCenter, QString::number(v));
        // Black shows through where a brick is transparent or half transparent.
        p.fillRect(x, y + 12, 32, 16, Qt::black);
        // Values 0 to 42 are items, 43 to 53 have no picture, 54 to 181 are the 128 images of the
        // first wall strip, and from 182 on the second strip follows. As values end at 255, the
        // sheet shows the first 74 images of that one. These limits have to change together with
        // the strip sizes.
        const QImage* strip = v <= 42 ? &items : v <= 53 ? nullptr : v <= 181 ? &walls1 : &walls2;
        const int index = v <= 42 ? v : v <= 181 ? v - 54 : v - 182;
        // The index is negative for 43 to 53 but is not used then, as there is no strip. Value 0
        // has a strip but an empty image, so it gets the grey frame as well.
        if (strip && v != 0)
            p.drawImage(x, y + 12, *strip, index * 32, 0, 32, 16);
        else {
            p.setPen(QColor(90, 90, 90));
            p.drawRect(x, y + 12, 31, 15);
        }
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    // Draws into images only: never needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to exist before any text is drawn, since Qt's fonts depend on it, and after the platform
    // variable is set, because the constructor reads that. It also removes the arguments that Qt
    // itself understands, so argc and argv are evaluated afterwards.
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // Creates missing parent folders too. The result is not checked: if the folder cannot be made,
    // each Save reports its own failure.
    QDir().mkpath(folder);

    QList<int> first;
    for (int k = 0; k < 16; ++k)
        first << k;
    // The second set adds the studs, which have the number 16 and are reached through the default
    // case of WallPixel.
    QList<int> second = first;
    second << 16;
    const QList<int> alternative = {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 16};

    // The &= operator evaluates its right side even when ok is already false, so one failed file
    // does not keep the others from being written. With && in its place, the first failure would
    // skip the rest.
    bool ok = true;
    // These three strips are kept in variables because the contact sheet needs them again.
    const QImage items = ItemStrip();
    // The counts are patterns times families: 16 * 8 = 128 here, 17 * 5 = 85 for the second strip
    // and 11 * 8 = 88 for the alternative one. The starting seeds are part of the look of each
    // set.
    const QImage walls1 = WallStrip(128, first, FamiliesFirst(), 1000, 0, false);
    const QImage walls2 = WallStrip(85, second, FamiliesSecond(), 2000, 1, false);
    ok &= Save(items, folder, QStringLiteral("Bricks_1"));
    ok &= Save(walls1, folder, QStringLiteral("Bricks_t1"));
    ok &= Save(walls2, folder, QStringLiteral("Bricks_t2"));
    ok &= Save(WallStrip(88, alternative, FamiliesAlternative(), 3000, 0, true), folder,
               QStringLiteral("HLBricks_T2"));
    ok &= Save(TeleportStrip(), folder, QStringLiteral("TeleportList"));
    ok &= Save(ButtonStrip(), folder, QStringLiteral("ButtonList"));
    ok &= Save(DoorStrip(), folder, QStringLiteral("DoorList"));
    ok &= Save(DoorTriggerStrip(), folder, QStringLiteral("DoorTriggerList"));
    ok &= Save(ObjectsStrip(), folder, QStringLiteral("ObjectsList"));
    ok &= Save(FlagStrip(), folder, QStringLiteral("FlagList"));
    ok &= Save(WaterStrip(), folder, QStringLiteral("WaterList"));
    ok &= Save(CommandStrip(), folder, QStringLiteral("BtnImages"));
    ok &= Save(PropertyStrip(), folder, QStringLiteral("PropList1"));
    ok &= Save(Logo(), folder, QStringLiteral("Logo"));
    if (argc > 2) {
        // The path is used as given, not relative to the output folder, and its folder is not
        // created here.
        const QString sheet = QString::fromLocal8Bit(argv[2]);
        if (!ContactSheet(items, walls1, walls2).save(sheet, "PNG")) {
            std::fprintf(stderr, "make-assets: cannot write %s\n", argv[2]);
            ok = false;
        }
    }
    // A single failed file is enough for exit code 1, so a build step that calls the program can
    // notice it.
    return ok ? 0 : 1;
}
