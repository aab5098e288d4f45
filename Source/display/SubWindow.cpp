/*
 * Builds the window's shortcuts from a table, taking each key from an interface label, and routes
 * their messages to the application or the owner, leaving others to BWindow.
 */
#include "display/SubWindow.h"

#include "app/SimApp.h"
#include "platform/app/AppDefs.h"
#include "platform/app/Application.h"
#include "platform/app/Message.h"

#include <cctype>

namespace {
struct OwnerShortcut {
    long label;
    uint32 modifiers;
    uint32 code;
};
// 'undo' and 'redo' both take their key from label 1702, so only Shift tells them apart.
constexpr OwnerShortcut SHORTCUTS[] = {
    { 2801, 0, 'nwsm' },
    { 2803, 0, 'open' },
    { 1602, 0, 'save' },
    { 1702, 0, 'undo' },
    { 1702, B_SHIFT_KEY, 'redo' },
    { 2304, 0, 'tgps' },
};
} // namespace

SubWindow::SubWindow(BRect frame, const char* title, window_type type, uint32 flags, BMessenger owner_)
    : BWindow(frame, title, type, flags)
    , owner(owner_)
{
    for (const OwnerShortcut& shortcut : SHORTCUTS) {
        uint32 key = ShortcutKey(shortcut.label);
        if (key != 0)
            AddShortcut(key, shortcut.modifiers, new BMessage(shortcut.code));
    }
}

const char* SubWindow::Label(long id)
{
    return interface_label_or(id);
}

uint32 SubWindow::ShortcutKey(long label)
{
    // The cast keeps a character above 127 from reaching tolower as a negative number; an empty
    // label gives 0, for which the constructor adds no shortcut.
    return uint32(std::tolower(static_cast<unsigned char>(Label(label)[0])));
}

void SubWindow::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case 'nwsm':
        be_app_messenger.SendMessage(message);
        break;
    case 'open':
    case 'save':
    case 'undo':
    case 'redo':
    case 'tgps':
        owner.SendMessage(message);
        break;
    default:
        BWindow::MessageReceived(message);
    }
}
