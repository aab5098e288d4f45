#include "model/Epoch.h"

#include "model/ArchiveFields.h"
#include "model/MassSystem.h"
#include "model/Uval.h"
#include "platform/kernel/TaskGroup.h"

#include <algorithm>
#include <unordered_map>

ORVANE_REGISTER_ARCHIVABLE(Epoch)

static constexpr const char* CHILDREN_FIELD = "Children";

Epoch::Epoch(BMessage* archive)
    : Epoch(archive, OwnFieldsOnly {})
{
    ReadDescendants(archive);
}

Epoch::Epoch(BMessage* archive, OwnFieldsOnly)
    : AbEpoch(archive)
    , circumstance(FindInt32Or(archive, "Reason", 8))
    , time(FindDoubleOr(archive, "Time", 0))
    , timeUval(FindDoubleOr(archive, "T Uval", TIME_UVAL_PREF))
    , cutoff(FindDoubleOr(archive, "Cutoff", 1e-11))
    , order(FindInt32Or(archive, "Order", 4))
    , comOnGo(FindBoolOr(archive, "COM on Go", true))
    , writeable(FindBoolOr(archive, "Writ", false))
{
    BString storedName;
    if (archive->FindString("Epoch Name", &storedName) == B_OK)
        SetName(storedName);
    // Read after the name, so that a stored true flag wins over SetName.
    nameFromParent = FindBoolOr(archive, "N Inh", true);
    ReadRootSystem(archive);
    BMessage state;
    if (archive->FindMessage("Calc", &state) == B_OK) {
        state.what = ARCHIVE_CODE;
        calculatorState = std::make_unique<BMessage>(std::move(state));
    }
}

void Epoch::ReadRootSystem(BMessage* archive)
{
    const BMessage* item;
    if (archive->FindMessage("Root", 0, &item) == B_OK) {
        rootSystem = InstantiateAs<MassSystem>(item);
    } else {
        // An older layout keeps the top-level systems in the epoch's own "Bodies".
        rootSystem = NewRootSystem();
        for (int32 i = 0; archive->FindMessage("Bodies", i, &item) == B_OK; i++) {
            std::unique_ptr<MassSystem> system = InstantiateAs<MassSystem>(item);
            // The root owns the system only once AddChild has accepted it. A refused one stays
            // with the unique_ptr and is deleted at the end of the pass.
            if (system && rootSystem->AddChild(system.get()) >= B_OK)
                system.release();
        }
    }
    // Reached with null when "Root" was present but could not be instantiated. The other methods
    // use rootSystem without a null check, so it has to be filled here.
    if (!rootSystem)
        rootSystem = NewRootSystem();
}

// Built level by level with a stack of its own rather than by each epoch building its own
// children: a history can be deeper than the thread's stack.
void Epoch::ReadDescendants(BMessage* archive)
{
    std::vector<std::pair<const BMessage*, Epoch*>> pending { { archive, this } };
    while (!pending.empty()) {
        auto [from, into] = pending.back();
        pending.pop_back();
        size_t firstPushed = pending.size();
        const BMessage* item;
        for (int32 i = 0; from->FindMessage(CHILDREN_FIELD, i, &item) == B_OK; i++) {
            auto* itemArchive = const_cast<BMessage*>(item);
            std::unique_ptr<AbEpoch> child;
            if (validate_instantiation(itemArchive, "Epoch")) {
                auto* epoch = new Epoch(itemArchive, OwnFieldsOnly {});
                child.reset(epoch);
                pending.push_back({ item, epoch });
            } else {
                child = InstantiateAs<AbEpoch>(item);
            }
            if (child) {
                child->SetParent(into);
                into->children.push_back(std::move(child));
            }
        }
        // Last in, first out: this level's children are built in their order.
        std::reverse(pending.begin() + (ptrdiff_t)firstPushed, pending.end());
    }
}

Epoch* Epoch::Instantiate(BMessage* archive)
{
    return validate_instantiation(archive, "Epoch") ? new Epoch(archive) : nullptr;
}

