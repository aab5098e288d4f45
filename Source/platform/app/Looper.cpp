/*
 * Runs a queue of messages on a thread of its own and hands them one by one to the looper or one
 * of its handlers. Posting puts a private copy in the shared port; Loop, or PumpOnce when no
 * thread was started, takes it out, locks, and passes it through DispatchOne and ResolveHandler to
 * DispatchMessage. The port is shared because it must outlast the looper: its lock is released
 * after the looper has been deleted. The constructor leaves the looper locked, and Run gives that
 * lock up before the thread starts.
 */
#include "platform/app/Looper.h"

#include "platform/app/AppDefs.h"
#include "platform/app/LooperPort.h"
#include "platform/app/Message.h"
#include "platform/app/MessageReplyPath.h"
#include "platform/app/Messenger.h"

#include <algorithm>

BLooper::BLooper(const char* name, int32 priority, int32 portCapacity)
    : BHandler(name)
    , port(std::make_shared<LooperPort>(
          this, portCapacity > 0 ? portCapacity : B_LOOPER_PORT_DEFAULT_CAPACITY, name ? name : "looper"))
    , priority(priority)
{
    // Being its own looper lets the looper pass the ownership check in PostMessage when it is the
    // target itself.
    SetLooper(this);
    // The constructing thread holds the looper until Run hands it to the looper's thread.
    Lock();
}

BLooper::~BLooper()
{
    // Closing comes first, so that no other thread can queue a message for a looper that is being
    // taken apart. The handlers are detached here, not deleted.
    port->Close();
    for (BHandler* handler : handlers)
        handler->SetLooper(nullptr);
    handlers.clear();
}

status_t BLooper::PostMessage(uint32 command)
{
    BMessage message(command);
    return PostMessage(&message);
}

status_t BLooper::PostMessage(BMessage* message)
{
    // Names the looper itself, so a preferred handler does not get this message; a null handler
    // would send it there.
    return PostMessage(message, this);
}

status_t BLooper::PostMessage(uint32 command, BHandler* handler, BHandler* replyTo)
{
    BMessage message(command);
    return PostMessage(&message, handler, replyTo);
}

status_t BLooper::PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo)
{
    if (message == nullptr)
        return B_BAD_VALUE;
    if (handler && handler->Looper() != this)
        return B_MISMATCHED_VALUES;
    auto copy = std::make_unique<BMessage>(*message);
    // The copy sheds the reply path and delivery marks of the original, so posting a received
    // message on does not tie it to the first sender.
    copy->ForgetDelivery();
    if (replyTo) {
        copy->replyPath = std::make_shared<MessageReplyPath>();
        copy->replyPath->replyTo = BMessenger(replyTo);
    }
    // Post takes the copy only on success; after a refusal it is deleted here. The queue holds a
    // token, not a pointer, so a handler that leaves before dispatch is simply not found.
    return port->Post(copy, handler ? handler->Token() : B_PREFERRED_TOKEN);
}

void BLooper::DispatchMessage(BMessage* message, BHandler* handler)
{
    // The same code sent to another handler is an ordinary message and goes to its
    // MessageReceived.
    if (message->what == B_QUIT_REQUESTED && handler == this) {
        if (QuitRequested())
            Quit();
        return;
    }
    handler->MessageReceived(message);
}

void BLooper::MessageReceived(BMessage* message)
{
    BHandler::MessageReceived(message);
}

BMessage* BLooper::DetachCurrentMessage()
{
    // Leaves currentMessage null, so the reset in DispatchOne deletes nothing and the caller has
    // to.
    return currentMessage.release();
}

void BLooper::AddHandler(BHandler* handler)
{
    if (handler == nullptr || handler == this)
        return;
    if (handler->Looper() && handler->Looper() != this) {
        debugger("BLooper::AddHandler: the handler already belongs to another looper");
        return;
    }
    // A handler added twice keeps one entry, since RemoveHandler erases just one.
    if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
        handlers.push_back(handler);
    handler->SetLooper(this);
}

bool BLooper::RemoveHandler(BHandler* handler)
{
    auto it = std::find(handlers.begin(), handlers.end(), handler);
    if (it == handlers.end())
        return false;
    handlers.erase(it);
    handler->SetLooper(nullptr);
    // Left in place, the pointer would still be used by ResolveHandler; null sends those messages
    // to the looper instead.
    if (preferred == handler)
        preferred = nullptr;
    return true;
}

BHandler* BLooper::HandlerAt(int32 index) const
{
    // Index 0 is the looper itself, as in the old kit.
    if (index == 0)
        return const_cast<BLooper*>(this);
    // With two handlers, index 2 is the last valid one and reads handlers[1]; 3 gives null.
    if (index < 0 || index > (int32)handlers.size())
        return nullptr;
    return handlers[(size_t)index - 1];
}

int32 BLooper::IndexOf(BHandler* handler) const
{
    if (handler == this)
        return 0;
    auto it = std::find(handlers.begin(), handlers.end(), handler);
    return it == handlers.end() ? -1 : (int32)(it - handlers.begin()) + 1;
}

void BLooper::SetPreferredHandler(BHandler* handler)
{
    if (handler && handler->Looper() != this)
        return;
    preferred = handler;
}

