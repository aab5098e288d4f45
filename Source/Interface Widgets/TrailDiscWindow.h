#pragma once

// The trail and disc window of a simulation: the trail's and the disc's colour and switch
// of the focus system, titled with its name. Every change is an undoable command through
// the factories. It lives as long as the simulation; closing it only hides it.
//
// The simulation window makes it hidden while it builds its body settings, with factories
// on the focus system and itself as the owner, places it and shows it on 's_td':
//
//     trailDiscWindow = new TrailDiscWindow(portal, MakeTrailColorFactory(portal),
//         MakeTrailOnFactory(portal), MakeDiscColorFactory(portal), MakeDiscOnFactory(portal), this);
//
// The window registers itself as an observer of the portal (adding it again does nothing)
// and takes itself off in Quit. The first ALL_CHANGED fills it from the model.

#include "commands/CommandFactory.h"
#include "display/SubWindow.h"
#include "model/Observer.h"
#include "platform/support/GraphicsDefs.h"

#include <atomic>
#include <memory>

class BLooper;
class EpochPortal;
class TrailDiscBox;

class TrailDiscWindow : public SubWindow, public Observer {
public:
    static constexpr uint32 REDISPLAY = 'rdsp';

    TrailDiscWindow(EpochPortal* portal, std::unique_ptr<CommandFactory<rgb_color>> trailColor,
        std::unique_ptr<CommandFactory<bool>> trailOn, std::unique_ptr<CommandFactory<rgb_color>> discColor,
        std::unique_ptr<CommandFactory<bool>> discOn, BLooper* owner);

    void MessageReceived(BMessage* message) override;
    // Hides the window: it goes only with its simulation.
    bool QuitRequested() override;
    void Quit() override;

    void NewBodyName(const char* name);
    void Changed(long flags) override;
    // Every edit here is a command at once: nothing waits to be committed.
    bool CommitChanges() override { return false; }
    void Redisplay(long flags);

    TrailDiscBox* Box() const { return box; }

private:
    EpochPortal* portal;
    TrailDiscBox* box;
    std::atomic<long> pendingChanges { 0 };
};
