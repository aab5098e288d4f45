#pragma once

// The borderless window in which a menu pops up: it floats above every other window and
// never takes the keyboard, which stays with the window whose menu bar opened it. The
// window holds the menu only while it is open; it is made locked and hidden, as every
// window is.

#include "platform/interface/Window.h"

class BMenu;

class MenuWindow : public BWindow {
public:
    // Lays the menu out and takes its size.
    explicit MenuWindow(BMenu* menu);
    // Gives the menu back (it belongs to its superitem) and quits.
    void Close();

private:
    BMenu* menu;
};
