/*
 * Holds a length as a reference, a number and a unit, and converts between the number shown and
 * metres. The number field stores the value in the current unit, so SetQuantity divides by Uval
 * and Quantity multiplies by it. Whoever changes the unit must therefore show the length again.
 */
#include "display/ScaleBox.h"

#include "Interface Widgets/AbbrevMenuField.h"
#include "Interface Widgets/BoxLabelNeeds.h"
#include "Interface Widgets/MyMenuField.h"
#include "Interface Widgets/MyPopUpMenu.h"
#include "Interface Widgets/NumberTextControl.h"
#include "Interface Widgets/UnitMenu.h"
#include "app/AppConstants.h"
#include "display/ProjectionDisplay.h"
#include "display/SubWindow.h"
#include "model/NumberText.h"
#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/interface/menus/MenuItem.h"

#include <algorithm>

namespace {
constexpr long REFERENCE_LABELS = 2601;
constexpr int32 REFERENCE_COUNT = 5;
} // namespace

ScaleBox::ScaleBox(long refTo, double quantity, double uval, const BMessage* unitMenuArchive)
    : UnitMenuBox("Scale Box", nullptr, unitMenuArchive)
    , refMenu(new MyPopUpMenu("Ref-to Menu", true, true))
{
    // The items' order is the numbering of the references: item 0 is REF_SCREEN_WIDTH, which is 1,
    // and item 4 is REF_ONE_PIXEL, which is 5.
    for (int32 r = 0; r < REFERENCE_COUNT; r++)
        refMenu->AddItem(new BMenuItem(SubWindow::Label(REFERENCE_LABELS + r), new BMessage(SCALE_REFERENCE)));
    refField = new MyMenuField("Ref-to Menu Field", SubWindow::Label(2600), refMenu);
    value = new NumberTextControl("Scale Value", SubWindow::Label(2606), "4.444444e-444", nullptr);
    value->SetSigFigs(5);
    value->SetMinStdExp(-2);
    AddChild(refField);
    AddChild(value);
    SetRefTo(refTo);
    // The unit is set before the quantity, which is divided by it.
    if (Menu())
        Menu()->SetUval(uval);
    SetQuantity(quantity);
    Arrange();
}

void ScaleBox::Arrange()
{
    BoxLabelNeeds label = box_label_needs(this);
    // The tallest of the three sets the row's height, and the others are centred in it.
    float contentHeight = std::max({ refField->Frame().Height(), value->Frame().Height(), MenuFieldHeight() });
    refField->MoveTo(
        BOX_BORDER_WIDTH, label.topMargin + float(round_to_unit((contentHeight - refField->Frame().Height()) / 2)));
    value->MoveTo(refField->Frame().right + HORI_SPACE,
        label.topMargin + float(round_to_unit((contentHeight - value->Frame().Height()) / 2)));
    PlaceMenuField(value, label.topMargin, contentHeight);
    float right = value->Frame().right + (MenuField() ? HORI_SPACE + MenuFieldWidth() : 0);
    SetPreferredSize(right + BOX_BORDER_WIDTH, label.topMargin + contentHeight + BOX_BORDER_HEIGHT + SMALL_VERT_SPACE);
}

void ScaleBox::AimAt(BLooper* target)
{
    refMenu->SetTargetForItems(target);
    // There is no unit field when the box was made without a unit menu.
    if (MenuField())
        MenuField()->SetTargetForItems(target);
}

void ScaleBox::SetRefTo(long ref)
{
    // References count from 1 and items from 0. A reference with no item finds null and leaves the
    // mark where it was.
    if (BMenuItem* item = refMenu->ItemAt(int32(ref - 1)))
        item->SetMarked(true);
}

long ScaleBox::RefTo()
{
    BMenuItem* marked = refMenu->FindMarked();
    if (marked == nullptr) {
        SetRefTo(REF_WINDOW_WIDTH);
        return REF_WINDOW_WIDTH;
    }
    return refMenu->IndexOf(marked) + 1;
}

void ScaleBox::SetQuantity(double metres)
{
    // With a unit of 149597870660 metres, a length of 299195741320 metres shows as 2.
    value->SetNumber(metres / Uval());
}

double ScaleBox::Quantity()
{
    // Text still being typed is not yet in Number, so it is committed first.
    value->CommitChanges();
    return value->Number() * Uval();
}

void ScaleBox::SetUval(double uval)
{
    // The metres are read while the old unit still applies; read after the change, the same number
    // would mean another length. 2 in a unit of 1000 metres is 2000 metres, and shows as 0.5 once
    // the unit is 4000.
    double metres = Quantity();
    if (Menu())
        Menu()->SetUval(uval);
    SetQuantity(metres);
}
