#pragma once

// The messages between a file panel's window, its views and its replace question.

#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/support/SupportDefs.h"

enum : uint32 {
    // The Open or Save button, or Enter.
    FILE_PANEL_CONFIRM = 'fpok',
    FILE_PANEL_CANCEL = 'fpcn',
    // A double click on an entry.
    FILE_PANEL_INVOKED = 'fpin',
    FILE_PANEL_SELECTION = 'fpsl',
    // The user typed in the name field.
    FILE_PANEL_NAME_CHANGED = 'fpnc',
    // A folder chosen in the menu of parents, with its "path".
    FILE_PANEL_FOLDER = 'fpdr',
    // Ctrl+Up: the parent folder.
    FILE_PANEL_PARENT = 'fpup',
    // The replace question's answer, with the bool "replace".
    FILE_PANEL_REPLACE = 'fprp',
};

// The close box, or Escape: what closes the panel, or answers its question with Cancel.
inline bool is_close_request(const BMessage* message)
{
    const char* bytes = nullptr;
    return message->what == B_QUIT_REQUESTED
        || (message->what == B_KEY_DOWN && message->FindString("bytes", &bytes) == B_OK && bytes && bytes[0] == B_ESCAPE
            && bytes[1] == '\0');
}
