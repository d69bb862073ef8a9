// kestrel-tool stats [--json] FILE: the balance of a map in numbers: the
// cells of every brick value, the objects of every kind, the locations, the
// items of each half and how far the bricks are from each mirror image.
#include "Map.h"
#include "MapStatistics.h"
#include "Tool.h"

namespace kestrel {

namespace {

// The first column of the text lines.
constexpr int LabelWidth = 28;

// Ties a mirror to its two spellings, so that both printers can walk one table.
struct TMirrorName {
    TMirror Mirror;
    const char* Key;  // in the JSON
    const char* Text; // in the text lines
};

// The row order is the output order in JSON and text alike, and a mirror without a row is not
// printed. On a 10 by 8 map the half-turn takes cell 2,3 to 7,4.
const TMirrorName MirrorNames[] = {
    {TMirror::LeftRight, "mirror-x", "left-right (x -> W - 1 - x)"},
    {TMirror::TopBottom, "mirror-y", "top-bottom (y -> H - 1 - y)"},
    {TMirror::HalfTurn, "rotate", "half-turn (both)"},
};

// {"<index>": count} for the non-zero entries.
template <size_t N> QString JsonCounts(const std::array<int, N>& counts, size_t first) {
    // With counts 5, 0, 3 and first 1, the result is {"2": 3}: index 0 is skipped by the start and
    // index 1 by its zero. If nothing is left, the result is {}, which is still valid JSON.
    QStringList items;
    for (size_t i = first; i < N; ++i)
        if (counts[i] != 0)
            items << QStringLiteral("\"%1\": %2").arg(i).arg(counts[i]);
    return QLatin1Char('{') + items.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// The map iterates in ascending key order, so the output is stable. Unlike JsonCounts, it prints
// every entry it holds, without a test for zero.
QString JsonObjects(const std::map<int, int>& objects) {
    QStringList items;
    for (const auto& [kind, count] : objects)
        items << QStringLiteral("\"%1\": %2").arg(kind).arg(count);
    return QLatin1Char('{') + items.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// The JSON is put together by hand. That needs no escaping, because the keys are fixed words or
// numbers and the values are counts.
void PrintJson(const TMapStatistics& stats) {
    // Collected as a list first, so that join puts commas between the entries and none after the
    // last.
    QStringList asymmetry;
    for (const TMirrorName& m : MirrorNames)
        asymmetry << QStringLiteral("\"%1\": %2")
                         .arg(QLatin1String(m.Key))
                         .arg(stats.AsymmetryOf(m.Mirror));
    Out() << "{\n"
          << "  \"bricks\": " << JsonCounts(stats.Bricks, 1) << ",\n"
          << "  \"objects\": " << JsonObjects(stats.Objects) << ",\n"
          << "  \"locations\": " << stats.Locations << ",\n"
          << "  \"halves\": {\"left\": " << JsonCounts(stats.LeftItems, 1)
          << ", \"right\": " << JsonCounts(stats.RightItems, 1) << "},\n"
          << "  \"asymmetry\": {" << asymmetry.join(QStringLiteral(", ")) << "}\n"
          << "}\n";
}

QString KindText(int kind) {
    const QString name = KindNameOf(kind);
    // A kind without a name still gets a readable label, such as "kind 12", and a named one keeps
    // its number in brackets.
    return name.isEmpty() ? QStringLiteral("kind %1").arg(kind)
                          : QStringLiteral("%1 (%2)").arg(name).arg(kind);
}

void PrintText(const TMapStatistics& stats) {
    Out() << "Bricks:\n";
    // Starts at 1 like the JSON counts, so both forms leave out value 0. Change the two together.
    for (size_t value = 1; value < stats.Bricks.size(); ++value)
        if (stats.Bricks[value] != 0)
            Out() << "  " << QString::number(value).leftJustified(LabelWidth) << " "
                  << stats.Bricks[value] << "\n";
    Out() << "Objects:\n";
    for (const auto& [kind, count] : stats.Objects)
        Out() << "  " << KindText(kind).leftJustified(LabelWidth) << " " << count << "\n";
    Out() << "Locations: " << stats.Locations << "\n";
    Out() << "Items by half:\n";
    // The spacing matches the rows below: a column of five characters and a space, then the right
    // half.
    Out() << "  " << QStringLiteral("value").leftJustified(LabelWidth) << " left  right\n";
    // The size of LeftItems also bounds the reads from RightItems, so the two must stay equally
    // long.
    for (size_t value = 1; value < stats.LeftItems.size(); ++value) {
        const int left = stats.LeftItems[value];
        const int right = stats.RightItems[value];
        // A value found in one half only is still listed, with 0 for the other, since that
        // imbalance is what the table is meant to show.
        if (left != 0 || right != 0)
            Out() << "  " << QString::number(value).leftJustified(LabelWidth) << " "
                  << QString::number(left).leftJustified(5) << " " << right << "\n";
    }
    Out() << "Asymmetry:\n";
    for (const TMirrorName& m : MirrorNames)
        Out() << "  " << QString::fromLatin1(m.Text).leftJustified(LabelWidth) << " "
              << stats.AsymmetryOf(m.Mirror) << "\n";
}

} // namespace

int RunStats(QCommandLineParser& parser, const QStringList& args) {
    BeginCommand(parser, QStringLiteral("stats"),
                 QStringLiteral("Counts the bricks of every value, the objects of every kind and\n"
                                "the items of each half of a map, and how many cells differ from\n"
                                "their mirror image for each mirror."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Prints the figures as one JSON object."));
    // The option has to be registered before ParseCommand runs, or the parser would not know
    // --json.
    parser.addOption(json);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The map or demo to read."));
    const QString file = ParseCommand(parser, args, 1, 1).at(0);

    TMap map;
    // The result, which tells a demo from a map, is not needed: nothing is written back, so both
    // are treated alike.
    LoadMap(map, file);
    // The figures are worked out once and handed to one of the two printers, so the choice of
    // format cannot change them.
    const TMapStatistics stats = MapStatisticsOf(map);
    if (parser.isSet(json))
        PrintJson(stats);
    else
        PrintText(stats);
    return ExitOk;
}

} // namespace kestrel
