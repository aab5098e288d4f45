#include "document/DocumentEpochs.h"

#include "document/DocumentFields.h"
#include "document/EpochForest.h"
#include "model/ArchiveFields.h"
#include "model/BodyNames.h"
#include "model/Epoch.h"
#include "model/EpochCursor.h"
#include "model/EpochPortal.h"
#include "model/MassSystem.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace {

// An epoch of the flat older layout: its own ID and the ID of the epoch it was copied
// from, -1 for the top of the tree.
struct EpochLink {
    int32 node;
    int64 epochID;
    int64 copyOf;
};

} // namespace

int32 EpochNumber(AbEpoch* container, AbEpoch* epoch)
{
    EpochCursor cursor(container);
    for (int32 number = -1; cursor.GetEpoch() != nullptr; number++, cursor.Increment()) {
        if (cursor.GetEpoch() == epoch)
            return number;
    }
    return -1;
}

static status_t AddEpoch(BMessage* document, BMessage&& archive, status_t archived)
{
    return archived == B_OK ? document->AddMessage(EPOCHS_FIELD, std::move(archive)) : archived;
}

status_t SetEpochs(BMessage* document, EpochPortal* portal, bool allEpochs)
{
    AbEpoch* focus = portal->FocusEpoch();
    AbEpoch* container = portal->RootEpoch();
    status_t status = B_OK;
    if (allEpochs) {
        for (long i = 0; i < container->CountChildren() && status == B_OK; i++) {
            BMessage archive;
            status_t archived = container->ChildAt(i)->Archive(&archive, true);
            status = AddEpoch(document, std::move(archive), archived);
        }
        if (status == B_OK)
            status = document->AddInt32(CUR_EPOCH_FIELD, std::max(EpochNumber(container, focus), 0));
    } else {
        BMessage archive;
        status_t archived = focus->Archive(&archive, false);
        // Alone in its document the epoch has no parent to take its name from, so the
        // name it shows travels with it.
        if (archived == B_OK && focus->NameFromParent())
            archived = archive.AddString("Epoch Name", focus->Name());
        status = AddEpoch(document, std::move(archive), archived);
    }
    FieldWriter writer(document, status);
    writer.Bool(CUR_EP_WRIT_FIELD, focus->Writeable());
    long long focusID = portal->FocusSystem()->ID();
    if (focusID >= 0)
        writer.Int64(CUR_SYS_FIELD, focusID);
    return writer.Status();
}

// A top-level epoch never takes its name from its parent, the container.
static void AddTopLevel(AbEpoch* container, std::unique_ptr<AbEpoch> epoch)
{
    if (!epoch)
        return;
    epoch->SetName(epoch->Name());
    if (container->AddChild(epoch.get()) == 0)
        epoch.release();
}

static void AddFlatLayout(AbEpoch* container, EpochForest* forest, const std::vector<EpochLink>& links)
{
    std::unordered_map<int64, int32> firstWithID;
    for (const EpochLink& link : links)
        firstWithID.emplace(link.epochID, link.node);
    int32 top = -1;
    for (const EpochLink& link : links) {
        if (link.copyOf == -1) {
            top = link.node;
        } else if (auto parent = firstWithID.find(link.copyOf); parent != firstWithID.end()) {
            forest->Link(link.node, parent->second);
        }
    }
    if (top >= 0) {
        AddTopLevel(container, forest->Take(top));
        return;
    }
    // Without a top every tree that the links leave is shown, in the order of its first
    // item, rather than none.
    for (const EpochLink& link : links) {
        if (!forest->HasParent(link.node))
            AddTopLevel(container, forest->Take(link.node));
    }
}

