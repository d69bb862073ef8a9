// TTriggerTargetDialog: "Secret Trigger for Single Bots", the target and wait of
// buttons, triggers and area pushes for the game's single-player bots.
#pragma once

#include "Map.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QListWidget;
class QPushButton;

namespace kestrel {

class TTriggerTargetDialog : public QDialog {
    Q_OBJECT
public:
    // Reads "baseqzr/sounds.txt" and "baseqzr/titles.txt" below the game
    // folder once, here.
    explicit TTriggerTargetDialog(const QString& qzrPath, QWidget* parent = nullptr);

    // On OK writes target and wait into every selected object.
    bool Execute(const std::vector<TMapObject*>& selection);

    // The working copy of the last object shown; only its "target" and
    // "wait" are used.
    const TMapObject& Work() const { return WorkObj; }
    const QStringList& Sounds() const { return SoundList; }
    const QStringList& Titles() const { return TitleList; }

private:
    void CreateControls();
    void LoadWaitLists(const QString& qzrPath);
    void FormShow();
    void FillWaitList();
    void TargetListClick();
    void WaitListClick();
    const QStringList* WaitListFor(int targetIndex) const;

    QStringList SoundList;
    QStringList TitleList;
    QStringList TacticList;
    QStringList SkillList;
    TMapObject WorkObj;

    QListWidget* TargetList = nullptr;
    QListWidget* WaitList = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    bool FFilling = false; // the lists are being filled, not clicked
};

} // namespace kestrel
