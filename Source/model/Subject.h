#pragma once

// What every portal of one simulation shares: the epoch lock and the list of observers,
// which it tells of changes and asks to commit their pending edits. The portals that
// share it count their references.

#include "model/ReadWriteLock.h"
#include "platform/support/Locker.h"

#include <atomic>
#include <vector>

class Observer;

class Subject {
public:
    Subject();
    virtual ~Subject();
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    // An observer is registered once, however often it is added.
    void AddObserver(Observer* observer);
    void RemoveObserver(Observer* observer);
    // Calls every observer's Changed in order of registration, unless muted.
    void TellObservers(long flags);
    // Asks every observer to commit its pending edits; true when one did. False at once
    // while muted or while a commit pass runs: an observer's commit runs a command, and
    // running a command asks for a commit again.
    bool CommitChanges();
    // While muted (false), the subject tells nothing and commits nothing.
    void Broadcast(bool on) { broadcasting = on; }

    // Each returns the count before the change.
    int32 AddRef();
    int32 RemoveRef();

    bool ReadLock() { return epochLock.ReadLock(); }
    void ReadUnlock() { epochLock.ReadUnlock(); }
    bool WriteLock() { return epochLock.WriteLock(); }
    void WriteUnlock() { epochLock.WriteUnlock(); }

private:
    BLocker observerLock;
    ReadWriteLock epochLock;
    std::vector<Observer*> observers;
    int32 references = 1;
    std::atomic<bool> broadcasting = true;
    std::atomic<bool> committing = false;
};
