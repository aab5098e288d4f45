// Golden images of the menus and the number boxes: a number box in two units, a vector
// box, the four unit menus open, abbreviated fields showing "km" at each alignment, and the
// About box.

#include "WidgetsGolden.h"

#include "Interface Widgets/AbbrevMenuField.h"
#include "Interface Widgets/NumberBox.h"
#include "Interface Widgets/NumberTextControl.h"
#include "Interface Widgets/UnitMenu.h"
#include "Interface Widgets/UnitMenuItem.h"
#include "Interface Widgets/VectorBox.h"
#include "app/MessageWindow.h"
#include "platform/app/Message.h"

using namespace golden;

namespace {

// Builds unit menus straight from the program's unit tables, so a change to a table shows in the
// images.
class MenusGolden : public WidgetsGolden {
protected:
    // The unit menu of a table, laid out as it is when open, with the unit marked.
    UnitMenu* OpenMenu(const UnitTable& table, double marked)
    {
        auto* menu = new UnitMenu(UnitMenu::NAME);
        for (const UnitInfo& unit : table)
            menu->AddItem(new UnitMenuItem(unit.name.String(), unit.abbreviation.String(), unit.factor, nullptr));
        // The unit is marked by its factor, which can be found only once the items have been
        // added.
        menu->SetUval(marked);
        return menu;
    }
    // No menu window sizes the menu here, so it is given its preferred size after being put in the
    // scene.
    void PlaceMenu(BView* scene, UnitMenu* menu, float x, float y)
    {
        Place(scene, menu, x, y);
        menu->ResizeToPreferred();
    }
};

TEST_F(MenusGolden, NumberBoxInTwoUnits)
{
    Scene("number_box_two_units", [&](BView* scene) {
        // Both boxes show one mass in different units. The first value divided by itself gives 1,
        // and 1.32712440e20 / 6.672e-11 gives about 1.989e30. The test against 1 puts the larger
        // unit at y = 10 and the smaller at y = 90.
        for (double uval : { 1.32712440e20, 6.672e-11 }) {
            auto* box = Place(scene, new NumberBox("mass", "Mass", "Mass:", app.MassUnitMenuArchive(), nullptr), 10,
                uval > 1 ? 10 : 90);
            box->Menu()->SetUval(uval);
            box->TextControl()->SetNumber(1.32712440e20 / uval);
        }
        // This box gets no menu archive, so only its number is set and no unit is chosen.
        auto* plain = Place(scene, new NumberBox("time", nullptr, "Time:", nullptr, nullptr), 10, 170);
        plain->TextControl()->SetNumber(3.25);
    });
}

TEST_F(MenusGolden, VectorBox)
{
    Scene("vector_box", [&](BView* scene) {
        static const char* const labels[3] = { "Vx:", "Vy:", "Vz:" };
        auto* box
            = Place(scene, new VectorBox("velocity", "Velocity", labels, app.SpeedUnitMenuArchive(), nullptr), 10, 10);
        box->Menu()->SetUval(1000.0);
        // The three numbers differ in form: a plain fraction, a negative below one and a
        // seven-digit value.
        box->TextControl(0)->SetNumber(29.78);
        box->TextControl(1)->SetNumber(-0.5);
        box->TextControl(2)->SetNumber(1234567.0);
    });
}

TEST_F(MenusGolden, UnitMenusOpen)
{
    // Each scene holds two menus side by side, at x = 10 and x = 200, so the first has 190 pixels
    // before it meets the second.
    Scene("unit_menus_mass_distance", [&](BView* scene) {
        PlaceMenu(scene, OpenMenu(app.Units().MassUnits(), 1.32712440e20), 10, 10);
        PlaceMenu(scene, OpenMenu(app.Units().DistanceUnits(), 1000.0), 200, 10);
    });
    Scene("unit_menus_speed_time", [&](BView* scene) {
        PlaceMenu(scene, OpenMenu(app.Units().SpeedUnits(), 1000.0), 10, 10);
        PlaceMenu(scene, OpenMenu(app.Units().TimeUnits(), 31556925.2), 200, 10);
    });
}

TEST_F(MenusGolden, AbbreviatedFieldsShowKilometres)
{
    Scene("abbreviated_fields_km", [&](BView* scene) {
        float y = 10;
        for (alignment bar : { B_ALIGN_LEFT, B_ALIGN_CENTER, B_ALIGN_RIGHT }) {
            // instantiate_object takes a message it may change, so each pass works on a copy and
            // the program's own archive stays as it was. The cast relies on that archive
            // describing an AbbreviatedMenuField.
            BMessage archive(*app.DistanceUnitMenuArchive());
            auto* field = static_cast<AbbreviatedMenuField*>(instantiate_object(&archive));
            field->SetLabel("Radius:");
            // The label is set first, so that the arrangement takes its width into account.
            field->Arrange();
            Place(scene, field, 10, y);
            static_cast<UnitMenu*>(field->Menu())->SetUval(1000.0);
            // Wider than it needs, so that the bar's alignment shows.
            field->ResizeTo(160, field->Bounds().Height());
            field->SetAlignment(B_ALIGN_LEFT, bar);
            y += 40;
        }
    });
}

// The window is opened by the program itself through AboutRequested, so the test has to find it
// through the app and wait for it before capturing.
TEST_F(MenusGolden, AboutBox)
{
    app.AboutRequested();
    MessageWindow* about = app.AboutWindow();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(InputRobot::WaitIdle(about));
    std::vector<uint32> pixels;
    int32 width = 0, height = 0;
    ASSERT_TRUE(server.WindowPixels(about->ServerId(), &pixels, &width, &height));
    Compare("about_box", pixels, width, height);
    // The app is asked to dispose of its window. MessageReceived is called directly, not posted,
    // so the message is handled before the test returns; the pixels have been compared by then.
    BMessage doomed(MessageWindow::DELETE_ME);
    doomed.AddPointer(MessageWindow::DOOMED_FIELD, about);
    app.MessageReceived(&doomed);
}

} // namespace
