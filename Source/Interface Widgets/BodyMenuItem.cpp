/*
 * Builds a menu item labelled with a system's name and aimed at a handler; if the ID cannot be
 * added, the message is freed and std::bad_alloc thrown.
 */
#include "Interface Widgets/BodyMenuItem.h"

#include "model/MassSystem.h"
#include "platform/app/Message.h"

#include <new>

namespace {

BMessage* BodyMessage(uint32 what, long long id)
{
    auto* message = new BMessage(what);
    if (message->AddInt64("Body ID", id) != B_OK) {
        delete message;
        throw std::bad_alloc();
    }
    return message;
}

} // namespace

BodyMenuItem::BodyMenuItem(const MassSystem* system, BHandler* target, uint32 what)
    : BMenuItem(system->Name().String(), BodyMessage(what, system->ID()))
    , bodyID(system->ID())
{
    SetTarget(target);
}
