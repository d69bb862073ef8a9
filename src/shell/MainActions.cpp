// The command table of the main window: every action with its caption,
// shortcuts, icon, hint and category; the main menu, the two tool bars and
// the map view's pop-up menu, in their fixed order.
#include "ImageStrips.h"
#include "KestrelMessage.h"
#include "MainWindow.h"
#include "ToolbarDialog.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace kestrel {

namespace {

// Turns one table of commands into the window's actions and hangs them into menus and tool bars.
// CreateActions must run first: it makes one QAction per row and files it in FActions under its
// command, where the Build methods find it. A menu item with a caption of its own becomes a second
// action, a mirror, noted in FMirrors. Clicks on either kind go to ExecuteCommand, which runs the
// command in FEditor and then lets SyncActions copy the engine's enabled and checked states back
// to both.
struct TActionInfo {
    // Also the index into FActions, so a command may have only one row; a second one would replace
    // the first one's action there.
    TCmd Cmd;
    // The action's object name: the command's name with "Act"; scripts name
    // actions by it (KESTREL_RUN_ACTIONS).
    const char* Name;
    const char* Category;
    const char* Caption;
    // Key text as QKeySequence reads it. Write "" and not a null pointer for none, because
    // CreateActions looks at the first character.
    const char* Shortcut;
    // A second key for the same action, as Ctrl+Y beside Ctrl+Shift+Z for Redo. Mirrors print only
    // the first.
    const char* Shortcut2;
    int Icon; // index into BtnImages, -1 for none
    const char* Hint;
};

// clang-format off
const TActionInfo ActionTable[] = {
    {TCmd::New,       "NewAct",       "File",      "New",                 "Ctrl+N",       "",   0,  ""},
    {TCmd::Open,      "OpenAct",      "File",      "&Open...",            "Ctrl+O",       "F3", 1,  ""},
    {TCmd::Save,      "SaveAct",      "File",      "Save",                "Ctrl+S",       "F2", 2,  "Save file"},
    {TCmd::SaveAs,    "SaveAsAct",    "File",      "Save &As...",         "Ctrl+Alt+S",   "",   2,  ""},
    {TCmd::RecentFile0, "RecentFile0Act", "File",      "",                    "",             "",   31, ""},
    {TCmd::RecentFile1, "RecentFile1Act", "File",      "",                    "",             "",   31, ""},
    {TCmd::RecentFile2, "RecentFile2Act", "File",      "",                    "",             "",   31, ""},
    {TCmd::RecentFile3, "RecentFile3Act", "File",      "",                    "",             "",   31, ""},
    {TCmd::Exit,     "ExitAct",     "File",      "E&xit",               "",             "",   25, ""},
    {TCmd::UseTemplate,       "UseTemplateAct",       "Edit",      "Use Template",        "Ctrl+R",       "",   -1, ""},
    {TCmd::SetTemplate,       "SetTemplateAct",       "Edit",      "Set as Template",     "Ctrl+T",       "",   33, ""},
    {TCmd::Rotate,     "RotateAct",     "Edit",      "Rotate",              "Tab",          "",   -1, "rotate doors/triggers/area push"},
    {TCmd::Delete,     "DeleteAct",     "Edit",      "Delete",              "Del",          "",   -1, "Delete Object, Location or Area"},
    {TCmd::Undo,     "UndoAct",     "Edit",      "&Undo",               "Ctrl+Z",       "",   8,  ""},
    {TCmd::Redo,     "RedoAct",     "Edit",      "&Redo",               "Ctrl+Shift+Z", "Ctrl+Y", 26, ""},
    {TCmd::Cut,      "CutAct",      "Edit",      "Cu&t",                "Ctrl+X",       "",   22, ""},
    {TCmd::Copy,     "CopyAct",     "Edit",      "&Copy",               "Ctrl+C",       "",   23, ""},
    {TCmd::Paste,    "PasteAct",    "Edit",      "&Paste",              "Ctrl+V",       "",   24, ""},
    {TCmd::PastePalette,      "PastePaletteAct",      "Edit",      "Paste Palette",       "",             "",   24, "Paste map palette"},
    {TCmd::FillBorder,       "FillBorderAct",       "Edit",      "FillBorder",          "Ctrl+Alt+F",   "",   29, "Fill map border"},
    {TCmd::FlipX,      "FlipXAct",      "Edit",      "Flip X",              "",             "",   -1, ""},
    {TCmd::FlipY,      "FlipYAct",      "Edit",      "Flip Y",              "",             "",   -1, ""},
    {TCmd::Pen,        "PenAct",        "Edit Mode", "Pen",                 "1",            "",   3,  "Pen"},
    {TCmd::SelectObjects,     "SelectObjectsAct",     "Edit Mode", "Objects",             "2",            "",   4,  "Object selecting"},
    {TCmd::SelectLocations,     "SelectLocationsAct",     "Edit Mode", "Locations",           "3",            "",   5,  "Location Selecting"},
    {TCmd::Clear,      "ClearAct",      "Edit Mode", "Clear",               "4",            "",   27, "Clear"},
    {TCmd::Frame,      "FrameAct",      "Edit Mode", "Frame",               "5",            "",   29, "Frame"},
    {TCmd::Bar,        "BarAct",        "Edit Mode", "Bar",                 "6",            "",   30, "Bar"},
    {TCmd::Fill,       "FillAct",       "Edit Mode", "Fill",                "7",            "",   28, "Fill area"},
    {TCmd::FillAll,    "FillAllAct",    "Edit Mode", "Fill All",            "8",            "",   32, "Fill all bricks"},
    {TCmd::AddTeleport,    "AddTeleportAct",    "Insert",    "TELEPORT",            "",             "",   12, ""},
    {TCmd::AddButton,    "AddButtonAct",    "Insert",    "BUTTON",              "",             "",   13, ""},
    {TCmd::AddDoor,    "AddDoorAct",    "Insert",    "DOOR",                "",             "",   14, ""},
    {TCmd::AddTrigger,    "AddTriggerAct",    "Insert",    "TRIGGER",             "",             "",   15, ""},
    {TCmd::AddAreaPush,    "AddAreaPushAct",    "Insert",    "AREA PUSH",           "",             "",   16, ""},
    {TCmd::AddAreaPain,    "AddAreaPainAct",    "Insert",    "AREA PAIN",           "",             "",   17, ""},
    {TCmd::AddTrickArenaEnd,    "AddTrickArenaEndAct",    "Insert",    "AREA TRICKARENA END", "",             "",   18, ""},
    {TCmd::AddAreaTeleport,    "AddAreaTeleportAct",    "Insert",    "AREA TELEPORT",       "",             "",   19, ""},
    {TCmd::AddDoorTrigger,    "AddDoorTriggerAct",    "Insert",    "AREA DOOR TRIGGER",   "",             "",   20, ""},
    {TCmd::AddAreaWater,   "AddAreaWaterAct",   "Insert",    "AREA WATER",          "",             "",   21, ""},
    {TCmd::AddLocation,     "AddLocationAct",     "Insert",    "Add Location",        "",             "",   5,  ""},
    {TCmd::MapPalette, "MapPaletteAct", "Options",   "Map brick palette",   "F11",          "",   33, "Map custom brick palette"},
    {TCmd::MapProperties,   "MapPropertiesAct",   "Options",   "Map properties",      "F10",          "",   34, "Map properties (name, ...)"},
    {TCmd::CustomizeToolbars,  "CustomizeToolbarsAct",  "Options",   "Customize...",        "",             "",   -1, "Customize menus"},
    {TCmd::RunGame,     "RunGameAct",     "Options",   "Run QZR",             "F9",           "",   31, "Run QZR"},
    {TCmd::ShowCrosslines,  "ShowCrosslinesAct",  "Show",      "Show Crosslines",     "",             "",   -1, ""},
    {TCmd::ShowObjects,    "ShowObjectsAct",    "Show",      "Show Objects",        "",             "",   -1, ""},
    {TCmd::ShowLocations,    "ShowLocationsAct",    "Show",      "Show Locations",      "",             "",   -1, ""},
    {TCmd::ShowTeleportLines,  "ShowTeleportLinesAct",  "Show",      "Show Teleport Lines", "",             "",   -1, ""},
    // The map checker.
    {TCmd::CheckMap,   "CheckMapAct",   "Options",   "Check Map",           "F8",           "",   -1, "Check the map for mistakes"},
    // Zoom of the map view.
    {TCmd::ZoomIn,     "ZoomInAct",     "Show",      "Zoom In",             "Ctrl++",       "Ctrl+=", -1, ""},
    {TCmd::ZoomOut,    "ZoomOutAct",    "Show",      "Zoom Out",            "Ctrl+-",       "",       -1, ""},
    {TCmd::ZoomReset,  "ZoomResetAct",  "Show",      "Zoom 100%",           "Ctrl+0",       "",       -1, ""},
    {TCmd::ZoomFit,    "ZoomFitAct",    "Show",      "Zoom to Fit",         "Ctrl+9",       "",       -1, ""},
    // Finding commands by name, and every shortcut in one table.
    {TCmd::FindCommand,       "FindCommandAct", "Help", "&Find Command...",    "Ctrl+Shift+P", "", -1, "Find a command by name"},
    {TCmd::KeyboardShortcuts, "ShortcutsAct",   "Help", "&Keyboard Shortcuts", "",             "", -1, "Every shortcut in one table"},
    // Comparing the map with another.
    {TCmd::CompareWith,     "CompareWithAct",     "File", "Compare With…", "", "", -1, "Outline what differs from another map"},
    {TCmd::ShowDifferences, "ShowDifferencesAct", "File", "Show Differences",   "", "", -1, "Outline what differs from the map compared with"},
    // Find and replace.
    {TCmd::ReplaceBricks,   "ReplaceAct",         "Edit", "Replace…",          "Ctrl+H",   "", -1, "Replace one brick with another"},
    {TCmd::SelectSameBrick, "SelectSameBrickAct", "Edit", "Select Same Brick", "Shift+F3", "", -1, "Show every cell of the brick under the cursor"},
    {TCmd::FindObjects,     "FindObjectsAct",     "Edit", "Find Objects…",     "",         "", -1, "Select the objects of a kind and property value"},
    // Team maps: symmetry mode, Mirror Map and the statistics.
    {TCmd::SymmetryOff,       "SymmetryOffAct",       "Options", "Off",          "", "", -1, "Edits are not mirrored"},
    {TCmd::SymmetryLeftRight, "SymmetryLeftRightAct", "Options", "Left–Right",   "", "", -1, "Every edit is also made mirrored left to right"},
    {TCmd::SymmetryTopBottom, "SymmetryTopBottomAct", "Options", "Top–Bottom",   "", "", -1, "Every edit is also made mirrored top to bottom"},
    {TCmd::SymmetryHalfTurn,  "SymmetryHalfTurnAct",  "Options", "Half-Turn",    "", "", -1, "Every edit is also made turned half round the centre"},
    {TCmd::MirrorMap,         "MirrorMapAct",         "Edit",    "Mirror Map…",  "", "", -1, "Make one half of the map the mirror image of the other"},
    {TCmd::ShowStatistics,    "StatisticsAct",        "Show",    "Statistics",   "", "", -1, "Bricks, objects and items of each half, and the asymmetry"},
    // Live checking.
    {TCmd::ShowProblems,    "ShowProblemsAct", "Show",    "Problems",          "",             "",   -1, "Mark the map's problems in the view"},
    // Play from here.
    {TCmd::RunGameFromHere, "RunQZRHereAct",   "Options", "Run QZR From Here", "Shift+F9",     "",   31, "Run QZR on a copy of the map, starting at the cursor cell"},
    // Links between objects, going to a cell, the objects list and the overview.
    {TCmd::ShowLinks,      "ShowLinksAct",     "Show", "Links",          "",        "", -1, "Draw every link between objects"},
    {TCmd::GoToTarget,     "GoToTargetAct",    "Edit", "Go to Target",   "G",       "", -1, "Select what the selection opens"},
    {TCmd::GoToSources,    "GoToSourcesAct",   "Edit", "Go to Sources",  "Shift+G", "", -1, "Select what opens the selection"},
    {TCmd::GoToCell,       "GoToCellAct",      "Edit", "Go to Cell\xE2\x80\xA6", "Ctrl+G", "", -1, "Centre the view on a cell"},
    {TCmd::ShowObjectList, "ObjectListAct",    "Show", "Objects",        "",        "", -1, "List every object and location"},
    {TCmd::ShowOverview,   "OverviewAct",      "Show", "Overview",       "",        "", -1, "A miniature of the whole map"},
    // The undo history's list.
    {TCmd::ShowHistory, "ShowHistoryAct", "Show",    "History",             "",             "",       -1, "The steps Undo and Redo go through"},
};
// clang-format on

bool IsModeAction(TCmd cmd) {
    // A range test, so it rests on the order of TCmd: the drawing and selecting modes must stay
    // together from Pen to FillAll. Another command put between them would become checkable and
    // join the exclusive mode group.
    return cmd >= TCmd::Pen && cmd <= TCmd::FillAll;
}

// Texts of the table are UTF-8 (the mirrors' dashes, the ellipsis).
QString Text(const char* text) {
    // Name and Category are read as Latin-1 instead, so keep those two to plain ASCII.
    return QString::fromUtf8(text);
}

// Commands that show an on or off state of their own, outside the exclusive groups. CreateActions
// makes these checkable, and SyncActions sets check marks only on checkable actions, so a new
// switch left out here would not show its state.
bool IsSwitchAction(TCmd cmd) {
    return cmd == TCmd::UseTemplate || cmd == TCmd::ShowDifferences || cmd == TCmd::ShowProblems ||
           (cmd >= TCmd::ShowCrosslines && cmd <= TCmd::ShowTeleportLines) ||
           cmd == TCmd::ShowLinks || cmd == TCmd::ShowHistory;
}

// The digits and Tab belong to the window's key preview, which tells the
// main keyboard's digits from the keypad's and keeps Tab from moving the
// focus; the menus still show them.
bool IsPreviewShortcut(const char* shortcut) {
    const QByteArray s(shortcut);
    // The size test comes first, so an empty shortcut never has its first character read. "5"
    // passes; "G" has one character too but is no digit from 1 to 8, and "Ctrl+9" is too long.
    return s == "Tab" || (s.size() == 1 && s[0] >= '1' && s[0] <= '8');
}

// The caption that stands for a separator in BuildMainMenu's lists.
const QString Separator = QStringLiteral("-");

} // namespace

