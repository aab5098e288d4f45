/*
 * Tests how BMessenger delivers messages to a running BLooper and how answers come back: to a
 * waiting sender, to a reply handler, not at all or too late. The receiving looper works on its
 * own thread and leaves its results in atomics, which the tests poll with SpinUntil. Loopers are
 * created with new and not deleted by the tests; they end through Lock and Quit, or through
 * B_QUIT_REQUESTED in the last test.
 */
#include "platform/app/Messenger.h"
#include "platform/app/AppDefs.h"
#include "platform/app/Looper.h"
#include "platform/app/Message.h"

#include "support/SpinUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Answers 'ping' with n + 1, stays silent on 'mute', answers 'slow' after a nap, and
// keeps a copy of any reply it receives.
class Responder : public BLooper {
public:
    Responder()
        : BLooper("responder")
    {
    }
    void MessageReceived(BMessage* message) override
    {
        // The result of the find is ignored on purpose: a message without this field leaves n at
        // 0.
        int32 n = 0;
        message->FindInt32("n", &n);
        switch (message->what) {
        case 'ping':
        case 'slow': {
            if (message->what == 'slow')
                snooze(200000);
            BMessage reply('pong');
            reply.AddInt32("n", n + 1);
            lastStatus = message->SendReply(&reply);
            // The second reply to the same message is meant to be refused. It is stored last, so a
            // test that sees secondStatus change can read lastStatus too.
            secondStatus = message->SendReply(&reply);
            break;
        }
        case 'mute':
            break;
        case 'pong':
            EXPECT_TRUE(message->IsReply());
            replies++;
            lastReplyValue = n;
            break;
        default:
            // The base class answers codes it doesn't know with B_MESSAGE_NOT_UNDERSTOOD.
            BLooper::MessageReceived(message);
        }
    }
    // The value 1 means that no reply has been tried yet; the tests wait for it to change.
    std::atomic<status_t> lastStatus { 1 };
    std::atomic<status_t> secondStatus { 1 };
    std::atomic<int32> replies { 0 };
    std::atomic<int32> lastReplyValue { 0 };
};

// Builds a message with any code, not just 'ping', that carries n.
BMessage Ping(uint32 what, int32 n)
{
    BMessage m(what);
    m.AddInt32("n", n);
    return m;
}

} // namespace

TEST(Messenger, SynchronousSendGetsTheReplyOnce)
{
    auto* responder = new Responder();
    responder->Run();
    BMessenger messenger(nullptr, responder);
    EXPECT_TRUE(messenger.IsValid());
    BMessage ping = Ping('ping', 41);
    BMessage reply;
    ASSERT_EQ(messenger.SendMessage(&ping, &reply), B_OK);
    EXPECT_EQ(reply.what, 'pong');
    EXPECT_TRUE(reply.IsReply());
    int32 n = 0;
    EXPECT_EQ(reply.FindInt32("n", &n), B_OK);
    EXPECT_EQ(n, 42);
    // The sender wakes with the first reply, while the responder may still be busy with the
    // second, so its status has to be waited for.
    ASSERT_TRUE(SpinUntil([&] { return responder->secondStatus.load() != 1; }));
    EXPECT_EQ(responder->lastStatus.load(), B_OK);
    EXPECT_EQ(responder->secondStatus.load(), B_DUPLICATE_REPLY);
    // Quit must be called with the looper locked, and the pointer must not be used after it.
    responder->Lock();
    responder->Quit();
}

TEST(Messenger, UnansweredMessagesReplyNoReplyAndSlowOnesTimeOut)
{
    auto* responder = new Responder();
    responder->Run();
    BMessenger messenger(nullptr, responder);
    BMessage mute = Ping('mute', 0);
    BMessage reply;
    // The send itself succeeds, since the message was delivered. That nobody answered shows only
    // in the code of the reply.
    ASSERT_EQ(messenger.SendMessage(&mute, &reply), B_OK);
    EXPECT_EQ(reply.what, B_NO_REPLY);

    BMessage unknown('unkn');
    ASSERT_EQ(messenger.SendMessage(&unknown, &reply), B_OK);
    EXPECT_EQ(reply.what, B_MESSAGE_NOT_UNDERSTOOD);

    BMessage slow = Ping('slow', 0);
    // Delivery may take forever, but the reply gets 20000 microseconds, a tenth of the responder's
    // nap of 200000.
    EXPECT_EQ(messenger.SendMessage(&slow, &reply, B_INFINITE_TIMEOUT, 20000), B_TIMED_OUT);
    responder->Lock();
    responder->Quit();
}

