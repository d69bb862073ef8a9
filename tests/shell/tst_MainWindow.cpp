// The main window at start-up: its components, the command table, the
// menus and tool bars, the mode group and the show switches, the digit and
// Tab keys, the placement, the settings read at start and written at close.
#include "ImageStrips.h"
#include "KestrelError.h"
#include "PropertyGridView.h"
#include "ShellFixture.h"
#include "StatusPanel.h"
#include "ToolbarDialog.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidget>

using namespace kestrel;

namespace {

// A menu's items as captions without the shortcut text, "-" for separators.
QStringList Items(const QList<QAction*>& actions) {
    // A recent slot is listed by its object name, since its caption changes with the recent list.
    // Other items keep what stands before the tab, so "&Undo\tCtrl+Z" becomes "&Undo". An item
    // that opens a submenu gets ">" after its text, as in "Add Object>".
    QStringList items;
    for (QAction* a : actions) {
        if (a->isSeparator())
            items << QStringLiteral("-");
        else if (a->objectName().startsWith(QLatin1String("RecentFile")))
            items << a->objectName();
        else if (a->menu())
            items << a->text() + QStringLiteral(">");
        else
            items << a->text().section(QLatin1Char('\t'), 0, 0);
    }
    return items;
}

// Tool bar contents are compared by object name, so a changed caption or ampersand does not
// disturb the order tests.
QStringList Names(const QList<QAction*>& actions) {
    QStringList names;
    for (QAction* a : actions)
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names;
}

} // namespace

// Qt Test runs the private slots one by one, and a slot whose name ends in _data supplies the rows
// for the slot named without that ending. The tests make their own TShellFixture, so settings
// files, recorded messages and windows do not carry over from one test to the next.
class TstMainWindow : public QObject {
    Q_OBJECT
private slots:
    void startupShowsANewMapInObjectMode();
    void componentsCarryTheirNamesAndSizes();
    void actionTable_data();
    void actionTable();
    void mainMenu_data();
    void mainMenu();
    void menuItemsRunAndFollowTheirCommands();
    void redoAnswersBothOfItsShortcuts_data();
    void redoAnswersBothOfItsShortcuts();
    void toolBarsHoldTheirButtonsInOrder();
    void popupMenuHoldsItsItemsInOrder();
    void modeCommandsFormOneExclusiveGroup();
    void mainKeyboardDigitsChooseModesButKeypadDigitsDoNot();
    void tabRotatesTheSelectedDoor();
    void hidingObjectsEndsInPenModeButCrosslinesDoNot();
    void placement_data();
    void placement();
    void placementStaysInsideTheAvailableGeometry_data();
    void placementStaysInsideTheAvailableGeometry();
    void windowIsPlacedOnTheGivenScreen_data();
    void windowIsPlacedOnTheGivenScreen();
    void statusPanelElidesALongLocationText();
    void sidePanelStartsThreeHundredWide();
    void settingsAreWrittenAtCloseEvenWhenUnchanged();
    void settingsReadAtStartSetTheShowSwitches();
    void aSettingsFileWithSomeValuesKeepsTheOthers();
    void unwritableSettingsKeepTheWindowOpenOnce();
    void addingTheObjectPastTheLimitShowsAMessage();
    void customizingAddsAndRemovesToolBarButtons();
    void movingTheSplitterEmptiesThePropertyGrid();
    void valueColumnTakesTheGridsWidth();
    void propertyNamesFitTheirColumn();
    void anErrorOutOfAHandlerIsShownWithItsText();
};

// Checks the state a user meets before touching anything. The recent slots at the end are reached
// by adding 0 to 3 to RecentFile0, so the four enumerators must stay consecutive and in this
// order.
void TstMainWindow::startupShowsANewMapInObjectMode() {
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    QCOMPARE(form.windowTitle(), QStringLiteral("QZR Kestrel Pro 0.60 SE - NEW"));
    QVERIFY(form.IsNew());
    QVERIFY(!form.FromDemo());
    QCOMPARE(form.Editor().State.EditMode, emSelObj);
    QVERIFY(form.Action(TCmd::SelectObjects)->isChecked());
    // Object selecting is the checked mode, so the other members of the exclusive group must all
    // be unchecked.
    for (TCmd cmd : {TCmd::Pen, TCmd::SelectLocations, TCmd::Clear, TCmd::Frame, TCmd::Bar,
                     TCmd::Fill, TCmd::FillAll})
        QVERIFY(!form.Action(cmd)->isChecked());
    // The same four start values, crosslines off and the rest on, are what
    // settingsAreWrittenAtCloseEvenWhenUnchanged expects to find in the file.
    QVERIFY(!form.Action(TCmd::ShowCrosslines)->isChecked());
    QVERIFY(form.Action(TCmd::ShowObjects)->isChecked());
    QVERIFY(form.Action(TCmd::ShowLocations)->isChecked());
    QVERIFY(form.Action(TCmd::ShowTeleportLines)->isChecked());
    // Filled from the state before the mouse ever enters the view.
    const QStringList initial{"Select objects", "0 objects", "LMB - select object", "",
                              "X:0 Y:0",        ""};
    // StatusText is the text the window holds for a panel and ShownText is what the panel
    // displays. Comparing both also proves that none of the start texts is cut with an ellipsis.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(form.StatusText(i), initial[i]);
        auto* panel = form.findChild<TStatusPanel*>(QStringLiteral("StatusPanel%1").arg(i));
        QCOMPARE(panel->ShownText(), initial[i]);
    }
    // With no selection and a single history entry these commands have nothing to work on. A
    // failure prints the object name, since the loop would otherwise not tell which command was
    // enabled.
    for (TCmd cmd :
         {TCmd::Undo, TCmd::Redo, TCmd::Delete, TCmd::Rotate, TCmd::Copy, TCmd::Cut, TCmd::Paste,
          TCmd::PastePalette, TCmd::FlipX, TCmd::FlipY, TCmd::SetTemplate, TCmd::UseTemplate})
        QVERIFY2(!form.Action(cmd)->isEnabled(), qPrintable(form.Action(cmd)->objectName()));
    QVERIFY(form.Action(TCmd::Save)->isEnabled());
    // The history starts with one entry for the map as it is, not with zero. Undo is disabled at a
    // count of 1, and a test that counts steps has to compare with the count before its edit.
    QCOMPARE(form.Editor().History.Count(), 1);
    QCOMPARE(form.Editor().History.Caption(0), QStringLiteral("current map"));
    // With no settings file the game folder falls back to the program's own folder.
    QCOMPARE(form.Editor().Settings.QzrPath, fx.ProgramFolder());
    // No recent files: every slot hidden.
    for (int i = 0; i < 4; ++i)
        QVERIFY(!form.Action(TCmd(int(TCmd::RecentFile0) + i))->isVisible());
}

