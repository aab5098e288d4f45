/*
 * Fits the window to the menu's preferred size, and on closing detaches the menu before quitting
 * so that it can be opened again later.
 */
#include "platform/interface/menus/MenuWindow.h"

#include "platform/interface/menus/Menu.h"

MenuWindow::MenuWindow(BMenu* menu)
    : BWindow(BRect(0, 0, 0, 0), menu->Name(), B_NO_BORDER_WINDOW_LOOK, B_POPUP_WINDOW_FEEL,
        B_NOT_MOVABLE | B_NOT_RESIZABLE | B_NOT_CLOSABLE | B_AVOID_FOCUS)
    , menu(menu)
{
    menu->MoveTo(0, 0);
    AddChild(menu);
    float width = 0, height = 0;
    menu->GetPreferredSize(&width, &height);
    menu->ResizeTo(width, height);
    ResizeTo(width, height);
}

void MenuWindow::Close()
{
    Lock();
    // Must come before Quit, which would take child views down with the window.
    RemoveChild(menu);
    Quit();
}
