#include "unit/interface/WindowFixture.h"

#include "app/SimApp.h"
#include "model/AbEpoch.h"
#include "model/Body.h"

#include <string>
#include <vector>

namespace {

// A resource table made in the test: 'CSTR' strings keep their terminating zero.
class Table {
public:
    Table& Text(int32 id, const char* text)
    {
        texts.emplace_back(text);
        ids.push_back(id);
        return *this;
    }
    std::vector<resource_entry> Entries() const
    {
        std::vector<resource_entry> entries;
        for (size_t i = 0; i < texts.size(); i++)
            entries.push_back({ 'CSTR', ids[i], texts[i].c_str(), texts[i].size() + 1 });
        return entries;
    }

private:
    std::vector<std::string> texts;
    std::vector<int32> ids;
};

std::string Text(const char* text)
{
    return text ? text : "<null>";
}

TEST_F(WindowTest, LabelsAreReadByGroupAndAGapEndsItsGroup)
{
    Table table;
    table.Text(1700, "Edit").Text(1701, "Undo").Text(1702, "Z").Text(1704, "D");
    table.Text(2114, "Origin").Text(1800, "Simulation");
    auto entries = table.Entries();
    BResources resources(entries);
    SimApp app(&resources);
    EXPECT_EQ(Text(app.InterfaceLabel(1702)), "Z");
    EXPECT_EQ(Text(app.InterfaceLabel(1704)), "<null>");
    EXPECT_EQ(Text(app.InterfaceLabel(1800)), "Simulation");
    EXPECT_EQ(Text(app.InterfaceLabel(9999)), "<null>");
    // Every group starts at a hundred: 2114 belongs to the group from 2100, which is empty.
    EXPECT_EQ(Text(app.InterfaceLabel(2114)), "<null>");
    EXPECT_EQ(Text(interface_label(1701)), "Undo");
}

TEST_F(WindowTest, TheBuiltInResourcesGiveLabelsNamesUnitsAndTheTemplate)
{
    SimApp app;
    EXPECT_EQ(Text(app.InterfaceLabel(2313)), "    ");
    EXPECT_EQ(Text(app.InterfaceLabel(2307)), "Upon \"Go\"");
    EXPECT_EQ(Text(app.InterfaceLabel(1515)), "  OK  ");
    std::string about = Text(app.InterfaceLabel(3200));
    EXPECT_NE(about.find("\n\nAn N-body gravitational simulator.\n\n"), std::string::npos) << about;
    EXPECT_EQ(app.CountBodyNames(), 206);
    EXPECT_NE(app.BodyName(205), nullptr);
    EXPECT_EQ(app.BodyName(206), nullptr);
    EXPECT_EQ(app.BodyName(-1), nullptr);
    ASSERT_FALSE(app.Units().MassUnits().empty());
    EXPECT_STREQ(app.Units().MassUnits().front().name.String(), "Kilograms");
    EXPECT_DOUBLE_EQ(app.Units().MassUnits().front().factor, 6.672e-11);
    EXPECT_FALSE(app.NewSimTemplate().IsEmpty());
    EXPECT_EQ(AbEpoch::origin->Name(), "Origin");
}

TEST_F(WindowTest, WithoutResourcesEveryTableIsEmptyAndTheOpenFolderIsTheProgramsOwn)
{
    BResources none;
    SimApp app(&none);
    EXPECT_EQ(app.InterfaceLabel(1500), nullptr);
    EXPECT_EQ(app.BodyName(0), nullptr);
    EXPECT_TRUE(app.Units().DistanceUnits().empty());
    EXPECT_TRUE(app.NewSimTemplate().IsEmpty());
    entry_ref folder;
    ASSERT_EQ(SimApp::GetAppDir(&folder), B_OK);
    EXPECT_EQ(app.OpenDirectory(), folder);
    EXPECT_NE(folder.Path().find("tests/unit/app"), std::string::npos) << folder.Path();
}

} // namespace
