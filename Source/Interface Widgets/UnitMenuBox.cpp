/*
 * Rebuilds a unit menu field from an archive and gives derived boxes the means to place it. The
 * constructor fills menuField and unitMenu; a derived box then measures and places the field while
 * arranging itself, and aims the items at itself once attached. Without a field the sizes are 0
 * and placing does nothing, so callers need no check of their own.
 */
#include "Interface Widgets/UnitMenuBox.h"

#include "Interface Widgets/AbbrevMenuField.h"
#include "Interface Widgets/NumberTextControl.h"
#include "Interface Widgets/UnitMenu.h"
#include "app/AppConstants.h"
#include "model/ArchiveFields.h"
#include "model/NumberText.h"
#include "platform/app/Message.h"
#include "platform/interface/text/TextView.h"

#include <memory>

UnitMenuBox::UnitMenuBox(const char* name, const char* label, const BMessage* unitArchive)
    : ArrangedBox(
        dummy_rect, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP, B_FANCY_BORDER)
{
    SetLabel(label);
    if (unitArchive == nullptr)
        return;
    if (std::unique_ptr<AbbreviatedMenuField> field = InstantiateAs<AbbreviatedMenuField>(unitArchive)) {
        menuField = field.release();
        // Null when the field holds a menu of another class: the field is still shown, but Uval
        // answers 1.
        unitMenu = dynamic_cast<UnitMenu*>(menuField->Menu());
        AddChild(menuField);
    }
}

double UnitMenuBox::Uval() const
{
    return unitMenu ? unitMenu->Uval() : 1.0;
}

void UnitMenuBox::SetPreferredSize(float width, float height)
{
    ArrangedBox::SetPreferredSize(width, height);
    ResizeTo(width, height);
}

float UnitMenuBox::MenuFieldWidth() const
{
    return menuField ? menuField->Frame().Width() : 0;
}

float UnitMenuBox::MenuFieldHeight() const
{
    return menuField ? menuField->Frame().Height() : 0;
}

void UnitMenuBox::PlaceMenuField(const NumberTextControl* control, float contentTop, float contentHeight)
{
    if (menuField == nullptr)
        return;
    float x = control->Frame().right + HORI_SPACE;
    float fieldBottom = control->TextView()->Frame().bottom;
    float height = MenuFieldHeight();
    // A field bottom of 16 with a menu height of 18 is under 22, so the menu is centred in the
    // content. With a field bottom of 30, y is the control's top plus 15, which ends the menu 3
    // pixels below the text field.
    float y = fieldBottom < height + 4 ? contentTop + round_to_unit((contentHeight - height) / 2)
                                       : control->Frame().top + fieldBottom + 3 - height;
    menuField->MoveTo(x, y);
}

void UnitMenuBox::AimMenuAtBox()
{
    if (menuField)
        menuField->SetTargetForItems(this);
}

void UnitMenuBox::MoveMenuFieldAndWiden(float dx)
{
    if (menuField)
        menuField->MoveBy(dx, 0);
    float width = 0, height = 0;
    GetPreferredSize(&width, &height);
    SetPreferredSize(width + dx, height);
}
