/*
 * Sizes a menu field's bar to the abbreviations of its items and places it at the left, centre or
 * right. The position is worked out in PlaceMenuBar from the field's width, the divider and the
 * bar's width of the moment; construction, a resize, a new bar alignment and the PLACE_MENU_BAR
 * message all lead there. AbbreviatedMenuItem::SetMarked posts that message after it has
 * relabelled the bar's item. The bar's alignment is kept apart from the label's and archived
 * beside the base class's data.
 */
#include "Interface Widgets/AbbrevMenuField.h"

#include "Interface Widgets/AbbreviatedMenuItem.h"
#include "Interface Widgets/MyMenu.h"
#include "Interface Widgets/MyPopUpMenu.h"
#include "platform/app/Message.h"
#include "platform/interface/InterfaceDefs.h"
#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuFieldBar.h"
#include "platform/kernel/OS.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* ALIGN_FIELD = "MB align";

} // namespace

AbbreviatedMenuField::AbbreviatedMenuField(
    const char* name, const char* label, BMenu* menu, uint32 resizingMode, uint32 flags, alignment barAlignment)
    : MyMenuField(name, label, menu, resizingMode, flags)
    , barAlignment(barAlignment)
{
    // PlaceMenuBar reads the divider and the bar's width as they stand, so it comes after Arrange.
    Arrange();
    PlaceMenuBar();
}

AbbreviatedMenuField::AbbreviatedMenuField(BMessage* archive)
    : MyMenuField(archive)
    , barAlignment(archived_alignment(archive, ALIGN_FIELD))
{
    Arrange();
    PlaceMenuBar();
}

ORVANE_ARCHIVABLE_FROM_CONSTRUCTOR(AbbreviatedMenuField)

status_t AbbreviatedMenuField::Archive(BMessage* into, bool deep) const
{
    status_t result = MyMenuField::Archive(into, deep);
    if (result == B_OK)
        result = into->AddInt32(ALIGN_FIELD, (int32)barAlignment);
    return archive_class_name(into, result, "AbbreviatedMenuField");
}

void AbbreviatedMenuField::MessageReceived(BMessage* message)
{
    if (message->what == PLACE_MENU_BAR)
        PlaceMenuBar();
    else
        MyMenuField::MessageReceived(message);
}

void AbbreviatedMenuField::FrameResized(float newWidth, float newHeight)
{
    MyMenuField::FrameResized(newWidth, newHeight);
    PlaceMenuBar();
}

void AbbreviatedMenuField::GetMenuBarSize(float* width, float* height) const
{
    MyMenuField::GetMenuBarSize(width, height);
    BMenu* menu = Menu();
    BMenuBar* mb = MenuBar();
    if (menu == nullptr)
        debugger("menu != NULL");
    if (mb == nullptr)
        debugger("mb != NULL");
    // debugger() can return, so the pointers are tested again; on this return the size stays what
    // the base class worked out.
    if (menu == nullptr || mb == nullptr || width == nullptr || !ShowsMarkedLabel(menu))
        return;
    float widest = 0;
    for (int32 i = 0; i < menu->CountItems(); i++) {
        BMenuItem* item = menu->ItemAt(i);
        auto* abbreviated = dynamic_cast<AbbreviatedMenuItem*>(item);
        widest = std::max(widest, mb->StringWidth(abbreviated ? abbreviated->Abbreviation() : item->Label()));
    }
    float widthMargin = 0;
    // Only the width is replaced: a widest text of 23.4 gives 24 plus the margin.
    GetWHMargins(&widthMargin, nullptr);
    *width = std::ceil(widest) + widthMargin;
}

void AbbreviatedMenuField::PlaceMenuBar()
{
    BMenuBar* bar = MenuBar();
    if (bar == nullptr)
        return;
    float fieldWidth = Bounds().Width();
    float barWidth = bar->Frame().Width();
    // With the divider at 60, a field 200 wide and a bar 50 wide, left gives 60 plus half the
    // space between, and centre gives (200 - 50 + 60) / 2 = 105, the middle of the part right of
    // the divider.
    float x = Divider() + SpaceBetween() / 2;
    // At the right the kit's field keeps its frame and inset beyond the bar.
    if (barAlignment == B_ALIGN_RIGHT)
        x = fieldWidth - barWidth - MenuFieldBar::INSET;
    else if (barAlignment == B_ALIGN_CENTER)
        x = (fieldWidth - barWidth + Divider()) / 2;
    bar->MoveTo(std::round(x), bar->Frame().top);
}

void AbbreviatedMenuField::SetAlignment(alignment label, alignment bar)
{
    MyMenuField::SetAlignment(label);
    barAlignment = bar;
    PlaceMenuBar();
}

void AbbreviatedMenuField::SetAlignment(alignment label)
{
    // Overridden here because the two-argument overload would otherwise hide the base's version
    // from callers of this class.
    MyMenuField::SetAlignment(label);
}

void AbbreviatedMenuField::GetAlignment(alignment* label, alignment* bar) const
{
    if (label)
        *label = Alignment();
    if (bar)
        *bar = barAlignment;
}

status_t AbbreviatedMenuField::SetTargetForItems(BMessenger messenger)
{
    return Menu() ? Menu()->SetTargetForItems(messenger) : B_ERROR;
}

status_t AbbreviatedMenuField::SetTargetForItems(BHandler* target)
{
    return Menu() ? Menu()->SetTargetForItems(target) : B_ERROR;
}

bool AbbreviatedMenuField::AddItem(uint32 what, const char* label, BLooper* target, char shortcut)
{
    if (auto* popUp = dynamic_cast<MyPopUpMenu*>(Menu()))
        return popUp->AddItem(what, label, target, shortcut);
    BMenuItem* item = label ? new BMenuItem(label, new BMessage(what), shortcut) : nullptr;
    return Menu() && MyMenu::AddAimedItem(Menu(), item, target);
}

bool AbbreviatedMenuField::AddItem(BMenuItem* item)
{
    if (Menu() && Menu()->AddItem(item))
        return true;
    // The item is taken over even on failure, so a caller must not touch it after false.
    delete item;
    return false;
}