// nextItem(i, &item) gives the i-th "Epochs" item, false past the last.
template <typename NextItem>
static void ReadEpochTrees(NextItem nextItem, AbEpoch* container, long* largestRoot)
{
    EpochForest forest;
    std::vector<EpochLink> links;
    BMessage item;
    for (int32 i = 0; nextItem(i, &item); i++) {
        int64 epochID = 0;
        bool linked = item.FindInt64(EPOCH_ID_FIELD, &epochID) == B_OK;
        int64 copyOf = FindInt64Or(&item, COPY_OF_FIELD, links.empty() ? -1 : links.back().epochID);
        int32 node = forest.Read(std::move(item));
        if (node < 0)
            break;
        *largestRoot = std::max(*largestRoot, forest.EpochAt(node)->RootSystem()->CountChildren());
        if (linked)
            links.push_back({ node, epochID, copyOf });
        else
            AddTopLevel(container, forest.Take(node));
    }
    if (!links.empty())
        AddFlatLayout(container, &forest, links);
}

static AbEpoch* FocusEpochFor(const BMessage* document, AbEpoch* container)
{
    int32 number = FindInt32Or(document, CUR_EPOCH_FIELD, 0);
    AbEpoch* focus = nullptr;
    if (number >= 0) {
        EpochCursor cursor(container);
        for (int64 step = 0; step <= number && cursor.GetEpoch() != nullptr; step++)
            cursor.Increment();
        focus = cursor.GetEpoch();
    }
    if (focus == nullptr)
        focus = container->ChildAt(0);
    if (focus == nullptr) {
        auto fresh = std::make_unique<Epoch>();
        fresh->SetName(BString());
        container->AddChild(fresh.get());
        focus = fresh.release();
    }
    return focus;
}

// Reads the epochs that nextItem gives, then the focus and the naming from the document.
// The archived bodies are counted before nextItem may move the epochs out.
template <typename NextItem>
static void ReadEpochs(
    const BMessage* document, NextItem nextItem, EpochPortal* portal, BodyNaming* naming, ReadDamage* damage)
{
    portal->SetEpochTo(nullptr);
    AbEpoch* container = portal->RootEpoch();
    container->Prune();
    int64 archived = 0;
    if (damage) {
        *damage = ReadDamage();
        CountArchivedBodies(*document, &archived, &damage->bodiesDefaulted);
    }
    long largestRoot = 0;
    ReadEpochTrees(nextItem, container, &largestRoot);
    RefuseBadBodies(container);
    if (damage)
        damage->bodiesLost = std::max<int64>(0, archived - CountBuiltBodies(container));

    long long largestID = container->MaxSystemID();
    // Should a document use up every ID, new bodies repeat the last, and a system refuses
    // a member whose ID it holds.
    naming->nextBodyID = largestID < std::numeric_limits<int64>::max() ? largestID + 1 : largestID;
    naming->bodyNameIndex = FindInt32Or(document, BODY_NAME_INDEX_FIELD, int32(largestRoot));
    // Every name used has had its colour. An index past the last name starts the names
    // again from the first, so no real document holds more than there are names.
    naming->colors.Reset();
    for (int32 used = std::clamp(naming->bodyNameIndex, 0, int32(MAX_BODY_NAMES_COUNT)); used > 0; used--)
        naming->colors.GetBodyColor();

    AbEpoch* focus = FocusEpochFor(document, container);
    portal->SetEpochTo(focus);
    focus->SetWriteable(FindBoolOr(document, CUR_EP_WRIT_FIELD, true));
    int64 focusID = 0;
    if (document->FindInt64(CUR_SYS_FIELD, &focusID) == B_OK)
        portal->SetSystemFromID(focusID);
    else
        portal->SetSystemTo(focus->RootSystem()->ChildAt(0));
}

void FindEpochs(const BMessage* document, EpochPortal* portal, BodyNaming* naming, ReadDamage* damage)
{
    auto copyItem
        = [document](int32 i, BMessage* item) { return document->FindMessage(EPOCHS_FIELD, i, item) == B_OK; };
    ReadEpochs(document, copyItem, portal, naming, damage);
}

void TakeEpochs(BMessage* document, EpochPortal* portal, BodyNaming* naming, ReadDamage* damage)
{
    auto moveItem = [document](int32 i, BMessage* item) {
        BMessage* held = nullptr;
        if (document->FindMessage(EPOCHS_FIELD, i, &held) != B_OK)
            return false;
        *item = std::move(*held);
        return true;
    };
    ReadEpochs(document, moveItem, portal, naming, damage);
    document->RemoveName(EPOCHS_FIELD);
}
