/*
 * Records the epoch's place and its children's name flags, then splices the children in where it
 * stood; Undo works back from those records. The removed flag keeps Undo from touching a tree that
 * Execute left alone.
 */
#include "commands/DeleteEpochCommand.h"

#include "commands/SetEpochToCommand.h"
#include "model/ChangeFlags.h"
#include "model/EpochCursor.h"
#include "model/EpochPortal.h"

DeleteEpochCommand::DeleteEpochCommand(EpochPortal* portal, AbEpoch* epoch)
    : portal(portal)
    , epoch(epoch)
{
}

DeleteEpochCommand::~DeleteEpochCommand()
{
    if (ownsEpoch)
        delete epoch;
}

AbEpoch* DeleteEpochCommand::NewFocus() const
{
    // The tree's own root epoch is never focused.
    if (parent->Parent() != nullptr)
        return parent;
    // In pre-order the next epoch after one with children is its first child, which stays in the
    // tree.
    EpochCursor cursor(epoch);
    cursor.Increment();
    return cursor.GetEpoch();
}

void DeleteEpochCommand::Execute()
{
    removed = false;
    if (epoch->Parent() == nullptr)
        return;
    parent = epoch->Parent();
    index = parent->IndexOfChild(epoch);
    // The focus command is made once, and a redo runs the same one.
    if (epoch == portal->FocusEpoch() && !focus) {
        AbEpoch* next = NewFocus();
        if (next == nullptr)
            return;
        focus = std::make_unique<SetEpochToCommand>(portal, next);
    }
    if (focus)
        focus->Execute();

    const long count = epoch->CountChildren();
    children.clear();
    for (long i = 0; i < count; i++) {
        AbEpoch* child = epoch->ChildAt(i);
        // The flags are saved before the loop below changes them, since Undo restores them from
        // here.
        children.push_back({ child, child->NameFromParent() });
    }
    // A child that showed this epoch's own name keeps it rather than take its new parent's.
    if (!epoch->NameFromParent())
        for (const EpochNameInfo& child : children)
            child.epoch->SetNameFromParent(false);
    parent->AdoptChildren(epoch, 0, count, epoch);
    epoch->RemoveChildren(0, count);
    parent->RemoveChild(epoch);
    epoch->SetParent(nullptr);
    ownsEpoch = true;
    removed = true;
    portal->TellObservers(EPOCH_REMOVED);
}

void DeleteEpochCommand::Undo()
{
    if (!removed)
        return;
    const long count = (long)children.size();
    // With index 2 and three children, positions 2 to 4 go back under the epoch, which then
    // returns to position 2.
    epoch->AdoptChildren(parent, index, index + count, nullptr);
    parent->RemoveChildren(index, index + count);
    if (parent->AddChild(epoch, index) == 0)
        ownsEpoch = false;
    for (const EpochNameInfo& child : children)
        child.epoch->SetNameFromParent(child.nameFromParent);
    portal->TellObservers(EPOCH_ADDED);
    // The focus returns last, when its epoch is in the tree again.
    if (focus)
        focus->Undo();
}
