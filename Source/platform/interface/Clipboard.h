#pragma once

// The system clipboard, reached through the window server. Lock reads what the clipboard
// holds into Data(); Clear and Commit replace it. Text travels as "text/plain" bytes
// (under B_MIME_STRING_TYPE; a reader may ask for B_ANY_TYPE).

#include "platform/app/Message.h"
#include "platform/support/Locker.h"

class BClipboard {
public:
    explicit BClipboard(const char* name);

    bool Lock();
    void Unlock();
    bool IsLocked() const { return locker.IsLocked(); }
    // What the clipboard held when it was locked, for reading and changing.
    BMessage* Data() { return &data; }
    status_t Clear();
    // Hands Data()'s text to the system clipboard.
    status_t Commit();

private:
    BLocker locker;
    BMessage data;
};

extern BClipboard* be_clipboard;
