// Building the game's command and starting it.
#include "GameLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace kestrel {

namespace {
// The text of the last failed start, shared by the functions below. TStartProgram's result only
// tells success from failure, so the reason travels through here.
QString& StartError() {
    static QString error;
    return error;
}
} // namespace

QString GameProgramPath(const QString& qzrPath) {
    return QDir::cleanPath(qzrPath + QStringLiteral("/qzr.exe"));
}

QString FindGameProgram(const QString& qzrPath) {
    const QString exact = GameProgramPath(qzrPath);
    // The exact name wins without a search. An empty path is not searched either, as QDir would
    // take it for the current folder.
    if (QFileInfo(exact).isFile() || qzrPath.isEmpty())
        return exact;
    // Sorted by name, so the choice between "QZR.EXE" and "Qzr.exe" is the
    // same every time.
    const QDir folder(qzrPath);
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        if (name.compare(QStringLiteral("qzr.exe"), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    // Nothing matched, yet a path is returned, so a result from here does not prove that the file
    // exists.
    return exact;
}

TGameCommand GameCommand(const QString& program, const QString& mapName, const QString& wine) {
    QStringList arguments{QStringLiteral("map")};
    // No map name yet: the game gets "map" alone, not an empty argument.
    if (!mapName.isEmpty())
        arguments << mapName;
    // A program the system can't execute itself becomes wine's first argument, giving wine,
    // program, "map", name.
    if (!QFileInfo(program).isExecutable() && !wine.isEmpty())
        return {wine, QStringList{program} + arguments};
    return {program, arguments};
}

bool StartDetached(const QString& program, const QStringList& arguments) {
    return StartDetachedIn(QString(), program, arguments);
}

bool StartDetachedIn(const QString& folder, const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // With an empty folder the new process inherits this one's working directory.
    process.setWorkingDirectory(folder);
    const bool started = process.startDetached();
    StartError() = started ? QString() : process.errorString();
    return started;
}

QString LastStartError() {
    return StartError();
}

QString StartGame(const TGameCommand& command, const QString& program, const QString& wine,
                  const TStartProgram& start) {
    // Cleared first, because the given start function may fail without setting a reason, and an
    // older one would then be reported.
    StartError().clear();
    if (start(command.Program, command.Arguments))
        return QString();
    QString reason = StartError();
    // Wine gets a second try unless it was the command that just failed. If it fails too, the
    // reason of the first attempt is the one returned; an empty string means the game started.
    if (!wine.isEmpty() && command.Program != wine) {
        StartError().clear();
        if (start(wine, QStringList{program} + command.Arguments))
            return QString();
    }
    if (reason.isEmpty())
        reason = QFileInfo(program).isExecutable()
                     ? QStringLiteral("%1 did not start").arg(QDir::toNativeSeparators(program))
                     : QStringLiteral("%1 is not a program this system can run")
                           .arg(QDir::toNativeSeparators(program));
    return reason;
}

} // namespace kestrel
