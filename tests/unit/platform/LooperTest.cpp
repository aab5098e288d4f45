/*
 * Drives BLooper through posting, routing, replying, locking and quitting, with a looper that
 * records the messages it receives. Some tests leave the looper stopped and call PumpOnce on their
 * own thread, which makes the queue's state predictable; the others call Run and poll with
 * SpinUntil. Loopers are made with new and end through Quit or an accepted quit request, never
 * through delete in a test. The pointer is dead after that, so tests then ask the destroyed flag,
 * which they own.
 */
#include "platform/app/Looper.h"
#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/app/Messenger.h"

#include "support/SpinUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace {

// Records what it handled, on which thread; answers 'ping' with 'pong'.
class RecordingLooper : public BLooper {
public:
    explicit RecordingLooper(const char* name = "recorder", int32 capacity = B_LOOPER_PORT_DEFAULT_CAPACITY)
        : BLooper(name, B_NORMAL_PRIORITY, capacity)
    {
    }
    ~RecordingLooper() override
    {
        if (destroyed)
            *destroyed = true;
    }

    void MessageReceived(BMessage* message) override
    {
        // The test reads these lists while the looper thread appends to them. One guard spans the
        // call, so the three lists grow together.
        std::lock_guard guard(lock);
        threads.push_back(find_thread(nullptr));
        int32 value = -1;
        message->FindInt32("n", &value);
        seen.push_back(value);
        codes.push_back(message->what);
        if (message->what == 'ping') {
            BMessage reply('pong');
            reply.AddInt32("n", value + 1);
            message->SendReply(&reply);
        } else if (message->what == 'quit') {
            // This is the looper's own thread. Quit has to return and leave the object alive for
            // now, because guard still has to release a member mutex.
            Quit();
        } else if (message->what != 'stay') {
            BLooper::MessageReceived(message);
        }
    }

    bool QuitRequested() override { return allowQuit; }

    // Returns a copy made under the mutex, so the caller can walk it while more messages arrive.
    std::vector<int32> Seen()
    {
        std::lock_guard guard(lock);
        return seen;
    }

    std::mutex lock;
    std::vector<int32> seen;
    std::vector<uint32> codes;
    std::vector<thread_id> threads;
    std::atomic<bool> allowQuit { true };
    std::atomic<bool>* destroyed = nullptr;
};

class NamedHandler : public BHandler {
public:
    using BHandler::BHandler;
    void MessageReceived(BMessage* message) override { received.push_back(message->what); }
    std::vector<uint32> received;
};

BMessage Numbered(int32 n, uint32 what = 'numb')
{
    BMessage m(what);
    m.AddInt32("n", n);
    return m;
}

// For a running looper and a caller on another thread. Quit needs the looper locked and returns
// once it is deleted, so the pointer must not be used afterwards.
void QuitAndWait(BLooper* looper)
{
    looper->Lock();
    looper->Quit();
}

} // namespace

TEST(Looper, HandlesMessagesInOrderOnItsOwnThread)
{
    auto* looper = new RecordingLooper();
    std::atomic<bool> destroyed { false };
    looper->destroyed = &destroyed;
    thread_id t = looper->Run();
    ASSERT_GT(t, 0);
    for (int32 i = 0; i < 500; i++) {
        BMessage m = Numbered(i);
        ASSERT_EQ(looper->PostMessage(&m), B_OK);
    }
    ASSERT_TRUE(SpinUntil([&] { return looper->Seen().size() == 500; }));
    auto seen = looper->Seen();
    for (int32 i = 0; i < 500; i++)
        ASSERT_EQ(seen[i], i);
    // Read without the mutex: each id is stored in the same guarded call as its number, so 500
    // numbers mean 500 ids, and no further message is on its way.
    for (thread_id handledOn : looper->threads)
        ASSERT_EQ(handledOn, t);
    QuitAndWait(looper);
    EXPECT_TRUE(destroyed.load()) << "Quit from another thread returns after the looper is gone";
}

