#include "model/Epoch.h"

#include <atomic>
#include <limits>

namespace {

// One counter for every tree: stamps are compared only within a tree, and a reader's
// stamp is the counter's value when it read.
std::atomic<uint64> lastStamp { 0 };
// The greatest stamp any reader has taken. A change need not stamp an ancestor already
// stamped above it: that ancestor and its own were stamped after every reading so far.
std::atomic<uint64> lastRead { 0 };

constexpr uint64 ALWAYS_CHANGED = std::numeric_limits<uint64>::max();

} // namespace

uint64 Epoch::NewStamp()
{
    return ++lastStamp;
}

void Epoch::Changed(uint64 Epoch::*what)
{
    uint64 stamp = NewStamp();
    this->*what = stamp;
    treeStamp = stamp;
    uint64 read = lastRead.load();
    for (AbEpoch* above = parent; above != nullptr; above = above->Parent()) {
        auto* epoch = dynamic_cast<Epoch*>(above);
        if (epoch == nullptr || epoch->treeStamp > read)
            break;
        epoch->treeStamp = stamp;
    }
}

uint64 Epoch::ReadStamp()
{
    uint64 now = lastStamp.load();
    uint64 read = lastRead.load();
    while (read < now && !lastRead.compare_exchange_weak(read, now)) { }
    return now;
}

uint64 Epoch::ChildrenStampOf(const AbEpoch* epoch)
{
    auto* real = dynamic_cast<const Epoch*>(epoch);
    return real ? real->childrenStamp : ALWAYS_CHANGED;
}

uint64 Epoch::NameStampOf(const AbEpoch* epoch)
{
    auto* real = dynamic_cast<const Epoch*>(epoch);
    return real ? real->nameStamp : ALWAYS_CHANGED;
}

uint64 Epoch::TreeStampOf(const AbEpoch* epoch)
{
    auto* real = dynamic_cast<const Epoch*>(epoch);
    return real ? real->treeStamp : ALWAYS_CHANGED;
}

uint64 Epoch::SerialOf(const AbEpoch* epoch)
{
    auto* real = dynamic_cast<const Epoch*>(epoch);
    return real ? real->serial : 0;
}
