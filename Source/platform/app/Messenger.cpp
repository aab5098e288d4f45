/*
 * Sends messages to a looper through its port and, when asked, waits for the answer. A send that
 * passes its first checks goes through Deliver, which posts a copy carrying a reply path: a
 * messenger to answer to, or a slot on which the sender blocks. The port is shared, so it outlives
 * a looper that has gone and can still report that.
 */
#include "platform/app/Messenger.h"

#include "platform/app/Handler.h"
#include "platform/app/Looper.h"
#include "platform/app/LooperPort.h"
#include "platform/app/Message.h"
#include "platform/app/MessageReplyPath.h"

#include <chrono>

BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* result)
{
    status_t status = B_OK;
    if (handler) {
        BLooper* owner = handler->Looper();
        // On a mismatch the port stays null, so later sends with this messenger return
        // B_BAD_PORT_ID.
        if (owner == nullptr || (looper && looper != owner)) {
            status = B_MISMATCHED_VALUES;
        } else {
            port = owner->Port();
            target = const_cast<BHandler*>(handler);
            handlerToken = handler->Token();
        }
    } else if (looper) {
        port = looper->Port();
        handlerToken = B_PREFERRED_TOKEN;
    } else {
        status = B_BAD_VALUE;
    }
    if (result)
        *result = status;
}

bool BMessenger::IsValid() const
{
    return port && port->IsAlive();
}

BHandler* BMessenger::Target(BLooper** looper) const
{
    // The looper is reported even when the port is no longer alive. A null return can mean a dead
    // target or the preferred handler.
    if (looper)
        *looper = port ? port->Looper() : nullptr;
    return port && port->IsAlive() ? target : nullptr;
}

bool BMessenger::LockTarget() const
{
    return LockTargetWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BMessenger::LockTargetWithTimeout(bigtime_t timeout) const
{
    if (!port)
        return B_BAD_VALUE;
    status_t status = port->looperLock.LockWithTimeout(timeout);
    if (status != B_OK)
        return status;
    // Tested only once the lock is held, as the looper may end while this thread waits. On failure
    // the lock is given back, so the caller unlocks only after B_OK.
    if (!port->IsAlive()) {
        port->looperLock.Unlock();
        return B_BAD_PORT_ID;
    }
    return B_OK;
}

status_t BMessenger::Deliver(BMessage* message, std::shared_ptr<MessageReplyPath> replyPath, bigtime_t timeout) const
{
    if (message == nullptr)
        return B_BAD_VALUE;
    if (!port)
        return B_BAD_PORT_ID;
    auto copy = std::make_unique<BMessage>(*message);
    copy->replyPath = std::move(replyPath);
    copy->isReply = message->isReply;
    copy->wasDelivered = false;
    // A full queue is waited out for the delivery time-out, in short naps: posting itself never blocks.
    bigtime_t deadline = timeout == B_INFINITE_TIMEOUT ? B_INFINITE_TIMEOUT : system_time() + timeout;
    for (;;) {
        // The same copy is offered on each round, so Post must leave it in place when it returns
        // B_WOULD_BLOCK.
        status_t status = port->Post(copy, handlerToken);
        if (status != B_WOULD_BLOCK)
            return status;
        // Checked after an attempt, so a time-out of 0 still gets one try and then B_WOULD_BLOCK.
        // With 2500 microseconds, tries come at about 0, 1000, 2000 and 3000 before B_TIMED_OUT.
        if (deadline != B_INFINITE_TIMEOUT && system_time() >= deadline)
            return timeout <= 0 ? B_WOULD_BLOCK : B_TIMED_OUT;
        snooze(1000);
    }
}

status_t BMessenger::SendMessage(uint32 command, BHandler* replyTo) const
{
    BMessage message(command);
    return SendMessage(&message, replyTo);
}

status_t BMessenger::SendMessage(BMessage* message, BHandler* replyTo, bigtime_t timeout) const
{
    // Stays null without a replyTo, and the copy then carries no reply path.
    std::shared_ptr<MessageReplyPath> path;
    if (replyTo) {
        path = std::make_shared<MessageReplyPath>();
        path->replyTo = BMessenger(replyTo);
    }
    return Deliver(message, std::move(path), timeout);
}

status_t BMessenger::SendMessage(BMessage* message, BMessenger replyTo, bigtime_t timeout) const
{
    auto path = std::make_shared<MessageReplyPath>();
    path->replyTo = std::move(replyTo);
    return Deliver(message, std::move(path), timeout);
}

status_t BMessenger::SendMessage(uint32 command, BMessage* reply) const
{
    BMessage message(command);
    return SendMessage(&message, reply);
}

status_t BMessenger::SendMessage(
    BMessage* message, BMessage* reply, bigtime_t deliveryTimeout, bigtime_t replyTimeout) const
{
    if (message == nullptr || reply == nullptr)
        return B_BAD_VALUE;
    if (!port)
        return B_BAD_PORT_ID;
    thread_id looperThread = port->LooperThread();
    // The looper's own thread would be waiting for an answer that only it can produce, so this is
    // refused before anything is posted.
    if (looperThread >= 0 && looperThread == find_thread(nullptr))
        return B_MESSAGE_TO_SELF;

    auto slot = std::make_shared<ReplySlot>();
    {
        // The path is moved away and the sender keeps only the slot. Holding the path here would
        // keep it from being destroyed with the last copy, and an unanswered message would leave
        // the wait below hanging.
        auto path = std::make_shared<MessageReplyPath>();
        path->slot = slot;
        status_t status = Deliver(message, std::move(path), deliveryTimeout);
        if (status != B_OK)
            return status;
    }
    std::unique_lock guard(slot->lock);
    // Testing done under the lock catches an answer that came before the wait began, and sends
    // spurious wake-ups back to waiting.
    auto answered = [&] { return slot->done; };
    // A negative reply time-out counts as 0, which still accepts an answer already in the slot.
    if (replyTimeout == B_INFINITE_TIMEOUT)
        slot->answered.wait(guard, answered);
    else if (!slot->answered.wait_for(guard, std::chrono::microseconds(replyTimeout < 0 ? 0 : replyTimeout), answered))
        return B_TIMED_OUT;
    *reply = slot->reply;
    return B_OK;
}

bool BMessenger::operator==(const BMessenger& other) const
{
    // The target pointer is left out because deliveries go by port and token.
    return port == other.port && handlerToken == other.handlerToken;
}
