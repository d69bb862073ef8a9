// TMainWindow: the editor's main window. It lays out the map view, the side
// panel with the brush picker and the property grid, the menus, tool bars
// and status bar; it turns the widgets' events into calls of the editing
// engine and carries out the commands that need the window: the file
// commands, the dialogs and starting the game.
#pragma once

#include "Editor.h"
#include "FileStamp.h"
#include "MapChecker.h"
#include "MapRenderer.h"

#include <QMainWindow>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QDockWidget;
class QFileDialog;
class QLabel;
class QMenu;
class QMenuBar;
class QMessageBox;
class QScrollArea;
class QSettings;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolBar;
namespace kestrel {

class TAutosaver;
class TBrickPicker;
class TCommandSearch;
class TShortcutsDialog;
class TFindObjectsWindow;
class TReplaceBricksWindow;
class THistoryView;
class TToolbarDialog;
class TMapPaletteDialog;
class TMapProblemsWindow;
class TMapPropertiesDialog;
class TMapStatisticsWindow;
class TMirrorMapDialog;
class TMapView;
class TGoToCellDialog;
class TObjectListWindow;
class TOverviewWindow;
class TPropertyValueDialog;
class TPropertyGridView;
class TTriggerTargetDialog;
struct TRecoveryCopy;
enum class TSaveAnswer;
class TStartPreparation;

// What the window takes from its surroundings; tests give their own.
struct TMainWindowOptions {
    // The editor's own folder with a trailing '/'; empty: the program's.
    QString ProgramFolder;
    // An INI file for the settings; empty: the user's store.
    QString SettingsFile;
    // The command line without the program name; unset: the program's own.
    std::optional<QStringList> Arguments;
    // The screen the window is placed on; empty: the primary screen.
    QSize ScreenSize;
    // The part of that screen windows may use (without panels and docks);
    // empty: the whole given screen, or the primary screen's.
    QRect AvailableGeometry;
    // Where recovery copies go; empty: the application's data location.
    QString RecoveryFolder;
    // Not owned: what the program's start made beforehand (the renderer,
    // the command line's map); none: the window makes everything itself.
    TStartPreparation* Prepared = nullptr;
};

class TMainWindow : public QMainWindow, public TEditorHost {
    Q_OBJECT
public:
    explicit TMainWindow(const TMainWindowOptions& options = {});
    ~TMainWindow() override;

    TEditor& Editor() { return *FEditor; }
    TMapRenderer& Renderer() { return *FRenderer; }

    // The four dialogs, created hidden once (start-up step 4).
    void CreateDialogs();

    // The window's position and size on a screen of the given size, kept
    // inside the screen's available part when one is given.
    static QRect Placement(const QSize& screen, const QRect& available = {});

    // ---- Commands ---------------------------------------------------------
    QAction* Action(TCmd cmd) const { return FActions[size_t(cmd)]; }
    // Every action of the command table, in its order.
    QList<QAction*> Actions() const;
    // Runs a command as a menu item would; errors go to the error box.
    bool ExecuteCommand(TCmd cmd);
    // The QActions follow the engine's enabled and checked states.
    void SyncActions();
    QMenu* PopupMenu() const { return MapPopupMenu; }

    // ---- Window operations --------------------------------------------------
    void RefreshAll();
    void UpdateCaption();
    void UpdateViewport();
    void UpdateRecentMenu();
    QString StatusText(int panel) const;
    // "Show > History": the dock with the history's steps, shown or hidden;
    // it is made the first time it shows.
    void ShowHistory(bool shown);
    // Null until the dock first shows.
    THistoryView* HistoryView() const { return HistoryList; }

    // ---- File commands ------------------------------------------------------
    void NewMap();
    void OpenWithDialog();
    void PrepareOpenDialog();
    // Opens the file the Open dialog holds.
    void OpenChosenFile();
    // Opens a file as if it had been chosen in the Open dialog.
    void OpenFile(const QString& fileName);
    void SaveMap();
    void SaveMapAs();
    void PrepareSaveAsDialog();
    void SaveMapTo(const QString& fileName);
    void OpenRecentFile(int tag);
    void RunGame();
    void EditMapPalette();
    void EditMapProperties();
    void CustomizeToolbars();
    // The zoom commands, around the view's centre.
    void ZoomCommand(TCmd cmd);
    // Changes the zoom level keeping the map under view point `at` in place.
    void ZoomAround(int level, const QPoint& at);