TEST(Messenger, AsynchronousRepliesGoToTheReplyHandler)
{
    auto* server = new Responder();
    auto* client = new Responder();
    server->Run();
    client->Run();
    BMessenger toServer(nullptr, server);
    BMessage ping = Ping('ping', 9);
    // With a handler as second argument the call doesn't wait; the answer arrives later on the
    // client's thread.
    ASSERT_EQ(toServer.SendMessage(&ping, client), B_OK);
    ASSERT_TRUE(SpinUntil([&] { return client->replies.load() == 1; }));
    EXPECT_EQ(client->lastReplyValue.load(), 10);
    client->Lock();
    client->Quit();
    server->Lock();
    server->Quit();
}

TEST(Messenger, TargetsAndLocksAHandler)
{
    auto* looper = new Responder();
    BHandler handler("target");
    status_t status = B_OK;
    // A handler that belongs to no looper can't receive messages, so the messenger is invalid
    // until AddHandler has run and a new one is made.
    BMessenger unattached(&handler, nullptr, &status);
    EXPECT_EQ(status, B_MISMATCHED_VALUES);
    EXPECT_FALSE(unattached.IsValid());

    looper->AddHandler(&handler);
    BMessenger messenger(&handler, nullptr, &status);
    EXPECT_EQ(status, B_OK);
    BLooper* found = nullptr;
    EXPECT_EQ(messenger.Target(&found), &handler);
    EXPECT_EQ(found, looper);
    EXPECT_EQ(messenger, BMessenger(&handler));
    // Equality goes by target, and a handler within a looper is a different target from the looper
    // itself.
    EXPECT_NE(messenger, BMessenger(nullptr, looper));

    looper->Run();
    // Success leaves the looper locked, and the caller has to unlock it.
    ASSERT_TRUE(messenger.LockTarget());
    EXPECT_TRUE(looper->IsLocked());
    looper->Unlock();
    looper->Lock();
    // The handler lives on the stack, so it is detached before the looper goes away.
    looper->RemoveHandler(&handler);
    looper->Quit();
    EXPECT_FALSE(messenger.LockTarget()) << "a messenger stays safe after its looper is gone";
    EXPECT_EQ(messenger.Target(&found), nullptr);
}

TEST(Messenger, SendingSynchronouslyToOnesOwnLooperFails)
{
    // Sends to itself while handling a message. Waiting could never end, as the thread that should
    // answer is the one waiting, so an error is expected at once.
    struct SelfSender : BLooper {
        std::atomic<status_t> status { 1 };
        void MessageReceived(BMessage* message) override
        {
            BMessage reply;
            BMessage ping('ping');
            status = BMessenger(nullptr, this).SendMessage(&ping, &reply);
        }
    };
    auto* looper = new SelfSender();
    looper->Run();
    looper->PostMessage('go!!');
    ASSERT_TRUE(SpinUntil([&] { return looper->status.load() != 1; }));
    EXPECT_EQ(looper->status.load(), B_MESSAGE_TO_SELF);
    looper->Lock();
    looper->Quit();
}

TEST(Messenger, SynchronousSendsToALooperThatQuitsAndDeletesItselfStaySafe)
{
    // The sender must not read the looper once it may be gone (a race ThreadSanitizer saw).
    for (int round = 0; round < 50; round++) {
        auto* responder = new Responder();
        responder->Run();
        BMessenger messenger(nullptr, responder);
        std::atomic<bool> go { false };
        std::thread sender([&] {
            // Holding the thread until go is set makes its sends overlap with the quit request;
            // repeated rounds vary the timing.
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < 20; i++) {
                BMessage ping = Ping('ping', i);
                BMessage reply;
                status_t status = messenger.SendMessage(&ping, &reply);
                // A send may find the looper gone, or be accepted and then dropped unanswered by
                // the quit. Both outcomes are valid.
                EXPECT_TRUE(status == B_OK || status == B_BAD_PORT_ID) << status;
                if (status == B_OK) {
                    EXPECT_TRUE(reply.what == 'pong' || reply.what == B_NO_REPLY) << reply.what;
                }
            }
        });
        go = true;
        messenger.SendMessage(B_QUIT_REQUESTED);
        // The thread uses messenger and go by reference, so it must end before they leave scope.
        sender.join();
        EXPECT_FALSE(messenger.IsValid());
    }
}
