// kestrel-tool's start: the application, the command table, the helpers of
// Tool.h and the one place where errors become messages and exit codes.
#include "DemoDecoders.h"
#include "Map.h"
#include "MapFile.h"
#include "Tool.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace kestrel {

namespace {

struct TCommand {
    const char* Name;
    int (*Run)(QCommandLineParser&, const QStringList&);
    bool NeedsGui; // draws text, which needs the font database
    // An option that makes the command draw (and so need the fonts).
    const char* GuiOption = nullptr;
};

// clang-format off
const TCommand Commands[] = {
    {"info", RunInfo, false},
    {"dump", RunDump, false},
    {"convert", RunConvert, false},
    {"check", RunCheck, false},
    {"diff", RunDiff, false, "--png"},
    {"merge", RunMerge, false},
#ifdef KESTREL_TOOL_RENDER
    {"render", RunRender, true},
#endif
    {"replace", RunReplace, false},
    {"stats", RunStats, false},
};
// clang-format on

const TCommand* FindCommand(const QString& name) {
    // The match is exact, upper and lower case included. The pointer returned leads into the
    // static table and stays valid for the whole run.
    for (const TCommand& command : Commands) {
        if (name == QLatin1String(command.Name))
            return &command;
    }
    return nullptr;
}

QString Description() {
    QString text =
        QStringLiteral("The command-line companion of QZR Kestrel: inspects and converts QZR map\n"
                       "files (.mapa) and demo recordings (.qdm).\n"
                       "\n"
                       "Commands:\n"
                       "  info FILE         a short summary of the map\n"
                       "  dump FILE         the whole map as JSON on stdout\n"
                       "  convert IN OUT    reads a map or demo and writes it as a map file\n");
    text += QStringLiteral("  check FILE...     lists the mistakes in maps and demos\n");
    text += QStringLiteral("  diff A B          what differs from one map to another\n"
                           "  merge BASE OURS THEIRS -o OUT\n"
                           "                    merges the changes of two maps from their base\n");
#ifdef KESTREL_TOOL_RENDER
    text += QStringLiteral("  render FILE -o OUT.png\n"
                           "                    draws the map view into a PNG picture\n");
#endif
    text += QStringLiteral("  replace FILE --brick OLD:NEW\n"
                           "                    replaces brick values, every pair at once\n");
    text += QStringLiteral("  stats FILE        counts bricks, objects and items by half, and the\n"
                           "                    cells that differ from each mirror image\n");
    text += QStringLiteral("\n"
                           "Run \"kestrel-tool COMMAND --help\" for the options of a command.\n"
                           "Exit codes: 0 success, 1 wrong usage, 2 not a readable map,\n"
                           "3 any other error, 4 (check) a map has an error, (diff) the maps\n"
                           "differ, (merge) there were conflicts.");
    return text;
}

// The command named on the command line, looked up before the application
// exists so that only commands that draw text get a GUI application.
bool CommandNeedsGui(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-')
            continue;
        const TCommand* command = FindCommand(QString::fromLocal8Bit(argv[i]));
        if (!command)
            return false;
        if (command->NeedsGui)
            return true;
        if (!command->GuiOption)
            return false;
        const QByteArray option(command->GuiOption);
        for (int k = i + 1; k < argc; ++k) {
            const QByteArray arg(argv[k]);
            if (arg == option || arg.startsWith(option + '='))
                return true;
        }
        return false;
    }
    return false;
}

// Qt keeps a reference to argc, which must outlive the application; that is why main's own
// variable is handed through and not a copy.
std::unique_ptr<QCoreApplication> CreateApplication(int& argc, char** argv) {
    if (!CommandNeedsGui(argc, argv))
        return std::make_unique<QCoreApplication>(argc, argv);
    // The tool never shows a window: draw offscreen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

// --help-all (added by the parser) shows the same help as --help.
bool HelpAsked(const QCommandLineParser& parser) {
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"));
}

// The help and the version go to stdout like any other output, so that a
// failed write of them is an error too (the parser's own calls exit at once).
[[noreturn]] void ShowHelp(QCommandLineParser& parser) {
    Out() << parser.helpText();
    throw TToolFinished{ExitOk};
}

[[noreturn]] void ShowVersion() {
    Out() << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion()
          << '\n';
    throw TToolFinished{ExitOk};
}

// Messages name files and repeat what the command line said: control
// characters in them must not reach the terminal raw.
int ReportUsage(QCommandLineParser& parser, const QString& message) {
    Out().flush();
    Err() << "error: " << Printable(message) << "\n\n" << parser.helpText();
    Err().flush();
    return ExitUsage;
}

int ReportError(int code, const QString& message) {
    Out().flush();
    Err() << "error: " << Printable(message) << "\n";
    Err().flush();
    return code;
}

// The tool needs no runtime folder: Qt's complaint about a missing or
// unsuitable XDG_RUNTIME_DIR (a root shell, a cron job) is not its output.
QtMessageHandler DefaultMessageHandler = nullptr;

void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: ")) &&
        message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    if (DefaultMessageHandler)
        DefaultMessageHandler(type, context, message);
}

