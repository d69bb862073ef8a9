// The rules of the map checker, one function each, run over one map.
#include "MapChecker.h"

#include "Map.h"

#include <algorithm>
#include <bitset>
#include <cstring>

namespace kestrel {

namespace {

// Checks one map against a set of rules and returns the problems found, ready to be listed and
// marked in a view. CheckMap builds a TChecker for a single run, which goes through the bricks,
// the border, the objects and the locations; the rules append to one shared problem list. A stable
// sort then puts that list in row and column order. The map is only read, but the checker holds a
// pointer to its brick bytes, so the map must stay alive and unchanged during the run. The
// functions after the class compare, count and word the results.
constexpr int FirstUnknownBrick = 43;
constexpr int LastUnknownBrick = 53;
constexpr int FirstWallBrick = 54;
// With wall bricks starting at 54, this covers palette tiles 0 to 127 (181 - 54). CheckBricks
// leaves higher bricks out of the tile rule.
constexpr int LastPaletteBrick = 181;
constexpr int RespawnNeutral = 34; // then 35 red and 36 blue
constexpr int RespawnBlue = 36;
constexpr int RedFlag = 40;
constexpr int BlueFlag = 41;
// Target numbers from 200 up mean sounds, titles and bot commands.
constexpr int FirstSpecialTarget = 200;
constexpr int LowestWait = 10;

QString Cell(int x, int y) {
    return QStringLiteral("(%1, %2)").arg(x).arg(y);
}

// Falls back to the number of the kind when KindName gives no text, so the message can still tell
// which object is meant.
QString ObjectName(const TMapObject& obj) {
    const QString kind = obj.KindName();
    return (kind.isEmpty() ? QStringLiteral("object of kind %1").arg(int(obj.Kind)) : kind) +
           QStringLiteral(" at ") + Cell(obj.X, obj.Y);
}

// The W5 of these kinds is what CheckObjects looks up among the W4 values of the objects with a
// targetname.
bool HasTarget(const TMapObject& obj) {
    return obj.Kind == okButton || obj.Kind == okTrigger || obj.Kind == okDoorTrigger;
}

// Doors and pain areas carry a targetname that buttons and triggers switch.
bool HasTargetName(const TMapObject& obj) {
    return obj.HasProp(propTargetName);
}

bool IsTeleport(const TMapObject& obj) {
    return obj.Kind == okTeleport || obj.Kind == okAreaTeleport;
}

// Good for one run: the size and the cell pointer are taken once in the constructor, and Run moves
// the problem list out at the end.
class TChecker {
public:
    explicit TChecker(const TMap& map)
        : Map(map), Width(map.Width()), Height(map.Height()), Cells(map.Bricks().Data()) {}

    std::vector<TMapProblem> Run() {
        CheckBricks();
        CheckBorder();
        CheckObjects();
        CheckLocations();
        // Rows come before columns, so a problem at (9, 0) precedes one at (0, 1). A plain sort
        // could shuffle the problems of one cell, which have to stay in the order they were added.
        std::stable_sort(Problems.begin(), Problems.end(),
                         [](const TMapProblem& a, const TMapProblem& b) {
                             return a.Y != b.Y ? a.Y < b.Y : a.X < b.X;
                         });
        return std::move(Problems);
    }

private:
    void Add(const char* code, TProblemSeverity severity, int x, int y, const QString& message,
             int object = -1, int location = -1) {
        // The marked area starts as the single cell at x, y. An object's rectangle replaces it
        // unless that rectangle is empty; then the cell stays, so there is still something to
        // mark.
        TCellRect cells{x, y, x, y};
        if (object >= 0) {
            const TCellRect r = Map.GetObject(object)->GetRect();
            if (r.Left <= r.Right && r.Top <= r.Bottom)
                cells = r;
        }
        Problems.push_back({code, severity, x, y, object, location, message, cells});
    }
    void Error(const char* code, int x, int y, const QString& message, int object = -1,
               int location = -1) {
        Add(code, TProblemSeverity::Error, x, y, message, object, location);
    }
    void Warning(const char* code, int x, int y, const QString& message, int object = -1,
                 int location = -1) {
        Add(code, TProblemSeverity::Warning, x, y, message, object, location);
    }

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    // Cells lie row by row: in a map 20 wide, (3, 2) is byte 2 * 20 + 3 = 43. Outside the map the
    // result is 0, which is not a wall, so a caller that must tell the two apart has to ask Inside
    // first.
    int Brick(int x, int y) const { return Inside(x, y) ? Cells[y * Width + x] : 0; }
    QString MapSize() const { return QStringLiteral("%1 x %2").arg(Width).arg(Height); }

