// The command table of the main window: every action with its caption,
// shortcuts, icon, hint and category; the main menu, the two tool bars and
// the map view's pop-up menu, in their fixed order.
#include "CustomizeDlg.h"
#include "ImageStrips.h"
#include "KestrelMessage.h"
#include "MainForm.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// One row for each command. CreateActions turns the rows into actions and files them by Cmd, so
// the order of the rows has no effect on the menus. A text that does not apply is "" and not null,
// because the code reads its first character.
struct TActionInfo {
    TCmd Cmd;
    const char* Name;
    // Kept as the action's "category" property, which mirror items copy. It does not decide
    // whether an action is checkable; IsModeAction and IsSwitchAction do that from Cmd.
    const char* Category;
    const char* Caption;
    // The first key in the action's list, so it is the one shown next to a mirror's caption. It is
    // also the only one IsPreviewShortcut looks at.
    const char* Shortcut;
    // A second key that runs the same command, such as F3 for FileOpen; mirror captions do not
    // show it.
    const char* Shortcut2;
    int Image; // index into BtnImages, -1 for none
    const char* Hint;
};

// clang-format off
const TActionInfo ActionTable[] = {
    {TCmd::FileNew,       "FileNew",       "File",      "New",                 "Ctrl+N",       "",   0,  ""},
    {TCmd::FileOpen,      "FileOpen",      "File",      "&Open...",            "Ctrl+O",       "F3", 1,  ""},
    {TCmd::FileSave,      "FileSave",      "File",      "Save",                "Ctrl+S",       "F2", 2,  "Save file"},
    {TCmd::FileSaveAs,    "FileSaveAs",    "File",      "Save &As...",         "Ctrl+Alt+S",   "",   2,  ""},
    {TCmd::LastFileOpen0, "LastFileOpen0", "File",      "",                    "",             "",   31, ""},
    {TCmd::LastFileOpen1, "LastFileOpen1", "File",      "",                    "",             "",   31, ""},
    {TCmd::LastFileOpen2, "LastFileOpen2", "File",      "",                    "",             "",   31, ""},
    {TCmd::LastFileOpen3, "LastFileOpen3", "File",      "",                    "",             "",   31, ""},
    {TCmd::FileExit1,     "FileExit1",     "File",      "E&xit",               "",             "",   25, ""},
    {TCmd::UseTemp,       "UseTemp",       "Edit",      "Use Template",        "Ctrl+R",       "",   -1, ""},
    {TCmd::SetTemp,       "SetTemp",       "Edit",      "Set as Template",     "Ctrl+T",       "",   33, ""},
    {TCmd::RotateAct,     "RotateAct",     "Edit",      "Rotate",              "Tab",          "",   -1, "rotate doors/triggers/area push"},
    {TCmd::DelObjAct,     "DelObjAct",     "Edit",      "Delete",              "Del",          "",   -1, "Delete Object, Location or Area"},
    {TCmd::EditUndo1,     "EditUndo1",     "Edit",      "&Undo",               "Ctrl+Z",       "",   8,  ""},
    {TCmd::EditRedo1,     "EditRedo1",     "Edit",      "&Redo",               "Ctrl+Shift+Z", "",   26, ""},
    {TCmd::EditCut1,      "EditCut1",      "Edit",      "Cu&t",                "Ctrl+X",       "",   22, ""},
    {TCmd::EditCopy1,     "EditCopy1",     "Edit",      "&Copy",               "Ctrl+C",       "",   23, ""},
    {TCmd::EditPaste1,    "EditPaste1",    "Edit",      "&Paste",              "Ctrl+V",       "",   24, ""},
    {TCmd::PastePal,      "PastePal",      "Edit",      "Paste Palette",       "",             "",   24, "Paste map palette"},
    {TCmd::Action1,       "Action1",       "Edit",      "FillBorder",          "Ctrl+Alt+F",   "",   29, "Fill map border"},
    {TCmd::FlipXAct,      "FlipXAct",      "Edit",      "Flip X",              "",             "",   -1, ""},
    {TCmd::FlipYAct,      "FlipYAct",      "Edit",      "Flip Y",              "",             "",   -1, ""},
    {TCmd::PenAct,        "PenAct",        "Edit Mode", "Pen",                 "1",            "",   3,  "Pen"},
    {TCmd::SelObjAct,     "SelObjAct",     "Edit Mode", "Objects",             "2",            "",   4,  "Object selecting"},
    {TCmd::SelLocAct,     "SelLocAct",     "Edit Mode", "Locations",           "3",            "",   5,  "Location Selecting"},
    {TCmd::ClearAct,      "ClearAct",      "Edit Mode", "Clear",               "4",            "",   27, "Clear"},
    {TCmd::FrameAct,      "FrameAct",      "Edit Mode", "Frame",               "5",            "",   29, "Frame"},
    {TCmd::BarAct,        "BarAct",        "Edit Mode", "Bar",                 "6",            "",   30, "Bar"},
    {TCmd::FillAct,       "FillAct",       "Edit Mode", "Fill",                "7",            "",   28, "Fill area"},
    {TCmd::FillAllAct,    "FillAllAct",    "Edit Mode", "Fill All",            "8",            "",   32, "Fill all bricks"},
    {TCmd::AddAction1,    "AddAction1",    "Insert",    "TELEPORT",            "",             "",   12, ""},
    {TCmd::AddAction2,    "AddAction2",    "Insert",    "BUTTON",              "",             "",   13, ""},
    {TCmd::AddAction3,    "AddAction3",    "Insert",    "DOOR",                "",             "",   14, ""},
    {TCmd::AddAction4,    "AddAction4",    "Insert",    "TRIGGER",             "",             "",   15, ""},
    {TCmd::AddAction5,    "AddAction5",    "Insert",    "AREA PUSH",           "",             "",   16, ""},
    {TCmd::AddAction6,    "AddAction6",    "Insert",    "AREA PAIN",           "",             "",   17, ""},
    {TCmd::AddAction7,    "AddAction7",    "Insert",    "AREA TRICKARENA END", "",             "",   18, ""},
    {TCmd::AddAction8,    "AddAction8",    "Insert",    "AREA TELEPORT",       "",             "",   19, ""},
    {TCmd::AddAction9,    "AddAction9",    "Insert",    "AREA DOOR TRIGGER",   "",             "",   20, ""},
    {TCmd::AddAction10,   "AddAction10",   "Insert",    "AREA WATER",          "",             "",   21, ""},
    {TCmd::NewLocAct,     "NewLocAct",     "Insert",    "Add Location",        "",             "",   5,  ""},
    {TCmd::MapPaletteAct, "MapPaletteAct", "Options",   "Map brick palette",   "F11",          "",   33, "Map custom brick palette"},
    {TCmd::MapPropsAct,   "MapPropsAct",   "Options",   "Map properties",      "F10",          "",   34, "Map properties (name, ...)"},
    {TCmd::CustomizeAct,  "CustomizeAct",  "Options",   "Customize...",        "",             "",   -1, "Customize menus"},
    {TCmd::RunQZRAct,     "RunQZRAct",     "Options",   "Run QZR",             "F9",           "",   31, "Run QZR"},
    {TCmd::ShowCrossAct,  "ShowCrossAct",  "Show",      "Show Crosslines",     "",             "",   -1, ""},
    {TCmd::ShowObjAct,    "ShowObjAct",    "Show",      "Show Objects",        "",             "",   -1, ""},
    {TCmd::ShowLocAct,    "ShowLocAct",    "Show",      "Show Locations",      "",             "",   -1, ""},
    {TCmd::ShowLinesAct,  "ShowLinesAct",  "Show",      "Show Teleport Lines", "",             "",   -1, ""},
    // The map checker.
    {TCmd::CheckMapAct,   "CheckMapAct",   "Options",   "Check Map",           "F8",           "",   -1, "Check the map for mistakes"},
    // Zoom of the map view.
    {TCmd::ZoomInAct,     "ZoomInAct",     "Show",      "Zoom In",             "Ctrl++",       "Ctrl+=", -1, ""},
    {TCmd::ZoomOutAct,    "ZoomOutAct",    "Show",      "Zoom Out",            "Ctrl+-",       "",       -1, ""},
    {TCmd::ZoomResetAct,  "ZoomResetAct",  "Show",      "Zoom 100%",           "Ctrl+0",       "",       -1, ""},
    {TCmd::ZoomFitAct,    "ZoomFitAct",    "Show",      "Zoom to Fit",         "Ctrl+9",       "",       -1, ""},
};
// clang-format on

