// CreateOkCancelButtons: the OK and Cancel buttons of the dialogs.
#include "OkCancelButtons.h"

#include <QDialog>
#include <QPushButton>

namespace kestrel {

void CreateOkCancelButtons(QDialog& dialog, QPushButton*& ok, QPushButton*& cancel) {
    ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    // A virtual call: a dialog's own reject() runs too.
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
}

} // namespace kestrel
