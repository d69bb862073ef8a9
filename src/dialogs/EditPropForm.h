// TPropFrm: the dialog that edits one property value of an object or of a
// location.
#pragma once

#include "MyClasses.h"

#include <QDialog>

class TPropFrm : public QDialog {
    Q_OBJECT
public:
    explicit TPropFrm(QWidget* parent = nullptr);

    // Object form on property `prop` of `object`; on OK the checked value
    // has been written into the object. The map bounds "pos x" and "pos y".
    bool EditObject(TMyObj& object, int prop, int mapWidth, int mapHeight);
    // Location form on row 0 "pos x", 1 "pos y" or 2 "text".
    bool EditLocation(TLocation& location, int row);
};
