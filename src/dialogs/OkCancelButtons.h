// CreateOkCancelButtons: the OK and Cancel buttons at the foot of every
// dialog of the editor.
#pragma once

class QDialog;
class QPushButton;

namespace kestrel {

// Makes the dialog's OK button (the default, named "BitBtn1") and its Cancel
// button ("BitBtn2"), and lets Cancel reject the dialog. What OK does is the
// dialog's own choice.
void CreateOkCancelButtons(QDialog& dialog, QPushButton*& ok, QPushButton*& cancel);

} // namespace kestrel
