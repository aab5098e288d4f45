/*
 * Keeps a typed number, the control's value and the model's value in step. Edits go from the text
 * through TextToValue to the value and out as a command; model changes come in through Redisplay,
 * which makes no command.
 */
#include "Interface Widgets/IntSliderTextControl.h"

#include "commands/LCommand.h"
#include "platform/interface/text/TextView.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

IntSliderTextControl::IntSliderTextControl(const char* name, const char* label,
    std::unique_ptr<CommandFactory<long>> factory, uint32 resizingMode, uint32 flags)
    : MyTextControl(name, label, "4444444", nullptr, resizingMode, flags)
    , factory(std::move(factory))
{
    SetValue(1);
}

void IntSliderTextControl::AttachedToWindow()
{
    MyTextControl::AttachedToWindow();
    BTextView* field = TextView();
    // Control characters below the space, such as Backspace and Enter, stay allowed; a minus sign
    // is refused.
    for (uint32 c = ' '; c < 0x100; c++)
        if (c < '0' || c > '9')
            field->DisallowChar(c);
}

void IntSliderTextControl::SetValue(int32 value)
{
    MyTextControl::SetValue(value);
    ShowValue();
}

void IntSliderTextControl::ShowValue()
{
    char text[24];
    std::snprintf(text, sizeof text, "%ld", (long)Value());
    SetText(text);
}

status_t IntSliderTextControl::Invoke(BMessage* message)
{
    // Committed first, so that whoever receives the message finds the new value in place.
    CommitChanges();
    return MyTextControl::Invoke(message);
}

bool IntSliderTextControl::TextToValue()
{
    const char* text = Text();
    // An empty field is left empty and the value is kept.
    if (text[0] == '\0')
        return false;
    errno = 0;
    char* end = nullptr;
    long typed = std::strtol(text, &end, 10);
    // Trailing text such as "12a" fails at *end, and overflow of long shows in errno, which is why
    // it is cleared first. The range test is for a 64-bit long, where 3000000000 parses but does
    // not fit int32.
    bool fits = errno == 0 && *end == '\0' && typed >= std::numeric_limits<int32>::min()
        && typed <= std::numeric_limits<int32>::max();
    if (!fits) {
        ShowValue();
        return false;
    }
    if (typed == Value())
        return false;
    // Also rewrites the text, so a typed "007" is shown as "7".
    SetValue((int32)typed);
    return true;
}

bool IntSliderTextControl::CommitChanges()
{
    if (!TextToValue())
        return false;
    ExecuteCommand();
    return true;
}

void IntSliderTextControl::ExecuteCommand()
{
    if (!factory)
        return;
    if (LCommand* command = factory->GetCommand(Value(), true))
        command->Execute();
}

void IntSliderTextControl::Redisplay()
{
    if (factory && factory->GetValue() != Value())
        SetValue((int32)factory->GetValue());
}
