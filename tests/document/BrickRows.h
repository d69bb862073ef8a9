// Brick grids drawn as rows of text, one character a cell, for the
// symmetry and statistics suites: '.' empty, '#' wall 54, 'w' wall 182,
// 'R' red respawn 35, 'B' blue respawn 36, 'r' red flag 40, 'b' blue flag
// 41, 'n' neutral respawn 34, 'a' red armour 18, 'y' yellow armour 17,
// 'h' megahealth 22, 's' shotgun 1, 'g' rocket launcher 3, 'j' jump pad 38.
#pragma once

#include "Map.h"

#include <QString>
#include <QStringList>

namespace brick_rows {

inline const char Letters[] = ".#wRBrbnayhsgj";
inline const uint8_t Values[] = {0, 54, 182, 35, 36, 40, 41, 34, 18, 17, 22, 1, 3, 38};

inline uint8_t ValueOf(QChar c) {
    for (size_t i = 0; i < sizeof(Values); ++i)
        if (c == QLatin1Char(Letters[i]))
            return Values[i];
    return 0;
}

inline QChar LetterOf(uint8_t value) {
    for (size_t i = 0; i < sizeof(Values); ++i)
        if (Values[i] == value)
            return QLatin1Char(Letters[i]);
    return QLatin1Char('?');
}

// The map takes the rows' size and cells.
inline void Draw(kestrel::TMap& map, const QStringList& rows) {
    map.Resize(rows.isEmpty() ? 0 : int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            map.SetBrick(x, y, ValueOf(rows[y][x]));
}

inline QStringList Rows(const kestrel::TMap& map) {
    QStringList rows;
    for (int y = 0; y < map.Height(); ++y) {
        QString row;
        for (int x = 0; x < map.Width(); ++x)
            row += LetterOf(map.GetBrick(x, y));
        rows << row;
    }
    return rows;
}

} // namespace brick_rows
