/*
 * Passes each report to the installed hook, or to standard error when there is none.
 */
#include "platform/kernel/OS.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex hookLock;
debugger_hook hook;
} // namespace

void debugger(const char* message)
{
    std::string text = message ? message : "";
    debugger_hook current;
    {
        // The hook is copied and then called without the lock, so it may itself call
        // set_debugger_hook without deadlock.
        std::lock_guard lock(hookLock);
        current = hook;
    }
    if (current) {
        current(text);
        return;
    }
    std::fprintf(stderr, "Orvane: programming error: %s\n", text.c_str());
}

debugger_hook set_debugger_hook(debugger_hook newHook)
{
    std::lock_guard lock(hookLock);
    debugger_hook old = std::move(hook);
    hook = std::move(newHook);
    return old;
}
