// TSpinEdit: the edit with spin buttons of the numeric dialog fields.
#include "SpinEdit.h"

#include <QLineEdit>

TSpinEdit::TSpinEdit(const QString& editName, QWidget* parent) : QSpinBox(parent) {
    lineEdit()->setObjectName(editName);
    // Typing alone never moves the position; Enter, leaving the field or a
    // step reads the text.
    setKeyboardTracking(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

void TSpinEdit::stepBy(int steps) {
    QSpinBox::stepBy(steps);
    emit Stepped(value());
}

QValidator::State TSpinEdit::validate(QString& input, int& pos) const {
    const QValidator::State state = QSpinBox::validate(input, pos);
    if (state != QValidator::Invalid)
        return state;
    // A number outside the range, or one with "%", "'" or "." in it, may be
    // typed; it is simply not taken as the position.
    for (const QChar c : input)
        if (!(c >= u'0' && c <= u'9') && c != u'%' && c != u'\'' && c != u'.')
            return QValidator::Invalid;
    return QValidator::Intermediate;
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    // A step starts from a valid number still being typed, not from the
    // position the field had before.
    QString text = lineEdit()->text();
    int pos = lineEdit()->cursorPosition();
    const int from =
        QSpinBox::validate(text, pos) == QValidator::Acceptable ? valueFromText(text) : value();
    StepEnabled enabled = StepNone;
    if (from < maximum())
        enabled |= StepUpEnabled;
    if (from > minimum())
        enabled |= StepDownEnabled;
    return enabled;
}
