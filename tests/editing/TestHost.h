// A window stand-in for the editing tests: records what the engine asks of
// the window and answers the dialogs as the test tells it to.
#pragma once

#include "EditorHost.h"

#include <QStringList>
#include <functional>

class TTestHost : public TEditorHost {
public:
    int Redraws = 0;
    int PickerPaints = 0;
    int StatusUpdates = 0;
    int PropGridUpdates = 0;
    int ActionUpdates = 0;
    int ObjectLimitMessages = 0;
    TCursorShape Cursor = TCursorShape::Arrow;
    QStringList Calls; // dialogs and window commands, in order
    std::vector<TCmd> WindowCommands;

    // Answers of the dialogs: return true for OK.
    std::function<bool(TMyObj&, int)> ObjectDialog = [](TMyObj&, int) { return false; };
    std::function<bool(TLocation&, int)> LocationDialog = [](TLocation&, int) { return false; };
    std::function<void(const std::vector<TMyObj*>&)> TriggerDialog =
        [](const std::vector<TMyObj*>&) {};

    int ScrollPosition = 0;
    int ViewHeight = 200;
    int PickerHeight = 0;

    void RedrawMap() override { ++Redraws; }
    void PaintPicker() override { ++PickerPaints; }
    void StatusBarChanged() override { ++StatusUpdates; }
    void PropGridChanged() override { ++PropGridUpdates; }
    void ActionStatesChanged() override { ++ActionUpdates; }
    void SetCursorShape(TCursorShape shape) override { Cursor = shape; }
    bool EditObjectProp(TMyObj& object, int prop) override {
        Calls << QStringLiteral("EditObjectProp %1").arg(prop);
        return ObjectDialog(object, prop);
    }
    bool EditLocationProp(TLocation& location, int row) override {
        Calls << QStringLiteral("EditLocationProp %1").arg(row);
        return LocationDialog(location, row);
    }
    void EditTriggerTarget(const std::vector<TMyObj*>& selection) override {
        Calls << QStringLiteral("EditTriggerTarget %1").arg(selection.size());
        TriggerDialog(selection);
    }
    int PickerScrollPosition() const override { return ScrollPosition; }
    int PickerViewHeight() const override { return ViewHeight; }
    void SetPickerScrollPosition(int position) override { ScrollPosition = position; }
    void PickerHeightChanged(int height) override { PickerHeight = height; }
    void ObjectLimitReached() override { ++ObjectLimitMessages; }
    void RunWindowCommand(TCmd cmd) override { WindowCommands.push_back(cmd); }
};
