/*
 * Carries an item's message through archiving: Archive adds it as a field of its own, and the
 * archive constructor reads it back.
 */
#include "Interface Widgets/MyMenuItem.h"

#include "platform/app/Message.h"

namespace {

constexpr const char* MESSAGE_FIELD = "MenuItem Message";

} // namespace

MyMenuItem::MyMenuItem(const char* label, BMessage* message, char shortcut, uint32 modifiers)
    : BMenuItem(label, message, shortcut, modifiers)
{
}

MyMenuItem::MyMenuItem(BMenu* submenu, BMessage* message)
    : BMenuItem(submenu, message)
{
}

MyMenuItem::MyMenuItem(BMessage* archive)
    : BMenuItem(archive)
{
    BMessage message;
    // The item takes ownership of its message, so it gets a heap copy instead of the local one.
    if (archive->FindMessage(MESSAGE_FIELD, &message) == B_OK)
        SetMessage(new BMessage(message));
}

ORVANE_ARCHIVABLE_FROM_CONSTRUCTOR(MyMenuItem)

status_t MyMenuItem::Archive(BMessage* into, bool deep) const
{
    status_t result = BMenuItem::Archive(into, deep);
    // An item without a message adds no field, and the constructor then leaves the message as the
    // base class set it.
    if (result == B_OK && Message())
        result = into->AddMessage(MESSAGE_FIELD, Message());
    return archive_class_name(into, result, "MyMenuItem");
}