// Builds the actions from ActionTable and fills FActions. It has to run once, before the menus and
// tool bars are built, since they take their actions from there. The window is the parent of the
// actions and frees them.
void TMainWindow::CreateActions() {
    FModeGroup = new QActionGroup(this);
    // With this policy a click on the checked mode leaves it checked, so one mode stays chosen.
    FModeGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const TActionInfo& info : ActionTable) {
        auto* action = new QAction(Text(info.Caption), this);
        action->setObjectName(QString::fromLatin1(info.Name));
        action->setProperty("category", QString::fromLatin1(info.Category));
        if (info.Icon >= 0)
            action->setIcon(TImageStrips::Instance().CommandIcon(info.Icon));
        // The first key in the list is the one QAction::shortcut() returns, so the order Shortcut,
        // Shortcut2 decides which key AddMenuItem prints.
        QList<QKeySequence> keys;
        if (*info.Shortcut)
            keys << QKeySequence(QString::fromLatin1(info.Shortcut));
        if (*info.Shortcut2)
            keys << QKeySequence(QString::fromLatin1(info.Shortcut2));
        action->setShortcuts(keys);
        // Only the first shortcut is tested. For 1 to 8 and Tab the action gets the narrow widget
        // context and is not added to the window below, so that Qt leaves the key to the window's
        // key preview. The other actions get the window context.
        const bool preview = IsPreviewShortcut(info.Shortcut);
        action->setShortcutContext(preview ? Qt::WidgetShortcut : Qt::WindowShortcut);
        // Hints are tool-tips only: a status message would cover the panels.
        if (*info.Hint)
            action->setToolTip(Text(info.Hint));
        // A mode joins the mode group, a symmetry setting joins a group of its own, and a switch
        // joins none, so it goes on and off by itself. Other commands stay uncheckable.
        if (IsModeAction(info.Cmd)) {
            action->setCheckable(true);
            FModeGroup->addAction(action);
        } else if (IsSymmetryCommand(info.Cmd)) {
            action->setCheckable(true);
            // Made at the first symmetry row. A QActionGroup is exclusive by default, so the four
            // settings act as one choice.
            if (!FSymmetryGroup)
                FSymmetryGroup = new QActionGroup(this);
            FSymmetryGroup->addAction(action);
        } else if (IsSwitchAction(info.Cmd)) {
            action->setCheckable(true);
        }
        // The slot number travels with the action: RecentFile0 gets 0 and RecentFile3 gets 3. This
        // needs the four enumerators to follow one another in TCmd.
        if (info.Cmd >= TCmd::RecentFile0 && info.Cmd <= TCmd::RecentFile3)
            action->setData(int(info.Cmd) - int(TCmd::RecentFile0)); // the slot
        const TCmd cmd = info.Cmd;
        // triggered comes from a click or a key, not from setChecked, so the check marks that
        // SyncActions sets run no command.
        connect(action, &QAction::triggered, this, [this, cmd] { ExecuteCommand(cmd); });
        if (!preview)
            addAction(action); // shortcuts work wherever the focus is in the window
        FActions[size_t(info.Cmd)] = action;
    }
}

