/*
 * Checks how a calculator's pacing is stored in a document and read back into a calculator. The
 * next name index is only written here, as FindSimInfo gets nothing but the document and the
 * calculator.
 */
#include "DocumentFixtures.h"

#include "document/DocumentSimInfo.h"
#include "engine/TaylorCalculator.h"
#include "platform/app/Looper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class SimInfo : public testing::Test {
protected:
    SimInfo()
        : owner(new BLooper("simulation"))
        , calculator(&simulation.portal, &displays, owner)
    {
    }
    ~SimInfo() override { owner->Quit(); }

    TestSimulation simulation;
    std::vector<CalculatorDisplay*> displays;
    BLooper* owner;
    // Declared last because its constructor takes the portal, the display list and the looper,
    // which must exist by then.
    TaylorCalculator calculator;
};

} // namespace

TEST_F(SimInfo, StoresThePacingAndTheNextNameThenReadsThePacingBack)
{
    calculator.SetSegmentLength(7);
    calculator.SetUpdatesPerSecond(30);
    BMessage document;
    ASSERT_EQ(SetSimInfo(&document, &calculator, 12), B_OK);
    EXPECT_EQ(PacingOf(document), (Pacing { 7, 30.0f, 12 }));

    document.ReplaceInt32(SEGMENT_LENGTH_FIELD, 3);
    document.ReplaceFloat(UPDATES_PER_SEC_FIELD, 4.6f);
    FindSimInfo(&document, &calculator);
    EXPECT_EQ(calculator.SegmentLength(), 3);
    EXPECT_EQ(calculator.UpdatesPerSecond(), 5) << "rounded to the nearest whole number";
}

TEST_F(SimInfo, LeavesWhatADocumentLacksOrCannotMean)
{
    calculator.SetSegmentLength(4);
    calculator.SetUpdatesPerSecond(60);
    FindSimInfo(std::make_unique<BMessage>().get(), &calculator);
    // None of these gives a usable rate: NaN and the infinities cannot be rounded, 3e9 either way
    // is beyond a 32-bit integer, and 0.2 rounds to 0.
    for (float updates : { NAN, INFINITY, -INFINITY, 3e9f, -3e9f, 0.2f }) {
        SCOPED_TRACE(updates);
        BMessage document;
        document.AddFloat(UPDATES_PER_SEC_FIELD, updates);
        FindSimInfo(&document, &calculator);
        EXPECT_EQ(calculator.UpdatesPerSecond(), 60);
    }
    EXPECT_EQ(calculator.SegmentLength(), 4);
}