TEST(Looper, KeepsEachSendersOrderAcrossThreads)
{
    auto* looper = new RecordingLooper();
    looper->Run();
    struct Sender {
        BLooper* target;
        int32 base;
    };
    // Filled before the loop and not resized later, since each thread keeps a pointer to its
    // element.
    std::vector<Sender> senders { { looper, 0 }, { looper, 10000 }, { looper, 20000 } };
    std::vector<thread_id> threads;
    for (auto& s : senders) {
        threads.push_back(spawn_thread(
            [](void* data) -> int32 {
                auto* s = static_cast<Sender*>(data);
                BMessenger messenger(nullptr, s->target);
                for (int32 i = 0; i < 300; i++) {
                    BMessage m = Numbered(s->base + i);
                    if (messenger.SendMessage(&m) != B_OK)
                        return B_ERROR;
                }
                return B_OK;
            },
            "sender", B_NORMAL_PRIORITY, &s));
        resume_thread(threads.back());
    }
    for (thread_id t : threads) {
        status_t result;
        wait_for_thread(t, &result);
        EXPECT_EQ(result, B_OK);
    }
    ASSERT_TRUE(SpinUntil([&] { return looper->Seen().size() == 900; }));
    int32 last[3] = { -1, -1, -1 };
    for (int32 n : looper->Seen()) {
        // Bases lie 10000 apart and each sender counts up to 299, so division finds the sender:
        // 20299 / 10000 is 2. Senders may interleave, and starting last at -1 lets number 0 pass.
        int32 sender = n / 10000;
        ASSERT_GT(n, last[sender]) << "messages of one sender arrive in the order sent";
        last[sender] = n;
    }
    QuitAndWait(looper);
}

TEST(Looper, PostingToAFullQueueFailsAtOnce)
{
    auto* looper = new RecordingLooper("small queue", 3);
    // The looper is not running, so nothing drains the queue and the fourth post finds three
    // messages waiting.
    for (int32 i = 0; i < 3; i++)
        EXPECT_EQ(looper->PostMessage('numb'), B_OK);
    bigtime_t start = system_time();
    EXPECT_EQ(looper->PostMessage('numb'), B_WOULD_BLOCK);
    EXPECT_LT(system_time() - start, 100000) << "posting never waits";
    EXPECT_EQ(looper->CountQueuedMessages(), 3);
    EXPECT_TRUE(looper->PumpOnce());
    EXPECT_EQ(looper->PostMessage('numb'), B_OK);
    looper->Quit();
}

TEST(Looper, RoutesToHandlersAndThePreferredHandler)
{
    auto* looper = new RecordingLooper();
    NamedHandler first("first");
    NamedHandler second("second");
    NamedHandler stranger("stranger");
    looper->AddHandler(&first);
    looper->AddHandler(&second);
    EXPECT_EQ(looper->CountHandlers(), 2);
    // The looper is its own handler at index 0, yet CountHandlers leaves it out: the two added
    // handlers have indexes 1 and 2.
    EXPECT_EQ(looper->IndexOf(&second), 2);
    EXPECT_EQ(looper->HandlerAt(0), looper);

    auto pumpAll = [&] {
        while (looper->PumpOnce()) { }
    };
    EXPECT_EQ(looper->PostMessage('aaaa', &first), B_OK);
    EXPECT_EQ(looper->PostMessage('bbbb', nullptr), B_OK); // no preferred handler: the looper
    // Emptied before a preferred handler is set, so 'bbbb' finds none whether its target is chosen
    // on posting or on handling.
    pumpAll();
    looper->SetPreferredHandler(&second);
    EXPECT_EQ(looper->PostMessage('cccc', nullptr), B_OK);
    EXPECT_EQ(looper->PostMessage('dddd', &stranger), B_MISMATCHED_VALUES);
    EXPECT_EQ(looper->PostMessage('eeee', &first), B_OK);
    looper->RemoveHandler(&first); // a message queued for a handler that left is dropped
    pumpAll();
    EXPECT_EQ(first.received, std::vector<uint32> { 'aaaa' });
    EXPECT_EQ(second.received, std::vector<uint32> { 'cccc' });
    // 'eeee' is missing here as well: a message whose handler has left does not fall to the
    // looper.
    EXPECT_EQ(looper->codes, std::vector<uint32> { 'bbbb' });
    EXPECT_EQ(looper->PreferredHandler(), &second);
    looper->RemoveHandler(&second);
    EXPECT_EQ(looper->PreferredHandler(), nullptr);
    looper->Quit();
}

