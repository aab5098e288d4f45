/*
 * Builds menu items from a message code and a label, and hands them to a menu through
 * AddAimedItem, which settles who owns an item that the menu turns down.
 */
#include "Interface Widgets/MyMenu.h"

#include "Interface Widgets/MyMenuItem.h"
#include "platform/app/Looper.h"
#include "platform/app/Message.h"

MyMenu::MyMenu(const char* name, menu_layout layout)
    : BMenu(name, layout)
{
}

MyMenu::MyMenu(BMessage* archive)
    : BMenu(archive)
{
}

ORVANE_ARCHIVABLE_FROM_CONSTRUCTOR(MyMenu)

status_t MyMenu::Archive(BMessage* into, bool deep) const
{
    // The base class archives first, and its status goes on to archive_class_name.
    return archive_class_name(into, BMenu::Archive(into, deep), "MyMenu");
}

bool MyMenu::AddItem(uint32 what, const char* label, BLooper* target, char shortcut, uint32 modifiers)
{
    BMenuItem* item = label ? new MyMenuItem(label, new BMessage(what), shortcut, modifiers) : nullptr;
    return AddAimedItem(this, item, target);
}

bool MyMenu::AddAimedItem(BMenu* menu, BMenuItem* item, BLooper* target)
{
    if (item == nullptr)
        return menu->AddSeparatorItem();
    // Without a target the item keeps the one it already has.
    if (target)
        item->SetTarget(target);
    if (menu->AddItem(item))
        return true;
    delete item;
    return false;
}
