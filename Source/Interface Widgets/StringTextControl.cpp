/*
 * Compares the field with the factory's current value and turns a difference into an executed
 * command; with no factory nothing ever differs, so committing and redisplaying do nothing.
 */
#include "Interface Widgets/StringTextControl.h"

#include "commands/LCommand.h"

#include <cstring>

StringTextControl::StringTextControl(const char* name, const char* label, const char* text, BMessage* message,
    CommandFactory<BString>* factory, uint32 resizingMode, uint32 flags)
    : MyTextControl(name, label, text, message, resizingMode, flags)
    , factory(factory)
{
}

status_t StringTextControl::Invoke(BMessage* message)
{
    ExecuteCommand();
    return MyTextControl::Invoke(message);
}

void StringTextControl::ExecuteCommand()
{
    // Entering the text unchanged would still make an undo step.
    if (!DiffersFromValue())
        return;
    // Only the call that turns entered from 0 to 1 goes on; a nested one finds 1 and leaves
    // without a second command.
    long expected = 0;
    if (!entered.compare_exchange_strong(expected, 1))
        return;
    if (LCommand* command = factory->GetCommand(BString(Text()), true))
        command->Execute();
    entered = 0;
}

bool StringTextControl::DiffersFromValue() const
{
    return factory && std::strcmp(Text(), factory->GetValue().String()) != 0;
}

bool StringTextControl::CommitChanges()
{
    if (!DiffersFromValue())
        return false;
    // The answer is true even when the guard ignored the call.
    ExecuteCommand();
    return true;
}

void StringTextControl::Redisplay()
{
    if (DiffersFromValue())
        SetText(factory->GetValue().String());
}
