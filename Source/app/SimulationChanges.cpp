// Change notices become one repaint of the controls they name; edits still typed in a
// control become commands before anything else changes the model; undo and redo.

#include "app/Simulation.h"

#include "commands/LCommand.h"
#include "model/AbEpoch.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"
#include "model/MassSystem.h"
#include "platform/interface/menus/Menu.h"
#include "platform/interface/menus/MenuItem.h"

#include "Interface Widgets/NumberTextControl.h"
#include "Interface Widgets/StringTextControl.h"

void Simulation::Changed(long flags)
{
    if (pendingChanges.fetch_or(flags) == 0)
        PostMessage('rdsp');
}

void Simulation::Redisplay(long flags)
{
    if (flags == 0 || !controlsBuilt)
        return;
    if (portal->ReadLock()) {
        MassSystem* focus = portal->FocusSystem();
        long long focusID = focus->ID();
        long long relativeTo = focus->RelativeTo();
        if (flags & (SYSTEM_REMOVED | SYSTEM_ADDED)) {
            MakeBodiesMenu(bodiesMenu, 'edbd', 2);
            MakeBodiesMenu(relativeToMenu, 'rel2', 1);
            MarkItemFor(focusID, bodiesMenu);
        }
        if (flags & NAME_CHANGED) {
            SetLabelFor(focus, bodiesMenu);
            SetLabelFor(focus, relativeToMenu);
        }
        if (flags & FOCUS_SYSTEM_CHANGED) {
            MarkItemFor(focusID, bodiesMenu);
            DisableItemFor(focusID, relativeToMenu);
        }
        if (flags & (SYSTEM_REMOVED | SYSTEM_ADDED | FOCUS_SYSTEM_CHANGED | RELATIVE_TO_CHANGED)) {
            if (MarkItemFor(relativeTo, relativeToMenu) != B_OK)
                MarkItemFor(-2, relativeToMenu);
        }
        portal->ReadUnlock();
    }
    RefreshBodyControls(flags);
    RefreshEpochControls(flags);
}

void Simulation::RefreshBodyControls(long flags)
{
    if (flags & (FOCUS_SYSTEM_CHANGED | NAME_CHANGED)) {
        nameBox->Redisplay();
        shownName = nameBox->Text();
    }
    if (flags & (FOCUS_SYSTEM_CHANGED | MASS_CHANGED))
        ShowNumber(massBox, massFactory.get());
    if (flags & (FOCUS_SYSTEM_CHANGED | RADIUS_CHANGED))
        ShowNumber(radiusBox, radiusFactory.get());
}

void Simulation::RefreshEpochControls(long flags)
{
    if (flags & (FOCUS_EPOCH_CHANGED | TIME_CHANGED))
        ShowNumber(timeBox, timeFactory.get());
}

void Simulation::ShowNumber(NumberTextControl* box, CommandFactory<DimValue>* factory)
{
    DimValue value = factory->GetValue();
    box->SetNumber(value.value / value.uval);
    shownTexts[box] = box->Text();
}

bool Simulation::CommitNumberBox(NumberTextControl* box, CommandFactory<DimValue>* factory)
{
    // The command commits every pending edit again, this one among them, before it runs.
    if (box == nullptr || committingNumber)
        return false;
    // Only what the user typed over the text shown is an edit: the number shown may be
    // another body's, or the stored value read back not to its last bit.
    if (shownTexts[box] == box->Text())
        return false;
    box->CommitChanges();
    shownTexts[box] = box->Text();
    DimValue old = factory->GetValue();
    LCommand* command = factory->GetCommand(old, DimValue(box->Number() * old.uval, old.uval), true);
    if (command == nullptr)
        return false;
    committingNumber = true;
    command->Execute();
    committingNumber = false;
    return true;
}

bool Simulation::SetPhysicalBodyValues()
{
    bool mass = CommitNumberBox(massBox, massFactory.get());
    bool radius = CommitNumberBox(radiusBox, radiusFactory.get());
    return mass || radius;
}

bool Simulation::SetNonPhysicalBodyValues()
{
    // Text that the user did not change may still be another body's name.
    if (nameBox == nullptr || shownName == nameBox->Text())
        return false;
    return nameBox->CommitChanges();
}

bool Simulation::SetEpochValues()
{
    return CommitNumberBox(timeBox, timeFactory.get());
}

bool Simulation::CommitChanges()
{
    if (!controlsBuilt)
        return false;
    bool committed = false;
    if (pauseCount > 0)
        committed = SetPhysicalBodyValues();
    committed = SetNonPhysicalBodyValues() || committed;
    committed = SetEpochValues() || committed;
    return committed;
}

void Simulation::Undo()
{
    if (IsRunning()) {
        Pause();
        userPaused = true;
    }
    portal->CommitChanges();
    undoChain.Undo();
}

void Simulation::Redo()
{
    if (IsRunning()) {
        Pause();
        userPaused = true;
    }
    portal->CommitChanges();
    undoChain.Redo();
}

void Simulation::MenusBeginning()
{
    bool saved = IsSaved();
    if (!saved)
        newlyCreated.store(false);
    if (saveItem)
        saveItem->SetEnabled(!saved);
    if (undoItem)
        undoItem->SetEnabled(undoChain.CanUndo());
    if (redoItem)
        redoItem->SetEnabled(undoChain.CanRedo());
}
