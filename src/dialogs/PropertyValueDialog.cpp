// TPropertyValueDialog: one property value of a map object, or the x, y or text of a
// location, typed, checked against its range and written.
#include "PropertyValueDialog.h"

#include "DialogInput.h"
#include "OkCancelButtons.h"
#include "ScreenCentre.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace kestrel {

namespace {

// Edits one number or text in a modal dialog and writes it back only after OK has checked it.
// EditObject and EditLocation store what is to be edited, then share RunModal, where FormShow
// fills the controls from that target before the dialog is shown. Keys and clicks on the coloured
// tag labels come in through eventFilter, which drops unwanted keys or inserts a tag at the
// cursor. BitBtn1Click trims and checks the text and writes to the target; a refused value keeps
// the dialog open. The target is held as a plain pointer, so it must stay alive until the call
// returns.
struct TTagInfo {
    const char* Name; // the label's component name
    const char* Text; // the inserted tag
    QRgb Color;
};

// The colour tags of location texts, in the order of their tag numbers.
constexpr std::array<TTagInfo, 11> Tags = {{
    {"TagLbl1", "^1", 0xFF0000},
    {"TagLbl2", "^2", 0x00FF00},
    {"TagLbl3", "^3", 0xFFFF00},
    {"Label2", "^4", 0x2525FF},
    {"TagLbl5", "^5", 0x00FFFF},
    {"TagLbl6", "^6", 0xFF00FF},
    {"TagLbl7", "^7", 0xFFFFFF},
    {"TagLbl8", "^#", 0x079DEB},
    {"Label3", "^%", 0xA0CE00},
    {"Label4", "^&", 0xCB7300},
    {"Label5", "^!", 0xAAAAAA},
}};

// Counted after trimming and with the tags included, so "^1red" uses 5 of the 70 characters.
constexpr int LocationTextLimit = 70;
// The dynamic property that carries a label's tag number from CreateTagPanel to eventFilter.
const char* const TagProperty = "Tag";

// Blanks and control characters at either end do not belong to the value.
QString TrimValue(const QString& text) {
    // The value is the half-open range from first to last: " 12" followed by a tab gives 1 and 3,
    // hence "12". Text made only of blanks ends with both equal and yields an empty string.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 0x20)
        --last;
    return text.mid(first, last - first);
}

// Fails on empty text, on stray characters and on numbers beyond the int range. The value is then
// 0, so callers must look at the result first.
bool ToInt32(const QString& text, int& value) {
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

} // namespace

TPropertyValueDialog::TPropertyValueDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PropFrm"));
    // CustomizeWindowHint switches off the default title bar hints, so the ones wanted are listed
    // one by one.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    CreateControls();
}

