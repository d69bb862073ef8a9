// Settings and recent files over a QSettings INI store. The values are read
// in one fixed order; a missing one keeps its default, and the reads stop
// at the first one that does not hold what it should, keeping what was
// read before.
#include "Settings.h"

#include "KestrelError.h"
#include "Viewport.h" // ZoomLevels

#include <QVariant>
#include <algorithm>
#include <utility>

namespace kestrel {

namespace {

constexpr int MaxRecentFiles = 5;
// A hand-edited count far beyond any real list would otherwise make the
// loader append millions of empty entries.
constexpr qlonglong MaxStoredRecentFiles = 256;

// What reading one value found.
enum class TFound { Value, Missing, Bad };

// A 32-bit number value. INI stores every value as text, so a number is a
// text that parses as one.
TFound ReadNumber(const QSettings& store, const QString& name, qlonglong& value) {
    const QVariant v = store.value(name);
    if (!v.isValid())
        return TFound::Missing;
    bool ok = false;
    qlonglong n = 0;
    switch (v.typeId()) {
    case QMetaType::QString:
        n = v.toString().trimmed().toLongLong(&ok);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Values set through this same store earlier in the run keep their type.
        n = v.toLongLong(&ok);
        break;
    default:
        return TFound::Bad;
    }
    if (!ok || n < -2147483648LL || n > 4294967295LL)
        return TFound::Bad;
    value = n;
    return TFound::Value;
}

// A text value; a value of another type (a list written without quotes)
// is bad.
TFound ReadText(const QSettings& store, const QString& name, QString& value) {
    const QVariant v = store.value(name);
    if (!v.isValid())
        return TFound::Missing;
    if (v.typeId() != QMetaType::QString)
        return TFound::Bad;
    value = v.toString();
    return TFound::Value;
}

TFound ReadSwitch(const QSettings& store, const QString& name, bool& value) {
    qlonglong n = 0;
    const TFound found = ReadNumber(store, name, n);
    if (found == TFound::Value)
        value = n != 0;
    return found;
}

// The recent list: a missing count is no list; a missing entry is left
// out, so no empty entry is made up and written back.
TFound ReadRecentFiles(const QSettings& store, TSettings& settings) {
    qlonglong n = 0;
    const TFound found = ReadNumber(store, QStringLiteral("LastFileCount"), n);
    if (found != TFound::Value)
        return found;
    const qlonglong count = n < MaxStoredRecentFiles ? n : MaxStoredRecentFiles;
    for (qlonglong i = 0; i < count; ++i) {
        QString path;
        const TFound entry = ReadText(store, QStringLiteral("LastFile%1").arg(i), path);
        if (entry == TFound::Bad)
            return TFound::Bad;
        if (entry == TFound::Value)
            settings.RecentFiles.append(path);
    }
    return TFound::Value;
}

// In the fixed order. A value that is missing keeps its default, as on a
// first run, and the reads go on; one of the wrong type stops them.
void ReadAll(const QSettings& store, TSettings& settings, TShowSwitches& show) {
    if (ReadText(store, QStringLiteral("QzrPath"), settings.QzrPath) == TFound::Bad)
        return;
    qlonglong n = 0;
    switch (ReadNumber(store, QStringLiteral("BackColor"), n)) {
    case TFound::Bad:
        return;
    case TFound::Value:
        settings.BackColor = uint32_t(n);
        break;
    case TFound::Missing:
        break;
    }
    if (ReadRecentFiles(store, settings) == TFound::Bad)
        return;
    const std::pair<const char*, bool*> switches[] = {
        {"ShowCross", &show.Crosslines},
        {"ShowObj", &show.Objects},
        {"ShowLoc", &show.Locations},
        {"ShowDestanation", &show.TeleportLines},
        {"SBTxALPHA", &settings.DoubleClickOpensTriggerTarget},
        {"PALHLxALPHA", &settings.AlternativeWallBricks}};
    for (const auto& [name, value] : switches)
        if (ReadSwitch(store, QString::fromLatin1(name), *value) == TFound::Bad)
            return;
}

// The seconds between recovery copies, 0 or more: read on its own after the
// ten values, so a missing or bad one gives the default and stops nothing.
// More than the timer's milliseconds can hold is the longest it can wait.
void ReadAutosaveSeconds(const QSettings& store, TSettings& settings) {
    qlonglong seconds = 0;
    if (ReadNumber(store, QStringLiteral("AutosaveSeconds"), seconds) == TFound::Value &&
        seconds >= 0)
        settings.AutosaveSeconds = int(std::min<qlonglong>(seconds, TSettings::MaxAutosaveSeconds));
}

// The zoom level: read on its own after the other values, so a missing or
// unknown one gives 100 % and stops nothing else.
void ReadZoom(const QSettings& store, TSettings& settings) {
    qlonglong n = 0;
    if (ReadNumber(store, QStringLiteral("Zoom"), n) != TFound::Value)
        return;
    for (int level : ZoomLevels)
        if (n == level * 125)
            settings.Zoom = level;
}

// The problem marks on the view: read on their own, a missing or bad value
// keeps them shown.
void ReadShowProblems(const QSettings& store, TShowSwitches& show) {
    ReadSwitch(store, QStringLiteral("ShowProblems"), show.Problems);
}

// "Show Links": read on its own after the zoom level, so a missing or bad
// value leaves the links of the selection only and stops nothing else.
void ReadShowLinks(const QSettings& store, TShowSwitches& show) {
    ReadSwitch(store, QStringLiteral("ShowLinks"), show.Links);
}

// A store keeps the first error it met, also one from reading a damaged
// file before the writes; it still writes a sound file of its own then, so
// the file is read once more to tell.
bool Saved(const QSettings& store) {
    switch (store.status()) {
    case QSettings::NoError:
        return true;
    case QSettings::AccessError:
        return false;
    case QSettings::FormatError:
        break;
    }
    if (store.fileName().isEmpty())
        return false;
    const QSettings written(store.fileName(), store.format());
    return written.status() == QSettings::NoError;
}

// Symmetry mode: read on its own after the other values, so a missing or
// unknown one leaves it off and stops nothing else.
void ReadSymmetry(const QSettings& store, TSettings& settings) {
    qlonglong n = 0;
    if (ReadNumber(store, QStringLiteral("Symmetry"), n) == TFound::Value && n >= 0 && n <= 3)
        settings.Symmetry = TMirror(n);
}

} // namespace

TSettings TSettings::Initial(const QString& programFolder) {
    TSettings s;
    s.QzrPath = programFolder;
    if (!s.QzrPath.isEmpty() && !s.QzrPath.endsWith(QLatin1Char('/')) &&
        !s.QzrPath.endsWith(QLatin1Char('\\')))
        s.QzrPath += QLatin1Char('/');
    return s;
}

bool LoadSettings(QSettings& store, TSettings& settings, TShowSwitches& show) {
    if (store.allKeys().isEmpty())
        return false; // first run: everything keeps its initial value
    ReadAll(store, settings, show);
    ReadAutosaveSeconds(store, settings);
    ReadZoom(store, settings);
    ReadSymmetry(store, settings);
    ReadShowProblems(store, show);
    ReadShowLinks(store, show);
    ReadSwitch(store, QStringLiteral("ShowHistory"), settings.ShowHistory);
    return true;
}

void SaveSettings(QSettings& store, const TSettings& settings, const TShowSwitches& show) {
    store.setValue(QStringLiteral("QzrPath"), settings.QzrPath);
    store.setValue(QStringLiteral("BackColor"), uint(settings.BackColor));
    store.setValue(QStringLiteral("LastFileCount"), int(settings.RecentFiles.size()));
    for (int i = 0; i < settings.RecentFiles.size(); ++i)
        store.setValue(QStringLiteral("LastFile%1").arg(i), settings.RecentFiles[i]);
    store.setValue(QStringLiteral("ShowCross"), show.Crosslines ? 1 : 0);
    store.setValue(QStringLiteral("ShowObj"), show.Objects ? 1 : 0);
    store.setValue(QStringLiteral("ShowLoc"), show.Locations ? 1 : 0);
    store.setValue(QStringLiteral("ShowDestanation"), show.TeleportLines ? 1 : 0);
    store.setValue(QStringLiteral("SBTxALPHA"), settings.DoubleClickOpensTriggerTarget ? 1 : 0);
    store.setValue(QStringLiteral("PALHLxALPHA"), settings.AlternativeWallBricks ? 1 : 0);
    store.setValue(QStringLiteral("AutosaveSeconds"), settings.AutosaveSeconds);
    store.setValue(QStringLiteral("Zoom"), settings.Zoom * 125);
    store.setValue(QStringLiteral("Symmetry"), int(settings.Symmetry));
    store.setValue(QStringLiteral("ShowProblems"), show.Problems ? 1 : 0);
    store.setValue(QStringLiteral("ShowLinks"), show.Links ? 1 : 0);
    store.setValue(QStringLiteral("ShowHistory"), settings.ShowHistory ? 1 : 0);
    store.sync();
    if (!Saved(store))
        throw EKestrelError(QStringLiteral("The settings could not be saved: %1 cannot be written.")
                                .arg(store.fileName()));
}

Qt::CaseSensitivity PathCase() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

void AddRecentFile(TSettings& settings, const QString& path, Qt::CaseSensitivity sameFile) {
    // One earlier entry of the same file goes; a hand-edited list with
    // duplicates loses one of them per call, as it shrinks by one a call.
    for (int i = 0; i < settings.RecentFiles.size(); ++i)
        if (settings.RecentFiles[i].compare(path, sameFile) == 0) {
            settings.RecentFiles.removeAt(i);
            break;
        }
    settings.RecentFiles.append(path);
    if (settings.RecentFiles.size() > MaxRecentFiles)
        settings.RecentFiles.removeFirst();
}

} // namespace kestrel
