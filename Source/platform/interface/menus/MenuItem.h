#pragma once

// One item of a menu: a label with a message that is sent when the user chooses it, or
// a submenu that opens from it. An item can be marked (a check mark, or the one choice of
// a menu in radio mode), disabled, and given a keyboard shortcut, which shows at its right.
//
// Items draw themselves into their menu. A derived item that shows something else than a
// label overrides GetContentSize and DrawContent; the menu leaves the item's margins, its
// mark and its shortcut around the content.

#include "platform/app/Archivable.h"
#include "platform/app/Invoker.h"
#include "platform/interface/Font.h"
#include "platform/support/Rect.h"

#include <string>

class BMenu;
class BMessage;
class BWindow;

class BMenuItem : public BArchivable, public BInvoker {
public:
    // Takes over the message (null for none). The shortcut is a character typed with the
    // command key and the modifiers given (B_SHIFT_KEY, B_OPTION_KEY).
    BMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
    // An item that opens the submenu; it takes the submenu's name as its label, or its
    // marked item's label when the submenu shows it.
    explicit BMenuItem(BMenu* submenu, BMessage* message = nullptr);
    // From an archive: the label, the enabled and marked states, the shortcut, the message
    // and, for a deep archive, the submenu.
    explicit BMenuItem(BMessage* archive);
    // Deletes the submenu.
    ~BMenuItem() override;

    static BArchivable* Instantiate(BMessage* archive);
    status_t Archive(BMessage* into, bool deep = true) const override;

    // The label is UTF-8; bytes that are not become U+FFFD.
    virtual void SetLabel(const char* label);
    const char* Label() const { return label.c_str(); }
    virtual void SetEnabled(bool enabled);
    // False also while the item's menu, or its submenu, is disabled.
    bool IsEnabled() const;
    // Marking an item of a menu in radio mode unmarks the others; when the menu shows the
    // marked item's label, its superitem takes the label.
    virtual void SetMarked(bool marked);
    bool IsMarked() const { return marked; }
    virtual void SetShortcut(char shortcut, uint32 modifiers);
    char Shortcut(uint32* modifiers = nullptr) const;
    BMenu* Submenu() const { return submenu; }
    // The menu the item is in.
    BMenu* Menu() const { return super; }
    // In the menu's coordinates, as laid out.
    BRect Frame() const { return frame; }
    bool IsSelected() const { return selected; }

    // Marks the item when its menu is in radio mode, then sends a copy of the message with
    // "when" (int64), "source" (pointer to the item) and "index" (int32, the item's place in
    // its menu) to the target, or, without a target, to the window of the menu bar the
    // item's menus hang from. A disabled item sends nothing (B_ERROR).
    status_t Invoke(BMessage* message = nullptr) override;

protected:
    // The size of what the item shows between its margins: here the label in the menu's
    // font, no wider than the menu's largest content width.
    virtual void GetContentSize(float* width, float* height);
    // Draws the content at ContentLocation; the high colour is the text colour.
    virtual void DrawContent();
    // Draws the whole item into its menu: the selection, the mark, the content, the
    // shortcut and the submenu's arrow.
    virtual void Draw();
    // Draws the item as selected or not.
    virtual void Highlight(bool on);
    // The top left corner of the content, in the menu's coordinates.
    BPoint ContentLocation() const;

private:
    friend class BMenu;

    void Invalidate();
    void DrawMark(float middle);
    void DrawShortcut(float baseline);
    void DrawSubmenuArrow(float middle);
    BWindow* DefaultTargetWindow() const;

    std::string label;
    // The label's width in the font it was measured in: a menu lays out every item at each
    // change, and measuring text is slow enough to freeze a window over a long menu.
    float labelWidth = -1;
    BFont labelFont;
    BMenu* submenu = nullptr;
    BMenu* super = nullptr;
    BRect frame;
    char shortcut = 0;
    uint32 modifiers = 0;
    bool enabled = true;
    bool marked = false;
    bool selected = false;
};

// The text that shows an item's shortcut, such as "Ctrl+S" or "Shift+Ctrl+Z"; empty for
// an item without one.
std::string shortcut_text(char shortcut, uint32 modifiers);
