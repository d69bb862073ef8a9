// kestrel-tool convert IN OUT: reads a map file or a demo recording and
// writes the map as a map file (version 3, as the editor saves it).
#include "Map.h"
#include "MapFile.h"
#include "Tool.h"

namespace kestrel {

int RunConvert(QCommandLineParser& parser, const QStringList& args) {
    BeginCommand(parser, QStringLiteral("convert"),
                 QStringLiteral("Reads a map file or a demo recording and writes its map as a "
                                "map file."));
    parser.addPositionalArgument(QStringLiteral("IN"), QStringLiteral("The map or demo to read."));
    parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("The map file to write."));
    const QStringList files = ParseCommand(parser, args, 2, 2);
    // An empty name would only fail later, as a file that cannot be made.
    if (files.at(0).isEmpty())
        throw EToolUsage(QStringLiteral("the input name is missing"));
    if (files.at(1).isEmpty())
        throw EToolUsage(QStringLiteral("the output name is missing"));

    TMap map;
    LoadMap(map, files.at(0));
    SaveMapFile(map, files.at(1));
    return ExitOk;
}

} // namespace kestrel
