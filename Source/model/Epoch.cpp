/*
 * Keeps an epoch's own state and answers questions that reach beyond it. The shown name depends on
 * nameFromParent, so Name, SetName and SetNameFromParent have to agree on that flag. ID lookups go
 * to the root system, while the largest ID is gathered over the child epochs too.
 */
#include "model/Epoch.h"

#include "model/CompositeSystem.h"
#include "model/OriginSystem.h"
#include "model/Uval.h"

#include <algorithm>

namespace {

constexpr double MAX_CUTOFF = 0.001;

} // namespace

std::unique_ptr<MassSystem> Epoch::NewRootSystem()
{
    return std::make_unique<CompositeSystem>(
        "Root system", ROOT_SYSTEM_ID, rgb_color { 0, 0, 0, 255 }, rgb_color { 0, 0, 0, 255 }, ORIGIN_SYSTEM_ID);
}

Epoch::Epoch()
    : rootSystem(NewRootSystem())
    , timeUval(TIME_UVAL_PREF)
{
}

// Parent, children, writeable and nameFromParent are left to their defaults in the class. A new
// field has to be listed here, or copies will not carry it.
Epoch::Epoch(const Epoch& other)
    : AbEpoch()
    , rootSystem(other.rootSystem->Copy())
    , calculatorState(other.calculatorState ? new BMessage(*other.calculatorState) : nullptr)
    , name(other.name)
    , circumstance(other.circumstance)
    , time(other.time)
    , timeUval(other.timeUval)
    , cutoff(other.cutoff)
    , order(other.order)
    , comOnGo(other.comOnGo)
{
}

Epoch::~Epoch() = default;

AbEpoch* Epoch::Copy() const
{
    return new Epoch(*this);
}

BString Epoch::Name() const
{
    if (nameFromParent && parent != nullptr)
        return parent->Name();
    return name;
}

void Epoch::SetName(BString newName)
{
    name = newName;
    // Without this, Name would go on giving the parent's name.
    nameFromParent = false;
}

void Epoch::SetNameFromParent(bool fromParent)
{
    // Only the change from true to false takes the parent's name; a second call with false keeps
    // the epoch's own.
    if (nameFromParent && !fromParent && parent != nullptr)
        name = parent->Name();
    nameFromParent = fromParent;
}

void Epoch::SetTimeUval(double uval)
{
    if (valid_uval(uval))
        timeUval = uval;
}

void Epoch::SetCutoff(double newCutoff)
{
    // NaN fails both comparisons, so it leaves the old cutoff just as 0 and 0.001 do.
    if (newCutoff > 0 && newCutoff < MAX_CUTOFF)
        cutoff = newCutoff;
}

MassSystem* Epoch::SystemFromID(long long id) const
{
    if (id == ORIGIN_SYSTEM_ID)
        return origin;
    return rootSystem->SystemFromID(id);
}

long long Epoch::MaxSystemID() const
{
    // With a largest ID of 12 in this root and 15 and 9 in two children, the answer is 15.
    // Ancestors are not searched.
    long long largest = std::max(rootSystem->MaxSystemID(), -1LL);
    for (const auto& child : children)
        largest = std::max(largest, child->MaxSystemID());
    return largest;
}

void Epoch::SetCalculatorState(BMessage* state)
{
    // Takes ownership of state and deletes the one held before; null just clears it.
    calculatorState.reset(state);
}
