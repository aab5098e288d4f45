#include "DocumentFixtures.h"
#include "support/SmallStack.h"
#include "support/TempFolder.h"

#include "document/DocumentFile.h"

#include <gtest/gtest.h>

namespace {

// A session of `runs` Go presses: each run branched a child of the epoch paused at, so
// the history is one chain. Each epoch has its own name and time, and the focus is the
// last. Saved as the program saves and read back as it opens a document.
void SaveAndOpenAChainOf(int runs)
{
    TempFolder folder;
    std::string path = folder / "long.orvane";
    {
        TestSimulation saved;
        AbEpoch* bottom = NewEpoch("Run 0", { 1 });
        bottom->SetTime(0);
        AbEpoch* top = bottom;
        for (int i = 1; i < runs; i++) {
            Epoch* above = NewEpoch(("Run " + std::to_string(i)).c_str(), { 1 });
            above->SetTime(i);
            above->AddChild(top);
            top = above;
        }
        saved.container.AddChild(top);
        saved.portal.SetEpochTo(bottom);
        BMessage document = saved.Save(true);
        ASSERT_EQ(saved.status, B_OK);
        ASSERT_EQ(WriteDocumentFile(path.c_str(), document), B_OK);
    }

    BMessage document;
    ASSERT_EQ(ReadDocumentFile(path.c_str(), &document), B_OK) << runs << " epochs";
    TestSimulation opened;
    {
        PortalWriteLock hold(&opened.portal);
        TakeEpochs(&document, &opened.portal, &opened.naming);
    }
    ASSERT_EQ(opened.container.CountChildren(), 1);
    int seen = 0;
    AbEpoch* last = nullptr;
    // The chain was built from the bottom: the top-level epoch ran last.
    for (AbEpoch* e = opened.container.ChildAt(0); e != nullptr; e = e->ChildAt(0), seen++) {
        int run = runs - 1 - seen;
        ASSERT_STREQ(e->Name().String(), ("Run " + std::to_string(run)).c_str());
        ASSERT_EQ(e->Time(), run);
        ASSERT_EQ(e->RootSystem()->CountChildren(), 1);
        ASSERT_LE(e->CountChildren(), 1);
        last = e;
    }
    EXPECT_EQ(seen, runs);
    EXPECT_EQ(opened.Focus(), last);
}

TEST(LongHistory, AThousandAndMoreRunsSaveAndOpen)
{
    OnASmallStack([] {
        SaveAndOpenAChainOf(1500);
        SaveAndOpenAChainOf(20000);
    });
}

} // namespace
