#include "platform/app/LooperPort.h"

#include <chrono>

status_t LooperPort::Post(std::unique_ptr<BMessage>& message, int32 handlerToken)
{
    // Notifying under the lock: once the message is seen, the looper may quit and the last
    // owner of the port may free it, and a poster that does not own the port must not touch it then.
    std::lock_guard guard(lock);
    if (closed)
        return B_BAD_PORT_ID;
    if ((int32)queue.size() >= capacity)
        return B_WOULD_BLOCK;
    queue.push_back({ std::move(message), handlerToken });
    arrived.notify_one();
    return B_OK;
}

bool LooperPort::Pop(QueuedMessage& item, bigtime_t timeout)
{
    std::unique_lock guard(lock);
    auto ready = [&] { return !queue.empty() || closed || woken; };
    if (timeout == B_INFINITE_TIMEOUT)
        arrived.wait(guard, ready);
    else
        arrived.wait_for(guard, std::chrono::microseconds(timeout < 0 ? 0 : timeout), ready);
    woken = false;
    if (queue.empty() || closed)
        return false;
    item = std::move(queue.front());
    queue.pop_front();
    return true;
}

void LooperPort::Wake()
{
    std::lock_guard guard(lock);
    woken = true;
    arrived.notify_all();
}

void LooperPort::Close()
{
    std::deque<QueuedMessage> dropped;
    {
        std::lock_guard guard(lock);
        closed = true;
        looper = nullptr;
        looperThread = -1;
        dropped.swap(queue);
    }
    arrived.notify_all();
    // The dropped messages die here, outside the lock, answering their senders.
}

bool LooperPort::IsAlive() const
{
    std::lock_guard guard(lock);
    return !closed;
}

BLooper* LooperPort::Looper() const
{
    std::lock_guard guard(lock);
    return looper;
}

thread_id LooperPort::LooperThread() const
{
    std::lock_guard guard(lock);
    return looperThread;
}

void LooperPort::SetLooperThread(thread_id thread)
{
    std::lock_guard guard(lock);
    looperThread = thread;
}

int32 LooperPort::Count() const
{
    std::lock_guard guard(lock);
    return (int32)queue.size();
}
