// TMapPropertiesDialog: the map's name, author, background and size.
#pragma once

#include "Map.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
namespace kestrel {

class TSpinEdit;

class TMapPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit TMapPropertiesDialog(QWidget* parent = nullptr);

    // Filled from the map; on OK writes author, name, background, then the
    // size through Resize. The caller then updates the viewport.
    bool Execute(TMap& map);

    // The two steps around the modal showing.
    void FillFrom(const TMap& map);
    void ApplyTo(TMap& map) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    TSpinEdit* CreateSpin(const QString& editName, const QString& spinName, int low, int high);
    bool BGEdKeyPress(const QKeyEvent& event) const;

    QLineEdit* AuthorEd = nullptr;
    QLineEdit* NameEd = nullptr;
    TSpinEdit* BGUD = nullptr;
    TSpinEdit* MaxXUD = nullptr;
    TSpinEdit* MaxYUD = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};

} // namespace kestrel
