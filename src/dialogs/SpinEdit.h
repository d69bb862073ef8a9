// TSpinEdit: an edit with spin buttons bound to it, as the dialogs' numeric
// fields use it. A typed number becomes the position only when it is a
// whole number within the range; otherwise the previous position stands,
// but a step starts from a typed whole number all the same and ends within
// the range (100, then Up, gives the largest position).
#pragma once

#include <QSpinBox>
#include <optional>

class QLineEdit;

namespace kestrel {

class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    // `editName` names the edit, the spin box itself is named by the caller.
    explicit TSpinEdit(const QString& editName, QWidget* parent = nullptr);

    QLineEdit* Edit() const { return lineEdit(); }
    void stepBy(int steps) override;

signals:
    // A step by the buttons or the arrow keys, after the position moved.
    void Stepped(int position);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    StepEnabled stepEnabled() const override;

private:
    // The whole number in the edit when it lies outside the range.
    std::optional<qint64> TypedOutsideRange() const;
};

} // namespace kestrel
