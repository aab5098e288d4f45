/*
 * Builds SimApp objects from different resource tables and checks what the application makes of
 * them: labels, body names, units, the template for new simulations, menu archives and the icon. A
 * test either passes its own table, made with the Table helper or left empty, or lets the
 * application use the resources built into the program. Lookups that find nothing are expected to
 * give null or an empty table, not a failure.
 */
#include "unit/interface/WindowFixture.h"

#include "Interface Widgets/AbbrevMenuField.h"
#include "Interface Widgets/BitmapMenuItem.h"
#include "Interface Widgets/UnitMenu.h"
#include "Interface Widgets/UnitMenuItem.h"
#include "app/SimApp.h"
#include "model/AbEpoch.h"
#include "model/Body.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/Bitmap.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A resource table made in the test: 'CSTR' strings keep their terminating zero.
class Table {
public:
    // Returns the table itself so that calls can be chained. The two vectors grow together, and an
    // index means the same string in both.
    Table& Text(int32 id, const char* text)
    {
        texts.emplace_back(text);
        ids.push_back(id);
        return *this;
    }
    // The entries point into the strings held here, so the table must outlive them and get no
    // further Text calls while they are in use. The size is one more than the length, to take in
    // the terminating zero: "Undo" gives 5.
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

// Makes null printable and comparable, since a std::string cannot be built from a null pointer.
std::string Text(const char* text)
{
    return text ? text : "<null>";
}

TEST_F(WindowTest, LabelsAreReadByGroupAndAGapEndsItsGroup)
{
    Table table;
    // The number 1703 is left out. Reading stops at that gap, so 1702 is found and 1704 is not,
    // though it is in the table.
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
    // The free function finds the same labels without being given the application object.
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
    // With 206 names the valid indexes run from 0 to 205; one past the end and -1 both give null.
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
    // With no preferences read in this test, the folder for opening is the one the running program
    // lies in, here the test program's.
    EXPECT_EQ(app.OpenDirectory(), folder);
    EXPECT_NE(folder.Path().find("tests/unit/app"), std::string::npos) << folder.Path();
}

} // namespace

namespace {

TEST_F(WindowTest, TheMenuArchivesRebuildIntoTheApplicationMenuAndTheUnitMenus)
{
    SimApp app;
    // Instantiating returns a new object that the caller owns, hence the unique_ptr. The cast is
    // there because the call takes a pointer to a non-const message.
    std::unique_ptr<BArchivable> object(instantiate_object(const_cast<BMessage*>(app.AppMenuArchive())));
    auto* appItem = dynamic_cast<BitmapMenuItem*>(object.get());
    ASSERT_NE(appItem, nullptr);
    BMenu* menu = appItem->Submenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->CountItems(), 7);
    struct Case {
        int32 index;
        const char* label;
        uint32 what;
        char shortcut;
    };
    // Items 2 and 5 of the seven are not compared. A shortcut of 0 means that the item has none.
    const Case cases[] = {
        { 0, "New Simulation", 'nwsm', 'N' },
        { 1, "Open…", 'open', 'O' },
        { 3, "About Orvane…", B_ABOUT_REQUESTED, 0 },
        { 4, "Re-enable Warning Boxes", 'cdmr', 0 },
        { 6, "Quit Orvane", B_QUIT_REQUESTED, 'Q' },
    };
    for (const Case& c : cases) {
        BMenuItem* item = menu->ItemAt(c.index);
        EXPECT_STREQ(item->Label(), c.label);
        ASSERT_NE(item->Message(), nullptr) << c.label;
        EXPECT_EQ(item->Message()->what, c.what) << c.label;
        EXPECT_EQ(item->Shortcut(), c.shortcut) << c.label;
    }
    // Starts out non-null, so that the null checked below must have been written by FindPointer.
    void* simulation = &app;
    EXPECT_EQ(menu->ItemAt(1)->Message()->FindPointer("Simulation", &simulation), B_OK);
    EXPECT_EQ(simulation, nullptr);
    const uint8* pixels = static_cast<const uint8*>(appItem->Bitmap()->Bits());
    // The icon has one byte for each pixel and 16 for each row, so 8 * 16 + 6 is row 8, column 6,
    // near the middle. Index 0 is the top left corner.
    EXPECT_NE(pixels[0], pixels[8 * 16 + 6]) << "the icon has a disc on its background";

    std::unique_ptr<BArchivable> sim(instantiate_object(const_cast<BMessage*>(app.SimMenuArchive())));
    auto* simItem = dynamic_cast<BMenuItem*>(sim.get());
    ASSERT_TRUE(simItem && simItem->Submenu());
    EXPECT_STREQ(simItem->Label(), "Simulation");
    ASSERT_EQ(simItem->Submenu()->CountItems(), 3);
    EXPECT_EQ(simItem->Submenu()->ItemAt(0)->Message()->what, (uint32)'tgps');
    EXPECT_EQ(simItem->Submenu()->ItemAt(0)->Shortcut(), 'G');

    std::unique_ptr<BArchivable> mass(instantiate_object(const_cast<BMessage*>(app.MassUnitMenuArchive())));
    auto* field = dynamic_cast<AbbreviatedMenuField*>(mass.get());
    ASSERT_NE(field, nullptr);
    auto* units = dynamic_cast<UnitMenu*>(field->Menu());
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->CountItems(), (int32)app.Units().MassUnits().size());
    // Setting the value marks the unit that suits it, and the marked item is then known by its
    // abbreviation.
    units->SetUval(1.32712440e20);
    EXPECT_STREQ(static_cast<UnitMenuItem*>(units->FindMarked())->Abbreviation(), "Ms");
}

// GetIcon returns true when it fails. It refuses a wrong size, a wrong colour space and, with
// empty resources, even a bitmap of the right kind.
TEST_F(WindowTest, OnlyASixteenPixelIconBitmapIsFilled)
{
    SimApp app;
    BBitmap wrongSize(BRect(0, 0, 31, 31), B_CMAP8);
    BBitmap wrongSpace(BRect(0, 0, 15, 15), B_RGB32);
    BBitmap right(BRect(0, 0, 15, 15), B_CMAP8);
    EXPECT_TRUE(app.GetIcon(&wrongSize));
    EXPECT_TRUE(app.GetIcon(&wrongSpace));
    EXPECT_FALSE(app.GetIcon(&right));
    BResources none;
    SimApp bare(&none);
    EXPECT_TRUE(bare.GetIcon(&right));
}

} // namespace