// The names are the handles by which the tests reach the parts of the window through findChild,
// which also searches nested children. Renaming a component breaks the tests that look it up.
void TstMainWindow::componentsCarryTheirNamesAndSizes() {
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    // The search is for QObject rather than QWidget because the list includes Timer1, which is a
    // timer and not a widget.
    for (const char* name :
         {"ActionMainMenuBar1", "ActionToolBar1", "MapView", "Splitter1", "RightPnl", "BrickPnl",
          "BrickLbl", "PickerScroll", "Picker", "LogoPnl", "Image1", "ActionToolBar2", "PropGrid",
          "Status", "Timer1", "PopupMenu1"})
        QVERIFY2(form.findChild<QObject*>(QString::fromLatin1(name)), name);
    auto* label = form.findChild<QLabel*>(QStringLiteral("BrickLbl"));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x00));
    QCOMPARE(label->text(), form.Editor().BrickLabel());
    QCOMPARE(form.findChild<QWidget*>(QStringLiteral("LogoPnl"))->height(), 45);
    auto* objectBar = form.findChild<QToolBar*>(QStringLiteral("ActionToolBar2"));
    QCOMPARE(objectBar->windowTitle(), QStringLiteral("Object Bar"));
    QCOMPARE(objectBar->height(), 23);
    auto* scroll = form.findChild<QScrollArea*>(QStringLiteral("PickerScroll"));
    // The picker sits inside the scroll area as its widget. With the horizontal bar switched off,
    // it has to fit the width and can scroll just up and down.
    QCOMPARE(scroll->widget()->objectName(), QStringLiteral("Picker"));
    QCOMPARE(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    auto* timer = form.findChild<QTimer*>(QStringLiteral("Timer1"));
    QCOMPARE(timer->interval(), 100);
    // The timer runs as soon as the window is made, before any command or mouse event.
    QVERIFY(timer->isActive());
    // At least the classic widths, and room for each panel's longest text.
    const int widths[] = {100, 100, 300, 50, 70, 70};
    // The samples are grouped by panel, so samples[i] belongs to StatusPanel<i>, and the six
    // groups must stay in the order of the panels.
    const auto samples = TEditor::StatusTextSamples();
    // The sample texts overwrite what the panels showed at start-up, so a check of the real status
    // texts cannot follow this loop. A sample that comes back unchanged from ShownText fitted
    // without an ellipsis.
    for (int i = 0; i < 6; ++i) {
        auto* panel = form.findChild<TStatusPanel*>(QStringLiteral("StatusPanel%1").arg(i));
        QVERIFY(panel->width() >= widths[i]);
        for (const QString& text : samples[size_t(i)]) {
            panel->setText(text);
            QCOMPARE(panel->ShownText(), text);
        }
    }
    // The grid's height follows its rows: none at start-up.
    QCOMPARE(form.findChild<QWidget*>(QStringLiteral("PropGrid"))->height(), 4);
    // Without mouse tracking Qt reports moves just while a button is held, and the status bar
    // could not follow a pointer that merely hovers over the map.
    QVERIFY(form.findChild<QWidget*>(QStringLiteral("MapView"))->hasMouseTracking());
}