BHandler* BLooper::ResolveHandler(int32 handlerToken) const
{
    // The preferred handler is looked up at dispatch, so a change made while the message was
    // queued counts.
    if (handlerToken == B_PREFERRED_TOKEN)
        return preferred ? preferred : const_cast<BLooper*>(this);
    if (handlerToken == Token())
        return const_cast<BLooper*>(this);
    for (BHandler* handler : handlers)
        if (handler->Token() == handlerToken)
            return handler;
    return nullptr;
}

thread_id BLooper::Run()
{
    if (thread >= 0) {
        debugger("BLooper::Run: the looper is already running");
        return B_ALREADY_RUNNING;
    }
    thread_id started = spawn_thread(LoopEntry, Name()[0] ? Name() : "looper", priority, this);
    if (started < 0)
        return started;
    // Set before the thread resumes, so that Quit called on the looper's thread recognises it.
    thread = started;
    port->SetLooperThread(started);
    // Hand over the lock that the constructor (or the caller) holds.
    int32 held = port->looperLock.LockingThread() == find_thread(nullptr) ? port->looperLock.CountLocks() : 0;
    for (int32 i = 0; i < held; i++)
        Unlock();
    // Once resumed, the looper may handle a quit and be gone: nothing of it is touched after.
    resume_thread(started);
    return started;
}

int32 BLooper::LoopEntry(void* data)
{
    static_cast<BLooper*>(data)->Loop();
    return B_OK;
}

void BLooper::Loop()
{
    std::shared_ptr<LooperPort> keep = port;
    bool running = true;
    while (running) {
        QueuedMessage item;
        // The wait happens without the lock, so other threads can lock an idle looper.
        bool got = port->Pop(item, B_INFINITE_TIMEOUT);
        if (!Lock())
            break;
        // Another thread may have called Quit between Pop and Lock; the message just taken is then
        // dropped undispatched.
        if (got && !quitting)
            DispatchOne(std::move(item.message), item.handlerToken);
        running = !quitting;
        if (running)
            Unlock();
    }
    // The lock is held here; the looper goes while holding it and lets go of the port's lock after.
    int32 held = keep->looperLock.CountLocks();
    if (DeletesItselfWhenQuit())
        delete this;
    else
        port->Close();
    for (int32 i = 0; i < held; i++)
        keep->looperLock.Unlock();
}

void BLooper::DispatchOne(std::unique_ptr<BMessage> message, int32 handlerToken)
{
    currentMessage = std::move(message);
    currentMessage->wasDelivered = true;
    BHandler* handler = ResolveHandler(handlerToken);
    if (handler)
        DispatchMessage(currentMessage.get(), handler);
    // A message to a handler that left is dropped; its sender hears B_NO_REPLY.
    currentMessage.reset();
}

void BLooper::Quit()
{
    if (thread < 0) {
        // Never ran: nothing else can be dispatching, so go now.
        auto keep = port;
        // Counted before the delete and released through the port, because the looper's own Unlock
        // is gone by then.
        int32 held = keep->looperLock.LockingThread() == find_thread(nullptr) ? keep->looperLock.CountLocks() : 0;
        delete this;
        for (int32 i = 0; i < held; i++)
            keep->looperLock.Unlock();
        return;
    }
    if (find_thread(nullptr) == thread) {
        // Loop is further up this same stack, so the flag is enough: it ends once the current
        // message is done.
        quitting = true;
        return;
    }
    if (!IsLocked()) {
        debugger("BLooper::Quit called by a thread that does not hold the looper's lock");
        if (!Lock())
            return;
    }
    quitting = true;
    thread_id loopThread = thread;
    auto keep = port;
    // The loop may be asleep in Pop. Wake makes it return, but it needs the lock to go on, so
    // every nested lock held here is released before the wait, which would otherwise never end.
    keep->Wake();
    int32 held = keep->looperLock.CountLocks();
    for (int32 i = 0; i < held; i++)
        keep->looperLock.Unlock();
    wait_for_thread(loopThread, nullptr);
}

bool BLooper::Lock()
{
    return LockWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BLooper::LockWithTimeout(bigtime_t timeout)
{
    return port->looperLock.LockWithTimeout(timeout);
}

void BLooper::Unlock()
{
    // With nested locks the hook runs at the outermost release alone: at a count of 2 it is
    // skipped, at 1 it runs.
    if (port->looperLock.IsLocked() && port->looperLock.CountLocks() == 1)
        WillUnlock();
    port->looperLock.Unlock();
}

bool BLooper::IsLocked() const
{
    return port->looperLock.IsLocked();
}

thread_id BLooper::LockingThread() const
{
    return port->looperLock.LockingThread();
}

int32 BLooper::CountLocks() const
{
    return port->looperLock.CountLocks();
}

int32 BLooper::CountQueuedMessages() const
{
    return port->Count();
}

bool BLooper::PumpOnce(bigtime_t timeout)
{
    if (thread >= 0) {
        debugger("BLooper::PumpOnce on a running looper");
        return false;
    }
    QueuedMessage item;
    // False here means a time-out, a Wake or a closed port, and nothing was dispatched.
    if (!port->Pop(item, timeout))
        return false;
    if (!Lock())
        return false;
    DispatchOne(std::move(item.message), item.handlerToken);
    Unlock();
    return true;
}
