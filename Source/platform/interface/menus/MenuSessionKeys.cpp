/*
 * Translates single keys into moves on the stack of open menus, acting on the deepest one. Opening
 * by key also selects a first item, so that the next arrow key has somewhere to start. Longer byte
 * sequences are ignored.
 */
#include "platform/interface/menus/MenuSession.h"

#include "platform/interface/InterfaceDefs.h"
#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuItem.h"

void MenuSession::KeyDown(const char* bytes, int32 numBytes)
{
    if (!IsActive() || numBytes != 1)
        return;
    int32 deepest = Deepest();
    BMenu* menu = levels[(size_t)deepest].menu;
    BMenuItem* item = Selected(deepest);
    switch (bytes[0]) {
    case B_ESCAPE:
        // With only the bar and one menu open, closing the menu ends the session.
        if (deepest <= 1)
            End();
        else
            CloseFrom(deepest);
        break;
    case B_UP_ARROW:
    case B_DOWN_ARROW:
        if (menu->Layout() == B_ITEMS_IN_COLUMN)
            MoveInColumn(deepest, bytes[0] == B_UP_ARROW ? -1 : 1);
        else
            Open(deepest, true);
        break;
    case B_LEFT_ARROW:
        if (deepest >= 2)
            CloseFrom(deepest);
        else
            MoveInBar(-1);
        break;
    case B_RIGHT_ARROW:
        if (deepest >= 1 && item && item->Submenu())
            Open(deepest, true);
        else
            MoveInBar(1);
        break;
    case B_ENTER:
    case B_SPACE:
        if (item && item->Submenu())
            Open(deepest, true);
        else if (item && item->IsEnabled())
            Choose(item);
        break;
    default:
        break;
    }
}

// The next item that can be chosen, going round the end.
void MenuSession::MoveInColumn(int32 level, int32 step)
{
    BMenu* menu = levels[(size_t)level].menu;
    int32 count = menu->CountItems();
    if (count == 0)
        return;
    int32 from = menu->SelectedIndex();
    // With nothing selected, the start lies just outside the list, so down reaches the first item
    // and up the last.
    if (from < 0)
        from = step > 0 ? -1 : count;
    for (int32 k = 1; k <= count; k++) {
        // The second remainder makes negative values wrap: from 0 a step of -1 among 4 items gives
        // -1, then 3. If no item is enabled, the selection stays.
        int32 index = ((from + step * k) % count + count) % count;
        if (menu->ItemAt(index)->IsEnabled()) {
            Select(level, index, false);
            return;
        }
    }
}

void MenuSession::MoveInBar(int32 step)
{
    int32 count = bar->CountItems();
    if (bar->Layout() != B_ITEMS_IN_ROW || count < 2)
        return;
    int32 from = bar->SelectedIndex();
    // Stops short of a full round, so the current item is not opened again.
    for (int32 k = 1; k < count; k++) {
        int32 index = ((from + step * k) % count + count) % count;
        if (bar->ItemAt(index)->IsEnabled()) {
            Select(0, index, false);
            Open(0, true);
            return;
        }
    }
}
