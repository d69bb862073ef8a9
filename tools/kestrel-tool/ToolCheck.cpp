// kestrel-tool check FILE…: the map checker over many files, checked in
// parallel, reported in the order of the command line as text lines
// "FILE:X:Y: error: message [code]" or as JSON.
#include "DemoDecoders.h"
#include "Map.h"
#include "MapChecker.h"
#include "ReadingMemory.h"
#include "Tool.h"

#include <QDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace kestrel {

namespace {

// Checks the files in two phases: CheckFiles fills one TFileResult per file, on several threads
// when it may, and only after they have joined does RunCheck print from the calling thread.
// CheckFile turns a failure into an exit code and a text, so one bad file does not stop the rest.
// ExitCodeOf then folds the results into one process exit code, apart from the printing. That code
// shares its range with TToolExit, so ExitProblems has to differ from 0 to 3.
constexpr int ExitProblems = 4;

// What checking one file gave.
struct TFileResult {
    int Exit = ExitOk; // ExitUnknownFormat or ExitError when it could not be read
    // Filled only together with an Exit other than ExitOk, and read only then.
    QString Error;
    // Empty for a map without problems and also for a file that failed; Exit tells the two apart.
    std::vector<TMapProblem> Problems;
};

// The report puts the file in front of its error itself.
QString WithoutFileName(const QString& fileName, const QString& message) {
    const QString prefix = QDir::toNativeSeparators(fileName) + QStringLiteral(": ");
    return message.startsWith(prefix) ? message.mid(prefix.size()) : message;
}

TFileResult CheckFile(const QString& fileName) {
    TFileResult result;
    try {
        TMap map;
        LoadMap(map, fileName);
        result.Problems = CheckMap(map);
    } catch (const EUnknownMapFormat& error) {
        result = {ExitUnknownFormat, error.message(), {}};
    } catch (const EKestrelError& error) {
        result = {ExitError, WithoutFileName(fileName, error.message()), {}};
    } catch (const std::exception& error) {
        result = {ExitError, QString::fromLocal8Bit(error.what()), {}};
    }
    return result;
}

// What the files being read may hold together. A file larger than all of
// it is read alone.
class TMemoryGate {
public:
    explicit TMemoryGate(qint64 budget) : FBudget(budget) {}
    // Waits until `bytes` fit beside what is in flight; returns what it took.
    qint64 Take(qint64 bytes) {
        bytes = std::min(bytes, FBudget);
        std::unique_lock<std::mutex> lock(FLock);
        FRoom.wait(lock, [&] { return FUsed == 0 || FUsed + bytes <= FBudget; });
        FUsed += bytes;
        return bytes;
    }
    void Give(qint64 bytes) {
        {
            const std::lock_guard<std::mutex> lock(FLock);
            FUsed -= bytes;
        }
        FRoom.notify_all();
    }

private:
    const qint64 FBudget;
    qint64 FUsed = 0;
    std::mutex FLock;
    std::condition_variable FRoom;
};

// 1 GiB, or KESTREL_CHECK_MEMORY_MIB (the tests set a small one).
qint64 CheckMemoryBudget() {
    bool ok = false;
    const qint64 mib = qEnvironmentVariable("KESTREL_CHECK_MEMORY_MIB").toLongLong(&ok);
    return (ok && mib > 0 ? mib : 1024) * 1024 * 1024;
}

// Each worker takes the next unchecked file; results keep their slot. A
// file is read once what it will take fits into the budget beside the
// files being read: heavy palettes are not decoded all at once.
std::vector<TFileResult> CheckFiles(const QStringList& files) {
    std::vector<TFileResult> results(size_t(files.size()));
    std::atomic<qsizetype> next{0};
    TMemoryGate gate(CheckMemoryBudget());
    const auto work = [&] {
        for (qsizetype i = next++; i < files.size(); i = next++) {
            const qint64 taken = gate.Take(ReadingMemory(files.at(i)));
            results[size_t(i)] = CheckFile(files.at(i));
            gate.Give(taken);
        }
    };
    // The cores this process may run on (its CPU affinity), not the
    // machine's. Module files from elsewhere may keep state of their own:
    // with one loaded, the files are read one at a time.
    const qsizetype cores =
        ModuleCount() > 1 ? 1 : qsizetype(std::max(1, QThread::idealThreadCount()));
    std::vector<std::thread> workers;
    for (qsizetype n = std::min(cores, files.size()) - 1; n > 0; --n)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    return results;
}

void PrintText(const QString& file, const TFileResult& result) {
    for (const TMapProblem& p : result.Problems)
        Out() << Printable(file) << ':' << p.X << ':' << p.Y << ": " << SeverityName(p.Severity)
              << ": " << Printable(p.Message) << " [" << p.Code << "]\n";
    if (result.Exit == ExitOk && result.Problems.empty())
        Out() << Printable(file) << ": no problems\n";
}

// 0 is a valid index and is printed; only negative values mean that there is none.
QString JsonIndex(int index) {
    return index < 0 ? QStringLiteral("null") : QString::number(index);
}

// The message goes in with the last arg() call, which fills its three markers in one pass, so a
// "%1" inside a message stays as it is.
QString JsonProblem(const TMapProblem& p) {
    return QStringLiteral("{\"severity\": \"%1\", \"code\": \"%2\", \"x\": %3, \"y\": %4, "
                          "\"object\": %5, \"location\": %6, \"message\": %7}")
        .arg(SeverityName(p.Severity), QLatin1String(p.Code))
        .arg(p.X)
        .arg(p.Y)
        .arg(JsonIndex(p.Object), JsonIndex(p.Location), JsonString(p.Message));
}

// "error" appears only for a file that failed, while "problems" is there in both cases, if need be
// as an empty array.
QString JsonFile(const QString& file, const TFileResult& result) {
    QString text = QStringLiteral("  {\"file\": ") + JsonString(file);
    if (result.Exit != ExitOk)
        text += QStringLiteral(", \"error\": ") + JsonString(result.Error);
    QStringList problems;
    for (const TMapProblem& p : result.Problems)
        problems << QStringLiteral("      ") + JsonProblem(p);
    if (problems.isEmpty())
        return text + QStringLiteral(", \"problems\": []}");
    return text + QStringLiteral(", \"problems\": [\n") + problems.join(QStringLiteral(",\n")) +
           QStringLiteral("\n  ]}");
}

// An unreadable file outranks problems: its map was never checked.
int ExitCodeOf(const std::vector<TFileResult>& results, bool strict) {
    int code = ExitOk;
    for (const TFileResult& result : results) {
        // Nothing outranks ExitError, so it ends the search. Otherwise 2 replaces 4, and 4 is set
        // only over 0: files giving 4, 2 and 0 end in 2.
        if (result.Exit == ExitError)
            return ExitError;
        if (result.Exit == ExitUnknownFormat)
            code = ExitUnknownFormat;
        else if (code == ExitOk && !result.Problems.empty() &&
                 (strict || CountProblems(result.Problems, TProblemSeverity::Error) > 0))
            code = ExitProblems;
    }
    return code;
}

} // namespace

