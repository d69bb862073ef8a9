// The main window: layout, start-up, the engine's host calls, keys, close.
#include "MainForm.h"

#include "Autosaver.h"
#include "BrickPicker.h"
#include "CustomizeDlg.h"
#include "EditPropForm.h"
#include "GameLauncher.h"
#include "ImageStrips.h"
#include "KestrelMessage.h"
#include "MapPaletteForm.h"
#include "MapPropsForm.h"
#include "MapView.h"
#include "MyTrigger.h"
#include "PropGridView.h"
#include "StatusPanel.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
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

namespace {

// The starting width of the side panel, used by FormCreate and again by showEvent. It has to stay
// within the 100 to 400 pixel limits that BuildLayout sets on RightPnl.
constexpr int SidePanelWidth = 300;
// StatusWidths, StatusInitial and StatusPanels share one index, so an entry added to or moved in
// one of them must change in all three, and in the engine's status texts as well.
constexpr std::array<int, 6> StatusWidths{100, 100, 300, 50, 70, 70};
const char* const StatusInitial[6] = {"Mode", "Locations", "", "...", "SelX_Y", "X_Y"};

QString DefaultProgramFolder() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

// Key codes as the engine knows them.
int KeyCodeOf(int qtKey) {
    // Qt gives the arrow keys codes above 16 bits, so the mask in the default branch would mangle
    // them: Key_Left, 0x01000012, would come out as 0x12. They are therefore mapped by name first.
    // Letters and digits pass through the mask unchanged, as Key_A stays 0x41.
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

// The order matters. The hooks get their defaults and the engine exists before BuildLayout, whose
// views take a reference to the engine. FormCreate comes last because it loads settings, may ask
// questions and refreshes widgets and actions that must exist by then.
TMainForm::TMainForm(const TMainFormOptions& options) : FOptions(options) {
    if (FOptions.ProgramFolder.isEmpty())
        FOptions.ProgramFolder = DefaultProgramFolder();
    setObjectName(QStringLiteral("MainForm"));
    ChooseFile = [](QFileDialog& dialog) {
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    StartProgram = &StartDetached;
    ShowQuestion = [](QMessageBox& box) { box.exec(); };

    // FEditor is still null while the TEditor constructor runs, and the widgets come later still.
    // This is why host calls such as RedrawMap and StatusBarChanged test their pointers before
    // using them.
    FEditor = std::make_unique<TEditor>(*this);
    FEditor->Settings = TSettings::Initial(FOptions.ProgramFolder);
    FAutosaver = std::make_unique<TAutosaver>(
        FOptions.RecoveryFolder.isEmpty() ? TAutosaver::DefaultFolder() : FOptions.RecoveryFolder);
    BuildLayout();
    CreateActions();
    BuildMainMenu();
    BuildToolBars();
    BuildPopupMenu();
    setAcceptDrops(true);
    // Installed on the application, the filter sees the events of every widget in the program,
    // dialogs and menus included. eventFilter therefore has to sort out what belongs to this
    // window.
    qApp->installEventFilter(this);
    // An error during start-up is caught here instead of leaving the constructor, so the window
    // still comes up and Timer1 still starts.
    RunGuarded(this, [this] { FormCreate(); });
    Timer1->start();
}

// The filter and both timers go first, since each of them can call into the engine. The central
// widget is deleted by hand because C++ destroys the members, FEditor and FRenderer among them,
// before the QWidget base deletes its children; views left to the base would outlive what they
// refer to.
TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
    Timer1->stop();
    AutosaveTimer->stop();
    // The views refer to the engine: take them down first.
    delete takeCentralWidget();
}

void TMainForm::BuildLayout() {
    ActionMainMenuBar1 = new QMenuBar(this);
    ActionMainMenuBar1->setObjectName(QStringLiteral("ActionMainMenuBar1"));
    setMenuBar(ActionMainMenuBar1);

    ActionToolBar1 = new QToolBar(QStringLiteral("Main Bar"), this);
    ActionToolBar1->setObjectName(QStringLiteral("ActionToolBar1"));
    ActionToolBar1->setMovable(false);
    ActionToolBar1->setFloatable(false);
    ActionToolBar1->setIconSize(QSize(16, 16));
    ActionToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ActionToolBar1->setFixedHeight(26);
    addToolBar(Qt::TopToolBarArea, ActionToolBar1);
    BuildStatusBar();
    // The map view and the brush picker below both take a reference to the renderer, so it must
    // exist before either is made.
    FRenderer = std::make_unique<TMapRenderer>();

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(4);
    Splitter1->setOpaqueResize(false); // a line follows the drag
    Splitter1->setChildrenCollapsible(false);
    setCentralWidget(Splitter1);

    Image = new TMapView(*FEditor, *FRenderer, Splitter1);
    // The menu pointer is read when the request arrives, not now, so the popup menu can be built
    // after the layout.
    Image->PopupRequested = [this](const QPoint& at) { PopupMenu1->popup(at); };
    Image->Resized = [this] { RunGuarded(this, [this] { UpdateViewport(); }); };
    Image->ZoomWheel = [this](int steps, const QPoint& at) {
        ZoomAround(TMyScroll::ZoomStep(FEditor->Scroll.Zoom, steps), at);
    };
    // The hook is looked up at the moment of painting, so a caller can still set FirstPaint after
    // the window has been constructed.
    Image->FirstPaint = [this] {
        if (FirstPaint)
            FirstPaint();
    };
    Splitter1->addWidget(Image);

    RightPnl = new QWidget(Splitter1);
    RightPnl->setObjectName(QStringLiteral("RightPnl"));
    RightPnl->setMinimumWidth(100);
    RightPnl->setMaximumWidth(400);
    auto* right = new QVBoxLayout(RightPnl);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);

    BrickPnl = new QWidget(RightPnl);
    BrickPnl->setObjectName(QStringLiteral("BrickPnl"));
    auto* brick = new QVBoxLayout(BrickPnl);
    brick->setContentsMargins(0, 0, 0, 0);
    brick->setSpacing(0);
    BrickLbl = new QLabel(QStringLiteral("Brush"), BrickPnl);
    BrickLbl->setObjectName(QStringLiteral("BrickLbl"));
    QPalette labelPalette = BrickLbl->palette();
    labelPalette.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    BrickLbl->setPalette(labelPalette);
    BrickLbl->setContentsMargins(2, 2, 2, 2);
    ScrollBrk = new QScrollArea(BrickPnl);
    ScrollBrk->setObjectName(QStringLiteral("ScrollBrk"));
    ScrollBrk->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the bar always shown, the viewport keeps its width whatever the picker's height. A bar
    // that came and went would change the width, and each change makes the engine lay out the
    // picker again.
    ScrollBrk->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The scroll area gives the picker its width; the height comes from the engine through
    // PickerHeightChanged, which fixes it.
    ScrollBrk->setWidgetResizable(true);
    ScrollBrk->viewport()->setBackgroundRole(QPalette::Window);
    ScrollBrk->verticalScrollBar()->setSingleStep(17);
    // Made without a parent: setWidget on the next line hands ownership to the scroll area, which
    // deletes the picker with itself.
    BrkImage = new TBrickPicker(*FEditor, *FRenderer);
    ScrollBrk->setWidget(BrkImage);
    ScrollBrk->viewport()->installEventFilter(this);
    brick->addWidget(BrickLbl);
    brick->addWidget(ScrollBrk, 1);
    right->addWidget(BrickPnl, 1);

    LogoPnl = new QWidget(RightPnl);
    LogoPnl->setObjectName(QStringLiteral("LogoPnl"));
    LogoPnl->setFixedHeight(45);
    auto* logo = new QVBoxLayout(LogoPnl);
    logo->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(LogoPnl);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(QPixmap::fromImage(TImageStrips::Instance().Logo()));
    logo->addWidget(Image1);
    right->addWidget(LogoPnl);

    ActionToolBar2 = new QToolBar(QStringLiteral("Object Bar"), RightPnl);
    ActionToolBar2->setObjectName(QStringLiteral("ActionToolBar2"));
    ActionToolBar2->setIconSize(QSize(16, 16));
    ActionToolBar2->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ActionToolBar2->setFixedHeight(23);
    right->addWidget(ActionToolBar2);

    PropGrid = new TPropGridView(*FEditor, RightPnl);
    // Only a starting height. PropGridChanged replaces it with the height the engine works out for
    // its rows.
    PropGrid->setFixedHeight(135);
    // A row dragged taller makes the grid taller, so no row is cut off.
    connect(PropGrid, &TPropGridView::RowHeightsChanged, this, [this] { PropGridChanged(); });
    right->addWidget(PropGrid);

    Splitter1->addWidget(RightPnl);
    // When the window is resized, the map view takes up the difference and the side panel keeps
    // its width.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    connect(Splitter1, &QSplitter::splitterMoved, this,
            [this] { RunGuarded(this, [this] { SplitterMoved(); }); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Ten steps a second. The constructor starts the timer only after FormCreate, so no step runs
    // on a half-built window.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this,
            [this] { RunGuarded(this, [this] { FEditor->AutoScrollStep(); }); });

    // Left without an interval and not started here; FormCreate calls StartAutosave once recovery
    // copies and the command line have been dealt with.
    AutosaveTimer = new QTimer(this);
    AutosaveTimer->setObjectName(QStringLiteral("AutosaveTimer"));
    connect(AutosaveTimer, &QTimer::timeout, this,
            [this] { RunGuarded(this, [this] { AutosaveTick(); }); });
}

void TMainForm::BuildStatusBar() {
    Status = new QStatusBar(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setFixedHeight(26);
    Status->setSizeGripEnabled(true);
    for (size_t i = 0; i < StatusPanels.size(); ++i) {
        auto* panel = new TStatusPanel(QString::fromLatin1(StatusInitial[i]), Status);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->FitTexts(TEditor::StatusTextSamples()[i], StatusWidths[i]);
        Status->addWidget(panel);
        StatusPanels[i] = panel;
    }
    // The zoom panel is kept out of StatusPanels, so StatusBarChanged does not overwrite it and
    // StatusText cannot return its text.
    BuildZoomStatus();
    setStatusBar(Status);
}

// The creation handler, in the order the editor has always started in.
void TMainForm::FormCreate() {
    TEditor& ed = *FEditor;
    // Settings and the show switches.
    {
        // LoadSettings works on a copy of the show switches, which SetShow then hands back to the
        // engine. The block ends the store's life before anything else runs, so the settings file
        // is not held open through the questions that may follow.
        std::unique_ptr<QSettings> store = OpenSettingsStore();
        TShowSwitches show = ed.Show();
        LoadSettings(*store, ed.Settings, show);
        ed.SetShow(show);
        // The zoom level in use lives in Scroll; the one in Settings is only its stored form.
        // SaveSettingsOnClose copies it the other way.
        ed.Scroll.SetZoom(ed.Settings.Zoom);
    }
    FIsNew = true;
    FFromDemo = false;
    UpdateRecentMenu();
    // Depends on the settings loaded above, so it cannot move ahead of them.
    if (ed.Settings.PALHLxALPHA)
        FRenderer->SetAlternativeWallBricks(true);
    SetInitialFolders();
    ed.ResetEditorState();
    UpdateViewport();
    UpdateZoomStatus();
    ed.ResetHistory();
    MarkSaved();
    // The window is not shown yet, so this width is provisional. When the viewport gets its real
    // size, the resize caught in eventFilter repeats the call.
    ed.ScrollBrkResize(ScrollBrk->viewport()->width());
    // Work lost in a crash is offered before the command line's map opens.
    RunGuarded(this, [this] { OfferRecoveryCopies(); });
    // A file that cannot be read is reported; the start goes on.
    RunGuarded(this, [this] { OpenCommandLineFile(); });
    // A question box runs its own event loop, in which timers fire. Starting autosave after the
    // recovery offer keeps a tick from coming in while old copies are still being asked about.
    StartAutosave();
    PlaceWindow();
    // At a window width of 1000 with a 4 pixel handle, the map view gets 1000 - 300 - 4 = 696. The
    // max keeps its share positive in a very narrow window.
    Splitter1->setSizes(
        {std::max(1, width() - SidePanelWidth - Splitter1->handleWidth()), SidePanelWidth});
    RefreshAll();
}

void TMainForm::OpenCommandLineFile() {
    // A list that is set but empty means there is no file to open; only an unset one falls back to
    // the program's own arguments, where mid(1) drops the program name.
    const QStringList args =
        FOptions.Arguments ? *FOptions.Arguments : QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first().isEmpty())
        return;
    // The file test comes before MayDiscardChanges, so a missing file does not raise a question
    // about unsaved work.
    const QFileInfo file(args.first());
    // A missing file is ignored without a word.
    if (!file.isFile() || !MayDiscardChanges())
        return;
    OpenFile(file.absoluteFilePath());
}

// On a 1366 x 768 screen the wanted window starts at (183, -16) with a size of 1000 x 800. If 1366
// x 728 from the top left corner is available, the height shrinks to 728 and the top moves to 0,
// while the left edge stays at 183.
QRect TMainForm::Placement(const QSize& screen, const QRect& available) {
    QRect r = screen.width() == 800
                  ? QRect(0, 0, 800, 580)
                  : QRect((screen.width() - 1000) / 2, (screen.height() - 800) / 2, 1000, 800);
    if (available.isEmpty())
        return r;
    // A window larger than the free part shrinks; one that sticks out moves
    // in, so the menu bar is never above the screen.
    r.setSize(r.size().boundedTo(available.size()));
    // QRect's right() and bottom() name the last pixel inside, hence the + 1. The size was bounded
    // first; otherwise the upper limit could fall below the lower one, which std::clamp does not
    // allow.
    r.moveLeft(std::clamp(r.left(), available.left(), available.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), available.top(), available.bottom() + 1 - r.height()));
    return r;
}

