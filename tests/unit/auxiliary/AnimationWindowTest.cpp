/*
 * Drives the animation window's two sliders and its text field with a robot and checks what
 * reaches the calculator and the undo chain. The window never sees the calculator directly: two
 * command factories, each bound to a setter and its getter, go through the portal. A slider drag
 * or a committed text thus becomes a command that can be undone. The scale functions between
 * slider positions and values are checked on their own first, as the drags rely on them.
 */
#include "unit/interface/WindowFixture.h"

#include "Interface Widgets/AnimationBox.h"
#include "Interface Widgets/AnimationWindow.h"
#include "Interface Widgets/IntSliderTextControl.h"
#include "Interface Widgets/LogIntBox.h"
#include "app/SimApp.h"
#include "commands/CalcIntFactory.h"
#include "commands/UndoChain.h"
#include "engine/TaylorCalculator.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/Screen.h"
#include "platform/interface/WindowPlacement.h"
#include "platform/interface/controls/Slider.h"
#include "platform/interface/text/TextView.h"
#include "support/Locked.h"

#include <string>

namespace {

// Each row is checked in both directions, so position and value must convert into each other
// exactly. The inner rows are 10,000,000 times 1/29, rounded down, an even step from 1 to 2 on the
// way to 30, and 10,000,000 times log 80 / log 100, rounded, for 80 on the way to 100.
TEST(AnimationScales, EndsAndDefaultsMapBothWays)
{
    struct Case {
        long (*toValue)(long);
        long (*toPosition)(long);
        long position;
        long value;
    };
    const Case cases[] = {
        { AnimationBox::LengthFromValue, AnimationBox::ValueFromLength, 0, 1 },
        { AnimationBox::LengthFromValue, AnimationBox::ValueFromLength, LogIntBox::MAX_POSITION, 30 },
        { AnimationBox::LengthFromValue, AnimationBox::ValueFromLength, 344827, 2 },
        { AnimationBox::UpdatesFromValue, AnimationBox::ValueFromUpdates, 0, 1 },
        { AnimationBox::UpdatesFromValue, AnimationBox::ValueFromUpdates, LogIntBox::MAX_POSITION, 100 },
        { AnimationBox::UpdatesFromValue, AnimationBox::ValueFromUpdates, 9515450, 80 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.toValue(c.position), c.value) << c.position;
        EXPECT_EQ(c.toPosition(c.value), c.position) << c.value;
    }
}

// Finds the point where the thumb's middle lies at a position. With a bar from 0 to 120 and a
// thumb frame 19 wide, the thumb counts as 20 and the span as 99; on limits 0 to 100, position 50
// gives x = 10 + 49.5 = 59.5. The limits must differ, or this divides by zero, and the caller
// holds the window's lock.
BPoint PointFor(BSlider* slider, int32 position)
{
    int32 min, max;
    slider->GetLimits(&min, &max);
    BRect bar = slider->BarFrame();
    float thumb = slider->ThumbFrame().Width() + 1;
    float span = bar.Width() - thumb - 1;
    return BPoint(bar.left + thumb / 2 + span * (float)(position - min) / (float)(max - min), bar.top + 2);
}

// Joins a real portal, calculator and undo chain to the window. Members are declared so that those
// whose address is handed on come first and are destroyed last.
class AnimationWindowTest : public WindowTest {
protected:
    AnimationWindowTest()
        : portal(&chain, &container)
    {
        // The portal needs a current epoch before the window's commands can work through it.
        auto* first = new Epoch;
        container.AddChild(first);
        portal.SetEpochTo(first);
        portal.SetCalculator(&calculator);
        window = new AnimationWindow(
            std::make_unique<CalcIntFactory>(&portal, &Calculator::SetSegmentLength, &Calculator::SegmentLength),
            std::make_unique<CalcIntFactory>(&portal, &Calculator::SetUpdatesPerSecond, &Calculator::UpdatesPerSecond),
            nullptr);
        window->Redisplay();
        Open(window);
        robot.Activate(window);
    }
    // Runs before the members are destroyed, so the window and its factories are gone while the
    // portal they point to still exists.
    ~AnimationWindowTest() override
    {
        window->Lock();
        window->Quit();
    }
    // Presses, moves and releases in three separate steps. Each point is worked out under the
    // lock, which is free again when the robot acts, so the window's thread can handle the event.
    void Drag(BSlider* slider, int32 from, int32 to)
    {
        robot.Press(slider, Locked(window, [&] { return PointFor(slider, from); }));
        robot.MoveTo(slider, Locked(window, [&] { return PointFor(slider, to); }), B_PRIMARY_MOUSE_BUTTON);
        robot.Release(slider, Locked(window, [&] { return PointFor(slider, to); }));
    }

