// Input helpers the dialogs share: the key filter of the numeric fields and
// the validator that keeps map texts single-byte.
#pragma once

#include <QValidator>

class QKeyEvent;

namespace kestrel {

// The numeric fields take only backspace, the digits and "%", "'" and ".";
// keys that carry no character (arrows, Enter, Escape, shortcuts) pass too.
bool NumericKeyPasses(const QKeyEvent& event);

// Map texts are stored as single bytes: characters outside Latin-1 are
// refused as they are typed or pasted instead of being stored as '?'.
class TLatin1Validator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace kestrel
