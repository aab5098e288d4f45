/*
 * Turns typed text into commands on the model. An edit is pending while the field's text differs
 * from shown; Invoke and CommitChanges both hand it to ExecuteCommand, while SetText and Redisplay
 * bring the text and shown together again. The factory supplies the value to compare with and the
 * command to run.
 */
#include "Interface Widgets/StringTextControl.h"

#include "commands/LCommand.h"

StringTextControl::StringTextControl(const char* name, const char* label, const char* text, BMessage* message,
    CommandFactory<BString>* factory, uint32 resizingMode, uint32 flags)
    : MyTextControl(name, label, text, message, resizingMode, flags)
    , factory(factory)
    , shown(Text())
{
}

status_t StringTextControl::Invoke(BMessage* message)
{
    ExecuteCommand();
    return MyTextControl::Invoke(message);
}

void StringTextControl::SetText(const char* text)
{
    MyTextControl::SetText(text);
    shown = Text();
}

bool StringTextControl::IsTyped() const
{
    return shown != Text();
}

void StringTextControl::ExecuteCommand()
{
    if (factory == nullptr || !IsTyped())
        return;
    long expected = 0;
    if (!entered.compare_exchange_strong(expected, 1))
        return;
    // Moved forward before Execute, so that IsTyped already answers false if the command leads
    // back here.
    shown = Text();
    // Typing the model's own value back would still make an undo step.
    if (shown != factory->GetValue())
        if (LCommand* command = factory->GetCommand(shown, true))
            command->Execute();
    entered = 0;
}

bool StringTextControl::CommitChanges()
{
    if (factory == nullptr || !IsTyped())
        return false;
    ExecuteCommand();
    return true;
}

void StringTextControl::Redisplay()
{
    if (factory == nullptr)
        return;
    BString value = factory->GetValue();
    // Text typed to equal the model's value stops counting as an edit here.
    if (value != Text())
        SetText(value.String());
    else
        shown = value;
}
