/*
 * Saves a menu with its settings and items to a message, and builds it again from one. Archive
 * writes the view's fields, the settings and, when deep, one nested message per item; the
 * constructor reads the same field names back. Items and submenus build each other in turn, so a
 * tree of menus is read by recursion, and a counter kept for each thread bounds its depth.
 */
#include "platform/interface/menus/Menu.h"

#include "platform/app/Message.h"
#include "platform/interface/menus/MenuItem.h"

#include <cmath>

namespace {

// Archives are read from files: submenus nested deeper than this are left out, so that a
// hostile archive cannot exhaust the stack.
constexpr int32 MAX_MENU_DEPTH = 64;
thread_local int32 menuDepth = 0;

// Counts one level for as long as it lives, so the count drops back however the constructor is
// left, by an exception too.
struct MenuDepth {
    MenuDepth() { menuDepth++; }
    ~MenuDepth() { menuDepth--; }
};

// A missing field, or a number other than B_ITEMS_IN_ROW, gives a column.
menu_layout ArchivedLayout(const BMessage* archive)
{
    int32 layout = B_ITEMS_IN_COLUMN;
    archive->FindInt32("_layout", &layout);
    return layout == B_ITEMS_IN_ROW ? B_ITEMS_IN_ROW : B_ITEMS_IN_COLUMN;
}

bool ArchivedBool(const BMessage* archive, const char* name, bool fallback)
{
    bool value = fallback;
    archive->FindBool(name, &value);
    return value;
}

} // namespace

BMenu::BMenu(BMessage* archive)
    : BView(archive)
    , layout(ArchivedLayout(archive))
    , resizeToFit(ArchivedBool(archive, "_fit", true))
{
    Init();
    radioMode = ArchivedBool(archive, "_radio", false);
    labelFromMarked = ArchivedBool(archive, "_label_from_marked", false);
    enabled = !ArchivedBool(archive, "_disabled", false);
    float width = 0;
    if (archive->FindFloat("_max_content_width", &width) == B_OK && std::isfinite(width))
        maxContentWidth = std::max(0.0f, width);
    // The outermost menu sees 0 here and its submenus 1, so 64 levels get items; a menu one level
    // further down keeps its settings but stays empty.
    if (menuDepth >= MAX_MENU_DEPTH)
        return;
    MenuDepth deeper;
    BMessage itemArchive;
    for (int32 i = 0; archive->FindMessage("_items", i, &itemArchive) == B_OK; i++) {
        // Only items go into a menu, whatever the archive names.
        BArchivable* object = instantiate_object(&itemArchive);
        BMenuItem* item = dynamic_cast<BMenuItem*>(object);
        // An item that the menu refuses has no owner yet, so it is deleted just as an object of
        // another class is.
        if (item == nullptr || !AddItem(item))
            delete object;
    }
}

BArchivable* BMenu::Instantiate(BMessage* archive)
{
    return validate_instantiation(archive, "BMenu") ? new BMenu(archive) : nullptr;
}

ORVANE_REGISTER_ARCHIVABLE(BMenu)

status_t BMenu::Archive(BMessage* into, bool deep) const
{
    status_t result = BView::Archive(into, deep);
    if (result == B_OK)
        result = into->AddInt32("_layout", (int32)layout);
    if (result == B_OK)
        result = into->AddBool("_fit", resizeToFit);
    // The flags from here on are written only when they differ from what the constructor falls
    // back to for a missing field.
    if (result == B_OK && radioMode)
        result = into->AddBool("_radio", true);
    if (result == B_OK && labelFromMarked)
        result = into->AddBool("_label_from_marked", true);
    if (result == B_OK && !enabled)
        result = into->AddBool("_disabled", true);
    if (result == B_OK && maxContentWidth > 0)
        result = into->AddFloat("_max_content_width", maxContentWidth);
    for (size_t i = 0; result == B_OK && deep && i < items.size(); i++) {
        BMessage itemArchive;
        result = items[i]->Archive(&itemArchive, true);
        if (result == B_OK)
            result = into->AddMessage("_items", &itemArchive);
    }
    if (result == B_OK)
        result = into->AddString("class", "BMenu");
    if (result == B_OK)
        into->what = 'ARCV';
    return result;
}
