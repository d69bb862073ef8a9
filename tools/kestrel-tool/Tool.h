// The command interface of kestrel-tool: one Run<Command> function per
// command, each in its own Tool<Command>.cpp, and the few helpers they share.
//
// How a command works: main() creates the application, sets up the parser
// with --help, --version and the positional "command", and hands the whole
// command line (program name first) to the command's Run<Command>(parser,
// args). The command calls BeginCommand(), adds its own options and
// positional arguments, and calls ParseCommand(), which answers the
// command's --help and returns the positional arguments after the command
// name. It then loads its maps with LoadMap(), reads its options with
// parser.isSet() and parser.value(), writes its result to stdout (Out())
// and returns ExitOk.
//
// Errors are reported by throwing, never by printing:
//  - EToolUsage(message): wrong usage; main prints "error: <message>" and
//    the command's usage text to stderr and exits with ExitUsage.
//  - LoadMap() throws EUnknownMapFormat for a file that is not a readable
//    map; main prints "error: unknown map format" and exits with
//    ExitUnknownFormat.
//  - any other EKestrelError (a file that cannot be read or written, the
//    bzip2 coder, a bitmap, the map's limits): main prints
//    "error: <message>" and exits with ExitError.
#pragma once

#include "KestrelError.h"

#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>

namespace kestrel {

class TMap;
struct TObjectValue;
struct TLocationValue;

enum TToolExit : int {
    ExitOk = 0,
    ExitUsage = 1,         // wrong usage; the usage text is printed
    ExitUnknownFormat = 2, // not a readable map (unknown start or version)
    ExitError = 3,         // any other failure, with its message
    ExitDiffers = 4,       // check: a map has an error; diff: the maps differ;
                           // merge: there were conflicts
};

// Wrong usage of a command: a missing or extra argument, a bad option value.
class EToolUsage : public EKestrelError {
public:
    using EKestrelError::EKestrelError;
};

// The file starts with neither a map nor a demo, or has a version the
// reader does not accept.
class EUnknownMapFormat : public EKestrelError {
public:
    EUnknownMapFormat() : EKestrelError(QStringLiteral("unknown map format")) {}
};

// Makes the parser describe one command: its description and a usage line
// "kestrel-tool [options] <name> ..." (the command's own positional
// arguments are added after this call).
void BeginCommand(QCommandLineParser& parser, const QString& name, const QString& description);

// Thrown once the help or version text is printed: main ends the run with
// this code, after checking that the text could be written.
struct TToolFinished {
    int Code = 0;
};

// Parses `args` with what the command has added to the parser. Prints the
// command's help and throws TToolFinished{ExitOk} on --help; throws EToolUsage on an
// unknown option or when the number of arguments after the command name is
// outside minCount..maxCount (maxCount -1: no upper limit). Returns the
// arguments after the command name.
QStringList ParseCommand(QCommandLineParser& parser, const QStringList& args, int minCount,
                         int maxCount);

// LoadMapFile; returns 0 for a map, 1 for a demo, throws
// EUnknownMapFormat for the other results and lets EKestrelError through.
int LoadMap(TMap& map, const QString& fileName);

// C0, DEL and C1: characters some terminals take as the start of an escape
// sequence.
inline bool IsControlCharacter(char16_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// A JSON string literal of the text, quotes included; control characters
// are escaped, so the JSON too can be shown on a terminal.
QString JsonString(const QString& text);

// An object's property words as numbers joined by `separator`.
QString WordsText(const TObjectValue& object, const QString& separator);

// An object and a location as JSON, in the shape `dump` prints them:
// {"kind", "x", "y", "words"} and {"x", "y", "text"}.
QString JsonObject(const TObjectValue& object);
QString JsonLocation(const TLocationValue& location);

// The line forms of dump --text, diff and merge: "DOOR" (or "kind 12"),
// "DOOR at (5,3), words 2 0 100 1 0 0 0 0" and "(1,1) \"text\"". Texts
// are quoted and escaped as in JSON.
QString KindText(int kind);
QString ObjectText(const TObjectValue& object);
QString LocationText(const TLocationValue& location);

// A map text as it may reach a terminal: control characters are written as
// \uXXXX, so nothing in a map can steer the terminal.
QString Printable(const QString& text);

// UTF-8 streams on stdout and stderr.
QTextStream& Out();
QTextStream& Err();

// The commands. Each returns its exit code or throws as described above.
int RunInfo(QCommandLineParser& parser, const QStringList& args);
int RunDump(QCommandLineParser& parser, const QStringList& args);
int RunConvert(QCommandLineParser& parser, const QStringList& args);
// Checks every file, in parallel, and exits 4 when a file has an error
// (--strict: any problem); an unreadable file gives 2 or 3.
int RunCheck(QCommandLineParser& parser, const QStringList& args);
// The map as lines for git's textconv (dump --text): one line per header
// field, brick row, object and location.
void PrintMapText(const TMap& map);
// Exits 0 when the two maps hold the same content, 4 when they differ.
// Options: --json, --png OUT.
int RunDiff(QCommandLineParser& parser, const QStringList& args);
// BASE OURS THEIRS -o OUT; exits 0 when merged cleanly, 4 with conflicts.
// Option: --json.
int RunMerge(QCommandLineParser& parser, const QStringList& args);
// --brick OLD:NEW (one or more, applied at once), --area X1,Y1,X2,Y2, -o
// OUT, --dry-run; prints "N bricks replaced".
int RunReplace(QCommandLineParser& parser, const QStringList& args);
// Option --json prints one JSON object instead of the text lines.
int RunStats(QCommandLineParser& parser, const QStringList& args);
#ifdef KESTREL_TOOL_RENDER
// Options: -o OUT.png, --no-objects, --no-locations, --crosslines,
// --no-teleport-lines, --back-color RRGGBB. Runs with a QGuiApplication on
// the offscreen platform when no other is chosen.
int RunRender(QCommandLineParser& parser, const QStringList& args);
#endif

} // namespace kestrel
