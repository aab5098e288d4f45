/*
 * Edits a vector as three numbers times one shared unit. Redisplay divides the model's components
 * by the unit, keeps the results in shownNumbers and clears pending. Entered text, a chosen unit,
 * lost focus and CommitChanges lead to ExecuteCommand, which merges the pending numbers into the
 * model's current vector and runs a single command for all three.
 */
#include "Interface Widgets/VectorBox.h"

#include "Interface Widgets/AbbrevMenuField.h"
#include "Interface Widgets/BoxLabelNeeds.h"
#include "Interface Widgets/BoxMessages.h"
#include "Interface Widgets/NumberTextControl.h"
#include "Interface Widgets/UnitMenu.h"
#include "app/AppConstants.h"
#include "commands/LCommand.h"
#include "platform/app/Message.h"
#include "platform/interface/text/TextView.h"

#include <algorithm>

namespace {

constexpr uint32 COMPONENT_CODES[3] = { X_ENTERED, Y_ENTERED, Z_ENTERED };

double& Component(ThreeVector& v, int index)
{
    return index == 0 ? v.x : index == 1 ? v.y : v.z;
}

} // namespace

VectorBox::VectorBox(const char* name, const char* boxLabel, const char* const componentLabels[3],
    const BMessage* unitArchive, CommandFactory<DimVector>* factory)
    : UnitMenuBox(name, boxLabel, unitArchive)
    , factory(factory)
{
    for (int i = 0; i < 3; i++) {
        controls[(size_t)i] = new NumberTextControl(
            componentLabels[i], componentLabels[i], NumberTextControl::WIDEST_TEXT, new BMessage(COMPONENT_CODES[i]));
        AddChild(controls[(size_t)i]);
    }
    Arrange();
}

VectorBox::~VectorBox() = default;

void VectorBox::Arrange()
{
    BoxLabelNeeds label = box_label_needs(this);
    float divider = 0;
    for (NumberTextControl* control : controls)
        divider = std::max(divider, control->Divider());
    float widest = 0;
    for (NumberTextControl* control : controls) {
        // Each control grows by what its divider moves, so its text field keeps its width:
        // dividers of 12, 14 and 13 all become 14, and the controls widen by 2, 0 and 1.
        float dx = divider - control->Divider();
        control->ResizeBy(dx, 0);
        control->SetDivider(divider);
        widest = std::max(widest, control->Frame().Width());
    }
    // One pixel separates the rows: controls 20 high stand at top, top + 21 and top + 42.
    float rowHeight = controls[2]->Frame().Height() + 1;
    float top = label.topMargin;
    for (int i = 0; i < 3; i++)
        controls[(size_t)i]->MoveTo(BOX_BORDER_WIDTH, top + i * rowHeight);
    PlaceMenuField(controls[0], top, std::max(controls[0]->Frame().Height(), MenuFieldHeight()));
    float contentWidth = widest + (MenuField() ? HORI_SPACE + MenuFieldWidth() : 0);
    float contentHeight = std::max(3 * rowHeight, MenuFieldHeight());
    SetPreferredSize(2 * BOX_BORDER_WIDTH + std::max(contentWidth, label.width),
        top + contentHeight + BOX_BORDER_HEIGHT + SMALL_VERT_SPACE);
}

void VectorBox::AllAttached()
{
    UnitMenuBox::AllAttached();
    AimMenuAtBox();
    for (NumberTextControl* control : controls)
        control->SetTarget(this);
}

void VectorBox::Redisplay()
{
    if (!factory)
        return;
    DimVector value = factory->GetValue();
    if (Menu())
        Menu()->SetUval(value.uval);
    for (int i = 0; i < 3; i++) {
        // Kept as the measure of a real edit: ExecuteCommand takes a component only when its
        // number differs from this one. A component of 5000 in a unit of 1000 is remembered as 5.
        shownNumbers[(size_t)i] = Component(value.vector, i) / value.uval;
        controls[(size_t)i]->SetNumber(shownNumbers[(size_t)i]);
        pending[(size_t)i] = false;
    }
}

bool VectorBox::CommitNumberControls()
{
    bool any = false;
    for (int i = 0; i < 3; i++) {
        // All three controls are asked, without stopping at the first change, so that one command
        // can carry every edit. A component already noted by ComponentEntered counts too.
        if (controls[(size_t)i]->CommitChanges())
            pending[(size_t)i] = true;
        any = any || pending[(size_t)i];
    }
    return any;
}

bool VectorBox::CommitChanges()
{
    if (!CommitNumberControls())
        return false;
    ExecuteCommand();
    return true;
}

void VectorBox::ExecuteCommand()
{
    if (!factory)
        return;
    DimVector current = factory->GetValue();
    double uval = Uval();
    ThreeVector vector = current.vector;
    for (int i = 0; i < 3; i++) {
        double number = controls[(size_t)i]->Number();
        // Other components keep the model's exact value instead of a product of the displayed
        // number. With a unit of 1000, typing 5 over a Y of 2 makes y 5000 and leaves x and z
        // untouched.
        if (pending[(size_t)i] && number != shownNumbers[(size_t)i])
            Component(vector, i) = number * uval;
        // Cleared before the command runs, so that a call made from within Execute does not find
        // the same marks.
        pending[(size_t)i] = false;
    }
    DimVector value(vector, uval);
    // An edit that changes nothing would still be an undo step.
    if (value == current)
        return;
    if (LCommand* command = factory->GetCommand(value, true))
        command->Execute();
}

void VectorBox::ComponentEntered(int index)
{
    pending[(size_t)index] = true;
    // With the focus still in the field the edit is executed at once; otherwise it waits in
    // pending for FOCUS_LOST or the next commit.
    if (controls[(size_t)index]->TextView()->IsFocus())
        ExecuteCommand();
}

void VectorBox::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case X_ENTERED:
        ComponentEntered(0);
        return;
    case Y_ENTERED:
        ComponentEntered(1);
        return;
    case Z_ENTERED:
        ComponentEntered(2);
        return;
    case UNIT_CHOSEN:
        // Notes text typed but not yet entered, so that it joins the unit in one command. The
        // number is multiplied by the unit marked when the command is built.
        CommitNumberControls();
        ExecuteCommand();
        return;
    case FOCUS_LOST:
        // Unlike the messages above, this one also goes on to the base class.
        if (pending[0] || pending[1] || pending[2])
            ExecuteCommand();
        break;
    }
    UnitMenuBox::MessageReceived(message);
}

void VectorBox::SetEnabled(bool enabled)
{
    for (NumberTextControl* control : controls)
        control->SetEnabled(enabled);
}

void VectorBox::SetSigFigs(long figures)
{
    for (NumberTextControl* control : controls)
        control->SetSigFigs(figures);
}

float VectorBox::Divider() const
{
    return controls[0]->Divider();
}

void VectorBox::SetDivider(float x)
{
    // Whole controls are shifted, not their dividers: with a divider at 14, an x of 20 moves the
    // controls and the menu field by 6 and widens the box by 6.
    float dx = x - Divider();
    for (NumberTextControl* control : controls)
        control->MoveBy(dx, 0);
    MoveMenuFieldAndWiden(dx);
}