QRect TMainForm::AvailableGeometry(QSize* screen) const {
    *screen = FOptions.ScreenSize;
    QRect available = FOptions.AvailableGeometry;
    // A given screen size without a given area means the whole screen from (0, 0). Only values
    // still empty after this come from the primary screen. With no screen at all the area stays
    // empty, and Placement then leaves its rectangle as it is.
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

void TMainForm::PlaceWindow() {
    QSize screen;
    const QRect available = AvailableGeometry(&screen);
    // The frame, when the window already has one, is part of what must fit.
    const QSize frame = frameGeometry().size() - size();
    // move() places the frame's corner but resize() sets the size without the frame, so the frame
    // is taken off the available area beforehand. A frame adding 4 x 34 pixels leaves 1916 x 1006
    // of a 1920 x 1040 area. Before the window has a frame, the difference is zero.
    const QRect r = Placement(screen, available.adjusted(0, 0, -frame.width(), -frame.height()));
    move(r.topLeft());
    resize(r.size());
}

// The window manager's frame is known only a moment after the window is
// up; once it is, a frame that sticks out of the screen gets the window
// placed again, frame included. Without a frame it gives up after a second.
void TMainForm::KeepFrameOnScreen(int triesLeft) {
    if (frameGeometry().size() == size()) {
        // The window is the timer's context object, so a retry still pending when the window is
        // destroyed is dropped. The first call allows 20 retries of 50 ms each.
        if (triesLeft > 0)
            QTimer::singleShot(50, this, [this, triesLeft] { KeepFrameOnScreen(triesLeft - 1); });
        return;
    }
    QSize screen;
    if (!AvailableGeometry(&screen).contains(frameGeometry()))
        PlaceWindow();
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show sets the panel width. A window hidden and shown again keeps the split
    // the user has dragged.
    if (!FSidePanelPlaced) {
        FSidePanelPlaced = true;
        const int total = Splitter1->width() - Splitter1->handleWidth();
        Splitter1->setSizes({std::max(1, total - SidePanelWidth), SidePanelWidth});
        KeepFrameOnScreen(20);
    }
}

// Each call opens a new store that the caller owns; QSettings writes any pending changes when it
// is destroyed. Both branches ask for the INI format, so the settings are kept in a file on every
// platform.
std::unique_ptr<QSettings> TMainForm::OpenSettingsStore() const {
    if (FOptions.SettingsFile.isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           QStringLiteral("qzr"), QStringLiteral("editor"));
    return std::make_unique<QSettings>(FOptions.SettingsFile, QSettings::IniFormat);
}

bool TMainForm::SaveSettingsOnClose() {
    return RunGuarded(this, [this] {
        std::unique_ptr<QSettings> store = OpenSettingsStore();
        FEditor->Settings.Zoom = FEditor->Scroll.Zoom;
        SaveSettings(*store, FEditor->Settings, FEditor->Show());
    });
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Starts as false, so an error while asking keeps the window open instead of losing the map.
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
    if (FCustomizeDlg)
        FCustomizeDlg->close();
    // Saved or discarded: nothing is left to recover.
    AutosaveTimer->stop();
    FAutosaver->Remove();
    event->accept();
}

// The first pointer stands for all four, so repeated calls cost nothing and the editing calls
// below can make the dialogs on demand. The window is their parent and deletes them. Settings must
// be loaded by then, as the trigger dialog is given QzrPath when it is made.
void TMainForm::CreateDialogs() {
    if (FMapPropsDlg)
        return;
    FMapPropsDlg = new TMapPropsDlg(this);
    FMapPaletteDlg = new TMapPaletteDlg(this);
    FPropFrm = new TPropFrm(this);
    FTriggerForm = new TTriggerForm(FEditor->Settings.QzrPath, this);
}

// ---- Window operations ------------------------------------------------------

void TMainForm::RefreshAll() {
    // The engine's side is renewed before the widgets that copy it: action states before
    // SyncActions, and the property list before PropGridChanged, which takes the grid's height
    // from it.
    TEditor& ed = *FEditor;
    Image->Invalidate();
    PaintPicker();
    ed.UpdateActionStates();
    ed.BuildPropList();
    SyncActions();
    PropGridChanged();
    UpdateCaption();
    UpdateProblems();
}

// A new map shows NEW in place of a file name. The asterisk goes at the very end in either case,
// as in "NEW*".
void TMainForm::UpdateCaption() {
    const QString base = QStringLiteral("QZR Kestrel Pro 0.60 SE - ");
    const QString modified = IsModified() ? QStringLiteral("*") : QString();
    setWindowTitle((FIsNew ? base + QStringLiteral("NEW") : base + FSaveAsFileName) + modified);
}

void TMainForm::UpdateViewport() {
    if (FEditor && Image)
        FEditor->UpdateViewport(Image->width(), Image->height());
}

QString TMainForm::StatusText(int panel) const {
    return panel >= 0 && panel < int(StatusPanels.size()) ? StatusPanels[size_t(panel)]->text()
                                                          : QString();
}

void TMainForm::SplitterMoved() {
    UpdateViewport();
    // The name column keeps its width and the value column takes whatever the new panel width
    // leaves.
    const int names = PropGrid->NameColWidth();
    PropGrid->SetColWidths(names, PropGrid->width() - names);
    // The grid shows no rows until its next rebuild and keeps its height.
    FEmptyingGrid = true;
    // While the flag is set, a PropGridChanged call coming from the engine only repaints, so the
    // emptied grid does not collapse.
    FEditor->EmptyPropGrid();
    FEmptyingGrid = false;
    PropGrid->update();
    RedrawMap();
}

void TMainForm::ScrollBrkResized() {
    RunGuarded(this, [this] { FEditor->ScrollBrkResize(ScrollBrk->viewport()->width()); });
}

// ---- Engine host ------------------------------------------------------------

void TMainForm::RedrawMap() {
    if (Image)
        Image->Invalidate();
}

void TMainForm::PaintPicker() {
    if (!BrkImage)
        return;
    BrkImage->update();
    BrickLbl->setText(FEditor->BrickLabel());
}

void TMainForm::StatusBarChanged() {
    if (!FEditor || !Status)
        return;
    for (size_t i = 0; i < StatusPanels.size(); ++i)
        StatusPanels[i]->setText(FEditor->StatusTexts[i]);
}

void TMainForm::PropGridChanged() {
    if (!PropGrid)
        return;
    // The engine's height covers the rows at their normal size; the grid adds what the user has
    // gained by dragging rows taller.
    if (!FEmptyingGrid)
        PropGrid->setFixedHeight(FEditor->PropGridHeight() + PropGrid->ExtraRowHeight());
    PropGrid->update();
}

void TMainForm::ActionStatesChanged() {
    SyncActions();
    // Every recorded edit, undo and redo ends here: the "*" follows them.
    UpdateCaption();
}

void TMainForm::SetCursorShape(TCursorShape shape) {
    if (!Image)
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
    }
    // The engine can ask for the same shape many times in a row, so the cursor is set only when it
    // really changes.
    if (Image->cursor().shape() != cursor)
        Image->setCursor(cursor);
}

