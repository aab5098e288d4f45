// The centre-of-mass box of the global controls and the axis chooser: their layout and
// what their controls do.

#include "WidgetFixture.h"

#include "Interface Widgets/AxisBox.h"
#include "Interface Widgets/COMBox.h"
#include "Interface Widgets/MyButton.h"
#include "commands/EditFactories.h"
#include "platform/interface/controls/RadioButton.h"

namespace {

using COMBoxTest = WidgetTest;

// The button and the switch work differently: the button just sends COM_NOW to the window, while
// the switch edits the model through its factory. The one command counted after both clicks is the
// switch's.
TEST_F(COMBoxTest, NowSendsItsCodeAndTheSwitchIsAnUndoStep)
{
    first->SetCOMOnGo(false);
    auto* box = Add(new COMBox(MakeCOMOnGoFactory(&portal)));
    BView* check = Locked(window, [&] {
        box->MoveTo(0, 0);
        // Brings the switch to the model's off state first, so that the click below turns it on.
        box->Redisplay();
        return box->FindView("COM on \"Go\"");
    });
    // Stops the test here if the name finds no view, since the robot is about to click it.
    ASSERT_NE(check, nullptr);
    Show();

    robot.Click(box->NowButton(), BPoint(4, 4));
    EXPECT_EQ(ReceivedCount(COM_NOW), 1u);
    robot.Click(check, BPoint(4, 4));
    EXPECT_TRUE(first->COMOnGo());
    EXPECT_EQ(chain.CountCommands(), 1);
    EXPECT_TRUE(Locked(window, [&] { return box->COMOnGo(); }));

    chain.Undo();
    Locked(window, [&] {
        box->Redisplay();
        EXPECT_FALSE(box->COMOnGo());
        // Setting the switch from the program changes what the box shows and nothing else: the
        // model stays off, as the undo left it, and no second command is made.
        box->SetCOMOnGo(true);
        EXPECT_TRUE(box->COMOnGo());
    });
    EXPECT_FALSE(first->COMOnGo());
    EXPECT_EQ(chain.CountCommands(), 1);
}

// The spare width is what remains after the borders, the two controls and the HORI_SPACE between
// them. A quarter goes left of the button and a quarter right of the check box, so the other half
// widens the gap between them. With 40 to spare, that is 10 at each end and 20 plus HORI_SPACE in
// the middle.
TEST_F(COMBoxTest, TheSpareWidthIsQuarteredAroundTheTwoControls)
{
    auto* box = Add(new COMBox(nullptr));
    Locked(window, [&] {
        BRect button = box->NowButton()->Frame();
        BRect check = box->FindView("COM on \"Go\"")->Frame();
        float width, height;
        box->GetPreferredSize(&width, &height);
        EXPECT_STREQ(box->Label(), "Put Center of Mass at Origin");
        float inset = button.left - BOX_BORDER_WIDTH;
        EXPECT_GT(inset, 0);
        EXPECT_NEAR(width - BOX_BORDER_WIDTH - check.right, inset, 0.5);
        float spare = width - 2 * BOX_BORDER_WIDTH - button.Width() - check.Width() - HORI_SPACE;
        EXPECT_NEAR(inset, spare / 4, 0.5);
        float taller = std::max(button.Height(), check.Height());
        EXPECT_NEAR((button.top + button.bottom) / 2, (check.top + check.bottom) / 2, 0.5);
        // The controls are centred on one line, so the smaller top belongs to the taller one, and
        // adding its height gives the lowest edge of the pair.
        EXPECT_EQ(height, std::min(button.top, check.top) + taller + VERT_SPACE + BOX_BORDER_HEIGHT);
    });
}

using AxisBoxTest = WidgetTest;

TEST_F(AxisBoxTest, ButtonsSpreadAcrossTheBoxAsItWidens)
{
    auto* box = Add(new AxisBox());
    Locked(window, [&] {
        EXPECT_STREQ(box->Label(), "Sight Along Axis:");
        EXPECT_STREQ(box->X()->Label(), "X");
        // The layout is built on the widest of the three buttons, as their labels may differ in
        // width.
        float widest = std::max({ box->X()->Frame().Width(), box->Y()->Frame().Width(), box->Z()->Frame().Width() });
        float width;
        box->GetPreferredSize(&width, nullptr);
        // Four widths hold three buttons and two gaps of half a width. With a widest button of 30,
        // the buttons start 0, 45 and 90 past the border and end at 120. The box's label takes
        // over when it needs more room than that.
        EXPECT_EQ(width, std::max(4 * widest, box->StringWidth(box->Label()) + BOX_LABEL_SLACK) + 2 * BOX_BORDER_WIDTH);
        EXPECT_EQ(box->X()->Frame().left, BOX_BORDER_WIDTH);
        EXPECT_NEAR(box->Y()->Frame().left, BOX_BORDER_WIDTH + 1.5 * widest, 0.5);
        EXPECT_EQ(box->Z()->Frame().left, BOX_BORDER_WIDTH + 3 * widest);

        // In the wider box X stays at the left border, Z moves to the right one and Y keeps to the
        // middle. The two gaps may differ by a pixel where the room doesn't halve evenly.
        box->ResizeBy(120, 0);
        BRect bounds = box->Bounds();
        EXPECT_EQ(box->X()->Frame().left, BOX_BORDER_WIDTH);
        EXPECT_EQ(box->Z()->Frame().right, bounds.right - BOX_BORDER_WIDTH);
        float leftRoom = box->Y()->Frame().left - box->X()->Frame().right;
        float rightRoom = box->Z()->Frame().left - box->Y()->Frame().right;
        EXPECT_NEAR(leftRoom, rightRoom, 1);
    });
}

} // namespace
