// The main window: layout, start-up, the engine's host calls, keys, close.
#include "MainWindow.h"

#include "Autosaver.h"
#include "BrickPicker.h"
#include "CommandSearch.h"
#include "FindObjectsWindow.h"
#include "GameLauncher.h"
#include "GoToCellDialog.h"
#include "HistoryView.h"
#include "ImageStrips.h"
#include "KestrelMessage.h"
#include "MapPaletteDialog.h"
#include "MapPropertiesDialog.h"
#include "MapView.h"
#include "ObjectListWindow.h"
#include "OverviewWindow.h"
#include "PropertyGridView.h"
#include "PropertyValueDialog.h"
#include "ReplaceBricksWindow.h"
#include "StartPreparation.h"
#include "StatusPanel.h"
#include "ToolbarDialog.h"
#include "TriggerTargetDialog.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrel {

namespace {

constexpr int SidePanelWidth = 300;
constexpr std::array<int, 6> StatusWidths{100, 100, 300, 50, 70, 70};
const char* const StatusInitial[6] = {"Mode", "Locations", "", "...", "SelX_Y", "X_Y"};

QString DefaultProgramFolder() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

// Key codes as the engine knows them.
int KeyCodeOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Left:
        return vkLeft;
    case Qt::Key_Up:
        return vkUp;
    case Qt::Key_Right:
        return vkRight;
    case Qt::Key_Down:
        return vkDown;
    case Qt::Key_Space:
        return vkSpace;
    default:
        return qtKey & 0xFFFF;
    }
}

TShiftState ShiftOfKeys(Qt::KeyboardModifiers modifiers) {
    return TMapView::ShiftOf(Qt::NoButton, modifiers);
}

// Text fields of the dialogs keep their keys.
bool IsDialogTextField(const QWidget* w) {
    const bool text = qobject_cast<const QLineEdit*>(w) ||
                      qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w);
    return text && qobject_cast<const QDialog*>(w->window());
}

} // namespace

