#pragma once

// The real epoch. It owns its children, its root system and its calculator state. A new
// epoch is made as a copy of another and added as its child, so that the tree keeps the
// history of the simulation.

#include "model/AbEpoch.h"
#include "platform/app/Message.h"

#include <memory>
#include <vector>

class Epoch : public AbEpoch {
public:
    // No parent or children, time 0 in years, cutoff 1e-11, order 4, centre of mass on Go,
    // writeable, named by its parent, and an empty root system, "Root system".
    Epoch();
    // No parent or children; writeable and named by its parent whatever the source was;
    // a deep copy of the root system (same IDs) and of the calculator state.
    Epoch(const Epoch& other);
    // Reads an archive; a missing field takes its default (see the archive's fields).
    explicit Epoch(BMessage* archive);
    // Null unless the archive's "class" names "Epoch".
    static Epoch* Instantiate(BMessage* archive);
    ~Epoch() override;
    Epoch& operator=(const Epoch&) = delete;

    // The children are archived, deeply, only when deep is true.
    status_t Archive(BMessage* into, bool deep = true) const override;

    AbEpoch* Copy() const override;
    bool Writeable() const override { return writeable; }
    void SetWriteable(bool on) override { writeable = on; }
    AbEpoch* Parent() const override { return parent; }
    AbEpoch* ChildAt(long index) const override;
    // Sets the field only: the parent's children are not changed.
    void SetParent(AbEpoch* newParent) override { parent = newParent; }
    long AdoptChildren(AbEpoch* from, long first, long last, AbEpoch* before) override;
    long CountChildren() const override { return (long)children.size(); }
    // Appends child, unless it is a child already; its parent becomes this epoch either way.
    // This epoch or one of its ancestors is refused with -1.
    long AddChild(AbEpoch* child) override;
    // The same, before the child at index, clamped to the children.
    long AddChild(AbEpoch* child, long index) override;
    long IndexOfChild(AbEpoch* child) const override;
    void RemoveChild(AbEpoch* child) override;
    void RemoveChildren(long first, long last) override;
    void Prune() override;
    // The parent's name while the epoch is named by a parent it has, else its own.
    BString Name() const override;
    // Gives the epoch a name of its own.
    void SetName(BString newName) override;
    bool NameFromParent() const override { return nameFromParent; }
    // Turning the flag off keeps the shown name, the parent's, as the epoch's own.
    void SetNameFromParent(bool fromParent) override;
    long Circumstance() const override { return circumstance; }
    void SetCircumstance(long value) override { circumstance = value; }
    double Time() const override { return time; }
    void SetTime(double newTime) override { time = newTime; }
    double TimeUval() const override { return timeUval; }
    // A uval that is not a real, positive size changes nothing.
    void SetTimeUval(double uval) override;
    double Cutoff() const override { return cutoff; }
    // Only 0 < cutoff < 0.001 is taken.
    void SetCutoff(double newCutoff) override;
    long Order() const override { return order; }
    void SetOrder(long newOrder) override { order = newOrder; }
    bool COMOnGo() const override { return comOnGo; }
    void SetCOMOnGo(bool on) override { comOnGo = on; }
    MassSystem* RootSystem() const override { return rootSystem.get(); }
    // The origin for ID -2, otherwise the root system's answer, which may be null.
    MassSystem* SystemFromID(long long id) const override;
    long long MaxSystemID() const override;
    void SetCalculatorState(BMessage* state) override;
    BMessage* CalculatorState() const override { return calculatorState.get(); }

    // Change stamps, by which a reader of a tree finds what changed since it last read it
    // without walking all of it. Every change of an epoch's children, of its own name or of
    // whether it takes its parent's takes a new stamp, greater than any before; the epoch
    // keeps it as its children's or its name's stamp and it, with its ancestors, as their
    // tree's stamp. A reader takes ReadStamp() as it reads (under the read lock); next time
    // it need go down only into epochs whose tree stamp is greater, and look again only at
    // the children, or the names below, of those whose other stamps are. A new epoch counts
    // as changed, and its serial tells it from an epoch gone from the same address. An
    // epoch that is not an Epoch counts as changed at every reading.
    static uint64 ChildrenStampOf(const AbEpoch* epoch);
    static uint64 NameStampOf(const AbEpoch* epoch);
    static uint64 TreeStampOf(const AbEpoch* epoch);
    static uint64 SerialOf(const AbEpoch* epoch);
    static uint64 ReadStamp();

private:
    // Every epoch's tree starts as an empty root system.
    static std::unique_ptr<MassSystem> NewRootSystem();
    // Puts child at index unless it is there already, and makes this epoch its parent.
    void Insert(AbEpoch* child, size_t index);
    // Reads an archive's own fields and root system, leaving its "Children" to the caller.
    struct OwnFieldsOnly { };
    Epoch(BMessage* archive, OwnFieldsOnly);
    void ReadRootSystem(BMessage* archive);
    void ReadDescendants(BMessage* archive);
    struct ArchivedRoot {
        BMessage archive;
        status_t status = B_OK;
    };
    static std::vector<ArchivedRoot> ArchiveRoots(const std::vector<const Epoch*>& epochs);
    status_t ArchiveHead(BMessage* into, bool deep, ArchivedRoot&& root) const;
    status_t ArchiveTail(BMessage* into) const;
    void DestroyChildren();
    static uint64 NewStamp();
    // Stamps this epoch's children's or name's stamp, and its tree's with its ancestors'
    // as far as a reader needs.
    void Changed(uint64 Epoch::*what);
    void ChildrenChanged() { Changed(&Epoch::childrenStamp); }
    void NameChanged() { Changed(&Epoch::nameStamp); }

    AbEpoch* parent = nullptr;
    std::vector<std::unique_ptr<AbEpoch>> children;
    std::unique_ptr<MassSystem> rootSystem;
    std::unique_ptr<BMessage> calculatorState;
    BString name;
    long circumstance = 1;
    double time = 0;
    double timeUval;
    double cutoff = 1e-11;
    long order = 4;
    bool comOnGo = true;
    bool writeable = true;
    bool nameFromParent = true;
    uint64 serial = NewStamp();
    uint64 childrenStamp = serial;
    uint64 nameStamp = serial;
    uint64 treeStamp = serial;
};