    // The map differs from what was last opened, saved or made new.
    bool IsModified() const;
    TAutosaver& Autosaver() { return *FAutosaver; }
    bool IsNew() const { return FIsNew; }
    bool FromDemo() const { return FFromDemo; }
    const QString& OpenFileName() const { return FOpenFileName; }
    const QString& SaveAsFileName() const { return FSaveAsFileName; }
    // The file dialogs, made when first needed.
    QFileDialog* OpenDialog();
    QFileDialog* SaveAsDialog();
    QFileDialog* FindGameDialog();
    // The folder the Open dialog shows now (or will start in).
    QString OpenDialogFolder() const;
    TToolbarDialog* Customizer() const { return FToolbarDialog; }

    // ---- Finding commands (HelpCommands.cpp) ------------------------------
    // "Find Command...": the search field over every command.
    void FindCommand();
    // "Keyboard Shortcuts": the table of every shortcut.
    void ShowKeyboardShortcuts();
    TCommandSearch* CommandSearch() const { return FCommandSearch; }
    TShortcutsDialog* ShortcutsDialog() const { return FShortcutsDialog; }

    // ---- Map checker (MapCheckCommands.cpp) -------------------------------
    // "Check Map": the "Map Problems" window, shown and filled.
    void ShowMapProblems();
    // While the window is shown its rows follow the map.
    void UpdateProblems();
    // Centres the view on the problem's cell and selects its object or
    // location in the matching mode.
    void ShowProblem(const TMapProblem& problem);
    TMapProblemsWindow* ProblemsWindow() const { return FProblemsWindow; }
    // Before the game starts: with errors in the map (the document, or the
    // copy the game gets), asks whether to start anyway ("Show Problems"
    // opens the window instead). True: start.
    bool AskAboutMapErrors(const TMap& map);
    // ---- Comparison with another map (CompareCommands.cpp) ----------------
    // "Compare With…": a map chosen in its dialog is compared with the open
    // one, and the view outlines what differs.
    void CompareWithMap();
    QFileDialog* CompareDialog();
    // ---- Team maps (TeamMapCommands.cpp) ----------------------------------
    // "Mirror Map…": the dialog, then the edit.
    void MirrorMapCommand();
    // "Statistics": the window, shown and filled.
    void ShowStatistics();
    // While the window is shown its figures follow the map.
    void UpdateStatistics();
    TMapStatisticsWindow* StatisticsWindow() const { return FStatisticsWindow; }
    TMirrorMapDialog* MirrorMapDialog() const { return FMirrorMapDialog; }
    // ---- Live checking (LiveCheck.cpp) -------------------------------------
    // The status bar's problems panel: the live checker's counts; a click
    // opens "Map Problems".
    QString ProblemsStatusText() const;
    // The fix a row of "Map Problems" offers, as one recorded edit.
    void FixProblem(const TMapProblem& problem);

    // ---- Play from here (RunFromHere.cpp) ---------------------------------
    // The game on a copy of the map as shown, starting at the cell under the
    // mouse; the document, its file and its history are left as they are.
    void RunGameFromHere();
    // The copies written for the game, removed when the editor exits.
    const QStringList& PlayCopies() const { return FPlayCopies; }

    // Shows a question box until it is answered; the default is exec().
    std::function<void(QMessageBox&)> ShowQuestion;

    // Shows a file dialog and returns the chosen file, empty on Cancel.
    std::function<QString(QFileDialog&)> ChooseFile;
    // The folder of the game ("QzrPath"), which it is started in.
    QString GameFolder() const;
    // Starts a program without waiting; the default is QProcess::startDetached
    // in GameFolder().
    std::function<bool(const QString&, const QStringList&)> StartProgram;
    // Runs once after the map view's first paint.
    std::function<void()> FirstPaint;

    // ---- Find and replace (FindReplaceCommands.cpp) -------------------------
    // "Replace…": the "Replace" window, shown with its search started.
    void ShowReplaceWindow();
    // "Find Objects…": the "Find Objects" window.
    void ShowFindObjectsWindow();
    TReplaceBricksWindow* ReplaceWindow() const { return FReplaceWindow; }
    TFindObjectsWindow* FindObjectsWindow() const { return FFindObjectsWindow; }
    TBrickPicker* BrushPicker() const { return Picker; }

