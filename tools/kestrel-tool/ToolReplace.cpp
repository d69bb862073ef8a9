// kestrel-tool replace FILE --brick OLD:NEW [--brick OLD:NEW ...]
// [--area X1,Y1,X2,Y2] [-o OUT] [--dry-run]: replaces brick values, every
// pair at once, and writes the map back (objects, locations, header and
// palette as they were) or to OUT.
#include "BrickReplace.h"
#include "Map.h"
#include "MapFile.h"
#include "Tool.h"

#include <optional>

namespace kestrel {

namespace {

// A brick value or an area corner: decimal digits, 0 to 255.
uint8_t ParseByte(const QString& text, const QString& what) {
    // A leading minus is split off so that "-5" reaches the range check below and is reported as
    // out of range. A lone "-" stays in the digits and fails as not a number, while "-0" passes as
    // 0.
    const bool negative = text.startsWith(u'-') && text.size() > 1;
    const QString digits = negative ? text.mid(1) : text;
    // Nine digits at most keep toInt from overflowing, since 999999999 still fits in an int.
    // Leading zeros count towards the nine, and empty text is refused here.
    bool digitsOnly = !digits.isEmpty() && digits.size() <= 9;
    // Comparing with the characters 0 to 9 refuses a plus sign, spaces and the digits of other
    // scripts.
    for (const QChar c : digits)
        digitsOnly = digitsOnly && c >= u'0' && c <= u'9';
    if (!digitsOnly)
        throw EToolUsage(QStringLiteral("%1 \"%2\" is not a number").arg(what, text));
    const int value = negative ? -digits.toInt() : digits.toInt();
    if (value < 0 || value > 255)
        throw EToolUsage(QStringLiteral("%1 %2 is out of range 0 to 255").arg(what).arg(value));
    return uint8_t(value);
}

// Collects the pairs in the order given and throws a usage error at the first bad one, so the
// caller gets a complete set or nothing.
TBrickReplace ParsePairs(const QStringList& texts) {
    if (texts.isEmpty())
        throw EToolUsage(QStringLiteral("no --brick OLD:NEW given"));
    TBrickReplace pairs;
    for (const QString& text : texts) {
        // "35:36" splits into two parts, "35" into one and "1:2:3" into three. "35:" also gives
        // two, and its empty second part is then refused by ParseByte.
        const QStringList parts = text.split(u':');
        if (parts.size() != 2)
            throw EToolUsage(QStringLiteral("malformed pair \"%1\": give OLD:NEW").arg(text));
        const uint8_t from = ParseByte(parts[0], QStringLiteral("brick value"));
        const uint8_t to = ParseByte(parts[1], QStringLiteral("brick value"));
        // When the pair is refused, Result still gives the value set by the earlier pair, so the
        // message can show both. For example, 35:36 followed by 35:40 names 36 and 40.
        if (!pairs.Add(from, to))
            throw EToolUsage(QStringLiteral("brick %1 is given two new values (%2 and %3)")
                                 .arg(from)
                                 .arg(pairs.Result(from))
                                 .arg(to));
    }
    return pairs;
}

// The inclusive rectangle, its first corner the top left one.
TCellRect ParseArea(const QString& text) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        throw EToolUsage(QStringLiteral("malformed area \"%1\": give X1,Y1,X2,Y2").arg(text));
    const QString what = QStringLiteral("area coordinate");
    // Braced values are evaluated from left to right, so the first bad coordinate in the text is
    // the one reported.
    const TCellRect area{ParseByte(parts[0], what), ParseByte(parts[1], what),
                         ParseByte(parts[2], what), ParseByte(parts[3], what)};
    // Equal edges pass, because both corners belong to the area: "3,4,3,4" is the single cell at
    // 3,4. The size of the map is not known here, so nothing is compared with it.
    if (area.Left > area.Right || area.Top > area.Bottom)
        throw EToolUsage(
            QStringLiteral("malformed area \"%1\": X1,Y1 is the top left corner, X2,Y2 the "
                           "bottom right one")
                .arg(text));
    return area;
}

} // namespace

// Checks the arguments, loads the map, changes its bricks in memory and saves it as the last step
// but the report. An exception thrown before the save leaves the file on disk as it was.
int RunReplace(QCommandLineParser& parser, const QStringList& args) {
    BeginCommand(parser, QStringLiteral("replace"),
                 QStringLiteral("Replaces brick values in a map. Every pair applies at once, so "
                                "--brick 35:36 --brick 36:35 swaps the team respawns. Without -o "
                                "the file is rewritten in place; a demo needs -o. Prints how "
                                "many bricks were replaced."));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The map to change, or a demo to read."));
    const QCommandLineOption brick(QStringLiteral("brick"),
                                   QStringLiteral("Replace brick value OLD by NEW (0 to 255); "
                                                  "give it once for each pair."),
                                   QStringLiteral("OLD:NEW"));
    const QCommandLineOption area(QStringLiteral("area"),
                                  QStringLiteral("Only the cells from X1,Y1 to X2,Y2, both "
                                                 "corners included."),
                                  QStringLiteral("X1,Y1,X2,Y2"));
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Write the map to OUT, leaving FILE alone."),
                                    QStringLiteral("OUT"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"),
                                    QStringLiteral("Count what would be replaced; write nothing."));
    parser.addOptions({brick, area, output, dryRun});
    const QString file = ParseCommand(parser, args, 1, 1).at(0);

    // Pairs and area are parsed before the map is loaded, so a mistake in them ends the command
    // without reading FILE.
    const TBrickReplace pairs = ParsePairs(parser.values(brick));
    const std::optional<TCellRect> cells =
        parser.isSet(area) ? std::optional<TCellRect>(ParseArea(parser.value(area))) : std::nullopt;
    const bool dry = parser.isSet(dryRun);
    const QString target = parser.isSet(output) ? parser.value(output) : file;

    TMap map;
    const bool demo = LoadMap(map, file) == DemoLoaded;
    // A demo can be read but not written back over itself. It passes with -o, which names another
    // target, or with a dry run, which writes nothing.
    if (demo && !parser.isSet(output) && !dry)
        throw EKestrelError(QStringLiteral("%1 is a demo recording and cannot be rewritten; "
                                           "name the map file to write with -o")
                                .arg(file));
    // This is a reference into the map, so what Apply changes here is what SaveMapFile writes
    // later.
    TBrickGrid& bricks = map.Bricks();
    const TCellRect where = cells ? *cells : TBrickReplace::Whole(bricks);
    // The dry run returns before Apply and the save, so it writes nothing even when -o is given.
    if (dry) {
        Out() << pairs.CountChanges(bricks, where) << " bricks would be replaced\n";
        return ExitOk;
    }
    // The count is both the figure reported and the test for whether an in-place save is needed.
    const int replaced = pairs.Apply(bricks, where);
    // A file left as it was is not written again; OUT is always written.
    if (replaced > 0 || parser.isSet(output))
        SaveMapFile(map, target);
    // Printed after the save, so an exception from saving leaves no line claiming success.
    Out() << replaced << " bricks replaced\n";
    return ExitOk;
}

} // namespace kestrel