bool TMainForm::EditObjectProp(TMyObj& object, int prop) {
    CreateDialogs();
    return FPropFrm->EditObject(object, prop, FEditor->Map.Width(), FEditor->Map.Height());
}

bool TMainForm::EditLocationProp(TLocation& location, int row) {
    CreateDialogs();
    return FPropFrm->EditLocation(location, row);
}

void TMainForm::EditTriggerTarget(const std::vector<TMyObj*>& selection) {
    CreateDialogs();
    FTriggerForm->Execute(selection);
}

int TMainForm::PickerScrollPosition() const {
    return ScrollBrk ? ScrollBrk->verticalScrollBar()->value() : 0;
}

int TMainForm::PickerViewHeight() const {
    return ScrollBrk ? ScrollBrk->viewport()->height() : 0;
}

void TMainForm::SetPickerScrollPosition(int position) {
    if (ScrollBrk)
        ScrollBrk->verticalScrollBar()->setValue(position);
}

void TMainForm::PickerHeightChanged(int height) {
    // Even an empty picker, with a height of 0, keeps one pixel.
    if (BrkImage)
        BrkImage->setFixedHeight(std::max(1, height));
}

void TMainForm::ObjectLimitReached() {
    ShowKestrelMessage(this,
                       QStringLiteral("A map holds at most %1 objects.").arg(TMap::MaxObjects));
}

