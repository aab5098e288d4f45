#pragma once

// The two groups of the trail and disc window, one above the other: the trail's colour and
// switch, and the disc's.

#include "Interface Widgets/ArrangedBox.h"
#include "commands/CommandFactory.h"
#include "platform/support/GraphicsDefs.h"

#include <memory>

class ColorOnOffBox;

class TrailDiscBox : public ArrangedBox {
public:
    TrailDiscBox(std::unique_ptr<CommandFactory<rgb_color>> trailColor, std::unique_ptr<CommandFactory<bool>> trailOn,
        std::unique_ptr<CommandFactory<rgb_color>> discColor, std::unique_ptr<CommandFactory<bool>> discOn);

    void Redisplay();
    ColorOnOffBox* TrailBox() const { return trailBox; }
    ColorOnOffBox* DiscBox() const { return discBox; }

private:
    void Arrange();

    ColorOnOffBox* trailBox;
    ColorOnOffBox* discBox;
};
