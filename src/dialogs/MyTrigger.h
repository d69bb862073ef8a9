// TTriggerForm: "Secret Trigger for Single Bots", the target and wait of
// buttons, triggers and area pushes for the game's single-player bots.
#pragma once

#include "MyClasses.h"

#include <QDialog>
#include <vector>

class TTriggerForm : public QDialog {
    Q_OBJECT
public:
    // Reads "baseqzr/sounds.txt" and "baseqzr/titles.txt" below the game
    // folder once, here.
    explicit TTriggerForm(const QString& qzrPath, QWidget* parent = nullptr);

    // On OK writes target and wait into every selected object.
    bool Execute(const std::vector<TMyObj*>& selection);
};