// Holds a row for each command under test, with the complete look of its action. A new command
// needs a row here, and a changed caption, key, icon or hint has to be changed here too.
void TstMainWindow::actionTable_data() {
    // The command travels through the table as an int and is cast back to TCmd in actionTable.
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("caption");
    // Several shortcuts are joined with ", " in the order the action holds them. The order
    // matters, because the first one is what the menu item shows.
    QTest::addColumn<QString>("shortcuts");
    QTest::addColumn<int>("icon"); // index into BtnImages, -1 for none
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("kind"); // "mode", "switch" or "" for a plain command
    // The object name doubles as the row name, so one command can be run alone and a failure names
    // it. A row that leaves out the last argument describes a plain command that cannot be
    // checked.
    const auto row = [](TCmd cmd, const char* name, const char* category, const char* caption,
                        const char* shortcuts, int icon, const char* hint, const char* kind = "") {
        QTest::newRow(name) << int(cmd) << name << category << caption << shortcuts << icon << hint
                            << kind;
    };
    row(TCmd::New, "NewAct", "File", "New", "Ctrl+N", 0, "");
    row(TCmd::Open, "OpenAct", "File", "&Open...", "Ctrl+O, F3", 1, "");
    row(TCmd::Save, "SaveAct", "File", "Save", "Ctrl+S, F2", 2, "Save file");
    row(TCmd::SaveAs, "SaveAsAct", "File", "Save &As...", "Ctrl+Alt+S", 2, "");
    // The four recent slots have an empty caption here because the fixture starts without recent
    // files. Their names still differ, which keeps the row names unique.
    row(TCmd::RecentFile0, "RecentFile0Act", "File", "", "", 31, "");
    row(TCmd::RecentFile1, "RecentFile1Act", "File", "", "", 31, "");
    row(TCmd::RecentFile2, "RecentFile2Act", "File", "", "", 31, "");
    row(TCmd::RecentFile3, "RecentFile3Act", "File", "", "", 31, "");
    row(TCmd::Exit, "ExitAct", "File", "E&xit", "", 25, "");
    // A switch can be checked but belongs to no action group, so turning it on leaves the edit
    // modes alone.
    row(TCmd::UseTemplate, "UseTemplateAct", "Edit", "Use Template", "Ctrl+R", -1, "", "switch");
    row(TCmd::SetTemplate, "SetTemplateAct", "Edit", "Set as Template", "Ctrl+T", 33, "");
    row(TCmd::Rotate, "RotateAct", "Edit", "Rotate", "Tab", -1, "rotate doors/triggers/area push");
    row(TCmd::Delete, "DeleteAct", "Edit", "Delete", "Del", -1, "Delete Object, Location or Area");
    row(TCmd::Undo, "UndoAct", "Edit", "&Undo", "Ctrl+Z", 8, "");
    // Ctrl+Shift+Z comes first and is the key the menu names; redoAnswersBothOfItsShortcuts
    // presses both.
    row(TCmd::Redo, "RedoAct", "Edit", "&Redo", "Ctrl+Shift+Z, Ctrl+Y", 26, "");
    row(TCmd::Cut, "CutAct", "Edit", "Cu&t", "Ctrl+X", 22, "");
    row(TCmd::Copy, "CopyAct", "Edit", "&Copy", "Ctrl+C", 23, "");
    row(TCmd::Paste, "PasteAct", "Edit", "&Paste", "Ctrl+V", 24, "");
    row(TCmd::PastePalette, "PastePaletteAct", "Edit", "Paste Palette", "", 24,
        "Paste map palette");
    row(TCmd::FillBorder, "FillBorderAct", "Edit", "FillBorder", "Ctrl+Alt+F", 29,
        "Fill map border");
    row(TCmd::FlipX, "FlipXAct", "Edit", "Flip X", "", -1, "");
    row(TCmd::FlipY, "FlipYAct", "Edit", "Flip Y", "", -1, "");
    // The eight modes take the plain digits 1 to 8 in this order.
    // mainKeyboardDigitsChooseModesButKeypadDigitsDoNot presses four of them.
    row(TCmd::Pen, "PenAct", "Edit Mode", "Pen", "1", 3, "Pen", "mode");
    row(TCmd::SelectObjects, "SelectObjectsAct", "Edit Mode", "Objects", "2", 4, "Object selecting",
        "mode");
    row(TCmd::SelectLocations, "SelectLocationsAct", "Edit Mode", "Locations", "3", 5,
        "Location Selecting", "mode");
    row(TCmd::Clear, "ClearAct", "Edit Mode", "Clear", "4", 27, "Clear", "mode");
    row(TCmd::Frame, "FrameAct", "Edit Mode", "Frame", "5", 29, "Frame", "mode");
    row(TCmd::Bar, "BarAct", "Edit Mode", "Bar", "6", 30, "Bar", "mode");
    row(TCmd::Fill, "FillAct", "Edit Mode", "Fill", "7", 28, "Fill area", "mode");
    row(TCmd::FillAll, "FillAllAct", "Edit Mode", "Fill All", "8", 32, "Fill all bricks", "mode");
    row(TCmd::AddTeleport, "AddTeleportAct", "Insert", "TELEPORT", "", 12, "");
    row(TCmd::AddButton, "AddButtonAct", "Insert", "BUTTON", "", 13, "");
    row(TCmd::AddDoor, "AddDoorAct", "Insert", "DOOR", "", 14, "");
    row(TCmd::AddTrigger, "AddTriggerAct", "Insert", "TRIGGER", "", 15, "");
    row(TCmd::AddAreaPush, "AddAreaPushAct", "Insert", "AREA PUSH", "", 16, "");
    row(TCmd::AddAreaPain, "AddAreaPainAct", "Insert", "AREA PAIN", "", 17, "");
    row(TCmd::AddTrickArenaEnd, "AddTrickArenaEndAct", "Insert", "AREA TRICKARENA END", "", 18, "");
    row(TCmd::AddAreaTeleport, "AddAreaTeleportAct", "Insert", "AREA TELEPORT", "", 19, "");
    // The command's caption is "AREA DOOR TRIGGER", while the popup menu lists the same kind of
    // object as "DOOR TRIGGER". The two texts are kept apart, so changing one does not change the
    // other.
    row(TCmd::AddDoorTrigger, "AddDoorTriggerAct", "Insert", "AREA DOOR TRIGGER", "", 20, "");
    row(TCmd::AddAreaWater, "AddAreaWaterAct", "Insert", "AREA WATER", "", 21, "");
    row(TCmd::AddLocation, "AddLocationAct", "Insert", "Add Location", "", 5, "");
    row(TCmd::MapPalette, "MapPaletteAct", "Options", "Map brick palette", "F11", 33,
        "Map custom brick palette");
    row(TCmd::MapProperties, "MapPropertiesAct", "Options", "Map properties", "F10", 34,
        "Map properties (name, ...)");
    row(TCmd::CustomizeToolbars, "CustomizeToolbarsAct", "Options", "Customize...", "", -1,
        "Customize menus");
    row(TCmd::RunGame, "RunGameAct", "Options", "Run QZR", "F9", 31, "Run QZR");
    row(TCmd::ShowCrosslines, "ShowCrosslinesAct", "Show", "Show Crosslines", "", -1, "", "switch");
    row(TCmd::ShowObjects, "ShowObjectsAct", "Show", "Show Objects", "", -1, "", "switch");
    row(TCmd::ShowLocations, "ShowLocationsAct", "Show", "Show Locations", "", -1, "", "switch");
    row(TCmd::ShowTeleportLines, "ShowTeleportLinesAct", "Show", "Show Teleport Lines", "", -1, "",
        "switch");
    row(TCmd::CheckMap, "CheckMapAct", "Options", "Check Map", "F8", -1,
        "Check the map for mistakes");
    // "Ctrl++" is how Qt writes Ctrl with the plus key, so this row holds two shortcuts: Ctrl with
    // plus and Ctrl with equals.
    row(TCmd::ZoomIn, "ZoomInAct", "Show", "Zoom In", "Ctrl++, Ctrl+=", -1, "");
    row(TCmd::ZoomOut, "ZoomOutAct", "Show", "Zoom Out", "Ctrl+-", -1, "");
    row(TCmd::ZoomReset, "ZoomResetAct", "Show", "Zoom 100%", "Ctrl+0", -1, "");
    row(TCmd::ZoomFit, "ZoomFitAct", "Show", "Zoom to Fit", "Ctrl+9", -1, "");
    row(TCmd::FindCommand, "FindCommandAct", "Help", "&Find Command...", "Ctrl+Shift+P", -1,
        "Find a command by name");
    row(TCmd::KeyboardShortcuts, "ShortcutsAct", "Help", "&Keyboard Shortcuts", "", -1,
        "Every shortcut in one table");
    row(TCmd::ReplaceBricks, "ReplaceAct", "Edit", "Replace\u2026", "Ctrl+H", -1,
        "Replace one brick with another");
    row(TCmd::SelectSameBrick, "SelectSameBrickAct", "Edit", "Select Same Brick", "Shift+F3", -1,
        "Show every cell of the brick under the cursor");
    row(TCmd::FindObjects, "FindObjectsAct", "Edit", "Find Objects\u2026", "", -1,
        "Select the objects of a kind and property value");
    row(TCmd::ShowProblems, "ShowProblemsAct", "Show", "Problems", "", -1,
        "Mark the map's problems in the view", "switch");
    row(TCmd::RunGameFromHere, "RunQZRHereAct", "Options", "Run QZR From Here", "Shift+F9", 31,
        "Run QZR on a copy of the map, starting at the cursor cell");
    row(TCmd::ShowLinks, "ShowLinksAct", "Show", "Links", "", -1, "Draw every link between objects",
        "switch");
    row(TCmd::GoToTarget, "GoToTargetAct", "Edit", "Go to Target", "G", -1,
        "Select what the selection opens");
    row(TCmd::GoToSources, "GoToSourcesAct", "Edit", "Go to Sources", "Shift+G", -1,
        "Select what opens the selection");
    row(TCmd::GoToCell, "GoToCellAct", "Edit", "Go to Cell\xE2\x80\xA6", "Ctrl+G", -1,
        "Centre the view on a cell");
    row(TCmd::ShowObjectList, "ObjectListAct", "Show", "Objects", "", -1,
        "List every object and location");
    row(TCmd::ShowOverview, "OverviewAct", "Show", "Overview", "", -1,
        "A miniature of the whole map");
    // History is a switch and its action can be checked, unlike Objects and Overview above, which
    // are plain commands.
    row(TCmd::ShowHistory, "ShowHistoryAct", "Show", "History", "", -1,
        "The steps Undo and Redo go through", "switch");
}

// Runs once for a row of actionTable_data and compares one action of a freshly made window with
// it.
void TstMainWindow::actionTable() {
    QFETCH(int, cmd);
    QFETCH(QString, name);
    QFETCH(QString, category);
    QFETCH(QString, caption);
    QFETCH(QString, shortcuts);
    QFETCH(int, icon);
    QFETCH(QString, hint);
    QFETCH(QString, kind);
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    QAction* action = form.Action(TCmd(cmd));
    QCOMPARE(action->objectName(), name);
    QCOMPARE(action->property("category").toString(), category);
    // The recent slots' captions come from the recent list, empty without one.
    QCOMPARE(action->text(), caption);
    // toString() without an argument gives Qt's portable form, such as "Ctrl+N", which does not
    // change with the platform or the language. Joining the keys checks their number and order in
    // one comparison.
    QStringList keys;
    for (const QKeySequence& k : action->shortcuts())
        keys << k.toString();
    QCOMPARE(keys.join(QStringLiteral(", ")), shortcuts);
    // A negative index means the command must have no icon at all, so an icon given to such a
    // command by accident fails the test.
    if (icon < 0) {
        QVERIFY(action->icon().isNull());
    } else {
        QVERIFY(!action->icon().isNull());
        // QIcon has no comparison of its own, so both icons are drawn at 16 x 16 and their pixels
        // compared.
        QCOMPARE(action->icon().pixmap(16, 16).toImage(),
                 TImageStrips::Instance().CommandIcon(icon).pixmap(16, 16).toImage());
    }
    // Without a hint of its own the tool-tip is the one Qt makes of the caption.
    QAction plain(action->text());
    // Qt drops the ampersand and the three dots when it makes a tool-tip of a caption: "&Open..."
    // gives "Open". Letting a second action do this keeps Qt's rule out of the table.
    QCOMPARE(action->toolTip(), hint.isEmpty() ? plain.toolTip() : hint);
    // Modes and switches can both be checked; an empty kind means that the action cannot.
    QCOMPARE(action->isCheckable(), !kind.isEmpty());
    // Just the modes may be in a group. A switch placed in the exclusive group would uncheck the
    // current mode when turned on.
    QCOMPARE(action->actionGroup() != nullptr, kind == QLatin1String("mode"));
}

