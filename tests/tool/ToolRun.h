// Runs the built kestrel-tool as a separate process and keeps what it
// printed and its exit code.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

struct TRun {
    int ExitCode = -1; // -1: it did not finish normally within a minute
    QByteArray Out;
    QByteArray Err;
};

inline TRun RunTool(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(KESTREL_TOOL_PATH), args);
    TRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ExitCode = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}
