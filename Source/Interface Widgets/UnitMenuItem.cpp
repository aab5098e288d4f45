/*
 * Ties a unit's size to its menu item and to the message the item sends. The size is archived with
 * the item, and SetMessage stamps it on each message passed in, so a receiver can read the unit
 * from the message alone.
 */
#include "Interface Widgets/UnitMenuItem.h"

#include "model/Uval.h"
#include "platform/app/Message.h"

namespace {

constexpr const char* UVAL_FIELD = "uval";
constexpr const char* UNITS_PREF_FIELD = "Units Pref";

// The chosen unit's size travels with the item's message.
void StampUnitsPref(BMessage* message, double uval)
{
    // AddDouble appends to a name already present, so without the removal the old size would
    // remain first.
    message->RemoveName(UNITS_PREF_FIELD);
    message->AddDouble(UNITS_PREF_FIELD, uval);
}

} // namespace

UnitMenuItem::UnitMenuItem(
    const char* name, const char* abbreviation, double newUval, BMessage* message, char shortcut, uint32 modifiers)
    : AbbreviatedMenuItem(name, nullptr, shortcut, modifiers, abbreviation)
{
    // Set before the message, because SetMessage stamps the current uval.
    SetUval(newUval);
    SetMessage(message);
}

UnitMenuItem::UnitMenuItem(BMessage* archive)
    : AbbreviatedMenuItem(archive)
{
    double archived = 1.0;
    if (archive->FindDouble(UVAL_FIELD, &archived) == B_OK)
        SetUval(archived);
    // During the base constructor this class's SetMessage override is not yet reachable, so a
    // message restored there gets its stamp here.
    if (BMessage* message = Message())
        StampUnitsPref(message, uval);
}

ORVANE_ARCHIVABLE_FROM_CONSTRUCTOR(UnitMenuItem)

status_t UnitMenuItem::Archive(BMessage* into, bool deep) const
{
    status_t result = AbbreviatedMenuItem::Archive(into, deep);
    if (result == B_OK)
        result = into->AddDouble(UVAL_FIELD, uval);
    return archive_class_name(into, result, "UnitMenuItem");
}

status_t UnitMenuItem::SetMessage(BMessage* message)
{
    if (message)
        StampUnitsPref(message, uval);
    return AbbreviatedMenuItem::SetMessage(message);
}

void UnitMenuItem::SetUval(double newUval)
{
    if (valid_uval(newUval))
        uval = newUval;
}
