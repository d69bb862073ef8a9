// kestrel-tool merge [--json] BASE OURS THEIRS -o OUT: a three-way merge of
// maps, git's merge driver with "%O %A %B -o %A". OUT is written through
// the safe writer even with conflicts (holding ours at each), and every
// conflict is listed.
#include "Map.h"
#include "MapFile.h"
#include "MapMerge.h"
#include "Tool.h"

namespace kestrel {

namespace {

// Merges two maps against their common base, saves the result and reports each conflict. RunMerge
// gets the merged map and the conflict list from MergeMaps, and the list alone decides the exit
// code. Each conflict is then formatted in one of two ways: ConflictLine builds a text line with
// Subject and ValueText, JsonConflict an object with JsonValue. ValueText and JsonValue unpack the
// same variant, so a new alternative in TMergeValue needs a branch in both.
QString Cell(int x, int y) {
    return QStringLiteral("(%1,%2)").arg(x).arg(y);
}

// A value as a conflict line shows it; a missing one is "deleted" for an
// object or location and "none" for a palette.
QString ValueText(const TMergeValue& value, TConflictKind what) {
    if (std::holds_alternative<std::monostate>(value))
        return what == TConflictKind::Palette ? QStringLiteral("none") : QStringLiteral("deleted");
    if (const int* number = std::get_if<int>(&value))
        return QString::number(*number);
    // A palette's text is shown bare, other text quoted and escaped.
    if (const QString* text = std::get_if<QString>(&value))
        return what == TConflictKind::Palette ? *text : JsonString(*text);
    if (const TObjectValue* object = std::get_if<TObjectValue>(&value))
        return ObjectText(*object);
    // The last alternative is taken without a test: std::get throws if the variant holds anything
    // else.
    return LocationText(std::get<TLocationValue>(value));
}

// Needs no conflict kind, unlike ValueText: a missing value is null for every kind, and palette
// text is quoted like other text.
QString JsonValue(const TMergeValue& value) {
    if (std::holds_alternative<std::monostate>(value))
        return QStringLiteral("null");
    if (const int* number = std::get_if<int>(&value))
        return QString::number(*number);
    if (const QString* text = std::get_if<QString>(&value))
        return JsonString(*text);
    if (const TObjectValue* object = std::get_if<TObjectValue>(&value))
        return JsonObject(*object);
    return JsonLocation(std::get<TLocationValue>(value));
}

// What the conflict is about: "brick (3,4)", "name", "object DOOR at
// (5,3), w1", "objects", "location (1,1), text", "palette".
QString Subject(const TMergeConflict& c) {
    switch (c.What) {
    case TConflictKind::Brick:
        return QStringLiteral("brick ") + Cell(c.X, c.Y);
    case TConflictKind::Header:
        return c.Field;
    case TConflictKind::Palette:
        return QStringLiteral("palette");
    case TConflictKind::Object:
        // A negative X marks a conflict about the object list as a whole, so kind and cell are not
        // used. ConflictLine tests for the same mark.
        if (c.X < 0)
            return QStringLiteral("objects");
        return QStringLiteral("object %1 at %2").arg(KindText(c.Kind), Cell(c.X, c.Y)) +
               (c.Field.isEmpty() ? QString() : QStringLiteral(", ") + c.Field);
    case TConflictKind::Location:
        return QStringLiteral("location ") + Cell(c.X, c.Y) +
               (c.Field.isEmpty() ? QString() : QStringLiteral(", ") + c.Field);
    }
    return QString();
}

// The four texts go into one arg() call, which fills all places in a single pass. With chained
// calls, a location text containing "%4" would itself be taken for a place to fill.
QString ConflictLine(const TMergeConflict& c, const TMap& merged) {
    QString line = QStringLiteral("conflict: %1: base %2, ours %3, theirs %4")
                       .arg(Subject(c), ValueText(c.Base, c.What), ValueText(c.Ours, c.What),
                            ValueText(c.Theirs, c.What));
    // Cells count from 0, so in a merged map 40 wide X 39 is inside and X 40 is not. Such a
    // conflict has no brick in OUT to look at.
    if (c.What == TConflictKind::Brick && (c.X >= merged.Width() || c.Y >= merged.Height()))
        line += QStringLiteral(" (outside the merged map)");
    if (c.What == TConflictKind::Object && c.X < 0)
        line += QStringLiteral(" (more than a map holds: their additions are left out)");
    return line;
}

QString JsonConflict(const TMergeConflict& c) {
    // Negative coordinates mean there is no cell: -1 becomes null, while 0 stays a real
    // coordinate.
    const auto number = [](int v) { return v < 0 ? QStringLiteral("null") : QString::number(v); };
    return QStringLiteral("{\"what\": \"%1\", \"x\": %2, \"y\": %3, \"field\": %4, \"base\": %5, "
                          "\"ours\": %6, \"theirs\": %7}")
        .arg(QLatin1String(ConflictKindName(c.What)), number(c.X), number(c.Y),
             c.Field.isEmpty() ? QStringLiteral("null") : JsonString(c.Field), JsonValue(c.Base),
             JsonValue(c.Ours), JsonValue(c.Theirs));
}

} // namespace

int RunMerge(QCommandLineParser& parser, const QStringList& args) {
    BeginCommand(parser, QStringLiteral("merge"),
                 QStringLiteral("Merges the changes of two maps from a common base: what one side "
                                "changed is taken, what both changed differently is a conflict "
                                "that keeps ours. Exits 0 when merged cleanly, 4 with conflicts "
                                "(OUT is written all the same)."));
    parser.addPositionalArgument(QStringLiteral("BASE"),
                                 QStringLiteral("The map both sides started from."));
    parser.addPositionalArgument(QStringLiteral("OURS"), QStringLiteral("Our map."));
    parser.addPositionalArgument(QStringLiteral("THEIRS"), QStringLiteral("Their map."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The map file to write (may be OURS)."),
                                    QStringLiteral("OUT"));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Lists the conflicts as JSON."));
    parser.addOptions({output, json});
    const QStringList files = ParseCommand(parser, args, 3, 3);
    const QString outFile = parser.value(output);
    // Checked before any map is loaded; a missing -o gives an empty value too.
    if (outFile.isEmpty())
        throw EToolUsage(QStringLiteral("the output file is missing (-o OUT)"));

    // All three maps are in memory before OUT is written, which is why OUT may be the same file as
    // OURS. If one fails to load, the exception leaves OUT untouched.
    TMap base, ours, theirs, merged;
    LoadMap(base, files.at(0));
    LoadMap(ours, files.at(1));
    LoadMap(theirs, files.at(2));
    const std::vector<TMergeConflict> conflicts = MergeMaps(base, ours, theirs, merged);
    // Saving comes before the report: if it throws, no conflicts are listed and the error decides
    // the exit code.
    SaveMapFile(merged, outFile);

    if (parser.isSet(json)) {
        QStringList items;
        for (const TMergeConflict& c : conflicts)
            items << JsonConflict(c);
        // With no conflicts this prints {"conflicts": []} on one line, so a reader of the JSON
        // gets a valid document either way.
        Out() << "{\"conflicts\": [";
        if (!items.isEmpty())
            Out() << "\n  " << items.join(QStringLiteral(",\n  ")) << '\n';
        Out() << "]}\n";
    } else {
        for (const TMergeConflict& c : conflicts)
            Out() << ConflictLine(c, merged) << '\n';
        // A clean merge prints nothing in text mode.
        if (!conflicts.empty())
            Out() << Printable(outFile) << ": " << conflicts.size()
                  << (conflicts.size() == 1 ? " conflict" : " conflicts")
                  << ", ours kept at each\n";
    }
    // Conflicts give their own exit code although OUT was written, so a caller such as git can
    // tell them from a clean merge. The main function still replaces it if stdout could not be
    // written.
    return conflicts.empty() ? ExitOk : ExitDiffers;
}

} // namespace kestrel
