// Building the game's command and starting it.
#include "GameLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

QString GameProgramPath(const QString& qzrPath) {
    return QDir::cleanPath(qzrPath + QStringLiteral("/qzr.exe"));
}

TGameCommand GameCommand(const QString& program, const QString& mapName, const QString& wine) {
    QStringList arguments{QStringLiteral("map")};
    // No map name yet: the game gets "map" alone, not an empty argument.
    if (!mapName.isEmpty())
        arguments << mapName;
    if (!QFileInfo(program).isExecutable() && !wine.isEmpty())
        return {wine, QStringList{program} + arguments};
    return {program, arguments};
}

bool StartDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}
