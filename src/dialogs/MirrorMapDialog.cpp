// TMirrorMapDialog: two groups of choices, the mirror and the source half;
// the halves a mirror has no use for are disabled.
#include "MirrorMapDialog.h"

#include "OkCancelButtons.h"
#include "ScreenCentre.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kestrel {

namespace {

// Offers a mirror and the half it copies from as two sets of radio buttons, whose checked states
// are the only record of the choice. SetChoice checks a pair, Mirror and Source read it back, and
// MirrorChosen runs after each change of mirror to keep the source one that HasSource allows.
// Execute wraps these around the modal showing. The tables here, their captions and the button
// arrays share one order, so a new choice must take the same position in each.
constexpr TMirror Mirrors[] = {TMirror::LeftRight, TMirror::TopBottom, TMirror::HalfTurn};
constexpr TMirrorSource Sources[] = {TMirrorSource::Left, TMirrorSource::Right, TMirrorSource::Top,
                                     TMirrorSource::Bottom};

struct TChoiceText {
    const char* Name;
    const char* Caption;
};

const TChoiceText MirrorTexts[] = {{"MirrorLeftRight", "Left–Right"},
                                   {"MirrorTopBottom", "Top–Bottom"},
                                   {"MirrorHalfTurn", "Half-Turn"}};
const TChoiceText SourceTexts[] = {{"SourceLeft", "Left to right"},
                                   {"SourceRight", "Right to left"},
                                   {"SourceTop", "Top to bottom"},
                                   {"SourceBottom", "Bottom to top"}};

// Gives the position in Mirrors, MirrorTexts and FMirrors: 0 for left-right, 1 for top-bottom, 2
// for the half-turn. Off would also give 0, which is why MirrorButton handles it beforehand.
size_t MirrorIndex(TMirror mirror) {
    return mirror == TMirror::TopBottom ? 1 : mirror == TMirror::HalfTurn ? 2 : 0;
}

QRadioButton* MakeChoice(const TChoiceText& text, QWidget* parent) {
    // The mirror captions contain an en dash, which needs UTF-8 decoding; the object names are
    // plain ASCII.
    auto* button = new QRadioButton(QString::fromUtf8(text.Caption), parent);
    button->setObjectName(QString::fromLatin1(text.Name));
    return button;
}

} // namespace

TMirrorMapDialog::TMirrorMapDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MirrorMapDlg"));
    setWindowTitle(QStringLiteral("Mirror Map"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* mirrors = new QGroupBox(QStringLiteral("Mirror"), this);
    mirrors->setObjectName(QStringLiteral("MirrorGroup"));
    auto* mirrorLayout = new QVBoxLayout(mirrors);
    for (size_t i = 0; i < FMirrors.size(); ++i) {
        FMirrors[i] = MakeChoice(MirrorTexts[i], mirrors);
        mirrorLayout->addWidget(FMirrors[i]);
        // Switching mirrors toggles two buttons, one off and one on. Reacting only to the one
        // going on runs MirrorChosen once, when the new mirror is already checked.
        connect(FMirrors[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                MirrorChosen();
        });
    }
    // Radio buttons exclude one another among siblings of the same parent, so a separate group box
    // lets one mirror and one source be checked together.
    auto* sources = new QGroupBox(QStringLiteral("Source half"), this);
    sources->setObjectName(QStringLiteral("SourceGroup"));
    auto* sourceLayout = new QVBoxLayout(sources);
    for (size_t i = 0; i < FSources.size(); ++i) {
        FSources[i] = MakeChoice(SourceTexts[i], sources);
        sourceLayout->addWidget(FSources[i]);
    }

    CreateOkCancelButtons(*this, BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    auto* choices = new QHBoxLayout;
    choices->addWidget(mirrors);
    choices->addWidget(sources);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(buttons);
    // Must follow both loops, because MirrorChosen reaches into all four source buttons.
    SetChoice(TMirror::LeftRight, TMirrorSource::Left);
    setFixedSize(sizeHint());
}

bool TMirrorMapDialog::HasSource(TMirror mirror, TMirrorSource source) {
    const bool sideways = source == TMirrorSource::Left || source == TMirrorSource::Right;
    switch (mirror) {
    case TMirror::LeftRight:
        return sideways;
    case TMirror::TopBottom:
        return !sideways;
    case TMirror::HalfTurn:
        return true;
    case TMirror::Off:
        break;
    }
    return false;
}

// Null for Off, which has no button; callers in this class pass only the three real mirrors.
QRadioButton* TMirrorMapDialog::MirrorButton(TMirror mirror) const {
    return mirror == TMirror::Off ? nullptr : FMirrors[MirrorIndex(mirror)];
}

// The enum value is used directly as the index, so SourceTexts must keep the order of
// TMirrorSource.
QRadioButton* TMirrorMapDialog::SourceButton(TMirrorSource source) const {
    return FSources[size_t(source)];
}

// Off is shown as left-right. An unsuitable source is checked first and then replaced: top-bottom
// with Right ends as top-bottom with Top.
void TMirrorMapDialog::SetChoice(TMirror mirror, TMirrorSource source) {
    if (mirror == TMirror::Off)
        mirror = TMirror::LeftRight;
    SourceButton(source)->setChecked(true);
    MirrorButton(mirror)->setChecked(true);
    // Checking an already checked mirror sends no toggle.
    MirrorChosen();
}

TMirror TMirrorMapDialog::Mirror() const {
    for (TMirror mirror : Mirrors)
        if (MirrorButton(mirror)->isChecked())
            return mirror;
    return TMirror::LeftRight;
}

TMirrorSource TMirrorMapDialog::Source() const {
    for (TMirrorSource source : Sources)
        if (SourceButton(source)->isChecked())
            return source;
    return TMirrorSource::Left;
}

void TMirrorMapDialog::MirrorChosen() {
    const TMirror mirror = Mirror();
    for (TMirrorSource source : Sources)
        SourceButton(source)->setEnabled(HasSource(mirror, source));
    // Disabling a button doesn't uncheck it, so without this step Source could still return a half
    // the mirror can't use. The half-turn accepts all four and never gets here; top-bottom falls
    // back to Top, left-right to Left.
    if (!HasSource(mirror, Source()))
        SourceButton(mirror == TMirror::TopBottom ? TMirrorSource::Top : TMirrorSource::Left)
            ->setChecked(true);
}

// Both arguments are input and output, and Cancel leaves them as they were. Passing Off and
// pressing OK returns a real mirror.
bool TMirrorMapDialog::Execute(TMirror& mirror, TMirrorSource& source) {
    SetChoice(mirror, source);
    CentreOnScreen(*this);
    if (exec() != QDialog::Accepted)
        return false;
    mirror = Mirror();
    source = Source();
    return true;
}

} // namespace kestrel
