// TMirrorMapDialog: Mirror Map's choice of the mirror and of the half it
// copies from; the other half becomes the source's mirror image.
#pragma once

#include "MapSymmetry.h"

#include <QDialog>
#include <array>

class QPushButton;
class QRadioButton;

namespace kestrel {

class TMirrorMapDialog : public QDialog {
    Q_OBJECT
public:
    explicit TMirrorMapDialog(QWidget* parent = nullptr);

    // Shows the dialog with the choice given; on OK, the choice made.
    bool Execute(TMirror& mirror, TMirrorSource& source);

    // The two steps around the modal showing. A source the mirror has no
    // half for gives way to the mirror's first.
    void SetChoice(TMirror mirror, TMirrorSource source);
    TMirror Mirror() const;
    TMirrorSource Source() const;

    QRadioButton* MirrorButton(TMirror mirror) const;
    QRadioButton* SourceButton(TMirrorSource source) const;

    // Left-right copies left or right, top-bottom top or bottom, the
    // half-turn any of the four.
    static bool HasSource(TMirror mirror, TMirrorSource source);

private:
    void MirrorChosen();

    std::array<QRadioButton*, 3> FMirrors{};
    std::array<QRadioButton*, 4> FSources{};
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};

} // namespace kestrel