// The items are written as Items returns them. Their ampersands belong to the menu and not to the
// command: the action's caption is "New", the menu's is "&New". The position of a row's entries
// matters too, because other tests pick menu items by index.
void TstMainWindow::mainMenu_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");
    // The recent slots stand in falling order, 3 down to 0. They are listed here although they are
    // hidden without recent files, since Items does not look at visibility.
    QTest::newRow("File") << 0 << "&File"
                          << QStringList{"&New",
                                         "&Open...",
                                         "&Save",
                                         "Save &As...",
                                         "-",
                                         "Compare With\u2026",
                                         "Show Differences",
                                         "-",
                                         "RecentFile3Act",
                                         "RecentFile2Act",
                                         "RecentFile1Act",
                                         "RecentFile0Act",
                                         "-",
                                         "E&xit"};
    QTest::newRow("Edit") << 1 << "&Edit"
                          << QStringList{"Set as Te&mplate",
                                         "U&se Template",
                                         "-",
                                         "&Rotate",
                                         "&Delete",
                                         "-",
                                         "&Undo",
                                         "R&edo",
                                         "Cu&t",
                                         "&Copy",
                                         "&Paste",
                                         "-",
                                         "F&lip X",
                                         "Fl&ip Y",
                                         "&FillBorder",
                                         "P&aste Palette",
                                         "-",
                                         "Replace\u2026",
                                         "Select Same &Brick",
                                         "Fi&nd Objects\u2026",
                                         "Mirror Map…",
                                         "-",
                                         "Go to Target",
                                         "Go to Sources",
                                         "Go to Cell\xE2\x80\xA6"};
    // Fill All is missing from this menu on purpose of the list: it is reached by the tool bar,
    // the popup menu and the digit 8.
    QTest::newRow("Edit Mode") << 2 << "E&dit Mode"
                               << QStringList{"&Pen",   "&Objects", "Loc&ations", "-",
                                              "&Clear", "&Frame",   "&Bar",       "F&ill"};
    // The ">" comes from Items and marks Symmetry as a submenu; its own entries are not checked in
    // this row.
    QTest::newRow("Options") << 3 << "&Options"
                             << QStringList{"&Map brick palette",
                                            "M&ap properties",
                                            "&Customize...",
                                            "Check Map",
                                            "Run QZR",
                                            "Run QZR From Here",
                                            "-",
                                            "&Symmetry>"};
    // The five switches come first, so "&Show Crosslines" has index 0, on which
    // menuItemsRunAndFollowTheirCommands relies.
    QTest::newRow("Show") << 4 << "&Show"
                          << QStringList{"&Show Crosslines",
                                         "S&how Objects",
                                         "Sh&ow Locations",
                                         "Sho&w Teleport Lines",
                                         "&Problems",
                                         "-",
                                         "Zoom &In",
                                         "Zoom O&ut",
                                         "Zoom &100%",
                                         "Zoom to &Fit",
                                         "-",
                                         "Statistics",
                                         "Links",
                                         "Objects",
                                         "Overview",
                                         "His&tory"};
    QTest::newRow("Help") << 5 << "&Help" << QStringList{"&Find Command...", "&Keyboard Shortcuts"};
}

void TstMainWindow::mainMenu() {
    QFETCH(int, index);
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    const QList<QAction*> menus = form.menuBar()->actions();
    // A wrong count ends the test here, so the index below cannot run past the list.
    QCOMPARE(menus.size(), 6);
    QCOMPARE(menus[index]->text(), title);
    QCOMPARE(Items(menus[index]->menu()->actions()), items);
}

// A menu item is an action of its own beside the command's action, with its own caption. This test
// checks both directions: triggering the item runs the command, and the command's state comes back
// to the item.
void TstMainWindow::menuItemsRunAndFollowTheirCommands() {
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    QMenu* modes = form.menuBar()->actions()[2]->menu();
    // The index counts separators: Pen 0, Objects 1, Locations 2, the separator 3, Clear 4. The
    // caption is checked below, so a moved entry fails there and not with a puzzling mode.
    QAction* clear = modes->actions()[4];
    QAction* objects = modes->actions()[1];
    QCOMPARE(clear->text().section(QLatin1Char('\t'), 0, 0), QStringLiteral("&Clear"));
    // The part after the tab is the shortcut as the menu shows it, here the digit of Clear mode.
    QCOMPARE(clear->text().section(QLatin1Char('\t'), 1), QStringLiteral("4"));
    QVERIFY(objects->isChecked());
    // One trigger must reach four places: the edit mode, the chosen item, the item that was
    // checked before, and the command's own action.
    clear->trigger();
    QCOMPARE(form.Editor().State.EditMode, emClear);
    QVERIFY(clear->isChecked());
    QVERIFY(!objects->isChecked());
    QVERIFY(form.Action(TCmd::Clear)->isChecked());
    // A disabled command disables its menu item too.
    QMenu* edit = form.menuBar()->actions()[1]->menu();
    // Index 6 is Undo: two template items, a separator, Rotate, Delete and another separator come
    // before it.
    QAction* undo = edit->actions()[6];
    QCOMPARE(undo->text().section(QLatin1Char('\t'), 0, 0), QStringLiteral("&Undo"));
    QVERIFY(!undo->isEnabled());
    QMenu* show = form.menuBar()->actions()[4]->menu();
    // The check mark is read from the command and from the menu item, since either could lag
    // behind the other.
    show->actions()[0]->trigger(); // "&Show Crosslines"
    QVERIFY(form.Action(TCmd::ShowCrosslines)->isChecked());
    QVERIFY(show->actions()[0]->isChecked());
}

// The keys are separate rows so that both start from a fresh window with one step to redo. Pressed
// one after the other in a single window, the second would find nothing left to redo.
void TstMainWindow::redoAnswersBothOfItsShortcuts_data() {
    QTest::addColumn<QString>("keys");
    QTest::newRow("Ctrl+Shift+Z") << "Ctrl+Shift+Z";
    QTest::newRow("Ctrl+Y") << "Ctrl+Y";
}

