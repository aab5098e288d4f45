#pragma once

// The animation window of a simulation: trail smoothness and drawing frequency, the two
// settings that trade the picture's smoothness against the calculation's speed. It lives
// as long as the simulation; closing it only hides it.
//
// The simulation window makes it hidden with two calculator factories on its portal and
// itself as the owner, shows it from its Animation menu item, sends it 'nwsn' ("New Sim
// Name") when the simulation is renamed, and calls Redisplay (with the window locked) on
// ANIMATION_CHANGED:
//
//     animationWindow = new AnimationWindow(
//         MakeSegmentLengthFactory(portal), MakeUpdatesPerSecondFactory(portal), this);

#include "commands/CommandFactory.h"
#include "display/SubWindow.h"

#include <memory>

class AnimationBox;
class BLooper;

class AnimationWindow : public SubWindow {
public:
    static constexpr uint32 NEW_SIM_NAME = 'nwsn';

    AnimationWindow(std::unique_ptr<CommandFactory<long>> segmentFactory,
        std::unique_ptr<CommandFactory<long>> updatesFactory, BLooper* owner);

    void MessageReceived(BMessage* message) override;
    // Hides the window: it goes only with its simulation.
    bool QuitRequested() override;
    // Leaving the window commits what was typed in it.
    void WindowActivated(bool active) override;

    void NewSimName(const char* name);
    bool CommitChanges();
    void Redisplay();
    void SetEnabled(bool enabled);

    AnimationBox* Box() const { return box; }

private:
    AnimationBox* box;
};