bool IsModeAction(TCmd cmd) {
    // Relies on the order of TCmd: a command declared between these two would become checkable and
    // join the exclusive mode group.
    return cmd >= TCmd::PenAct && cmd <= TCmd::FillAllAct;
}

bool IsSwitchAction(TCmd cmd) {
    // UseTemp stands apart from the Show switches in TCmd and is tested by itself. The rest is a
    // range, so a command declared inside it becomes a switch too.
    return cmd == TCmd::UseTemp || (cmd >= TCmd::ShowCrossAct && cmd <= TCmd::ShowLinesAct);
}

// The digits and Tab belong to the window's key preview, which tells the
// main keyboard's digits from the keypad's and keeps Tab from moving the
// focus; the menus still show them.
bool IsPreviewShortcut(const char* shortcut) {
    const QByteArray s(shortcut);
    // Only a lone digit passes: "1" does, while "F8" and "Ctrl+0" are longer and stay ordinary
    // window shortcuts. "1" to "8" are the keys of the eight mode rows.
    return s == "Tab" || (s.size() == 1 && s[0] >= '1' && s[0] <= '8');
}

// Marks a separator by its caption in BuildMainMenu; the tool bars and the pop-up menu use
// TCmd::Count for that.
const QString Separator = QStringLiteral("-");

} // namespace