    // The palette tiles that are drawn: whole tiles of the picture, up to
    // the tile count.
    int DrawnTiles() const {
        const TBrickPalette* palette = Map.Palette();
        // A picture of 8 columns and 10 rows gives 80 tiles when the tile count is 100, and 60
        // when the count is 60.
        return palette ? std::min(palette->TileCount(), palette->Columns() * palette->Rows()) : 0;
    }

    // One pass over the grid: per-cell rules, spawn points and flags.
    void CheckBricks() {
        const bool palette = Map.HasPalette();
        const int tiles = DrawnTiles();
        bool spawn = false;
        // Index of the first matching cell in row order, or -1 while there is none. Later flags
        // and team respawns are not kept, so CheckFlags reports at most one problem per map.
        int firstRed = -1, firstBlue = -1, firstTeam = -1;
        for (int i = 0, count = Width * Height; i < count; ++i) {
            const int value = Cells[i];
            // The branches go by rising value and rely on that order: the palette test is reached
            // only from 54 up, so the tile number cannot be negative.
            if (value < FirstUnknownBrick) {
                if (IsRespawnBrick(value)) {
                    spawn = true;
                    if (value != RespawnNeutral && firstTeam < 0)
                        firstTeam = i;
                } else if (value == RedFlag && firstRed < 0) {
                    firstRed = i;
                } else if (value == BlueFlag && firstBlue < 0) {
                    firstBlue = i;
                }
            } else if (value <= LastUnknownBrick) {
                const int x = i % Width, y = i / Width;
                Warning("unknown-brick", x, y,
                        QStringLiteral("brick %1 at %2 has no meaning").arg(value).arg(Cell(x, y)));
            } else if (palette && value <= LastPaletteBrick && value - FirstWallBrick >= tiles) {
                // Tiles count from 0 at brick 54. With 80 drawn tiles, brick 133 is tile 79 and
                // passes, while brick 134 is tile 80 and ends up here.
                const int x = i % Width, y = i / Width;
                Error("missing-palette-tile", x, y,
                      QStringLiteral("brick %1 at %2 uses palette tile %3, but the palette has "
                                     "%4 tiles; it draws as nothing")
                          .arg(value)
                          .arg(Cell(x, y))
                          .arg(value - FirstWallBrick)
                          .arg(tiles));
            }
        }
        if (!spawn)
            Error("no-spawn", 0, 0, QStringLiteral("the map has no respawn (brick 34, 35 or 36)"));
        CheckFlags(firstRed, firstBlue, firstTeam);
    }

    // Capture the flag needs both flags; team spawns need the game.
    void CheckFlags(int firstRed, int firstBlue, int firstTeam) {
        const auto report = [this](int i, const QString& what) {
            const int x = i % Width, y = i / Width;
            Warning("ctf-incomplete", x, y, what.arg(Cell(x, y)));
        };
        // A single flag is handled first, so in the last branch a missing red flag means that the
        // blue one is missing too. Both flags, or neither flag and no team respawn, give no
        // warning.
        if (firstRed >= 0 && firstBlue < 0)
            report(firstRed, QStringLiteral("the red flag at %1 has no blue flag"));
        else if (firstBlue >= 0 && firstRed < 0)
            report(firstBlue, QStringLiteral("the blue flag at %1 has no red flag"));
        else if (firstTeam >= 0 && firstRed < 0)
            report(firstTeam, QStringLiteral("the team respawn at %1 needs a red and a blue flag"));
    }

    // Each edge once; the corners belong to the top and bottom edges.
    void CheckBorder() {
        // Without this return, a map with a width but no height would get an open top edge
        // reported, because Brick gives 0 outside the map.
        if (Width == 0 || Height == 0)
            return;
        CheckEdge(QStringLiteral("top"), 0, 0, 1, 0, Width);
        if (Height > 1)
            CheckEdge(QStringLiteral("bottom"), 0, Height - 1, 1, 0, Width);
        // The side edges leave out both corners: a height of 10 gives rows 1 to 8. A height of 2
        // gives length 0 and a height of 1 gives -1; CheckEdge reports nothing for either.
        CheckEdge(QStringLiteral("left"), 0, 1, 0, 1, Height - 2);
        if (Width > 1)
            CheckEdge(QStringLiteral("right"), Width - 1, 1, 0, 1, Height - 2);
    }

