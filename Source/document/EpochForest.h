#pragma once

// The epochs of a document while it is read: every epoch is built on its own and the
// trees are put together from the bottom up. Building an epoch from a message that holds
// its descendants keeps a copy of them at every level, which for a long chain of epochs
// takes memory in the square of its length; this way reading takes memory in proportion to
// the document, however deep or however linked the trees are. (The time still grows with
// the depth, since each level hands its children out as copies.)

#include "model/AbEpoch.h"
#include "platform/app/Message.h"

#include <memory>
#include <vector>

// More epochs than any simulation logs; those after them are not read. Adding a child
// takes time in proportion to its siblings, so this also bounds the time one wide epoch
// takes to read.
inline constexpr int32 MAX_DOCUMENT_EPOCHS = 100000;

class EpochForest {
public:
    // Builds the epoch of a top-level item and every epoch nested in its "Children"; a
    // nested item that is not an epoch archive is dropped with what it holds. Returns
    // the item's node, or -1 once MAX_DOCUMENT_EPOCHS epochs have been read.
    int32 Read(BMessage item);
    AbEpoch* EpochAt(int32 node) const { return nodes[size_t(node)].epoch.get(); }
    bool HasParent(int32 node) const { return nodes[size_t(node)].parent >= 0; }

    // Makes child the last child of parent so far. A child is given one parent; links
    // that close a loop leave the epochs of the loop out of every tree.
    void Link(int32 child, int32 parent);

    // The tree of a node without a parent, put together, and no longer the forest's. The
    // forest destroys whatever is not taken.
    std::unique_ptr<AbEpoch> Take(int32 root);

private:
    struct Node {
        std::unique_ptr<AbEpoch> epoch;
        std::vector<int32> children;
        int32 parent = -1;
    };

    int32 AddNode(std::unique_ptr<AbEpoch> epoch, int32 parent);

    std::vector<Node> nodes;
};