// Has to run before the menus are built, because AddMenuItem uses the FActions entries without a
// null check and compares their group with FModeGroup. The form is the parent of the actions and
// the group and deletes them.
void TMainForm::CreateActions() {
    FModeGroup = new QActionGroup(this);
    FModeGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const TActionInfo& info : ActionTable) {
        auto* action = new QAction(QString::fromLatin1(info.Caption), this);
        action->setObjectName(QString::fromLatin1(info.Name));
        action->setProperty("category", QString::fromLatin1(info.Category));
        if (info.Image >= 0)
            action->setIcon(TImageStrips::Instance().CommandIcon(info.Image));
        QList<QKeySequence> keys;
        if (*info.Shortcut)
            keys << QKeySequence(QString::fromLatin1(info.Shortcut));
        if (*info.Shortcut2)
            keys << QKeySequence(QString::fromLatin1(info.Shortcut2));
        // The order of the list matters: QAction::shortcut() returns the first key, and
        // AddMenuItem prints that one. An empty list leaves the action without a key.
        action->setShortcuts(keys);
        const bool preview = IsPreviewShortcut(info.Shortcut);
        // A preview key stays on the action for display, but a widget shortcut fires only while a
        // widget that holds the action has the focus. Together with leaving out addAction below,
        // this leaves the key to the window's key preview.
        action->setShortcutContext(preview ? Qt::WidgetShortcut : Qt::WindowShortcut);
        // Hints are tool-tips only: a status message would cover the panels.
        if (*info.Hint)
            action->setToolTip(QString::fromLatin1(info.Hint));
        if (IsModeAction(info.Cmd)) {
            action->setCheckable(true);
            FModeGroup->addAction(action);
        } else if (IsSwitchAction(info.Cmd)) {
            action->setCheckable(true);
        }
        // The four commands must be consecutive in TCmd for this to give slots 0 to 3;
        // LastFileOpen2, for example, gets 2.
        if (info.Cmd >= TCmd::LastFileOpen0 && info.Cmd <= TCmd::LastFileOpen3)
            action->setData(int(info.Cmd) - int(TCmd::LastFileOpen0)); // the slot
        const TCmd cmd = info.Cmd;
        // triggered comes from a user's activation and not from setChecked, so the check marks
        // SyncActions sets do not run commands again.
        connect(action, &QAction::triggered, this, [this, cmd] { ExecuteCommand(cmd); });
        if (!preview)
            addAction(action); // shortcuts work wherever the focus is in the window
        // The command's number is the index, which is how SyncActions and AddMenuItem find the
        // action again.
        FActions[size_t(info.Cmd)] = action;
    }
}

