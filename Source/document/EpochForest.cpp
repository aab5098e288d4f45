#include "document/EpochForest.h"

#include "model/ArchiveFields.h"
#include "model/Epoch.h"

#include <utility>

static constexpr const char* CHILDREN_FIELD = "Children";

int32 EpochForest::Read(BMessage item)
{
    struct Pending {
        BMessage archive;
        int32 parent;
    };
    if (nodes.size() >= size_t(MAX_DOCUMENT_EPOCHS))
        return -1;
    std::vector<Pending> pending;
    pending.push_back({ std::move(item), -1 });
    int32 top = -1;
    while (!pending.empty() && nodes.size() < size_t(MAX_DOCUMENT_EPOCHS)) {
        Pending next = std::move(pending.back());
        pending.pop_back();
        // The children are moved out, not copied: a long chain of epochs would otherwise be
        // copied once for every level above it.
        std::vector<BMessage> children;
        BMessage* child;
        for (int32 i = 0; next.archive.FindMessage(CHILDREN_FIELD, i, &child) == B_OK; i++)
            children.push_back(std::move(*child));
        next.archive.RemoveName(CHILDREN_FIELD);

        // A top-level item is read as an epoch whatever it says it is; a nested one only
        // when it names the class.
        std::unique_ptr<AbEpoch> epoch
            = next.parent < 0 ? std::make_unique<Epoch>(&next.archive) : InstantiateAs<AbEpoch>(&next.archive);
        if (!epoch)
            continue;
        int32 node = AddNode(std::move(epoch), next.parent);
        if (next.parent < 0)
            top = node;
        // Last in, first out: the children are pushed in reverse so that they are built,
        // and so listed, in their order.
        for (auto c = children.rbegin(); c != children.rend(); ++c)
            pending.push_back({ std::move(*c), node });
    }
    return top;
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