// Flushes stdout; the reason when any of its output could not be written
// (a full disk, /dev/full, a closed pipe), empty when all of it was: a
// truncated result must not exit 0.
QString OutputError() {
    // Cleared so that an old value from some earlier call is not reported as the reason.
    errno = 0;
    Out().flush();
    const bool streamOk = Out().status() == QTextStream::Ok;
    // The text stream passes its text on to the C stream, which has a buffer of its own, so a full
    // disk may show only at fflush(). ferror() also remembers a write that failed earlier.
    const bool fileOk = std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (streamOk && fileOk)
        return QString();
    // errno may still be 0 when the write failed before this call; the device's own text then has
    // to do.
    if (errno != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return Out().device() ? Out().device()->errorString() : QStringLiteral("write error");
}

int Dispatch(QCommandLineParser& parser, const QStringList& args) {
    // A first pass finds the command; its own options are not known yet.
    parser.parse(args);
    if (parser.isSet(QStringLiteral("version")))
        ShowVersion();
    const QString name = parser.positionalArguments().value(0);
    if (name.isEmpty()) {
        if (HelpAsked(parser))
            ShowHelp(parser);
        throw EToolUsage(QStringLiteral("no command given"));
    }
    const TCommand* command = FindCommand(name);
    if (!command)
        throw EToolUsage(QStringLiteral("unknown command \"%1\"").arg(name));
    return command->Run(parser, args);
}

} // namespace

void BeginCommand(QCommandLineParser& parser, const QString& name, const QString& description) {
    parser.setApplicationDescription(description);
    // Drops the "command" placeholder added by main, and anything else added so far, so a command
    // must add its own arguments after this call.
    parser.clearPositionalArguments();
    parser.addPositionalArgument(name, QStringLiteral("The command."), name);
}

QStringList ParseCommand(QCommandLineParser& parser, const QStringList& args, int minCount,
                         int maxCount) {
    const bool parsed = parser.parse(args);
    if (HelpAsked(parser))
        ShowHelp(parser);
    if (!parsed)
        throw EToolUsage(parser.errorText());
    QStringList rest = parser.positionalArguments();
    if (!rest.isEmpty())
        rest.removeFirst(); // the command's own name
    if (rest.size() < minCount)
        throw EToolUsage(QStringLiteral("missing argument"));
    if (maxCount >= 0 && rest.size() > maxCount)
        throw EToolUsage(QStringLiteral("unexpected argument \"%1\"").arg(rest.at(maxCount)));
    return rest;
}

int LoadMap(TMap& map, const QString& fileName) {
    const int result = LoadMapFile(map, fileName);
    if (result < 0)
        throw EUnknownMapFormat();
    return result;
}

QTextStream& Out() {
    // A single stream for the whole program, made at the first call; a second one on stdout would
    // have its own buffer and mix up the order of the output.
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& Err() {
    static QTextStream stream(stderr);
    return stream;
}

} // namespace kestrel

using namespace kestrel;

int main(int argc, char** argv) {
    DefaultMessageHandler = qInstallMessageHandler(FilterMessages);
    const std::unique_ptr<QCoreApplication> app = CreateApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrel-tool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTREL_VERSION));

    RegisterBuiltInModule();
    LoadStartupModules(QCoreApplication::applicationDirPath());

    QCommandLineParser parser;
    parser.setApplicationDescription(Description());
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("The command to run (see above)."),
                                 QStringLiteral("command [arguments]"));

    int code = ExitError;
    try {
        code = Dispatch(parser, QCoreApplication::arguments());
    } catch (const TToolFinished& finished) {
        code = finished.Code;
    } catch (const EToolUsage& error) {
        code = ReportUsage(parser, error.message());
    } catch (const EUnknownMapFormat& error) {
        code = ReportError(ExitUnknownFormat, error.message());
    } catch (const EKestrelError& error) {
        code = ReportError(ExitError, error.message());
    } catch (const std::exception& error) {
        code = ReportError(ExitError, QString::fromLocal8Bit(error.what()));
    }
    const QString outputError = OutputError();
    if (!outputError.isEmpty() && code != ExitUsage)
        code =
            ReportError(ExitError, QStringLiteral("cannot write the output: %1").arg(outputError));
    Err().flush();
    UnloadModules();
    return code;
}
