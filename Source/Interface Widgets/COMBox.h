#pragma once

// The centre-of-mass controls: a button that puts the centre of mass at the origin now
// ('2com' to the window) and a check box for doing so whenever the simulation goes.

#include "Interface Widgets/ArrangedBox.h"
#include "commands/CommandFactory.h"

#include <memory>

class MyButton;
class MyCheckBox;

inline constexpr uint32 COM_NOW = '2com';

class COMBox : public ArrangedBox {
public:
    // The factory edits the focus epoch's centre-of-mass-on-Go switch.
    explicit COMBox(std::unique_ptr<CommandFactory<bool>> factory);

    MyButton* NowButton() const { return nowButton; }
    void Redisplay();
    // Shows the switch without making a command.
    void SetCOMOnGo(bool on);
    bool COMOnGo() const;

private:
    void Arrange();

    MyButton* nowButton;
    MyCheckBox* checkBox;
};