// Actions and mirror items both run their command through here. The result is false when the
// engine's Execute returns false and also when it throws, since `ran` is then never set.
bool TMainForm::ExecuteCommand(TCmd cmd) {
    bool ran = false;
    // Catching the error here, and not only in the application's notify, lets SyncActions run
    // after a failed command as well, so the check marks and enabled states still follow the
    // engine.
    RunGuarded(this, [&] { ran = FEditor->Execute(cmd); });
    // A QAction flips its own check mark; the engine's state is the one shown.
    SyncActions();
    return ran;
}

void TMainForm::SyncActions() {
    // Without an engine there is no state to show, and the actions keep what they have.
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
    // When the engine has gone from Pen to Clear, the pass above has unchecked PenAct, and this
    // one checks ClearAct. Actions that cannot be checked only take their enabled state.
    for (size_t i = 0; i < CommandCount; ++i)
        if (FActions[i])
            apply(FActions[i], TCmd(i));
    // Mirrors come last. Their enabled and checked states are read from the engine, but visibility
    // is copied from the action, so hiding an action hides its mirrors at the next sync, not at
    // once.
    for (const auto& [mirror, cmd] : FMirrors) {
        apply(mirror, cmd);
        mirror->setVisible(FActions[size_t(cmd)]->isVisible());
    }
}

// A menu item; when its caption differs from the action's, a mirror item
// that shows the caption and runs the action.
void TMainForm::AddMenuItem(QMenu* menu, TCmd cmd, const QString& caption) {
    QAction* action = FActions[size_t(cmd)];
    // An empty caption means the action's own text. FileOpen is "&Open..." in both places, so the
    // action itself goes into the menu; FileSave is "Save" in the table and "&Save" in the menu,
    // so it gets a mirror. An action placed directly shows later changes of its text without a
    // sync.
    if (caption.isEmpty() || caption == action->text()) {
        menu->addAction(action);
        return;
    }
    QString text = caption;
    // A menu shows the text after a tab in its shortcut column. The key is only printed and not
    // set on the mirror, because two actions with the same key in one window make it ambiguous and
    // neither would run. "&New" is followed by a tab and the platform's spelling of Ctrl+N.
    if (!action->shortcut().isEmpty())
        text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    // The icon, text, key and tool-tip are copied once. Later changes to those on the action do
    // not reach the mirror; only the enabled, checked and visible states follow, through
    // SyncActions.
    auto* mirror = new QAction(action->icon(), text, menu);
    mirror->setObjectName(action->objectName() + QStringLiteral("Item"));
    mirror->setCheckable(action->isCheckable());
    mirror->setToolTip(action->toolTip());
    mirror->setProperty("category", action->property("category"));
    // The mirror runs the command itself instead of triggering the action; the sync at the end of
    // ExecuteCommand then brings both to the same state.
    connect(mirror, &QAction::triggered, this, [this, cmd] { ExecuteCommand(cmd); });
    // The mode items show as one group of radio items, like their actions.
    if (action->actionGroup() == FModeGroup) {
        // Mirrors need a group of their own: in FModeGroup, checking a mirror would uncheck its
        // action. For the same reason a mode command can have one mirror at most, since two in
        // this group could not both be checked. The group is made with the first mode mirror.
        if (!FMirrorModeGroup)
            FMirrorModeGroup = new QActionGroup(this);
        FMirrorModeGroup->addAction(mirror);
    }
    menu->addAction(mirror);
    // The menu owns the mirror and deletes it, while SyncActions uses each entry without a null
    // check. A menu filled here therefore has to live as long as the form keeps syncing.
    FMirrors.emplace_back(mirror, cmd);
}

