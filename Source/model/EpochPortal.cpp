/*
 * Manages a portal's focus and passes locking, observer and change calls to a reference-counted
 * Subject. Each copy adds a reference, and the portal that drops the last one deletes the subject.
 * The focus is a pair of plain pointers that may point at null objects inside the portal itself,
 * so copying has to go through FocusLike. The two listing methods flatten the focus epoch's system
 * tree and then sort it.
 */
#include "model/EpochPortal.h"

#include "model/Body.h"
#include "model/Subject.h"

#include <algorithm>

EpochPortal::EpochPortal(UndoChain* undoChain, AbEpoch* root)
    : rootEpoch(root)
    , focusEpoch(&nullEpoch)
    , focusSystem(&nullSystem)
    , subject(new Subject)
    , undoChain(undoChain)
{
}

EpochPortal::EpochPortal(const EpochPortal& other)
    : rootEpoch(other.rootEpoch)
    , focusEpoch(&nullEpoch)
    , focusSystem(&nullSystem)
    , subject(other.subject)
    , undoChain(other.undoChain)
    , calculator(other.calculator)
{
    subject->AddRef();
    FocusLike(other);
}

EpochPortal& EpochPortal::operator=(const EpochPortal& other)
{
    if (this == &other)
        return *this;
    // The new reference is taken before the old one is dropped. When two portals already share one
    // subject, its count goes 2, 3, 2 and nothing is deleted.
    other.subject->AddRef();
    if (subject->RemoveRef() == 1)
        delete subject;
    subject = other.subject;
    rootEpoch = other.rootEpoch;
    undoChain = other.undoChain;
    calculator = other.calculator;
    FocusLike(other);
    return *this;
}

EpochPortal::~EpochPortal()
{
    if (subject->RemoveRef() == 1)
        delete subject;
}

void EpochPortal::FocusLike(const EpochPortal& other)
{
    // The other portal's null objects are its own: ours stand in for them.
    focusEpoch = other.focusEpoch == &other.nullEpoch ? &nullEpoch : other.focusEpoch;
    // Copied as it is, a pointer to the other portal's null system would dangle once that portal
    // is gone.
    focusSystem = other.focusSystem == &other.nullSystem ? &nullSystem : other.focusSystem;
}

void EpochPortal::SetEpochTo(AbEpoch* epoch)
{
    // Has to be read before the focus moves, since the ID is what links the old system to its
    // counterpart in the new epoch.
    long long focusID = focusSystem->ID();
    if (epoch == nullptr) {
        focusEpoch = &nullEpoch;
        focusSystem = &nullSystem;
        return;
    }
    focusEpoch = epoch;
    SetSystemFromID(focusID);
    // The new epoch has no system with that ID, so the first child of its root takes over; without
    // a root the focus stays on the null system.
    if (focusSystem == &nullSystem) {
        MassSystem* root = focusEpoch->RootSystem();
        SetSystemTo(root ? root->ChildAt(0) : nullptr);
    }
}

void EpochPortal::SetSystemTo(MassSystem* system)
{
    focusSystem = system ? system : &nullSystem;
}

MassSystem* EpochPortal::SystemWithID(long long id) const
{
    MassSystem* root = focusEpoch->RootSystem();
    return root ? root->SystemFromID(id) : nullptr;
}

void EpochPortal::SetSystemFromID(long long id)
{
    SetSystemTo(SystemWithID(id));
}

bool EpochPortal::ReadLock()
{
    return subject->ReadLock();
}

bool EpochPortal::WriteLock()
{
    return subject->WriteLock();
}

void EpochPortal::ReadUnlock()
{
    subject->ReadUnlock();
}

void EpochPortal::WriteUnlock()
{
    subject->WriteUnlock();
}

void EpochPortal::AddObserver(Observer* observer)
{
    subject->AddObserver(observer);
}

void EpochPortal::RemoveObserver(Observer* observer)
{
    subject->RemoveObserver(observer);
}

void EpochPortal::TellObservers(long flags) const
{
    subject->TellObservers(flags);
}

bool EpochPortal::CommitChanges()
{
    return subject->CommitChanges();
}

void EpochPortal::Broadcast(bool on)
{
    subject->Broadcast(on);
}

namespace {

// The systems below system, each before its own members.
void Gather(MassSystem* system, std::vector<MassSystem*>* into)
{
    // The starting system is not listed itself, so a call on the root leaves the root out.
    for (long i = 0; i < system->CountChildren(); i++) {
        MassSystem* child = system->ChildAt(i);
        into->push_back(child);
        Gather(child, into);
    }
}

} // namespace

std::vector<MassSystem*> EpochPortal::SystemsInIDOrder() const
{
    std::vector<MassSystem*> systems;
    if (MassSystem* root = focusEpoch->RootSystem())
        Gather(root, &systems);
    // For a root holding 4 and 1, with 2 inside 4, Gather gives 4, 2, 1 and the sort 1, 2, 4.
    // Equal IDs keep their tree order.
    std::stable_sort(systems.begin(), systems.end(), CompareIDs);
    return systems;
}

std::vector<Body*> EpochPortal::BodiesInMassOrder() const
{
    std::vector<MassSystem*> systems;
    if (MassSystem* root = focusEpoch->RootSystem())
        Gather(root, &systems);
    std::vector<Body*> bodies;
    // Composites drop out here, but their members remain because Gather has already listed them
    // separately.
    for (MassSystem* system : systems)
        if (auto* body = dynamic_cast<Body*>(system))
            bodies.push_back(body);
    // Masses 3, NaN and 5 come out as 5, 3, NaN: the comparison puts NaN last, which keeps the
    // ordering strict as sorting requires.
    std::stable_sort(bodies.begin(), bodies.end(), CompareMassSystems);
    return bodies;
}
