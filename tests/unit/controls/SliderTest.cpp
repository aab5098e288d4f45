// Sliders and colour controls under synthetic input: the virtual SetValue for every move
// of a drag or a key, one Invoke when the change is complete, and the geometry that
// derived sliders draw their hash marks by.

#include "ControlsFixture.h"

#include "platform/interface/controls/ColorControl.h"
#include "platform/interface/controls/Slider.h"

#include <cmath>

namespace {

constexpr uint32 SLID = 'slid';
constexpr uint32 MOVING = 'movg';

// Writes down the hooks a program's slider overrides, in the order they were called.
template <typename Base>
class Recorder : public Base {
public:
    using Base::Base;
    using Base::SetValue;
    void SetValue(int32 value) override
    {
        calls.push_back("set " + std::to_string(value));
        Base::SetValue(value);
    }
    status_t Invoke(BMessage* message = nullptr) override
    {
        calls.push_back("invoke " + std::to_string(this->Value()));
        return Base::Invoke(message);
    }
    std::vector<std::string> calls;
};

using RecordingSlider = Recorder<BSlider>;
using RecordingColorControl = Recorder<BColorControl>;

class SliderTest : public ControlsTest {
protected:
    RecordingSlider* MakeSlider(int32 min, int32 max)
    {
        auto* made = new RecordingSlider(BRect(10, 10, 310, 60), "slider", "Label", new BMessage(SLID), min, max);
        made->SetModificationMessage(new BMessage(MOVING));
        made->SetHashMarks(B_HASH_MARKS_BOTTOM);
        made->SetHashMarkCount(max - min + 1);
        Add(made);
        made->calls.clear();
        return made;
    }
    // The point of the slider where the thumb's centre stands at a value.
    static BPoint PointFor(BSlider* slider, int32 value)
    {
        int32 min, max;
        slider->GetLimits(&min, &max);
        BRect marks = slider->HashMarksFrame();
        float thumb = slider->ThumbFrame().Width() + 1;
        float span = marks.Width() - thumb - 1;
        return BPoint(
            marks.left + thumb / 2 + span * (float)(value - min) / (float)(max - min), slider->BarFrame().top + 2);
    }
};

TEST_F(SliderTest, ADragSetsTheValueAtEveryMoveAndInvokesOnceAtTheEnd)
{
    RecordingSlider* slider = MakeSlider(0, 10);
    Show();
    robot.Press(slider, PointFor(slider, 0));
    for (int32 value : { 1, 2, 2, 4, 5 })
        robot.MoveTo(slider, PointFor(slider, value), B_PRIMARY_MOUSE_BUTTON);
    robot.Release(slider, PointFor(slider, 5));

    std::vector<std::string> expected = { "set 1", "set 2", "set 4", "set 5", "invoke 5" };
    EXPECT_EQ(slider->calls, expected);
    EXPECT_EQ(Received(MOVING).size(), 4u);
    auto sent = Received(SLID);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Int32(sent[0], "be:value"), 5);
    EXPECT_TRUE(slider->IsFocus());
}

// Worked out by hand for this frame, so that a wrong mapping cannot move test and slider
// alike: 301 pixels wide with a 16-pixel thumb (the plain font's 14-pixel line and 2), the
// bar runs from x 1 to 299 and the thumb's centre from 9 to 290, 28.1 pixels a step.
TEST_F(SliderTest, TheThumbStandsWhereTheFrameAndItsWidthPutIt)
{
    RecordingSlider* slider = MakeSlider(0, 10);
    Show();
    struct Case {
        int32 value;
        float centre;
        float thumbLeft;
    } cases[] = { { 0, 9, 1 }, { 3, 93.3f, 85 }, { 7, 205.7f, 198 }, { 10, 290, 282 } };
    slider->LockLooper();
    ASSERT_EQ(slider->BarFrame().left, 1);
    ASSERT_EQ(slider->BarFrame().right, 299);
    ASSERT_EQ(slider->ThumbFrame().Width(), 15);
    slider->UnlockLooper();
    for (const Case& c : cases) {
        robot.Click(slider, BPoint(c.centre, 26));
        slider->LockLooper();
        EXPECT_EQ(slider->Value(), c.value) << c.centre;
        EXPECT_EQ(slider->ThumbFrame().left, c.thumbLeft) << c.value;
        slider->UnlockLooper();
    }
    // Half a step either side of a value still picks it; beyond the ends, the ends.
    for (auto [x, value] : { std::pair { 93.3f + 14.0f, 3 }, { 93.3f - 14.0f, 3 }, { 0.0f, 0 }, { 300.0f, 10 } }) {
        robot.Click(slider, BPoint(x, 26));
        slider->LockLooper();
        EXPECT_EQ(slider->Value(), value) << x;
        slider->UnlockLooper();
    }
}

