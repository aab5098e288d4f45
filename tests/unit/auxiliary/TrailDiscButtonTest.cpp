/*
 * Checks the small picture of a trail and a disc, and the button that carries it. The picture is
 * tested without a window: a radius is set first, then the curves are computed for a view size and
 * read back. The button is tested in an open window, with a recorder as the target of its
 * messages.
 */
#include "../lists/Recorder.h"
#include "unit/interface/WindowFixture.h"

#include "Interface Widgets/TrailDiscButton.h"
#include "Interface Widgets/TrailDiscView.h"

namespace {

constexpr double EARTH_RADIUS = 6378137;

TEST(TrailDiscPicture, AFortyByTwentyViewOfAnEarthSizedBody)
{
    TrailDiscView view;
    view.SetRadius(EARTH_RADIUS);
    view.ComputeCurves(40, 20);
    const TrailDiscView::Arc& up = view.FirstArc();
    EXPECT_EQ(up.center, BPoint(20, 40));
    EXPECT_EQ((BPoint { up.xRadius, up.yRadius }), BPoint(24, 35));
    EXPECT_EQ(up.start, 90);
    EXPECT_EQ(up.span, 42);
    const TrailDiscView::Arc& down = view.SecondArc();
    EXPECT_EQ(down.center, BPoint(20, 18));
    EXPECT_EQ((BPoint { down.xRadius, down.yRadius }), BPoint(13, 13));
    EXPECT_EQ(down.start, 36);
    EXPECT_EQ(down.span, 54);
    // The disc sits at three quarters of the width and half the height: 30 of 40 and 10 of 20.
    EXPECT_EQ(view.DiscCenter(), BPoint(30, 10));
    EXPECT_EQ(view.DiscRadius(), 1);
}

TEST(TrailDiscPicture, TheDiscGrowsWithTheRadiusUpToTheEdgeAndTinyViewsKeepTheirPicture)
{
    struct Case {
        double radius;
        float discRadius;
    };
    // The disc's radius is kept within 0 and the edge: small bodies give 0, and the huge one stops
    // at 9, since the centre at 10 plus 9 reaches 19, the last row of a view 20 high.
    for (Case c : { Case { 1423155, 0 }, Case { 1000, 0 }, Case { EARTH_RADIUS, 1 }, Case { 1e30, 9 } }) {
        TrailDiscView view;
        view.SetRadius(c.radius);
        view.ComputeCurves(40, 20);
        EXPECT_EQ(view.DiscRadius(), c.discRadius) << c.radius;
        // Computed on the same view after a good size, so the old centre must survive; for a width
        // of 3 a fresh one would lie near 2.
        view.ComputeCurves(3, 20);
        EXPECT_EQ(view.DiscCenter(), BPoint(30, 10)) << "a view narrower than 4 keeps its picture";
    }
}

class TrailDiscButtonTest : public WindowTest { };

TEST_F(TrailDiscButtonTest, AClickOnThePictureWorksTheButton)
{
    auto* recorder = new Recorder();
    auto* window = new BWindow(BRect(100, 100, 299, 199), "Button", B_TITLED_WINDOW, 0);
    auto* button = new TrailDiscButton('s_td');
    button->MoveTo(10, 10);
    button->ResizeTo(60, 30);
    button->Arrange();
    window->AddChild(button);
    button->SetTarget(BMessenger(recorder));
    Open(window);
    // The picture lies over the button and has to hand its clicks on; the second click hits the
    // button itself near its corner. Both must send the same message.
    robot.Click(button->View(), BPoint(20, 10));
    robot.Click(button, BPoint(1, 1));
    EXPECT_EQ(recorder->WaitFor(2).size(), 2u);
    for (const BMessage& message : recorder->Messages())
        EXPECT_EQ(message.what, (uint32)'s_td');
    Close(window);
    // The recorder goes after the window, so the button's target outlives the button. Quit needs
    // the looper locked and also deletes it.
    recorder->Lock();
    recorder->Quit();
}

} // namespace
