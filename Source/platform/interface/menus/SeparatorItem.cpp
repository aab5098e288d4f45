/*
 * A menu item that draws only a thin line and stays disabled, so that key movement passes over it
 * and a release on it chooses nothing.
 */
#include "platform/interface/menus/SeparatorItem.h"

#include "platform/app/Message.h"
#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/menus/Menu.h"

#include <cmath>

namespace {
constexpr float SEPARATOR_HEIGHT = 5;
} // namespace

BSeparatorItem::BSeparatorItem()
    : BMenuItem("", nullptr)
{
    // Calls the base class by name, because this class's own SetEnabled does nothing.
    BMenuItem::SetEnabled(false);
}

BSeparatorItem::BSeparatorItem(BMessage* archive)
    : BMenuItem(archive)
{
    // Whatever state the archive holds, the item ends up disabled.
    BMenuItem::SetEnabled(false);
}

BArchivable* BSeparatorItem::Instantiate(BMessage* archive)
{
    return validate_instantiation(archive, "BSeparatorItem") ? new BSeparatorItem(archive) : nullptr;
}

ORVANE_REGISTER_ARCHIVABLE(BSeparatorItem)

status_t BSeparatorItem::Archive(BMessage* into, bool deep) const
{
    status_t result = BMenuItem::Archive(into, deep);
    if (result == B_OK)
        result = into->AddString("class", "BSeparatorItem");
    return result;
}

void BSeparatorItem::SetEnabled(bool)
{
}

void BSeparatorItem::GetContentSize(float* width, float* height)
{
    // No width, so a separator never widens a column. The layout still adds the menu's margins to
    // the height.
    if (width)
        *width = 0;
    if (height)
        *height = SEPARATOR_HEIGHT;
}

void BSeparatorItem::Draw()
{
    BMenu* menu = Menu();
    if (menu == nullptr)
        return;
    BRect frame = Frame();
    float y = std::floor((frame.top + frame.bottom) / 2);
    menu->SetHighColor(ControlLook::BORDER_DISABLED);
    menu->StrokeLine(BPoint(frame.left + 4, y), BPoint(frame.right - 4, y));
}