// Where the actions and mirrors made here lead. The result is what Execute returned, or false when
// it threw; RunGuarded has reported the error by then.
bool TMainWindow::ExecuteCommand(TCmd cmd) {
    bool ran = false;
    RunGuarded(this, [&] { ran = FEditor->Execute(cmd); });
    // A QAction flips its own check mark; the engine's state is the one shown.
    SyncActions();
    return ran;
}

// Copies the engine's state onto the actions and then onto the mirrors. ExecuteCommand calls it
// after a command, a failed one too; code that changes the state by another way has to call it
// itself, as FixProblem does.
void TMainWindow::SyncActions() {
    if (!FEditor)
        return;
    const auto apply = [this](QAction* action, TCmd cmd) {
        const TCommandState& state = FEditor->Command(cmd);
        action->setEnabled(state.Enabled);
        if (action->isCheckable())
            action->setChecked(state.Checked);
    };
    // Unchecking first lets the exclusive group take the engine's choice.
    for (size_t i = 0; i < CommandCount; ++i)
        if (FActions[i] && FActions[i]->isCheckable() && !FEditor->Command(TCmd(i)).Checked)
            FActions[i]->setChecked(false);
    for (size_t i = 0; i < CommandCount; ++i)
        if (FActions[i])
            apply(FActions[i], TCmd(i));
    // Mirrors take enabled and checked from the engine but visible from the action, so hiding an
    // action also hides its menu item at the next sync.
    for (const auto& [mirror, cmd] : FMirrors) {
        apply(mirror, cmd);
        mirror->setVisible(FActions[size_t(cmd)]->isVisible());
    }
}

