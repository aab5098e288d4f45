#pragma once

// A handler receives the messages that its looper dispatches to it.

#include "platform/app/Archivable.h"

#include <string>

class BLooper;
class BMessage;

class BHandler : public BArchivable {
public:
    explicit BHandler(const char* name = nullptr);
    ~BHandler() override;
    BHandler(const BHandler&) = delete;
    BHandler& operator=(const BHandler&) = delete;

    // Unhandled messages go to the next handler; at the end of the chain a message that
    // waits for a reply is answered with B_MESSAGE_NOT_UNDERSTOOD.
    virtual void MessageReceived(BMessage* message);

    BLooper* Looper() const { return looper; }
    void SetName(const char* name);
    const char* Name() const { return name.c_str(); }
    void SetNextHandler(BHandler* handler) { nextHandler = handler; }
    BHandler* NextHandler() const { return nextHandler; }

    bool LockLooper();
    status_t LockLooperWithTimeout(bigtime_t timeout);
    void UnlockLooper();

    // A process-wide number that names this handler in messengers.
    int32 Token() const { return token; }

private:
    friend class BLooper;
    void SetLooper(BLooper* newLooper);

    std::string name;
    BLooper* looper = nullptr;
    BHandler* nextHandler = nullptr;
    int32 token;
};