    // One warning per run of cells that are not wall along the edge.
    void CheckEdge(const QString& edge, int x0, int y0, int dx, int dy, int length) {
        // Start of the open run being followed, or -1 between runs. The loop goes one step past
        // the edge, where `open` is false, so a run that reaches the last cell is closed as well.
        // On an edge of 5 cells with 1 and 2 open, run becomes 1, and at i = 3 one warning covers
        // cells 1 to 2.
        int run = -1;
        for (int i = 0; i <= length; ++i) {
            const bool open = i < length && !IsWallBrick(Brick(x0 + i * dx, y0 + i * dy));
            if (open && run < 0)
                run = i;
            if (open || run < 0)
                continue;
            const int x1 = x0 + run * dx, y1 = y0 + run * dy;
            const int x2 = x0 + (i - 1) * dx, y2 = y0 + (i - 1) * dy;
            const QString where =
                run == i - 1 ? QStringLiteral("at ") + Cell(x1, y1)
                             : QStringLiteral("from %1 to %2").arg(Cell(x1, y1), Cell(x2, y2));
            Warning("open-border", x1, y1,
                    QStringLiteral("the %1 edge is not wall %2").arg(edge, where));
            // Warning was given no object, so it marked just the first cell. This widens the entry
            // it has just added to the whole run; nothing may be added to the list between the two
            // steps.
            Problems.back().Cells = {x1, y1, x2, y2};
            run = -1;
        }
    }

    void CheckObjects() {
        // The words themselves are the bit numbers, so each set covers the values 0 to 65535. Both
        // are filled in a pass of their own because a button may stand before its door in the
        // object list.
        std::bitset<65536> names;  // targetnames of doors and pain areas
        std::bitset<65536> called; // targets of buttons and triggers
        for (int i = 0; i < Map.ObjectCount(); ++i) {
            const TMapObject& obj = *Map.GetObject(i);
            if (HasTargetName(obj))
                names.set(obj.W4);
            if (HasTarget(obj))
                called.set(obj.W5);
        }
        for (int i = 0; i < Map.ObjectCount(); ++i) {
            const TMapObject& obj = *Map.GetObject(i);
            CheckRect(obj, i);
            if (IsTeleport(obj))
                CheckTeleport(obj, i);
            // One object holding the same targetname is enough: a button with target 7 passes as
            // soon as some object with a targetname has 7 in W4. From 200 up no lookup is made.
            if (HasTarget(obj) && obj.GetProp(propTarget) < FirstSpecialTarget &&
                !names.test(obj.W5))
                Error("target-without-door", obj.X, obj.Y,
                      QStringLiteral("%1 targets %2, but no door has the targetname %2")
                          .arg(ObjectName(obj))
                          .arg(obj.GetProp(propTarget)),
                      i);
            // An open door is a passage; only a closed one needs opening.
            if (obj.Kind == okDoor && obj.GetProp(propClosed) == 1 && !called.test(obj.W4))
                Warning("door-without-trigger", obj.X, obj.Y,
                        QStringLiteral("the closed %1 has the targetname %2, but no button, "
                                       "trigger or door trigger targets it")
                            .arg(ObjectName(obj))
                            .arg(obj.GetProp(propTargetName)),
                        i);
            // HasProp keeps kinds without a wait out of the rule. A wait of 9 is reported, 10
            // passes.
            if (obj.HasProp(propWait) && obj.GetProp(propWait) < LowestWait)
                Warning("wait-out-of-range", obj.X, obj.Y,
                        QStringLiteral("%1 has a wait of %2 (10-65535)")
                            .arg(ObjectName(obj))
                            .arg(obj.GetProp(propWait)),
                        i);
        }
    }

