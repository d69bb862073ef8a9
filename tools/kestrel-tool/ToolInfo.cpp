// kestrel-tool info FILE: a short human summary of a map or demo: header,
// size, what the bricks hold, objects by kind, locations and palette.
#include "Map.h"
#include "Tool.h"

#include <map>

namespace kestrel {

namespace {

// Loads one map or demo and writes a summary of labelled sections to stdout. RunInfo parses the
// arguments first, so --help or a usage error leaves by an exception before a file is opened, then
// prints the header lines and hands the loaded map to one helper per section. The helpers only
// read the map and share nothing but the Out() stream, so the order of their calls is the order of
// the output.
QString HexColor(uint32_t bgr) {
    // Swaps the outer bytes and keeps the middle one: 0x00FF8000 has blue FF, green 80 and red 00,
    // and gives "#0080FF".
    const uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

void PrintBricks(const TMap& map) {
    int items = 0;
    int walls = 0;
    for (int y = 0; y < map.Height(); ++y) {
        for (int x = 0; x < map.Width(); ++x) {
            const uint8_t value = map.GetBrick(x, y);
            // Values 0 and 43 to 53 count as neither, so the two totals can be less than width
            // times height.
            if (value >= 54)
                ++walls;
            else if (value >= 1 && value <= 42)
                ++items;
        }
    }
    Out() << "Bricks:     " << walls << " walls, " << items << " items and specials\n";
}

void PrintObjects(const TMap& map) {
    std::map<int, int> byKind;
    // The ordered map makes the lines come out by ascending kind number, whatever the order of the
    // objects.
    for (int i = 0; i < map.ObjectCount(); ++i)
        ++byKind[map.GetObject(i)->Kind];
    Out() << "Objects:    " << map.ObjectCount() << "\n";
    for (const auto& [kind, count] : byKind) {
        QString name = KindNameOf(kind);
        if (name.isEmpty())
            name = QStringLiteral("kind %1").arg(kind);
        Out() << "  " << name.leftJustified(20) << " " << count << "\n";
    }
}

void PrintLocations(const TMap& map) {
    Out() << "Locations:  " << map.LocationCount() << "\n";
    for (int i = 0; i < map.LocationCount(); ++i) {
        const TLocation* location = map.GetLocation(i);
        Out() << "  (" << int(location->X) << ", " << int(location->Y) << ") "
              << Printable(location->Text()) << "\n";
    }
}

void PrintPalette(const TMap& map) {
    const TBrickPalette* palette = map.Palette();
    // A map may have no palette, so this test must come before the reads below.
    if (!palette) {
        Out() << "Palette:    none\n";
        return;
    }
    Out() << "Palette:    " << palette->Bitmap().width() << " x " << palette->Bitmap().height()
          << " pixels, " << palette->Columns() << " x " << palette->Rows() << " tiles, "
          << palette->TileCount() << " in use, ";
    if (palette->Transparent())
        Out() << "transparent " << HexColor(palette->TransparentColor()) << "\n";
    else
        Out() << "opaque\n";
}

} // namespace

QString Printable(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (IsControlCharacter(code))
            out += QStringLiteral("\\u%1").arg(int(code), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

int RunInfo(QCommandLineParser& parser, const QStringList& args) {
    BeginCommand(parser, QStringLiteral("info"),
                 QStringLiteral("Prints a short summary of a map file or of the map of a demo."));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The map or demo to read."));
    const QString file = ParseCommand(parser, args, 1, 1).at(0);

    TMap map;
    // LoadMap throws on a negative result, so nothing is printed for an unreadable format; 1 marks
    // a demo.
    const int result = LoadMap(map, file);
    Out() << "File:       " << Printable(file) << (result == 1 ? " (demo)" : " (map)") << "\n";
    Out() << "Name:       " << Printable(map.Name()) << "\n";
    Out() << "Author:     " << Printable(map.Author()) << "\n";
    Out() << "Size:       " << int(map.Width()) << " x " << int(map.Height()) << " bricks\n";
    Out() << "Background: " << int(map.Background) << "\n";
    PrintBricks(map);
    PrintObjects(map);
    PrintLocations(map);
    PrintPalette(map);
    return ExitOk;
}

} // namespace kestrel
