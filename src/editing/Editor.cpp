// TEditor: start-up state, commands and their states, edit modes, reset,
// history, status bar, cursor shape and viewport.
#include "Editor.h"

#include <cstdlib>
#include <cstring>

namespace kestrel {

namespace {

// Status texts of the modes 0 to 8 (panel 0).
const char* const ModeTexts[] = {"Pen mode",       "Clear mode",       "Frame mode",
                                 "Bar mode",       "Fill bricks",      "Fill bricks same type",
                                 "Select objects", "Select locations", "Select brick array"};

// Hints of panel 2.
const char* const SelectionHints[] = {"LMB - select object", "shift+LMB - select next object",
                                      "ALT+LMB - Set teleport destination", "Press TAB to rotate",
                                      "ctrl+LMB - select objects"};
const char* const BrickHint = "alt+LMB - select brick type, ctrl+LMB - select brick array";
const char* const BrickArrayHint = "ctrl+LMB - select brick array";

TCursorShape ResizeShape(uint8_t handle) {
    switch (handle) {
    case 0:
    case 2:
        return TCursorShape::SizeWE;
    case 1:
    case 3:
        return TCursorShape::SizeNS;
    case 4:
    case 6:
        return TCursorShape::SizeNWSE;
    default:
        return TCursorShape::SizeNESW;
    }
}

} // namespace

QString BricksText(int count) {
    return count == 1 ? QStringLiteral("1 brick") : QStringLiteral("%1 bricks").arg(count);
}

// The engine's part of the window's start-up. Neither the host is called
// nor a change told here: the window that implements the host may still be
// under construction.
TEditor::TEditor(TEditorHost& host) : FHost(host) {
    State.ClipKind = ClipEmpty;

    State.PickerItems.SetSize(43, 1);
    State.PickerItems.FillSequence(0);
    State.PickerBricks.SetSize(128, 1);
    State.PickerBricks.FillSequence(54);
    State.PickerBricks2.SetSize(73, 1);
    State.PickerBricks2.FillSequence(182);
    State.PickerCustom.SetSize(0, 0);
    FBrushTools.LayoutPickerCells();

    State.ClipBricks.SetSize(0, 0);
    State.FloatBricks.SetSize(0, 0);
    State.Template.SetSize(0, 0);
    State.Template.SetWrap(true);
    Map.SetTemplate(&State.Template);

    Command(TCmd::SelectObjects).Checked = true;
    Command(CommandOfMirror(Settings.Symmetry)).Checked = true;
    SetShow(TShowSwitches{});
    Checker.ResultTaken = [this] { Changed.Emit(TChanges(chProblems | chMapView)); };

    ResetEditorState();
    ResetHistory();
    // What UpdateActionStates gives for this state, set here because that
    // one tells the views.
    for (TCmd cmd :
         {TCmd::Copy, TCmd::Cut, TCmd::Delete, TCmd::Rotate, TCmd::FlipX, TCmd::FlipY,
          TCmd::SetTemplate, TCmd::UseTemplate, TCmd::Paste, TCmd::PastePalette, TCmd::Undo,
          TCmd::Redo, TCmd::ShowDifferences, TCmd::GoToTarget, TCmd::GoToSources})
        Command(cmd).Enabled = false;
    FStarted = true;
}

// ---- Commands -------------------------------------------------------------

bool TEditor::Execute(TCmd cmd) {
    if (cmd == TCmd::Count || !Command(cmd).Enabled)
        return false;
    // A command never acts on a half-done gesture. Ending it may record and
    // so change what is enabled (a new edit ends the redo chain).
    EndGesture();
    if (!Command(cmd).Enabled)
        return false;
    if (IsModeCommand(cmd)) {
        for (int mode = 0; mode < 8; ++mode)
            Command(CommandOfMode(mode)).Checked = false;
        Command(cmd).Checked = true;
        ChangeEditMode(cmd);
        return true;
    }
    if (IsToggleCommand(cmd)) {
        Command(cmd).Checked = !Command(cmd).Checked;
        if (cmd == TCmd::UseTemplate)
            FClipboard.UseTemplateSwitched();
        else if (cmd == TCmd::ShowDifferences)
            Changed.Emit(chMapView);
        else
            ShowSwitched(cmd);
        return true;
    }
    if (IsSymmetryCommand(cmd)) {
        SetSymmetry(MirrorOfCommand(cmd));
        return true;
    }
    if (IsWindowCommand(cmd)) {
        Host().RunWindowCommand(cmd);
        return true;
    }
    if (const int kind = KindOfAddCommand(cmd); kind != 0) {
        FObjectTools.AddObject(kind);
        return true;
    }
    switch (cmd) {
    case TCmd::Undo:
        Undo();
        break;
    case TCmd::Redo:
        Redo();
        break;
    case TCmd::Cut:
        FClipboard.Cut();
        break;
    case TCmd::Copy:
        FClipboard.Copy();
        break;
    case TCmd::Paste:
        FClipboard.Paste();
        break;
    case TCmd::PastePalette:
        FClipboard.PastePalette();
        break;
    case TCmd::FlipX:
        FClipboard.FlipX();
        break;
    case TCmd::FlipY:
        FClipboard.FlipY();
        break;
    case TCmd::SetTemplate:
        FClipboard.SetTemplate();
        break;
    case TCmd::FillBorder:
        FBrushTools.FillBorder();
        break;
    case TCmd::Delete:
        FObjectTools.DeleteSelection();
        break;
    case TCmd::Rotate:
        FObjectTools.Rotate();
        break;
    case TCmd::AddLocation:
        FObjectTools.AddLocation();
        break;
    case TCmd::SelectSameBrick:
        FBrickFinder.SelectSameBrick();
        break;
    case TCmd::GoToTarget:
        FLinkTools.GoToTarget();
        break;
    case TCmd::GoToSources:
        FLinkTools.GoToSources();
        break;
    default:
        return false;
    }
    return true;
}

TShowSwitches TEditor::Show() const {
    TShowSwitches show;
    show.Crosslines = Command(TCmd::ShowCrosslines).Checked;
    show.Objects = Command(TCmd::ShowObjects).Checked;
    show.Locations = Command(TCmd::ShowLocations).Checked;
    show.TeleportLines = Command(TCmd::ShowTeleportLines).Checked;
    show.Problems = Command(TCmd::ShowProblems).Checked;
    show.Links = Command(TCmd::ShowLinks).Checked;
    return show;
}

// Only the checked marks change; no handler runs (as when loading settings).
void TEditor::SetShow(const TShowSwitches& show) {
    Command(TCmd::ShowCrosslines).Checked = show.Crosslines;
    Command(TCmd::ShowObjects).Checked = show.Objects;
    Command(TCmd::ShowLocations).Checked = show.Locations;
    Command(TCmd::ShowTeleportLines).Checked = show.TeleportLines;
    Command(TCmd::ShowProblems).Checked = show.Problems;
    Command(TCmd::ShowLinks).Checked = show.Links;
}

// The switch has flipped already. Anything but the crosslines, the problem
// marks and the links ends in Pen: those are there to be looked at while
// selecting.
void TEditor::ShowSwitched(TCmd showCommand) {
    Changed.Emit(chMapView);
    if (showCommand != TCmd::ShowCrosslines && showCommand != TCmd::ShowProblems &&
        showCommand != TCmd::ShowLinks)
        Execute(TCmd::Pen);
}

// ---- Modes ----------------------------------------------------------------

void TEditor::ChangeEditMode(TCmd modeCommand) {
    const int mode = ModeOfCommand(modeCommand);
    if (mode < 0)
        return;
    // A gesture belongs to the mode it started in.
    EndGesture();
    if (State.EditMode == emBrickArray)
        FBrushTools.DropBlock();
    State.EditMode = TEditMode(mode);
    // Objects and locations can only be picked while they are drawn.
    if (State.EditMode == emSelObj)
        Command(TCmd::ShowObjects).Checked = true;
    if (State.EditMode == emSelLoc)
        Command(TCmd::ShowLocations).Checked = true;
    RefreshEditorUI();
    UpdateCursorShape();
    Changed.Emit(chMapView);
}

void TEditor::ResetEditorState() {
    State.Brush = 1;
    State.EditMode = emSelObj;
    State.StrokeChanged = false;
    State.BandActive = false;
    State.Dragging = false;
    State.Gesture = TGesture::None;
    State.SpaceHeld = false;
    State.DragHandle = HandleMove;
    State.FloatTransparent = true;
    // A floating block is discarded, not written into the new document.
    FBrushTools.ForgetBlock();
    ClearSelection();
    FBrushTools.HighlightBrush();
    // Select Same Brick's marks belong to the map they were made on.
    if (FBrickFinder.Owner() == TBrickFinder::TOwner::SameBrick)
        FBrickFinder.Stop();
    History.Clear();
    Snapshot(QStringLiteral("My map"));
}

void TEditor::ClearSelection() {
    State.Selection.clear();
    State.PrimaryObject = nullptr;
    State.SelLocation = nullptr;
    State.HoverLocation = nullptr;
    // An object or location drag cannot go on without its target, and its
    // release must not record the restored map as a move (that would end
    // the redo chain). A block drag holds nothing of the document and
    // continues.
    if (State.EditMode != emBrickArray)
        State.Dragging = false;
    if (State.Gesture == TGesture::ObjectDrag || State.Gesture == TGesture::LocationDrag)
        State.Gesture = TGesture::None;
    if (State.EditMode == emSelObj || State.EditMode == emSelLoc)
        State.StrokeChanged = false;
    FNudge = {};
    FLinkTools.Forget();
}

// ---- History --------------------------------------------------------------

void TEditor::Snapshot(const QString& caption) {
    FBrushTools.WithLiftedBricksInPlace([&] { History.Push(Map, caption); });
    Checker.Request(History.Current(), Map.Palette());
    FNudge = {};
    // The window is told once it is built, as for the commands.
    if (FStarted) {
        UpdateActionStates();
        HistoryMoved();
    }
}

bool TEditor::RecordEdit(const QString& caption, const std::function<bool()>& edit) {
    const TMapSnapshot before = SnapshotNow();
    const bool result = edit();
    RecordIfDiffers(before, caption);
    return result;
}

// Shares every block the history's current snapshot holds unchanged, so
// taking it costs little.
TMapSnapshot TEditor::SnapshotNow() const {
    return TMapSnapshot(Map, &History.Current());
}

bool TEditor::ChangedFrom(const TMapSnapshot& before) const {
    return !TMapSnapshot(Map, &before).SameContent(before);
}

bool TEditor::RecordIfDiffers(const TMapSnapshot& before, const QString& caption) {
    if (!ChangedFrom(before))
        return false;
    Snapshot(caption);
    return true;
}

// A nudge of the selection the newest entry nudged replaces that entry, so
// holding an arrow key is one step to undo.
void TEditor::RecordNudge(const TMapSnapshot& before, const QString& caption) {
    if (!ChangedFrom(before))
        return;
    const bool sameSelection =
        FNudge.Open && FNudge.Objects == State.Selection && FNudge.Location == State.SelLocation;
    // The saved entry is never replaced: the state on disk stays reachable.
    if (sameSelection && History.CurrentIndex() > 0 && !History.AtSavePoint())
        History.Select(History.CurrentIndex() - 1);
    Snapshot(caption);
    FNudge.Open = true;
    FNudge.Objects = State.Selection;
    FNudge.Location = State.SelLocation;
}

void TEditor::HistoryMoved() {
    UpdateComparison();
    Changed.Emit(chHistory);
}

void TEditor::CheckMapAgain() {
    Checker.Request(SnapshotNow(), Map.Palette());
}

void TEditor::ResetHistory() {
    History.Clear();
    History.SetCapacity(50);
    // New and Open call this before the selection is cleared and refresh
    // the commands themselves afterwards.
    History.Push(Map, QStringLiteral("current map"));
    Checker.Request(History.Current(), Map.Palette());
    FNudge = {};
    if (FStarted)
        HistoryMoved();
}

void TEditor::PutBackFloatingBlock() {
    if (State.EditMode != emBrickArray)
        return;
    FBrushTools.PutBackBlock();
    for (int mode = 0; mode < 8; ++mode)
        Command(CommandOfMode(mode)).Checked = false;
    Command(TCmd::Pen).Checked = true;
    State.EditMode = emPen;
    Changed.Emit(chMapView);
    RefreshEditorUI();
    UpdateCursorShape();
}

void TEditor::Undo() {
    // The lift is the newest step, though the history does not hold it.
    if (State.EditMode == emBrickArray) {
        PutBackFloatingBlock();
        return;
    }
    if (History.CurrentIndex() <= 0)
        return;
    RestoreStep(History.CurrentIndex() - 1);
}

void TEditor::Redo() {
    PutBackFloatingBlock();
    if (History.CurrentIndex() >= History.Count() - 1)
        return;
    RestoreStep(History.CurrentIndex() + 1);
}

void TEditor::GoToStep(int index) {
    EndGesture();
    PutBackFloatingBlock();
    if (index < 0 || index >= History.Count() || index == History.CurrentIndex())
        return;
    RestoreStep(index);
}

void TEditor::RestoreStep(int index) {
    const TMapSnapshot::TPalette palette = TMapSnapshot::PaletteOf(Map);
    Map.Assign(History.Select(index));
    Checker.Request(History.Current(), Map.Palette());
    const bool paletteChanged = !(palette == History.Current().Palette());
    ClearSelection();
    // The snapshot may have another size than the map had: the view may
    // have scrolled, and the cursor is the cell now under the mouse.
    UpdateViewport(Viewport.ViewWidth, Viewport.ViewHeight);
    CursorFollowsScroll();
    if (paletteChanged) {
        FBrushTools.RebuildPickerCustom();
        Changed.Emit(chPalette);
    }
    Changed.Emit(chMapView);
    RefreshEditorUI();
    HistoryMoved();
}

// ---- Command states -------------------------------------------------------

void TEditor::UpdateActionStates() {
    const TEditMode mode = State.EditMode;
    const bool blockMode = mode == emBrickArray;
    const bool objectSelected = mode == emSelObj && State.PrimaryObject;
    const bool locationSelected = mode == emSelLoc && State.SelLocation;

    const bool canCopy = objectSelected || locationSelected || blockMode;
    Command(TCmd::Copy).Enabled = canCopy;
    Command(TCmd::Delete).Enabled = canCopy;
    Command(TCmd::Rotate).Enabled =
        objectSelected && (FPropertyRows.HasPropRow(QStringLiteral("orientation")) ||
                           FPropertyRows.HasPropRow(QStringLiteral("direction")));

    Command(TCmd::FlipX).Enabled = blockMode;
    Command(TCmd::FlipY).Enabled = blockMode;
    Command(TCmd::SetTemplate).Enabled = blockMode;
    Command(TCmd::UseTemplate).Enabled = State.Template.Width() >= 1;

    Command(TCmd::Cut).Enabled = canCopy;
    Command(TCmd::Paste).Enabled = State.ClipKind != ClipEmpty;
    Command(TCmd::PastePalette).Enabled = Map.HasPalette();

    Command(TCmd::GoToTarget).Enabled = FLinkTools.CanGoToTarget();
    Command(TCmd::GoToSources).Enabled = FLinkTools.CanGoToSources();

    // A floating block can always be put back.
    Command(TCmd::Undo).Enabled = History.CurrentIndex() > 0 || blockMode;
    Command(TCmd::Redo).Enabled = History.CurrentIndex() < History.Count() - 1;
    Command(TCmd::ShowDifferences).Enabled = Comparison.Active();

    Changed.Emit(chCommands);
}

// ---- Side panel and status bar --------------------------------------------

void TEditor::RefreshEditorUI() {
    FillStatusTexts();
    FPropertyRows.BuildPropList();
    UpdateActionStates();
    Changed.Emit(TChanges(chStatus | chPropRows | chCommands));
}

// Runs on every mouse move: the window hears of it only when a text changed.
void TEditor::UpdateStatusBar() {
    if (FillStatusTexts())
        Changed.Emit(chStatus);
}

QString TEditor::SelectionHint() const {
    const auto& selection = State.Selection;
    if (selection.empty())
        return QString::fromLatin1(SelectionHints[0]);
    if (selection.size() >= 2)
        return QString::fromLatin1(SelectionHints[1]);
    switch (selection.front()->Kind) {
    case okTeleport:
    case okAreaTeleport:
        return QString::fromLatin1(SelectionHints[2]);
    case okDoor:
    case okDoorTrigger:
        return QString::fromLatin1(SelectionHints[3]);
    default:
        return QString::fromLatin1(SelectionHints[4]);
    }
}

std::array<QStringList, 6> TEditor::StatusTextSamples() {
    std::array<QStringList, 6> samples;
    for (const char* text : ModeTexts)
        samples[0] << QString::fromLatin1(text);
    samples[1] << QStringLiteral("8888 objects");
    samples[2] << QString::fromLatin1(BrickHint) << QString::fromLatin1(BrickArrayHint);
    for (const char* text : SelectionHints)
        samples[2] << QString::fromLatin1(text);
    samples[3] << QStringLiteral("...") << BricksText(255 * 255);
    samples[4] << QStringLiteral("X:888 Y:888");
    samples[5] << QStringLiteral("888x888");
    return samples;
}

bool TEditor::FillStatusTexts() {
    std::array<QString, 6> texts;
    const TEditMode mode = State.EditMode;
    texts[0] = QString::fromLatin1(ModeTexts[mode <= emBrickArray ? mode : emBrickArray]);
    if (mode == emSelObj)
        texts[1] = QStringLiteral("%1 objects").arg(State.Selection.size());
    else if (mode == emSelLoc && State.HoverLocation)
        texts[1] = State.HoverLocation->Text();
    if (IsBrickMode(mode))
        texts[2] = QString::fromLatin1(BrickHint);
    else if (mode == emBrickArray)
        texts[2] = QString::fromLatin1(BrickArrayHint);
    else if (mode == emSelObj)
        texts[2] = SelectionHint();
    // How many cells the search marks, while it marks any.
    if (FBrickFinder.Active())
        texts[3] = BricksText(FBrickFinder.Count());
    texts[4] = QStringLiteral("X:%1 Y:%2").arg(State.CursorX).arg(State.CursorY);
    if (State.BandActive || mode == emBrickArray)
        texts[5] = QStringLiteral("%1x%2")
                       .arg(std::abs(State.SelX2 - State.SelX1) + 1)
                       .arg(std::abs(State.SelY2 - State.SelY1) + 1);
    if (texts == StatusTexts)
        return false;
    StatusTexts = std::move(texts);
    return true;
}

// ---- Mouse cursor ---------------------------------------------------------

TCursorShape TEditor::CursorShapeNow() {
    if (FCellPick)
        return TCursorShape::Pick;
    switch (State.EditMode) {
    case emSelObj: {
        const TMapObject* under = Map.ObjectAt(State.CursorX, State.CursorY);
        if (State.Selection.size() == 1 && State.PrimaryObject) {
            const uint8_t h =
                FObjectTools.HandleAt(State.LastMouseX, State.LastMouseY, State.PrimaryObject);
            if (h == HandleOutside)
                return under ? TCursorShape::HandPoint : TCursorShape::Arrow;
            if (h == HandleMove)
                return under && under != State.PrimaryObject ? TCursorShape::HandPoint
                                                             : TCursorShape::SizeAll;
            return ResizeShape(h);
        }
        if (under && State.IsSelected(under))
            return TCursorShape::SizeAll;
        return under ? TCursorShape::HandPoint : TCursorShape::Arrow;
    }
    case emSelLoc:
        State.HoverLocation = FObjectTools.NearestLocation(State.LastMouseX, State.LastMouseY);
        return TCursorShape::Arrow;
    case emBrickArray:
        return State.CursorX >= State.SelX1 && State.CursorX <= State.SelX2 &&
                       State.CursorY >= State.SelY1 && State.CursorY <= State.SelY2
                   ? TCursorShape::SizeAll
                   : TCursorShape::Arrow;
    default:
        return TCursorShape::Arrow;
    }
}

void TEditor::UpdateCursorShape() {
    Host().SetCursorShape(CursorShapeNow());
}

// ---- Viewport -------------------------------------------------------------

void TEditor::UpdateViewport(int viewWidth, int viewHeight) {
    Viewport.SetCellWidth(32);
    Viewport.SetCellHeight(16);
    Viewport.SetMapColumns(Map.Width());
    Viewport.SetMapRows(Map.Height());
    Viewport.SetViewWidth(viewWidth);
    Viewport.SetViewHeight(viewHeight);
    Viewport.SetScrollX(Viewport.ScrollX);
    Viewport.SetScrollY(Viewport.ScrollY);
}

void TEditor::ScrollToTopLeft() {
    Viewport.SetScrollX(0);
    Viewport.SetScrollY(0);
}

void TEditor::CursorFollowsScroll() {
    State.CursorX = Viewport.ColumnAt(State.LastMouseX);
    State.CursorY = Viewport.RowAt(State.LastMouseY);
    UpdateCursorShape();
    UpdateStatusBar();
}

// The 100 ms timer: with the left button held within 20 pixels of an edge
// (or beyond it), scroll 30 view pixels that way and let the drag follow.
void TEditor::AutoScrollStep() {
    if (!(State.LastShift & ssLeft))
        return;
    const int mx = State.LastMouseX;
    const int my = State.LastMouseY;
    const int w = Viewport.ViewWidth;
    const int h = Viewport.ViewHeight;
    if (mx > 20 && mx < w - 20 && my > 20 && my < h - 20)
        return;
    if (mx <= 20)
        Viewport.SetScrollX(Viewport.ScrollX - Viewport.MapDistance(30));
    if (mx >= w - 20)
        Viewport.SetScrollX(Viewport.ScrollX + Viewport.MapDistance(30));
    if (my <= 20)
        Viewport.SetScrollY(Viewport.ScrollY - Viewport.MapDistance(30));
    if (my >= h - 20)
        Viewport.SetScrollY(Viewport.ScrollY + Viewport.MapDistance(30));
    MapMove(State.LastShift, mx, my);
    Changed.Emit(chMapView);
}

} // namespace kestrel
