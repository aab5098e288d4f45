/*
 * Keeps an owned message together with a target, a reply handler and a time-out, and combines the
 * four when Invoke sends. Subclasses that add fields first make a copy with StampedCopy, so the
 * kept message stays unchanged from one invocation to the next.
 */
#include "platform/app/Invoker.h"

#include "platform/app/Handler.h"
#include "platform/app/Message.h"
#include "platform/kernel/OS.h"

BInvoker::BInvoker() = default;

BInvoker::BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper)
    : message(message)
{
    // During construction this virtual call runs BInvoker's own SetTarget, not a subclass's.
    SetTarget(handler, looper);
}

BInvoker::BInvoker(BMessage* message, BMessenger target)
    : message(message)
    , target(target)
{
}

BInvoker::~BInvoker() = default;

status_t BInvoker::SetMessage(BMessage* newMessage)
{
    // Resetting to the message already held would delete it and leave the pointer dangling.
    if (newMessage != message.get())
        message.reset(newMessage);
    return B_OK;
}

uint32 BInvoker::Command() const
{
    return message ? message->what : 0;
}

status_t BInvoker::SetTarget(const BHandler* handler, const BLooper* looper)
{
    status_t status = B_OK;
    BMessenger messenger(handler, looper, &status);
    // A failed change also clears the earlier target, so later messages do not go to the old one.
    target = status == B_OK ? messenger : BMessenger();
    return status == B_OK ? B_OK : B_BAD_VALUE;
}

status_t BInvoker::SetTarget(BMessenger messenger)
{
    target = messenger;
    return B_OK;
}

BHandler* BInvoker::Target(BLooper** looper) const
{
    return target.Target(looper);
}

status_t BInvoker::SetHandlerForReply(BHandler* handler)
{
    replyHandler = handler;
    return B_OK;
}

status_t BInvoker::SetTimeout(bigtime_t newTimeout)
{
    timeout = newTimeout;
    return B_OK;
}

status_t BInvoker::Invoke(BMessage* given)
{
    BMessage* sent = given ? given : message.get();
    if (sent == nullptr)
        return B_BAD_VALUE;
    return target.SendMessage(sent, replyHandler, timeout);
}

bool BInvoker::StampedCopy(const BMessage* given, const void* source, BMessage* copy) const
{
    const BMessage* original = given ? given : message.get();
    if (original == nullptr)
        return false;
    *copy = *original;
    copy->AddInt64("when", system_time());
    copy->AddPointer("source", source);
    return true;
}
