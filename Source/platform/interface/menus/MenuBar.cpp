/*
 * Routes a menu bar's input to the session that runs its open menus. A press on an item starts the
 * session; while it is active, mouse events go to it in screen coordinates, and keys go to it
 * instead of the base menu. Leaving the window or losing activation ends it. Shortcuts take a
 * separate path: they search the tree of menus and invoke an item without a session.
 */
#include "platform/interface/menus/MenuBar.h"

#include "platform/app/Message.h"
#include "platform/interface/Window.h"
#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/menus/MenuField.h"
#include "platform/interface/menus/MenuItem.h"
#include "platform/interface/menus/MenuSession.h"

#include <cctype>

namespace {

// Searches depth first, an item's submenu before the item itself, and stops at the first match.
// The key must come in lower case, since only the item's character is lowered: an item with 'S'
// matches the key 's' (115) but not 'S' (83). A disabled item is passed over and the search goes
// on.
bool InvokeShortcutIn(BMenu* menu, uint32 key, uint32 modifiers)
{
    for (int32 i = 0; i < menu->CountItems(); i++) {
        BMenuItem* item = menu->ItemAt(i);
        if (item->Submenu() && InvokeShortcutIn(item->Submenu(), key, modifiers))
            return true;
        uint32 itemModifiers = 0;
        char shortcut = item->Shortcut(&itemModifiers);
        if (shortcut && (uint32)std::tolower((uint8)shortcut) == key
            && (itemModifiers & (B_SHIFT_KEY | B_OPTION_KEY)) == modifiers && item->IsEnabled()) {
            // The status is dropped: the shortcut counts as used even when the item has no message
            // to send.
            item->Invoke();
            return true;
        }
    }
    return false;
}

} // namespace

BMenuBar::BMenuBar(BRect frame, const char* name, uint32 resizingMode, menu_layout layout, bool resizeToFit)
    : BMenu(frame, name, resizingMode, B_WILL_DRAW, layout, resizeToFit)
    , session(std::make_unique<MenuSession>(this))
{
}

BMenuBar::BMenuBar(BMessage* archive)
    : BMenu(archive)
    , session(std::make_unique<MenuSession>(this))
{
}

// Defined here, where MenuSession is a complete type, because the unique_ptr's deleter needs one.
BMenuBar::~BMenuBar() = default;

BArchivable* BMenuBar::Instantiate(BMessage* archive)
{
    return validate_instantiation(archive, "BMenuBar") ? new BMenuBar(archive) : nullptr;
}

ORVANE_REGISTER_ARCHIVABLE(BMenuBar)

status_t BMenuBar::Archive(BMessage* into, bool deep) const
{
    status_t result = BMenu::Archive(into, deep);
    if (result == B_OK)
        result = into->AddString("class", "BMenuBar");
    return result;
}

void BMenuBar::AttachedToWindow()
{
    BMenu::AttachedToWindow();
    if (Window()->KeyMenuBar() == nullptr && dynamic_cast<BMenuField*>(Parent()) == nullptr)
        Window()->SetKeyMenuBar(this);
}

void BMenuBar::DetachedFromWindow()
{
    session->End();
}

void BMenuBar::Draw(BRect updateRect)
{
    BMenu::Draw(updateRect);
    BRect bounds = Bounds();
    SetHighColor(ControlLook::BORDER);
    StrokeLine(bounds.LeftBottom(), bounds.RightBottom());
}

void BMenuBar::MouseDown(BPoint where)
{
    if (session->IsActive()) {
        session->MouseDown(ConvertToScreen(where));
        return;
    }
    int32 index = ItemIndexAt(where);
    if (index >= 0)
        session->Start(index, false);
}

void BMenuBar::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
    if (session->IsActive())
        session->MouseMoved(ConvertToScreen(where));
}

void BMenuBar::MouseUp(BPoint where)
{
    if (session->IsActive())
        session->MouseUp(ConvertToScreen(where));
}

void BMenuBar::KeyDown(const char* bytes, int32 numBytes)
{
    if (session->IsActive())
        session->KeyDown(bytes, numBytes);
    else
        BMenu::KeyDown(bytes, numBytes);
}

void BMenuBar::WindowActivated(bool active)
{
    if (!active)
        session->End();
}

bool BMenuBar::InvokeShortcut(uint32 key, uint32 modifiers)
{
    // Other modifier bits are removed first, as the search compares for equality and an extra bit
    // would hide every match.
    return InvokeShortcutIn(this, key, modifiers & (B_SHIFT_KEY | B_OPTION_KEY));
}

void BMenuBar::StartMenuBar(int32 menuIndex, bool fromKeyboard)
{
    session->Start(menuIndex, fromKeyboard);
}

bool BMenuBar::IsTracking() const
{
    return session->IsActive();
}