// A menu item; when its caption differs from the action's, a mirror item
// that shows the caption and runs the action.
void TMainWindow::AddMenuItem(QMenu* menu, TCmd cmd, const QString& caption) {
    QAction* action = FActions[size_t(cmd)];
    // "&Open..." equals the table's caption, so the Open action itself goes in; "&New" differs
    // from "New" and gets a mirror. An empty caption asks for the action itself, whose later
    // changes of text then show in the menu.
    if (caption.isEmpty() || caption == action->text()) {
        menu->addAction(action);
        return;
    }
    // Qt's menus draw what follows a tab in the shortcut column. The key is only text here: set as
    // a real shortcut on the mirror too, it would be ambiguous with the action's own, and neither
    // would run. New gives "&New", a tab and "Ctrl+N".
    QString text = caption;
    if (!action->shortcut().isEmpty())
        text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    // The menu owns the mirror while FMirrors keeps a bare pointer, so the menu has to live as
    // long as SyncActions may run. Icon, tool-tip and text are copied once; later changes to the
    // action's do not reach the mirror.
    auto* mirror = new QAction(action->icon(), text, menu);
    mirror->setObjectName(action->objectName() + QStringLiteral("Item"));
    mirror->setCheckable(action->isCheckable());
    mirror->setToolTip(action->toolTip());
    mirror->setProperty("category", action->property("category"));
    connect(mirror, &QAction::triggered, this, [this, cmd] { ExecuteCommand(cmd); });
    // The mode items show as one group of radio items, like their actions.
    if (action->actionGroup() == FModeGroup) {
        // A group apart from FModeGroup: within one exclusive group an action and its mirror could
        // not both be checked.
        if (!FMirrorModeGroup)
            FMirrorModeGroup = new QActionGroup(this);
        FMirrorModeGroup->addAction(mirror);
    }
    menu->addAction(mirror);
    // Without this entry the mirror would not follow the engine's state.
    FMirrors.emplace_back(mirror, cmd);
}

