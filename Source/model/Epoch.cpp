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

Epoch::~Epoch()
{
    DestroyChildren();
}

void Epoch::DestroyChildren()
{
    // Taken apart one epoch at a time, each emptied before it goes, rather than by each
    // destroying its own children: a history can be deeper than the stack.
    std::vector<std::unique_ptr<AbEpoch>> doomed = std::move(children);
    children.clear();
    while (!doomed.empty()) {
        std::unique_ptr<AbEpoch> last = std::move(doomed.back());
        doomed.pop_back();
        if (auto* epoch = dynamic_cast<Epoch*>(last.get())) {
            for (auto& child : epoch->children)
                doomed.push_back(std::move(child));
            epoch->children.clear();
        }
    }
}

AbEpoch* Epoch::Copy() const
{
    return new Epoch(*this);
}

BString Epoch::Name() const
{
    // The inheriting ancestors are climbed, not asked in turn: a chain of them can be
    // deeper than the stack.
    const AbEpoch* named = this;
    while (named->NameFromParent() && named->Parent() != nullptr)
        named = named->Parent();
    return named == this ? name : named->Name();
}

void Epoch::SetName(BString newName)
{
    name = newName;
    nameFromParent = false;
    NameChanged();
}

void Epoch::SetNameFromParent(bool fromParent)
{
    if (nameFromParent && !fromParent && parent != nullptr)
        name = parent->Name();
    nameFromParent = fromParent;
    NameChanged();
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
    long long largest = std::max(rootSystem->MaxSystemID(), -1LL);
    // Walked with a stack of its own, as deep as the history.
    std::vector<const AbEpoch*> stack;
    for (const auto& child : children)
        stack.push_back(child.get());
    while (!stack.empty()) {
        const AbEpoch* epoch = stack.back();
        stack.pop_back();
        if (MassSystem* root = epoch->RootSystem())
            largest = std::max(largest, root->MaxSystemID());
        for (long i = 0; i < epoch->CountChildren(); i++)
            stack.push_back(epoch->ChildAt(i));
    }
    return largest;
}

void Epoch::SetCalculatorState(BMessage* state)
{
    // Takes ownership of state and deletes the one held before; null just clears it.
    calculatorState.reset(state);
}
