#pragma once

// The single access point that every thread of a simulation shares: the container epoch,
// the focus epoch and focus system, the epoch lock, the observers, the undo chain and the
// calculator. A portal is a handle: copies share the epoch tree, the subject (and with it
// the lock and the observers), the undo chain and the calculator, and each copy has a
// focus of its own.

#include "model/NullEpoch.h"
#include "model/NullMassSystem.h"

#include <vector>

class Body;
class Calculator;
class Subject;
class Observer;
class UndoChain;

class EpochPortal {
public:
    // The focus starts on the portal's own null epoch and null system.
    EpochPortal(UndoChain* undoChain, AbEpoch* root);
    EpochPortal(const EpochPortal& other);
    EpochPortal& operator=(const EpochPortal& other);
    // The portal that gives up the last reference destroys the subject.
    ~EpochPortal();

    AbEpoch* RootEpoch() const { return rootEpoch; }
    UndoChain* GetUndoChain() const { return undoChain; }
    Calculator* GetCalculator() const { return calculator; }
    void SetCalculator(Calculator* newCalculator) { calculator = newCalculator; }

    // Never null: the null objects stand in.
    AbEpoch* FocusEpoch() const { return focusEpoch; }
    MassSystem* FocusSystem() const { return focusSystem; }
    // Focuses e, and there the system with the ID of the old focus system, or else the
    // lowest-ID top-level system. Null focuses nothing. Tells nobody.
    void SetEpochTo(AbEpoch* epoch);
    void SetSystemTo(MassSystem* system);
    // The focus epoch's system with that ID, or null; the origin is not found this way.
    MassSystem* SystemWithID(long long id) const;
    // Focuses SystemWithID(id), or nothing.
    void SetSystemFromID(long long id);

    // On the shared epoch lock; unlock only after a lock call that returned true.
    bool ReadLock();
    bool WriteLock();
    void ReadUnlock();
    void WriteUnlock();

    void AddObserver(Observer* observer);
    void RemoveObserver(Observer* observer);
    void TellObservers(long flags) const;
    bool CommitChanges();
    void Broadcast(bool on);

    // The systems of the focus epoch below its root system, by ascending ID. Callers hold
    // the lock.
    std::vector<MassSystem*> SystemsInIDOrder() const;
    // The bodies of the focus epoch, members of composites included, heaviest first and
    // equal masses by ascending ID. Callers hold the lock.
    std::vector<Body*> BodiesInMassOrder() const;

private:
    void FocusLike(const EpochPortal& other);

    NullEpoch nullEpoch;
    NullMassSystem nullSystem;
    AbEpoch* rootEpoch;
    AbEpoch* focusEpoch;
    MassSystem* focusSystem;
    Subject* subject;
    UndoChain* undoChain;
    Calculator* calculator = nullptr;
};
