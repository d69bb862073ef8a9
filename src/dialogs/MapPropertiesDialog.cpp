// TMapPropertiesDialog: the map header's author, name and background and the size
// of its brick grid.
#include "MapPropertiesDialog.h"

#include "DialogInput.h"
#include "OkCancelButtons.h"
#include "ScreenCentre.h"
#include "SpinEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrel {

// Lets the user edit a map's author, name, background and grid size in a modal window. The map is
// touched at two moments: FillFrom copies it into the controls before the window shows, and
// ApplyTo copies the controls back after OK. In between, the controls hold the only copy of the
// edits, so Cancel needs no undo. Key presses bound for the three number boxes pass through
// eventFilter first, which drops the ones NumericKeyPasses refuses.
TMapPropertiesDialog::TMapPropertiesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MapPropsDlg"));
    setWindowTitle(QStringLiteral("MapPropsDlg"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    CreateControls();
}

void TMapPropertiesDialog::CreateControls() {
    AuthorEd = new QLineEdit(this);
    AuthorEd->setObjectName(QStringLiteral("AuthorEd"));
    AuthorEd->setValidator(new TLatin1Validator(AuthorEd));
    NameEd = new QLineEdit(this);
    NameEd->setObjectName(QStringLiteral("NameEd"));
    NameEd->setValidator(new TLatin1Validator(NameEd));
    // These ranges bound what ApplyTo can write: the background stays within 0 to 10 and so fits
    // its uint8_t, the width within 20 to 250, the height within 30 to 250.
    BGUD = CreateSpin(QStringLiteral("BGEd"), QStringLiteral("BGUD"), 0, 10);
    MaxXUD = CreateSpin(QStringLiteral("MaxXEd"), QStringLiteral("MaxXUD"), 20, 250);
    MaxYUD = CreateSpin(QStringLiteral("MaxYEd"), QStringLiteral("MaxYUD"), 30, 250);

    CreateOkCancelButtons(*this, BitBtn1, BitBtn2);
    // CreateOkCancelButtons has connected Cancel but leaves OK alone; without this line OK would
    // never end the dialog with Accepted.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Map Author"), AuthorEd);
    fields->addRow(QStringLiteral("Map Name"), NameEd);
    fields->addRow(QStringLiteral("BackGround"), BGUD);
    fields->addRow(QStringLiteral("Width"), MaxXUD);
    fields->addRow(QStringLiteral("Height"), MaxYUD);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);
    // The hint counts the rows only once the layout is filled, so this comes last. Each side takes
    // the larger value: a hint of 300 by 200 gives a window of 333 by 200.
    const QSize hint = sizeHint();
    setFixedSize(std::max(333, hint.width()), std::max(177, hint.height()));
}

TSpinEdit* TMapPropertiesDialog::CreateSpin(const QString& editName, const QString& spinName,
                                            int low, int high) {
    auto* spin = new TSpinEdit(editName, this);
    spin->setObjectName(spinName);
    spin->setRange(low, high);
    // Keys reach the spin box first and its edit second; both are filtered.
    spin->installEventFilter(this);
    spin->Edit()->installEventFilter(this);
    return spin;
}

// Returning true swallows the key, so the result of BGEdKeyPress is inverted. The loop calls
// Edit() on all three boxes and therefore relies on CreateControls having assigned them before a
// key arrives. Other events and other widgets take the base class's path.
bool TMapPropertiesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        for (const TSpinEdit* spin : {BGUD, MaxXUD, MaxYUD})
            if (watched == spin || watched == spin->Edit())
                return !BGEdKeyPress(static_cast<const QKeyEvent&>(*event));
    return QDialog::eventFilter(watched, event);
}

bool TMapPropertiesDialog::BGEdKeyPress(const QKeyEvent& event) const {
    return NumericKeyPasses(event);
}

bool TMapPropertiesDialog::Execute(TMap& map) {
    FillFrom(map);
    CentreOnScreen(*this);
    if (exec() != QDialog::Accepted)
        return false;
    ApplyTo(map);
    return true;
}

// Runs before each showing, so edits cancelled last time are overwritten and typing starts in the
// author field.
void TMapPropertiesDialog::FillFrom(const TMap& map) {
    AuthorEd->setText(map.Author());
    NameEd->setText(map.Name());
    // A stored value outside a range shows as the nearest bound.
    BGUD->setValue(map.Background);
    MaxXUD->setValue(map.Width());
    MaxYUD->setValue(map.Height());
    AuthorEd->setFocus();
}

void TMapPropertiesDialog::ApplyTo(TMap& map) const {
    // Text still being typed counts when it is a valid position.
    for (TSpinEdit* spin : {BGUD, MaxXUD, MaxYUD})
        spin->interpretText();
    map.SetAuthor(AuthorEd->text());
    map.SetName(NameEd->text());
    map.Background = uint8_t(BGUD->value());
    map.SetWidth(MaxXUD->value());
    map.SetHeight(MaxYUD->value());
}

} // namespace kestrel
