#pragma once

// A menu item that keeps its message in its archive under "MenuItem Message".

#include "platform/interface/menus/MenuItem.h"

class MyMenuItem : public BMenuItem {
public:
    MyMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
    MyMenuItem(BMenu* submenu, BMessage* message);
    explicit MyMenuItem(BMessage* archive);

    static BArchivable* Instantiate(BMessage* archive);
    status_t Archive(BMessage* into, bool deep = true) const override;

    BPoint _ContentLocation() const { return ContentLocation(); }
    void _GetContentSize(float* width, float* height) { GetContentSize(width, height); }
};
