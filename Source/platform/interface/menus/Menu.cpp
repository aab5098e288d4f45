/*
 * Keeps a menu's item list and the links between menus, items and submenus. Adding and removing go
 * through the indexed AddItem and RemoveItem, which set the item's super pointer, shift the
 * selected index, lay the menu out again and update the label shown in the superitem. A menu owns
 * its items, so whoever takes one out must delete it. Marks and the enabled state pass along the
 * same links: ItemMarked clears other marks in radio mode, and IsEnabled asks each menu further
 * up.
 */
#include "platform/interface/menus/Menu.h"

#include "platform/app/Message.h"
#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/menus/MenuItem.h"
#include "platform/interface/menus/SeparatorItem.h"

#include <algorithm>
#include <cstring>

namespace {

// A menu in a window is changed under that window's lock: its own thread holds it
// already, another thread takes it.
class MenuLock {
public:
    // A menu in no window has no looper, so nothing is locked; the pointer is then null and the
    // destructor leaves the lock alone. The same happens when locking fails.
    explicit MenuLock(BMenu* menu)
        : menu(menu->Looper() && menu->LockLooper() ? menu : nullptr)
    {
    }
    ~MenuLock()
    {
        if (menu)
            menu->UnlockLooper();
    }
    // A copy would unlock a second time.
    MenuLock(const MenuLock&) = delete;
    MenuLock& operator=(const MenuLock&) = delete;

private:
    BMenu* menu;
};

} // namespace

status_t get_menu_info(menu_info* info)
{
    if (info == nullptr)
        return B_BAD_VALUE;
    info->font_size = be_plain_font->Size();
    be_plain_font->GetFamilyAndStyle(&info->f_family, &info->f_style);
    info->background_color = ControlLook::FACE;
    return B_OK;
}

BMenu::BMenu(const char* name, menu_layout layout)
    : BView(BRect(0, 0, 0, 0), name, B_FOLLOW_NONE, B_WILL_DRAW)
    , layout(layout)
    , resizeToFit(true)
{
    Init();
}

BMenu::BMenu(BRect frame, const char* name, uint32 resizingMode, uint32 flags, menu_layout layout, bool resizeToFit)
    : BView(frame, name, resizingMode, flags | B_WILL_DRAW)
    , layout(layout)
    , resizeToFit(resizeToFit)
{
    Init();
}

void BMenu::Init()
{
    menu_info info;
    get_menu_info(&info);
    BFont font;
    font.SetFamilyAndStyle(info.f_family, info.f_style);
    font.SetSize(info.font_size);
    // Named as BView's to pass by the override in BMenu, which would lay the items out before the
    // margins below are set.
    BView::SetFont(&font);
    SetViewColor(layout == B_ITEMS_IN_ROW ? ControlLook::PANEL : info.background_color);
    if (layout == B_ITEMS_IN_ROW)
        SetItemMargins(8, 3, 8, 3);
    else
        SetItemMargins(20, 2, 12, 2);
}

BMenu::~BMenu()
{
    for (BMenuItem* item : items) {
        // Cut first, so that an item being deleted no longer points to this menu, which is itself
        // half gone.
        item->super = nullptr;
        delete item;
    }
    // The superitem can outlive this menu and must not keep a pointer to it.
    if (superitem)
        superitem->submenu = nullptr;
}

void BMenu::AttachedToWindow()
{
    InvalidateLayout();
}

void BMenu::SetFont(const BFont* font, uint32 mask)
{
    BView::SetFont(font, mask);
    InvalidateLayout();
}

bool BMenu::AddItem(BMenuItem* item)
{
    return AddItem(item, CountItems());
}

bool BMenu::AddItem(BMenuItem* item, int32 index)
{
    // A refused item stays the caller's. The index may equal the count, which appends.
    if (item == nullptr || item->super || index < 0 || index > CountItems())
        return false;
    MenuLock lock(this);
    items.insert(items.begin() + index, item);
    item->super = this;
    item->selected = false;
    // Keeps the same item selected: with 2 selected, inserting at 1 makes it 3. No selection, -1,
    // is below every valid index and stays.
    if (selectedIndex >= index)
        selectedIndex++;
    // An item that comes in marked takes over the mark, if the menu is in radio mode.
    if (item->IsMarked())
        ItemMarked(item);
    InvalidateLayout();
    if (item->IsMarked())
        ShowMarkedLabel();
    return true;
}

bool BMenu::AddItem(BMenu* submenu)
{
    return AddItem(submenu, CountItems());
}

bool BMenu::AddItem(BMenu* submenu, int32 index)
{
    if (submenu == nullptr || submenu->superitem)
        return false;
    BMenuItem* item = new BMenuItem(submenu);
    if (AddItem(item, index))
        return true;
    // Undoes the wrapper item made above. The links in both directions are cut before the delete,
    // so the submenu stays whole with the caller and can be added elsewhere.
    item->submenu = nullptr;
    submenu->superitem = nullptr;
    delete item;
    return false;
}

bool BMenu::AddSeparatorItem()
{
    return AddItem(new BSeparatorItem());
}

bool BMenu::RemoveItem(BMenuItem* item)
{
    int32 index = IndexOf(item);
    return index >= 0 && RemoveItem(index) != nullptr;
}

BMenuItem* BMenu::RemoveItem(int32 index)
{
    if (index < 0 || index >= CountItems())
        return nullptr;
    MenuLock lock(this);
    BMenuItem* item = items[(size_t)index];
    items.erase(items.begin() + index);
    // AddItem refuses an item whose super is set, so clearing it lets the item go into another
    // menu.
    item->super = nullptr;
    item->selected = false;
    // Removing the selected item leaves no selection; removing one before it moves the index down,
    // so 3 becomes 2 when item 1 goes.
    if (selectedIndex == index)
        selectedIndex = -1;
    else if (selectedIndex > index)
        selectedIndex--;
    InvalidateLayout();
    // The item is out of the list by now, so the label comes from another marked item or falls
    // back to the menu's name.
    if (item->IsMarked())
        ShowMarkedLabel();
    return item;
}

