// The "Replace" window: two brick fields, the swap, the scope, the count
// and Replace All, over the editor's brick search.
#include "ReplaceBricksWindow.h"

#include "BrushText.h"
#include "KestrelMessage.h"
#include "MapRenderer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace kestrel {

namespace {

// The first value the search finds (Select Same Brick finds one).
int FirstFound(const TBrickReplace& pairs) {
    // Values are tried in rising order, so the lowest of several matches wins. The result is -1
    // when nothing matches, and callers must test for that before putting it into a field.
    for (int v = 0; v < 256; ++v)
        if (pairs.Matches(uint8_t(v)))
            return v;
    return -1;
}

// "red armor (+100)" rather than "Brush: red armor (+100)".
QString BrickText(int value) {
    QString text = BrushDescription(value);
    const QString prefix = QStringLiteral("Brush: ");
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

} // namespace

// Builds the two brick fields, the scope and the buttons, and connects them last. The window is
// still hidden then, so no search starts until Open shows it.
TReplaceBricksWindow::TReplaceBricksWindow(TEditor& editor, const TMapRenderer& renderer,
                                           QWidget* parent)
    : QDialog(parent), FEditor(editor), FRenderer(renderer) {
    setObjectName(QStringLiteral("ReplaceForm"));
    setWindowTitle(QStringLiteral("Replace"));
    setModal(false);

    auto* grid = new QGridLayout;
    FFind = MakeField(QStringLiteral("Find"), QStringLiteral("Find"));
    FReplace = MakeField(QStringLiteral("Replace"), QStringLiteral("Replace with"));
    // The fields and the scope each get a button group of their own. Radio buttons under one
    // parent otherwise exclude each other, and choosing a scope would clear the chosen field.
    auto* targets = new QButtonGroup(this);
    int row = 0;
    for (TField* field : {&FFind, &FReplace}) {
        targets->addButton(field->Target);
        grid->addWidget(field->Target, row, 0);
        grid->addWidget(field->Value, row, 1);
        grid->addWidget(field->Picture, row, 2);
        grid->addWidget(field->Text, row, 3);
        grid->addWidget(field->Pick, row, 4);
        ++row;
    }
    grid->setColumnStretch(3, 1);
    FFind.Target->setChecked(true);

    FSwap = new QCheckBox(QStringLiteral("Swap"), this);
    FSwap->setObjectName(QStringLiteral("SwapCheck"));
    FSwap->setToolTip(QStringLiteral("Find becomes Replace with and Replace with becomes Find, "
                                     "in one pass"));
    grid->addWidget(FSwap, row++, 0, 1, 5);

    FWholeMap = new QRadioButton(QStringLiteral("Whole map"), this);
    FWholeMap->setObjectName(QStringLiteral("ScopeMap"));
    FSelection = new QRadioButton(QStringLiteral("Selection"), this);
    FSelection->setObjectName(QStringLiteral("ScopeSelection"));
    // Stays disabled until Open or UpdateScope has a rectangle to search in.
    FSelection->setEnabled(false);
    auto* scopes = new QButtonGroup(this);
    scopes->addButton(FWholeMap);
    scopes->addButton(FSelection);
    FWholeMap->setChecked(true);
    auto* scopeRow = new QHBoxLayout;
    scopeRow->addWidget(FWholeMap);
    scopeRow->addWidget(FSelection);
    scopeRow->addStretch(1);

    FCount = new QLabel(this);
    FCount->setObjectName(QStringLiteral("MatchCount"));
    FReplaceAll = new QPushButton(QStringLiteral("Replace All"), this);
    FReplaceAll->setObjectName(QStringLiteral("ReplaceAllButton"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FCount, 1);
    buttons->addWidget(FReplaceAll);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(grid);
    layout->addLayout(scopeRow);
    layout->addLayout(buttons);

    for (TField* field : {&FFind, &FReplace}) {
        // Runs for typed values and for those set by code alike, so every route into a field
        // updates its picture and the search. The captured pointer is to a member of the window
        // and stays valid as long as the connection.
        connect(field->Value, &QSpinBox::valueChanged, this, [this, field] {
            ShowBrick(*field);
            Search();
        });
        // Enter, or leaving the field, makes it the one the next brick from the brush picker goes
        // to.
        connect(field->Value, &QSpinBox::editingFinished, this,
                [field] { field->Target->setChecked(true); });
        connect(field->Pick, &QToolButton::clicked, this, [this, field] { PickInto(*field); });
        // The initial 0 sends no valueChanged, so the first picture is drawn by hand.
        ShowBrick(*field);
    }
    connect(FSwap, &QCheckBox::toggled, this, [this] { Search(); });
    // Changing the scope either way toggles this button, so one connection serves both.
    connect(FSelection, &QRadioButton::toggled, this, [this] { Search(); });
    connect(FReplaceAll, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Tab goes from value to value, then to the switches and the buttons.
    setTabOrder(FFind.Value, FReplace.Value);
    setTabOrder(FReplace.Value, FSwap);
    setTabOrder(FSwap, FWholeMap);
    setTabOrder(FWholeMap, FReplaceAll);
    setTabOrder(FReplaceAll, close);
    FChanges = FEditor.Changed.Subscribe([this](TChanges) { EditorChanged(); });
}

// The main window takes its windows down while the editor still lives.
TReplaceBricksWindow::~TReplaceBricksWindow() {
    // Cancelled first, so that nothing the calls below may signal comes back to a window being
    // destroyed.
    FChanges.Cancel();
    // A waiting pick holds this window and the address of one of its fields, so it must not
    // outlast them.
    FEditor.CancelCellPick();
    // A search owned by Select Same Brick is not this window's to stop.
    if (FEditor.BrickFinder().Owner() == TBrickFinder::TOwner::Window)
        FEditor.BrickFinder().Stop();
}

TReplaceBricksWindow::TField TReplaceBricksWindow::MakeField(const QString& name,
                                                             const QString& caption) {
    TField field;
    field.Target = new QRadioButton(caption, this);
    field.Target->setObjectName(name + QStringLiteral("Target"));
    field.Target->setToolTip(QStringLiteral("A brick clicked in the brush picker goes here"));
    field.Value = new QSpinBox(this);
    field.Value->setObjectName(name + QStringLiteral("Value"));
    // This range is what lets Search cast the values to uint8_t without loss.
    field.Value->setRange(0, 255);
    field.Picture = new QLabel(this);
    field.Picture->setObjectName(name + QStringLiteral("Picture"));
    // The 32 x 16 picture plus a one pixel frame on each side.
    field.Picture->setFixedSize(34, 18);
    field.Picture->setFrameShape(QFrame::Box);
    field.Text = new QLabel(this);
    field.Text->setObjectName(name + QStringLiteral("Text"));
    field.Text->setMinimumWidth(180);
    field.Pick = new QToolButton(this);
    field.Pick->setObjectName(name + QStringLiteral("Pick"));
    field.Pick->setText(QStringLiteral("Pick"));
    field.Pick->setToolTip(QStringLiteral("Take the brick from the next cell clicked on the map"));
    return field;
}

void TReplaceBricksWindow::ShowBrick(const TField& field) {
    QImage picture(32, 16, QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        // The inner block ends the painter before the image is turned into a pixmap.
        QPainter painter(&picture);
        FRenderer.DrawBrick(painter, 0, 0, field.Value->value(), FEditor.Map.HasPalette());
    }
    field.Picture->setPixmap(QPixmap::fromImage(picture));
    field.Text->setText(BrickText(field.Value->value()));
}

void TReplaceBricksWindow::Open() {
    const TBrickFinder& finder = FEditor.BrickFinder();
    // Read before any widget is changed: in an open window a new scope or value runs Search at
    // once, which takes the finder over and would lose the marked brick.
    const int same =
        finder.Owner() == TBrickFinder::TOwner::SameBrick ? FirstFound(finder.Pairs()) : -1;
    FSelectedArea.reset();
    if (const std::optional<TCellRect> area = FEditor.SelectedArea())
        FSelectedArea = area;
    FSelection->setEnabled(FSelectedArea.has_value());
    (FSelectedArea ? FSelection : FWholeMap)->setChecked(true);
    // From Select Same Brick the brush is what its brick becomes.
    if (same >= 0) {
        SetFindValue(same);
        SetReplaceValue(FEditor.State.Brush);
    } else if (!isVisible()) {
        // A window that is already open keeps the values the user has set.
        SetFindValue(FEditor.State.Brush);
    }
    show();
    raise();
    activateWindow();
    FFind.Value->setFocus();
    FFind.Value->selectAll();
    // Has to follow show(), since Search returns at once while the window is hidden.
    Search();
}

void TReplaceBricksWindow::BrushPicked(uint8_t value) {
    (FReplace.Target->isChecked() ? FReplace : FFind).Value->setValue(value);
}

int TReplaceBricksWindow::FindValue() const {
    return FFind.Value->value();
}

int TReplaceBricksWindow::ReplaceValue() const {
    return FReplace.Value->value();
}

// Goes through the spin box: a new value redraws the picture and searches, an equal one does
// neither, and 300 would be held to 255.
void TReplaceBricksWindow::SetFindValue(int value) {
    FFind.Value->setValue(value);
}

void TReplaceBricksWindow::SetReplaceValue(int value) {
    FReplace.Value->setValue(value);
}

void TReplaceBricksWindow::PickInto(TField& field) {
    field.Target->setChecked(true);
    TField* target = &field;
    // The callback runs later, when a cell is clicked, so it keeps the field's address rather than
    // the reference. Setting the value starts the search, and the window comes back to the front.
    FEditor.PickCell([this, target](uint8_t value) {
        target->Value->setValue(value);
        raise();
    });
}

// Hands the fields, the swap and the scope to the editor's finder under this window's ownership,
// then shows the count. The FSearching flag makes a change signalled during Find pass
// EditorChanged by, which would otherwise start another search from inside this one.
void TReplaceBricksWindow::Search() {
    if (FSearching || !isVisible())
        return;
    const uint8_t find = uint8_t(FindValue()), replace = uint8_t(ReplaceValue());
    TBrickReplace pairs;
    pairs.Add(find, replace);
    // With 3 and 7 the swap searches for 3 to become 7 and 7 to become 3. Equal values would just
    // add the same pair twice.
    if (FSwap->isChecked() && find != replace)
        pairs.Add(replace, find);
    // An empty area stands for the whole map.
    const std::optional<TCellRect> area =
        FSelection->isChecked() ? FSelectedArea : std::optional<TCellRect>();
    FSearching = true;
    FEditor.BrickFinder().Find(pairs, area, TBrickFinder::TOwner::Window);
    FSearching = false;
    UpdateCount();
}

void TReplaceBricksWindow::EditorChanged() {
    if (FSearching || !isVisible())
        return;
    const TBrickFinder& finder = FEditor.BrickFinder();
    if (finder.Owner() == TBrickFinder::TOwner::SameBrick) {
        // Select Same Brick while the window is open chooses what to find.
        const int same = FirstFound(finder.Pairs());
        // A new value searches through valueChanged. An unchanged one sends no signal, so Search
        // is called directly; either way the window takes the search over.
        if (same >= 0 && same != FindValue())
            SetFindValue(same);
        else
            Search();
    } else if (finder.Owner() == TBrickFinder::TOwner::None) {
        // Nobody owns a search now, so the open window starts its own again to keep its cells
        // marked.
        Search();
    }
    UpdateScope();
    UpdateCount();
}

void TReplaceBricksWindow::UpdateScope() {
    const std::optional<TCellRect> area = FEditor.SelectedArea();
    // Without a selection the last rectangle stays. An unchanged one is left alone, so that not
    // every change of the editor repeats the search. Unlike Open, a new rectangle does not switch
    // the scope to Selection.
    if (!area || area == FSelectedArea)
        return;
    FSelectedArea = area;
    FSelection->setEnabled(true);
    if (FSelection->isChecked())
        Search();
}

void TReplaceBricksWindow::UpdateCount() {
    const int count = FEditor.BrickFinder().Count();
    FCount->setText(BricksText(count));
    if (FSelectedArea) {
        const TCellRect& a = *FSelectedArea;
        // Right and Bottom are the last cells inside, hence the + 1: columns 4 to 9 and rows 2 to
        // 3 read "6 x 2 cells from 4, 2".
        FSelection->setToolTip(QStringLiteral("%1 x %2 cells from %3, %4")
                                   .arg(a.Right - a.Left + 1)
                                   .arg(a.Bottom - a.Top + 1)
                                   .arg(a.Left)
                                   .arg(a.Top));
    }
}

void TReplaceBricksWindow::ReplaceAll() {
    RunGuarded(this, [this] {
        // Searching again first makes the finder hold the pairs and scope now shown, even if
        // another search has replaced this window's since.
        Search();
        FEditor.BrickFinder().ReplaceAll();
    });
    UpdateCount();
}

void TReplaceBricksWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // The window system sends such an event when the window is minimised, for example; the search
    // and a waiting pick then go on. Closing or hiding the window ends both.
    if (event->spontaneous())
        return;
    FEditor.CancelCellPick();
    if (FEditor.BrickFinder().Owner() == TBrickFinder::TOwner::Window)
        FEditor.BrickFinder().Stop();
}

} // namespace kestrel
