// make-sample: builds the sample map "Twin Keeps" that ships in examples/,
// a small two-base arena that uses every object kind, tagged locations,
// both wall sets, every kind of item and a custom palette, and writes it as
// a map file and, optionally, as a demo recording of the same map.
//
//     build/bin/make-sample examples/sample.mapa examples/sample.qdm
#include "Bzip2Coder.h"
#include "DemoDecoders.h"
#include "Map.h"
#include "MapFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>

using namespace kestrel;

namespace {

constexpr int MapWidth = 64;
constexpr int MapHeight = 40;

// Brick values (see the brush descriptions).
enum : uint8_t {
    Shotgun = 1,
    GrenadeLauncher = 2,
    RocketLauncher = 3,
    Shaft = 4,
    Railgun = 5,
    Plasma = 6,
    Bfg = 7,
    AmmoMachinegun = 8,
    AmmoShotgun = 9,
    AmmoGrenade = 10,
    AmmoRocket = 11,
    AmmoShaft = 12,
    AmmoRail = 13,
    AmmoPlasma = 14,
    AmmoBfg = 15,
    Shard = 16,
    YellowArmor = 17,
    RedArmor = 18,
    Health5 = 19,
    Health25 = 20,
    Health50 = 21,
    MegaHealth = 22,
    Regeneration = 23,
    Battlesuit = 24,
    Haste = 25,
    Quad = 26,
    Flight = 27,
    Invisibility = 28,
    Lava = 31,
    Water = 32,
    DeathArea = 33,
    RespawnNeutral = 34,
    RespawnRed = 35,
    RespawnBlue = 36,
    JumpPad = 38,
    StrongJumpPad = 39,
    RedFlag = 40,
    BlueFlag = 41,
    Domination = 42,
};

// Walls: tiles of the custom palette (54 + tile) and the second set.
constexpr uint8_t Tile(int index) {
    return uint8_t(54 + index);
}
constexpr uint8_t SecondSet(int index) {
    return uint8_t(182 + index);
}

// Door target names shared by the buttons, triggers and doors.
enum : int { RedGate = 1, BlueGate = 2, VaultDoor = 3, LavaTrap = 4, Lift = 5 };

// Button colours (6 is invisible).
enum : int {
    ColorGreen = 0,
    ColorRed = 1,
    ColorBlue = 2,
    ColorCyan = 3,
    ColorPurple = 4,
    ColorYellow = 5,
    ColorInvisible = 6
};

// Directions of pushes and door triggers.
enum : int { DirLeft = 0, DirUp = 1, DirRight = 2, DirDown = 3 };

// The palette: 8 x 4 tiles of 32 x 16; magenta is see-through.
constexpr QRgb Magenta = 0xFFFF00FF;

void DrawBrickTile(QPainter& p, const QRect& r, const QColor& base) {
    p.fillRect(r, base.darker(130));
    for (int row = 0; row < 4; ++row) {
        const int y = r.top() + row * 4;
        const int shift = (row % 2) * 8;
        for (int x = r.left() - shift; x < r.right(); x += 16) {
            const QRect brick(qMax(x, r.left()), y, qMin(15, r.right() - x), 3);
            p.fillRect(brick.intersected(r), base.lighter(100 + (row * 7 + x) % 20));
        }
    }
}

void DrawPlateTile(QPainter& p, const QRect& r, const QColor& base) {
    p.fillRect(r, base);
    p.setPen(base.lighter(150));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(base.darker(170));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(base.darker(120)); // rivets
    for (const QPoint& rivet : {QPoint(4, 4), QPoint(27, 4), QPoint(4, 11), QPoint(27, 11)})
        p.drawPoint(r.topLeft() + rivet);
}

// A grate: bars over a see-through background.
void DrawGrateTile(QPainter& p, const QRect& r, const QColor& base) {
    p.fillRect(r, Magenta);
    p.fillRect(QRect(r.left(), r.top(), 32, 3), base);
    p.fillRect(QRect(r.left(), r.bottom() - 2, 32, 3), base.darker(140));
    for (int x = r.left() + 2; x < r.right(); x += 6)
        p.fillRect(QRect(x, r.top() + 3, 2, 10), base.lighter(120));
}

// A stone with a rounded, see-through outline.
void DrawStoneTile(QPainter& p, const QRect& r, const QColor& base) {
    p.fillRect(r, Magenta);
    p.setPen(Qt::NoPen);
    p.setBrush(base.darker(150));
    p.drawRoundedRect(r.adjusted(0, 0, -1, -1), 6, 5);
    p.setBrush(base);
    p.drawRoundedRect(r.adjusted(1, 1, -3, -3), 5, 4);
    p.setBrush(Qt::NoBrush);
}

QImage PalettePicture() {
    QImage image(256, 64, QImage::Format_RGB32);
    image.fill(Magenta);
    QPainter p(&image);
    for (int tile = 0; tile < 32; ++tile) {
        const QRect r((tile % 8) * 32, (tile / 8) * 16, 32, 16);
        const QColor base = QColor::fromHsv((tile % 8) * 45, 90 + (tile / 8) * 40, 170);
        switch (tile / 8) {
        case 0:
            DrawBrickTile(p, r, base);
            break;
        case 1:
            DrawPlateTile(p, r, base);
            break;
        case 2:
            DrawGrateTile(p, r, base);
            break;
        default:
            DrawStoneTile(p, r, base);
            break;
        }
    }
    return image;
}

TMapObject* AddObject(TMap& map, int kind, int x, int y,
                      std::initializer_list<std::pair<int, int>> props = {}) {
    TMapObject* obj = map.AddObject();
    obj->FromRecord(DefaultRecord(kind));
    obj->SetX(x);
    obj->SetY(y);
    for (const auto& [prop, value] : props)
        obj->SetProp(prop, value);
    return obj;
}

void AddLocation(TMap& map, int x, int y, const char* text) {
    TLocation* location = map.AddLocation();
    location->SetX(x);
    location->SetY(y);
    location->SetText(QString::fromLatin1(text));
}

// Outer walls, the two keeps at the sides and the platforms between them.
void BuildWalls(TMap& map) {
    map.FillBorder(SecondSet(0));
    map.FillRect(0, 0, MapWidth - 1, 0, SecondSet(8));
    for (const bool right : {false, true}) {
        const auto X = [right](int x) { return right ? MapWidth - 1 - x : x; };
        const uint8_t stone = right ? Tile(4) : Tile(0);
        const uint8_t plate = right ? Tile(12) : Tile(8);
        // The keep: an outer tower with a gate and two floors.
        map.FillRect(X(15), 12, X(15), 38, stone);
        map.FillRect(X(1), 20, X(10), 20, plate); // the gap above lets jumpers up
        map.FillRect(X(1), 12, X(15), 12, plate);
        map.FillRect(X(5), 28, X(14), 28, Tile(16 + (right ? 4 : 0)));
        // The gate in the tower wall (a door fills it).
        map.FillRect(X(15), 35, X(15), 38, 0);
        // Ledges outside the keep.
        map.FillRect(X(17), 33, X(21), 33, SecondSet(20));
        map.FillRect(X(18), 25, X(22), 25, SecondSet(20));
        map.FillRect(X(16), 17, X(20), 17, SecondSet(21));
    }
    // The middle: a bridge over the lava pit, two shelves and the tower top.
    map.FillRect(26, 30, 37, 30, Tile(24)); // open at both ends
    map.FillRect(25, 22, 30, 22, Tile(25));
    map.FillRect(33, 22, 38, 22, Tile(25));
    map.FillRect(28, 14, 35, 14, Tile(26));
    map.FrameRect(29, 5, 34, 9, SecondSet(40));
    map.FillRect(30, 9, 33, 9, 0); // the vault's door
    // The lava pit and the water pool below the bridge.
    map.FillRect(23, 38, 40, 38, SecondSet(2));
    map.FillRect(24, 36, 31, 37, Lava);
    map.FillRect(32, 35, 39, 37, Water);
    map.FillRect(23, 31, 23, 37, SecondSet(3));
    map.FillRect(40, 31, 40, 37, SecondSet(3));
    map.FillRect(31, 31, 31, 37, SecondSet(4));
    // Pillars of the second set at the foot of the keeps.
    for (const int x : {18, MapWidth - 19})
        map.FillRect(x, 34, x, 38, SecondSet(30));
}

void BuildItems(TMap& map) {
    const auto Both = [&map](int x, int y, uint8_t left, uint8_t right) {
        map.SetBrick(x, y, left);
        map.SetBrick(MapWidth - 1 - x, y, right);
    };
    // Flags, team spawns and the base supplies.
    Both(3, 19, RedFlag, BlueFlag);
    Both(8, 38, RespawnRed, RespawnBlue);
    Both(11, 38, RespawnRed, RespawnBlue);
    Both(9, 19, RespawnRed, RespawnBlue);
    Both(5, 38, Shotgun, Shotgun);
    Both(6, 38, AmmoShotgun, AmmoShotgun);
    Both(8, 27, Health25, Health25);
    Both(9, 27, Health25, Health25);
    Both(11, 27, YellowArmor, YellowArmor);
    Both(7, 11, GrenadeLauncher, GrenadeLauncher);
    Both(8, 11, AmmoGrenade, AmmoGrenade);
    Both(3, 38, JumpPad, JumpPad);              // up through the gap to the middle floor
    Both(13, 27, StrongJumpPad, StrongJumpPad); // up to the flag floor
    // Outside the keeps.
    Both(19, 32, Shard, Shard);
    Both(20, 32, Shard, Shard);
    Both(20, 24, Plasma, Shaft);
    Both(21, 24, AmmoPlasma, AmmoShaft);
    Both(18, 16, Health5, Health5);
    Both(19, 16, Health5, Health5);
    Both(17, 38, RespawnNeutral, RespawnNeutral);
    Both(21, 38, JumpPad, JumpPad);
    // The middle.
    map.SetBrick(31, 29, RocketLauncher);
    map.SetBrick(32, 29, AmmoRocket);
    map.SetBrick(26, 29, Health50);
    map.SetBrick(37, 29, AmmoMachinegun);
    map.SetBrick(29, 21, StrongJumpPad); // up to the tower top
    map.SetBrick(34, 21, StrongJumpPad);
    map.SetBrick(27, 21, Haste);
    map.SetBrick(36, 21, Regeneration);
    map.SetBrick(29, 13, Railgun);
    map.SetBrick(34, 13, AmmoRail);
    map.SetBrick(31, 13, RedArmor);
    map.SetBrick(32, 13, Domination);
    map.SetBrick(31, 8, Quad);
    map.SetBrick(32, 8, Bfg);
    map.SetBrick(30, 8, AmmoBfg);
    map.SetBrick(33, 8, MegaHealth);
    map.SetBrick(26, 21, Battlesuit);
    map.SetBrick(37, 21, Flight);
    map.SetBrick(30, 4, Invisibility); // on the vault roof
    map.SetBrick(33, 4, AmmoShaft);
    map.SetBrick(30, 29, RespawnNeutral);
    map.SetBrick(33, 29, RespawnNeutral);
    map.SetBrick(36, 34, AmmoPlasma);
    map.FillRect(1, 1, 2, 1, DeathArea); // the ceiling corners kill campers
    map.FillRect(MapWidth - 3, 1, MapWidth - 2, 1, DeathArea);
    map.SetBrick(25, 13, 37); // an empty brick: a standing place without a picture
}

void BuildObjects(TMap& map) {
    // A teleport on each flag floor leads out to the middle tower's top.
    AddObject(map, okTeleport, 6, 19, {{propGotoX, 30}, {propGotoY, 13}});
    AddObject(map, okTeleport, MapWidth - 7, 19, {{propGotoX, 33}, {propGotoY, 13}});
    // Each keep's gate: a vertical door opened by the team's button.
    for (const bool right : {false, true}) {
        const int x = right ? MapWidth - 16 : 15;
        const int gate = right ? BlueGate : RedGate;
        AddObject(map, okDoor, x, 35,
                  {{propOrientation, 1}, {propLength, 4}, {propWait, 150}, {propTargetName, gate}});
        AddObject(map, okButton, right ? MapWidth - 14 : 13, 37,
                  {{propColor, right ? ColorBlue : ColorRed}, {propTarget, gate}, {propWait, 150}});
        AddObject(
            map, okButton, right ? MapWidth - 17 : 16, 36,
            {{propColor, right ? ColorBlue : ColorRed}, {propTarget, gate}, {propShootable, 1}});
    }
    // The vault on the tower top: a shootable green button on the roof and a
    // yellow one beneath open its floor door; an invisible trigger too.
    AddObject(
        map, okDoor, 30, 9,
        {{propOrientation, 0}, {propLength, 4}, {propWait, 300}, {propTargetName, VaultDoor}});
    AddObject(map, okButton, 32, 4,
              {{propColor, ColorGreen}, {propTarget, VaultDoor}, {propShootable, 1}});
    AddObject(map, okButton, 28, 13, {{propColor, ColorYellow}, {propTarget, VaultDoor}});
    AddObject(map, okButton, 35, 13, {{propColor, ColorInvisible}, {propTarget, VaultDoor}});
    AddObject(map, okTrigger, 31, 10,
              {{propLengthX, 2}, {propLengthY, 3}, {propWait, 50}, {propTarget, VaultDoor}});
    // A hatch closes the gap between the middle shelves; door triggers just
    // above and below it open it, and so does a cyan button on the bridge.
    AddObject(map, okDoor, 31, 22,
              {{propOrientation, 0}, {propLength, 2}, {propWait, 100}, {propTargetName, Lift}});
    AddObject(map, okDoorTrigger, 31, 21,
              {{propLength, 2}, {propDirection, DirUp}, {propTarget, Lift}});
    AddObject(map, okDoorTrigger, 31, 23,
              {{propLength, 2}, {propDirection, DirDown}, {propTarget, Lift}});
    AddObject(map, okButton, 35, 29, {{propColor, ColorCyan}, {propTarget, Lift}, {propWait, 400}});
    // Wind under the middle shelves blows players outwards.
    AddObject(map, okAreaPush, 26, 23,
              {{propLengthX, 4}, {propLengthY, 6}, {propDirection, DirLeft}, {propPushSpeed, 40}});
    AddObject(map, okAreaPush, 34, 23,
              {{propLengthX, 4}, {propLengthY, 6}, {propDirection, DirRight}, {propPushSpeed, 40}});
    // The lava pit burns; a purple button and a trigger on the bridge switch it
    // (for five seconds).
    AddObject(map, okButton, 28, 29, {{propColor, ColorPurple}, {propTarget, LavaTrap}});
    AddObject(map, okAreaPain, 24, 36,
              {{propLengthX, 7},
               {propLengthY, 2},
               {propDmg, 25},
               {propDmgInterval, 20},
               {propWait, 250},
               {propTargetName, LavaTrap}});
    AddObject(map, okTrigger, 27, 29,
              {{propLengthX, 2}, {propLengthY, 1}, {propWait, 500}, {propTarget, LavaTrap}});
    // The water pool looks deeper than it is.
    AddObject(map, okAreaWaterIllusion, 32, 33, {{propLengthX, 8}, {propLengthY, 2}});
    // The bottom of the pool drains back onto the bridge, and the sky above
    // the middle drops players onto the tower top.
    AddObject(map, okAreaTeleport, 33, 37,
              {{propLengthX, 6}, {propLengthY, 1}, {propGotoX, 31}, {propGotoY, 29}});
    AddObject(map, okAreaTeleport, 20, 1,
              {{propLengthX, 24}, {propLengthY, 2}, {propGotoX, 32}, {propGotoY, 13}});
    // The trick-arena finish line inside the vault.
    AddObject(map, okTrickArenaEnd, 30, 6, {{propLengthX, 4}, {propLengthY, 2}});
    map.SortObjects();
}

void BuildLocations(TMap& map) {
    AddLocation(map, 6, 33, "^1 Red base");
    AddLocation(map, MapWidth - 7, 33, "^4 Blue base");
    AddLocation(map, 3, 17, "^1 Red flag");
    AddLocation(map, MapWidth - 4, 17, "^4 Blue flag");
    AddLocation(map, 31, 11, "^# Rail tower");
    AddLocation(map, 31, 6, "^! Quad vault");
    AddLocation(map, 27, 34, "^% Lava pit");
    AddLocation(map, 35, 32, "^& Pool");
    AddLocation(map, 31, 27, "Middle bridge");
}

std::unique_ptr<TMap> BuildSample() {
    auto map = std::make_unique<TMap>();
    map->SetName(QStringLiteral("Twin Keeps"));
    map->SetAuthor(QStringLiteral("QZR Kestrel sample"));
    map->Background = 2;
    map->Resize(MapWidth, MapHeight);
    BuildWalls(*map);
    BuildItems(*map);
    BuildObjects(*map);
    BuildLocations(*map);
    map->SetPalette(PalettePicture());
    map->Palette()->SetTransparent(true);
    map->Palette()->SetTransparentColor(TBrickPalette::FromQRgb(Magenta));
    return map;
}

// A demo holds a map image whose palette chunk is the bitmap file itself;
// the recording that follows in a real demo is stood in for by an end chunk.
QByteArray DemoImage(const TMap& map) {
    const QByteArray saved = WriteMapData(map);
    qsizetype pos = qsizetype(sizeof(TMapHeader)) + map.Width() * map.Height() +
                    map.ObjectCount() * qsizetype(sizeof(TObjectRecord));
    QByteArray image = saved.left(pos);
    image[4] = 5; // a demo of a later game version
    while (pos + qsizetype(sizeof(TChunkHeader)) <= saved.size()) {
        TChunkHeader chunk;
        std::memcpy(&chunk, saved.constData() + pos, sizeof chunk);
        QByteArray payload = saved.mid(pos + qsizetype(sizeof chunk), chunk.Size);
        pos += qsizetype(sizeof chunk) + chunk.Size;
        if (std::memcmp(chunk.Tag, "\3pal", 4) == 0) {
            QBuffer source(&payload);
            source.open(QIODevice::ReadOnly);
            QBuffer bitmap;
            bitmap.open(QIODevice::WriteOnly);
            BZDecompress(source, bitmap);
            payload = bitmap.data();
            chunk.Size = int32_t(payload.size());
        }
        image.append(reinterpret_cast<const char*>(&chunk), sizeof chunk).append(payload);
    }
    TChunkHeader end;
    std::memcpy(end.Tag, "\3dem", 4);
    image.append(reinterpret_cast<const char*>(&end), sizeof end).append("recorded frames");

    QBuffer source(&image);
    source.open(QIODevice::ReadOnly);
    QBuffer demo;
    demo.open(QIODevice::WriteOnly);
    demo.write("QZRDEMO-");
    BZCompress(source, demo);
    return demo.data();
}

void WriteFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw EFileError(
            QStringLiteral("cannot write \"%1\": %2").arg(fileName, file.errorString()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make-sample OUT.mapa [OUT.qdm]\n");
        return 1;
    }
    try {
        RegisterBuiltInModule();
        const std::unique_ptr<TMap> map = BuildSample();
        SaveMapFile(*map, QString::fromLocal8Bit(argv[1]));
        if (argc == 3)
            WriteFile(QString::fromLocal8Bit(argv[2]), DemoImage(*map));
    } catch (const EKestrelError& error) {
        std::fprintf(stderr, "make-sample: %s\n", error.what());
        return 3;
    }
    return 0;
}