TMainWindow::TMainWindow(const TMainWindowOptions& options) : FOptions(options) {
    if (FOptions.ProgramFolder.isEmpty())
        FOptions.ProgramFolder = DefaultProgramFolder();
    setObjectName(QStringLiteral("MainForm"));
    ChooseFile = [](QFileDialog& dialog) {
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    // The game runs in its own folder, where it finds its files, whatever
    // the editor's working folder is.
    StartProgram = [this](const QString& program, const QStringList& arguments) {
        return StartDetachedIn(GameFolder(), program, arguments);
    };
    ShowQuestion = [](QMessageBox& box) { box.exec(); };

    FEditor = std::make_unique<TEditor>(*this);
    FEditorChanges = FEditor->Changed.Subscribe([this](TChanges what) { EditorChanged(what); });
    FEditor->Settings = TSettings::Initial(FOptions.ProgramFolder);
    FAutosaver = std::make_unique<TAutosaver>(
        FOptions.RecoveryFolder.isEmpty() ? TAutosaver::DefaultFolder() : FOptions.RecoveryFolder);
    FAutosaver->SetReport(this, [this](const QString& failure) { AutosaveReported(failure); });
    BuildLayout();
    CreateActions();
    BuildMainMenu();
    BuildToolBars();
    BuildPopupMenu();
    // What is sized by its text comes last: by then the font helper (see
    // main.cpp) has listed and matched the fonts for every thread.
    AttachSidePanel();
    BuildStatusBar();
    FRenderer->MeasureText();
    setAcceptDrops(true);
    qApp->installEventFilter(this);
    RunGuarded(this, [this] { StartUp(); });
    AutoScrollTimer->start();
}

TMainWindow::~TMainWindow() {
    qApp->removeEventFilter(this);
    // Hidden as the window goes, the dock would tell an engine already gone.
    if (HistoryDock)
        disconnect(HistoryDock, nullptr, this, nullptr);
    AutoScrollTimer->stop();
    AutosaveTimer->stop();
    RemovePlayCopies();
    // The views and the find windows refer to the engine: take them down
    // first.
    delete FReplaceWindow;
    delete FFindObjectsWindow;
    delete FObjectListWindow;
    delete FOverviewWindow;
    delete takeCentralWidget();
}

void TMainWindow::BuildLayout() {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("ActionMainMenuBar1"));
    setMenuBar(MainMenu);

    MainToolBar = new QToolBar(QStringLiteral("Main Bar"), this);
    MainToolBar->setObjectName(QStringLiteral("ActionToolBar1"));
    MainToolBar->setMovable(false);
    MainToolBar->setFloatable(false);
    MainToolBar->setIconSize(QSize(16, 16));
    MainToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    MainToolBar->setFixedHeight(26);
    addToolBar(Qt::TopToolBarArea, MainToolBar);
    // The prepared renderer measures its text once the widgets are made.
    if (FOptions.Prepared)
        FRenderer = FOptions.Prepared->TakeRenderer();
    if (!FRenderer)
        FRenderer = std::make_unique<TMapRenderer>(TMapRenderer::TWithoutText{});

    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter1"));
    Splitter->setHandleWidth(4);
    Splitter->setOpaqueResize(false); // a line follows the drag
    Splitter->setChildrenCollapsible(false);
    setCentralWidget(Splitter);

    MapView = new TMapView(*FEditor, *FRenderer, Splitter);
    MapView->PopupRequested = [this](const QPoint& at) { MapPopupMenu->popup(at); };
    MapView->Resized = [this] { RunGuarded(this, [this] { UpdateViewport(); }); };
    MapView->ZoomWheel = [this](int steps, const QPoint& at) {
        ZoomAround(TViewport::ZoomStep(FEditor->Viewport.Zoom, steps), at);
    };
    MapView->FirstPaint = [this] {
        if (FirstPaint)
            FirstPaint();
    };
    Splitter->addWidget(MapView);

    // Put in the splitter by AttachSidePanel, once the commands are made:
    // the splitter measures what it holds, texts included.
    SidePanel = new QWidget(this);
    SidePanel->setObjectName(QStringLiteral("RightPnl"));
    SidePanel->setMinimumWidth(100);
    SidePanel->setMaximumWidth(400);
    auto* right = new QVBoxLayout(SidePanel);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);

    BrushPanel = new QWidget(SidePanel);
    BrushPanel->setObjectName(QStringLiteral("BrickPnl"));
    auto* brick = new QVBoxLayout(BrushPanel);
    brick->setContentsMargins(0, 0, 0, 0);
    brick->setSpacing(0);
    BrushLabel = new QLabel(QStringLiteral("Brush"), BrushPanel);
    BrushLabel->setObjectName(QStringLiteral("BrickLbl"));
    QPalette labelPalette = BrushLabel->palette();
    labelPalette.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    BrushLabel->setPalette(labelPalette);
    BrushLabel->setContentsMargins(2, 2, 2, 2);
    PickerScroll = new QScrollArea(BrushPanel);
    PickerScroll->setObjectName(QStringLiteral("PickerScroll"));
    PickerScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PickerScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PickerScroll->setWidgetResizable(true);
    PickerScroll->viewport()->setBackgroundRole(QPalette::Window);
    PickerScroll->verticalScrollBar()->setSingleStep(17);
    Picker = new TBrickPicker(*FEditor, *FRenderer);
    PickerScroll->setWidget(Picker);
    PickerScroll->viewport()->installEventFilter(this);
    brick->addWidget(BrushLabel);
    brick->addWidget(PickerScroll, 1);
    right->addWidget(BrushPanel, 1);

    LogoPanel = new QWidget(SidePanel);
    LogoPanel->setObjectName(QStringLiteral("LogoPnl"));
    LogoPanel->setFixedHeight(45);
    auto* logo = new QVBoxLayout(LogoPanel);
    logo->setContentsMargins(0, 0, 0, 0);
    LogoImage = new QLabel(LogoPanel);
    LogoImage->setObjectName(QStringLiteral("Image1"));
    LogoImage->setAlignment(Qt::AlignCenter);
    LogoImage->setPixmap(QPixmap::fromImage(TImageStrips::Instance().Logo()));
    logo->addWidget(LogoImage);
    right->addWidget(LogoPanel);

    ModeToolBar = new QToolBar(QStringLiteral("Object Bar"), SidePanel);
    ModeToolBar->setObjectName(QStringLiteral("ActionToolBar2"));
    ModeToolBar->setIconSize(QSize(16, 16));
    ModeToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ModeToolBar->setFixedHeight(23);
    right->addWidget(ModeToolBar);

    PropGrid = new TPropertyGridView(*FEditor, SidePanel);
    PropGrid->setFixedHeight(135);
    // A row dragged taller makes the grid taller, so no row is cut off.
    connect(PropGrid, &TPropertyGridView::RowHeightsChanged, this, [this] { PropGridChanged(); });
    right->addWidget(PropGrid);

    AutoScrollTimer = new QTimer(this);
    AutoScrollTimer->setObjectName(QStringLiteral("Timer1"));
    AutoScrollTimer->setInterval(100);
    connect(AutoScrollTimer, &QTimer::timeout, this,
            [this] { RunGuarded(this, [this] { FEditor->AutoScrollStep(); }); });

    AutosaveTimer = new QTimer(this);
    AutosaveTimer->setObjectName(QStringLiteral("AutosaveTimer"));
    connect(AutosaveTimer, &QTimer::timeout, this,
            [this] { RunGuarded(this, [this] { AutosaveTick(); }); });
}

