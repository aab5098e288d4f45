#pragma once

// A menu whose items stand in a row (usually along the top of a window): pressing an
// item opens its menu below it. The first menu bar added to a window, unless it is a
// menu field's, becomes the window's key menu bar: the shortcuts of its items work from
// the keyboard wherever the focus is. The window's MenusBeginning is called before any of
// its menus opens, and MenusEnded when they have closed.

#include "platform/interface/menus/Menu.h"

#include <memory>

class MenuSession;

class BMenuBar : public BMenu {
public:
    // The bar is placed at the frame's top left corner and, resizing to fit, takes the size
    // of its items; following both sides of its parent, it keeps its width.
    BMenuBar(BRect frame, const char* name, uint32 resizingMode = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
        menu_layout layout = B_ITEMS_IN_ROW, bool resizeToFit = true);
    explicit BMenuBar(BMessage* archive);
    ~BMenuBar() override;

    static BArchivable* Instantiate(BMessage* archive);
    status_t Archive(BMessage* into, bool deep = true) const override;

    void AttachedToWindow() override;
    void DetachedFromWindow() override;
    // The items over a line along the bottom.
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    // The menus close when the window stops being the active one.
    void WindowActivated(bool active) override;
    // Invokes the first enabled item, in any of the bar's menus, with the shortcut.
    bool InvokeShortcut(uint32 key, uint32 modifiers) override;

    // Opens the menu of the item at the index: from the keyboard with its marked (or first)
    // item selected, otherwise as a press of the mouse on the item does.
    void StartMenuBar(int32 menuIndex, bool fromKeyboard = true);
    // Whether one of the bar's menus is open.
    bool IsTracking() const;

private:
    std::unique_ptr<MenuSession> session;
};
