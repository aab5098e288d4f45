#include "document/EpochForest.h"

#include "model/ArchiveFields.h"
#include "model/Epoch.h"
#include "platform/kernel/TaskGroup.h"

#include <algorithm>
#include <utility>

static constexpr const char* CHILDREN_FIELD = "Children";
// The systems an epoch's root holds that make building epochs worth another thread.
static constexpr int64 MEMBERS_A_THREAD = 20000;

// How many systems the root of an epoch archive holds, the measure of the work of building it.
static int32 RootMembers(const BMessage& archive)
{
    const BMessage* root = nullptr;
    type_code type = 0;
    int32 members = 0;
    if (archive.FindMessage("Root", 0, &root) == B_OK)
        root->GetInfo("Bodies", &type, &members);
    return members;
}

int32 EpochForest::Read(BMessage item)
{
    // An archive in the order its epoch is listed, with the entry of its parent (-1 for
    // the item's own) and, once built and added, its node.
    struct Entry {
        BMessage archive;
        int32 parent;
        std::unique_ptr<AbEpoch> epoch;
        int32 node = -1;
    };
    struct Pending {
        BMessage archive;
        int32 parent;
    };
    std::vector<Entry> entries;
    std::vector<Pending> pending;
    pending.push_back({ std::move(item), -1 });
    // In rounds of as many epochs as may still be read: the archives in order, their epochs
    // built side by side, then added in order. An epoch that did not build drops its
    // descendants, which were listed and built all the same.
    while (!pending.empty() && nodes.size() < size_t(MAX_DOCUMENT_EPOCHS)) {
        size_t first = entries.size();
        for (size_t room = size_t(MAX_DOCUMENT_EPOCHS) - nodes.size(); room > 0 && !pending.empty(); room--) {
            Pending next = std::move(pending.back());
            pending.pop_back();
            // The children are moved out, not copied: a long chain of epochs would
            // otherwise be copied once for every level above it.
            std::vector<BMessage> children;
            BMessage* child;
            for (int32 i = 0; next.archive.FindMessage(CHILDREN_FIELD, i, &child) == B_OK; i++)
                children.push_back(std::move(*child));
            next.archive.RemoveName(CHILDREN_FIELD);
            int32 entry = int32(entries.size());
            entries.push_back({ std::move(next.archive), next.parent, nullptr });
            // Last in, first out: the children are pushed in reverse so that they are
            // listed in their order.
            for (auto c = children.rbegin(); c != children.rend(); ++c)
                pending.push_back({ std::move(*c), entry });
        }

        TaskGroup builds;
        int64 members = 0;
        for (size_t e = first; e < entries.size(); e++) {
            members += RootMembers(entries[e].archive);
            builds.Add([&entry = entries[e]] {
                // A top-level item is read as an epoch whatever it says it is; a nested
                // one only when it names the class.
                if (entry.parent < 0)
                    entry.epoch = std::make_unique<Epoch>(&entry.archive);
                else
                    entry.epoch = InstantiateAs<AbEpoch>(&entry.archive);
                entry.archive = BMessage();
            });
        }
        // Threads pay only for epochs of many bodies.
        builds.Run(int32(std::clamp<int64>(members / MEMBERS_A_THREAD, 1, TaskGroup::CountUsableCPUs())));

        for (size_t e = first; e < entries.size(); e++) {
            Entry& entry = entries[e];
            int32 parentNode = entry.parent < 0 ? -1 : entries[size_t(entry.parent)].node;
            if (entry.epoch && (entry.parent < 0 || parentNode >= 0))
                entry.node = AddNode(std::move(entry.epoch), parentNode);
            entry.epoch.reset();
        }
    }
    return entries.empty() ? -1 : entries.front().node;
}

int32 EpochForest::AddNode(std::unique_ptr<AbEpoch> epoch, int32 parent)
{
    int32 node = int32(nodes.size());
    nodes.push_back({ std::move(epoch), {}, parent });
    if (parent >= 0)
        nodes[size_t(parent)].children.push_back(node);
    return node;
}

void EpochForest::Link(int32 child, int32 parent)
{
    Node& linked = nodes[size_t(child)];
    if (linked.parent >= 0)
        return;
    linked.parent = parent;
    nodes[size_t(parent)].children.push_back(child);
}

std::unique_ptr<AbEpoch> EpochForest::Take(int32 root)
{
    if (nodes[size_t(root)].parent >= 0 || !nodes[size_t(root)].epoch)
        return nullptr;
    // The tree in pre-order; a node's children are attached before the node is, so no
    // attachment walks up a long line of ancestors.
    std::vector<int32> order;
    std::vector<int32> stack { root };
    while (!stack.empty()) {
        int32 node = stack.back();
        stack.pop_back();
        order.push_back(node);
        const std::vector<int32>& children = nodes[size_t(node)].children;
        for (auto c = children.rbegin(); c != children.rend(); ++c)
            stack.push_back(*c);
    }
    for (auto at = order.rbegin(); at != order.rend(); ++at) {
        Node& node = nodes[size_t(*at)];
        for (int32 c : node.children) {
            if (node.epoch->AddChild(nodes[size_t(c)].epoch.get()) == 0)
                nodes[size_t(c)].epoch.release();
        }
    }
    return std::move(nodes[size_t(root)].epoch);
}
