/*
 * Draws a bitmap where a menu item would show its label, and archives that bitmap inside the
 * item's own archive. Both constructors put an empty icon in place of a missing or unusable one,
 * so the other methods use the bitmap without a null test.
 */
#include "Interface Widgets/BitmapMenuItem.h"

#include "platform/app/Message.h"
#include "platform/interface/Bitmap.h"
#include "platform/interface/menus/Menu.h"

namespace {

constexpr const char* ICON_FIELD = "Icon Bitmap";

BBitmap* EmptyIcon()
{
    // BRect edges are inclusive, so 0 to 15 makes 16 by 16 pixels.
    return new BBitmap(BRect(0, 0, 15, 15), B_CMAP8);
}

BBitmap* ArchivedIcon(BMessage* archive)
{
    BMessage iconArchive;
    if (archive->FindMessage(ICON_FIELD, &iconArchive) == B_OK) {
        auto* icon = new BBitmap(&iconArchive);
        if (icon->IsValid())
            return icon;
        delete icon;
    }
    return EmptyIcon();
}

} // namespace

BitmapMenuItem::BitmapMenuItem(BBitmap* bitmap, BMenu* submenu)
    : BMenuItem(submenu)
    , bitmap(bitmap ? bitmap : EmptyIcon())
{
}

BitmapMenuItem::BitmapMenuItem(BMessage* archive)
    : BMenuItem(archive)
    , bitmap(ArchivedIcon(archive))
{
}

// Defined here, where BBitmap is a complete type, as the unique_ptr needs to delete it.
BitmapMenuItem::~BitmapMenuItem() = default;

ORVANE_ARCHIVABLE_FROM_CONSTRUCTOR(BitmapMenuItem)

status_t BitmapMenuItem::Archive(BMessage* into, bool deep) const
{
    status_t result = BMenuItem::Archive(into, deep);
    BMessage iconArchive;
    if (result == B_OK)
        result = bitmap->Archive(&iconArchive, deep);
    if (result == B_OK)
        result = into->AddMessage(ICON_FIELD, &iconArchive);
    return archive_class_name(into, result, "BitmapMenuItem");
}

void BitmapMenuItem::GetContentSize(float* width, float* height)
{
    // Width() is right minus left: a 16 by 16 icon gives 15 + 1 = 16 wide and 15 + 2 = 17 high,
    // one row to spare.
    BRect bounds = bitmap->Bounds();
    if (width)
        *width = bounds.Width() + 1;
    if (height)
        *height = bounds.Height() + 2;
}

void BitmapMenuItem::DrawContent()
{
    BMenu* menu = Menu();
    // The drawing mode belongs to the menu, so it is restored for whatever the menu draws next.
    menu->PushState();
    menu->SetDrawingMode(B_OP_OVER);
    menu->DrawBitmap(bitmap.get(), ContentLocation());
    menu->PopState();
}
