// A damaged document reads what it can, and says how much it left out or filled in.

#include "DocumentFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A document of one epoch whose root holds bodies 0, 1 and 2, the second of them changed.
BMessage DocumentWithSecondBody(const std::function<void(BMessage*)>& damage)
{
    std::unique_ptr<Epoch> epoch(NewEpoch("Genesis", { 0, 1, 2 }));
    BMessage archive = ArchiveOf(*epoch);
    BMessage* root = nullptr;
    BMessage* body = nullptr;
    // The lookups give pointers into the archive, not copies, so what damage does to body is
    // already inside the archive when AddMessage puts it in the document. The damage must
    // therefore come before that call.
    EXPECT_EQ(archive.FindMessage("Root", 0, &root), B_OK);
    EXPECT_EQ(root->FindMessage("Bodies", 1, &body), B_OK);
    damage(body);
    BMessage document;
    document.AddMessage(EPOCHS_FIELD, &archive);
    return document;
}

TEST(ReadDamage, CountsWhatWasLostOrDefaultedAndRefusesValuesNoSimulationHolds)
{
    // The lambdas below capture these two by reference, so the cases may only be run inside this
    // test.
    const double nan = NAN;
    const double inf = INFINITY;
    struct Case {
        const char* what;
        std::function<void(BMessage*)> damage;
        int64 lost;
        int64 defaulted;
        const char* description;
    };
    // A value that is present but impossible costs the whole body, whereas a missing one is filled
    // in and the body stays. No case here gives both counts at once.
    const Case cases[] = {
        { "intact", [](BMessage*) {}, 0, 0, "" },
        { "a flipped byte in the class", [](BMessage* b) { b->ReplaceString("class", "Bodz"); }, 1, 0,
            "1 body could not be read" },
        { "a repeated ID", [](BMessage* b) { b->ReplaceInt64("ID", 2); }, 1, 0, "1 body could not be read" },
        { "a renamed mass",
            [](BMessage* b) {
                // With the field renamed the reader finds no Mass at all, which counts as one
                // defaulted body and none lost.
                b->RemoveName("Mass");
                b->AddDouble("Masz", 1);
            },
            0, 1, "1 body lacked values and took defaults" },
        { "a position that is not a number", [&](BMessage* b) { b->ReplaceDouble("r", 1, nan); }, 1, 0,
            "1 body could not be read" },
        { "an infinite velocity", [&](BMessage* b) { b->ReplaceDouble("v", 2, -inf); }, 1, 0,
            "1 body could not be read" },
        { "an infinite mass", [&](BMessage* b) { b->ReplaceDouble("Mass", inf); }, 1, 0, "1 body could not be read" },
        { "a radius that is not a number", [&](BMessage* b) { b->ReplaceDouble("Radius", nan); }, 1, 0,
            "1 body could not be read" },
        { "a negative radius", [](BMessage* b) { b->ReplaceDouble("Radius", -1); }, 1, 0, "1 body could not be read" },
    };
    for (const Case& c : cases) {
        BMessage document = DocumentWithSecondBody(c.damage);
        TestSimulation simulation;
        // A fresh count for each case, so that one case's losses cannot show up in the next.
        ReadDamage damage;
        simulation.portal.WriteLock();
        FindEpochs(&document, &simulation.portal, &simulation.naming, &damage);
        simulation.portal.WriteUnlock();
        EXPECT_EQ(damage.bodiesLost, c.lost) << c.what;
        EXPECT_EQ(damage.bodiesDefaulted, c.defaulted) << c.what;
        EXPECT_EQ(damage.Describe(), c.description) << c.what;
        // A lost body leaves the root with 3 - 1 = 2 children; a defaulted one still counts, so
        // the root keeps 3.
        EXPECT_EQ(simulation.Focus()->RootSystem()->CountChildren(), 3 - c.lost) << c.what;
    }
}

TEST(ReadDamage, CountsTheBodiesOfChildEpochs)
{
    std::unique_ptr<Epoch> parent(NewEpoch("Parent", { 0, 1 }));
    parent->AddChild(NewEpoch("Child", { 0, 1, 2 }));
    // The true argument stores the child epochs too, under "Children", where the lookups below
    // find them.
    BMessage archive = ArchiveOf(*parent, true);
    BMessage* child = nullptr;
    BMessage* root = nullptr;
    BMessage* body = nullptr;
    ASSERT_EQ(archive.FindMessage("Children", 0, &child), B_OK);
    ASSERT_EQ(child->FindMessage("Root", 0, &root), B_OK);
    ASSERT_EQ(root->FindMessage("Bodies", 0, &body), B_OK);
    body->ReplaceString("class", "Nothing");
    // body can be pointed at another entry because the first change was made in the archive
    // itself.
    root->FindMessage("Bodies", 2, &body);
    body->ReplaceDouble("r", 0, INFINITY);
    BMessage document;
    document.AddMessage(EPOCHS_FIELD, &archive);

    TestSimulation simulation;
    ReadDamage damage;
    simulation.portal.WriteLock();
    FindEpochs(&document, &simulation.portal, &simulation.naming, &damage);
    simulation.portal.WriteUnlock();
    // The child's first and third bodies are lost and its second survives.
    EXPECT_EQ(damage.bodiesLost, 2);
    EXPECT_EQ(damage.Describe(), "2 bodies could not be read");
    // Two is the parent's own untouched count. The child has 3 - 2 = 1 left, so this also shows
    // that the focus is the parent.
    EXPECT_EQ(simulation.Focus()->RootSystem()->CountChildren(), 2);
    EXPECT_EQ(simulation.Tree(), (std::vector<std::string> { "Parent", "-Child" }));
}

} // namespace