void TMainWindow::AttachSidePanel() {
    Splitter->addWidget(SidePanel);
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    connect(Splitter, &QSplitter::splitterMoved, this,
            [this] { RunGuarded(this, [this] { SplitterMoved(); }); });
}

// Docked right of the side panel; made when "Show > History" first shows it.
void TMainWindow::BuildHistoryDock() {
    HistoryDock = new QDockWidget(QStringLiteral("History"), this);
    HistoryDock->setObjectName(QStringLiteral("HistoryDock"));
    HistoryDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    HistoryList = new THistoryView(FEditor->History, HistoryDock);
    HistoryList->StepChosen = [this](int index) { HistoryStepChosen(index); };
    HistoryDock->setWidget(HistoryList);
    addDockWidget(Qt::RightDockWidgetArea, HistoryDock);
    HistoryDock->hide();
    // Its own close button hides it too: the command's mark follows.
    connect(HistoryDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        // Hidden, the list is not kept up to date.
        if (visible)
            HistoryList->Refresh();
        const bool shown = !HistoryDock->isHidden();
        if (FEditor->Command(TCmd::ShowHistory).Checked == shown)
            return;
        FEditor->Command(TCmd::ShowHistory).Checked = shown;
        SyncActions();
    });
}

void TMainWindow::ShowHistory(bool shown) {
    FEditor->Command(TCmd::ShowHistory).Checked = shown;
    if (shown && !HistoryDock)
        BuildHistoryDock();
    if (shown)
        HistoryList->Refresh();
    if (HistoryDock)
        HistoryDock->setVisible(shown);
    SyncActions();
}

// As repeated Undo or Redo would: the map, the caption and the commands
// follow through the engine's signals.
void TMainWindow::HistoryStepChosen(int index) {
    RunGuarded(this, [&] { FEditor->GoToStep(index); });
    SyncActions();
    UpdateCaption();
    HistoryList->Refresh();
}

void TMainWindow::BuildStatusBar() {
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("Status"));
    StatusBar->setFixedHeight(26);
    StatusBar->setSizeGripEnabled(true);
    for (size_t i = 0; i < StatusPanels.size(); ++i) {
        auto* panel = new TStatusPanel(QString::fromLatin1(StatusInitial[i]), StatusBar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->FitTexts(TEditor::StatusTextSamples()[i], StatusWidths[i]);
        StatusBar->addWidget(panel);
        StatusPanels[i] = panel;
    }
    BuildZoomStatus();
    BuildProblemsStatus();
    AutosaveStatus = new QLabel(StatusBar);
    AutosaveStatus->setObjectName(QStringLiteral("AutosaveStatus"));
    AutosaveStatus->setFrameShape(QFrame::Panel);
    AutosaveStatus->setFrameShadow(QFrame::Sunken);
    AutosaveStatus->setMinimumWidth(1);
    AutosaveStatus->hide();
    StatusBar->addWidget(AutosaveStatus, 1);
    setStatusBar(StatusBar);
}

