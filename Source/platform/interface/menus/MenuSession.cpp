/*
 * Runs the menus as a stack of levels: level 0 is the bar, and each deeper level is a submenu in
 * its own window, opened by the selected item of the level above. Start pushes the bar, Open
 * pushes one submenu, CloseFrom pops from the deep end and End empties the stack, which is also
 * what makes the session inactive. Mouse points arrive in screen coordinates, and HitTest turns
 * them into a level and an item index that decide what to select, open or choose.
 */
#include "platform/interface/menus/MenuSession.h"

#include "platform/interface/Window.h"
#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuItem.h"
#include "platform/interface/menus/MenuWindow.h"
#include "platform/server/WindowServer.h"

#include <algorithm>
#include <cmath>

namespace {

int32 FirstChoice(BMenu* menu)
{
    BMenuItem* marked = menu->FindMarked();
    if (marked && marked->IsEnabled())
        return menu->IndexOf(marked);
    for (int32 i = 0; i < menu->CountItems(); i++)
        if (menu->ItemAt(i)->IsEnabled())
            return i;
    return -1;
}

} // namespace

MenuSession::MenuSession(BMenuBar* bar)
    : bar(bar)
{
}

MenuSession::~MenuSession()
{
    // An active session still uses the bar here, so the bar must outlive it.
    End();
}

void MenuSession::Start(int32 index, bool fromKeyboard)
{
    BWindow* window = bar->Window();
    BMenuItem* item = bar->ItemAt(index);
    if (IsActive() || window == nullptr || item == nullptr || !item->IsEnabled())
        return;
    // The window may change its items before any of them shows.
    window->MenusBeginning();
    window->SetMenuTrackingView(bar);
    levels.push_back({ bar, nullptr, bar->ConvertToScreen(bar->Bounds()) });
    Select(0, index, false);
    Open(0, fromKeyboard);
    // The item has a submenu but Open added no level, for instance because the submenu is already
    // in a window. There is nothing to track, so the session ends at once.
    if (item->Submenu() && Deepest() == 0) {
        End();
        return;
    }
    pressed = !fromKeyboard;
    dragged = false;
    // A bar item without a submenu is chosen by releasing on it, as there is no menu to open.
    choosesOnRelease = pressed && item->Submenu() == nullptr;
    if (pressed) {
        BPoint where;
        uint32 buttons = 0;
        bar->GetMouse(&where, &buttons, false);
        pressHit = HitTest(bar->ConvertToScreen(where));
    }
}

void MenuSession::End()
{
    if (!IsActive())
        return;
    CloseFrom(1);
    bar->Select(-1);
    // The levels are gone before the window is told, so its MenusEnded finds the session inactive.
    levels.clear();
    pressed = dragged = choosesOnRelease = false;
    if (BWindow* window = bar->Window()) {
        window->SetMenuTrackingView(nullptr);
        window->MenusEnded();
    }
}

MenuSession::Hit MenuSession::HitTest(BPoint where) const
{
    // Deepest first, so that where menus overlap the later one gets the point. A point in a menu
    // but on no item keeps its level with index -1; outside every menu both are -1.
    for (int32 i = Deepest(); i >= 0; i--) {
        const Level& level = levels[(size_t)i];
        if (!level.frame.Contains(where))
            continue;
        // A popped up menu fills its window from the corner, so subtraction is enough: with the
        // window at (200, 100), the point (210, 130) becomes (10, 30).
        BPoint local = i == 0 ? bar->ConvertFromScreen(where) : where - level.frame.LeftTop();
        return { i, level.menu->ItemIndexAt(local) };
    }
    return {};
}

BMenuItem* MenuSession::Selected(int32 level) const
{
    BMenu* menu = levels[(size_t)level].menu;
    return menu->ItemAt(menu->SelectedIndex());
}

// Selecting another item closes the menus that the old one opened.
void MenuSession::Select(int32 level, int32 index, bool openSubmenu)
{
    BMenu* menu = levels[(size_t)level].menu;
    // Selecting the same item again leaves its open submenu alone, so moving the pointer within an
    // item doesn't close and reopen it.
    if (menu->SelectedIndex() != index) {
        CloseFrom(level + 1);
        menu->Select(index);
    }
    if (openSubmenu && Deepest() == level)
        Open(level, false);
}