TEST(Looper, QuitRequestedCanRefuse)
{
    auto* looper = new RecordingLooper();
    std::atomic<bool> destroyed { false };
    looper->destroyed = &destroyed;
    looper->allowQuit = false;
    thread_id t = looper->Run();
    BMessenger messenger(nullptr, looper);
    messenger.SendMessage(B_QUIT_REQUESTED);
    BMessage ping = Numbered(1, 'ping');
    BMessage reply;
    // Messages are handled in order, so an answer to the ping shows that the earlier quit request
    // was already handled and turned down.
    ASSERT_EQ(messenger.SendMessage(&ping, &reply), B_OK) << "a refused quit leaves the looper running";
    EXPECT_FALSE(destroyed.load());
    looper->allowQuit = true;
    messenger.SendMessage(B_QUIT_REQUESTED);
    wait_for_thread(t, nullptr);
    EXPECT_TRUE(destroyed.load());
    EXPECT_FALSE(messenger.IsValid());
    EXPECT_EQ(messenger.SendMessage('numb'), B_BAD_PORT_ID);
    EXPECT_FALSE(messenger.LockTarget());
}

TEST(Looper, QuitFromItsOwnThreadEndsAfterTheCurrentMessage)
{
    auto* looper = new RecordingLooper();
    std::atomic<bool> destroyed { false };
    looper->destroyed = &destroyed;
    // Both are queued before the thread starts: once it handles 'quit' the looper is gone.
    looper->PostMessage('quit');
    looper->PostMessage('numb'); // never handled: the loop ends first
    thread_id t = looper->Run();
    // Waits on the thread id, because the looper may be deleted at any moment after Run.
    wait_for_thread(t, nullptr);
    EXPECT_TRUE(destroyed.load());
}

TEST(Looper, LockExcludesTheLooperThread)
{
    auto* looper = new RecordingLooper();
    looper->Run();
    ASSERT_TRUE(looper->Lock());
    EXPECT_TRUE(looper->IsLocked());
    BMessage m = Numbered(5);
    looper->PostMessage(&m);
    // Gives the looper 30 ms to handle the message if the lock failed to stop it. Seen takes the
    // recorder's own mutex, not the looper's lock, so it can be called here.
    snooze(30000);
    EXPECT_TRUE(looper->Seen().empty()) << "the looper cannot handle a message while another thread holds it";
    looper->Unlock();
    ASSERT_TRUE(SpinUntil([&] { return looper->Seen().size() == 1; }));

    // Held by its own thread while it handles a message, a looper times out other lockers.
    struct Blocker : BHandler {
        sem_id entered = create_sem(0, "entered");
        sem_id leave = create_sem(0, "leave");
        void MessageReceived(BMessage*) override
        {
            release_sem(entered);
            acquire_sem(leave);
        }
    } blocker;
    looper->Lock();
    looper->AddHandler(&blocker);
    looper->Unlock();
    looper->PostMessage('blok', &blocker);
    // From here until leave is released, the looper thread sits inside MessageReceived with the
    // looper locked.
    acquire_sem(blocker.entered);
    EXPECT_EQ(looper->LockWithTimeout(20000), B_TIMED_OUT);
    release_sem(blocker.leave);
    // The lock stays held for RemoveHandler and Quit. The handler must leave the looper before its
    // semaphores and its stack frame go.
    EXPECT_EQ(looper->LockWithTimeout(5000000), B_OK);
    looper->RemoveHandler(&blocker);
    looper->Quit();
    delete_sem(blocker.entered);
    delete_sem(blocker.leave);
}
