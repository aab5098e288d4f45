// Adding, deleting and choosing bodies, their relative-to system, and the two body menus
// that follow the tree of systems.

#include "app/Simulation.h"

#include "Interface Widgets/BodyMenuItem.h"
#include "app/SimApp.h"
#include "commands/DeleteSystemCommand.h"
#include "commands/LockingCommand.h"
#include "commands/NewSystemCommand.h"
#include "commands/SetSystemToCommand.h"
#include "model/AbEpoch.h"
#include "model/Body.h"
#include "model/EpochPortal.h"
#include "platform/interface/menus/Menu.h"
#include "platform/interface/menus/MenuItem.h"

#include <algorithm>

namespace {

// The ID a body menu item stands for; false for items that stand for no system.
bool BodyItemID(BMenuItem* item, long long* id)
{
    auto* bodyItem = dynamic_cast<BodyMenuItem*>(item);
    if (bodyItem == nullptr)
        return false;
    *id = bodyItem->BodyID();
    return true;
}

BMenuItem* BodyItemFor(long long id, BMenu* menu)
{
    for (int32 i = 0; i < menu->CountItems(); i++) {
        long long itemID;
        if (BodyItemID(menu->ItemAt(i), &itemID) && itemID == id)
            return menu->ItemAt(i);
    }
    return nullptr;
}

const char* DefaultBodyName(int32 index)
{
    auto* app = dynamic_cast<SimApp*>(be_app);
    return app ? app->BodyName(index) : nullptr;
}

} // namespace

void Simulation::CreateBody(long long parentID)
{
    // Adding a body ends a run as the user's own Pause would: no UnPause follows.
    if (!userPaused) {
        Pause();
        userPaused = true;
    }
    AddNewBody(parentID);
}

status_t Simulation::AddNewBody(long long parentID)
{
    // Names are handed out in turn and start over after the last. With three names, index 3 gives
    // null, so the body takes name 0 and the index moves on to 1. IDs keep counting up, so bodies
    // with the same name stay distinct.
    if (DefaultBodyName(naming.bodyNameIndex) == nullptr)
        naming.bodyNameIndex = 0;
    const char* name = DefaultBodyName(naming.bodyNameIndex);
    naming.bodyNameIndex++;
    rgb_color color = naming.colors.GetBodyColor();
    auto body = std::make_unique<Body>(BString(name ? name : ""), naming.nextBodyID, color, color, -2);
    naming.nextBodyID++;
    Lock();
    // Edits waiting in the body controls go in before the command, the physical ones only while
    // paused, since those controls are not usable during a run.
    if (pauseCount > 0)
        SetPhysicalBodyValues();
    SetNonPhysicalBodyValues();
    LockingCommand::Run(
        std::make_unique<NewSystemCommand>(portal.get(), std::move(body), parentID), portal.get(), true);
    Unlock();
    return B_OK;
}

void Simulation::DeleteCurrentBody()
{
    DeleteBody(portal->FocusSystem());
}

void Simulation::DeleteBody(MassSystem* system)
{
    // This Pause is matched by the UnPause at the end. When the last body goes during a run, a
    // second Pause has no match, so the count goes 0, 1, 2, 1 and the simulation stays paused with
    // its replacement body.
    Pause();
    RemoveBody(system);
    bool empty = false;
    if (portal->ReadLock()) {
        empty = portal->FocusEpoch()->RootSystem()->CountChildren() == 0;
        portal->ReadUnlock();
    }
    if (empty) {
        if (!userPaused) {
            Pause();
            userPaused = true;
        }
        AddNewBody(-3);
    }
    UnPause();
}

void Simulation::RemoveBody(MassSystem* system)
{
    Lock();
    if (pauseCount > 0)
        SetPhysicalBodyValues();
    SetNonPhysicalBodyValues();
    long long doomedID = system->ID();
    long long newFocusID = -1;
    if (portal->WriteLock()) {
        newFocusID = portal->FocusSystem()->ID();
        std::vector<MassSystem*> systems = portal->SystemsInIDOrder();
        auto found = std::find(systems.begin(), systems.end(), system);
        // The focus moves only when the focused system itself goes: to the next in the list, or to
        // the one before if it was last. With IDs 1, 2 and 5, deleting 2 focuses 5 and deleting 5
        // focuses 2.
        if (found != systems.end() && system == portal->FocusSystem() && systems.size() >= 2)
            newFocusID = (found + 1 != systems.end() ? *(found + 1) : *(found - 1))->ID();
        portal->WriteUnlock();
    }
    LockingCommand::Run(std::make_unique<DeleteSystemCommand>(portal.get(), doomedID, newFocusID), portal.get(), true);
    Unlock();
}

void Simulation::EditBody(MassSystem* system)
{
    Lock();
    if (pauseCount > 0)
        SetPhysicalBodyValues();
    SetNonPhysicalBodyValues();
    LockingCommand::Run(std::make_unique<SetSystemToCommand>(portal.get(), system->ID()), portal.get(), true);
    Unlock();
}

void Simulation::SetRelativeTo(long long id)
{
    Lock();
    if (pauseCount > 0)
        SetPhysicalBodyValues();
    if (LCommand* command = relativeToFactory->GetCommand(id, true))
        command->Execute();
    Unlock();
}

void Simulation::MakeBodiesMenu(BMenu* menu, uint32 code, int32 keep)
{
    // The last keep items stay. Going backwards keeps the remaining indices valid, and RemoveItem
    // only detaches, hence the delete. With 5 items and a keep of 2, items 2, 1 and 0 go, and the
    // new ones are put in ahead of the kept pair.
    for (int32 i = menu->CountItems() - keep - 1; i >= 0; i--)
        delete menu->RemoveItem(i);
    int32 index = 0;
    for (MassSystem* system : portal->SystemsInIDOrder())
        menu->AddItem(new BodyMenuItem(system, this, code), index++);
}

void Simulation::SetLabelFor(const MassSystem* system, BMenu* menu)
{
    if (system == nullptr || system->ID() < 0)
        return;
    BMenuItem* item = BodyItemFor(system->ID(), menu);
    if (item == nullptr || system->Name() == item->Label())
        return;
    item->SetLabel(system->Name().String());
    // Marking again lets a menu that shows its marked item's label pick up the new text.
    if (item->IsMarked())
        item->SetMarked(true);
}

status_t Simulation::MarkItemFor(long long id, BMenu* menu)
{
    BMenuItem* item = BodyItemFor(id, menu);
    if (item == nullptr)
        return B_ERROR;
    item->SetMarked(true);
    return B_OK;
}

// Enables the other body items as it goes, so a choice disabled earlier comes back; items that
// stand for no body are left alone.
void Simulation::DisableItemFor(long long id, BMenu* menu)
{
    for (int32 i = 0; i < menu->CountItems(); i++) {
        long long itemID;
        if (BodyItemID(menu->ItemAt(i), &itemID))
            menu->ItemAt(i)->SetEnabled(itemID != id);
    }
}