// Writes the fields before the children's, through "Root", whose archive is made apart.
status_t Epoch::ArchiveHead(BMessage* into, bool deep, ArchivedRoot&& root) const
{
    FieldWriter writer(into, AbEpoch::Archive(into, deep));
    if (!nameFromParent)
        writer.String("Epoch Name", name);
    writer.Double("Time", time)
        .Double("T Uval", timeUval)
        .Int32("Reason", (int32)circumstance)
        .Double("Cutoff", cutoff)
        .Int32("Order", (int32)order)
        .Bool("COM on Go", comOnGo)
        .Bool("Writ", writeable)
        .Bool("N Inh", nameFromParent);
    status_t status = writer.Status() >= B_OK ? root.status : writer.Status();
    if (status < B_OK)
        return status;
    return writer.Message("Root", std::move(root.archive)).Status();
}

// Writes the fields after the children's.
status_t Epoch::ArchiveTail(BMessage* into) const
{
    FieldWriter writer(into, B_OK);
    if (calculatorState)
        writer.Message("Calc", *calculatorState);
    return writer.ClassName("Epoch").Status();
}

// The root systems hold nearly all of a history's archive and depend on nothing else, so
// they are archived side by side, each on whichever thread takes it, before the epochs
// are put together in order.
std::vector<Epoch::ArchivedRoot> Epoch::ArchiveRoots(const std::vector<const Epoch*>& epochs)
{
    std::vector<ArchivedRoot> roots(epochs.size());
    TaskGroup group;
    for (size_t i = 0; i < epochs.size(); i++)
        group.Add(
            [&root = roots[i], epoch = epochs[i]] { root.status = epoch->rootSystem->Archive(&root.archive, true); });
    group.Run(std::min(TaskGroup::CountUsableCPUs(), int32(epochs.size())));
    return roots;
}

status_t Epoch::Archive(BMessage* into, bool deep) const
{
    // This epoch and, when deep, every epoch below it.
    std::vector<const Epoch*> epochs { this };
    for (size_t i = 0; deep && i < epochs.size(); i++)
        for (const auto& child : epochs[i]->children)
            if (auto* epoch = dynamic_cast<const Epoch*>(child.get()))
                epochs.push_back(epoch);
    std::vector<ArchivedRoot> roots = ArchiveRoots(epochs);
    std::unordered_map<const Epoch*, size_t> rootOf;
    for (size_t i = 0; i < epochs.size(); i++)
        rootOf.emplace(epochs[i], i);
    auto head = [&](const Epoch* epoch, BMessage* archive) {
        return epoch->ArchiveHead(archive, deep, std::move(roots[rootOf.at(epoch)]));
    };

    status_t status = head(this, into);
    if (status < B_OK || !deep || children.empty())
        return status < B_OK ? status : ArchiveTail(into);
    // The descendants are archived with a stack of their own, as deep as the history: each
    // epoch's archive is finished once its last child's is, and then moved into its parent's.
    struct Open {
        const Epoch* epoch;
        BMessage archive;
        size_t nextChild = 0;
    };
    std::vector<Open> open;
    open.push_back({ this, std::move(*into) });
    while (status >= B_OK) {
        Open& top = open.back();
        if (top.nextChild < top.epoch->children.size()) {
            const AbEpoch* child = top.epoch->children[top.nextChild++].get();
            BMessage archive;
            if (auto* epoch = dynamic_cast<const Epoch*>(child)) {
                if ((status = head(epoch, &archive)) >= B_OK)
                    open.push_back({ epoch, std::move(archive) });
            } else if ((status = child->Archive(&archive, true)) >= B_OK) {
                status = top.archive.AddMessage(CHILDREN_FIELD, std::move(archive));
            }
            continue;
        }
        if ((status = top.epoch->ArchiveTail(&top.archive)) < B_OK || open.size() == 1)
            break;
        BMessage finished = std::move(top.archive);
        open.pop_back();
        status = open.back().archive.AddMessage(CHILDREN_FIELD, std::move(finished));
    }
    *into = std::move(open.front().archive);
    return status;
}