void TPropertyValueDialog::CreateControls() {
    Label1 = new QLabel(QStringLiteral("Значение"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    PropEd = new QLineEdit(this);
    PropEd->setObjectName(QStringLiteral("PropEd"));
    PropEd->setValidator(new TLatin1Validator(PropEd));
    // Sends the edit's key presses through eventFilter, which must therefore compare against
    // PropEd.
    PropEd->installEventFilter(this);
    Label1->setBuddy(PropEd);

    HelpLbl = new QLabel(this);
    HelpLbl->setObjectName(QStringLiteral("HelpLbl"));
    HelpLbl->setAlignment(Qt::AlignCenter);
    QPalette help = HelpLbl->palette();
    help.setColor(QPalette::WindowText, Qt::red);
    HelpLbl->setPalette(help);

    TagPnl = CreateTagPanel();

    CreateOkCancelButtons(*this, BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &TPropertyValueDialog::BitBtn1Click);

    auto* upper = new QGridLayout;
    upper->addWidget(Label1, 0, 0);
    upper->addWidget(PropEd, 0, 1);
    upper->addWidget(HelpLbl, 1, 0, 1, 2);
    upper->addWidget(TagPnl, 2, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addStretch();
    layout->addLayout(buttons);

    // The size is fixed with the tag strip in place; hiding it leaves room.
    const QSize hint = sizeHint();
    // 279 by 120 is the least size; a larger hint, from a wider font for example, wins.
    setFixedSize(std::max(279, hint.width()), std::max(120, hint.height()));
}

QWidget* TPropertyValueDialog::CreateTagPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("TagPnl"));
    // Without this the panel would not paint the black Window colour set below.
    panel->setAutoFillBackground(true);
    QPalette black = panel->palette();
    black.setColor(QPalette::Window, Qt::black);
    panel->setPalette(black);
    panel->setFixedHeight(20);
    QSizePolicy policy = panel->sizePolicy();
    // Keeps the strip's row reserved while FormShow hides it, so the other controls do not move
    // between forms.
    policy.setRetainSizeWhenHidden(true);
    panel->setSizePolicy(policy);

    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(6);
    QFont font = panel->font();
    font.setBold(true);
    font.setPixelSize(16);
    for (size_t i = 0; i < Tags.size(); ++i) {
        auto* label = new QLabel(QString::fromLatin1(Tags[i].Text), panel);
        label->setObjectName(QString::fromLatin1(Tags[i].Name));
        // Numbers start at 1, so the 0 read from a missing property is never a valid tag.
        label->setProperty(TagProperty, int(i) + 1);
        label->setFont(font);
        QPalette colour = label->palette();
        // fromRgb ignores the alpha byte, so the table's colours come out opaque although they
        // leave it at 0.
        colour.setColor(QPalette::WindowText, QColor::fromRgb(Tags[i].Color));
        label->setPalette(colour);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        row->addWidget(label);
        TagLabels.append(label);
    }
    row->addStretch();
    return panel;
}

// Both entry points set the form first and clear the other form's pointer, so a reused dialog
// keeps no target from an earlier call.
bool TPropertyValueDialog::EditObject(TMapObject& object, int prop, int mapWidth, int mapHeight,
                                      bool valuesDiffer) {
    FForm = TForm::Object;
    FObject = &object;
    FProp = prop;
    FValuesDiffer = valuesDiffer;
    FMapWidth = mapWidth;
    FMapHeight = mapHeight;
    FLocation = nullptr;
    return RunModal();
}

bool TPropertyValueDialog::EditLocation(TLocation& location, int row) {
    FForm = TForm::Location;
    FLocation = &location;
    FRow = row;
    FObject = nullptr;
    return RunModal();
}

bool TPropertyValueDialog::RunModal() {
    FormShow();
    CentreOnScreen(*this);
    exec();
    return result() == ResultOk;
}

// QDialog's own reject would finish with 0, not with the class's cancel code 2.
void TPropertyValueDialog::reject() {
    done(ResultCancel);
}

void TPropertyValueDialog::showEvent(QShowEvent* event) {
    // Until OK accepts a value the showing ends with Cancel's result.
    setResult(ResultCancel);
    QDialog::showEvent(event);
}

void TPropertyValueDialog::FormShow() {
    setResult(ResultCancel);
    // Hidden first for each showing; only the text row of a location brings the strip back.
    TagPnl->hide();
    if (FForm == TForm::Location) {
        switch (FRow) {
        case 0:
            setWindowTitle(QStringLiteral("pos x"));
            HelpLbl->setText(QStringLiteral("X position"));
            PropEd->setText(QString::number(FLocation->X));
            break;
        case 1:
            setWindowTitle(QStringLiteral("pos y"));
            HelpLbl->setText(QStringLiteral("Y position"));
            PropEd->setText(QString::number(FLocation->Y));
            break;
        default:
            setWindowTitle(QStringLiteral("text"));
            HelpLbl->setText(QStringLiteral("Location Text. Use tags: "));
            PropEd->setText(FLocation->Text());
            TagPnl->show();
            break;
        }
    } else {
        const TPropInfo& info = PropInfo(FProp);
        setWindowTitle(QString::fromLatin1(info.Name));
        HelpLbl->setText(QString::fromLatin1(info.Help));
        // An edit left empty does not parse as a number, so OK cannot write one value over
        // differing ones until something is typed.
        PropEd->setText(FValuesDiffer ? QString() : QString::number(FObject->GetProp(FProp)));
    }
    PropEd->setFocus();
    // With everything selected, the first character typed replaces the old value.
    PropEd->selectAll();
}

bool TPropertyValueDialog::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows the event, hence the negation: a key that passes goes on to the
    // edit.
    if (watched == PropEd && event->type() == QEvent::KeyPress)
        return !PropEdKeyPress(static_cast<const QKeyEvent&>(*event));
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && TagLabels.contains(label)) {
        // The label takes the press so that the release, the click, comes
        // back to it.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        const auto* mouse = event->type() == QEvent::MouseButtonRelease
                                ? static_cast<QMouseEvent*>(event)
                                : nullptr;
        // Releasing outside the label cancels the click, as with a button.
        if (mouse && mouse->button() == Qt::LeftButton &&
            label->rect().contains(mouse->position().toPoint())) {
            TagLblClick(label->property(TagProperty).toInt());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TPropertyValueDialog::PropEdKeyPress(const QKeyEvent& event) const {
    // A location's text takes every character; numbers only a few.
    return IsLocationText() || NumericKeyPasses(event);
}

void TPropertyValueDialog::TagLblClick(int tag) {
    if (tag < 1 || tag > int(Tags.size()))
        return;
    const QString inserted = QString::fromLatin1(Tags[size_t(tag - 1)].Text);
    const QString text = PropEd->text();
    // selectionStart is -1 without a selection, so the cursor position stands in for it.
    const int start =
        PropEd->hasSelectedText() ? PropEd->selectionStart() : PropEd->cursorPosition();
    const int length = PropEd->hasSelectedText() ? PropEd->selectionLength() : 0;
    // The tag replaces the selection: "abcd" with "bc" selected and tag 1 becomes "a^1d", and the
    // cursor goes to 3, just behind the tag.
    PropEd->setText(text.left(start) + inserted + text.mid(start + length));
    PropEd->deselect();
    // setText leaves the cursor at the end of the text, so it has to be put back.
    PropEd->setCursorPosition(start + int(inserted.size()));
}

// Positions must pass two checks, the map's size and the property's own limits. On a map 20 wide,
// x may be 0 to 19, provided that Min and Max allow it too.
bool TPropertyValueDialog::CheckObjectValue(const QString& text, int& value) const {
    if (!ToInt32(text, value))
        return false;
    if (FProp == propPosX && (value < 0 || value >= FMapWidth))
        return false;
    if (FProp == propPosY && (value < 0 || value >= FMapHeight))
        return false;
    const TPropInfo& info = PropInfo(FProp);
    return value >= info.Min && value <= info.Max;
}

// Each branch writes only once its check has passed, so a refused value leaves the target as it
// was.
void TPropertyValueDialog::BitBtn1Click() {
    const QString text = TrimValue(PropEd->text());
    int value = 0;
    bool valid = false;
    if (FForm == TForm::Location) {
        if (FRow == 2) {
            valid = text.size() <= LocationTextLimit;
            if (valid)
                FLocation->SetText(text);
        } else {
            valid = ToInt32(text, value);
            if (valid && FRow == 0)
                FLocation->SetX(value);
            else if (valid)
                FLocation->SetY(value);
        }
    } else {
        valid = CheckObjectValue(text, value);
        if (valid)
            FObject->SetProp(FProp, value);
    }
    if (!valid) {
        QMessageBox::information(this, QStringLiteral("QZR Kestrel"),
                                 QStringLiteral("Invalid value!"));
        // The dialog stays open with the refused text still in the edit, ready to be corrected.
        PropEd->setFocus();
        return;
    }
    done(ResultOk);
}

} // namespace kestrel