    // ---- Links, the objects list and the overview (LinkCommands.cpp) --------
    // "Go to Cell…": the dialog, then the view centred on the cell chosen.
    void GoToCellCommand();
    // "Objects" and "Overview": the windows, made when first shown.
    void ShowObjectList();
    void ShowOverview();
    TObjectListWindow* ObjectListWindow() const { return FObjectListWindow; }
    TOverviewWindow* OverviewWindow() const { return FOverviewWindow; }
    TGoToCellDialog* GoToCellDialog() const { return FGoToCellDialog; }

    // ---- TEditorHost ------------------------------------------------------
    void SetCursorShape(TCursorShape shape) override;
    bool EditObjectProp(TMapObject& object, int prop) override;
    bool EditLocationProp(TLocation& location, int row) override;
    void EditTriggerTarget(const std::vector<TMapObject*>& selection) override;
    int PickerScrollPosition() const override;
    int PickerViewHeight() const override;
    void SetPickerScrollPosition(int position) override;
    void PickerHeightChanged(int height) override;
    void ObjectLimitReached() override;
    void RunWindowCommand(TCmd cmd) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // MainWindow.cpp
    void BuildLayout();
    void BuildStatusBar();
    void AttachSidePanel();
    void BuildHistoryDock();
    void HistoryStepChosen(int index);
    void StartUp();
    void SetInitialFolders();
    void OpenCommandLineFile();
    void PlaceWindow();
    // The part of the screen the window may use; `screen` gets its size.
    QRect AvailableGeometry(QSize* screen) const;
    void KeepFrameOnScreen(int triesLeft);
    void SplitterMoved();
    void PickerAreaResized();
    // The side panel, status bar, commands and problems follow the engine.
    void EditorChanged(TChanges what);
    void PaintPicker();
    void StatusBarChanged();
    void PropGridChanged();
    void ActionStatesChanged();
    bool KeyPreview(QKeyEvent* event);
    std::unique_ptr<QSettings> OpenSettingsStore() const;
    bool SaveSettingsOnClose();

    // MainActions.cpp
    void CreateActions();
    void BuildMainMenu();
    void BuildToolBars();
    void BuildPopupMenu();
    void AddMenuItem(QMenu* menu, TCmd cmd, const QString& caption);

    // UnsavedChanges.cpp
    bool MayDiscardChanges();
    bool SaveBeforeRunning();
    using TAskSave = TSaveAnswer (*)(QWidget*, const QString&);
    bool MayGoOnWithChanges(const QString& question, TAskSave ask);
    // How the caption and the questions name the map: its file's name, "the
    // new map", or "the map from" and the demo's name.
    QString DocumentName() const;
    void MarkSaved();
    // The file Save writes to: empty for a new map or one from a demo.
    QString CurrentMapPath() const;
    // The recovery note follows the modified state (UpdateCaption).
    void NoteModifiedState();
    // Before a save over the current file: false when the file changed on
    // disk since it was opened or saved and the user would not overwrite it
    // (Save As was chosen instead, or Cancel).
    bool MayOverwrite(const QString& fileName);
    // Before a file opens: false when another editor holds it with unsaved
    // changes and the user would not open it.
    bool MayOpenHeldFile(const QString& fileName);
    void EndEditing();
    void OpenDroppedFile(const QString& fileName);
    void StartAutosave();
    void AutosaveTick();
    // How the last recovery copy or note went: the status bar says why it
    // failed, once a run and cause a message box too; a success clears it.
    void AutosaveReported(const QString& failure);
    void ShowAutosaveFailure(const QString& text);
    bool InGesture() const;
    void OfferRecoveryCopies();
    void RestoreCopy(TRecoveryCopy& copy);

    // ViewZoom.cpp
    void BuildZoomStatus();
    void UpdateZoomStatus();

    // LiveCheck.cpp
    void BuildProblemsStatus();
    void ProblemsChanged();

    // RunFromHere.cpp
    void RemovePlayCopies();

    // FileCommands.cpp
    // Open and Save As start in `folder`: the game's maps folder, or where
    // the current map's file (or demo) is, or the last file opened or saved;
    // Save As in the home folder when there is none.
    // The game program, asked for when it is not where the settings say;
    // empty when the user cancels.
    QString FindGameOrAsk();
    // Starts it with "map" and the map's name; says why when it cannot.
    void StartGameWithMap(const QString& program, const QString& mapName);
    void SetDialogFolders(const QString& folder);
    static QString SaveAsFolder(const QString& folder);
    // LoadMapFile, or the map the start read already.
    int LoadMap(TMap& map, const QString& fileName);
    void RebuildCustomBricks();
    // The renderer's tiles of the map's palette (after Undo, Redo).
    void CustomBricksChanged();
    void MarkModeChecked(TCmd modeCommand);

