#pragma once

// How a message finds its way back: to a sender waiting synchronously (the slot), or to a
// handler that asked for replies (the messenger). A synchronous sender whose message is
// dropped without an answer is told B_NO_REPLY when the last copy of the message goes.

#include "platform/app/Message.h"
#include "platform/app/Messenger.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

struct ReplySlot {
    std::mutex lock;
    std::condition_variable answered;
    bool done = false;
    BMessage reply;

    void Fill(const BMessage& message);
};

struct MessageReplyPath {
    std::shared_ptr<ReplySlot> slot;
    BMessenger replyTo;
    std::atomic<bool> replied { false };

    ~MessageReplyPath();
};
