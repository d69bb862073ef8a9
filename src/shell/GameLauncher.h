// Starting the game with the current map: the program "qzr.exe" in the
// game folder gets the two arguments "map" and the map's file name. A
// Windows build that cannot run here directly goes through wine.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kestrel {

struct TGameCommand {
    QString Program;
    QStringList Arguments;
    bool operator==(const TGameCommand&) const = default;
};

// The game program below the game folder; the game is started in the
// folder that holds it, where it finds its files.
QString GameProgramPath(const QString& qzrPath);
// The game program in the game folder, its name matched without letter case
// ("QZR.EXE" from a Windows copy too); GameProgramPath when none is there.
QString FindGameProgram(const QString& qzrPath);
// The program to start and its arguments. `wine` is the wine program found
// on the PATH, empty when there is none.
TGameCommand GameCommand(const QString& program, const QString& mapName, const QString& wine);
// Starts without waiting and without a shell; false when it did not start,
// with the system's reason in LastStartError.
bool StartDetached(const QString& program, const QStringList& arguments);
// The same, in the given working folder (empty: the editor's own).
bool StartDetachedIn(const QString& folder, const QString& program, const QStringList& arguments);
QString LastStartError();

using TStartProgram = std::function<bool(const QString&, const QStringList&)>;
// Starts the game's command; a program that would not start by itself gets
// one more try with wine. Returns why the game did not start, empty when it
// did.
QString StartGame(const TGameCommand& command, const QString& program, const QString& wine,
                  const TStartProgram& start);

} // namespace kestrel
