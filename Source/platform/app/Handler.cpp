/*
 * Numbers each handler with a token, passes unhandled messages down a chain of handlers, and locks
 * the looper a handler sits in. The looper pointer is set by BLooper through SetLooper, and
 * locking goes through the looper's port, then checks that pointer again.
 */
#include "platform/app/Handler.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Looper.h"
#include "platform/app/LooperPort.h"
#include "platform/app/Message.h"

#include <atomic>

namespace {
std::atomic<int32> nextToken { 1 };
} // namespace

BHandler::BHandler(const char* name)
    : name(name ? name : "")
    , token(nextToken++)
{
}

BHandler::~BHandler()
{
    // A looper is its own looper but is not in its own list of handlers, so it has nothing to
    // leave.
    if (looper && looper != this)
        looper->RemoveHandler(this);
}

void BHandler::MessageReceived(BMessage* message)
{
    if (nextHandler) {
        nextHandler->MessageReceived(message);
        return;
    }
    if (message->IsSourceWaiting())
        message->SendReply(B_MESSAGE_NOT_UNDERSTOOD);
}

void BHandler::SetName(const char* newName)
{
    name = newName ? newName : "";
}

bool BHandler::LockLooper()
{
    return LockLooperWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BHandler::LockLooperWithTimeout(bigtime_t timeout)
{
    BLooper* target = looper;
    if (target == nullptr)
        return B_BAD_VALUE;
    // Messengers keep the port alive, so lock through it: the looper may die meanwhile.
    auto port = target->Port();
    status_t status = port->looperLock.LockWithTimeout(timeout);
    if (status != B_OK)
        return status;
    // The looper may have died, or the handler moved, during the wait; then the lock just taken is
    // given back.
    if (port->Looper() != target || looper != target) {
        port->looperLock.Unlock();
        return B_MISMATCHED_VALUES;
    }
    return B_OK;
}

void BHandler::UnlockLooper()
{
    if (looper)
        looper->Unlock();
}

void BHandler::SetLooper(BLooper* newLooper)
{
    looper = newLooper;
}