TEST_F(SliderTest, APressOnTheBarBringsTheThumbThereAndAGrabKeepsItsOffset)
{
    RecordingSlider* slider = MakeSlider(0, 10);
    Show();
    robot.Click(slider, PointFor(slider, 7));
    EXPECT_EQ(slider->Value(), 7);
    std::vector<std::string> expected = { "set 7", "invoke 7" };
    EXPECT_EQ(slider->calls, expected);

    // Taking the thumb a little right of its centre and moving by one step's width moves
    // the value by one step, not to the point under the pointer.
    BPoint grab = PointFor(slider, 7);
    grab.x += 4;
    float step = PointFor(slider, 8).x - PointFor(slider, 7).x;
    robot.Press(slider, grab);
    robot.MoveTo(slider, BPoint(grab.x + step, grab.y), B_PRIMARY_MOUSE_BUTTON);
    robot.Release(slider, BPoint(grab.x + step, grab.y));
    EXPECT_EQ(slider->Value(), 8);
}

TEST_F(SliderTest, ArrowKeysMoveByTheKeyIncrementAndInvokeEachTime)
{
    RecordingSlider* slider = MakeSlider(0, 52);
    slider->SetKeyIncrementValue(4);
    slider->SetValue(24);
    slider->MakeFocus(true);
    slider->calls.clear();
    Show();
    robot.Key(window, "\x1d"); // right
    robot.Key(window, "\x1e"); // up
    robot.Key(window, "\x1c"); // left
    robot.Key(window, "\x04"); // End
    robot.Key(window, "\x1d"); // at the end: nothing
    robot.Key(window, "\x01"); // Home
    std::vector<std::string> expected = { "set 28", "invoke 28", "set 32", "invoke 32", "set 28", "invoke 28", "set 52",
        "invoke 52", "set 0", "invoke 0" };
    EXPECT_EQ(slider->calls, expected);
    EXPECT_EQ(Received(SLID).size(), 5u);
    EXPECT_TRUE(Received(MOVING).empty());
}

TEST_F(SliderTest, ValuesStayWithinTheLimits)
{
    RecordingSlider* slider = MakeSlider(-5, 5);
    slider->SetValue(99);
    EXPECT_EQ(slider->Value(), 5);
    slider->SetLimits(0, 3);
    EXPECT_EQ(slider->Value(), 3);
    slider->SetPosition(0.5f);
    EXPECT_EQ(slider->Value(), 2);
    EXPECT_EQ(slider->ValueForPoint(BPoint(-1000, 0)), 0);
    EXPECT_EQ(slider->ValueForPoint(BPoint(1000, 0)), 3);
}

TEST_F(SliderTest, TheThumbsCentreMeetsTheFirstAndLastHashMarks)
{
    RecordingSlider* slider = MakeSlider(0, 10000000);
    BRect marks = slider->HashMarksFrame();
    float width = slider->ThumbFrame().Width() + 1;
    ASSERT_TRUE(marks.IsValid());
    EXPECT_GT(marks.top, slider->BarFrame().bottom);
    slider->SetValue(0);
    BRect thumb = slider->ThumbFrame();
    EXPECT_NEAR((thumb.left + thumb.right + 1) / 2, marks.left + width / 2, 0.5f);
    slider->SetValue(10000000);
    thumb = slider->ThumbFrame();
    EXPECT_NEAR((thumb.left + thumb.right + 1) / 2, marks.right - width / 2 - 1, 1.0f);
    EXPECT_EQ(slider->ValueForPoint(BPoint(marks.left + width / 2, 0)), 0);
    EXPECT_EQ(slider->ValueForPoint(BPoint(marks.right - width / 2 - 1, 0)), 10000000);
}

TEST_F(SliderTest, ADisabledSliderIgnoresDragsAndKeys)
{
    RecordingSlider* slider = MakeSlider(0, 10);
    slider->MakeFocus(true);
    slider->SetEnabled(false);
    Show();
    robot.Press(slider, PointFor(slider, 0));
    robot.MoveTo(slider, PointFor(slider, 6), B_PRIMARY_MOUSE_BUTTON);
    robot.Release(slider, PointFor(slider, 6));
    robot.Key(window, "\x1d");
    EXPECT_TRUE(slider->calls.empty());
    EXPECT_EQ(slider->Value(), 0);
}

