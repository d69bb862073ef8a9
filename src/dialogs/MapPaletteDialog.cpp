// TMapPaletteDialog: loading a map's custom palette from a bitmap, choosing
// its tiles in use and its transparency, exporting it, or removing it. The
// dialog works on its own copy; the map changes only on OK.
#include "MapPaletteDialog.h"

#include "BitmapFiles.h"
#include "DialogInput.h"
#include "KestrelError.h"
#include "OkCancelButtons.h"
#include "PaintArea.h"
#include "PictureDialog.h"
#include "ScreenCentre.h"
#include "SpinEdit.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrel {

namespace {

// Edits a palette held in WorkPalette, with PaletteOn telling whether there is one at all. Execute
// fills both from the map, runs the dialog and carries them back after OK. In between, the
// handlers for buttons, presses and steps change this state and then call UpdatePaletteControls,
// which brings the widgets in line with it. The paint callbacks draw from the same state, so a
// handler that skips that call leaves the window showing old values.
constexpr int TileWidth = 32;
constexpr int TileHeight = 16;
// The lowest count that stepping can reach, provided the picture holds that many tiles.
constexpr int MinCount = 4;
// 256 pixels. It only sets the least width of the scroll area; a loaded picture may be narrower or
// wider.
constexpr int OrdinaryPaletteWidth = 8 * TileWidth;
const QColor BackColor(128, 128, 128);

const QString Caption = QStringLiteral("QZR Kestrel");

// Writes the palette's bitmap file; returns the error text, empty on
// success. The old file stays when writing fails.
QString SaveBitmap(const TBrickPalette& palette, const QString& fileName) {
    // The error becomes a text here because the caller is a click handler, and an exception must
    // not travel through Qt's event loop.
    try {
        SaveBitmapFile(fileName, palette.BitmapFile());
    } catch (const EKestrelError& error) {
        return error.message();
    }
    return {};
}

} // namespace