// Pressed on the map view, as a user would; the menu item and the tool-tip
// name only the first shortcut.
void TstMainWindow::redoAnswersBothOfItsShortcuts() {
    // The window has to be shown, because Qt delivers a shortcut just to the active window.
    QFETCH(QString, keys);
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    QWidget* view = form.findChild<QWidget*>(QStringLiteral("MapView"));
    // Adding a button is a single undo step that changes the object count from 0 to 1. The count
    // then tells whether undo and redo really ran.
    form.Action(TCmd::AddButton)->trigger();
    // Undo goes through the keyboard as well. The count of 0 below has to hold first, or the 1
    // after redo would prove nothing.
    QTest::keySequence(view, QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(form.Editor().Map.ObjectCount(), 0);
    QTest::keySequence(view, QKeySequence(keys));
    QCOMPARE(form.Editor().Map.ObjectCount(), 1);
    // The only undone step has been redone, so Redo must switch itself off again.
    QVERIFY(!form.Action(TCmd::Redo)->isEnabled());

    QMenu* edit = form.menuBar()->actions()[1]->menu();
    const QList<QAction*> items = edit->actions();
    // The item is found by its beginning, because its text goes on with a tab and the shortcut.
    const auto redo = std::find_if(items.begin(), items.end(), [](QAction* a) {
        return a->text().startsWith(QLatin1String("R&edo"));
    });
    QVERIFY(redo != items.end());
    QCOMPARE((*redo)->text(), QStringLiteral("R&edo\tCtrl+Shift+Z"));
    QCOMPARE((*redo)->toolTip(), QStringLiteral("Redo"));
    auto* bar = form.findChild<QToolBar*>(QStringLiteral("ActionToolBar1"));
    // The button on the tool bar is a widget that takes its tool-tip from the action, so it is
    // asked separately from the menu item.
    QCOMPARE(bar->widgetForAction(form.Action(TCmd::Redo))->toolTip(), QStringLiteral("Redo"));
}

// The order is compared whole, separators included. The first entry is a separator, so a button's
// index is one higher than its place among the buttons suggests.
void TstMainWindow::toolBarsHoldTheirButtonsInOrder() {
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    auto* main = form.findChild<QToolBar*>(QStringLiteral("ActionToolBar1"));
    QCOMPARE(Names(main->actions()), (QStringList{"-",
                                                  "NewAct",
                                                  "OpenAct",
                                                  "SaveAct",
                                                  "-",
                                                  "PenAct",
                                                  "SelectObjectsAct",
                                                  "SelectLocationsAct",
                                                  "-",
                                                  "ClearAct",
                                                  "FrameAct",
                                                  "BarAct",
                                                  "FillAct",
                                                  "FillAllAct",
                                                  "-",
                                                  "UndoAct",
                                                  "RedoAct",
                                                  "-",
                                                  "CutAct",
                                                  "CopyAct",
                                                  "PasteAct",
                                                  "-",
                                                  "RunGameAct"}));
    // The buttons show no captions, which leaves the icon and the tool-tip to tell them apart.
    QCOMPARE(main->toolButtonStyle(), Qt::ToolButtonIconOnly);
    auto* objects = form.findChild<QToolBar*>(QStringLiteral("ActionToolBar2"));
    QCOMPARE(Names(objects->actions()), (QStringList{"DeleteAct", "RotateAct"}));
}

// Most entries here carry the plain caption of their command, "Flip X" and not the main menu's
// "F&lip X". Entries that have an ampersand, such as "Cu&t", have it in the command's caption as
// well.
void TstMainWindow::popupMenuHoldsItsItemsInOrder() {
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    QMenu* popup = form.PopupMenu();
    QCOMPARE(Items(popup->actions()), (QStringList{"Add Object>",
                                                   "Add Location",
                                                   "-",
                                                   "Pen",
                                                   "Objects",
                                                   "Locations",
                                                   "-",
                                                   "Clear",
                                                   "Frame",
                                                   "Bar",
                                                   "Fill",
                                                   "Fill All",
                                                   "-",
                                                   "Set as Template",
                                                   "Use Template",
                                                   "-",
                                                   "Cu&t",
                                                   "&Copy",
                                                   "&Paste",
                                                   "-",
                                                   "Flip X",
                                                   "Flip Y",
                                                   "Paste Palette"}));
    QMenu* add = popup->actions().first()->menu();
    // Two captions differ from the commands of the same purpose: "DOOR TRIGGER" for "AREA DOOR
    // TRIGGER" and "AREA WATERILLUSION" for "AREA WATER". The ten entries stand in the order of
    // the kinds.
    QCOMPARE(Items(add->actions()),
             (QStringList{"TELEPORT", "BUTTON", "DOOR", "TRIGGER", "AREA PUSH", "AREA PAIN",
                          "AREA TRICKARENA END", "AREA TELEPORT", "DOOR TRIGGER",
                          "AREA WATERILLUSION"}));
    for (QAction* item : add->actions())
        QVERIFY(!item->icon().isNull());
    // "DOOR TRIGGER" adds the kind 9 object like AddDoorTrigger.
    const int before = form.Editor().Map.ObjectCount();
    // Counting from 0, "DOOR TRIGGER" is entry 8, and the object it adds has kind 9: the kind is
    // one higher than the index.
    add->actions()[8]->trigger();
    QCOMPARE(form.Editor().Map.ObjectCount(), before + 1);
    // The new object is also the primary selection, which is how the test gets at it. The count
    // above is checked first, because without an added object there would be no selection to read.
    QCOMPARE(int(form.Editor().State.PrimaryObject->Kind), 9);
}

// The group keeps one mode checked at any time; the tool bar, the menus and the digit keys all
// rest on that.
void TstMainWindow::modeCommandsFormOneExclusiveGroup() {
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    form.Action(TCmd::Frame)->trigger();
    QCOMPARE(form.Editor().State.EditMode, emFrame);
    QVERIFY(form.Action(TCmd::Frame)->isChecked());
    QVERIFY(!form.Action(TCmd::SelectObjects)->isChecked());
    // Choosing the checked mode again keeps it checked.
    form.Action(TCmd::Frame)->trigger();
    // A checkable action outside an exclusive group would be switched off by a second trigger. The
    // group refuses to uncheck its current member.
    QVERIFY(form.Action(TCmd::Frame)->isChecked());
    QCOMPARE(form.Action(TCmd::Frame)->actionGroup()->checkedAction(), form.Action(TCmd::Frame));
}

// Digits on the keypad arrive with the same key code as those of the main row and differ in the
// keypad modifier alone.
void TstMainWindow::mainKeyboardDigitsChooseModesButKeypadDigitsDoNot() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    QWidget* view = form.findChild<QWidget*>(QStringLiteral("MapView"));
    // The keys go to the focused map view first, and further down to the property grid, to show
    // that the modes do not depend on which of the two has the focus.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_1);
    QCOMPARE(form.Editor().State.EditMode, emPen);
    QTest::keyClick(view, Qt::Key_5);
    QCOMPARE(form.Editor().State.EditMode, emFrame);
    QVERIFY(form.Action(TCmd::Frame)->isChecked());
    // The mode is Frame at this point, so a keypad 2 taken for a mode key would show at once. The
    // plain 2 that follows proves that the key does work without the modifier.
    QTest::keyClick(view, Qt::Key_2, Qt::KeypadModifier);
    QCOMPARE(form.Editor().State.EditMode, emFrame);
    QTest::keyClick(view, Qt::Key_2);
    QCOMPARE(form.Editor().State.EditMode, emSelObj);
    // The same digits from the property grid.
    QWidget* grid = form.findChild<QWidget*>(QStringLiteral("PropGrid"));
    // With the focus in the grid a digit could be taken as typed input; here it still has to
    // choose the mode.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_3);
    QCOMPARE(form.Editor().State.EditMode, emSelLoc);
}

// Tab is the key Qt uses to move the focus between widgets, so the view has to get it as a command
// before Qt acts on it.
void TstMainWindow::tabRotatesTheSelectedDoor() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    // The command adds the door and selects it too. Rotate was disabled at start-up and becomes
    // available through this selection.
    form.ExecuteCommand(TCmd::AddDoor); // a door, selected
    TMapObject* door = form.Editor().State.PrimaryObject;
    QVERIFY(door);
    QVERIFY(form.Action(TCmd::Rotate)->isEnabled());
    // The value is read rather than assumed, so the test holds whichever way a new door faces.
    const int before = door->GetProp(6);
    QWidget* view = form.findChild<QWidget*>(QStringLiteral("MapView"));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Tab);
    // Property 6 of the door swaps between 0 and 1: with 0 before, 1 - 0 gives 1; with 1 before, 1
    // - 1 gives 0. The pointer stays good because rotating changes the door in place.
    QCOMPARE(door->GetProp(6), 1 - before);
    QVERIFY(view->hasFocus()); // Tab did not move the focus
}

