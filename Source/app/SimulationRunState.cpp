// Go and Pause: the nested pause count, the controls that only a paused simulation may
// use, and the steps that start a run.

#include "app/Simulation.h"

#include "app/SimApp.h"
#include "display/ProjectionDisplay.h"
#include "engine/Calculator.h"
#include "model/AbEpoch.h"
#include "model/EpochPortal.h"
#include "platform/interface/controls/Button.h"
#include "platform/interface/menus/MenuItem.h"

#include "Interface Widgets/CutoffBox.h"
#include "Interface Widgets/EpochWindow.h"
#include "Interface Widgets/MyButton.h"
#include "Interface Widgets/NumberBox.h"
#include "Interface Widgets/VectorBox.h"
#include "platform/interface/menus/Menu.h"

namespace {

constexpr long GO_LABEL = 2301;
constexpr long PAUSE_LABEL = 2302;
constexpr long WAIT_LABEL = 2303;

} // namespace

// Keeps the button and the menu item in step. Either may not exist yet, and a missing label leaves
// the old text while the enabled state still changes.
void Simulation::SetRunControls(long labelID, bool enabled)
{
    const char* label = interface_label(labelID);
    if (pauseGoButton) {
        if (label)
            pauseGoButton->SetLabel(label);
        pauseGoButton->SetEnabled(enabled);
    }
    if (goMenuItem) {
        if (label)
            goMenuItem->SetLabel(label);
        goMenuItem->SetEnabled(enabled);
    }
}

// Pauses nest: only the first stops the calculator and frees the controls, later ones just count.
// After two calls it takes two UnPause calls to run again. The button shows the disabled wait
// label until the calculator rests.
void Simulation::Pause()
{
    Lock();
    if (pauseCount < 1) {
        SetRunControls(WAIT_LABEL, false);
        Rest();
        SetNonPhysicalBodyValues();
        EnableForPause();
        SetRunControls(GO_LABEL, true);
        pauseCount = 1;
        TellDisplays(SIMULATION_PAUSED);
        if (portal->WriteLock()) {
            portal->FocusEpoch()->SetWriteable(false);
            portal->WriteUnlock();
        }
    } else {
        pauseCount++;
    }
    Unlock();
}

// Only the call that brings the count from 1 to 0 starts a run; a surplus call leaves it at 0.
void Simulation::UnPause()
{
    Lock();
    if (pauseCount < 1) {
        pauseCount = 0;
    } else if (--pauseCount == 0) {
        if (quitting) {
            // A closing window never runs again; it keeps the pause it had.
            pauseCount = 1;
        } else {
            // Values still standing in the controls are taken over before the epoch is branched
            // below, so that the run starts with them.
            SetNonPhysicalBodyValues();
            SetPhysicalBodyValues();
            SetEpochValues();
            SetSimValues();
            if (portal->WriteLock()) {
                if (BMessage* state = portal->FocusEpoch()->CalculatorState())
                    calculator->Regenerate(state);
                portal->WriteUnlock();
            }
            DisableForGo();
            SetRunControls(PAUSE_LABEL, true);
            DupCurrentEpoch();
            if (portal->FocusEpoch()->COMOnGo())
                ToCenterOfMass(false);
            // Taken after the branch, so that it names the epoch the run works in. Collide and
            // StopNonFinite compare it with the focus epoch to drop stale messages.
            runEpoch = portal->FocusEpoch();
            TellDisplays(SIMULATION_GOING);
            hasGone = true;
            // Answers the Rest made in Pause; the branch above has its own balanced pair.
            calculator->UnPause();
            userPaused = false;
        }
    }
    Unlock();
}

void Simulation::TellDisplays(uint32 what)
{
    for (Display* display : displays)
        display->PostMessage(what);
}

// Lifts only a pause that is marked as the user's; one taken by other code, such as ReLoad, is
// left alone.
void Simulation::TogglePause()
{
    if (IsRunning()) {
        Pause();
        userPaused = true;
    } else if (userPaused) {
        UnPause();
    }
}

// Halts the calculator without touching the pause count, the controls or the displays. Each call
// needs a matching UnRest.
void Simulation::Rest()
{
    Lock();
    if (calculator)
        calculator->Pause();
    Unlock();
}

void Simulation::UnRest()
{
    Lock();
    if (calculator)
        calculator->UnPause();
    Unlock();
}

void Simulation::EnableForPause()
{
    SetEditControlsEnabled(true);
}

void Simulation::DisableForGo()
{
    SetEditControlsEnabled(false);
}

void Simulation::SetEditControlsEnabled(bool enabled)
{
    if (!controlsBuilt)
        return;
    Lock();
    massBox->SetEnabled(enabled);
    radiusBox->SetEnabled(enabled);
    positionBox->SetEnabled(enabled);
    velocityBox->SetEnabled(enabled);
    nowButton->SetEnabled(enabled);
    timeBox->SetEnabled(enabled);
    cutoffBox->SetEnabled(enabled);
    orderMenu->SetEnabled(enabled);
    Unlock();
    // The epoch list is a window of its own and needs its own lock.
    if (epochWindow->Lock()) {
        epochWindow->SetEnabled(enabled);
        epochWindow->Unlock();
    }
}
