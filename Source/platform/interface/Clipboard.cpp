/*
 * Exchanges text with the window server through a local message, data. The outermost Lock fills
 * it, the holder reads or edits it, and Commit sends its text back before Unlock. Clear and Commit
 * refuse with B_NOT_ALLOWED when the clipboard is not locked.
 */
#include "platform/interface/Clipboard.h"

#include "platform/server/WindowServer.h"

namespace {
const char* const TEXT = "text/plain";
BClipboard systemClipboard("system");
} // namespace

BClipboard* be_clipboard = &systemClipboard;

BClipboard::BClipboard(const char* name)
    : locker(name)
{
}

bool BClipboard::Lock()
{
    if (!locker.Lock())
        return false;
    // The outermost lock reads the clipboard afresh: another program may have changed it.
    if (locker.CountLocks() == 1) {
        data.MakeEmpty();
        std::string text = window_server()->ClipboardText();
        if (!text.empty())
            data.AddData(TEXT, B_MIME_STRING_TYPE, text.data(), (ssize_t)text.size(), false);
    }
    return true;
}

void BClipboard::Unlock()
{
    locker.Unlock();
}

status_t BClipboard::Clear()
{
    if (!locker.IsLocked())
        return B_NOT_ALLOWED;
    // Empties only the local copy; the system clipboard changes at Commit.
    data.MakeEmpty();
    return B_OK;
}

status_t BClipboard::Commit()
{
    if (!locker.IsLocked())
        return B_NOT_ALLOWED;
    const void* bytes = nullptr;
    ssize_t size = 0;
    std::string text;
    if (data.FindData(TEXT, B_ANY_TYPE, &bytes, &size) == B_OK && size > 0)
        text.assign(static_cast<const char*>(bytes), (size_t)size);
    // If data holds no text, an empty string is sent.
    window_server()->SetClipboardText(text);
    return B_OK;
}
