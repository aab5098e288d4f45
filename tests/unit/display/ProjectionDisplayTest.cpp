/*
 * Drives a projection display through messages and checks its title, frame, archive, menus and two
 * request windows. Each test opens a display through the fixture, posts to it, and looks at the
 * result once the window has gone idle or a condition comes true. A request window hands its
 * choice to the display when it quits, so those tests wait for the requester first and the display
 * second. Views, controls and the bitmap belong to window threads and are reached through Locked.
 */
#include "DisplayFixture.h"

#include "Interface Widgets/AxisBox.h"
#include "display/AxisRequester.h"
#include "display/ScaleBox.h"
#include "display/ScaleRequester.h"
#include "display/TrajectoryView.h"
#include "model/ChangeFlags.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/controls/RadioButton.h"
#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuItem.h"

#include "support/Locked.h"
#include "support/SpinUntil.h"

#include <cmath>

namespace {

// NAN equals nothing, not even itself, so if a missing field leaves the value untouched, an
// equality check on it fails.
double DoubleOf(const BMessage& message, const char* name)
{
    double value = NAN;
    message.FindDouble(name, &value);
    return value;
}

// The starting -1 is none of the values the tests expect, so a field that was not found does not
// pass for a stored one.
int32 Int32Of(const BMessage& message, const char* name)
{
    int32 value = -1;
    message.FindInt32(name, &value);
    return value;
}

// Takes the message by value so that callers can pass a temporary, and waits until the window is
// idle, so that the next expectation sees the message's effect.
void Post(BWindow* window, BMessage message)
{
    window->PostMessage(&message);
    InputRobot::WaitIdle(window);
}

TEST_F(DisplayTest, ANewDisplayIsTitledAndPlacedAndStoresItsSettings)
{
    ProjectionDisplay* display = OpenDisplay();
    EXPECT_STREQ(display->Title(), "Projection of Orbit");
    // 0.4 and 0.1 of the 800 × 600 screen, half its size.
    EXPECT_EQ(display->Frame(), BRect(320, 60, 720, 360));
    EXPECT_EQ(display->Type(), PROJECTION_DISPLAY_TYPE);
    // Only the name is given here; the display puts "Projection of" before it. The lambda returns
    // 0 because Locked hands back a result.
    Locked(display, [&] {
        display->SetTitle("Renamed");
        return 0;
    });
    EXPECT_STREQ(display->Title(), "Projection of Renamed");

    BMessage archive;
    ASSERT_EQ(Locked(display, [&] { return display->MiniArchive(&archive); }), B_OK);
    BRect frame;
    EXPECT_EQ(archive.FindRect("Disp frame", &frame), B_OK);
    EXPECT_EQ(frame, display->Frame());
    EXPECT_FALSE(archive.HasPoint("Axis at")) << "a request window never placed has no place";
    EXPECT_EQ(DoubleOf(archive, "Scale"), 1e-9);
    EXPECT_EQ(Int32Of(archive, "Sup axis"), 3);
    EXPECT_EQ(Int32Of(archive, "Ref to"), 3);
    EXPECT_EQ(DoubleOf(archive, "Units"), 1.0);

    // Every number here differs from the new display's, such as 2e-9 against 1e-9 and axis 7
    // against 3, so a field that was not read would show.
    BMessage stored;
    stored.AddRect("Disp frame", BRect(50, 70, 349, 269));
    stored.AddPoint("Scale at", BPoint(200, 210));
    stored.AddDouble("Scale", 2e-9);
    stored.AddInt32("Sup axis", 7);
    stored.AddInt32("Ref to", 5);
    stored.AddDouble("Units", 1000);
    ProjectionDisplay* regenerated = OpenDisplay(&stored);
    EXPECT_EQ(regenerated->Frame(), BRect(50, 70, 349, 269));
    EXPECT_EQ(regenerated->Scale(), 2e-9);
    EXPECT_EQ(regenerated->SupAxis(), 7) << "taken as stored";
    EXPECT_EQ(regenerated->RefTo(), 5);
    EXPECT_EQ(regenerated->Units(), 1000);
    // Along z for an axis that is not 1 or 2, at 2e-9 px/m about the view's origin.
    BPoint origin = Locked(regenerated, [&] { return regenerated->DisplayCenter(); });
    // 1e9 m at 2e-9 px/m is 2 px to the right, and 2e9 m is 4 px up, which is -4 as screen y grows
    // downwards. The z of 5e9 m would add 10 px if it leaked in.
    BPoint p = regenerated->Map(1e9, 2e9, 5e9);
    EXPECT_NEAR(p.x - origin.x, 2, 1e-4);
    EXPECT_NEAR(p.y - origin.y, -4, 1e-4);

    Post(regenerated, BMessage(REQUEST_SCALE));
    ScaleRequester* requester = regenerated->OpenScaleRequester();
    ASSERT_NE(requester, nullptr);
    EXPECT_EQ(requester->Frame().LeftTop(), BPoint(200, 210)) << "where the document kept it";
    EXPECT_EQ(Locked(requester, [&] { return requester->Box()->Uval(); }), ASTRONOMICAL_UNIT)
        << "a document's unit does not preselect the scale window's";
}

TEST_F(DisplayTest, TheMenusCarryTheApplicationsAndTheSimulationsCommands)
{
    ProjectionDisplay* display = OpenDisplay();
    auto* bar = dynamic_cast<BMenuBar*>(display->FindView("Main Menu Bar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->CountItems(), 3) << "application, simulation, Display";
    EXPECT_STREQ(bar->ItemAt(2)->Label(), "Display");
    // The item is found by its command, since its label is the very thing that changes with the
    // simulation's state.
    BMenuItem* go = bar->SubmenuAt(1)->FindItem(SimApp::TOGGLE_GO);
    ASSERT_NE(go, nullptr);
    Post(display, BMessage(SIMULATION_GOING));
    EXPECT_STREQ(Locked(display, [&] { return go->Label(); }), "Pause");
    Post(display, BMessage(SIMULATION_PAUSED));
    EXPECT_STREQ(Locked(display, [&] { return go->Label(); }), "Go");
    // The menus' shortcuts replace the window's own; undo and redo stay the window's.
    EXPECT_FALSE(display->HasShortcut('g', 0));
    EXPECT_FALSE(display->HasShortcut('n', 0));
    EXPECT_TRUE(display->HasShortcut('z', 0));
    EXPECT_TRUE(display->HasShortcut('z', B_SHIFT_KEY));
}

TEST_F(DisplayTest, TheAxisWindowChangesTheAxisAndErasesTheTrails)
{
    ProjectionDisplay* display = OpenDisplay();
    Post(display, BMessage(REQUEST_AXIS));
    AxisRequester* requester = display->OpenAxisRequester();
    ASSERT_NE(requester, nullptr);
    EXPECT_EQ(requester->Frame().LeftTop(), BPoint(40, 40)) << "the first time";
    // The radio button starts at z, the new display's axis. Turning y on changes only the
    // requester; the display learns of it when the window quits.
    Locked(requester, [&] {
        EXPECT_EQ(requester->Box()->Z()->Value(), B_CONTROL_ON);
        requester->Box()->Y()->SetValue(B_CONTROL_ON);
        return 0;
    });
    // A trail to be erased.
    Locked(display, [&] {
        TrajectoryView* view = display->View();
        // The bitmap has a lock of its own, held here together with the window's. The filled
        // square spans 10 to 20 both ways, so it covers the pixel (15, 15) read back below.
        view->Bitmap()->Lock();
        view->SetHighColor(make_color(255, 0, 0));
        view->SVFillRect(BRect(10, 10, 20, 20));
        view->Bitmap()->Unlock();
        return 0;
    });
    // Quitting counts as Use. The requester must go idle first, so that its answer is already on
    // its way when the display is waited for.
    requester->PostMessage(B_QUIT_REQUESTED);
    InputRobot::WaitIdle(requester);
    InputRobot::WaitIdle(display);
    EXPECT_EQ(display->OpenAxisRequester(), nullptr) << "Use closes the window";
    EXPECT_EQ(display->SupAxis(), 2);
    const BBitmap* trails = display->View()->Bitmap();
    // Steps 15 rows down by the bitmap's row length, which may include padding, then 15 pixels
    // across. The mask drops the top byte, which is no part of the colour, so black compares as 0.
    uint32 erased = Locked(display, [&] {
        return reinterpret_cast<const uint32*>(
                   static_cast<const uint8*>(trails->Bits()) + 15 * trails->BytesPerRow())[15]
            & 0xffffff;
    });
    EXPECT_EQ(erased, 0u) << "a new axis erases the trails";

    // Reopened where it was; Cancel closes it and changes nothing.
    Post(display, BMessage(REQUEST_AXIS));
    ASSERT_NE(display->OpenAxisRequester(), nullptr);
    EXPECT_EQ(display->OpenAxisRequester()->Frame().LeftTop(), BPoint(40, 40));
    Post(display, BMessage(CANCEL_AXIS));
    EXPECT_EQ(display->OpenAxisRequester(), nullptr);
    EXPECT_EQ(display->SupAxis(), 2);
    // An axis with no window open is ignored.
    BMessage set(SET_AXIS);
    // Axis 1 differs from the 2 in force, so a message that was heeded would show.
    set.AddInt32("Axis", 1);
    Post(display, set);
    EXPECT_EQ(display->SupAxis(), 2);
}

TEST_F(DisplayTest, TheScaleWindowSetsTheScaleFromAReferenceLength)
{
    ProjectionDisplay* display = OpenDisplay();
    Post(display, BMessage(REQUEST_SCALE));
    ScaleRequester* requester = display->OpenScaleRequester();
    ASSERT_NE(requester, nullptr);
    // A rectangle's width is right minus left, one less than the pixels it covers: a display 400
    // wide has 401 pixels across.
    float width = display->Bounds().Width();
    EXPECT_EQ(Locked(requester, [&] { return requester->RefPixels(); }), width + 1) << "the window's width";
    // The length is pixels divided by scale: 401 px at 1e-9 px/m stand for 4.01e11 m. The
    // tolerance is relative, one part in ten thousand.
    EXPECT_NEAR(
        Locked(requester, [&] { return requester->Box()->Quantity(); }), (width + 1) / 1e-9, (width + 1) / 1e-9 * 1e-4);

    // One pixel is to be 1 km.
    BMessage onePixel(SCALE_REFERENCE);
    // The message's index is one below the constant that the box itself takes.
    onePixel.AddInt32("index", REF_ONE_PIXEL - 1);
    Locked(requester, [&] {
        requester->Box()->SetRefTo(REF_ONE_PIXEL);
        return 0;
    });
    Post(requester, onePixel);
    EXPECT_EQ(Locked(requester, [&] { return requester->RefPixels(); }), 1);
    Locked(requester, [&] {
        // One pixel for 1000 m makes 1 / 1000 = 0.001 px/m, the scale expected once the window has
        // quit.
        requester->Box()->SetQuantity(1000);
        return 0;
    });
    requester->PostMessage(B_QUIT_REQUESTED);
    InputRobot::WaitIdle(requester);
    InputRobot::WaitIdle(display);
    EXPECT_EQ(display->OpenScaleRequester(), nullptr);
    EXPECT_NEAR(display->Scale(), 0.001, 1e-12);
    EXPECT_EQ(display->RefTo(), REF_ONE_PIXEL);

    // Zero, negative and non-finite scales must leave 0.001 in force, and the last value merely
    // repeats it. The answer closes the window, so each round opens it again.
    for (double bad : { 0.0, -1.0, double(NAN), double(INFINITY), 0.001 }) {
        Post(display, BMessage(REQUEST_SCALE));
        BMessage set(SET_SCALE);
        set.AddDouble("Scale", bad);
        Post(display, set);
        EXPECT_EQ(display->OpenScaleRequester(), nullptr) << "the window closes all the same";
        EXPECT_NEAR(display->Scale(), 0.001, 1e-12) << bad;
    }
}

TEST_F(DisplayTest, AResizeRemeasuresTheWindowWidthAtThePulseWithoutANewScale)
{
    ProjectionDisplay* display = OpenDisplay();
    Post(display, BMessage(REQUEST_SCALE));
    ScaleRequester* requester = display->OpenScaleRequester();
    ASSERT_NE(requester, nullptr);
    Locked(display, [&] {
        display->ResizeTo(500, 300);
        return 0;
    });
    // The new width is measured at a pulse and not while the resize is handled, so waiting for an
    // idle window would not be enough. 500 wide gives 501 pixels.
    EXPECT_TRUE(SpinUntil([&] { return Locked(requester, [&] { return requester->RefPixels(); }) == 501; }));
    // The requester is still open and has sent no answer, so the display keeps its scale.
    EXPECT_EQ(display->Scale(), 1e-9);
}

} // namespace
