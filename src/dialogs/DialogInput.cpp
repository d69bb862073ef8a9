// The key filter of the numeric fields and the single-byte text validator.
#include "DialogInput.h"

#include <QKeyEvent>

namespace kestrel {

bool NumericKeyPasses(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return true;
    for (const QChar c : text) {
        // Control characters (backspace, Enter, Escape, Tab) pass.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            continue;
        if (!(c >= u'0' && c <= u'9') && c != u'%' && c != u'\'' && c != u'.')
            return false;
    }
    return true;
}

QValidator::State TLatin1Validator::validate(QString& input, int&) const {
    for (const QChar c : input)
        if (c.unicode() > 0xFF)
            return Invalid;
    return Acceptable;
}

} // namespace kestrel
