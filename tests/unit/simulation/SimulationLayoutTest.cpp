#include "SimulationFixture.h"

#include "Interface Widgets/MyMenuField.h"
#include "Interface Widgets/MyMenuItem.h"
#include "Interface Widgets/MyPopUpMenu.h"
#include "Interface Widgets/TextBox.h"
#include "Interface Widgets/TrailDiscButton.h"
#include "app/AppConstants.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/controls/Box.h"
#include "platform/interface/menus/Menu.h"
#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuItem.h"

#include <cmath>
#include <string>

namespace {

class LayoutTest : public SimulationTest {
protected:
    BRect FrameOf(const char* name)
    {
        simulation->Lock();
        BView* view = simulation->FindView(name);
        BRect frame = view ? view->Frame() : BRect();
        simulation->Unlock();
        EXPECT_NE(view, nullptr) << name;
        return frame;
    }
    BMenu* MenuNamed(const char* label)
    {
        auto* bar = View<BMenuBar>("Main Menu Bar");
        for (int32 i = 0; bar && i < bar->CountItems(); i++)
            if (BMenu* menu = bar->ItemAt(i)->Submenu(); menu && std::string(menu->Name()) == label)
                return menu;
        ADD_FAILURE() << "no menu " << label;
        return nullptr;
    }
};

TEST_F(LayoutTest, TheMenuBarComesFromTheApplicationsArchivesAndAimsAtTheWindow)
{
    OpenTemplate();
    auto* bar = View<BMenuBar>("Main Menu Bar");
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> titles;
    for (int32 i = 1; i < bar->CountItems(); i++)
        titles.push_back(bar->ItemAt(i)->Label());
    EXPECT_EQ(titles, (std::vector<std::string> { "File", "Edit", "Bodies", "Simulation", "New Display" }));
    EXPECT_EQ(bar->Frame().LeftTop(), BPoint(0, 0));

    // The application menu's Open… names this window, so that a document chosen there may
    // replace an untouched new simulation.
    BMenuItem* open = bar->ItemAt(0)->Submenu()->FindItem(SimApp::OPEN_DOCUMENT);
    ASSERT_NE(open, nullptr);
    void* named = nullptr;
    EXPECT_EQ(open->Message()->FindPointer(SIMULATION_NAME, &named), B_OK);
    EXPECT_EQ(named, simulation);

    // The Simulation menu is the archived one: its Go item runs the window and follows the
    // run state.
    BMenu* simulationMenu = MenuNamed("Simulation");
    ASSERT_NE(simulationMenu, nullptr);
    BMenuItem* go = simulationMenu->FindItem(SimApp::TOGGLE_GO);
    ASSERT_NE(go, nullptr);
    EXPECT_NE(dynamic_cast<MyMenuItem*>(go), nullptr);
    EXPECT_EQ(go->Shortcut(), 'G');
    simulation->Lock();
    go->Invoke();
    simulation->Unlock();
    Settle();
    EXPECT_TRUE(simulation->IsRunning());
    EXPECT_STREQ(go->Label(), "Pause");

    // The window's own menus are the program's, their items aimed at the window.
    BMenu* edit = MenuNamed("Edit");
    ASSERT_NE(edit, nullptr);
    BMenuItem* redo = edit->FindItem('redo');
    ASSERT_NE(redo, nullptr);
    EXPECT_NE(dynamic_cast<MyMenuItem*>(redo), nullptr);
    EXPECT_EQ(redo->Target(), static_cast<BHandler*>(simulation));
    uint32 modifiers = 0;
    EXPECT_EQ(redo->Shortcut(&modifiers), 'Z');
    EXPECT_TRUE(modifiers & B_SHIFT_KEY);
}

TEST_F(LayoutTest, TheBodySettingsRowsStackAndShareTheBoxWidth)
{
    OpenTemplate();
    // The body menus are the program's own fields over its own pop-up menus.
    for (const char* name : { "Bodies Menu Field", "Relative-to Menu Field" }) {
        auto* field = View<MyMenuField>(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_TRUE(field->HasMyPopUpMenu()) << name;
    }
    auto* order = View<MyMenuField>("Order Menu Field");
    ASSERT_NE(order, nullptr);
    std::vector<std::string> orders;
    for (int32 i = 0; i < order->Menu()->CountItems(); i++)
        orders.push_back(order->Menu()->ItemAt(i)->Label());
    EXPECT_EQ(orders, (std::vector<std::string> { "2", "3", "4" }));

    BRect box = FrameOf("Body Settings Box");
    BRect global = FrameOf("Global Controls Box");
    EXPECT_EQ(box.Width(), global.Width());
    EXPECT_EQ(box.LeftTop(), BPoint(BOX_BORDER_WIDTH, VERT_SPACE));
    EXPECT_EQ(global.top, box.bottom + VERT_SPACE);

    // Each row lies VERT_SPACE below the one above it, the last one the box's border above
    // its bottom.
    const char* rows[] = { "Bodies Menu Field", "Name Box", "Mass Box", "Radius Box", "Relative-to Menu Field",
        "Position Box", "Velocity Box" };
    float above = -1;
    for (const char* name : rows) {
        BRect row = FrameOf(name);
        EXPECT_EQ(row.left, BOX_BORDER_WIDTH) << name;
        if (above >= 0) {
            EXPECT_EQ(row.top, above + VERT_SPACE) << name;
        }
        above = row.bottom;
    }
    EXPECT_EQ(above + VERT_SPACE + BOX_BORDER_HEIGHT, box.Height());

    // The name and the trail and disc button share the value boxes' width, a fifth of it
    // for the button.
    BRect mass = FrameOf("Mass Box");
    BRect name = FrameOf("Name Box");
    auto* button = View<TrailDiscButton>("Trail/Disc Button");
    ASSERT_NE(button, nullptr);
    simulation->Lock();
    BRect buttonFrame = button->Frame();
    simulation->Unlock();
    EXPECT_EQ(buttonFrame.Width(), std::round(0.2f * mass.Width()));
    EXPECT_EQ(buttonFrame.top, name.top);
    EXPECT_EQ(buttonFrame.left, name.right + HORI_SPACE);
    EXPECT_EQ(buttonFrame.right, mass.right);
    // The menu fields span the box inside its borders.
    EXPECT_EQ(FrameOf("Bodies Menu Field").Width(), box.Width() - 2 * BOX_BORDER_WIDTH);
}

} // namespace
