#pragma once

// The shared end of a looper: its queue and its lock. Messengers hold it, so it outlives
// the looper; once the looper is gone it refuses posts and locks.

#include "platform/app/Message.h"
#include "platform/support/Locker.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

class BLooper;

struct QueuedMessage {
    std::unique_ptr<BMessage> message;
    int32 handlerToken = 0;
};

struct LooperPort {
    explicit LooperPort(BLooper* looper, int32 capacity, const char* name)
        : looperLock(name)
        , looper(looper)
        , capacity(capacity)
    {
    }

    // Takes the message on success; B_WOULD_BLOCK when the queue is full, B_BAD_PORT_ID
    // once the looper is gone, and the caller keeps the message.
    status_t Post(std::unique_ptr<BMessage>& message, int32 handlerToken);
    // Waits up to the time-out for a message; false on time-out, on Wake, or when closed.
    bool Pop(QueuedMessage& item, bigtime_t timeout);
    // Makes a waiting Pop return so that the loop can look at its quit flag.
    void Wake();
    // Refuses further posts and drops what is queued (unanswered senders get B_NO_REPLY).
    void Close();
    bool IsAlive() const;
    BLooper* Looper() const;
    // The looper's thread while it runs, -1 before and after; a sender asks it without
    // touching the looper, which may be gone by then.
    thread_id LooperThread() const;
    void SetLooperThread(thread_id thread);
    int32 Count() const;

    // The looper's own lock lives here so that a messenger may try it after the looper died.
    BLocker looperLock;

private:
    mutable std::mutex lock;
    std::condition_variable arrived;
    std::deque<QueuedMessage> queue;
    BLooper* looper;
    thread_id looperThread = -1;
    int32 capacity;
    bool closed = false;
    bool woken = false;
};
