// Settings and recent files.
#include "RegUnit.h"

// Stores the folder exactly as given, with no separator added; the other fields stay as default
// construction leaves them.
TSettings TSettings::Initial(const QString& programFolder) {
    TSettings s;
    s.QzrPath = programFolder;
    return s;
}
bool LoadSettings(QSettings&, TSettings&, TShowSwitches&) { return false; }
void SaveSettings(QSettings&, const TSettings&, const TShowSwitches&) {}
void AddRecentFile(TSettings&, const QString&) {}