bool BMenu::RemoveItems(int32 index, int32 count, bool deleteItems)
{
    // The whole range is checked first, so a bad one removes nothing.
    if (index < 0 || count < 0 || index + count > CountItems())
        return false;
    for (int32 i = 0; i < count; i++) {
        // The index stays the same because later items move down: two removed at 1 from A, B, C, D
        // are B and then C.
        BMenuItem* item = RemoveItem(index);
        if (deleteItems)
            delete item;
    }
    return true;
}

bool BMenu::RemoveItem(BMenu* submenu)
{
    int32 index = IndexOf(submenu);
    if (index < 0)
        return false;
    BMenuItem* item = RemoveItem(index);
    // Both links are cut before the delete, so the submenu survives and goes back to the caller.
    item->submenu = nullptr;
    submenu->superitem = nullptr;
    delete item;
    return true;
}

BMenuItem* BMenu::ItemAt(int32 index) const
{
    return index >= 0 && index < CountItems() ? items[(size_t)index] : nullptr;
}

BMenu* BMenu::SubmenuAt(int32 index) const
{
    BMenuItem* item = ItemAt(index);
    return item ? item->Submenu() : nullptr;
}

int32 BMenu::IndexOf(const BMenuItem* item) const
{
    auto at = std::find(items.begin(), items.end(), item);
    return at == items.end() ? -1 : (int32)(at - items.begin());
}

int32 BMenu::IndexOf(const BMenu* submenu) const
{
    for (int32 i = 0; i < CountItems(); i++)
        if (submenu && items[(size_t)i]->Submenu() == submenu)
            return i;
    return -1;
}

BMenuItem* BMenu::FindItem(uint32 command) const
{
    // Searches depth first: a match inside the first item's submenu wins over a later item of this
    // menu. An item without a message never matches, whatever the code.
    for (BMenuItem* item : items) {
        if (item->Message() && item->Command() == command)
            return item;
        if (item->Submenu())
            if (BMenuItem* found = item->Submenu()->FindItem(command))
                return found;
    }
    return nullptr;
}

BMenuItem* BMenu::FindItem(const char* label) const
{
    if (label == nullptr)
        return nullptr;
    for (BMenuItem* item : items) {
        if (std::strcmp(item->Label(), label) == 0)
            return item;
        if (item->Submenu())
            if (BMenuItem* found = item->Submenu()->FindItem(label))
                return found;
    }
    return nullptr;
}

BMenuItem* BMenu::FindMarked() const
{
    for (BMenuItem* item : items)
        if (item->IsMarked())
            return item;
    return nullptr;
}

status_t BMenu::SetTargetForItems(BHandler* target)
{
    status_t result = B_OK;
    for (BMenuItem* item : items) {
        status_t status = item->SetTarget(target);
        // Keeps the first error but goes on, so the remaining items are still aimed.
        if (result == B_OK)
            result = status;
    }
    return result;
}

status_t BMenu::SetTargetForItems(BMessenger messenger)
{
    for (BMenuItem* item : items)
        item->SetTarget(messenger);
    return B_OK;
}

void BMenu::SetEnabled(bool on)
{
    if (enabled == on)
        return;
    MenuLock lock(this);
    // Set before the superitem is told, so a call that comes back here with the same value ends at
    // the test above.
    enabled = on;
    if (superitem)
        superitem->SetEnabled(on);
    Invalidate();
}

bool BMenu::IsEnabled() const
{
    BMenu* super = Supermenu();
    // One disabled menu anywhere up the chain disables this one, though its own flag stays as it
    // was.
    return enabled && (super == nullptr || super->IsEnabled());
}

// Radio mode ends label from marked; label from marked needs radio mode.
void BMenu::SetRadioMode(bool on)
{
    // Leaves existing marks alone; extra ones go when an item is next marked.
    radioMode = on;
    if (!on)
        labelFromMarked = false;
}

void BMenu::SetLabelFromMarked(bool on)
{
    labelFromMarked = on;
    if (on)
        radioMode = true;
}

void BMenu::SetMaxContentWidth(float width)
{
    // A negative width becomes 0, which means no limit.
    maxContentWidth = std::max(0.0f, width);
    InvalidateLayout();
}

BMenu* BMenu::Supermenu() const
{
    return superitem ? superitem->Menu() : nullptr;
}

void BMenu::ItemMarked(BMenuItem* item)
{
    if (!radioMode)
        return;
    // Runs over a copy, so the loop holds even if a SetMarked call leads to a change in the item
    // list.
    for (BMenuItem* other : std::vector<BMenuItem*>(items))
        if (other != item && other->IsMarked())
            other->SetMarked(false);
}

void BMenu::ShowMarkedLabel()
{
    if (!labelFromMarked || superitem == nullptr)
        return;
    // FindMarked gives the first marked item, which decides if several are marked.
    BMenuItem* marked = FindMarked();
    superitem->SetLabel(marked ? marked->Label() : Name());
}

void BMenu::Select(int32 index)
{
    if (index == selectedIndex)
        return;
    MenuLock lock(this);
    if (BMenuItem* old = ItemAt(selectedIndex))
        old->Highlight(false);
    // An index outside the list clears the selection: 7 in a menu of three items becomes -1, and
    // nothing is highlighted.
    selectedIndex = ItemAt(index) ? index : -1;
    if (BMenuItem* now = ItemAt(selectedIndex))
        now->Highlight(true);
}
