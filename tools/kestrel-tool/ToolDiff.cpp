// kestrel-tool diff [--json] [--png OUT] A B: what differs from the first
// map (or the map of a demo) to the second, one line per change or one
// JSON object; --png draws the second map with every change outlined.
#include "Map.h"
#include "MapDiff.h"
#include "Tool.h"

#ifdef KESTREL_TOOL_RENDER
#include "CompareLayer.h"
#include "FastPng.h"
#include "MapRenderer.h"
#include "SafeSave.h"
#endif

#include <algorithm>

namespace kestrel {

namespace {

QString Cell(int x, int y) {
    return QStringLiteral("(%1,%2)").arg(x).arg(y);
}

// The value is a text or an int; std::get<int> throws for a further type that is not handled here.
// Texts come back quoted and escaped, numbers bare, which suits both the text lines and the JSON.
QString HeaderText(const THeaderValue& value) {
    if (const QString* text = std::get_if<QString>(&value))
        return JsonString(*text);
    return QString::number(std::get<int>(value));
}

// The old or new value of every cell of a run, or "mixed".
QString RunValues(const std::vector<TBrickChange>& bricks, const TBrickRun& run, bool old) {
    // run.First is an index into `bricks`, not a column: the changes of a run lie side by side at
    // First to First + Length - 1. The vector must be the one BrickRuns() was given.
    const auto value = [&](size_t i) { return old ? bricks[i].Old : bricks[i].New; };
    const uint8_t first = value(run.First);
    for (size_t i = run.First + 1; i < run.First + size_t(run.Length); ++i)
        if (value(i) != first)
            return QStringLiteral("mixed");
    return QString::number(first);
}

// "brick (3,4): 0 -> 54", or for a run in one row "bricks (3,4)-(9,4), 7
// cells: 0 -> 54".
QString RunText(const std::vector<TBrickChange>& bricks, const TBrickRun& run) {
    // Each side is summed up on its own, so three cells going from 0, 0 and 3 to 54 read "mixed ->
    // 54".
    const QString change =
        RunValues(bricks, run, true) + QStringLiteral(" -> ") + RunValues(bricks, run, false);
    if (run.Length == 1)
        return QStringLiteral("brick %1: %2").arg(Cell(run.X, run.Y), change);
    // The last column is X + Length - 1: a run of 7 cells from column 3 ends at 3 + 7 - 1 = 9.
    return QStringLiteral("bricks %1-%2, %3 cells: %4")
        .arg(Cell(run.X, run.Y), Cell(run.X + run.Length - 1, run.Y))
        .arg(run.Length)
        .arg(change);
}

QString WordsText(const TObjectValue& object) {
    QStringList words;
    for (const uint16_t word : object.Words)
        words << QString::number(word);
    return words.join(QLatin1Char(' '));
}

// Equal words mean a move, as in "object moved: DOOR (5,3) -> (6,3)". An equal position prints the
// cell once, with both word lists. When position and words both differ, the old and the new object
// are written in full.
QString ObjectChangeText(const TObjectValue& old, const TObjectValue& now) {
    const QString kind = KindText(old.Kind);
    if (old.Words == now.Words)
        return QStringLiteral("object moved: %1 %2 -> %3")
            .arg(kind, Cell(old.X, old.Y), Cell(now.X, now.Y));
    if (old.X == now.X && old.Y == now.Y)
        return QStringLiteral("object changed: %1 at %2, words %3 -> %4")
            .arg(kind, Cell(old.X, old.Y), WordsText(old), WordsText(now));
    return QStringLiteral("object changed: %1 -> %2").arg(ObjectText(old), ObjectText(now));
}

// Works like ObjectChangeText(), with the text in place of the words, but tests the position
// first. JsonString() turns a line break in a text into \n, so a change stays on one line.
QString LocationChangeText(const TLocationValue& old, const TLocationValue& now) {
    if (old.X == now.X && old.Y == now.Y)
        return QStringLiteral("location changed: %1 %2 -> %3")
            .arg(Cell(old.X, old.Y), JsonString(old.Text), JsonString(now.Text));
    if (old.Text == now.Text)
        return QStringLiteral("location moved: %1 -> %2 %3")
            .arg(Cell(old.X, old.Y), Cell(now.X, now.Y), JsonString(now.Text));
    return QStringLiteral("location changed: %1 -> %2").arg(LocationText(old), LocationText(now));
}

// The order is fixed: header, bricks, objects, locations, palette, with removed items before added
// and changed ones. A diff with empty lists and the same palette prints nothing.
void PrintText(const TMapDiff& diff) {
    QTextStream& out = Out();
    for (const THeaderChange& h : diff.Header)
        out << HeaderFieldName(h.Field) << ": " << HeaderText(h.Old) << " -> " << HeaderText(h.New)
            << '\n';
    // Brick changes are joined into runs here, while PrintJson() lists each cell.
    for (const TBrickRun& run : BrickRuns(diff.Bricks))
        out << RunText(diff.Bricks, run) << '\n';
    for (const TObjectValue& o : diff.Objects.Removed)
        out << "object removed: " << ObjectText(o) << '\n';
    for (const TObjectValue& o : diff.Objects.Added)
        out << "object added: " << ObjectText(o) << '\n';
    for (const auto& c : diff.Objects.Changed)
        out << ObjectChangeText(c.Old, c.New) << '\n';
    for (const TLocationValue& l : diff.Locations.Removed)
        out << "location removed: " << LocationText(l) << '\n';
    for (const TLocationValue& l : diff.Locations.Added)
        out << "location added: " << LocationText(l) << '\n';
    for (const auto& c : diff.Locations.Changed)
        out << LocationChangeText(c.Old, c.New) << '\n';
    if (diff.Palette != TPaletteChange::Same)
        out << "palette: " << PaletteChangeName(diff.Palette) << '\n';
}

// A JSON array with one item a line, indented by `indent`.
QString JsonArray(const QStringList& items, const QString& indent) {
    if (items.isEmpty())
        return QStringLiteral("[]");
    // The opening bracket follows its key, so it gets no indent. With an indent of two spaces the
    // items start after four spaces and the closing bracket after two.
    const QString inner = indent + QStringLiteral("  ");
    return QStringLiteral("[\n") + inner + items.join(QStringLiteral(",\n") + inner) +
           QLatin1Char('\n') + indent + QLatin1Char(']');
}

// `json` turns one item into JSON: PrintJson() passes JsonObject or JsonLocation. The keys sit
// four spaces in and the closing brace two, which fits a member of PrintJson()'s outer object.
template <class T, class Json> QString JsonChanges(const TItemChanges<T>& changes, Json json) {
    const QString indent = QStringLiteral("    ");
    QStringList added, removed, changed;
    for (const T& item : changes.Added)
        added << json(item);
    for (const T& item : changes.Removed)
        removed << json(item);
    // Both items go in with one arg() call, so a "%2" inside the old location's text is not
    // replaced by the new item.
    for (const auto& c : changes.Changed)
        changed << QStringLiteral("{\"old\": %1, \"new\": %2}").arg(json(c.Old), json(c.New));
    return QStringLiteral("{\n    \"added\": ") + JsonArray(added, indent) +
           QStringLiteral(",\n    \"removed\": ") + JsonArray(removed, indent) +
           QStringLiteral(",\n    \"changed\": ") + JsonArray(changed, indent) +
           QStringLiteral("\n  }");
}

void PrintJson(const TMapDiff& diff) {
    const QString indent = QStringLiteral("  ");
    QStringList header, bricks;
    for (const THeaderChange& h : diff.Header)
        header << QStringLiteral("{\"field\": \"%1\", \"old\": %2, \"new\": %3}")
                      .arg(QLatin1String(HeaderFieldName(h.Field)), HeaderText(h.Old),
                           HeaderText(h.New));
    for (const TBrickChange& b : diff.Bricks)
        bricks << QStringLiteral("{\"x\": %1, \"y\": %2, \"old\": %3, \"new\": %4}")
                      .arg(b.X)
                      .arg(b.Y)
                      .arg(b.Old)
                      .arg(b.New);
    const QStringList members = {
        QStringLiteral("\"same\": ") +
            (diff.Same() ? QStringLiteral("true") : QStringLiteral("false")),
        QStringLiteral("\"header\": ") + JsonArray(header, indent),
        QStringLiteral("\"bricks\": ") + JsonArray(bricks, indent),
        QStringLiteral("\"objects\": ") + JsonChanges(diff.Objects, JsonObject),
        QStringLiteral("\"locations\": ") + JsonChanges(diff.Locations, JsonLocation),
        QStringLiteral("\"palette\": \"%1\"").arg(QLatin1String(PaletteChangeName(diff.Palette))),
    };
    Out() << "{\n  " << members.join(QStringLiteral(",\n  ")) << "\n}\n";
}

#ifdef KESTREL_TOOL_RENDER
// The second map as `render` draws it, with the marks of the diff.
void WritePicture(const TMap& map, const TMapDiff& diff, const QString& fileName) {
    TMapRenderer renderer;
    // A map without its own palette gives null, and the renderer is then left with the bricks it
    // starts with.
    if (const TBrickPalette* palette = map.Palette()) {
        QList<QImage> tiles;
        palette->BuildImageList(tiles);
        renderer.SetCustomBricks(tiles);
    }
    TCompareMarks marks = CompareMarksOf(diff);
    marks.NewGeneration();
    const TViewport whole = TViewport::WholeMap(map.Width(), map.Height());
    // The inputs hold plain pointers to the map, the viewport and the marks; all three must live
    // until RedrawMap() returns.
    TRenderInputs in;
    in.Map = &map;
    in.Viewport = &whole;
    in.Overlay.Compare = &marks;
    QImage image;
    renderer.RedrawMap(image, in);
    // The picture is encoded in full before the save begins, so when EncodePng() throws, the file
    // has not been touched.
    SaveBytesToFile(fileName, EncodePng(image));
}
#endif

} // namespace

// A is the old map and B the new one; swapping them turns added into removed. Wrong usage and
// unreadable maps throw before the report starts, and --png adds a picture without replacing the
// report.
int RunDiff(QCommandLineParser& parser, const QStringList& args) {
    BeginCommand(parser, QStringLiteral("diff"),
                 QStringLiteral("Prints what differs from the first map (or the map of a demo) "
                                "to the second. Exits 0 when they hold the same content, 4 when "
                                "they differ."));
    parser.addPositionalArgument(QStringLiteral("A"), QStringLiteral("The old map or demo."));
    parser.addPositionalArgument(QStringLiteral("B"), QStringLiteral("The new map or demo."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Prints one JSON object instead of lines."));
    const QCommandLineOption png(QStringLiteral("png"),
                                 QStringLiteral("Draws the second map with every change "
                                                "outlined into a PNG picture."),
                                 QStringLiteral("OUT"));
    parser.addOptions({json, png});
    const QStringList files = ParseCommand(parser, args, 2, 2);
#ifndef KESTREL_TOOL_RENDER
    // The option is declared in both builds, so a build without the renderer can give this message
    // instead of an unknown option.
    if (parser.isSet(png))
        throw EToolUsage(QStringLiteral("this kestrel-tool was built without pictures (--png)"));
#endif
    // `--png=` counts as set with an empty value; it is turned down before the maps are loaded.
    if (parser.isSet(png) && parser.value(png).isEmpty())
        throw EToolUsage(QStringLiteral("--png needs a file name"));

    TMap oldMap, newMap;
    LoadMap(oldMap, files.at(0));
    LoadMap(newMap, files.at(1));
    const TMapDiff diff = DiffMaps(oldMap, newMap);
#ifdef KESTREL_TOOL_RENDER
    // The picture comes before the report: if it cannot be written, the exception leaves stdout
    // without a report.
    if (parser.isSet(png))
        WritePicture(newMap, diff, parser.value(png));
#endif
    if (parser.isSet(json))
        PrintJson(diff);
    else
        PrintText(diff);
    return diff.Same() ? ExitOk : ExitDiffers;
}

} // namespace kestrel
