#pragma once

// An epoch: a complete state of a simulation at one moment, its tree of bodies, its time
// and the settings the calculator integrates with. Epochs form a tree that records the
// history of a simulation with its branches. The null epoch stands in wherever no epoch is
// meant.

#include "platform/app/Archivable.h"
#include "platform/support/String.h"

class BMessage;
class Body;
class MassSystem;

class AbEpoch : public BArchivable {
public:
    AbEpoch() = default;
    explicit AbEpoch(BMessage* archive)
        : BArchivable(archive)
    {
    }

    // The origin body, which answers ID -2 in every epoch.
    static Body* const origin;

    virtual AbEpoch* Copy() const = 0;
    // An epoch that is not writeable is not edited in place: an edit branches a new child.
    virtual bool Writeable() const = 0;
    virtual void SetWriteable(bool writeable) = 0;
    virtual AbEpoch* Parent() const = 0;
    virtual AbEpoch* ChildAt(long index) const = 0;
    virtual void SetParent(AbEpoch* parent) = 0;
    // Inserts from's children first up to but not including last, in order, just before
    // `before` (at the end when it is no child). from still lists them: the caller removes
    // them with from->RemoveChildren(first, last).
    virtual long AdoptChildren(AbEpoch* from, long first, long last, AbEpoch* before) = 0;
    virtual long CountChildren() const = 0;
    virtual long AddChild(AbEpoch* child) = 0;
    virtual long AddChild(AbEpoch* child, long index) = 0;
    virtual long IndexOfChild(AbEpoch* child) const = 0;
    // Takes child out of the sequence without destroying it or changing its parent.
    virtual void RemoveChild(AbEpoch* child) = 0;
    // The same for the children first up to but not including last.
    virtual void RemoveChildren(long first, long last) = 0;
    // Destroys every child, and so every descendant.
    virtual void Prune() = 0;
    virtual BString Name() const = 0;
    virtual void SetName(BString name) = 0;
    virtual bool NameFromParent() const = 0;
    virtual void SetNameFromParent(bool fromParent) = 0;
    // Why the epoch was made; carried unchanged and interpreted nowhere.
    virtual long Circumstance() const = 0;
    virtual void SetCircumstance(long circumstance) = 0;
    // Simulated time, in seconds.
    virtual double Time() const = 0;
    virtual void SetTime(double time) = 0;
    virtual double TimeUval() const = 0;
    virtual void SetTimeUval(double uval) = 0;
    // Corrections smaller than this relative size are ignored by the integrator.
    virtual double Cutoff() const = 0;
    virtual void SetCutoff(double cutoff) = 0;
    virtual long Order() const = 0;
    virtual void SetOrder(long order) = 0;
    // Whether Go first puts the centre of mass at the origin, at rest.
    virtual bool COMOnGo() const = 0;
    virtual void SetCOMOnGo(bool on) = 0;
    virtual MassSystem* RootSystem() const = 0;
    virtual MassSystem* SystemFromID(long long id) const = 0;
    // The largest system ID used in this epoch and its descendants, or -1.
    virtual long long MaxSystemID() const = 0;
    // Takes ownership of state (which may be null), destroying the state held before.
    virtual void SetCalculatorState(BMessage* state) = 0;
    // The integrator's saved state, still owned by the epoch, or null.
    virtual BMessage* CalculatorState() const = 0;
};
