/*
 * Works out where a menu's items lie and how large the menu wants to be, then uses those frames
 * for hit testing, drawing and placing submenus. LayOutItems asks each item for its content size,
 * adds margins, and stores the preferred size that GetPreferredSize hands out. Margin changes go
 * through InvalidateLayout, which lays out again and redraws. Frames have inclusive edges, hence
 * the many subtractions of 1.
 */
#include "platform/interface/menus/Menu.h"

#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/menus/MenuItem.h"

#include <algorithm>
#include <cmath>

namespace {

// Room between an item's label and its shortcut, and for a submenu's arrow.
constexpr float SHORTCUT_GAP = 16;
constexpr float ARROW_WIDTH = 10;

} // namespace

float BMenu::Border() const
{
    return layout == B_ITEMS_IN_COLUMN ? 1 : 0;
}

// The widest need of any single item, shared by the whole column. A shortcut 20.4 wide needs 16 +
// 21 = 37. An item with both a shortcut and a submenu reserves the larger of the two, not their
// sum. Rows draw neither, so they need nothing.
float BMenu::ExtrasWidth() const
{
    if (layout != B_ITEMS_IN_COLUMN)
        return 0;
    float widest = 0;
    for (BMenuItem* item : items) {
        char key = item->Shortcut();
        if (key)
            widest
                = std::max(widest, SHORTCUT_GAP + std::ceil(StringWidth(shortcut_text(key, item->modifiers).c_str())));
        if (item->Submenu())
            widest = std::max(widest, ARROW_WIDTH);
    }
    return widest;
}

void BMenu::GetItemMargins(float* left, float* top, float* right, float* bottom) const
{
    if (left)
        *left = marginLeft;
    if (top)
        *top = marginTop;
    if (right)
        *right = marginRight;
    if (bottom)
        *bottom = marginBottom;
}

void BMenu::SetItemMargins(float left, float top, float right, float bottom)
{
    marginLeft = std::max(0.0f, left);
    marginTop = std::max(0.0f, top);
    marginRight = std::max(0.0f, right);
    marginBottom = std::max(0.0f, bottom);
    InvalidateLayout();
}

void BMenu::InvalidateLayout()
{
    // A menu that is in no window has no looper to lock, but is laid out all the same.
    bool locked = Looper() && LockLooper();
    LayOutItems();
    Invalidate();
    if (locked)
        UnlockLooper();
}

// A column stacks the items, all as wide as the widest; a row puts them side by side,
// all as high as the highest. A menu that resizes to fit takes its preferred size, except
// that a row following both sides of its parent keeps its width.
void BMenu::LayOutItems()
{
    float border = Border();
    float widest = 0, highest = 0;
    float at = border;
    for (BMenuItem* item : items) {
        float width = 0, height = 0;
        item->GetContentSize(&width, &height);
        width = std::max(0.0f, std::ceil(width));
        height = std::max(0.0f, std::ceil(height));
        if (layout == B_ITEMS_IN_COLUMN) {
            float itemHeight = height + marginTop + marginBottom;
            // The right edge is provisional until the widest item is known. With a border of 1 and
            // two items 19 high, the frames run from 1 to 19 and from 20 to 38, and the preferred
            // height becomes 39, which covers pixels 0 to 39 with both borders.
            item->frame = BRect(border, at, border, at + itemHeight - 1);
            at += itemHeight;
            widest = std::max(widest, width);
        } else {
            float itemWidth = width + marginLeft + marginRight;
            item->frame = BRect(at, border, at + itemWidth - 1, border);
            at += itemWidth;
            highest = std::max(highest, height + marginTop + marginBottom);
        }
    }
    if (layout == B_ITEMS_IN_COLUMN) {
        float itemWidth = marginLeft + widest + ExtrasWidth() + marginRight;
        for (BMenuItem* item : items)
            item->frame.right = border + itemWidth - 1;
        preferredWidth = itemWidth + 2 * border - 1;
        preferredHeight = at + border - 1;
    } else {
        // A row without items still gets the height of one line. Its width comes out as -1 and is
        // raised to 0 below.
        if (items.empty())
            highest = std::ceil(ControlLook::LineHeight(this)) + marginTop + marginBottom;
        for (BMenuItem* item : items)
            item->frame.bottom = border + highest - 1;
        preferredWidth = at + border - 1;
        preferredHeight = highest + 2 * border - 1;
    }
    preferredWidth = std::max(0.0f, preferredWidth);
    preferredHeight = std::max(0.0f, preferredHeight);
    if (!resizeToFit)
        return;
    float width = preferredWidth, height = preferredHeight;
    GetPreferredSize(&width, &height);
    // Only the low byte is compared, so the rest of the resizing mode has no say here.
    bool keepsWidth = layout == B_ITEMS_IN_ROW && (ResizingMode() & 0xff) == (B_FOLLOW_LEFT_RIGHT & 0xff);
    ResizeTo(keepsWidth ? Bounds().Width() : width, height);
}

void BMenu::GetPreferredSize(float* width, float* height)
{
    if (width)
        *width = preferredWidth;
    if (height)
        *height = preferredHeight;
}

// Disabled items are found too, so callers must check for them. A point on the border or outside
// every item gives -1.
int32 BMenu::ItemIndexAt(BPoint point) const
{
    for (int32 i = 0; i < CountItems(); i++)
        if (items[(size_t)i]->frame.Contains(point))
            return i;
    return -1;
}

void BMenu::Draw(BRect updateRect)
{
    for (BMenuItem* item : items)
        if (item->frame.Intersects(updateRect))
            item->Draw();
    if (layout == B_ITEMS_IN_COLUMN) {
        SetHighColor(ControlLook::BORDER);
        StrokeRect(Bounds());
    }
}

BPoint BMenu::ScreenLocation()
{
    BMenu* super = Supermenu();
    if (super == nullptr)
        return ConvertToScreen(BPoint(0, 0));
    // Under a row the menu starts just below the item. Beside a column it clears the parent's
    // border and rises by its own, so that its first item lines up with the parent item: an item
    // with right edge 100 and top 20 in a bordered column gives (102, 19).
    BRect frame = superitem->Frame();
    BPoint corner = super->Layout() == B_ITEMS_IN_ROW ? BPoint(frame.left, frame.bottom + 1)
                                                      : BPoint(frame.right + 1 + super->Border(), frame.top - Border());
    return super->ConvertToScreen(corner);
}
