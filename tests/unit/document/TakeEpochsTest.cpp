/*
 * Reads the same document once through the fixture's Read and once with TakeEpochs, and expects
 * two equal simulations. Documents supplies a nested tree and a flat list, so both layouts go
 * through the comparison. Afterwards the epochs must be gone from the document while an unrelated
 * field is still there.
 */
#include "DocumentFixtures.h"

#include <gtest/gtest.h>

namespace {

// A saved tree with a focus deep in it, and the same epochs in the flat older layout, each
// with a field the application keeps beside the epochs.
std::vector<BMessage> Documents()
{
    TestSimulation saved;
    Epoch* genesis = NewEpoch("Genesis", { 1, 2 });
    saved.container.AddChild(genesis);
    genesis->AddChild(NewEpoch("A", { 1 }));
    Epoch* b = NewEpoch("B", { 3, 4, 5 });
    genesis->AddChild(b);
    saved.container.AddChild(NewEpoch("Later", { 9 }));
    saved.portal.SetEpochTo(b);
    saved.portal.SetSystemFromID(4);
    BMessage tree = saved.Save(true);

    BMessage flat;
    for (int64 id : { 10, 11, 12 }) {
        std::unique_ptr<Epoch> epoch(NewEpoch(("Flat " + std::to_string(id)).c_str(), { id }));
        BMessage item = ArchiveOf(*epoch);
        // The flat items carry their ID beside the archived epoch, and no current epoch is stored.
        item.AddInt64(EPOCH_ID_FIELD, id);
        flat.AddMessage(EPOCHS_FIELD, &item);
    }
    for (BMessage* document : { &tree, &flat })
        document->AddInt32("Disp type", 1);
    return { tree, flat };
}

TEST(TakeEpochs, ReadsAsFindEpochsAndLeavesTheRestOfTheDocument)
{
    // The loop works on a copy, and Read has to come first because TakeEpochs removes the epochs
    // from it.
    for (BMessage document : Documents()) {
        TestSimulation found;
        found.Read(document);
        TestSimulation taken;
        {
            PortalWriteLock hold(&taken.portal);
            TakeEpochs(&document, &taken.portal, &taken.naming);
        }

        // Keeps two empty trees from passing as equal.
        EXPECT_GE(found.Tree().size(), 3u);
        EXPECT_EQ(taken.Tree(), found.Tree());
        EXPECT_EQ(taken.FocusName(), found.FocusName());
        EXPECT_EQ(taken.portal.FocusSystem()->ID(), found.portal.FocusSystem()->ID());
        EXPECT_EQ(taken.naming.nextBodyID, found.naming.nextBodyID);
        EXPECT_EQ(taken.naming.bodyNameIndex, found.naming.bodyNameIndex);
        EXPECT_FALSE(document.HasMessage(EPOCHS_FIELD));
        EXPECT_TRUE(document.HasInt32("Disp type"));
    }
}

} // namespace
