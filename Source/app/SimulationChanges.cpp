// Change notices become one repaint of the controls they name; edits still typed in a
// control become commands before anything else changes the model; undo and redo.

#include "app/Simulation.h"

#include "Interface Widgets/BoxMessages.h"
#include "commands/LCommand.h"
#include "model/AbEpoch.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"
#include "model/MassSystem.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/menus/Menu.h"
#include "platform/interface/menus/MenuItem.h"

#include "Interface Widgets/AnimationWindow.h"
#include "Interface Widgets/COMBox.h"
#include "Interface Widgets/CutoffBox.h"
#include "Interface Widgets/NumberBox.h"
#include "Interface Widgets/TextBox.h"
#include "Interface Widgets/TrailDiscButton.h"
#include "Interface Widgets/VectorBox.h"

void Simulation::Changed(long flags)
{
    if (pendingChanges.fetch_or(flags) == 0)
        PostMessage('rdsp');
}

void Simulation::Redisplay(long flags)
{
    if (flags == 0 || !controlsBuilt)
        return;
    // Another focus epoch means another focus system, even one with the same ID: a branch
    // that a collision changed and that an undo left holds other bodies than its parent.
    if (flags & FOCUS_EPOCH_CHANGED)
        flags |= FOCUS_SYSTEM_CHANGED;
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
        if (flags & (FOCUS_EPOCH_CHANGED | CALC_SETTINGS_CHANGED)) {
            // Its items are the orders 2, 3 and 4; a document may hold any other.
            long order = portal->FocusEpoch()->Order();
            if (order >= 2 && order <= 4 && !orderMenu->ItemAt(order - 2)->IsMarked())
                orderMenu->ItemAt(order - 2)->SetMarked(true);
        }
        portal->ReadUnlock();
    }
    RefreshBodyControls(flags);
    RefreshEpochControls(flags);
}

void Simulation::RefreshBodyControls(long flags)
{
    if (flags & (FOCUS_SYSTEM_CHANGED | TRAIL_DISC_CHANGED | RADIUS_CHANGED)) {
        MassSystem* focus = nullptr;
        if (portal->ReadLock()) {
            focus = portal->FocusSystem();
            trailDiscButton->SetTrailColor(focus->TrailColor());
            trailDiscButton->SetDiscColor(focus->DiscColor());
            trailDiscButton->SetRadius(focus->Radius());
            portal->ReadUnlock();
        }
    }
    if (flags & (FOCUS_SYSTEM_CHANGED | NAME_CHANGED))
        nameBox->Redisplay();
    if (flags & (FOCUS_SYSTEM_CHANGED | RADIUS_CHANGED))
        radiusBox->Redisplay();
    if (flags & (FOCUS_SYSTEM_CHANGED | MASS_CHANGED))
        massBox->Redisplay();
    if (flags & (FOCUS_SYSTEM_CHANGED | RELATIVE_TO_CHANGED | POSITION_CHANGED))
        positionBox->Redisplay();
    if (flags & (FOCUS_SYSTEM_CHANGED | RELATIVE_TO_CHANGED | VELOCITY_CHANGED))
        velocityBox->Redisplay();
}

void Simulation::RefreshEpochControls(long flags)
{
    if (flags & (FOCUS_EPOCH_CHANGED | CALC_SETTINGS_CHANGED))
        comBox->Redisplay();
    if ((flags & ANIMATION_CHANGED) && animationWindow->Lock()) {
        animationWindow->Redisplay();
        animationWindow->Unlock();
    }
    if (flags & (FOCUS_EPOCH_CHANGED | TIME_CHANGED))
        timeBox->Redisplay();
    if (flags & (FOCUS_EPOCH_CHANGED | CUTOFF_CHANGED)) {
        cutoffBox->Redisplay();
        long figures = cutoffBox->ImpliedSigFigs() + 1;
        if (figures != massBox->SigFigs()) {
            for (NumberBox* box : { massBox, radiusBox, timeBox })
                box->SetSigFigs(figures);
            positionBox->SetSigFigs(figures);
            velocityBox->SetSigFigs(figures);
        }
    }
}

bool Simulation::SetPhysicalBodyValues()
{
    if (!controlsBuilt)
        return false;
    RepaintStaleControls();
    bool committed = positionBox->CommitChanges();
    committed = velocityBox->CommitChanges() || committed;
    committed = massBox->CommitChanges() || committed;
    committed = radiusBox->CommitChanges() || committed;
    return committed;
}

bool Simulation::SetNonPhysicalBodyValues()
{
    if (!controlsBuilt)
        return false;
    RepaintStaleControls();
    return nameBox->CommitChanges();
}

void Simulation::RepaintStaleControls()
{
    // Boxes tell an edit by comparing their text with the model: while a change of focus
    // waits to be repainted they still show the old focus's values, which are no edit.
    // Every command commits what was typed before it changes the focus.
    constexpr long STALE = FOCUS_SYSTEM_CHANGED | FOCUS_EPOCH_CHANGED | SYSTEM_REMOVED;
    if (pendingChanges.load() & STALE)
        Redisplay(pendingChanges.exchange(0));
}

bool Simulation::SetEpochValues()
{
    if (!controlsBuilt)
        return false;
    RepaintStaleControls();
    bool committed = cutoffBox->CommitChanges();
    return timeBox->CommitChanges() || committed;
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
    committed = SetSimValues() || committed;
    return committed;
}

bool Simulation::SetSimValues()
{
    if (!controlsBuilt || !animationWindow->Lock())
        return false;
    bool committed = animationWindow->CommitChanges();
    animationWindow->Unlock();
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

void Simulation::DispatchMessage(BMessage* message, BHandler* handler)
{
    // A run moves the focus epoch's time on with no notice until it stops: the Time box
    // follows it at the window's pulse, which the text boxes' carets keep going anyway.
    if (message->what == B_PULSE && controlsBuilt && IsRunning())
        Changed(TIME_CHANGED);
    bool watched = message->what == B_KEY_DOWN || message->what == B_MOUSE_DOWN;
    BView* before = watched ? CurrentFocus() : nullptr;
    BWindow::DispatchMessage(message, handler);
    if (!watched)
        return;
    if (BView* root = focusRegistry.LostGroupRoot(before, CurrentFocus()))
        PostMessage(FOCUS_LOST, root);
}
