/*
 * Ties a check box to a boolean in the model: Invoke carries the box's state out as a command, and
 * Redisplay brings the model's state back without one.
 */
#include "Interface Widgets/MyCheckBox.h"

#include "commands/LCommand.h"
#include "platform/interface/Window.h"

MyCheckBox::MyCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
    std::unique_ptr<CommandFactory<bool>> factory, uint32 resizingMode, uint32 flags)
    : BCheckBox(frame, name, label, message, resizingMode, flags)
    , factory(std::move(factory))
{
}

void MyCheckBox::AttachedToWindow()
{
    BCheckBox::AttachedToWindow();
    // Window() is null until the view is attached, so the target cannot be set in the constructor.
    SetTarget(Window());
}

status_t MyCheckBox::Invoke(BMessage* message)
{
    if (factory)
        if (LCommand* command = factory->GetCommand(Value() != B_CONTROL_OFF, true))
            command->Execute();
    return BCheckBox::Invoke(message);
}

void MyCheckBox::Redisplay()
{
    if (!factory)
        return;
    bool modelValue = factory->GetValue();
    if (modelValue != (Value() != B_CONTROL_OFF))
        SetValue(modelValue ? B_CONTROL_ON : B_CONTROL_OFF);
}
