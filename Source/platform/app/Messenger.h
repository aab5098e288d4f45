#pragma once

// Addresses a handler in a looper. A messenger stays safe to use after its target is
// gone: sends then fail with B_BAD_PORT_ID and locking fails.

#include "platform/kernel/OS.h"

#include <memory>

class BHandler;
class BLooper;
class BMessage;
struct LooperPort;

// Handler token meaning "the looper's preferred handler".
inline constexpr int32 B_PREFERRED_TOKEN = -2;

class BMessenger {
public:
    BMessenger() = default;
    // The handler in its looper, or, with a null handler, the looper's preferred handler.
    explicit BMessenger(const BHandler* handler, const BLooper* looper = nullptr, status_t* result = nullptr);

    bool IsValid() const;
    bool IsTargetLocal() const { return true; }
    // The handler (null for the preferred handler) and its looper; no check that they live.
    BHandler* Target(BLooper** looper) const;
    bool LockTarget() const;
    status_t LockTargetWithTimeout(bigtime_t timeout) const;

    // Posts a copy; replies go to replyTo, or nowhere.
    status_t SendMessage(uint32 command, BHandler* replyTo = nullptr) const;
    status_t SendMessage(BMessage* message, BHandler* replyTo = nullptr, bigtime_t timeout = B_INFINITE_TIMEOUT) const;
    status_t SendMessage(BMessage* message, BMessenger replyTo, bigtime_t timeout = B_INFINITE_TIMEOUT) const;
    // Sends and waits for the reply. Without one (the message was dropped unanswered) the
    // reply is B_NO_REPLY. Sending to the caller's own looper fails with B_MESSAGE_TO_SELF.
    status_t SendMessage(uint32 command, BMessage* reply) const;
    status_t SendMessage(BMessage* message, BMessage* reply, bigtime_t deliveryTimeout = B_INFINITE_TIMEOUT,
        bigtime_t replyTimeout = B_INFINITE_TIMEOUT) const;

    bool operator==(const BMessenger& other) const;
    bool operator!=(const BMessenger& other) const { return !(*this == other); }

private:
    status_t Deliver(BMessage* message, std::shared_ptr<struct MessageReplyPath> replyPath, bigtime_t timeout) const;

    std::shared_ptr<LooperPort> port;
    BHandler* target = nullptr; // for Target() only; deliveries go by token
    int32 handlerToken = B_PREFERRED_TOKEN;
};
