// TMapPaletteDialog: "Map Palette", the map's custom brick palette.
#pragma once

#include "Map.h"

#include <QColor>
#include <QDialog>
#include <QPoint>
#include <functional>

class QCheckBox;
class QKeyEvent;
class QFrame;
class QPainter;
class QPushButton;
class QScrollArea;
namespace kestrel {

class TPaintArea;
class TSpinEdit;

class TMapPaletteDialog : public QDialog {
    Q_OBJECT
public:
    explicit TMapPaletteDialog(QWidget* parent = nullptr);

    // Edits a working copy; on OK installs it into the map (the caller then
    // rebuilds the palette's tiles, the picker and the command states).
    bool Execute(TMap& map);

    // The folder the bitmap open and save dialogs start in (the folder of
    // the main window's map-open dialog).
    void SetFolder(const QString& folder) { Folder = folder; }

    // The inner choosers; an empty name or an invalid colour is a cancel.
    // They default to Qt's own (non-native) file and colour dialogs.
    std::function<QString()> ChooseBitmapFile;
    std::function<QString()> ChooseExportFile;
    std::function<QColor(QColor)> ChooseColor;

    // The dialog's state while it is shown.
    const TBrickPalette& Work() const { return WorkPalette; }
    bool IsPaletteOn() const { return PaletteOn; }
    QPoint SelectedTile() const { return QPoint(SelColumn, SelRow); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    QFrame* CreatePalettePanel();
    void FormShow();
    void SetCountRange();
    void UpdatePaletteControls();
    void Button1Click();
    void ClearBtnClick();
    void ExportBtnClick();
    void TransparentBoxClick(bool checked);
    void ColorPnlClick();
    void MapPress(const QPoint& point);
    void PickerPress(const QPoint& point);
    void CountUDChangingEx(int position);
    bool CountEdKeyPress(const QKeyEvent& event) const;
    void PaintPaletteView(QPainter& painter) const;
    void PaintTileView(QPainter& painter) const;
    QImage MagnifiedTile() const;
    void SelectTile(int column, int row);

    TBrickPalette WorkPalette;
    bool PaletteOn = false;
    int SelColumn = 0;
    int SelRow = 0;
    QString Folder;

    QScrollArea* PaletteBox = nullptr;
    TPaintArea* PaletteView = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* ClearBtn = nullptr;
    QFrame* CPPanel = nullptr;
    TPaintArea* TileView = nullptr;
    TSpinEdit* CountUD = nullptr;
    QCheckBox* TransparentBox = nullptr;
    TPaintArea* ColorPnl = nullptr;
    QPushButton* ExportBtn = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};

} // namespace kestrel