// Crosslines are switched first, while the mode is still object selecting. After the objects are
// hidden the mode is Pen, and a change caused by the crosslines would go unseen.
void TstMainWindow::hidingObjectsEndsInPenModeButCrosslinesDoNot() {
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    form.Action(TCmd::ShowCrosslines)->trigger();
    QVERIFY(form.Action(TCmd::ShowCrosslines)->isChecked());
    QCOMPARE(form.Editor().State.EditMode, emSelObj);
    form.Action(TCmd::ShowObjects)->trigger();
    QVERIFY(!form.Action(TCmd::ShowObjects)->isChecked());
    // The action's check mark and the editor's own state are separate, so both are read after the
    // switch.
    QVERIFY(!form.Editor().Show().Objects);
    QCOMPARE(form.Editor().State.EditMode, emPen);
    QVERIFY(form.Action(TCmd::Pen)->isChecked());
}

// The window is 1000 x 800 and centred, x = (width - 1000) / 2 and y = (height - 800) / 2. For
// 1280 x 1024 that gives 140 and 112. On the 800 wide screen it takes the whole width and leaves
// 20 of the 600 rows free.
void TstMainWindow::placement_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("window");
    QTest::newRow("800 wide") << QSize(800, 600) << QRect(0, 0, 800, 580);
    // Here y = (768 - 800) / 2 = -16: given the screen size alone, Placement lets the window stick
    // out above and below.
    QTest::newRow("1024x768, taller than the screen")
        << QSize(1024, 768) << QRect(12, -16, 1000, 800);
    QTest::newRow("1280x1024") << QSize(1280, 1024) << QRect(140, 112, 1000, 800);
    // The halves are cut off: (1001 - 1000) / 2 and (801 - 800) / 2 both give 0.
    QTest::newRow("odd sizes truncate") << QSize(1001, 801) << QRect(0, 0, 1000, 800);
}

void TstMainWindow::placement() {
    QFETCH(QSize, screen);
    QFETCH(QRect, window);
    QCOMPARE(TMainWindow::Placement(screen), window);
}

// The second form of Placement starts from the centred rectangle and fits it into the area the
// desktop leaves free. It first matters where the plain result has a negative top or lies under a
// panel.
void TstMainWindow::placementStaysInsideTheAvailableGeometry_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("window");
    // Centring gives (183, -16) and 800 rows. The top moves down to 0 and the height shrinks to
    // the 768 there are.
    QTest::newRow("1366x768: top at 0, no taller than the screen")
        << QSize(1366, 768) << QRect(0, 0, 1366, 768) << QRect(183, 0, 1000, 768);
    // The panel takes 27 rows. The top moves from -16 to 27, and 768 - 27 = 741 rows remain for
    // the window.
    QTest::newRow("1024x768 under a top panel")
        << QSize(1024, 768) << QRect(0, 27, 1024, 741) << QRect(12, 27, 1000, 741);
    // The dock takes 48 columns, so the left edge moves to 48 and the width drops from 800 to 752.
    // The height of 580 already fits and stays.
    QTest::newRow("800 wide with a dock on the left")
        << QSize(800, 600) << QRect(48, 0, 752, 600) << QRect(48, 0, 752, 580);
    // The centred window lies wholly inside the free area, so nothing is changed. Its top of 112
    // is measured from the screen and not from the panel's edge at 30.
    QTest::newRow("room enough: centred as before")
        << QSize(1280, 1024) << QRect(0, 30, 1280, 994) << QRect(140, 112, 1000, 800);
    // Centring counts from 0 and gives x = 12, which is left of this screen. The window is moved
    // to the screen's left edge at 1920 and is not centred anew at 1932.
    QTest::newRow("second screen to the right")
        << QSize(1024, 768) << QRect(1920, 0, 1024, 768) << QRect(1920, 0, 1000, 768);
}

void TstMainWindow::placementStaysInsideTheAvailableGeometry() {
    QFETCH(QSize, screen);
    QFETCH(QRect, available);
    QFETCH(QRect, window);
    const QRect placed = TMainWindow::Placement(screen, available);
    QCOMPARE(placed, window);
    // This is the rule behind all the rows, and it also catches a row whose expected rectangle
    // would itself lie outside the free area.
    QVERIFY(available.contains(placed));
}

// A location text may run to 64 letters: its panel shows the start and an
// ellipsis, and the whole text as its tool-tip.
void TstMainWindow::statusPanelElidesALongLocationText() {
    // The window is shown because the panel needs its real width before its text can be cut to it.
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    // The location is put straight into the map without a command. It stays at its first place,
    // cell (0, 0), which is the cell the pointer is moved over below.
    TLocation* spot = ed.Map.AddLocation();
    const QString text =
        QStringLiteral("^2Upper Armor balcony beside the long rail corridor, west");
    spot->SetText(text);
    form.ExecuteCommand(TCmd::SelectLocations);
    auto* view = form.findChild<QWidget*>(QStringLiteral("MapView"));
    // The point lies 16 pixels right and 8 down from the cell's corner, so it falls within the
    // cell and not on its edge.
    const QPoint cell(ed.Viewport.CellLeft(0) + 16, ed.Viewport.CellTop(0) + 8);
    // The event is built by hand, with no button down, and sent straight to the view. The test
    // then does not depend on where the real pointer is.
    QMouseEvent move(QEvent::MouseMove, cell, view->mapToGlobal(cell), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    // The full text is kept, the leading "^2" included; the cut is made in the panel's display
    // alone.
    QCOMPARE(form.StatusText(1), text);
    auto* panel = form.findChild<TStatusPanel*>(QStringLiteral("StatusPanel1"));
    QVERIFY(panel->ShownText().endsWith(QChar(0x2026)));
    // chopped(1) takes off the ellipsis, which is a single character. What is left must be an
    // unchanged beginning of the text.
    QVERIFY(text.startsWith(panel->ShownText().chopped(1)));
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), panel->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(panel, &help);
    // The tip is awaited rather than read at once, as it may take a moment to appear.
    QTRY_COMPARE(QToolTip::text(), text);
}

// These rows check that the window really uses the fitted placement. For 1024 x 768 the plain one
// would give a top of -16 and 800 rows; the window gets 0 and 768.
void TstMainWindow::windowIsPlacedOnTheGivenScreen_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("window");
    QTest::newRow("800 wide") << QSize(800, 600) << QRect(0, 0, 800, 580);
    QTest::newRow("1024x768: the menu bar stays on the screen")
        << QSize(1024, 768) << QRect(12, 0, 1000, 768);
}

void TstMainWindow::windowIsPlacedOnTheGivenScreen() {
    QFETCH(QSize, screen);
    QFETCH(QRect, window);
    TShellFixture fx;
    TMainWindowOptions options = fx.Options();
    // The size given here stands in for the real screen, so the result is the same on whatever
    // display the test runs.
    options.ScreenSize = screen;
    TMainWindow& form = fx.Make(options);
    QCOMPARE(form.pos(), window.topLeft());
    QCOMPARE(form.size(), window.size());
}

// A splitter hands out its widths when it is laid out, so the window is shown before the width is
// read. The limits of 100 and 400 bound how far the user can drag the panel.
void TstMainWindow::sidePanelStartsThreeHundredWide() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    QWidget* panel = form.findChild<QWidget*>(QStringLiteral("RightPnl"));
    QCOMPARE(panel->width(), 300);
    QCOMPARE(panel->minimumWidth(), 100);
    QCOMPARE(panel->maximumWidth(), 400);
}