// Carries out the commands that need the window, its dialogs or its files. A command without a
// case here is ignored.
void TMainForm::RunWindowCommand(TCmd cmd) {
    switch (cmd) {
    case TCmd::FileNew:
        FileNewExecute();
        break;
    case TCmd::FileOpen:
        FileOpenExecute();
        break;
    case TCmd::FileSave:
        FileSaveExecute();
        break;
    case TCmd::FileSaveAs:
        FileSaveAsExecute();
        break;
    case TCmd::LastFileOpen0:
    case TCmd::LastFileOpen1:
    case TCmd::LastFileOpen2:
    case TCmd::LastFileOpen3:
        // Turns the command into an index from 0 to 3, so LastFileOpen2 gives 2. This relies on
        // the four values following one another in TCmd.
        LastFileOpen(int(cmd) - int(TCmd::LastFileOpen0));
        break;
    case TCmd::FileExit1:
        // Goes through closeEvent, so leaving by the menu asks about unsaved work just as the
        // window's close button does.
        close();
        break;
    case TCmd::MapPaletteAct:
        MapPaletteActExecute();
        break;
    case TCmd::MapPropsAct:
        MapPropsActExecute();
        break;
    case TCmd::CustomizeAct:
        CustomizeActExecute();
        break;
    case TCmd::RunQZRAct:
        RunQZRActExecute();
        break;
    case TCmd::CheckMapAct:
        CheckMapActExecute();
        break;
    case TCmd::ZoomInAct:
    case TCmd::ZoomOutAct:
    case TCmd::ZoomResetAct:
    case TCmd::ZoomFitAct:
        ZoomActExecute(cmd);
        break;
    default:
        break;
    }
}

