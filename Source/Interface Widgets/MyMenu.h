#pragma once

// A menu that adds simple items from a code, a label and a shortcut, and archives itself.

#include "platform/interface/menus/Menu.h"

class BLooper;

class MyMenu : public BMenu {
public:
    explicit MyMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
    explicit MyMenu(BMessage* archive);

    static BArchivable* Instantiate(BMessage* archive);
    status_t Archive(BMessage* into, bool deep = true) const override;

    using BMenu::AddItem;
    // A MyMenuItem with a new message of code what, aimed at the target when one is given;
    // a null label adds a separator. False, with the item deleted, when the menu refuses it.
    bool AddItem(uint32 what, const char* label, BLooper* target, char shortcut, uint32 modifiers = 0);

    void _SetLabelFromMarked(bool on) { SetLabelFromMarked(on); }
    bool _IsLabelFromMarked() const { return IsLabelFromMarked(); }

    // Adds the item aimed at the target, or deletes it when the menu refuses it; a null
    // item adds a separator.
    static bool AddAimedItem(BMenu* menu, BMenuItem* item, BLooper* target);
};
