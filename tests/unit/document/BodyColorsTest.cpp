/*
 * Checks the sequence of body colours: a fixed start that Reset returns to, and a least distance
 * between neighbours. The distance test runs two generators, one through GetBodyColor and one
 * through NextBodyColor, to show that the raw sequence alone would not keep that distance.
 */
#include "document/BodyColors.h"

#include <gtest/gtest.h>

TEST(BodyColors, StartsWithTheSequenceOfANewSimulation)
{
    const rgb_color expected[]
        = { { 22, 255, 225, 255 }, { 255, 51, 30, 255 }, { 49, 134, 255, 255 }, { 255, 56, 251, 255 },
              { 255, 145, 81, 255 }, { 255, 126, 190, 255 }, { 174, 255, 87, 255 }, { 255, 200, 52, 255 } };
    BodyColors colors;
    for (const rgb_color& color : expected)
        EXPECT_EQ(colors.GetBodyColor(), color);
    colors.Reset();
    EXPECT_EQ(colors.GetBodyColor(), expected[0]);
}

TEST(BodyColors, ConsecutiveColoursDifferClearly)
{
    BodyColors colors;
    rgb_color last = colors.GetBodyColor();
    bool closeNeighbours = false;
    BodyColors raw;
    rgb_color previous = raw.NextBodyColor();
    for (int i = 0; i < 2000; i++) {
        rgb_color next = colors.GetBodyColor();
        EXPECT_GE(BodyColors::ColorDistance(last, next), 128);
        EXPECT_EQ(next.alpha, 255);
        last = next;
        rgb_color candidate = raw.NextBodyColor();
        closeNeighbours |= BodyColors::ColorDistance(previous, candidate) < 128;
        previous = candidate;
    }
    EXPECT_TRUE(closeNeighbours) << "the raw sequence has near neighbours for GetBodyColor to skip";
    // The channel differences add up to 10 + 20 + 0 = 30; the alphas, 255 apart, add nothing.
    EXPECT_EQ(BodyColors::ColorDistance({ 10, 20, 30, 0 }, { 20, 0, 30, 255 }), 30);
}
