// TMapPaletteDlg: "Map Palette", the map's custom brick palette.
#pragma once

#include "MyClasses.h"

#include <QDialog>

class TMapPaletteDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMapPaletteDlg(QWidget* parent = nullptr);

    // Edits a working copy; on OK installs it into the map (the caller then
    // rebuilds the palette's tiles, the picker and the command states).
    bool Execute(TMap& map);
};
