/*
 * Brings the answer to a message back to its sender, either into the slot a synchronous sender
 * waits on or as a new message through the stored messenger. The path's atomic flag is claimed
 * before answering, so of several threads only one gets through. If nobody claimed it, the path's
 * destructor fills the slot with B_NO_REPLY, which ends the wait.
 */
#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/app/MessageReplyPath.h"
#include "platform/app/Messenger.h"

void ReplySlot::Fill(const BMessage& message)
{
    {
        std::lock_guard guard(lock);
        // The first answer stays; a later one must not change a reply the sender may already be
        // reading.
        if (done)
            return;
        reply = message;
        done = true;
    }
    answered.notify_all();
}

MessageReplyPath::~MessageReplyPath()
{
    if (slot && !replied.exchange(true)) {
        BMessage noReply(B_NO_REPLY);
        slot->Fill(noReply);
    }
}

status_t BMessage::SendReply(BMessage* reply, BHandler* replyTo, bigtime_t timeout)
{
    if (reply == nullptr)
        return B_BAD_VALUE;
    if (!replyPath || (!replyPath->slot && !replyPath->replyTo.IsValid()))
        return B_BAD_REPLY;
    // A message is answered once, whichever way its answer travels.
    if (replyPath->replied.exchange(true))
        return B_DUPLICATE_REPLY;
    BMessage answer(*reply);
    answer.ForgetDelivery();
    answer.isReply = true;
    if (!replyPath->slot)
        return replyPath->replyTo.SendMessage(&answer, replyTo, timeout);
    // The slot carries no return address, so a handler wanting an answer to this answer needs a
    // fresh path.
    if (replyTo) {
        answer.replyPath = std::make_shared<MessageReplyPath>();
        answer.replyPath->replyTo = BMessenger(replyTo);
    }
    replyPath->slot->Fill(answer);
    return B_OK;
}

status_t BMessage::SendReply(uint32 command, BHandler* replyTo)
{
    BMessage reply(command);
    return SendReply(&reply, replyTo);
}

bool BMessage::IsSourceWaiting() const
{
    return replyPath && replyPath->slot && !replyPath->replied.load();
}

BMessenger BMessage::ReturnAddress() const
{
    return replyPath ? replyPath->replyTo : BMessenger();
}
