#pragma once

// Holds a message and the target it goes to, and sends a copy of the message there when
// invoked. Controls, menu items and lists are invokers.

#include "platform/app/Messenger.h"

#include <memory>

class BHandler;
class BLooper;
class BMessage;

class BInvoker {
public:
    BInvoker();
    // Takes over the message; the target is given as SetTarget takes it.
    BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper = nullptr);
    BInvoker(BMessage* message, BMessenger target);
    virtual ~BInvoker();
    BInvoker(const BInvoker&) = delete;
    BInvoker& operator=(const BInvoker&) = delete;

    // Takes over the message (null for none), deleting the one it held.
    virtual status_t SetMessage(BMessage* message);
    BMessage* Message() const { return message.get(); }
    // The message's code, or 0 without a message.
    uint32 Command() const;

    // A handler in its looper, or with a null handler the looper's preferred handler. A
    // handler that is in no looper yet cannot be a target: B_BAD_VALUE, and no target.
    virtual status_t SetTarget(const BHandler* handler, const BLooper* looper = nullptr);
    virtual status_t SetTarget(BMessenger messenger);
    bool IsTargetLocal() const { return true; }
    BHandler* Target(BLooper** looper = nullptr) const;
    BMessenger Messenger() const { return target; }

    // Where replies to the messages sent go; none by default.
    status_t SetHandlerForReply(BHandler* handler);
    BHandler* HandlerForReply() const { return replyHandler; }

    // How long Invoke waits for room in a full queue; by default it does not wait, since a
    // window that waited on its own full queue would never wake.
    status_t SetTimeout(bigtime_t timeout);
    bigtime_t Timeout() const { return timeout; }

    // Sends the message given, or else the invoker's own; B_BAD_VALUE when there is none.
    virtual status_t Invoke(BMessage* message = nullptr);

protected:
    // For invokers that add fields of their own: a copy of the message given, or else of
    // the invoker's own, with "when" (int64, the system time) and "source" (a pointer to
    // the sender) added. False, and no copy, when there is no message.
    bool StampedCopy(const BMessage* given, const void* source, BMessage* copy) const;

private:
    std::unique_ptr<BMessage> message;
    BMessenger target;
    BHandler* replyHandler = nullptr;
    bigtime_t timeout = 0;
};