int RunCheck(QCommandLineParser& parser, const QStringList& args) {
    BeginCommand(parser, QStringLiteral("check"),
                 QStringLiteral("Checks maps or demos for mistakes that show only in the game.\n"
                                "Exit codes: 0 no errors, 1 wrong usage, 2 a file is not a "
                                "readable map,\n3 a file could not be read, 4 errors (with "
                                "--strict also warnings)."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Prints the problems as JSON."));
    const QCommandLineOption strict(QStringLiteral("strict"),
                                    QStringLiteral("Warnings also give exit code 4."));
    parser.addOption(json);
    parser.addOption(strict);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The maps or demos to check."),
                                 QStringLiteral("FILE..."));
    const QStringList files = ParseCommand(parser, args, 1, -1);

    const std::vector<TFileResult> results = CheckFiles(files);
    QStringList items;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const TFileResult& result = results[size_t(i)];
        // Errors go to stderr in JSON mode too, so that stdout holds nothing but the array.
        if (result.Exit != ExitOk)
            Err() << "error: " << Printable(files.at(i)) << ": " << Printable(result.Error) << "\n";
        if (parser.isSet(json))
            items << JsonFile(files.at(i), result);
        else
            PrintText(files.at(i), result);
    }
    if (parser.isSet(json))
        Out() << "[\n" << items.join(QStringLiteral(",\n")) << "\n]\n";
    return ExitCodeOf(results, parser.isSet(strict));
}

} // namespace kestrel
