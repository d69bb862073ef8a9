// TGoToCellDialog: two spin edits and OK and Cancel.
#include "GoToCellDialog.h"

#include "OkCancelButtons.h"
#include "ScreenCentre.h"
#include "SpinEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrel {

// Asks for a map cell in two number fields and hands it back through the caller's variables. The
// constructor builds the widgets once; each Execute sets the limits and start values anew, so one
// dialog can serve maps of different sizes. The caller's x and y are written only after OK and
// keep their values otherwise.
TGoToCellDialog::TGoToCellDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GoToCellDlg"));
    setWindowTitle(QStringLiteral("Go to Cell"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    XUD = new TSpinEdit(QStringLiteral("XEd"), this);
    XUD->setObjectName(QStringLiteral("XUD"));
    YUD = new TSpinEdit(QStringLiteral("YEd"), this);
    YUD->setObjectName(QStringLiteral("YUD"));
    CreateOkCancelButtons(*this, BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("x"), XUD);
    fields->addRow(QStringLiteral("y"), YUD);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

bool TGoToCellDialog::Execute(int width, int height, int& x, int& y) {
    // The ranges come before the values, because a spin box cuts a value to its current range:
    // with 0 to 9 left from a smaller map, 50 would become 9. A width of 20 gives 0 to 19, and a
    // width of 0 gives 0 to 0 instead of an end of -1.
    XUD->setRange(0, std::max(0, width - 1));
    YUD->setRange(0, std::max(0, height - 1));
    XUD->setValue(x);
    YUD->setValue(y);
    XUD->setFocus();
    XUD->selectAll();
    CentreOnScreen(*this);
    if (exec() != QDialog::Accepted)
        return false;
    // A number typed and not yet taken by the spin box counts as well.
    XUD->interpretText();
    YUD->interpretText();
    x = XUD->value();
    y = YUD->value();
    return true;
}

} // namespace kestrel
