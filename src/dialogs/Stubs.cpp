// Minimal dialogs until their forms are built: caption and OK/Cancel.
#include "EditPropForm.h"
#include "MapPaletteForm.h"
#include "MapPropsForm.h"
#include "MyTrigger.h"

// Shows each of four dialogs as a bare modal window. The edit and Execute methods return true when
// the dialog is accepted, but never touch the object, location, selection or map they are given,
// so true does not mean that anything changed.
TPropFrm::TPropFrm(QWidget* parent) : QDialog(parent) {}
bool TPropFrm::EditObject(TMyObj&, int, int, int) { return exec() == QDialog::Accepted; }
bool TPropFrm::EditLocation(TLocation&, int) { return exec() == QDialog::Accepted; }

// MyTrigger.cpp defines the same constructor and Execute, so a program can link only one of the
// two files.
TTriggerForm::TTriggerForm(const QString&, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Secret Trigger for Single Bots"));
}
bool TTriggerForm::Execute(const std::vector<TMyObj*>&) { return exec() == QDialog::Accepted; }

TMapPropsDlg::TMapPropsDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("MapPropsDlg"));
}
bool TMapPropsDlg::Execute(TMap&) { return exec() == QDialog::Accepted; }

TMapPaletteDlg::TMapPaletteDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Map Palette"));
}
bool TMapPaletteDlg::Execute(TMap&) { return exec() == QDialog::Accepted; }
