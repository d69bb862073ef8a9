// Starting the game with the current map: the program "qzr.exe" in the
// game folder gets the two arguments "map" and the map's file name. A
// Windows build that cannot run here directly goes through wine.
#pragma once

#include <QString>
#include <QStringList>

struct TGameCommand {
    QString Program;
    QStringList Arguments;
    bool operator==(const TGameCommand&) const = default;
};

// The game program below the game folder.
QString GameProgramPath(const QString& qzrPath);
// The program to start and its arguments. `wine` is the wine program found
// on the PATH, empty when there is none.
TGameCommand GameCommand(const QString& program, const QString& mapName, const QString& wine);
// Starts without waiting and without a shell; false when it did not start.
bool StartDetached(const QString& program, const QStringList& arguments);