class ColorControlTest : public ControlsTest {
protected:
    RecordingColorControl* MakeControl()
    {
        auto* made = new RecordingColorControl(BPoint(10, 10), B_CELLS_32x8, 8, "color", new BMessage(SLID));
        Add(made);
        made->SetValue(make_color(0, 0, 0));
        made->calls.clear();
        return made;
    }
    // A point on a ramp (0 grey, 1 red, 2 green, 3 blue) where the channel reads level.
    static BPoint RampPoint(int32 ramp, int32 level)
    {
        // The ramps are 32 cells of 8 pixels wide and two cells high each, 2 pixels in.
        return BPoint(2 + std::round((float)level / 255 * 255), 2 + 16 * (float)ramp + 8);
    }
};

TEST_F(ColorControlTest, PackedValuesHoldRedGreenBlueAndAlphaFromTheTop)
{
    EXPECT_EQ((uint32)pack_color(make_color(0x12, 0x34, 0x56, 0x78)), 0x12345678u);
    rgb_color back = unpack_color((int32)0xfedcba98u);
    EXPECT_EQ(back, make_color(0xfe, 0xdc, 0xba, 0x98));
    float width = 0, height = 0;
    RecordingColorControl* control = MakeControl();
    control->GetPreferredSize(&width, &height);
    EXPECT_EQ(control->Frame().Width(), width);
    EXPECT_EQ(height, 8 * 8 + 3);
    // A layout that is none of the five is taken as 32 by 8 rather than divided by.
    BColorControl odd(BPoint(0, 0), (color_control_layout)0, 8, "odd");
    float oddWidth = 0, oddHeight = 0;
    odd.GetPreferredSize(&oddWidth, &oddHeight);
    EXPECT_EQ(odd.Layout(), B_CELLS_32x8);
    EXPECT_EQ(oddWidth, width);
    EXPECT_EQ(oddHeight, height);
}

TEST_F(ColorControlTest, ADragSetsTheColourAtEveryMoveAndInvokesOnceAtTheEnd)
{
    RecordingColorControl* control = MakeControl();
    Show();
    robot.Press(control, RampPoint(1, 64));
    robot.MoveTo(control, RampPoint(1, 128), B_PRIMARY_MOUSE_BUTTON);
    // Leaving the ramp while dragging keeps to the red channel.
    robot.MoveTo(control, RampPoint(3, 200), B_PRIMARY_MOUSE_BUTTON);
    robot.Release(control, RampPoint(3, 200));

    ASSERT_EQ(control->calls.size(), 4u);
    EXPECT_EQ(control->calls.back(), "invoke " + std::to_string(control->Value()));
    for (size_t i = 0; i < 3; i++)
        EXPECT_EQ(control->calls[i].rfind("set ", 0), 0u) << control->calls[i];
    rgb_color color = control->ValueAsColor();
    EXPECT_NEAR(color.red, 200, 1);
    EXPECT_EQ(color.green, 0);
    EXPECT_EQ(color.blue, 0);
    EXPECT_EQ(color.alpha, 255);
    auto sent = Received(SLID);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Int32(sent[0], "be:value"), control->Value());
}

TEST_F(ColorControlTest, TheGreyRampSetsAllThreeChannels)
{
    RecordingColorControl* control = MakeControl();
    Show();
    robot.Click(control, RampPoint(0, 255));
    EXPECT_EQ(control->ValueAsColor(), make_color(255, 255, 255));
}

TEST_F(ColorControlTest, KeysChooseARampAndMoveItsChannel)
{
    RecordingColorControl* control = MakeControl();
    control->MakeFocus(true);
    Show();
    // The red ramp is chosen first; Down goes to green.
    robot.Key(window, "\x1d");
    robot.Key(window, "\x1f");
    robot.Key(window, "\x1d");
    robot.Key(window, "\x1d");
    robot.Key(window, "\x1c");
    EXPECT_EQ(control->ValueAsColor(), make_color(1, 1, 0));
    EXPECT_EQ(Received(SLID).size(), 4u);
    // At 0 a step down changes nothing and sends nothing.
    robot.Key(window, "\x1f");
    robot.Key(window, "\x1c");
    EXPECT_EQ(Received(SLID).size(), 4u);
}

TEST_F(ColorControlTest, ADisabledColorControlIgnoresInput)
{
    RecordingColorControl* control = MakeControl();
    control->SetEnabled(false);
    Show();
    robot.Click(control, RampPoint(1, 128));
    EXPECT_TRUE(control->calls.empty());
    EXPECT_EQ(control->ValueAsColor(), make_color(0, 0, 0));
}

} // namespace
