// TTriggerTargetDialog: the target meaning of a button, trigger or push area picked
// from a named list, and its "wait" entry from the list that meaning uses.
#include "TriggerTargetDialog.h"

#include "OkCancelButtons.h"
#include "ScreenCentre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>
#include <array>

namespace kestrel {

namespace {

// Lets the user pick a target code and a matching wait, then writes both to a whole selection. The
// constructor fills the fixed target list and loads the wait lists once; Execute copies the first
// selected object into WorkObj, and clicks change only that copy until OK. The chosen target
// decides which list WaitList shows, and FillWaitList rebuilds it whenever the target is picked.
// FFilling is raised while code fills or moves the lists, so that their signals are not taken for
// the user's choices.
enum class TWaitKind { None, Sounds, Titles, Skills, Tactics };

// An entry's index in Targets is also its row in TargetList, while Code is the number stored in
// the object.
struct TTargetInfo {
    const char* Text;
    int Code;
    TWaitKind Wait;
};

// The entry texts are the game's own, spacing included.
constexpr std::array<TTargetInfo, 15> Targets = {{
    {"Trigger for Door (0-200)", 0, TWaitKind::None},
    {"Health  (200)  disabled", 200, TWaitKind::None},
    {"Sound (210)", 210, TWaitKind::Sounds},
    {"Sound [Always] (211) disabled", 211, TWaitKind::Sounds},
    {"Title (212)", 212, TWaitKind::Titles},
    {"Bot Skill (229)", 229, TWaitKind::Skills},
    {"Bot Tactic (230)", 230, TWaitKind::Tactics},
    {"Bot AI Normal (240)", 240, TWaitKind::None},
    {"Bot AI Wait (241)", 241, TWaitKind::None},
    {"Bot AI Stay (242)", 242, TWaitKind::None},
    {"Bot AI Stay Front (243) disabled", 243, TWaitKind::None},
    {"Bot GO left (244)", 244, TWaitKind::None},
    {"Bot GO right (245)", 245, TWaitKind::None},
    {"Bot Jump (246)", 246, TWaitKind::None},
    {"Don't respawn after death(247)", 247, TWaitKind::None},
}};

// Must stay equal to the code of the Targets entry that uses the tactic list, as FormShow looks
// the entry up by it.
constexpr int TacticTarget = 230;
constexpr int FirstWait = 10; // the first entry of a wait list is wait 10

// A list file's lines in file order; a last line ending adds no entry. The
// game's files are plain 8-bit text: UTF-8 when they decode as such,
// otherwise one character per byte.
QStringList ReadLines(const QString& fileName) {
    QFile file(fileName);
    // A file that cannot be opened gives an empty list, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Stateless makes a sequence cut off at the end of the data count as an error, so such a file
    // also falls back to Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // Pairs go first; otherwise "\r\n" would turn into two breaks and add blank entries that shift
    // the wait numbers of the lines below.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    // Only the last empty piece goes. Blank lines in between stay, because a line's position
    // decides its wait: the third line is wait 12.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TTriggerTargetDialog::TTriggerTargetDialog(const QString& qzrPath, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TriggerForm"));
    setWindowTitle(QStringLiteral("Secret Trigger for Single Bots"));
    CreateControls();
    LoadWaitLists(qzrPath);
}

void TTriggerTargetDialog::CreateControls() {
    TargetList = new QListWidget(this);
    TargetList->setObjectName(QStringLiteral("TargetList"));
    for (const TTargetInfo& target : Targets)
        TargetList->addItem(QString::fromLatin1(target.Text));
    WaitList = new QListWidget(this);
    WaitList->setObjectName(QStringLiteral("WaitList"));

    CreateOkCancelButtons(*this, BitBtn1, BitBtn2);
    // Accepting only ends exec; Execute does the writing afterwards.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // A click on the entry already selected counts as well as a move of the
    // selection by mouse or keys; filling the lists counts as neither.
    connect(TargetList, &QListWidget::itemClicked, this, &TTriggerTargetDialog::TargetListClick);
    connect(TargetList, &QListWidget::currentRowChanged, this,
            &TTriggerTargetDialog::TargetListClick);
    connect(WaitList, &QListWidget::itemClicked, this, &TTriggerTargetDialog::WaitListClick);
    connect(WaitList, &QListWidget::currentRowChanged, this, &TTriggerTargetDialog::WaitListClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* left = new QVBoxLayout;
    left->addWidget(TargetList);
    left->addLayout(buttons);
    // The target texts are long; their list gets the room to show them.
    TargetList->setMinimumWidth(TargetList->sizeHintForColumn(0) + 2 * TargetList->frameWidth() +
                                4);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addWidget(WaitList, 2);
    resize(std::max(364, minimumSizeHint().width()), 280);
}

void TTriggerTargetDialog::LoadWaitLists(const QString& qzrPath) {
    const QDir game(qzrPath);
    // An empty path would make QDir mean the current directory, so it is ruled out first. Without
    // the folder or a file, the list concerned stays empty and its targets offer no wait entries.
    if (!qzrPath.isEmpty() && QFileInfo(game.filePath(QStringLiteral("baseqzr"))).isDir()) {
        const QString sounds = game.filePath(QStringLiteral("baseqzr/sounds.txt"));
        const QString titles = game.filePath(QStringLiteral("baseqzr/titles.txt"));
        if (QFileInfo(sounds).isFile())
            SoundList = ReadLines(sounds);
        if (QFileInfo(titles).isFile())
            TitleList = ReadLines(titles);
    }
    // The order is part of the stored data, as the wait is the row plus 10: "Only Rail" in row 5
    // is wait 15. The same holds for the skills, where "3" is wait 13.
    TacticList = {QStringLiteral("Normal tactic"), QStringLiteral("Far tactic"),
                  QStringLiteral("Middle tactic"), QStringLiteral("Near tactic"),
                  QStringLiteral("Only Gauntlet"), QStringLiteral("Only Rail"),
                  QStringLiteral("Only Rocket"),   QStringLiteral("Only Grenade"),
                  QStringLiteral("Only Shotgun"),  QStringLiteral("Only BFG")};
    SkillList = {QStringLiteral("0 (PERFECT)"), QStringLiteral("1"),
                 QStringLiteral("2"),           QStringLiteral("3"),
                 QStringLiteral("4"),           QStringLiteral("5"),
                 QStringLiteral("6"),           QStringLiteral("7"),
                 QStringLiteral("8"),           QStringLiteral("9")};
}

bool TTriggerTargetDialog::Execute(const std::vector<TMapObject*>& selection) {
    if (selection.empty() || !selection.front())
        return false;
    // Working on a copy leaves the selected objects untouched on Cancel.
    WorkObj.FromRecord(selection.front()->ToRecord());
    FormShow();
    CentreOnScreen(*this);
    if (exec() != QDialog::Accepted)
        return false;
    const int target = WorkObj.GetProp(propTarget);
    const int wait = WorkObj.GetProp(propWait);
    // Both values go to each object, so targets or waits that differed within the selection become
    // the same.
    for (TMapObject* object : selection) {
        object->SetProp(propTarget, target);
        object->SetProp(propWait, wait);
    }
    return true;
}

void TTriggerTargetDialog::FormShow() {
    FFilling = true;
    // Stays selected when no code matches. A door target such as 57 has no entry of its own, so it
    // shows as the door row, and 57 is kept in WorkObj unless another entry is picked.
    TargetList->setCurrentRow(0);
    // Older maps name a tactic by target 231 to 239.
    const int target = WorkObj.GetProp(propTarget);
    if (target >= 231 && target <= 239) {
        // Target 231 becomes target 230 with wait 11, "Far tactic", and 239 becomes wait 19, "Only
        // BFG". Only the copy changes here; the objects follow on OK. This must come before the
        // search below and before FillWaitList, which read the new values.
        WorkObj.SetProp(propWait, target - 220);
        WorkObj.SetProp(propTarget, TacticTarget);
    }
    for (size_t i = 0; i < Targets.size(); ++i)
        if (Targets[i].Code == WorkObj.GetProp(propTarget)) {
            TargetList->setCurrentRow(int(i));
            break;
        }
    FFilling = false;
    // Called in any case, since moving the target row above was ignored under FFilling.
    FillWaitList();
}

// The pointer refers to a member list and is not owned by the caller. Null means that the target
// has no wait list or that no row is current.
const QStringList* TTriggerTargetDialog::WaitListFor(int targetIndex) const {
    if (targetIndex < 0 || targetIndex >= int(Targets.size()))
        return nullptr;
    switch (Targets[size_t(targetIndex)].Wait) {
    case TWaitKind::Sounds:
        return &SoundList;
    case TWaitKind::Titles:
        return &TitleList;
    case TWaitKind::Skills:
        return &SkillList;
    case TWaitKind::Tactics:
        return &TacticList;
    case TWaitKind::None:
        break;
    }
    return nullptr;
}

void TTriggerTargetDialog::FillWaitList() {
    FFilling = true;
    WaitList->clear();
    if (const QStringList* entries = WaitListFor(TargetList->currentRow()))
        WaitList->addItems(*entries);
    if (WaitList->count() > 0) {
        WaitList->setCurrentRow(0);
        const int wait = WorkObj.GetProp(propWait);
        // With ten entries, waits up to 19 pass, and wait 12 selects row 2.
        if (wait < WaitList->count() + FirstWait) {
            // A wait below 10 names no entry.
            WaitList->setCurrentRow(wait - FirstWait);
            if (wait < FirstWait)
                WaitList->clearSelection();
        }
    }
    FFilling = false;
}

void TTriggerTargetDialog::TargetListClick() {
    if (FFilling)
        return;
    const int row = TargetList->currentRow();
    if (row < 0 || row >= int(Targets.size()))
        return;
    // The new target is stored first; the stored wait is kept and, where it fits, selects the
    // matching entry of the new list.
    WorkObj.SetProp(propTarget, Targets[size_t(row)].Code);
    FillWaitList();
}

void TTriggerTargetDialog::WaitListClick() {
    if (FFilling || WaitList->count() == 0)
        return;
    // The row is -1 when nothing is current, and the wait then stays as it was. One mouse click
    // can arrive here through both signals, which merely stores the same wait twice.
    const int row = WaitList->currentRow();
    if (row >= 0)
        WorkObj.SetProp(propWait, row + FirstWait);
}

} // namespace kestrel
