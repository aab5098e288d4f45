/*
 * Builds, copies, archives and edits a group of systems held as owned pointers sorted by ID.
 * Lookups by ID go through one binary search, so each path that fills the list has to leave it
 * sorted and free of repeated IDs. Parent pointers are set and cleared along with membership, and
 * the check against cycles climbs them. Mass, radius, position and velocity are not stored but
 * worked out from the members at each call, so setting a position or velocity means moving the
 * members themselves.
 */
#include "model/CompositeSystem.h"

#include "model/ArchiveFields.h"

#include <algorithm>

ORVANE_REGISTER_ARCHIVABLE(CompositeSystem)

CompositeSystem::CompositeSystem(
    BString name, long long id, rgb_color trailColor, rgb_color discColor, long long relativeTo)
    : DisplayedSystem(name, id, trailColor, false, discColor, false, relativeTo)
{
}

CompositeSystem::CompositeSystem(BMessage* archive)
    : DisplayedSystem(archive)
{
    // How many composites are being read on this thread, this one included.
    static thread_local int nesting = 0;
    // Reading a member may re-enter this constructor for a nested composite, so the count has to
    // drop again on every way out, exceptions included.
    struct Nested {
        Nested() { nesting++; }
        ~Nested() { nesting--; }
    } level;
    std::vector<std::unique_ptr<MassSystem>> read;
    const BMessage* item;
    // The outermost composite runs at nesting 1, so one at nesting 1001 is still built but reads
    // no members.
    for (int32 i = 0; nesting <= MAX_SYSTEM_NESTING && archive->FindMessage("Bodies", i, &item) == B_OK; i++)
        if (std::unique_ptr<MassSystem> system = InstantiateAs<MassSystem>(item))
            read.push_back(std::move(system));
    // Sorting once, rather than inserting one by one, keeps a document with many members
    // in any order quick to read; the stable sort lets the first of a repeated ID win.
    std::stable_sort(
        read.begin(), read.end(), [](const auto& a, const auto& b) { return CompareIDs(a.get(), b.get()); });
    // After the sort, equal IDs are neighbours, so comparing with the last one kept is enough: 5,
    // 3, 5 becomes 3, 5, 5 and the second 5 is destroyed with the vector.
    for (auto& system : read) {
        if (!children.empty() && children.back()->ID() == system->ID())
            continue;
        system->SetParent(this);
        children.push_back(std::move(system));
    }
}

CompositeSystem::CompositeSystem(const CompositeSystem& other)
    : DisplayedSystem(other)
{
    // With the room set aside, no emplace_back has to reallocate while a fresh copy is still a
    // bare pointer.
    children.reserve(other.children.size());
    for (const auto& child : other.children) {
        children.emplace_back(child->Copy());
        children.back()->SetParent(this);
    }
}

CompositeSystem::~CompositeSystem() = default;

CompositeSystem* CompositeSystem::Instantiate(BMessage* archive)
{
    return validate_instantiation(archive, "CompositeSystem") ? new CompositeSystem(archive) : nullptr;
}

status_t CompositeSystem::Archive(BMessage* into, bool deep) const
{
    FieldWriter writer(into, DisplayedSystem::Archive(into, deep));
    for (const auto& child : children) {
        BMessage item;
        status_t status = child->Archive(&item, true);
        if (status < B_OK)
            return status;
        // A member that fails to archive ends the work above, with the earlier members already
        // written to the message.
        writer.Message("Bodies", std::move(item));
    }
    return writer.ClassName("CompositeSystem").Status();
}

MassSystem* CompositeSystem::Copy() const
{
    return new CompositeSystem(*this);
}

MassSystem* CompositeSystem::SystemFromID(long long id)
{
    if (id == ID())
        return this;
    for (const auto& child : children)
        if (MassSystem* found = child->SystemFromID(id))
            return found;
    return nullptr;
}

MassSystem* CompositeSystem::ChildAt(long index) const
{
    return index >= 0 && index < CountChildren() ? children[(size_t)index].get() : nullptr;
}