    SimApp app;
    Epoch container;
    UndoChain chain;
    EpochPortal portal;
    std::vector<CalculatorDisplay*> displays;
    TaylorCalculator calculator { &portal, &displays, nullptr };
    AnimationWindow* window;
};

TEST_F(AnimationWindowTest, TheSlidersSetThePacingAndTheTrailPiecesInOneUndoStepEach)
{
    EXPECT_EQ(calculator.UpdatesPerSecond(), 80);
    EXPECT_EQ(calculator.SegmentLength(), 2);
    BSlider* frequency = window->Box()->FrequencyBox()->Slider();
    BSlider* trail = window->Box()->TrailBox()->Slider();
    EXPECT_EQ(Locked(window, [&] { return frequency->Value(); }), 9515450);
    // Position 0 is the low end of the scale and stands for 1, not 0, update per second.
    Drag(frequency, 9515450, 0);
    EXPECT_EQ(calculator.UpdatesPerSecond(), 1);
    Drag(trail, 344827, LogIntBox::MAX_POSITION);
    EXPECT_EQ(calculator.SegmentLength(), 30);
    // Two drags, two commands: the positions passed during a drag add no steps of their own.
    // Undoing twice therefore has to bring back both starting values.
    EXPECT_EQ(chain.CountCommands(), 2);
    chain.Undo();
    chain.Undo();
    EXPECT_EQ(calculator.UpdatesPerSecond(), 80);
    EXPECT_EQ(calculator.SegmentLength(), 2);
}

// Typing alone leaves the calculator at 2; the 12 arrives when another window becomes active and
// the field loses the focus.
TEST_F(AnimationWindowTest, ATypedValueIsCommittedWhenTheWindowIsLeft)
{
    BTextView* field = window->Box()->TrailBox()->TextControl()->TextView();
    robot.Click(field, BPoint(3, 3));
    // Selecting the old text first makes the typed digits replace it instead of being added to it.
    Locked(window, [&] {
        field->SelectAll();
        return 0;
    });
    robot.Type(window, "12");
    EXPECT_EQ(calculator.SegmentLength(), 2);
    auto* other = Open(new BWindow(BRect(500, 400, 599, 499), "Other", B_TITLED_WINDOW, 0));
    robot.Activate(other);
    // The commit happens on the thread of the window that was left, so that window has to finish
    // before the value is read.
    InputRobot::WaitIdle(window);
    EXPECT_EQ(calculator.SegmentLength(), 12);
    EXPECT_EQ(chain.CountCommands(), 1);
    Close(other);
}

TEST_F(AnimationWindowTest, ClosingHidesAndRenamingRetitlesAndWidens)
{
    // The request hides the window and does not destroy it, which is why the same pointer can be
    // shown again and renamed.
    window->PostMessage(B_QUIT_REQUESTED);
    InputRobot::WaitIdle(window);
    EXPECT_TRUE(window->IsHidden());
    window->Show();
    float width = window->Frame().Width();
    BMessage rename(AnimationWindow::NEW_SIM_NAME);
    rename.AddString("New Sim Name", "The simulation of a very long name indeed, longer than the window");
    window->PostMessage(&rename);
    InputRobot::WaitIdle(window);
    EXPECT_STREQ(
        window->Title(), "Animation options for The simulation of a very long name indeed, longer than the window");
    EXPECT_GT(window->Frame().Width(), width);
    // The frame grows to exactly what the title needs, not merely past its old width.
    EXPECT_FLOAT_EQ(window->Frame().Width(), title_width(window->Title()));

    // A title of 400 wide letters asks for more than a screen's width, and here the screen sets
    // the limit.
    rename.ReplaceString("New Sim Name", std::string(400, 'W').c_str());
    window->PostMessage(&rename);
    InputRobot::WaitIdle(window);
    EXPECT_LE(window->Frame().Width(), BScreen(window).Frame().Width());
}

} // namespace
