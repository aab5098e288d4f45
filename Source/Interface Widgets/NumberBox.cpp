/*
 * Moves a dimensioned value between the model and a number field with an optional unit menu.
 * Redisplay reads the value from the factory and shows it; entries, unit choices and loss of focus
 * arrive in MessageReceived and lead to ExecuteCommand, which makes one undoable command. The two
 * directions share pendingChange, which marks an entry not yet sent, and shownNumber, which tells
 * a real edit from an unchanged one.
 */
#include "Interface Widgets/NumberBox.h"

#include "Interface Widgets/AbbrevMenuField.h"
#include "Interface Widgets/BoxLabelNeeds.h"
#include "Interface Widgets/BoxMessages.h"
#include "Interface Widgets/NumberTextControl.h"
#include "Interface Widgets/UnitMenu.h"
#include "app/AppConstants.h"
#include "commands/LCommand.h"
#include "model/NumberText.h"
#include "platform/app/Message.h"
#include "platform/interface/text/TextView.h"

#include <algorithm>

NumberBox::NumberBox(const char* name, const char* boxLabel, const char* controlLabel, const BMessage* unitArchive,
    CommandFactory<DimValue>* factory)
    : UnitMenuBox(name, boxLabel, unitArchive)
    , textControl(new NumberTextControl(
          controlLabel, controlLabel, NumberTextControl::WIDEST_TEXT, new BMessage(NUMBER_ENTERED)))
    , factory(factory)
{
    AddChild(textControl);
    Arrange();
}

NumberBox::~NumberBox() = default;

void NumberBox::Arrange()
{
    BoxLabelNeeds label = box_label_needs(this);
    float controlHeight = textControl->Frame().Height();
    float contentHeight = std::max(controlHeight, MenuFieldHeight());
    // The lower of the field and the menu is centred on the higher: heights of 18 and 24 move the
    // field down by 3.
    textControl->MoveTo(BOX_BORDER_WIDTH, label.topMargin + round_to_unit((contentHeight - controlHeight) / 2));
    PlaceMenuField(textControl, label.topMargin, contentHeight);
    float contentWidth = textControl->Frame().Width() + (MenuField() ? HORI_SPACE + MenuFieldWidth() : 0);
    SetPreferredSize(2 * BOX_BORDER_WIDTH + std::max(contentWidth, label.width),
        label.topMargin + contentHeight + BOX_BORDER_HEIGHT + SMALL_VERT_SPACE);
}

void NumberBox::AllAttached()
{
    UnitMenuBox::AllAttached();
    AimMenuAtBox();
    textControl->SetTarget(this);
}

void NumberBox::Redisplay()
{
    if (!factory)
        return;
    DimValue value = factory->GetValue();
    if (Menu())
        Menu()->SetUval(value.uval);
    // Must be set together with the text, since ExecuteCommand compares the entered number with
    // it.
    shownNumber = value.value / value.uval;
    textControl->SetNumber(shownNumber);
    pendingChange = false;
}

bool NumberBox::CommitChanges()
{
    if (textControl->CommitChanges())
        pendingChange = true;
    // Remembered first because ExecuteCommand clears the flag. The answer is true even when the
    // entry turns out to change nothing.
    bool wasPending = pendingChange;
    if (pendingChange)
        ExecuteCommand();
    return wasPending;
}

void NumberBox::ExecuteCommand()
{
    if (!factory)
        return;
    DimValue current = factory->GetValue();
    DimValue value(current.value, Uval());
    // A stored 50 in a unit of size 10 shows 5; typing 7 stores 70. Choosing a unit of size 20
    // without typing keeps the 50 exactly, with no rounding from dividing and multiplying back.
    if (pendingChange && textControl->Number() != shownNumber)
        value.value = textControl->Number() * value.uval;
    pendingChange = false;
    // An edit that changes nothing would still be an undo step.
    if (value == current)
        return;
    if (LCommand* command = factory->GetCommand(value, true))
        command->Execute();
}

void NumberBox::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case NUMBER_ENTERED:
        pendingChange = true;
        // Without the focus the entry only waits, until FOCUS_LOST, a unit choice or CommitChanges
        // sends it.
        if (textControl->TextView()->IsFocus())
            ExecuteCommand();
        return;
    case UNIT_CHOSEN:
        // Typed text is read before the command is made, so that a new number and a new unit
        // become one undo step.
        if (textControl->CommitChanges())
            pendingChange = true;
        ExecuteCommand();
        return;
    case FOCUS_LOST:
        if (pendingChange)
            ExecuteCommand();
        // Unlike the two cases above, this message also goes on to the base class.
        break;
    }
    UnitMenuBox::MessageReceived(message);
}

void NumberBox::SetEnabled(bool enabled)
{
    textControl->SetEnabled(enabled);
}

long NumberBox::SigFigs() const
{
    return textControl->SigFigs();
}

void NumberBox::SetSigFigs(long figures)
{
    textControl->SetSigFigs(figures);
}

const char* NumberBox::Text() const
{
    return textControl->Text();
}

float NumberBox::Divider() const
{
    return textControl->Divider();
}

void NumberBox::SetDivider(float x)
{
    // The control moves as a whole, and the menu field is given the same distance: from 30 to 50
    // is 20.
    float dx = x - Divider();
    textControl->MoveBy(dx, 0);
    MoveMenuFieldAndWiden(dx);
}