// Relies on ascending IDs. With members 2, 5 and 9, ID 5 gives 1, 6 gives 2 and 10 gives 3, which
// is past the end, so callers check the range before they compare.
size_t CompositeSystem::LowerBound(long long id) const
{
    auto at = std::lower_bound(
        children.begin(), children.end(), id, [](const auto& child, long long id) { return child->ID() < id; });
    return (size_t)(at - children.begin());
}

// Matches by ID, not by pointer, so a copy of a member finds that member's place.
long CompositeSystem::IndexOfChild(const MassSystem* child) const
{
    if (child == nullptr)
        return -1;
    size_t at = LowerBound(child->ID());
    return at < children.size() && children[at]->ID() == child->ID() ? (long)at : -1;
}

long CompositeSystem::AddChild(MassSystem* child)
{
    if (child == nullptr)
        return -1;
    // Climbing from this composite to the top catches both the composite itself and anything that
    // contains it; either would close a loop of ownership.
    for (const MassSystem* above = this; above != nullptr; above = above->Parent())
        if (above == child)
            return -1;
    size_t at = LowerBound(child->ID());
    if (at < children.size() && children[at]->ID() == child->ID())
        return children[at].get() == child ? 0 : -1;
    // The old parent has to let go before this list takes ownership, or two owners would destroy
    // the child. It also comes before SetParent, since removal clears the parent.
    if (MassSystem* oldParent = child->Parent())
        oldParent->RemoveChild(child);
    children.emplace(children.begin() + (ptrdiff_t)at, child);
    child->SetParent(this);
    return 0;
}

void CompositeSystem::RemoveChild(MassSystem* child)
{
    if (child == nullptr)
        return;
    size_t at = LowerBound(child->ID());
    if (at >= children.size() || children[at].get() != child)
        return;
    // Released first, because erasing a pointer that still owned the child would destroy it before
    // the next use.
    children[at].release();
    children.erase(children.begin() + (ptrdiff_t)at);
    child->SetParent(nullptr);
}

double CompositeSystem::M() const
{
    double total = 0;
    for (const auto& child : children)
        total += child->M();
    return total;
}

double CompositeSystem::Radius() const
{
    double largest = 0;
    for (const auto& child : children)
        largest = std::max(largest, child->Radius());
    return largest;
}

// Each member is weighted by its share of the mass: masses 1 and 3 at x = 0 and 4 give 0.25 * 3 *
// 4 = 3, while two massless members there give 2. Without members the inverse is infinite but goes
// unused, as the loop does not run.
ThreeVector CompositeSystem::CentreOfMass(ThreeVector (MassSystem::*quantity)() const) const
{
    double total = M();
    // Without mass to weigh by, every member counts alike, as when two massless bodies merge.
    bool massless = total == 0;
    double inverse = 1 / (massless ? (double)children.size() : total);
    ThreeVector sum(0, 0, 0);
    for (const auto& child : children)
        sum += (inverse * (massless ? 1.0 : child->M())) * (child.get()->*quantity)();
    return sum;
}

ThreeVector CompositeSystem::Position() const
{
    return CentreOfMass(&MassSystem::Position);
}

ThreeVector CompositeSystem::Velocity() const
{
    return CentreOfMass(&MassSystem::Velocity);
}

void CompositeSystem::Shift(
    ThreeVector (MassSystem::*quantity)() const, void (MassSystem::*set)(ThreeVector), ThreeVector to)
{
    // Taken once before the loop, since the centre moves with each member set. From a centre of 3
    // to 10 the shift is 7, so members at 0 and 4 go to 7 and 11.
    ThreeVector shift = to - (this->*quantity)();
    for (const auto& child : children)
        (child.get()->*set)((child.get()->*quantity)() + shift);
}

void CompositeSystem::SetPosition(ThreeVector position)
{
    Shift(&MassSystem::Position, &MassSystem::SetPosition, position);
}

void CompositeSystem::SetVelocity(ThreeVector velocity)
{
    Shift(&MassSystem::Velocity, &MassSystem::SetVelocity, velocity);
}
