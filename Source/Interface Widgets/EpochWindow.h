#pragma once

// The epoch list window of a simulation: its epoch tree as a list (EpochListView) under a
// menu bar whose Epoch menu deletes the selected epoch. It lives as long as the simulation;
// closing it only hides it.
//
// The simulation window makes it with itself as the owner, which receives 'edep' (with the
// row's "index") when the user chooses a row, and answers it with ItemAt. It then shows and
// places it as the document says, sends it 'nwsn' ("New Sim Name") when the simulation is
// renamed, disables it while the simulation runs, and tells the portal's observers
// ALL_CHANGED once the document is read, which fills the list:
//
//     epochWindow = new EpochWindow(this, portal, &app->Units());
//
// The window registers itself as an observer of the portal and takes itself off in Quit.
// Notices may come from any thread; the list follows them on the window's thread, changing
// only the rows that changed.

#include "display/SubWindow.h"
#include "model/Observer.h"

#include <atomic>

class AbEpoch;
class BLooper;
class EpochListItem;
class EpochListView;
class EpochPortal;
class UnitTables;

class EpochWindow : public SubWindow, public Observer {
public:
    static constexpr uint32 DELETE_EPOCH = 'delp';
    static constexpr uint32 NEW_SIM_NAME = 'nwsn';
    static constexpr uint32 REDISPLAY = 'rdsp';

    // Times are shown with the abbreviations of the units.
    EpochWindow(BLooper* owner, EpochPortal* portal, const UnitTables* units);

    void MessageReceived(BMessage* message) override;
    void DispatchMessage(BMessage* message, BHandler* handler) override;
    // Hides the window: it goes only with its simulation.
    bool QuitRequested() override;
    void Quit() override;

    void NewSimName(const char* name);
    void Changed(long flags) override;
    bool CommitChanges() override;
    void Redisplay(long flags);

    // The row's item, or null when there is no such row or its epoch has left the tree.
    // Locks the window.
    EpochListItem* ItemAt(int32 index);
    void SetEnabled(bool enabled);

    EpochListView* List() const { return list; }

private:
    EpochPortal* portal;
    EpochListView* list;
    std::atomic<long> pendingChanges { 0 };
};
