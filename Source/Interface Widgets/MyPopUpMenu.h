#pragma once

// A pop-up menu that adds simple items, archives itself, and opens with its marked item's
// left end, centre or right end under the mouse.

#include "platform/interface/menus/PopUpMenu.h"

class BLooper;

class MyPopUpMenu : public BPopUpMenu {
public:
    MyPopUpMenu(
        const char* name, bool radioMode = true, bool labelFromMarked = true, menu_layout layout = B_ITEMS_IN_COLUMN);
    explicit MyPopUpMenu(BMessage* archive);

    static BArchivable* Instantiate(BMessage* archive);
    status_t Archive(BMessage* into, bool deep = true) const override;

    using BPopUpMenu::AddItem;
    // A plain item with a new message of code what, aimed at the target when one is given;
    // a null label adds a separator.
    bool AddItem(uint32 what, const char* label, BLooper* target, char shortcut);

    alignment PopUpAlignment() const { return popUpAlignment; }
    void SetPopUpAlignment(alignment align) { popUpAlignment = align; }
    // The next opening goes where the kit puts the menu: a menu opened from the keyboard.
    void IgnoreMouse() { ignoreMouse = true; }

    void _SetLabelFromMarked(bool on) { SetLabelFromMarked(on); }
    bool _IsLabelFromMarked() const { return IsLabelFromMarked(); }

protected:
    BPoint ScreenLocation() override;

private:
    alignment popUpAlignment = B_ALIGN_LEFT;
    bool ignoreMouse = false;
};
