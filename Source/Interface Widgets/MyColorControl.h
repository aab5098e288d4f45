#pragma once

// A colour chooser that edits one model colour through its factory. While the user drags,
// the model follows every change without undo steps; when the user lets go, one undoable
// command takes the model from the colour it had before the drag to the final one.

#include "commands/CommandFactory.h"
#include "platform/interface/controls/ColorControl.h"

#include <memory>

class MyColorControl : public BColorControl {
public:
    // Made at (0, 0). The factory may be null: the control is then a plain colour control.
    MyColorControl(color_control_layout layout, float cellSize, const char* name,
        std::unique_ptr<CommandFactory<rgb_color>> factory, BMessage* message);

    // Aims the control at its window.
    void AttachedToWindow() override;
    // Shows the packed colour made opaque and takes the model along with it.
    void SetValue(int32 value) override;
    void SetValue(rgb_color color);
    // The end of a change: one undoable command from the start colour.
    status_t Invoke(BMessage* message = nullptr) override;
    // Shows the model's colour; makes no command.
    void Redisplay();

private:
    // From the old colour to the one shown, when they differ in red, green or blue.
    void ExecuteCommand(rgb_color oldColor, bool undoable);

    std::unique_ptr<CommandFactory<rgb_color>> factory;
    // The model's colour when the present change began.
    rgb_color startColor;
};