// The creation handler, in the order the editor has always started in.
void TMainWindow::StartUp() {
    TEditor& ed = *FEditor;
    // Settings and the show switches.
    {
        std::unique_ptr<QSettings> store = OpenSettingsStore();
        TShowSwitches show = ed.Show();
        LoadSettings(*store, ed.Settings, show);
        ed.SetShow(show);
        ed.Viewport.SetZoom(ed.Settings.Zoom);
        ed.SetSymmetry(ed.Settings.Symmetry);
    }
    ShowHistory(ed.Settings.ShowHistory);
    FIsNew = true;
    FFromDemo = false;
    UpdateRecentMenu();
    if (ed.Settings.AlternativeWallBricks)
        FRenderer->SetAlternativeWallBricks(true);
    SetInitialFolders();
    ed.ResetEditorState();
    UpdateViewport();
    UpdateZoomStatus();
    ed.ResetHistory();
    MarkSaved();
    ed.PickerResized(PickerScroll->viewport()->width());
    // Work lost in a crash is offered before the command line's map opens.
    RunGuarded(this, [this] { OfferRecoveryCopies(); });
    // A file that cannot be read is reported; the start goes on.
    RunGuarded(this, [this] { OpenCommandLineFile(); });
    // A copy the game was started on last time goes now.
    RemovePlayCopies();
    FStartedUp = true;
    StartAutosave();
    PlaceWindow();
    Splitter->setSizes(
        {std::max(1, width() - SidePanelWidth - Splitter->handleWidth()), SidePanelWidth});
    // The status bar shows the state from the start, not its placeholders.
    ed.RefreshEditorUI();
    RefreshAll();
}

void TMainWindow::OpenCommandLineFile() {
    const QStringList args =
        FOptions.Arguments ? *FOptions.Arguments : QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first().isEmpty())
        return;
    const QFileInfo file(args.first());
    // A missing file is ignored without a word.
    if (!file.isFile())
        return;
    // Its changes restored from a recovery copy, the file is open already:
    // reading it again would throw them away.
    if (IsModified() && !CurrentMapPath().isEmpty() &&
        QFileInfo(CurrentMapPath()).absoluteFilePath() == file.absoluteFilePath())
        return;
    if (!MayDiscardChanges())
        return;
    OpenFile(file.absoluteFilePath());
}

QRect TMainWindow::Placement(const QSize& screen, const QRect& available) {
    QRect r = screen.width() == 800
                  ? QRect(0, 0, 800, 580)
                  : QRect((screen.width() - 1000) / 2, (screen.height() - 800) / 2, 1000, 800);
    if (available.isEmpty())
        return r;
    // A window larger than the free part shrinks; one that sticks out moves
    // in, so the menu bar is never above the screen.
    r.setSize(r.size().boundedTo(available.size()));
    r.moveLeft(std::clamp(r.left(), available.left(), available.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), available.top(), available.bottom() + 1 - r.height()));
    return r;
}

QRect TMainWindow::AvailableGeometry(QSize* screen) const {
    *screen = FOptions.ScreenSize;
    QRect available = FOptions.AvailableGeometry;
    if (!screen->isEmpty() && available.isEmpty())
        available = QRect(QPoint(0, 0), *screen);
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        if (screen->isEmpty())
            *screen = primary->geometry().size();
        if (available.isEmpty())
            available = primary->availableGeometry();
    }
    return available;
}

void TMainWindow::PlaceWindow() {
    QSize screen;
    const QRect available = AvailableGeometry(&screen);
    // The frame, when the window already has one, is part of what must fit.
    const QSize frame = frameGeometry().size() - size();
    const QRect r = Placement(screen, available.adjusted(0, 0, -frame.width(), -frame.height()));
    move(r.topLeft());
    resize(r.size());
}

// The window manager's frame is known only a moment after the window is
// up; once it is, a frame that sticks out of the screen gets the window
// placed again, frame included. Without a frame it gives up after a second.
void TMainWindow::KeepFrameOnScreen(int triesLeft) {
    if (frameGeometry().size() == size()) {
        if (triesLeft > 0)
            QTimer::singleShot(50, this, [this, triesLeft] { KeepFrameOnScreen(triesLeft - 1); });
        return;
    }
    QSize screen;
    if (!AvailableGeometry(&screen).contains(frameGeometry()))
        PlaceWindow();
}

void TMainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!FSidePanelPlaced) {
        FSidePanelPlaced = true;
        const int total = Splitter->width() - Splitter->handleWidth();
        Splitter->setSizes({std::max(1, total - SidePanelWidth), SidePanelWidth});
        KeepFrameOnScreen(20);
    }
}

std::unique_ptr<QSettings> TMainWindow::OpenSettingsStore() const {
    if (FOptions.SettingsFile.isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           QStringLiteral("qzr"), QStringLiteral("editor"));
    return std::make_unique<QSettings>(FOptions.SettingsFile, QSettings::IniFormat);
}