    // LinkCommands.cpp
    void OverviewPicturesChanged(const QList<QImage>& customTiles);

    TMainWindowOptions FOptions;
    std::unique_ptr<TEditor> FEditor;
    TChangeSignal::TSubscription FEditorChanges;
    // Taken from the start's preparation when it made one.
    std::unique_ptr<TMapRenderer> FRenderer;

    bool FIsNew = true;
    bool FFromDemo = false;
    QString FOpenFileName;
    QString FSaveAsFileName;
    // The demo the map was taken from, while FFromDemo.
    QString FDemoFileName;
    // The current file as it was last opened or saved here.
    TFileStamp FDiskStamp;
    bool FEmptyingGrid = false;
    bool FSidePanelPlaced = false;
    // The start is over: the map's state is known, autosave runs.
    bool FStartedUp = false;
    // The settings could not be written at the last close.
    bool FCloseRefused = false;
    std::unique_ptr<TAutosaver> FAutosaver;
    // The autosave failures already shown in a box this run.
    QSet<QString> FAutosaveFailuresShown;

    // Widgets, named as the window's components.
    QMenuBar* MainMenu = nullptr;
    QToolBar* MainToolBar = nullptr;
    TMapView* MapView = nullptr;
    QSplitter* Splitter = nullptr;
    QWidget* SidePanel = nullptr;
    QWidget* BrushPanel = nullptr;
    QLabel* BrushLabel = nullptr;
    QScrollArea* PickerScroll = nullptr;
    TBrickPicker* Picker = nullptr;
    QWidget* LogoPanel = nullptr;
    QLabel* LogoImage = nullptr;
    QToolBar* ModeToolBar = nullptr;
    TPropertyGridView* PropGrid = nullptr;
    QStatusBar* StatusBar = nullptr;
    std::array<QLabel*, 6> StatusPanels{};
    QLabel* StatusZoom = nullptr;     // the zoom level, a panel of its own
    QLabel* StatusProblems = nullptr; // the live checker's counts, a panel of its own
    QLabel* AutosaveStatus = nullptr; // shown while autosave fails
    QDockWidget* HistoryDock = nullptr;
    THistoryView* HistoryList = nullptr;
    QTimer* AutoScrollTimer = nullptr;
    QTimer* AutosaveTimer = nullptr;
    QMenu* MapPopupMenu = nullptr;

    std::array<QAction*, CommandCount> FActions{};
    QActionGroup* FModeGroup = nullptr;
    QActionGroup* FMirrorModeGroup = nullptr;
    QActionGroup* FSymmetryGroup = nullptr;
    // Menu items whose caption differs from their action's: they mirror it.
    std::vector<std::pair<QAction*, TCmd>> FMirrors;

    QFileDialog* FOpenDialog = nullptr;
    QFileDialog* FSaveAsDialog = nullptr;
    QFileDialog* FFindGameDialog = nullptr;
    QFileDialog* FCompareDialog = nullptr;
    QString FDialogFolder; // where the Open and Save As dialogs start
    TToolbarDialog* FToolbarDialog = nullptr;
    TMapProblemsWindow* FProblemsWindow = nullptr;
    TCommandSearch* FCommandSearch = nullptr;
    TShortcutsDialog* FShortcutsDialog = nullptr;
    TMapPropertiesDialog* FMapPropertiesDialog = nullptr;
    TMapPaletteDialog* FMapPaletteDialog = nullptr;
    TPropertyValueDialog* FPropertyValueDialog = nullptr;
    TTriggerTargetDialog* FTriggerTargetDialog = nullptr;
    TReplaceBricksWindow* FReplaceWindow = nullptr;
    TFindObjectsWindow* FFindObjectsWindow = nullptr;
    TMapStatisticsWindow* FStatisticsWindow = nullptr;
    TMirrorMapDialog* FMirrorMapDialog = nullptr;
    QStringList FPlayCopies;
    TGoToCellDialog* FGoToCellDialog = nullptr;
    TObjectListWindow* FObjectListWindow = nullptr;
    TOverviewWindow* FOverviewWindow = nullptr;
};

} // namespace kestrel
