#include "Interface Widgets/MyColorControl.h"

#include "commands/LCommand.h"
#include "commands/ValueEquality.h"
#include "platform/interface/Window.h"

namespace {

constexpr int32 OPAQUE_ALPHA = 0xff;

} // namespace

MyColorControl::MyColorControl(color_control_layout layout, float cellSize, const char* name,
    std::unique_ptr<CommandFactory<rgb_color>> factory, BMessage* message)
    : BColorControl(BPoint(0, 0), layout, cellSize, name, message, false)
    , factory(std::move(factory))
    , startColor(ValueAsColor())
{
}

void MyColorControl::AttachedToWindow()
{
    BColorControl::AttachedToWindow();
    SetTarget(Window());
}

void MyColorControl::SetValue(int32 value)
{
    BColorControl::SetValue(value | OPAQUE_ALPHA);
    if (factory)
        ExecuteCommand(factory->GetValue(), false);
}

void MyColorControl::SetValue(rgb_color color)
{
    SetValue(pack_color(color));
}

status_t MyColorControl::Invoke(BMessage* message)
{
    ExecuteCommand(startColor, true);
    startColor = ValueAsColor();
    return BColorControl::Invoke(message);
}

void MyColorControl::ExecuteCommand(rgb_color oldColor, bool undoable)
{
    if (!factory || SameValue(oldColor, ValueAsColor()))
        return;
    if (LCommand* command = factory->GetCommand(oldColor, ValueAsColor(), undoable))
        command->Execute();
}

void MyColorControl::Redisplay()
{
    // During a drag the model follows the control: the redisplay that each live change
    // brings must not take the colour the drag started from, or the drag's undo step
    // would go back only to its first live colour, or be lost.
    if (!factory || IsTracking())
        return;
    startColor = factory->GetValue();
    // Shown without asking the model again: another window's thread may change it in
    // between (a new body taking the focus), and the live-change path would then write
    // the colour shown here into that body.
    if (!SameValue(ValueAsColor(), startColor))
        BColorControl::SetValue(pack_color(startColor) | OPAQUE_ALPHA);
}