// ---- Keys, drops -------------------------------------------------------------

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the viewport's own filter also sees the events of
    // its scroll area's destruction, when the area is no longer one.
    if (event->type() == QEvent::Resize && ScrollBrk && watched == ScrollBrk->viewport()) {
        // Returning false lets the viewport handle its own resize as well.
        ScrollBrkResized();
        return false;
    }
    // A gesture cannot outlive the window's focus: its release may never
    // come back to us.
    const bool focusLost = (watched == this && event->type() == QEvent::WindowDeactivate) ||
                           (Image && watched == Image && event->type() == QEvent::FocusOut);
    // The event is not used up: it goes on to its receiver after the gesture has ended.
    if (focusLost && FEditor)
        RunGuarded(this, [this] { FEditor->EndGesture(); });
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QMainWindow::eventFilter(watched, event);
    // Qt delivers a key to the native window object before the widget, and this filter sees both.
    // The cast gives null for the window object, which keeps one key press from being handled
    // twice.
    auto* w = qobject_cast<QWidget*>(watched);
    // Key preview covers the main window only, not its menus or dialogs.
    if (!w || w->window() != this || QApplication::activePopupWidget() ||
        QApplication::activeModalWidget() || qobject_cast<QMenuBar*>(w) || IsDialogTextField(w))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyRelease) {
        // A held key can send repeated releases; only the real one reaches the engine, so the key
        // counts as down until it is let go.
        if (!key->isAutoRepeat())
            RunGuarded(this, [&] {
                FEditor->FormKeyUp(KeyCodeOf(key->key()), ShiftOfKeys(key->modifiers()));
            });
        return false;
    }
    return KeyPreview(key);
}

