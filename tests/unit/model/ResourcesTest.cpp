/*
 * Checks the store of typed, numbered resources and the label, name and unit readers that work on
 * it. The fixture's tests read the program's embedded resources and pin their counts, IDs and
 * texts, so a change to that data has to be matched here. The other tests fill small stores by
 * hand to show where a reader stops. A reader is first filled from a store and then asked by ID,
 * index or factor.
 */
#include "platform/storage/Resources.h"
#include "model/BodyNames.h"
#include "model/Labels.h"
#include "model/OriginSystem.h"
#include "model/UnitTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// Resources made in the test, each text given with its ID.
struct TextResources {
    BResources resources;
    TextResources(std::initializer_list<std::pair<int32, const char*>> texts)
    {
        // The length counts the closing zero, so the stored bytes are a complete C string.
        for (const auto& [id, text] : texts)
            resources.AddResource(B_STRING_TYPE, id, text, std::strlen(text) + 1);
    }
};

// The test framework makes a new fixture for each test, so each starts with freshly read labels.
class EmbeddedResources : public testing::Test {
protected:
    EmbeddedResources()
        : resources(embedded_resources())
    {
        labels.AddAllLabels(&resources);
    }
    BResources resources;
    Labels labels;
};

} // namespace

TEST(Resources, LoadsByTypeAndIDAndReplacesAddedOnes)
{
    BResources resources;
    EXPECT_EQ(resources.LoadResource(B_STRING_TYPE, 1, nullptr), nullptr);
    ASSERT_EQ(resources.AddResource('ovrf', 0, "QZ", 2), B_OK);
    ASSERT_EQ(resources.AddResource(B_STRING_TYPE, 0, "", 0), B_OK);
    EXPECT_EQ(resources.AddResource(B_STRING_TYPE, 3, nullptr, 4), B_BAD_VALUE);

    // Starts at a size that no resource here has, so the check below shows that LoadResource wrote
    // it.
    size_t size = 99;
    const void* data = resources.LoadResource('ovrf', 0, &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(std::memcmp(data, "QZ", 2), 0);
    EXPECT_TRUE(resources.HasResource(B_STRING_TYPE, 0)) << "an empty resource is still there";
    // Empty data still gives a pointer that isn't null, which tells it apart from a missing
    // resource.
    EXPECT_NE(resources.LoadResource(B_STRING_TYPE, 0, &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_FALSE(resources.HasResource('ovrf', 1));

    // The type and ID are already taken by two bytes; both the data and the reported size must
    // change.
    resources.AddResource('ovrf', 0, "ABC", 3);
    EXPECT_EQ(std::memcmp(resources.LoadResource('ovrf', 0, &size), "ABC", 3), 0);
    EXPECT_EQ(size, 3u);
}

TEST_F(EmbeddedResources, KeepLabelTextsExactlyWithTheirBlanks)
{
    // Blanks at either end belong to the text, and some texts are nothing but blanks, so trimming
    // anywhere between the data and the label fails here.
    struct Case {
        long id;
        const char* text;
    } cases[] = {
        { 1500, "New Simulation" },
        { 1502, " of " },
        { 1507, "Building controls\u2026" },
        { 1513, " & " },
        { 1515, "  OK  " },
        { 1516, "About Orvane" },
        { 1711, "Redo" },
        { 2114, "Origin" },
        { 2307, "Upon \"Go\"" },
        { 2313, "    " },
        { 2316, " " },
        { 2405, " pixels long." },
        { 3102, "Don't Save" },
        { 3103, "Never ask me again (always use what I select now)." },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(labels.InterfaceLabel(c.id), c.text) << c.id;
    EXPECT_EQ(labels.InterfaceLabel(1517), nullptr);
    EXPECT_EQ(labels.InterfaceLabel(1000), nullptr) << "unit texts are no interface labels";
    EXPECT_EQ(labels.InterfaceLabel(-5), nullptr);
}

TEST_F(EmbeddedResources, HoldEveryLabelGroupWithoutGaps)
{
    // The groups' last IDs: a gap would end a group early and lose the labels after it.
    const long lastOfGroup[] = { 1516, 1607, 1711, 1802, 1903, 2001, 2114, 2207, 2317, 2410, 2503, 2606, 2703, 2807,
        2904, 3002, 3116, 3200 };
    long count = 0;
    for (long last : lastOfGroup) {
        // Integer division drops the last two digits: 1516 / 100 * 100 is 1500, the group's first
        // ID.
        long first = last / 100 * 100;
        for (long id = first; id <= last; id++, count++)
            EXPECT_NE(labels.InterfaceLabel(id), nullptr) << id;
        // The next ID must be absent, so a label added to the end of a group needs its last ID
        // moved here, and the total below raised.
        EXPECT_EQ(labels.InterfaceLabel(last + 1), nullptr) << last + 1;
    }
    EXPECT_EQ(count, 147);
}

TEST_F(EmbeddedResources, AboutTextHasItsLines)
{
    std::string about = labels.InterfaceLabel(3200);
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // a prefix.
    EXPECT_EQ(about.rfind("Orvane\n", 0), 0u);
    // The first line and its newline take 7 characters, so the second line runs from there to the
    // next newline.
    std::string second = about.substr(7, about.find('\n', 7) - 7);
    EXPECT_FALSE(second.empty()) << "an attribution line";
    EXPECT_NE(about.find("\n\nAn N-body gravitational simulator.\n\n"), std::string::npos);
    EXPECT_NE(about.back(), '\n');
}

TEST_F(EmbeddedResources, Hold206DistinctBodyNames)
{
    BodyNames names;
    names.Read(&resources);
    ASSERT_EQ(names.CountNames(), 206);
    std::set<std::string> distinct;
    for (long i = 0; i < names.CountNames(); i++) {
        std::string name = names.BodyName(i);
        // Calling front or back on an empty string is undefined, so an empty name has to stop the
        // test before them.
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_NE(name.front(), ' ') << i;
        EXPECT_NE(name.back(), ' ') << i;
        // The set drops repeats, so a name used twice leaves fewer than 206 entries.
        distinct.insert(name);
    }
    EXPECT_EQ(distinct.size(), 206u);
    EXPECT_EQ(names.BodyName(-1), nullptr);
    EXPECT_EQ(names.BodyName(206), nullptr);
}

TEST_F(EmbeddedResources, HoldTheFourUnitTables)
{
    UnitTables tables;
    tables.Read(&resources);
    // The sizes are asserted, not just expected, because the checks below index into the tables.
    ASSERT_EQ(tables.MassUnits().size(), 5u);
    ASSERT_EQ(tables.DistanceUnits().size(), 6u);
    ASSERT_EQ(tables.SpeedUnits().size(), 6u);
    ASSERT_EQ(tables.TimeUnits().size(), 4u);
    EXPECT_STREQ(tables.MassUnits()[0].name.String(), "Kilograms");
    EXPECT_STREQ(tables.MassUnits()[0].abbreviation.String(), "kg");
    // Compared without a tolerance: the resource's text has to parse to the same double as this
    // literal.
    EXPECT_EQ(tables.MassUnits()[0].factor, 6.672e-11);
    EXPECT_EQ(tables.DistanceUnits()[3].factor, 1.4959787066e11);
    EXPECT_STREQ(tables.SpeedUnits()[3].name.String(), "Astronomical Units/Day");
    EXPECT_EQ(tables.SpeedUnits()[4].factor, 0.277777777777777778);
    EXPECT_STREQ(tables.TimeUnits()[3].abbreviation.String(), "yr");

    // The value needn't equal a factor: 7200 still finds hr. Zero fits no unit and gives X.
    EXPECT_STREQ(tables.TimeUnitAbbrev(31556925.2), "yr");
    EXPECT_STREQ(tables.TimeUnitAbbrev(7200.0), "hr");
    EXPECT_STREQ(tables.TimeUnitAbbrev(0.0), "X");
    EXPECT_STREQ(tables.MassUnitAbbrev(1.3271244e20), "Ms");
    EXPECT_STREQ(tables.DistanceUnitAbbrev(6378137.0), "Re");
    EXPECT_STREQ(tables.SpeedUnitAbbrev(1731456.8363), "AU/dy");
}

TEST_F(EmbeddedResources, NameTheOrigin)
{
    // The origin's name and label 2114 are held separately, so a change to one needs the same
    // change to the other.
    EXPECT_STREQ(ORIGIN_SYSTEM.Name().String(), labels.InterfaceLabel(2114));
    EXPECT_EQ(ORIGIN_SYSTEM.ID(), -2);
    EXPECT_EQ(ORIGIN_SYSTEM.RelativeTo(), -1);
    EXPECT_EQ(ORIGIN_SYSTEM.M(), 0);
    EXPECT_EQ(ORIGIN_SYSTEM.Position(), ThreeVector(0, 0, 0));
    EXPECT_EQ(ORIGIN_SYSTEM.TrailColor(), (rgb_color { 0, 0, 0, 255 }));
}

TEST(Labels, AGapEndsItsGroupAndLaterReadsReplace)
{
    TextResources source { { 1700, "Edit" }, { 1701, "Undo" }, { 1702, "Z" }, { 1704, "D" }, { 1800, "Simulation" } };
    Labels labels;
    labels.AddLabels(&source.resources, 1700);
    EXPECT_STREQ(labels.InterfaceLabel(1702), "Z");
    EXPECT_EQ(labels.InterfaceLabel(1704), nullptr) << "1703 is missing";
    EXPECT_EQ(labels.InterfaceLabel(1800), nullptr) << "another group";

    // This source has no 1701, so the second read ends after replacing 1700 and leaves the earlier
    // Undo in place.
    TextResources replacement { { 1700, "Change" } };
    labels.AddLabels(&replacement.resources, 1700);
    EXPECT_STREQ(labels.InterfaceLabel(1700), "Change");
    EXPECT_STREQ(labels.InterfaceLabel(1701), "Undo");
}

TEST(Labels, ReadTextsUpToTheirFirstZeroByte)
{
    BResources resources;
    // Five bytes take in what follows the inner zero, but no closing one. The next text has no
    // zero within its 4 bytes, so the reader must also stop at the resource's size.
    resources.AddResource(B_STRING_TYPE, 1500, "ab\0cd", 5);
    resources.AddResource(B_STRING_TYPE, 1501, "unterminated", 4);
    Labels labels;
    labels.AddLabels(&resources, 1500);
    EXPECT_STREQ(labels.InterfaceLabel(1500), "ab");
    EXPECT_STREQ(labels.InterfaceLabel(1501), "unte");
}

TEST(BodyNames, StopAtTheFirstMissingIDAndAtTheCap)
{
    // ID 2 is absent, so Lost is never reached and two names count.
    TextResources source { { 0, "Sol" }, { 1, "Vega" }, { 3, "Lost" } };
    BodyNames names;
    names.Read(&source.resources);
    EXPECT_EQ(names.CountNames(), 2);
    EXPECT_STREQ(names.BodyName(1), "Vega");

    BResources many;
    // The IDs run on without a gap past the cap, so only the cap can end this read.
    for (int32 id = 0; id < MAX_BODY_NAMES_COUNT + 5; id++)
        many.AddResource(B_STRING_TYPE, id, "n", 2);
    names.Read(&many);
    EXPECT_EQ(names.CountNames(), MAX_BODY_NAMES_COUNT);
}