    void CheckRect(const TMapObject& obj, int index) {
        if (obj.Kind < okTeleport || obj.Kind > okAreaWaterIllusion)
            return; // an unknown kind has no rectangle to check
        const TCellRect r = obj.GetRect();
        // The bounds are inclusive, so a single cell has Right equal to Left, and only a smaller
        // Right or Bottom means empty. Once the rectangle is known to be in order, two opposite
        // corners inside the map prove that all of it is inside.
        if (r.Right < r.Left || r.Bottom < r.Top) {
            Error("empty-object", obj.X, obj.Y,
                  QStringLiteral("%1 is empty (a length of 0)").arg(ObjectName(obj)), index);
        } else if (!Inside(r.Left, r.Top) || !Inside(r.Right, r.Bottom)) {
            Error(
                "object-off-map", obj.X, obj.Y,
                QStringLiteral("%1 covers %2 to %3, which reaches outside the %4 map")
                    .arg(ObjectName(obj), Cell(r.Left, r.Top), Cell(r.Right, r.Bottom), MapSize()),
                index);
        }
    }

    void CheckTeleport(const TMapObject& obj, int index) {
        const int gx = obj.GetProp(propGotoX), gy = obj.GetProp(propGotoY);
        // The range test has to come first: Brick gives 0 outside the map, so a destination out
        // there would otherwise pass as a cell without a wall.
        if (!Inside(gx, gy)) {
            Error("teleport-off-map", obj.X, obj.Y,
                  QStringLiteral("%1 leads to %2, outside the %3 map")
                      .arg(ObjectName(obj), Cell(gx, gy), MapSize()),
                  index);
        } else if (IsWallBrick(Brick(gx, gy))) {
            Warning("teleport-into-wall", obj.X, obj.Y,
                    QStringLiteral("%1 leads to %2, which holds the wall brick %3")
                        .arg(ObjectName(obj), Cell(gx, gy))
                        .arg(Brick(gx, gy)),
                    index);
        }
    }

    void CheckLocations() {
        for (int i = 0; i < Map.LocationCount(); ++i) {
            const TLocation& location = *Map.GetLocation(i);
            if (Inside(location.X, location.Y))
                continue;
            // All three texts go in through one arg call, so a "%2" typed into the location's text
            // is not taken for a placeholder, as it could be with chained calls.
            Warning("location-off-map", location.X, location.Y,
                    QStringLiteral("the location \"%1\" at %2 lies outside the %3 map")
                        .arg(location.Text(), Cell(location.X, location.Y), MapSize()),
                    -1, i);
        }
    }

    const TMap& Map;
    const int Width;
    const int Height;
    const uint8_t* Cells;
    std::vector<TMapProblem> Problems;
};

} // namespace

// Codes are compared as text because equal literals need not share one address; neither Code may
// be null.
bool TMapProblem::operator==(const TMapProblem& other) const {
    return std::strcmp(Code, other.Code) == 0 && Severity == other.Severity && X == other.X &&
           Y == other.Y && Object == other.Object && Location == other.Location &&
           Message == other.Message && Cells == other.Cells;
}

std::vector<TMapProblem> CheckMap(const TMap& map) {
    return TChecker(map).Run();
}

QString SeverityName(TProblemSeverity severity) {
    return severity == TProblemSeverity::Error ? QStringLiteral("error")
                                               : QStringLiteral("warning");
}

int CountProblems(const std::vector<TMapProblem>& problems, TProblemSeverity severity) {
    return int(std::count_if(problems.begin(), problems.end(),
                             [severity](const TMapProblem& p) { return p.Severity == severity; }));
}

QString ProblemSummary(const std::vector<TMapProblem>& problems) {
    if (problems.empty())
        return QStringLiteral("No problems");
    const int errors = CountProblems(problems, TProblemSeverity::Error);
    // Counting the rest as warnings holds only while there are two severities. One error alone
    // reads "1 error, 0 warnings".
    const int warnings = int(problems.size()) - errors;
    const auto count = [](int n, const char* word) {
        return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(word)).arg(n == 1 ? "" : "s");
    };
    return count(errors, "error") + QStringLiteral(", ") + count(warnings, "warning");
}

// Bricks above the last palette brick count as wall too, so they close a border and block a
// teleport's destination.
bool IsWallBrick(int value) {
    return value >= FirstWallBrick && value <= 255;
}

bool IsRespawnBrick(int value) {
    return value >= RespawnNeutral && value <= RespawnBlue;
}

} // namespace kestrel