// Returns true when the key has been used, which keeps it from the focused widget; false passes it
// on.
bool TMainForm::KeyPreview(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool plain = !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const int key = event->key();
    // The mode shortcuts are the digits of the main keyboard, not the keypad.
    if (plain && !(mods & (Qt::KeypadModifier | Qt::ShiftModifier)) && key >= Qt::Key_1 &&
        key <= Qt::Key_8) {
        // The order is that of the digits: key 4 gives index 3, ClearAct. A command moved in this
        // table moves to another key.
        static constexpr TCmd digitCommands[] = {TCmd::PenAct,   TCmd::SelObjAct, TCmd::SelLocAct,
                                                 TCmd::ClearAct, TCmd::FrameAct,  TCmd::BarAct,
                                                 TCmd::FillAct,  TCmd::FillAllAct};
        ExecuteCommand(digitCommands[key - Qt::Key_1]);
        return true;
    }
    // Using up the plain Tab keeps it from moving the focus. With Shift, Ctrl or Alt it is left to
    // Qt.
    if (key == Qt::Key_Tab && plain && !(mods & Qt::ShiftModifier)) {
        ExecuteCommand(TCmd::RotateAct);
        return true;
    }
    // Unlike the keys above, these are taken with any modifier held; the engine receives the
    // modifiers and decides what they mean.
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Space:
        RunGuarded(this, [&] { FEditor->FormKeyDown(KeyCodeOf(key), ShiftOfKeys(mods)); });
        SyncActions();
        UpdateCaption();
        return true;
    default:
        break;
    }
    const QString text = event->text();
    // Matched by the typed character, not the key, so it follows the keyboard layout and accepts
    // capitals. The test for plain leaves combinations such as Ctrl+S to the shortcuts.
    if (plain && text.size() == 1 && QStringLiteral("wasdWASD").contains(text[0])) {
        RunGuarded(this, [&] { FEditor->FormKeyPress(text[0]); });
        return true;
    }
    return false;
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Only the first entry is looked at, here and in dropEvent. Without acceptance at this point
    // Qt would not deliver the drop at all.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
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
