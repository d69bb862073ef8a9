// kestrel-tool dump --text FILE: the map as lines, for git's textconv. One
// line per header field, then one per brick row, object and location, so
// one changed brick changes one line and one added object adds one (and
// changes the count line).
#include "Map.h"
#include "MapDiff.h"
#include "MapMerge.h"
#include "Tool.h"

namespace kestrel {

namespace {

// Three places a value, so a changed brick keeps the columns of its row.
QString RowText(const TMap& map, int y) {
    QString line = QStringLiteral("row %1:").arg(y);
    line.reserve(line.size() + map.Width() * 4);
    for (int x = 0; x < map.Width(); ++x)
        line += QStringLiteral(" %1").arg(int(map.GetBrick(x, y)), 3);
    return line;
}

} // namespace

// An object's kind by its name, "kind N" for one the editor does not know.
QString KindText(int kind) {
    const QString name = KindNameOf(kind);
    return name.isEmpty() ? QStringLiteral("kind %1").arg(kind) : name;
}

QString ObjectText(const TObjectValue& object) {
    return QStringLiteral("%1 at (%2,%3), words %4")
        .arg(KindText(object.Kind))
        .arg(object.X)
        .arg(object.Y)
        .arg(WordsText(object, QStringLiteral(" ")));
}

QString LocationText(const TLocationValue& location) {
    return QStringLiteral("(%1,%2) %3")
        .arg(location.X)
        .arg(location.Y)
        .arg(JsonString(location.Text));
}

void PrintMapText(const TMap& map) {
    QTextStream& out = Out();
    out << "name: " << JsonString(map.Name()) << '\n';
    out << "author: " << JsonString(map.Author()) << '\n';
    out << "background: " << int(map.Background) << '\n';
    out << "size: " << int(map.Width()) << " x " << int(map.Height()) << '\n';
    out << "reserved: " << int(map.ReservedByte) << '\n';
    out << "storedPaletteCount: " << int(map.StoredPaletteCount) << '\n';
    out << "palette: " << DescribePalette(map.Palette()) << '\n';
    out << "objects: " << map.ObjectCount() << '\n';
    out << "locations: " << map.LocationCount() << '\n';
    for (int y = 0; y < map.Height(); ++y)
        out << RowText(map, y) << '\n';
    for (const TObjectValue& object : ObjectValues(map))
        out << "object: " << ObjectText(object) << '\n';
    for (const TLocationValue& location : LocationValues(map))
        out << "location: " << LocationText(location) << '\n';
}

} // namespace kestrel
