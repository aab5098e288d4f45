#pragma once

// A framed group of a colour and a switch of the focus system, such as its trail colour
// and whether it leaves a trail: a colour chooser under a check box at the top right.
// Both edit the model through their factories.

#include "Interface Widgets/ArrangedBox.h"
#include "commands/CommandFactory.h"
#include "platform/support/GraphicsDefs.h"

#include <memory>

class MyCheckBox;
class MyColorControl;

class ColorOnOffBox : public ArrangedBox {
public:
    // The colour and the switch are shown until the first Redisplay reads the model; they
    // are not written to it.
    ColorOnOffBox(const char* label, const char* checkLabel, std::unique_ptr<CommandFactory<rgb_color>> colorFactory,
        std::unique_ptr<CommandFactory<bool>> onFactory, rgb_color color, bool on);

    // Both controls read the model again, making no command.
    void Redisplay();
    MyColorControl* ColorControl() const { return colorControl; }
    MyCheckBox* CheckBox() const { return checkBox; }

private:
    void Arrange();

    MyColorControl* colorControl;
    MyCheckBox* checkBox;
};
