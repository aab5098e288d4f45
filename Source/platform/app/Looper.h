#pragma once

// A looper is a thread with a message queue that handles one message at a time, in order,
// under its own lock. Posting copies the message and never waits.

#include "platform/app/Handler.h"
#include "platform/kernel/OS.h"

#include <memory>
#include <vector>

class BMessage;
struct LooperPort;

inline constexpr int32 B_LOOPER_PORT_DEFAULT_CAPACITY = 1000;

class BLooper : public BHandler {
public:
    explicit BLooper(const char* name = nullptr, int32 priority = B_NORMAL_PRIORITY,
        int32 portCapacity = B_LOOPER_PORT_DEFAULT_CAPACITY);
    ~BLooper() override;

    // To the looper itself.
    status_t PostMessage(uint32 command);
    status_t PostMessage(BMessage* message);
    // To a handler of this looper; a null handler means the preferred handler.
    status_t PostMessage(uint32 command, BHandler* handler, BHandler* replyTo = nullptr);
    status_t PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo = nullptr);

    // B_QUIT_REQUESTED asks QuitRequested and quits on yes; others go to the handler.
    virtual void DispatchMessage(BMessage* message, BHandler* handler);
    void MessageReceived(BMessage* message) override;
    // The message being handled, owned by the looper; Detach hands it to the caller.
    BMessage* CurrentMessage() const { return currentMessage.get(); }
    BMessage* DetachCurrentMessage();

    void AddHandler(BHandler* handler);
    bool RemoveHandler(BHandler* handler);
    int32 CountHandlers() const { return (int32)handlers.size(); }
    BHandler* HandlerAt(int32 index) const;
    int32 IndexOf(BHandler* handler) const;
    BHandler* PreferredHandler() const { return preferred; }
    void SetPreferredHandler(BHandler* handler);

    // Starts the thread; the looper is locked by the caller until Run returns.
    virtual thread_id Run();
    // Ends the loop and deletes the looper: after the current message when called on the
    // looper's thread, otherwise at once, waiting for the thread to end. The caller must
    // hold the lock.
    virtual void Quit();
    virtual bool QuitRequested() { return true; }

    bool Lock();
    status_t LockWithTimeout(bigtime_t timeout);
    void Unlock();
    // True when the calling thread holds the lock.
    bool IsLocked() const;
    thread_id LockingThread() const;
    int32 CountLocks() const;
    thread_id Thread() const { return thread; }
    bool IsRunning() const { return thread >= 0; }

    int32 CountQueuedMessages() const;

    // For a looper whose thread never started: handles one queued message on the calling
    // thread, waiting up to the time-out for one. Tests drive loopers this way.
    bool PumpOnce(bigtime_t timeout = 0);

    // The shared end that messengers post to; it outlives the looper and refuses posts
    // once the looper is gone.
    std::shared_ptr<LooperPort> Port() const { return port; }

protected:
    // Loopers delete themselves when their loop ends; the application object does not.
    virtual bool DeletesItselfWhenQuit() const { return true; }
    // On the holder's thread, still holding the lock, as it lets the looper go.
    virtual void WillUnlock() { }

private:
    static int32 LoopEntry(void* data);
    void Loop();
    void DispatchOne(std::unique_ptr<BMessage> message, int32 handlerToken);
    BHandler* ResolveHandler(int32 handlerToken) const;

    std::shared_ptr<LooperPort> port;
    std::vector<BHandler*> handlers;
    BHandler* preferred = nullptr;
    std::unique_ptr<BMessage> currentMessage;
    int32 priority;
    thread_id thread = -1;
    bool quitting = false;
};
