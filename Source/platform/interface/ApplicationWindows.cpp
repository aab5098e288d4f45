/*
 * Looks up a window by position while holding windowsLock, with null for an index out of range.
 */
#include "platform/app/Application.h"
#include "platform/interface/Window.h"

BWindow* BApplication::WindowAt(int32 index) const
{
    std::lock_guard<std::mutex> hold(windowsLock);
    if (index < 0 || index >= (int32)windows.size())
        return nullptr;
    return static_cast<BWindow*>(windows[(size_t)index]);
}