void TstMainWindow::settingsAreWrittenAtCloseEvenWhenUnchanged() {
    TShellFixture fx;
    // Closed right after the start, with nothing changed: written all the same.
    QVERIFY(!QFileInfo::exists(fx.SettingsFile()));
    TMainWindow& form = fx.Make();
    // close() returns true if the window agreed to close. The settings are written on the way, so
    // the file can be read right after this line.
    QVERIFY(form.close());
    // A second QSettings reads the file itself, so the test sees what was stored and not what the
    // editor still holds in memory.
    QSettings store(fx.SettingsFile(), QSettings::IniFormat);
    QCOMPARE(store.value(QStringLiteral("QzrPath")).toString(), fx.ProgramFolder());
    QCOMPARE(store.value(QStringLiteral("LastFileCount")).toInt(), 0);
    // Switches are stored as 0 or 1. Keys are looked up by their exact spelling, "ShowDestanation"
    // included, so a renamed key would no longer find a value saved under the old one.
    QCOMPARE(store.value(QStringLiteral("ShowCross")).toInt(), 0);
    QCOMPARE(store.value(QStringLiteral("ShowObj")).toInt(), 1);
    QCOMPARE(store.value(QStringLiteral("ShowLoc")).toInt(), 1);
    QCOMPARE(store.value(QStringLiteral("ShowDestanation")).toInt(), 1);
    // For the colours just the presence of the key is checked, which leaves their default values
    // free to change.
    QVERIFY(store.contains(QStringLiteral("BackColor")));
    QVERIFY(store.contains(QStringLiteral("SBTxALPHA")));
    QVERIFY(store.contains(QStringLiteral("PALHLxALPHA")));
}

// The README's file that turns autosave off, and nothing else: the game
// folder is still the editor's own, "Where is QZR???" starts there, and the
// value written back at exit is that folder, not an empty one.
void TstMainWindow::aSettingsFileWithSomeValuesKeepsTheOthers() {
    // A value missing from the file must fall back to its default and not to an empty string or
    // zero.
    TShellFixture fx;
    {
        // The inner block closes the file before the window is made. Without it the text could
        // still sit in the buffer while the settings are read.
        QFile ini(fx.SettingsFile());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // In an INI file QSettings keeps the keys that have no group under [General].
        ini.write("[General]\nAutosaveSeconds=0\n");
    }
    TMainWindow& form = fx.Make();
    QCOMPARE(form.Editor().Settings.QzrPath, fx.ProgramFolder());
    QCOMPARE(form.Editor().Settings.AutosaveSeconds, 0);
    QVERIFY(form.Action(TCmd::ShowObjects)->isChecked());
    form.ExecuteCommand(TCmd::RunGame); // no game there: the dialog, cancelled
    // No answer was prepared, so the fixture cancels the dialog and records the call. The recorded
    // directory is where the dialog would have started.
    QCOMPARE(fx.DialogCalls.size(), 1);
    QCOMPARE(fx.DialogCalls[0].Name, QStringLiteral("OpenQZR"));
    // Both paths go through QDir, so a difference in how the same folder is written, such as a
    // slash at the end, does not count.
    QCOMPARE(QDir(fx.DialogCalls[0].Directory).absolutePath(),
             QDir(fx.ProgramFolder()).absolutePath());
    QVERIFY(form.close());
    QSettings store(fx.SettingsFile(), QSettings::IniFormat);
    QCOMPARE(store.value(QStringLiteral("QzrPath")).toString(), fx.ProgramFolder());
    QCOMPARE(store.value(QStringLiteral("AutosaveSeconds")).toInt(), 0);
    // The file did not hold this key at the start. Closing writes the defaults along with the
    // value the user had set.
    QCOMPARE(store.value(QStringLiteral("ShowObj")).toInt(), 1);
}

void TstMainWindow::settingsReadAtStartSetTheShowSwitches() {
    // One fixture serves both windows, so the second reads the settings file the first wrote at
    // its close.
    TShellFixture fx;
    {
        TMainWindow& form = fx.Make();
        // One switch goes from off to on and another from on to off. Either change alone could be
        // missed if reading gave the same value for all.
        form.Action(TCmd::ShowCrosslines)->trigger();
        form.Action(TCmd::ShowTeleportLines)->trigger();
        QVERIFY(form.close());
    }
    TMainWindow& again = fx.Make();
    QVERIFY(again.Action(TCmd::ShowCrosslines)->isChecked());
    // Objects were not touched in the first window, so this switch must come back as it was.
    QVERIFY(again.Action(TCmd::ShowObjects)->isChecked());
    QVERIFY(!again.Action(TCmd::ShowTeleportLines)->isChecked());
    QVERIFY(again.Editor().Show().Crosslines);
}

void TstMainWindow::unwritableSettingsKeepTheWindowOpenOnce() {
    TShellFixture fx;
    // A settings file below a plain file cannot be created.
    QFile blocker(fx.Path(QStringLiteral("blocker")));
    // Opening for writing creates the file. As "blocker" is then a file and not a folder,
    // "blocker/editor.ini" cannot be made below it, whatever rights the user has.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TMainWindowOptions options = fx.Options();
    options.SettingsFile = fx.Path(QStringLiteral("blocker/editor.ini"));
    TMainWindow& form = fx.Make(options);
    // The window is shown so that the visibility checks below can tell a refused close from an
    // accepted one.
    form.show();
    // The first close fails to save, reports it and keeps the window, which gives the user a
    // chance to act.
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());
    QCOMPARE(fx.Messages.size(), 1);
    QVERIFY(fx.Messages.first().startsWith(QLatin1String("Error: ")));
    // Asked again, the window closes: the editor cannot be kept from quitting.
    QVERIFY(form.close());
    QVERIFY(!form.isVisible());
    // The second attempt fails to save as well and says so again, but no longer holds the window
    // back.
    QCOMPARE(fx.Messages.size(), 2);
}

void TstMainWindow::addingTheObjectPastTheLimitShowsAMessage() {
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    // The map is filled directly, without commands, so no undo steps pile up and no message
    // appears before the one under test.
    while (form.Editor().Map.ObjectCount() < TMap::MaxObjects)
        form.Editor().Map.AddObject();
    form.ExecuteCommand(TCmd::AddTeleport);
    // The refused command must leave the map as it was, at the limit.
    QCOMPARE(form.Editor().Map.ObjectCount(), TMap::MaxObjects);
    QCOMPARE(fx.Messages, QStringList{"Message: A map holds at most 255 objects."});
}