bool TMainWindow::SaveSettingsOnClose() {
    return RunGuarded(this, [this] {
        std::unique_ptr<QSettings> store = OpenSettingsStore();
        FEditor->Settings.Zoom = FEditor->Viewport.Zoom;
        FEditor->Settings.ShowHistory = FEditor->Command(TCmd::ShowHistory).Checked;
        SaveSettings(*store, FEditor->Settings, FEditor->Show());
    });
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    RunGuarded(this, [&] { mayClose = MayDiscardChanges(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // A store that cannot be written keeps the window open once, so the
    // settings can be made writable; the next close goes ahead regardless.
    if (!SaveSettingsOnClose() && !FCloseRefused) {
        FCloseRefused = true;
        event->ignore();
        return;
    }
    if (FToolbarDialog)
        FToolbarDialog->close();
    // Saved or discarded: nothing is left to recover.
    AutosaveTimer->stop();
    FAutosaver->Remove();
    RemovePlayCopies();
    event->accept();
}

void TMainWindow::CreateDialogs() {
    if (FMapPropertiesDialog)
        return;
    FMapPropertiesDialog = new TMapPropertiesDialog(this);
    FMapPaletteDialog = new TMapPaletteDialog(this);
    FPropertyValueDialog = new TPropertyValueDialog(this);
    FTriggerTargetDialog = new TTriggerTargetDialog(FEditor->Settings.QzrPath, this);
    FGoToCellDialog = new TGoToCellDialog(this);
}

// ---- Window operations ------------------------------------------------------

void TMainWindow::RefreshAll() {
    TEditor& ed = *FEditor;
    MapView->Invalidate();
    PaintPicker();
    ed.UpdateActionStates();
    ed.BuildPropList();
    SyncActions();
    PropGridChanged();
    UpdateCaption();
    UpdateProblems();
    UpdateStatistics();
}

void TMainWindow::UpdateCaption() {
    const QString base = QStringLiteral("QZR Kestrel Pro 0.60 SE - ");
    const QString modified = IsModified() ? QStringLiteral("*") : QString();
    // A map from a demo has no file yet: the caption names the demo.
    const QString name = FIsNew      ? QStringLiteral("NEW")
                         : FFromDemo ? DocumentName()
                                     : FSaveAsFileName;
    setWindowTitle(base + name + modified);
    NoteModifiedState();
    // A save moves the saved mark.
    if (HistoryList && HistoryList->isVisible())
        HistoryList->Refresh();
}

void TMainWindow::UpdateViewport() {
    if (FEditor && MapView)
        FEditor->UpdateViewport(MapView->width(), MapView->height());
}

QString TMainWindow::GameFolder() const {
    return QFileInfo(GameProgramPath(FEditor->Settings.QzrPath)).absolutePath();
}

QString TMainWindow::StatusText(int panel) const {
    return panel >= 0 && panel < int(StatusPanels.size()) ? StatusPanels[size_t(panel)]->text()
                                                          : QString();
}

void TMainWindow::SplitterMoved() {
    UpdateViewport();
    // The value column follows the grid's width by itself and the name
    // column keeps the user's width. The grid shows no rows until its next
    // rebuild and keeps its height.
    FEmptyingGrid = true;
    FEditor->EmptyPropGrid();
    FEmptyingGrid = false;
    PropGrid->update();
    MapView->Invalidate();
}

void TMainWindow::PickerAreaResized() {
    RunGuarded(this, [this] { FEditor->PickerResized(PickerScroll->viewport()->width()); });
}

// ---- What the engine changed ------------------------------------------------

// The map view hears of its own changes.
void TMainWindow::EditorChanged(TChanges what) {
    if (what & chPalette)
        CustomBricksChanged();
    if (what & chPicker)
        PaintPicker();
    if (what & chStatus)
        StatusBarChanged();
    if (what & chPropRows)
        PropGridChanged();
    if (what & chCommands)
        ActionStatesChanged();
    if (what & chHistory) {
        UpdateProblems();
        UpdateStatistics();
        if (HistoryList && HistoryList->isVisible())
            HistoryList->Refresh();
    }
    if (what & chProblems)
        ProblemsChanged();
}

void TMainWindow::PaintPicker() {
    if (!Picker)
        return;
    Picker->update();
    BrushLabel->setText(FEditor->BrickLabel());
}

void TMainWindow::StatusBarChanged() {
    if (!FEditor || !StatusBar)
        return;
    for (size_t i = 0; i < StatusPanels.size(); ++i)
        StatusPanels[i]->setText(FEditor->StatusTexts[i]);
}

void TMainWindow::PropGridChanged() {
    if (!PropGrid)
        return;
    if (!FEmptyingGrid)
        PropGrid->setFixedHeight(FEditor->PropGridHeight() + PropGrid->ExtraRowHeight());
    PropGrid->update();
}

void TMainWindow::ActionStatesChanged() {
    SyncActions();
    // Every recorded edit, undo and redo ends here: the "*" follows them.
    UpdateCaption();
}

// ---- Engine host ------------------------------------------------------------

void TMainWindow::SetCursorShape(TCursorShape shape) {
    if (!MapView)
        return;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    switch (shape) {
    case TCursorShape::Arrow:
        cursor = Qt::ArrowCursor;
        break;
    case TCursorShape::HandPoint:
        cursor = Qt::PointingHandCursor;
        break;
    case TCursorShape::SizeAll:
        cursor = Qt::SizeAllCursor;
        break;
    case TCursorShape::SizeWE:
        cursor = Qt::SizeHorCursor;
        break;
    case TCursorShape::SizeNS:
        cursor = Qt::SizeVerCursor;
        break;
    case TCursorShape::SizeNWSE:
        cursor = Qt::SizeFDiagCursor;
        break;
    case TCursorShape::SizeNESW:
        cursor = Qt::SizeBDiagCursor;
        break;
    case TCursorShape::Pick:
        cursor = Qt::CrossCursor;
        break;
    }
    if (MapView->cursor().shape() != cursor)
        MapView->setCursor(cursor);
}

bool TMainWindow::EditObjectProp(TMapObject& object, int prop) {
    CreateDialogs();
    return FPropertyValueDialog->EditObject(object, prop, FEditor->Map.Width(),
                                            FEditor->Map.Height(),
                                            FEditor->GetSelectionProp(prop) < 0);
}

bool TMainWindow::EditLocationProp(TLocation& location, int row) {
    CreateDialogs();
    return FPropertyValueDialog->EditLocation(location, row);
}

void TMainWindow::EditTriggerTarget(const std::vector<TMapObject*>& selection) {
    CreateDialogs();
    FTriggerTargetDialog->Execute(selection);
}

int TMainWindow::PickerScrollPosition() const {
    return PickerScroll ? PickerScroll->verticalScrollBar()->value() : 0;
}

int TMainWindow::PickerViewHeight() const {
    return PickerScroll ? PickerScroll->viewport()->height() : 0;
}

void TMainWindow::SetPickerScrollPosition(int position) {
    if (PickerScroll)
        PickerScroll->verticalScrollBar()->setValue(position);
}

void TMainWindow::PickerHeightChanged(int height) {
    if (Picker)
        Picker->setFixedHeight(std::max(1, height));
}

void TMainWindow::ObjectLimitReached() {
    ShowKestrelMessage(this,
                       QStringLiteral("A map holds at most %1 objects.").arg(TMap::MaxObjects));
}

void TMainWindow::RunWindowCommand(TCmd cmd) {
    switch (cmd) {
    case TCmd::New:
        NewMap();
        break;
    case TCmd::Open:
        OpenWithDialog();
        break;
    case TCmd::Save:
        SaveMap();
        break;
    case TCmd::SaveAs:
        SaveMapAs();
        break;
    case TCmd::RecentFile0:
    case TCmd::RecentFile1:
    case TCmd::RecentFile2:
    case TCmd::RecentFile3:
        OpenRecentFile(int(cmd) - int(TCmd::RecentFile0));
        break;
    case TCmd::Exit:
        close();
        break;
    case TCmd::MapPalette:
        EditMapPalette();
        break;
    case TCmd::MapProperties:
        EditMapProperties();
        break;
    case TCmd::CustomizeToolbars:
        CustomizeToolbars();
        break;
    case TCmd::RunGame:
        RunGame();
        break;
    case TCmd::CheckMap:
        ShowMapProblems();
        break;
    case TCmd::ZoomIn:
    case TCmd::ZoomOut:
    case TCmd::ZoomReset:
    case TCmd::ZoomFit:
        ZoomCommand(cmd);
        break;
    case TCmd::FindCommand:
        FindCommand();
        break;
    case TCmd::KeyboardShortcuts:
        ShowKeyboardShortcuts();
        break;
    case TCmd::CompareWith:
        CompareWithMap();
        break;
    case TCmd::ReplaceBricks:
        ShowReplaceWindow();
        break;
    case TCmd::FindObjects:
        ShowFindObjectsWindow();
        break;
    case TCmd::MirrorMap:
        MirrorMapCommand();
        break;
    case TCmd::ShowStatistics:
        ShowStatistics();
        break;
    case TCmd::RunGameFromHere:
        RunGameFromHere();
        break;
    case TCmd::GoToCell:
        GoToCellCommand();
        break;
    case TCmd::ShowObjectList:
        ShowObjectList();
        break;
    case TCmd::ShowOverview:
        ShowOverview();
        break;
    case TCmd::ShowHistory:
        ShowHistory(!FEditor->Command(TCmd::ShowHistory).Checked);
        break;
    default:
        break;
    }
}

// ---- Keys, drops -------------------------------------------------------------

bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the viewport's own filter also sees the events of
    // its scroll area's destruction, when the area is no longer one.
    if (event->type() == QEvent::Resize && PickerScroll && watched == PickerScroll->viewport()) {
        PickerAreaResized();
        return false;
    }
    // A gesture cannot outlive the window's focus: its release may never
    // come back to us.
    const bool focusLost = (watched == this && event->type() == QEvent::WindowDeactivate) ||
                           (MapView && watched == MapView && event->type() == QEvent::FocusOut);
    if (focusLost && FEditor)
        RunGuarded(this, [this] { FEditor->EndGesture(); });
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QMainWindow::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    // Key preview covers the main window only, not its menus or dialogs.
    if (!w || w->window() != this || QApplication::activePopupWidget() ||
        QApplication::activeModalWidget() || qobject_cast<QMenuBar*>(w) || IsDialogTextField(w) ||
        (FCommandSearch && FCommandSearch->isAncestorOf(w)))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyRelease) {
        if (!key->isAutoRepeat())
            RunGuarded(this, [&] {
                FEditor->KeyUp(KeyCodeOf(key->key()), ShiftOfKeys(key->modifiers()));
            });
        return false;
    }
    return KeyPreview(key);
}

bool TMainWindow::KeyPreview(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool plain = !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const int key = event->key();
    // The mode shortcuts are the digits of the main keyboard, not the keypad.
    if (plain && !(mods & (Qt::KeypadModifier | Qt::ShiftModifier)) && key >= Qt::Key_1 &&
        key <= Qt::Key_8) {
        static constexpr TCmd digitCommands[] = {
            TCmd::Pen, TCmd::SelectObjects, TCmd::SelectLocations, TCmd::Clear, TCmd::Frame,
            TCmd::Bar, TCmd::Fill,          TCmd::FillAll};
        ExecuteCommand(digitCommands[key - Qt::Key_1]);
        return true;
    }
    if (key == Qt::Key_Tab && plain && !(mods & Qt::ShiftModifier)) {
        ExecuteCommand(TCmd::Rotate);
        return true;
    }
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Space:
        RunGuarded(this, [&] { FEditor->KeyDown(KeyCodeOf(key), ShiftOfKeys(mods)); });
        SyncActions();
        UpdateCaption();
        return true;
    case Qt::Key_Escape: {
        // Only when there is a pick or a search's marks to end.
        bool ended = false;
        RunGuarded(this, [&] { ended = FEditor->EscapeKey(); });
        return ended;
    }
    default:
        break;
    }
    const QString text = event->text();
    if (plain && text.size() == 1 && QStringLiteral("wasdWASD").contains(text[0])) {
        RunGuarded(this, [&] { FEditor->KeyPress(text[0]); });
        return true;
    }
    return false;
}

void TMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile())
        event->acceptProposedAction();
}

void TMainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString file = QFileInfo(urls.first().toLocalFile()).absoluteFilePath();
    // A question waits until the drop is over, so that the program the file
    // came from is not held up by it.
    if (IsModified() || InGesture() || FEditor->State.EditMode == emBrickArray)
        QTimer::singleShot(0, this, [this, file] { OpenDroppedFile(file); });
    else
        OpenDroppedFile(file);
}

} // namespace kestrel
