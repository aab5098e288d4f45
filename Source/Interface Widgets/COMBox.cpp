/*
 * Sets a button and a check box side by side under a label, centring the shorter one vertically.
 * The check box holds the on/off state itself, so reading, setting and redisplaying the switch all
 * go to it.
 */
#include "Interface Widgets/COMBox.h"

#include "Interface Widgets/BoxLabelNeeds.h"
#include "Interface Widgets/MyButton.h"
#include "Interface Widgets/MyCheckBox.h"
#include "app/SimApp.h"
#include "model/NumberText.h"

#include <algorithm>

COMBox::COMBox(std::unique_ptr<CommandFactory<bool>> factory)
    : ArrangedBox(dummy_rect, "COM Box")
    , nowButton(new MyButton("Now", interface_label(2306), COM_NOW, nullptr))
    , checkBox(new MyCheckBox(dummy_rect, "COM on \"Go\"", interface_label(2307), nullptr, std::move(factory)))
{
    SetLabel(interface_label(2305));
    // Arrange reads the check box's frame, so it needs its real size first.
    checkBox->ResizeToPreferred();
    AddChild(nowButton);
    AddChild(checkBox);
    Arrange();
}

void COMBox::Arrange()
{
    BoxLabelNeeds label = box_label_needs(this);
    BRect button = nowButton->Frame();
    BRect check = checkBox->Frame();
    float controls = button.Width() + check.Width() + HORI_SPACE;
    float width = std::max(controls, label.width) + 2 * BOX_BORDER_WIDTH;
    float taller = std::max(button.Height(), check.Height());
    SetPreferredSize(width, label.topMargin + taller + VERT_SPACE + BOX_BORDER_HEIGHT);
    // A label wider than the controls leaves spare width. A quarter goes outside each control and
    // the other half between them: with 140 inside the borders and controls of 100, the inset is
    // 10 and the middle gap grows by 20.
    float inset = (float)round_to_unit((width - 2 * BOX_BORDER_WIDTH - controls) / 4);
    nowButton->MoveTo(BOX_BORDER_WIDTH + inset, label.topMargin + (float)round_to_unit((taller - button.Height()) / 2));
    checkBox->MoveTo(width - BOX_BORDER_WIDTH - inset - check.Width(),
        label.topMargin + (float)round_to_unit((taller - check.Height()) / 2));
    ResizeToPreferred();
}

void COMBox::Redisplay()
{
    checkBox->Redisplay();
}

void COMBox::SetCOMOnGo(bool on)
{
    checkBox->SetValue(on ? B_CONTROL_ON : B_CONTROL_OFF);
}

bool COMBox::COMOnGo() const
{
    return checkBox->Value() != B_CONTROL_OFF;
}