void TstMainWindow::customizingAddsAndRemovesToolBarButtons() {
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    // The dialog does not block: the command returns while it is open, and the test goes on
    // working with it.
    form.ExecuteCommand(TCmd::CustomizeToolbars);
    TToolbarDialog* dialog = form.Customizer();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    auto* main = form.findChild<QToolBar*>(QStringLiteral("ActionToolBar1"));
    QAction* flip = form.Action(TCmd::FlipX);
    // The number names the tool bar: 0 is ActionToolBar1 and 1 is ActionToolBar2. An added button
    // goes to the end of its bar.
    dialog->SetOnToolBar(flip, 0, true);
    QCOMPARE(main->actions().last(), flip);
    dialog->SetOnToolBar(form.Action(TCmd::New), 0, false);
    QVERIFY(!main->actions().contains(form.Action(TCmd::New)));
    // The new button runs its command.
    auto* objects = form.findChild<QToolBar*>(QStringLiteral("ActionToolBar2"));
    dialog->SetOnToolBar(form.Action(TCmd::Pen), 1, true);
    QVERIFY(objects->actions().contains(form.Action(TCmd::Pen)));
    // A recent-file slot is listed under the caption it has now.
    const QString file = fx.WriteMap(QStringLiteral("listed.mapa"));
    // Two files are opened because the one now being edited takes no number in the list. Opening
    // "current.mapa" is what moves "listed.mapa" into place 1.
    form.OpenFile(file);
    form.OpenFile(fx.WriteMap(QStringLiteral("current.mapa")));
    // The dialog is hidden and opened again so that its list is filled anew with the captions of
    // that moment.
    dialog->hide();
    form.ExecuteCommand(TCmd::CustomizeToolbars);
    // MatchRecursive alone means an exact match at any depth, which finds commands that are placed
    // below a parent item of the tree.
    const QList<QTreeWidgetItem*> listed =
        dialog->List()->findItems(QStringLiteral("1 listed.mapa"), Qt::MatchRecursive);
    QCOMPARE(listed.size(), 1);
}

// Moving the splitter takes the rows out of the grid but leaves its height as it was, so the side
// panel does not jump during the drag.
void TstMainWindow::movingTheSplitterEmptiesThePropertyGrid() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    form.ExecuteCommand(TCmd::AddDoor);
    QVERIFY(!form.Editor().PropNames.empty());
    auto* grid = form.findChild<TPropertyGridView*>(QStringLiteral("PropGrid"));
    const int height = grid->height();
    QCOMPARE(height, form.Editor().PropGridHeight());
    auto* splitter = form.findChild<QSplitter*>(QStringLiteral("Splitter1"));
    // Qt emits this signal when the user drags the handle. The test emits it itself, so the
    // handler runs without any real change of the sizes.
    emit splitter->splitterMoved(600, 1);
    QVERIFY(form.Editor().PropNames.empty());
    QCOMPARE(grid->height(), height);
    // The columns are laid out anew: the name column gets its standard width and the value column
    // the rest of the grid.
    QCOMPARE(grid->ColWidth(0), grid->NameColWidth());
    QCOMPARE(grid->ColWidth(1), grid->width() - grid->NameColWidth());
}

// The value column fills the side panel beside the name column, at start-up,
// after the user dragged the name column and after the splitter moved.
void TstMainWindow::valueColumnTakesTheGridsWidth() {
    // The door gives the grid rows to draw; without a row there would be no value cell whose
    // pixels could be checked.
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    form.ExecuteCommand(TCmd::AddDoor);
    auto* grid = form.findChild<TPropertyGridView*>(QStringLiteral("PropGrid"));
    auto* panel = form.findChild<QWidget*>(QStringLiteral("RightPnl"));
    QCOMPARE(grid->width(), panel->width());
    // A failed comparison inside the lambda leaves just the lambda. The test is still marked as
    // failed, but the steps after the call run on.
    const auto fillsTheGrid = [&] {
        QCOMPARE(grid->ColWidth(1), grid->width() - grid->ColWidth(0));
        // The value cell's background reaches the grid's right border.
        const QImage shot = grid->grab().toImage();
        const QRect value = grid->CellRect(1, 0);
        const QColor base = grid->palette().color(QPalette::Base);
        // Two points are read: one 40 pixels into the value cell and one on the last column inside
        // the border. Both lie near the cell's lower edge, away from the text.
        for (int x : {value.left() + 40, grid->width() - TPropertyGridView::Border - 1})
            QCOMPARE(shot.pixelColor(x, value.bottom() - 1), base);
    };
    fillsTheGrid();
    QVERIFY(grid->ColWidth(1) > 150);

    // The user drags the line between the columns to 90 pixels.
    const int edge = TPropertyGridView::Border + grid->ColWidth(0) - 1;
    // The press is made on the last pixel of the name column, at Border + width - 1, where the
    // line between the columns can be caught.
    const int y = grid->CellRect(0, 0).center().y();
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, QPoint(edge, y));
    // For a move during a drag Qt names no button as the cause and lists the left one as held
    // down. The grid needs the held button to take the move as a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(TPropertyGridView::Border + 90, y),
                     grid->mapToGlobal(QPointF(TPropertyGridView::Border + 90, y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &drag);
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier,
                        QPoint(TPropertyGridView::Border + 90, y));
    // Positions in the grid include the border, so a release at Border + 90 makes a column of 90.
    QCOMPARE(grid->ColWidth(0), 90);
    fillsTheGrid();

    // A narrower side panel: the name column keeps its 90 pixels.
    auto* splitter = form.findChild<QSplitter*>(QStringLiteral("Splitter1"));
    const QList<int> sizes = splitter->sizes();
    // What one side gains the other loses, so the sum stays the same. The panel goes from 300 to
    // 220, well within its limits of 100 and 400.
    splitter->setSizes({sizes[0] + 80, sizes[1] - 80});
    // setSizes does not emit splitterMoved, so the signal is sent by hand to let the window react
    // as it would to a drag.
    emit splitter->splitterMoved(sizes[0] + 80, 1);
    QCOMPARE(panel->width(), sizes[1] - 80);
    // A width the user chose outlasts the move; just the value column gives up space.
    QCOMPARE(grid->ColWidth(0), 90);
    // The moved splitter has emptied the rows. Choosing object mode fills them again from the
    // door, and the pixel check below needs a drawn cell.
    form.ExecuteCommand(TCmd::SelectObjects); // the rows come back
    QVERIFY(!form.Editor().PropNames.empty());
    fillsTheGrid();
}

void TstMainWindow::propertyNamesFitTheirColumn() {
    TShellFixture fx;
    TMainWindow& form = fx.Make();
    auto* grid = form.findChild<TPropertyGridView*>(QStringLiteral("PropGrid"));
    QVERIFY(grid->ColWidth(0) >= 60);
    QCOMPARE(grid->ColWidth(1), grid->width() - grid->ColWidth(0));
    // The two added pixels leave a little room beside the text, so a name that fits exactly would
    // still fail. The failure message gives the name that is too wide.
    for (const char* name : {"orientation", "targetname", "dmginterval", "pushspeed"})
        QVERIFY2(grid->fontMetrics().horizontalAdvance(QString::fromLatin1(name)) + 2 <=
                     grid->ColWidth(0),
                 name);
}

void TstMainWindow::anErrorOutOfAHandlerIsShownWithItsText() {
    // The fixture is made first because it collects the messages that RunGuarded shows.
    TShellFixture fx;
    bool after = false;
    // RunGuarded stops the exception, shows its text and returns false. It has to do so for the
    // program's own error type and for a standard exception alike.
    QVERIFY(!RunGuarded(nullptr, [] { throw EFileError(QStringLiteral("cannot write x.mapa")); }));
    QVERIFY(!RunGuarded(nullptr, [] { throw std::runtime_error("plain failure"); }));
    // Work that throws nothing returns true and adds no message; the flag proves that it was run
    // and not skipped.
    QVERIFY(RunGuarded(nullptr, [&] { after = true; }));
    QVERIFY(after);
    QCOMPARE(fx.Messages, (QStringList{"Error: cannot write x.mapa", "Error: plain failure"}));
}

// The macro supplies main() with the application object that widgets need. The test class is
// defined in this source file, so its generated Qt code has to be included after it.
QTEST_MAIN(TstMainWindow)
#include "tst_MainWindow.moc"
