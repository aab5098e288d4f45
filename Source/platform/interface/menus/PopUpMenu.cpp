/*
 * A menu that places itself so that its marked item covers the label in its menu field. The
 * constructor sets the radio and label modes, and the archive functions store and check the class
 * name.
 */
#include "platform/interface/menus/PopUpMenu.h"

#include "platform/app/Message.h"
#include "platform/interface/menus/MenuField.h"
#include "platform/interface/menus/MenuItem.h"

BPopUpMenu::BPopUpMenu(const char* name, bool radioMode, bool labelFromMarked, menu_layout layout)
    : BMenu(name, layout)
{
    SetRadioMode(radioMode);
    if (labelFromMarked)
        SetLabelFromMarked(true);
}

BPopUpMenu::BPopUpMenu(BMessage* archive)
    : BMenu(archive)
{
}

BArchivable* BPopUpMenu::Instantiate(BMessage* archive)
{
    return validate_instantiation(archive, "BPopUpMenu") ? new BPopUpMenu(archive) : nullptr;
}

ORVANE_REGISTER_ARCHIVABLE(BPopUpMenu)

status_t BPopUpMenu::Archive(BMessage* into, bool deep) const
{
    status_t result = BMenu::Archive(into, deep);
    if (result == B_OK)
        result = into->AddString("class", "BPopUpMenu");
    return result;
}

BPoint BPopUpMenu::ScreenLocation()
{
    BMenu* super = Supermenu();
    BMenuItem* marked = FindMarked();
    if (super == nullptr || marked == nullptr || dynamic_cast<BMenuField*>(super->Parent()) == nullptr)
        return BMenu::ScreenLocation();
    float barLeft = 0, barTop = 0, left = 0, top = 0;
    super->GetItemMargins(&barLeft, &barTop, nullptr, nullptr);
    GetItemMargins(&left, &top, nullptr, nullptr);
    BPoint barContent = super->ConvertToScreen(Superitem()->Frame().LeftTop() + BPoint(barLeft, barTop));
    // Subtracts the marked label's place within the menu from the bar label's place on screen.
    // With the bar label at (300, 200), a marked item at (1, 39) and margins of 14 and 2, the menu
    // opens at (285, 159).
    return barContent - (marked->Frame().LeftTop() + BPoint(left, top));
}