void TMainForm::BuildMainMenu() {
    // For a separator the caption alone counts and Cmd is ignored; TCmd::Count fills the place, as
    // it has no row in the action table.
    struct TItem {
        TCmd Cmd;
        const char* Caption; // "-" for a separator
    };
    const auto addMenu = [this](const char* title, std::initializer_list<TItem> items) {
        QMenu* menu = ActionMainMenuBar1->addMenu(QString::fromUtf8(title));
        // The object name is the title without "&" and spaces, plus "Menu": "E&dit Mode" becomes
        // "EditModeMenu". Changing a title therefore changes the name by which the menu can be
        // found.
        menu->setObjectName(
            QString::fromUtf8(title).remove(QLatin1Char('&')).remove(QLatin1Char(' ')) +
            QStringLiteral("Menu"));
        for (const TItem& item : items) {
            if (QString::fromLatin1(item.Caption) == Separator)
                menu->addSeparator();
            else
                AddMenuItem(menu, item.Cmd, QString::fromLatin1(item.Caption));
        }
    };
    const TCmd none = TCmd::Count;
    // The LastFileOpen items have empty captions, so the actions themselves are in the menu. The
    // table gives them no caption either, so whatever text is set on the actions later shows here
    // directly. They run from slot 3 down to slot 0.
    addMenu("&File", {{TCmd::FileNew, "&New"},
                      {TCmd::FileOpen, "&Open..."},
                      {TCmd::FileSave, "&Save"},
                      {TCmd::FileSaveAs, "Save &As..."},
                      {none, "-"},
                      {TCmd::LastFileOpen3, ""},
                      {TCmd::LastFileOpen2, ""},
                      {TCmd::LastFileOpen1, ""},
                      {TCmd::LastFileOpen0, ""},
                      {none, "-"},
                      {TCmd::FileExit1, "E&xit"}});
    // The letters marked with "&" are all different within this menu, which is why some captions
    // differ from the table: "&Rotate" has the R, so redo is "R&edo". A letter used twice would
    // only move the selection between its items instead of running one.
    addMenu("&Edit", {{TCmd::SetTemp, "Set as Te&mplate"},
                      {TCmd::UseTemp, "U&se Template"},
                      {none, "-"},
                      {TCmd::RotateAct, "&Rotate"},
                      {TCmd::DelObjAct, "&Delete"},
                      {none, "-"},
                      {TCmd::EditUndo1, "&Undo"},
                      {TCmd::EditRedo1, "R&edo"},
                      {TCmd::EditCut1, "Cu&t"},
                      {TCmd::EditCopy1, "&Copy"},
                      {TCmd::EditPaste1, "&Paste"},
                      {none, "-"},
                      {TCmd::FlipXAct, "F&lip X"},
                      {TCmd::FlipYAct, "Fl&ip Y"},
                      {TCmd::Action1, "&FillBorder"},
                      {TCmd::PastePal, "P&aste Palette"}});
    // Each caption here differs from the table's by its "&", so all seven items are mirrors and
    // form the radio group in FMirrorModeGroup.
    addMenu("E&dit Mode", {{TCmd::PenAct, "&Pen"},
                           {TCmd::SelObjAct, "&Objects"},
                           {TCmd::SelLocAct, "Loc&ations"},
                           {none, "-"},
                           {TCmd::ClearAct, "&Clear"},
                           {TCmd::FrameAct, "&Frame"},
                           {TCmd::BarAct, "&Bar"},
                           {TCmd::FillAct, "F&ill"}});
    // Check Map and Run QZR match the table's captions and go in as the actions themselves; the
    // other three are mirrors.
    addMenu("&Options", {{TCmd::MapPaletteAct, "&Map brick palette"},
                         {TCmd::MapPropsAct, "M&ap properties"},
                         {TCmd::CustomizeAct, "&Customize..."},
                         {TCmd::CheckMapAct, "Check Map"},
                         {TCmd::RunQZRAct, "Run QZR"}});
    // The four switches are checkable mirrors. A click flips the mirror's own mark first, and the
    // sync after the command sets it to the engine's state.
    addMenu("&Show", {{TCmd::ShowCrossAct, "&Show Crosslines"},
                      {TCmd::ShowObjAct, "S&how Objects"},
                      {TCmd::ShowLocAct, "Sh&ow Locations"},
                      {TCmd::ShowLinesAct, "Sho&w Teleport Lines"},
                      {none, "-"},
                      {TCmd::ZoomInAct, "Zoom &In"},
                      {TCmd::ZoomOutAct, "Zoom O&ut"},
                      {TCmd::ZoomResetAct, "Zoom &100%"},
                      {TCmd::ZoomFitAct, "Zoom to &Fit"}});
}