TMapPaletteDialog::TMapPaletteDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MapPaletteDlg"));
    setWindowTitle(QStringLiteral("Map Palette"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The choosers run only when a handler calls them. An empty name from either file chooser, or
    // an invalid colour from the colour chooser, means that nothing was chosen and leaves the
    // palette as it is.
    ChooseBitmapFile = [this] { return GetOpenPictureName(this, Folder); };
    ChooseExportFile = [this] {
        return GetSavePictureName(this, Folder, QStringLiteral("Сохранить паллитру как"));
    };
    ChooseColor = [this](QColor current) {
        return QColorDialog::getColor(current, this, QString(), QColorDialog::DontUseNativeDialog);
    };
    CreateControls();
}

void TMapPaletteDialog::CreateControls() {
    PaletteView = new TPaintArea;
    PaletteView->setObjectName(QStringLiteral("PaletteView"));
    PaletteView->OnPaint = [this](QPainter& painter) { PaintPaletteView(painter); };
    PaletteView->OnMouseDown = [this](QMouseEvent& event) { MapPress(event.position().toPoint()); };
    PaletteBox = new QScrollArea(this);
    PaletteBox->setObjectName(QStringLiteral("PaletteBox"));
    // The view was made without a parent; the scroll area takes ownership of it here.
    PaletteBox->setWidget(PaletteView);
    // The view keeps the size that UpdatePaletteControls gives it, one screen pixel for each
    // picture pixel, and a larger picture gets scroll bars.
    PaletteBox->setWidgetResizable(false);
    PaletteBox->setBackgroundRole(QPalette::Dark);
    // Wide enough for an ordinary palette of eight tiles a row, even with
    // the vertical scroll bar of a tall one.
    PaletteBox->setMinimumWidth(OrdinaryPaletteWidth + 2 * PaletteBox->frameWidth() +
                                PaletteBox->verticalScrollBar()->sizeHint().width());

    Button1 = new QPushButton(QStringLiteral("Browse..."), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    ClearBtn = new QPushButton(QStringLiteral("Clear"), this);
    ClearBtn->setObjectName(QStringLiteral("ClearBtn"));
    CPPanel = CreatePalettePanel();
    CreateOkCancelButtons(*this, BitBtn1, BitBtn2);

    connect(Button1, &QPushButton::clicked, this, &TMapPaletteDialog::Button1Click);
    connect(ClearBtn, &QPushButton::clicked, this, &TMapPaletteDialog::ClearBtnClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto* okCancel = new QHBoxLayout;
    okCancel->addWidget(BitBtn1);
    okCancel->addWidget(BitBtn2);
    auto* right = new QVBoxLayout;
    right->addWidget(Button1);
    right->addWidget(ClearBtn);
    right->addWidget(CPPanel);
    right->addStretch();
    right->addLayout(okCancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(PaletteBox, 1);
    layout->addLayout(right);
    // Measured last, when all the widgets are in the layout. The fixed size is the hint but at
    // least 391 x 312: a hint of 360 x 330 gives 391 x 330.
    const QSize hint = sizeHint();
    setFixedSize(std::max(391, hint.width()), std::max(312, hint.height()));
}

// Besides returning the panel, this sets TileView, CountUD, TransparentBox, ColorPnl and
// ExportBtn. UpdatePaletteControls uses them all, so it may run only after this.
QFrame* TMapPaletteDialog::CreatePalettePanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("CPPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* caption = new QLabel(QStringLiteral("User Palette"), panel);
    caption->setAlignment(Qt::AlignCenter);

    TileView = new TPaintArea(panel);
    TileView->setObjectName(QStringLiteral("TileView"));
    TileView->setFixedSize(2 * TileWidth, 2 * TileHeight);
    // Hidden without a palette, its place kept, so the panel never moves.
    QSizePolicy keepPlace = TileView->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    TileView->setSizePolicy(keepPlace);
    TileView->OnPaint = [this](QPainter& painter) { PaintTileView(painter); };
    TileView->OnMouseDown = [this](QMouseEvent& event) { PickerPress(event.position().toPoint()); };

    CountUD = new TSpinEdit(QStringLiteral("CountEd"), panel);
    CountUD->setObjectName(QStringLiteral("CountUD"));
    CountUD->setToolTip(QStringLiteral("Tiles in use"));
    // Keys reach the spin box first and its edit second; both are filtered.
    CountUD->installEventFilter(this);
    CountUD->Edit()->installEventFilter(this);
    connect(CountUD, &TSpinEdit::Stepped, this, &TMapPaletteDialog::CountUDChangingEx);

    TransparentBox = new QCheckBox(QStringLiteral("Transparent"), panel);
    TransparentBox->setObjectName(QStringLiteral("TransparentBox"));
    // The signal is clicked, not toggled: setChecked does not send it, so UpdatePaletteControls
    // can set the box without coming back into the handler.
    connect(TransparentBox, &QCheckBox::clicked, this, &TMapPaletteDialog::TransparentBoxClick);

    auto* colorLabel = new QLabel(QStringLiteral("Color :"), panel);
    ColorPnl = new TPaintArea(panel);
    ColorPnl->setObjectName(QStringLiteral("ColorPnl"));
    ColorPnl->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The panel has no paint callback. Its colour is the Window role of its Qt palette, which
    // UpdatePaletteControls sets and which is filled in only with this switched on.
    ColorPnl->setAutoFillBackground(true);
    ColorPnl->setFixedSize(48, 20);
    ColorPnl->OnMouseDown = [this](QMouseEvent& event) {
        if (event.button() == Qt::LeftButton)
            ColorPnlClick();
    };

    ExportBtn = new QPushButton(QStringLiteral("Export..."), panel);
    ExportBtn->setObjectName(QStringLiteral("ExportBtn"));
    connect(ExportBtn, &QPushButton::clicked, this, &TMapPaletteDialog::ExportBtnClick);

    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(ColorPnl);
    colorRow->addStretch();
    auto* column = new QVBoxLayout(panel);
    column->addWidget(caption);
    column->addWidget(TileView, 0, Qt::AlignHCenter);
    column->addWidget(CountUD);
    column->addWidget(TransparentBox);
    column->addLayout(colorRow);
    column->addWidget(ExportBtn);
    return panel;
}

bool TMapPaletteDialog::Execute(TMap& map) {
    PaletteOn = map.HasPalette();
    // For a map without a palette WorkPalette keeps what it held before; PaletteOn alone says that
    // it does not count.
    if (PaletteOn)
        WorkPalette.Assign(*map.Palette());
    FormShow();
    CentreOnScreen(*this);
    if (exec() != QDialog::Accepted)
        return false;
    // PaletteOn decides, not what the map had: a palette loaded here is added to a map without
    // one, and Clear followed by OK removes the map's palette.
    if (PaletteOn) {
        map.SetPalette();
        map.Palette()->Assign(WorkPalette);
    } else {
        map.RemovePalette();
    }
    return true;
}

// Execute calls this before the dialog shows. The selection and the count range are set first,
// since the last call displays them.
void TMapPaletteDialog::FormShow() {
    SelectTile(0, 0);
    SetCountRange();
    UpdatePaletteControls();
}

void TMapPaletteDialog::SetCountRange() {
    // With fewer than four whole tiles the field shows the real count and
    // cannot step: its range shrinks to that one value.
    const int capacity = WorkPalette.TileCapacity();
    // Room for 20 tiles gives the range 4 to 20, room for 2 gives 2 to 2. The range is set before
    // the value, which would otherwise be cut to the previous picture's range.
    CountUD->setRange(std::min(MinCount, capacity), capacity);
    CountUD->setValue(WorkPalette.TileCount());
}

// The limits are fixed and do not follow the picture, so an incomplete tile at the edge can be
// selected. In a picture 100 pixels wide, a press at x = 99 selects column 3, of which only 4
// pixels exist.
void TMapPaletteDialog::SelectTile(int column, int row) {
    SelColumn = std::clamp(column, 0, 255);
    SelRow = std::clamp(row, 0, 255);
}

// Shows the state without changing it, so it can be called after any change and more than once.
void TMapPaletteDialog::UpdatePaletteControls() {
    // The Browse button is not in this list: it stays enabled without a palette, because loading a
    // bitmap is how one is added.
    const QList<QWidget*> controls = {ClearBtn, CPPanel, ExportBtn, TransparentBox, CountUD};
    for (QWidget* control : controls)
        control->setEnabled(PaletteOn);
    PaletteView->setVisible(PaletteOn);
    TileView->setVisible(PaletteOn);
    TransparentBox->setChecked(PaletteOn && WorkPalette.Transparent());
    if (PaletteOn) {
        PaletteView->setFixedSize(WorkPalette.Bitmap().size());
        PaletteView->update();
        TileView->update();
    }
    // The swatch shows the transparent colour only while transparency is on. Otherwise it takes
    // the button colour and looks empty, matching ColorPnlClick, which then ignores the press.
    QPalette colour = ColorPnl->palette();
    colour.setColor(QPalette::Window,
                    PaletteOn && WorkPalette.Transparent()
                        ? QColor::fromRgb(TBrickPalette::ToQRgb(WorkPalette.TransparentColor()))
                        : palette().color(QPalette::Button));
    ColorPnl->setPalette(colour);
}

void TMapPaletteDialog::PaintPaletteView(QPainter& painter) const {
    painter.fillRect(PaletteView->rect(), BackColor);
    painter.drawImage(0, 0, WorkPalette.Bitmap().convertToFormat(QImage::Format_RGB32));

    // A yellow frame on every tile in use; each frame covers its tile's
    // outer pixels.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 0), 1));
    // Tiles are counted row by row. With 8 columns and 10 tiles in use, row 1 column 1 has index 9
    // and gets a frame; column 2 has index 10 and gets none.
    const int columns = WorkPalette.Columns();
    for (int row = 0; row < WorkPalette.Rows(); ++row)
        for (int column = 0; column < columns; ++column)
            if (row * columns + column < WorkPalette.TileCount())
                painter.drawRect(column * TileWidth, row * TileHeight, TileWidth - 1,
                                 TileHeight - 1);

    // The red frame lies just outside the selected tile.
    painter.setPen(QPen(QColor(255, 0, 0), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The pen is 2 pixels wide and centred on the rectangle. Column 1 covers pixels 32 to 63; the
    // rectangle runs from 31 to 65, so the frame takes pixels 30 and 31 on the left and 64 and 65
    // on the right.
    painter.drawRect(
        QRectF(SelColumn * TileWidth - 1, SelRow * TileHeight - 1, TileWidth + 2, TileHeight + 2));
}

// Both the tile view's painting and the colour picking use this image, so the colour picked is the
// one seen under the pointer.
QImage TMapPaletteDialog::MagnifiedTile() const {
    QImage tile(2 * TileWidth, 2 * TileHeight, QImage::Format_RGB32);
    // Filled first because an incomplete tile at the picture's edge covers only part of the image.
    tile.fill(BackColor);
    QPainter painter(&tile);
    // Drawn at twice the size without smoothing: each picture pixel becomes a 2 x 2 block of its
    // own colour, and no blended colour can be picked.
    painter.drawImage(tile.rect(), WorkPalette.Bitmap().convertToFormat(QImage::Format_RGB32),
                      QRect(SelColumn * TileWidth, SelRow * TileHeight, TileWidth, TileHeight));
    return tile;
}

void TMapPaletteDialog::PaintTileView(QPainter& painter) const {
    painter.drawImage(0, 0, MagnifiedTile());
}

void TMapPaletteDialog::MapPress(const QPoint& point) {
    if (!PaletteOn)
        return;
    // Whole-number division finds the tile: a press at (70, 20) gives column 2, row 1.
    SelectTile(point.x() / TileWidth, point.y() / TileHeight);
    UpdatePaletteControls();
}

void TMapPaletteDialog::PickerPress(const QPoint& point) {
    if (!PaletteOn || !WorkPalette.Transparent())
        return;
    const QImage tile = MagnifiedTile();
    // A pixel may be read only inside the image, so a press beyond it is dropped.
    if (!tile.rect().contains(point))
        return;
    // WorkPalette keeps colours in its own form; FromQRgb and ToQRgb convert at each passage to or
    // from Qt.
    WorkPalette.SetTransparentColor(TBrickPalette::FromQRgb(tile.pixel(point)));
    UpdatePaletteControls();
}

bool TMapPaletteDialog::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends the event's journey, hence the negation: a key that CountEdKeyPress
    // refuses reaches neither the spin box nor its edit.
    if (event->type() == QEvent::KeyPress && CountUD &&
        (watched == CountUD || watched == CountUD->Edit()))
        return !CountEdKeyPress(static_cast<const QKeyEvent&>(*event));
    return QDialog::eventFilter(watched, event);
}

bool TMapPaletteDialog::CountEdKeyPress(const QKeyEvent& event) const {
    // Typing alone does not change the count; the next step starts from it.
    return NumericKeyPasses(event);
}

void TMapPaletteDialog::CountUDChangingEx(int position) {
    const int capacity = WorkPalette.TileCapacity();
    // std::clamp needs a lower limit no greater than the upper one, which fails below four tiles;
    // the count then stays as it is.
    if (capacity < MinCount)
        return;
    // With room for 20 tiles, a position of 2 becomes 4 and one of 25 becomes 20.
    WorkPalette.SetTileCount(std::clamp(position, MinCount, capacity));
    UpdatePaletteControls();
}

void TMapPaletteDialog::TransparentBoxClick(bool checked) {
    WorkPalette.SetTransparent(checked);
    UpdatePaletteControls();
}

void TMapPaletteDialog::ColorPnlClick() {
    if (!PaletteOn || !WorkPalette.Transparent())
        return;
    const QColor chosen =
        ChooseColor(QColor::fromRgb(TBrickPalette::ToQRgb(WorkPalette.TransparentColor())));
    if (chosen.isValid())
        WorkPalette.SetTransparentColor(TBrickPalette::FromQRgb(chosen.rgb()));
    UpdatePaletteControls();
}

void TMapPaletteDialog::Button1Click() {
    const QString fileName = ChooseBitmapFile();
    if (fileName.isEmpty())
        return;
    QByteArray bytes;
    // One call gives both the decoded picture and, in bytes, the data that SetBitmap takes along
    // with it. A null picture means failure, and WorkPalette has not been touched by then.
    const QImage bitmap = ReadBitmapFile(fileName, bytes);
    if (bitmap.isNull()) {
        // The previous palette, count and selection stay.
        QMessageBox::information(this, Caption, QStringLiteral("I can't load this bitmap!!!"));
        UpdatePaletteControls();
        return;
    }
    WorkPalette.SetBitmap(bitmap, bytes);
    // A new picture starts opaque with colour 0, so the previous picture's transparency does not
    // carry over.
    WorkPalette.SetTransparentColor(0);
    WorkPalette.SetTransparent(false);
    // This comes before SetCountRange, which reads the palette's capacity and tile count.
    WorkPalette.Recalc();
    SetCountRange();
    // Set only after a successful load, and before the refresh below, which would otherwise keep
    // the views hidden.
    PaletteOn = true;
    SelectTile(0, 0);
    UpdatePaletteControls();
}

void TMapPaletteDialog::ClearBtnClick() {
    // Only the flag changes. WorkPalette keeps its picture, and the map keeps its palette until
    // OK.
    PaletteOn = false;
    UpdatePaletteControls();
}

void TMapPaletteDialog::ExportBtnClick() {
    if (!PaletteOn)
        return;
    const QString fileName = ChooseExportFile();
    if (fileName.isEmpty())
        return;
    // What is written is the working copy, so a palette can be exported before OK or without it.
    const QString error = SaveBitmap(WorkPalette, fileName);
    if (!error.isEmpty())
        QMessageBox::warning(this, Caption, error);
}

} // namespace kestrel
