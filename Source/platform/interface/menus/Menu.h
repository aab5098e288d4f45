#pragma once

// A menu: a list of items laid out in a column (a menu that pops up in a window of its
// own) or in a row (a menu bar). A menu owns its items and they their submenus; a menu
// that is a submenu knows the item it hangs from (its superitem) and that item's menu
// (its supermenu).
//
// A menu that pops up is shown in a borderless window of its own only while it is open;
// the rest of the time it is in no window. Its items and their states can be changed at
// any time from the thread of the window its menu bar is in.

#include "platform/app/Messenger.h"
#include "platform/interface/View.h"

#include <vector>

class BMenuItem;
class MenuSession;

enum menu_layout : uint32 {
    B_ITEMS_IN_ROW = 0,
    B_ITEMS_IN_COLUMN = 1,
};

// What the user has chosen for menus: their font and background.
struct menu_info {
    float font_size;
    font_family f_family;
    font_style f_style;
    rgb_color background_color;
};
status_t get_menu_info(menu_info* info);

class BMenu : public BView {
public:
    explicit BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
    // From an archive: the view's fields, the layout, radio mode, label from marked, the
    // largest content width, the enabled state and, for a deep archive, the items.
    explicit BMenu(BMessage* archive);
    // Deletes the items.
    ~BMenu() override;

    static BArchivable* Instantiate(BMessage* archive);
    status_t Archive(BMessage* into, bool deep = true) const override;

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    // The size the items need, with the menu's border.
    void GetPreferredSize(float* width, float* height) override;
    // The menu's items are laid out again in the new font.
    void SetFont(const BFont* font, uint32 mask = B_FONT_ALL) override;

    // The menu takes over the item; an item that is in a menu already is refused.
    bool AddItem(BMenuItem* item);
    bool AddItem(BMenuItem* item, int32 index);
    // An item that opens the submenu.
    bool AddItem(BMenu* submenu);
    bool AddItem(BMenu* submenu, int32 index);
    bool AddSeparatorItem();
    // Removing gives the item back to the caller, who deletes it.
    bool RemoveItem(BMenuItem* item);
    BMenuItem* RemoveItem(int32 index);
    bool RemoveItems(int32 index, int32 count, bool deleteItems = false);
    // Removes the item of the submenu and deletes the item, but not the submenu.
    bool RemoveItem(BMenu* submenu);

    BMenuItem* ItemAt(int32 index) const;
    BMenu* SubmenuAt(int32 index) const;
    int32 CountItems() const { return (int32)items.size(); }
    int32 IndexOf(const BMenuItem* item) const;
    int32 IndexOf(const BMenu* submenu) const;
    // The first item with the message code or label, here or in a submenu.
    BMenuItem* FindItem(uint32 command) const;
    BMenuItem* FindItem(const char* label) const;
    BMenuItem* FindMarked() const;

    // Aims every item (not those of submenus) at the target.
    virtual status_t SetTargetForItems(BHandler* target);
    virtual status_t SetTargetForItems(BMessenger messenger);
    // A disabled menu's items cannot be chosen, nor can the menu be opened.
    virtual void SetEnabled(bool enabled);
    bool IsEnabled() const;
    // In radio mode at most one item is marked: marking one unmarks the others.
    virtual void SetRadioMode(bool on);
    bool IsRadioMode() const { return radioMode; }
    // Labels wider than this are cut with a truncation mark; 0 lifts the limit.
    void SetMaxContentWidth(float width);
    float MaxContentWidth() const { return maxContentWidth; }

    BMenuItem* Superitem() const { return superitem; }
    BMenu* Supermenu() const;
    menu_layout Layout() const { return layout; }

    // The space around each item's content.
    void GetItemMargins(float* left, float* top, float* right, float* bottom) const;
    void SetItemMargins(float left, float top, float right, float bottom);
    // Lays the items out again now; a menu that resizes to fit its items takes their size.
    void InvalidateLayout();
    // The index of the item at a point in the menu's coordinates, or -1.
    int32 ItemIndexAt(BPoint point) const;
    // The item shown as selected, or -1.
    int32 SelectedIndex() const { return selectedIndex; }

protected:
    // For menu bars and menu fields.
    BMenu(BRect frame, const char* name, uint32 resizingMode, uint32 flags, menu_layout layout, bool resizeToFit);

    // Where the menu's top left corner goes on the screen when it opens: below its
    // superitem when that is in a row, right of it when in a column. Called when the menu
    // is laid out and in its window, before it shows; the menu is then clamped to the screen.
    virtual BPoint ScreenLocation();

    // With the switch on, the superitem shows the label of the marked item (or the menu's
    // name when none is marked).
    void SetLabelFromMarked(bool on);
    bool IsLabelFromMarked() const { return labelFromMarked; }

    // The width of the items' extras (shortcuts, submenu arrows) in a column.
    float ExtrasWidth() const;
    // The border around the items: one pixel for a column that pops up, none for a row.
    float Border() const;

private:
    friend class BMenuItem;
    friend class MenuSession;

    void Init();
    void LayOutItems();
    void ItemMarked(BMenuItem* item);
    void ShowMarkedLabel();
    void Select(int32 index);

    std::vector<BMenuItem*> items;
    BMenuItem* superitem = nullptr;
    menu_layout layout;
    bool resizeToFit;
    bool radioMode = false;
    bool labelFromMarked = false;
    bool enabled = true;
    float maxContentWidth = 0;
    float marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    float preferredWidth = 0, preferredHeight = 0;
    int32 selectedIndex = -1;
};
