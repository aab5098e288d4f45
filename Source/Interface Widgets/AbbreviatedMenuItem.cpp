/*
 * Keeps a menu item's short label in step with its message and shows it on the menu field's bar
 * when the item is marked. Marking finds the bar's item and the field by walking up from the
 * item's menu, relabels the bar's item, and posts to the field to place its bar again. The places
 * found are remembered, so an item that moves to another menu needs ResetAbbreviationTargets
 * first.
 */
#include "Interface Widgets/AbbreviatedMenuItem.h"

#include "Interface Widgets/AbbrevMenuField.h"
#include "Interface Widgets/MyMenu.h"
#include "Interface Widgets/MyPopUpMenu.h"
#include "platform/app/Message.h"
#include "platform/interface/Window.h"
#include "platform/interface/menus/Menu.h"
#include "platform/interface/text/Utf8.h"

#include <bit>
#include <cstring>

namespace {

constexpr const char* ABBREV_FIELD = "abbrev";

} // namespace

BString first_character(const char* label)
{
    if (label == nullptr || *label == '\0' || utf8::IsContinuation(*label))
        return BString("");
    // The lead byte's high ones give the character's length: 0xC3 has two, so 0xC3 0xA9 is taken
    // whole, while an ASCII byte has none and stays at length 1. The closing zero is no
    // continuation byte, so a cut-off character ends the loop there.
    int leadingOnes = std::countl_one((unsigned char)*label);
    int32 length = 1;
    while (length < leadingOnes && utf8::IsContinuation(label[length]))
        length++;
    return BString(label, length);
}

AbbreviatedMenuItem::AbbreviatedMenuItem(
    const char* label, BMessage* message, char shortcut, uint32 modifiers, const char* newAbbreviation)
    : BMenuItem(label, nullptr, shortcut, modifiers)
{
    // The abbreviation must be set before the message, because SetMessage copies it into the
    // message; hence the base is constructed with a null one.
    SetAbbreviation(newAbbreviation);
    SetMessage(message);
}

AbbreviatedMenuItem::AbbreviatedMenuItem(BMessage* archive)
    : BMenuItem(archive)
{
    const char* archived = nullptr;
    if (archive->FindString(ABBREV_FIELD, &archived) == B_OK) {
        SetAbbreviation(utf8::Valid(archived, (int32)strnlen(archived, MAX_ABBREVIATION_BYTES)).c_str());
    } else {
        SetAbbreviation(nullptr);
    }
}

ORVANE_ARCHIVABLE_FROM_CONSTRUCTOR(AbbreviatedMenuItem)

status_t AbbreviatedMenuItem::Archive(BMessage* into, bool deep) const
{
    status_t result = BMenuItem::Archive(into, deep);
    if (result == B_OK && abbreviation.Length() > 0)
        result = into->AddString(ABBREV_FIELD, abbreviation.String());
    return archive_class_name(into, result, "AbbreviatedMenuItem");
}

void AbbreviatedMenuItem::SetAbbreviation(const char* newAbbreviation)
{
    if (newAbbreviation == nullptr) {
        abbreviation = first_character(Label());
        return;
    }
    abbreviation = newAbbreviation;
    if (BMessage* message = Message()) {
        // AddString appends to a name that already exists, so the old value has to go first or
        // readers would still find it.
        message->RemoveName(ABBREV_FIELD);
        message->AddString(ABBREV_FIELD, abbreviation.String());
    }
}

status_t AbbreviatedMenuItem::SetMessage(BMessage* message)
{
    if (message) {
        message->RemoveName(ABBREV_FIELD);
        message->AddString(ABBREV_FIELD, abbreviation.String());
    }
    return BMenuItem::SetMessage(message);
}

void AbbreviatedMenuItem::FindTargets()
{
    BMenu* menu = Menu();
    superitem = menu ? menu->Superitem() : nullptr;
    BMenu* bar = superitem ? superitem->Menu() : nullptr;
    field = bar ? dynamic_cast<AbbreviatedMenuField*>(bar->Parent()) : nullptr;
    // Set even when no field was found; SetMarked therefore searches again while field is null, as
    // the menu may join a field later.
    targetsFound = menu != nullptr;
}

void AbbreviatedMenuItem::ResetAbbreviationTargets()
{
    targetsFound = false;
    field = nullptr;
    superitem = nullptr;
}

void AbbreviatedMenuItem::SetMarked(bool mark)
{
    if (!mark) {
        BMenuItem::SetMarked(false);
        return;
    }
    if (!targetsFound || field == nullptr)
        FindTargets();
    auto* popUp = dynamic_cast<MyPopUpMenu*>(Menu());
    auto* own = dynamic_cast<MyMenu*>(Menu());
    if ((popUp == nullptr && own == nullptr) || (own && !own->_IsLabelFromMarked()) || superitem == nullptr) {
        BMenuItem::SetMarked(true);
        return;
    }
    if (popUp) {
        // With this mode on, marking would put the item's full label on the bar, so it is off
        // during the base call.
        popUp->_SetLabelFromMarked(false);
        BMenuItem::SetMarked(true);
        popUp->_SetLabelFromMarked(true);
    } else {
        own->_SetLabelFromMarked(false);
        BMenuItem::SetMarked(true);
        own->_SetLabelFromMarked(true);
    }
    superitem->SetLabel(abbreviation.String());
    // The new label can change the bar's width, which moves a centred or right-aligned bar.
    if (field && field->Window())
        field->Window()->PostMessage(AbbreviatedMenuField::PLACE_MENU_BAR, field);
}
