/*
 * Checks how unit tables are read from text resources and how a value is matched to a unit's
 * abbreviation. The reading tests lay out units by ID with AddUnit, sometimes leaving one
 * incomplete, and look at where the table ends and what its factors became. The matching tests
 * skip the resources and build their tables directly.
 */
#include "model/UnitTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

void AddText(BResources* resources, long id, const char* text)
{
    resources->AddResource(B_STRING_TYPE, (int32)id, text, std::strlen(text) + 1);
}

// Unit k takes three IDs in a row: with first at 1100, unit 2 has its name at 1106, abbreviation
// at 1107 and factor at 1108.
void AddUnit(BResources* resources, long first, long k, const char* name, const char* abbrev, const char* factor)
{
    AddText(resources, first + 3 * k, name);
    AddText(resources, first + 3 * k + 1, abbrev);
    AddText(resources, first + 3 * k + 2, factor);
}

// One text serves as both name and abbreviation, since the tests using this look only at the
// abbreviation.
UnitTable Table(std::initializer_list<std::pair<double, const char*>> units)
{
    UnitTable table;
    for (const auto& [factor, abbrev] : units)
        table.push_back({ factor, abbrev, abbrev });
    return table;
}

} // namespace

TEST(ReadUnitTable, UnreadableOrNonPositiveFactorsBecomeOne)
{
    BResources resources;
    // A number at the start is enough, so 7x reads as 7, and leading blanks and a plus sign are
    // accepted. 1e999 is too large for a double and ends up as 1, like the text that is no number.
    const char* factors[] = { "2.5", "abc", "0", "-4", "inf", "nan", "  +3e2", "1e999", "7x" };
    long k = 0;
    for (const char* factor : factors) {
        AddUnit(&resources, 1100, k, ("unit " + std::to_string(k)).c_str(), "u", factor);
        k++;
    }
    UnitTable table;
    ReadUnitTable(&resources, 1100, &table);
    ASSERT_EQ(table.size(), std::size(factors));
    const double expected[] = { 2.5, 1, 1, 1, 1, 1, 300, 1, 7 };
    for (size_t i = 0; i < table.size(); i++)
        EXPECT_EQ(table[i].factor, expected[i]) << factors[i];
    EXPECT_STREQ(table[1].name.String(), "unit 1");
}

TEST(ReadUnitTable, AUnitMissingALabelEndsTheTable)
{
    BResources resources;
    AddUnit(&resources, 1000, 0, "Kilograms", "kg", "6.672e-11");
    AddUnit(&resources, 1000, 1, "Grams", "g", "6.672e-14");
    // No factor follows at 1008, so the table ends before this unit, and the complete one at 1009
    // to 1011 is lost too.
    AddText(&resources, 1006, "Tonnes");
    AddText(&resources, 1007, "t");
    AddUnit(&resources, 1000, 3, "Later", "l", "5");
    UnitTable table;
    ReadUnitTable(&resources, 1000, &table);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_STREQ(table[1].abbreviation.String(), "g");
    EXPECT_EQ(table[1].factor, 6.672e-14);
}

TEST(ReadUnitTable, ReadsAtMost33Units)
{
    BResources resources;
    // No unit is incomplete, so only the cap can end the table; 33 units fill the IDs 1300 to
    // 1398.
    for (long k = 0; k < 40; k++)
        AddUnit(&resources, 1300, k, "n", "a", "2");
    UnitTable table;
    ReadUnitTable(&resources, 1300, &table);
    EXPECT_EQ((long)table.size(), MAX_UNITS_PER_TABLE);
}

TEST(UnitAbbrev, NamesTheUnitClosestByRatio)
{
    UnitTable time = Table({ { 1.0, "s" }, { 3600.0, "hr" }, { 86400.0, "dy" }, { 3.15569252e7, "yr" } });
    // 7200 is twice 3600 but a twelfth of 86400, so hr is closest. Values beyond either end take
    // the unit at that end, while zero and NaN match none.
    struct Case {
        double uval;
        const char* abbrev;
    } cases[] = {
        { 31556925.2, "yr" },
        { 7200.0, "hr" },
        { 1e-9, "s" },
        { 1e30, "yr" },
        { 0.0, "X" },
        { NAN, "X" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(UnitAbbrev(c.uval, time), c.abbrev) << c.uval;
    EXPECT_STREQ(UnitAbbrev(5, UnitTable()), "X");
}

TEST(UnitAbbrev, ATieKeepsTheEarlierUnit)
{
    // 20 is twice 10 and half of 40.
    EXPECT_STREQ(UnitAbbrev(20, Table({ { 10, "a" }, { 40, "b" } })), "a");
    // By difference 10 would be closer to 20 in either order, so getting b shows that the ratio
    // counts and that position settles the tie.
    EXPECT_STREQ(UnitAbbrev(20, Table({ { 40, "b" }, { 10, "a" } })), "b");
    EXPECT_STREQ(UnitAbbrev(20, Table({ { 20, "first" }, { 20, "second" } })), "first");
}