void TMainForm::BuildToolBars() {
    const TCmd sep = TCmd::Count;
    // The bars hold the actions themselves, not mirrors, so icons, check marks and enabled states
    // follow without an entry in FMirrors.
    for (TCmd cmd : {sep,
                     TCmd::FileNew,
                     TCmd::FileOpen,
                     TCmd::FileSave,
                     sep,
                     TCmd::PenAct,
                     TCmd::SelObjAct,
                     TCmd::SelLocAct,
                     sep,
                     TCmd::ClearAct,
                     TCmd::FrameAct,
                     TCmd::BarAct,
                     TCmd::FillAct,
                     TCmd::FillAllAct,
                     sep,
                     TCmd::EditUndo1,
                     TCmd::EditRedo1,
                     sep,
                     TCmd::EditCut1,
                     TCmd::EditCopy1,
                     TCmd::EditPaste1,
                     sep,
                     TCmd::RunQZRAct}) {
        if (cmd == sep)
            ActionToolBar1->addSeparator();
        else
            ActionToolBar1->addAction(Action(cmd));
    }
    ActionToolBar2->addAction(Action(TCmd::DelObjAct));
    // RotateAct has Tab as a widget shortcut, so being on this bar does not let Tab fire it unless
    // the bar itself has the focus.
    ActionToolBar2->addAction(Action(TCmd::RotateAct));
}

void TMainForm::BuildPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QMenu* add = PopupMenu1->addMenu(QStringLiteral("Add Object"));
    add->setObjectName(QStringLiteral("AddObjectMenu"));
    // In the order of AddAction1 to AddAction10. The first eight equal the table's captions, so
    // those actions go in directly; "DOOR TRIGGER" and "AREA WATERILLUSION" differ from it and
    // become mirrors.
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
    // Pairs kinds[i] with the command i places after AddAction1, so i = 8 gives AddAction9 and
    // "DOOR TRIGGER". The ten commands have to stay consecutive in TCmd, and the bound has to
    // match the array.
    for (int i = 0; i < 10; ++i)
        AddMenuItem(add, TCmd(int(TCmd::AddAction1) + i), QString::fromLatin1(kinds[i]));
    const TCmd sep = TCmd::Count;
    // The mode items here are the actions from FModeGroup themselves, so they add no second mirror
    // to FMirrorModeGroup.
    for (TCmd cmd : {TCmd::NewLocAct,
                     sep,
                     TCmd::PenAct,
                     TCmd::SelObjAct,
                     TCmd::SelLocAct,
                     sep,
                     TCmd::ClearAct,
                     TCmd::FrameAct,
                     TCmd::BarAct,
                     TCmd::FillAct,
                     TCmd::FillAllAct,
                     sep,
                     TCmd::SetTemp,
                     TCmd::UseTemp,
                     sep,
                     TCmd::EditCut1,
                     TCmd::EditCopy1,
                     TCmd::EditPaste1,
                     sep,
                     TCmd::FlipXAct,
                     TCmd::FlipYAct,
                     TCmd::PastePal}) {
        if (cmd == sep)
            PopupMenu1->addSeparator();
        else
            PopupMenu1->addAction(Action(cmd));
    }
}

void TMainForm::CustomizeActExecute() {
    // The dialog is made at the first call and kept, with the form as its parent. Its list of
    // actions is taken at that moment, in the order of TCmd, so the actions must exist by then.
    if (!FCustomizeDlg) {
        QList<QAction*> actions;
        for (QAction* action : FActions)
            actions << action;
        FCustomizeDlg = new TCustomizeDlg(actions, {ActionToolBar1, ActionToolBar2}, this);
    }
    // show returns at once, so the main window stays usable beside the dialog. The two calls after
    // it matter when the dialog is already open behind another window, where show alone changes
    // nothing.
    FCustomizeDlg->show();
    FCustomizeDlg->raise();
    FCustomizeDlg->activateWindow();
}
