// kestrel-tool dump FILE: the whole map as JSON on stdout (UTF-8), keys in
// the order of the file: header, bricks, objects, locations, palette. The
// palette picture is summed up by the SHA-256 of its RGB pixels.
#include "Map.h"
#include "MapDiff.h"
#include "Tool.h"

#include <QCryptographicHash>

namespace kestrel {

QString JsonString(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (IsControlCharacter(c.unicode()))
                out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

QString WordsText(const TObjectValue& object, const QString& separator) {
    QStringList words;
    for (const uint16_t word : object.Words)
        words << QString::number(word);
    return words.join(separator);
}

// Also used by diff --json through JsonChanges(), so a change of the keys here changes the output
// of both commands.
QString JsonObject(const TObjectValue& object) {
    return QStringLiteral("{\"kind\": %1, \"x\": %2, \"y\": %3, \"words\": [%4]}")
        .arg(int(object.Kind))
        .arg(object.X)
        .arg(object.Y)
        .arg(WordsText(object, QStringLiteral(", ")));
}

// The text must be filled in last. Each arg() call replaces the lowest marker found in the whole
// string, so a text holding "%1", put in earlier, would have a number written into it.
QString JsonLocation(const TLocationValue& location) {
    return QStringLiteral("{\"x\": %1, \"y\": %2, \"text\": %3}")
        .arg(location.X)
        .arg(location.Y)
        .arg(JsonString(location.Text));
}

namespace {

// Prints the bytes as numbers, not characters: 0, 54 and 3 give [0, 54, 3]. The caller must make
// sure that `count` values can be read from `values`.
QString JsonInts(const uint8_t* values, int count) {
    QStringList parts;
    parts.reserve(count);
    for (int i = 0; i < count; ++i)
        parts << QString::number(values[i]);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Joins the items of a JSON array, one per line, indented by `indent`.
QString JsonLines(const QStringList& items, const QString& indent) {
    if (items.isEmpty())
        return QStringLiteral("[]");
    return QStringLiteral("[\n") + indent + QStringLiteral("  ") +
           items.join(QStringLiteral(",\n") + indent + QStringLiteral("  ")) + QLatin1Char('\n') +
           indent + QLatin1Char(']');
}

QString Bricks(const TMap& map) {
    QStringList rows;
    // The step from row to row is the width of the brick grid, while the map's width says how many
    // cells are printed. With a grid 128 wide, row 2 starts at byte 256.
    for (int y = 0; y < map.Height(); ++y)
        rows << JsonInts(map.Bricks().Data() + y * map.Bricks().Width(), map.Width());
    return JsonLines(rows, QStringLiteral("  "));
}

QString Objects(const TMap& map) {
    QStringList items;
    for (const TObjectValue& object : ObjectValues(map))
        items << JsonObject(object);
    return JsonLines(items, QStringLiteral("  "));
}

QString Locations(const TMap& map) {
    QStringList items;
    for (const TLocationValue& location : LocationValues(map))
        items << JsonLocation(location);
    return JsonLines(items, QStringLiteral("  "));
}

// SHA-256 of the pixels as R, G, B bytes, rows from the top, each left to
// right, without the padding at the end of a scan line.
QString RgbSha256(const QImage& bitmap) {
    // The conversion fixes the byte order, so the hash does not depend on the order in which the
    // bitmap stores its colours.
    const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB888);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // QImage pads scan lines to multiples of four bytes: a row of 5 pixels takes 16 bytes, of
    // which 15 are hashed.
    for (int y = 0; y < rgb.height(); ++y)
        hash.addData(QByteArrayView(rgb.constScanLine(y), qsizetype(rgb.width()) * 3));
    return QString::fromLatin1(hash.result().toHex());
}

// A map without a palette gives the bare word null, so a reader of the JSON must expect either
// that or an object.
QString Palette(const TMap& map) {
    const TBrickPalette* palette = map.Palette();
    if (!palette)
        return QStringLiteral("null");
    // The line break is part of the indent, so each key starts its own line four spaces in.
    const QString indent = QStringLiteral("\n    ");
    return QStringLiteral("{") + indent +
           QStringLiteral("\"width\": %1,").arg(palette->Bitmap().width()) + indent +
           QStringLiteral("\"height\": %1,").arg(palette->Bitmap().height()) + indent +
           QStringLiteral("\"columns\": %1,").arg(palette->Columns()) + indent +
           QStringLiteral("\"rows\": %1,").arg(palette->Rows()) + indent +
           QStringLiteral("\"tileCount\": %1,").arg(palette->TileCount()) + indent +
           QStringLiteral("\"transparent\": %1,")
               .arg(palette->Transparent() ? QStringLiteral("true") : QStringLiteral("false")) +
           indent + QStringLiteral("\"transparentColor\": %1,").arg(palette->TransparentColor()) +
           indent + QStringLiteral("\"rgbSha256\": \"%1\"").arg(RgbSha256(palette->Bitmap())) +
           QStringLiteral("\n  }");
}

} // namespace

int RunDump(QCommandLineParser& parser, const QStringList& args) {
    BeginCommand(parser, QStringLiteral("dump"),
                 QStringLiteral("Prints a map file, or the map of a demo, as JSON."));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The map or demo to read."));
    const QCommandLineOption text(QStringLiteral("text"),
                                  QStringLiteral("Prints lines instead, one per header field, "
                                                 "brick row, object and location (for git's "
                                                 "textconv)."));
    parser.addOption(text);
    const QString file = ParseCommand(parser, args, 1, 1).at(0);

    TMap map;
    // 0 for a map file, 1 for a demo; other results throw, so "result" in the JSON is one of these
    // two. The text form leaves it out.
    const int result = LoadMap(map, file);
    if (parser.isSet(text)) {
        PrintMapText(map);
        return ExitOk;
    }
    // All of the JSON is put together before the first byte goes to Out(), so an exception on the
    // way leaves no half object on stdout.
    const QStringList members = {
        QStringLiteral("\"result\": %1").arg(result),
        QStringLiteral("\"name\": ") + JsonString(map.Name()),
        QStringLiteral("\"author\": ") + JsonString(map.Author()),
        QStringLiteral("\"background\": %1").arg(int(map.Background)),
        QStringLiteral("\"reserved\": %1").arg(int(map.ReservedByte)),
        QStringLiteral("\"storedPaletteCount\": %1").arg(int(map.StoredPaletteCount)),
        QStringLiteral("\"width\": %1").arg(int(map.Width())),
        QStringLiteral("\"height\": %1").arg(int(map.Height())),
        QStringLiteral("\"bricks\": ") + Bricks(map),
        QStringLiteral("\"objects\": ") + Objects(map),
        QStringLiteral("\"locations\": ") + Locations(map),
        QStringLiteral("\"palette\": ") + Palette(map),
    };
    Out() << "{\n  " << members.join(QStringLiteral(",\n  ")) << "\n}\n";
    return ExitOk;
}

} // namespace kestrel
