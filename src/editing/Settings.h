// The editor's settings and recent files, kept in a per-user INI store
// (organisation "qzr", application "editor") under the value names the
// game's tools have always used. Read once at start-up, written once at
// close.
#pragma once

#include "MapSymmetry.h"  // TMirror
#include "RenderInputs.h" // TShowSwitches

#include <QSettings>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace kestrel {

struct TSettings {
    QString QzrPath;         // the game folder, with a trailing separator
    uint32_t BackColor = 0;  // 0x00BBGGRR
    QStringList RecentFiles; // oldest first
    bool DoubleClickOpensTriggerTarget = false;
    bool AlternativeWallBricks = false;
    // Seconds between two recovery copies of a modified map; 0: none.
    int AutosaveSeconds = DefaultAutosaveSeconds;
    static constexpr int DefaultAutosaveSeconds = 60;
    // The timer counts milliseconds in an int.
    static constexpr int MaxAutosaveSeconds = 2147483647 / 1000;
    // The map view's zoom level in view pixels per eight map pixels (8 is
    // 100 %), stored as "Zoom" in tenths of a per cent (125 to 2000).
    int Zoom = 8;
    // The undo history's list is shown ("ShowHistory", 0 or 1).
    bool ShowHistory = false;

    // Symmetry mode's mirror, stored as "Symmetry": 0 off, 1 left-right,
    // 2 top-bottom, 3 half-turn.
    TMirror Symmetry = TMirror::Off;

    // The state before loading: QzrPath is the program's own folder.
    static TSettings Initial(const QString& programFolder);
};

// Reads in the fixed order. A value that is missing keeps its default (the
// state a missing file leaves), so a file holding some of the values never
// loses the others; the reads stop silently at the first value of the
// wrong type. A recent entry that is missing is left out. The values after
// the ten are read each on its own: a missing or bad one keeps its default
// and stops nothing ("ShowProblems" keeps the marks on, "ShowLinks" leaves
// the links of the selection only).
// Returns false when the store holds nothing at all (first run).
bool LoadSettings(QSettings& store, TSettings& settings, TShowSwitches& show);
// Writes every value in the fixed order; throws EKestrelError when the
// store cannot be written.
void SaveSettings(QSettings& store, const TSettings& settings, const TShowSwitches& show);
// Removes the first entry naming the same file, appends, then drops the
// oldest entry if there are more than five.
// How file paths compare here: exactly where the file system tells letter
// cases apart (Linux), without case on Windows and macOS.
Qt::CaseSensitivity PathCase();
void AddRecentFile(TSettings& settings, const QString& path,
                   Qt::CaseSensitivity sameFile = PathCase());

} // namespace kestrel
