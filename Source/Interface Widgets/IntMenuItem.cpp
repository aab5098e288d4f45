/*
 * Choosing the item sends its message before the command runs, and the status returned is that of
 * the sending, whether or not the factory gave a command.
 */
#include "Interface Widgets/IntMenuItem.h"

#include "commands/LCommand.h"

IntMenuItem::IntMenuItem(
    const char* label, CommandFactory<long>* factory, long value, BMessage* message, char shortcut, uint32 modifiers)
    : BMenuItem(label, message, shortcut, modifiers)
    , factory(factory)
    , value(value)
{
}

status_t IntMenuItem::Invoke(BMessage* message)
{
    status_t result = BMenuItem::Invoke(message);
    if (factory) {
        if (LCommand* command = factory->GetCommand(value, true))
            command->Execute();
    }
    return result;
}
