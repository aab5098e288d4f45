#pragma once

// The gallery's window of text views and menus: a menu bar with submenus, marked and
// disabled items and shortcuts, a pop-up menu field that shows its marked item, text
// controls (one that takes digits only) and a multi-line text view that wraps. A swatch
// shows in colour what the last choice or entry was, and a status line says it in words;
// the end-to-end test reads the swatch at the places given here.

#include "platform/interface/Window.h"

class BMenuBar;
class BStringView;
class BTextControl;

class TextMenusWindow : public BWindow {
public:
    TextMenusWindow();
    void MessageReceived(BMessage* message) override;
    // The Options menu's Save item is enabled only while the name field holds a text.
    void MenusBeginning() override;

private:
    void AddMenuBar();
    void AddFields(BView* root);
    void Report(const char* what, rgb_color swatchColor);

    BMenuBar* bar;
    BView* swatch;
    BStringView* status;
    BTextControl* name;
    BTextControl* pasted;
    int32 digitsTyped = 0;
};
