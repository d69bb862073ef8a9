// TMapPropsDlg: the map's name, author, background and size.
#pragma once

#include "MyClasses.h"

#include <QDialog>

class TMapPropsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMapPropsDlg(QWidget* parent = nullptr);

    // Filled from the map; on OK writes author, name, background, then the
    // size through Resize. The caller then updates the viewport.
    bool Execute(TMap& map);
};
