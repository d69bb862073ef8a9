// kestrel-tool render FILE -o OUT.png: draws the whole map with the editor's
// own renderer into a PNG picture, scrolled to the top-left corner and one
// pixel larger than the map so that the white map frame is whole; --scale
// draws it as the map view does at that zoom level, --links with every
// link between objects as the view's "Show Links" draws them.
#include "FastPng.h"
#include "Map.h"
#include "MapFile.h"
#include "MapLinks.h"
#include "MapRenderer.h"
#include "SafeSave.h"
#include "Tool.h"

#include <QImage>

namespace kestrel {

namespace {

// "RRGGBB" (a leading '#' allowed) to the 0x00BBGGRR colour of the settings.
uint32_t ParseBackColor(const QString& text) {
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    bool ok = false;
    const uint32_t rgb = digits.toUInt(&ok, 16);
    if (!ok || digits.size() != 6)
        throw EToolUsage(
            QStringLiteral("--back-color takes six hex digits RRGGBB, not \"%1\"").arg(text));
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// "0.125", "0.25", "0.5", "1" or "2" to the view's zoom level.
int ParseScale(const QString& text) {
    const QString scales[] = {QStringLiteral("0.125"), QStringLiteral("0.25"),
                              QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("2")};
    for (size_t i = 0; i < std::size(scales); ++i)
        if (text.trimmed() == scales[i])
            return ZoomLevels[i];
    throw EToolUsage(
        QStringLiteral("--scale takes 0.125, 0.25, 0.5, 1 or 2, not \"%1\"").arg(text));
}

} // namespace

int RunRender(QCommandLineParser& parser, const QStringList& args) {
    BeginCommand(parser, QStringLiteral("render"),
                 QStringLiteral("Draws the whole map as the editor's map view shows it (no cursor, "
                                "nothing selected) into a PNG picture."));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The map or demo to draw."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The PNG file to write."),
                                    QStringLiteral("OUT.png"));
    const QCommandLineOption noObjects(QStringLiteral("no-objects"),
                                       QStringLiteral("Leave out the objects."));
    const QCommandLineOption noLocations(QStringLiteral("no-locations"),
                                         QStringLiteral("Leave out the locations."));
    const QCommandLineOption crosslines(QStringLiteral("crosslines"),
                                        QStringLiteral("Draw the map's two diagonals."));
    const QCommandLineOption noTeleportLines(
        QStringLiteral("no-teleport-lines"),
        QStringLiteral("Leave out the destination marks of teleports and area teleports."));
    const QCommandLineOption backColor(QStringLiteral("back-color"),
                                       QStringLiteral("The background colour (default 000000)."),
                                       QStringLiteral("RRGGBB"));
    const QCommandLineOption scale(QStringLiteral("scale"),
                                   QStringLiteral("The zoom level: 0.125, 0.25, 0.5, 1 (default) "
                                                  "or 2."),
                                   QStringLiteral("LEVEL"));
    const QCommandLineOption links(
        QStringLiteral("links"),
        QStringLiteral("Draw every link from a button, trigger or door trigger to the doors it "
                       "opens, and every destination mark."));
    const QCommandLineOption force(
        QStringLiteral("force"),
        QStringLiteral("Write the picture even over a file that holds a map or a demo."));
    parser.addOptions({output, noObjects, noLocations, crosslines, noTeleportLines, backColor,
                       scale, links, force});
    const QStringList files = ParseCommand(parser, args, 1, 1);
    const QString outFile = parser.value(output);
    if (outFile.isEmpty())
        throw EToolUsage(QStringLiteral("the output file is missing (-o OUT.png)"));
    // A slip of the output name must not turn a map into a picture.
    if (!parser.isSet(force) && StartsAsMapOrDemo(outFile))
        throw EKestrelError(
            QStringLiteral("%1 holds a map or a demo; add --force to replace it with the picture")
                .arg(outFile));

    TShowSwitches show;
    show.Objects = !parser.isSet(noObjects);
    show.Locations = !parser.isSet(noLocations);
    show.Crosslines = parser.isSet(crosslines);
    show.TeleportLines = !parser.isSet(noTeleportLines);
    const uint32_t back = parser.isSet(backColor) ? ParseBackColor(parser.value(backColor)) : 0;
    const int zoom = parser.isSet(scale) ? ParseScale(parser.value(scale)) : ZoomFull;

    TMap map;
    LoadMap(map, files.at(0));
    TMapRenderer renderer;
    if (const TBrickPalette* palette = map.Palette()) {
        QList<QImage> tiles;
        palette->BuildImageList(tiles);
        renderer.SetCustomBricks(tiles);
    }
    TViewOverlay overlay;
    if (parser.isSet(links)) {
        overlay.Links = FindLinks(map);
        overlay.AllDestinations = true;
    }
    const QImage image = renderer.DrawWholeMap(map, zoom, show, back, overlay);
    // Through the safe writer: on a full disk the old picture stays whole.
    SaveBytesToFile(outFile, EncodePng(image));
    return ExitOk;
}

} // namespace kestrel