void MenuSession::Open(int32 level, bool fromKeyboard)
{
    BMenuItem* item = Selected(level);
    if (item == nullptr || item->Submenu() == nullptr || !item->IsEnabled() || Deepest() != level)
        return;
    BMenu* submenu = item->Submenu();
    if (submenu->Window())
        return;
    auto* window = new MenuWindow(submenu);
    MenuWindow* parentWindow = levels[(size_t)level].window;
    // ScreenLocation converts through the parent menu, which lives in that window. The bar has no
    // entry here because its window's own thread runs the session.
    if (parentWindow)
        parentWindow->Lock();
    BPoint where = submenu->ScreenLocation();
    if (parentWindow)
        parentWindow->Unlock();
    // The menu stays on the screen it opens on, its top left corner first.
    WindowServer* server = window->Server();
    BRect screen = server->ScreenFrame(server->ScreenOf(BRect(where, where)));
    // The outer max wins when the menu is larger than the screen, keeping its top left corner
    // visible. With the screen's right edge at 1279 and a width of 150, an x of 1200 becomes 1129.
    BRect frame = window->Frame();
    where.x = std::max(screen.left, std::min(std::round(where.x), screen.right - frame.Width()));
    where.y = std::max(screen.top, std::min(std::round(where.y), screen.bottom - frame.Height()));
    window->MoveTo(where);
    levels.push_back({ submenu, window, window->Frame() });
    if (fromKeyboard)
        submenu->Select(FirstChoice(submenu));
    window->Show();
}

void MenuSession::CloseFrom(int32 level)
{
    while (Deepest() >= std::max(1, level)) {
        // Copied because the pop destroys the entry. The limit of 1 keeps the bar, which has no
        // window to close.
        Level closing = levels.back();
        levels.pop_back();
        closing.menu->Select(-1);
        closing.window->Close();
    }
}

// The menus close before the item is invoked, so that what the item's message does finds
// them closed, as the user sees them.
void MenuSession::Choose(BMenuItem* item)
{
    // The item stays valid, since closing a menu's window takes the menu out before the window
    // quits.
    End();
    item->Invoke();
}

void MenuSession::MouseDown(BPoint where)
{
    Hit hit = HitTest(where);
    pressed = true;
    dragged = false;
    pressHit = hit;
    // A press inside an open menu may choose on release, while a press on the bar only opens or
    // closes.
    choosesOnRelease = hit.level >= 1;
    if (hit.level < 0) {
        End();
        return;
    }
    if (hit.index < 0)
        return;
    // A second press on the bar's open item closes its menu.
    if (hit.level == 0 && hit.index == bar->SelectedIndex()) {
        End();
        return;
    }
    Select(hit.level, hit.index, true);
}

void MenuSession::MouseMoved(BPoint where)
{
    Hit hit = HitTest(where);
    // Stays set until the next press or release, even if the pointer returns to where it started.
    if (pressed && (hit.level != pressHit.level || hit.index != pressHit.index))
        dragged = true;
    if (hit.index >= 0) {
        Select(hit.level, hit.index, true);
        return;
    }
    // Off every item, the deepest menu shows nothing selected, unless its item has a
    // submenu open beside it.
    int32 deepest = Deepest();
    BMenuItem* item = deepest >= 1 ? Selected(deepest) : nullptr;
    if (item && item->Submenu() == nullptr)
        levels[(size_t)deepest].menu->Select(-1);
}

void MenuSession::MouseUp(BPoint where)
{
    bool wasDragged = dragged;
    bool chooses = choosesOnRelease || dragged;
    pressed = dragged = choosesOnRelease = false;
    Hit hit = HitTest(where);
    if (hit.index >= 0) {
        BMenuItem* item = levels[(size_t)hit.level].menu->ItemAt(hit.index);
        // Releasing on a disabled item or on one with a submenu leaves the menus open.
        if (chooses && item->Submenu() == nullptr && item->IsEnabled())
            Choose(item);
        return;
    }
    if (hit.level < 0 && wasDragged)
        End();
}