// Builds the menus from lists of commands and captions, in their order on the bar. CreateActions
// has to come before it, and the mirrors it makes get their state at the next SyncActions.
void TMainWindow::BuildMainMenu() {
    struct TItem {
        // Not read for a separator, whose row carries TCmd::Count as a filler.
        TCmd Cmd;
        const char* Caption; // "-" for a separator
    };
    const auto addMenu = [this](const char* title, std::initializer_list<TItem> items) {
        QMenu* menu = MainMenu->addMenu(Text(title));
        // The object name is the title without & and spaces, then "Menu": "E&dit Mode" gives
        // "EditModeMenu".
        menu->setObjectName(
            QString::fromUtf8(title).remove(QLatin1Char('&')).remove(QLatin1Char(' ')) +
            QStringLiteral("Menu"));
        for (const TItem& item : items) {
            if (Text(item.Caption) == Separator)
                menu->addSeparator();
            else
                AddMenuItem(menu, item.Cmd, Text(item.Caption));
        }
        return menu;
    };
    const TCmd none = TCmd::Count;
    // The recent files are listed from slot 3 down to slot 0. Their empty captions put the actions
    // themselves in the menu, so a text set on such an action shows here at once.
    addMenu("&File", {{TCmd::New, "&New"},
                      {TCmd::Open, "&Open..."},
                      {TCmd::Save, "&Save"},
                      {TCmd::SaveAs, "Save &As..."},
                      {none, "-"},
                      {TCmd::CompareWith, ""},
                      {TCmd::ShowDifferences, ""},
                      {none, "-"},
                      {TCmd::RecentFile3, ""},
                      {TCmd::RecentFile2, ""},
                      {TCmd::RecentFile1, ""},
                      {TCmd::RecentFile0, ""},
                      {none, "-"},
                      {TCmd::Exit, "E&xit"}});
    // A letter after & is used only once in this menu, so a new caption needs a free letter or
    // none. With a letter used twice, the key would only move between the two items instead of
    // running one.
    addMenu("&Edit", {{TCmd::SetTemplate, "Set as Te&mplate"},
                      {TCmd::UseTemplate, "U&se Template"},
                      {none, "-"},
                      {TCmd::Rotate, "&Rotate"},
                      {TCmd::Delete, "&Delete"},
                      {none, "-"},
                      {TCmd::Undo, "&Undo"},
                      {TCmd::Redo, "R&edo"},
                      {TCmd::Cut, "Cu&t"},
                      {TCmd::Copy, "&Copy"},
                      {TCmd::Paste, "&Paste"},
                      {none, "-"},
                      {TCmd::FlipX, "F&lip X"},
                      {TCmd::FlipY, "Fl&ip Y"},
                      {TCmd::FillBorder, "&FillBorder"},
                      {TCmd::PastePalette, "P&aste Palette"},
                      {none, "-"},
                      {TCmd::ReplaceBricks, "Replace…"},
                      {TCmd::SelectSameBrick, "Select Same &Brick"},
                      {TCmd::FindObjects, "Fi&nd Objects…"},
                      {TCmd::MirrorMap, "Mirror Map…"},
                      {none, "-"},
                      {TCmd::GoToTarget, ""},
                      {TCmd::GoToSources, ""},
                      {TCmd::GoToCell, ""}});
    // These captions differ from the table's by their &, so the items are mirrors and join
    // FMirrorModeGroup.
    addMenu("E&dit Mode", {{TCmd::Pen, "&Pen"},
                           {TCmd::SelectObjects, "&Objects"},
                           {TCmd::SelectLocations, "Loc&ations"},
                           {none, "-"},
                           {TCmd::Clear, "&Clear"},
                           {TCmd::Frame, "&Frame"},
                           {TCmd::Bar, "&Bar"},
                           {TCmd::Fill, "F&ill"}});
    QMenu* options = addMenu("&Options", {{TCmd::MapPalette, "&Map brick palette"},
                                          {TCmd::MapProperties, "M&ap properties"},
                                          {TCmd::CustomizeToolbars, "&Customize..."},
                                          {TCmd::CheckMap, "Check Map"},
                                          {TCmd::RunGame, "Run QZR"},
                                          {TCmd::RunGameFromHere, "Run QZR From Here"}});
    // Symmetry mode: its four exclusive items in a menu of their own.
    options->addSeparator();
    QMenu* symmetry = options->addMenu(QStringLiteral("&Symmetry"));
    symmetry->setObjectName(QStringLiteral("SymmetryMenu"));
    // The actions themselves go in, so their exclusive group from CreateActions shows the choice
    // and no mirrors are needed.
    for (TCmd cmd : {TCmd::SymmetryOff, TCmd::SymmetryLeftRight, TCmd::SymmetryTopBottom,
                     TCmd::SymmetryHalfTurn})
        symmetry->addAction(Action(cmd));
    addMenu("&Show", {{TCmd::ShowCrosslines, "&Show Crosslines"},
                      {TCmd::ShowObjects, "S&how Objects"},
                      {TCmd::ShowLocations, "Sh&ow Locations"},
                      {TCmd::ShowTeleportLines, "Sho&w Teleport Lines"},
                      {TCmd::ShowProblems, "&Problems"},
                      {none, "-"},
                      {TCmd::ZoomIn, "Zoom &In"},
                      {TCmd::ZoomOut, "Zoom O&ut"},
                      {TCmd::ZoomReset, "Zoom &100%"},
                      {TCmd::ZoomFit, "Zoom to &Fit"},
                      {none, "-"},
                      {TCmd::ShowStatistics, "Statistics"},
                      {TCmd::ShowLinks, ""},
                      {TCmd::ShowObjectList, ""},
                      {TCmd::ShowOverview, ""},
                      {TCmd::ShowHistory, "His&tory"}});
    addMenu("&Help", {{TCmd::FindCommand, "&Find Command..."},
                      {TCmd::KeyboardShortcuts, "&Keyboard Shortcuts"}});
}

