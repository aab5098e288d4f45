#pragma once

// One time that the user works a menu bar's menus, from the press (or key) that opens
// a menu until an item is chosen or the menus close. It runs on the thread of the
// window the bar is in, which hands it every mouse and key message meanwhile; the menus
// that are open each show in a window of their own, which it locks to change them.
//
// The mouse: pressing a bar item opens its menu; dragging selects and releasing over an
// item chooses it; a click that is released without a drag leaves the menus open, and the
// next click chooses or, outside every menu, closes them. A drag is a move off whatever
// was under the pointer at the press. Submenus open as their item is
// selected. The keys: up and down move in a column, left and right move between the bar's
// menus (or close and open submenus), Enter or Space chooses, Escape closes a level.

#include "platform/support/Rect.h"
#include "platform/support/SupportDefs.h"

#include <vector>

class BMenu;
class BMenuBar;
class BMenuItem;
class MenuWindow;

class MenuSession {
public:
    explicit MenuSession(BMenuBar* bar);
    ~MenuSession();
    MenuSession(const MenuSession&) = delete;
    MenuSession& operator=(const MenuSession&) = delete;

    bool IsActive() const { return !levels.empty(); }
    // Opens the menu of the bar's item at the index. From the keyboard its marked item
    // (or its first that can be chosen) is selected.
    void Start(int32 index, bool fromKeyboard);
    // Closes every menu without choosing.
    void End();

    // Points on the screen.
    void MouseDown(BPoint where);
    void MouseMoved(BPoint where);
    void MouseUp(BPoint where);
    void KeyDown(const char* bytes, int32 numBytes);

private:
    struct Level {
        BMenu* menu;
        // Null for the bar, which is in its own window.
        MenuWindow* window;
        BRect frame;
    };
    struct Hit {
        int32 level = -1;
        int32 index = -1;
    };

    Hit HitTest(BPoint where) const;
    void Select(int32 level, int32 index, bool openSubmenu);
    void Open(int32 level, bool fromKeyboard);
    void CloseFrom(int32 level);
    void Choose(BMenuItem* item);
    void MoveInColumn(int32 level, int32 step);
    void MoveInBar(int32 step);
    BMenuItem* Selected(int32 level) const;
    int32 Deepest() const { return (int32)levels.size() - 1; }

    BMenuBar* bar;
    std::vector<Level> levels;
    bool pressed = false;
    // What was under the pointer at the press, and whether it has moved off that since.
    Hit pressHit;
    bool dragged = false;
    // The press was on an item that its release may choose; the press that opens a menu is
    // not, even when the menu opens with an item under the pointer.
    bool choosesOnRelease = false;
};
