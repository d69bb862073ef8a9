// TSpinEdit: the edit with spin buttons of the numeric dialog fields.
#include "SpinEdit.h"

#include <QLineEdit>
#include <algorithm>

namespace kestrel {

TSpinEdit::TSpinEdit(const QString& editName, QWidget* parent) : QSpinBox(parent) {
    lineEdit()->setObjectName(editName);
    // Typing alone never moves the position; Enter, leaving the field or a
    // step reads the text.
    setKeyboardTracking(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

void TSpinEdit::stepBy(int steps) {
    if (const std::optional<qint64> typed = TypedOutsideRange()) {
        const qint64 next = *typed + qint64(steps) * singleStep();
        setValue(int(std::clamp<qint64>(next, minimum(), maximum())));
        // The edit shows the position even when it did not change.
        lineEdit()->setText(textFromValue(value()));
    } else {
        QSpinBox::stepBy(steps);
    }
    emit Stepped(value());
}

std::optional<qint64> TSpinEdit::TypedOutsideRange() const {
    const QString text = lineEdit()->text();
    if (text.isEmpty() || text.size() > 12)
        return std::nullopt;
    for (const QChar c : text)
        if (!(c >= u'0' && c <= u'9'))
            return std::nullopt;
    const qint64 typed = text.toLongLong();
    if (typed >= minimum() && typed <= maximum())
        return std::nullopt;
    return typed;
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
    if (TypedOutsideRange())
        return StepUpEnabled | StepDownEnabled;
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

} // namespace kestrel