// Puts the actions themselves on the bars and makes no mirrors, so a button and its shortcut share
// one QAction and one state. Both bars must exist and CreateActions must have run.
void TMainWindow::BuildToolBars() {
    const TCmd sep = TCmd::Count;
    for (TCmd cmd : {sep,
                     TCmd::New,
                     TCmd::Open,
                     TCmd::Save,
                     sep,
                     TCmd::Pen,
                     TCmd::SelectObjects,
                     TCmd::SelectLocations,
                     sep,
                     TCmd::Clear,
                     TCmd::Frame,
                     TCmd::Bar,
                     TCmd::Fill,
                     TCmd::FillAll,
                     sep,
                     TCmd::Undo,
                     TCmd::Redo,
                     sep,
                     TCmd::Cut,
                     TCmd::Copy,
                     TCmd::Paste,
                     sep,
                     TCmd::RunGame}) {
        if (cmd == sep)
            MainToolBar->addSeparator();
        else
            MainToolBar->addAction(Action(cmd));
    }
    ModeToolBar->addAction(Action(TCmd::Delete));
    ModeToolBar->addAction(Action(TCmd::Rotate));
}

// Makes the map view's pop-up menu: a submenu for adding objects, then the commands listed below.
// The window owns the menu, and with it the mirrors made for the submenu.
void TMainWindow::BuildPopupMenu() {
    MapPopupMenu = new QMenu(this);
    MapPopupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    QMenu* add = MapPopupMenu->addMenu(QStringLiteral("Add Object"));
    add->setObjectName(QStringLiteral("AddObjectMenu"));
    // A caption's place in this array is its command's distance from AddTeleport, so the array
    // must keep the order of the Add commands in TCmd.
    const char* const kinds[] = {"TELEPORT",
                                 "BUTTON",
                                 "DOOR",
                                 "TRIGGER",
                                 "AREA PUSH",
                                 "AREA PAIN",
                                 "AREA TRICKARENA END",
                                 "AREA TELEPORT",
                                 "DOOR TRIGGER",
                                 "AREA WATERILLUSION"};
    // i = 0 gives AddTeleport and i = 8 AddDoorTrigger. Eight captions match the table and add the
    // action itself; DOOR TRIGGER and AREA WATERILLUSION differ from AREA DOOR TRIGGER and AREA
    // WATER and become mirrors.
    for (int i = 0; i < 10; ++i)
        AddMenuItem(add, TCmd(int(TCmd::AddTeleport) + i), QString::fromLatin1(kinds[i]));
    const TCmd sep = TCmd::Count;
    // These go in without captions of their own, so the texts are the table's and the check marks
    // come with the actions.
    for (TCmd cmd : {TCmd::AddLocation,
                     sep,
                     TCmd::Pen,
                     TCmd::SelectObjects,
                     TCmd::SelectLocations,
                     sep,
                     TCmd::Clear,
                     TCmd::Frame,
                     TCmd::Bar,
                     TCmd::Fill,
                     TCmd::FillAll,
                     sep,
                     TCmd::SetTemplate,
                     TCmd::UseTemplate,
                     sep,
                     TCmd::Cut,
                     TCmd::Copy,
                     TCmd::Paste,
                     sep,
                     TCmd::FlipX,
                     TCmd::FlipY,
                     TCmd::PastePalette}) {
        if (cmd == sep)
            MapPopupMenu->addSeparator();
        else
            MapPopupMenu->addAction(Action(cmd));
    }
}

// The actions in the order of TCmd, mirrors left out, so a dialog filled from the list does not
// meet a command twice. The list copies only the pointers; the window keeps the actions.
QList<QAction*> TMainWindow::Actions() const {
    QList<QAction*> actions;
    for (QAction* action : FActions)
        actions << action;
    return actions;
}

// The dialog is made at the first call with the list of actions and the two bars, so CreateActions
// must have run by then. Later calls bring the same dialog to the front.
void TMainWindow::CustomizeToolbars() {
    if (!FToolbarDialog)
        FToolbarDialog = new TToolbarDialog(Actions(), {MainToolBar, ModeToolBar}, this);
    FToolbarDialog->show();
    FToolbarDialog->raise();
    FToolbarDialog->activateWindow();
}

} // namespace kestrel
