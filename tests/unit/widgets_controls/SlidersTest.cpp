// The cutoff slider and field and the logarithmic integer box: the mapping of positions to
// values, live edits while dragging that end as one undo step, typed values, and layout.

#include "FourDecades.h"
#include "WidgetFixture.h"

#include "Interface Widgets/CutoffBox.h"
#include "Interface Widgets/CutoffSliderControl.h"
#include "Interface Widgets/IntSliderTextControl.h"
#include "Interface Widgets/LogIntBox.h"
#include "Interface Widgets/MyLabelView.h"
#include "commands/EditFactories.h"
#include "engine/TaylorCalculator.h"
#include "platform/interface/text/TextView.h"

#include <cmath>
#include <limits>

namespace {

// The point of the slider where the thumb's centre stands at a position.
BPoint PointFor(BSlider* slider, int32 position)
{
    // Call with the window's lock held, as this reads the live control; the limits must differ, or
    // the division below fails.
    int32 min, max;
    slider->GetLimits(&min, &max);
    BRect bar = slider->BarFrame();
    float thumb = slider->ThumbFrame().Width() + 1;
    // The centre travels the bar's width less one thumb: at min it stands half a thumb in from the
    // left end, at max a whole span further. With limits 0 and 52, position 26 lands halfway along
    // the span.
    float span = bar.Width() - thumb - 1;
    return BPoint(bar.left + thumb / 2 + span * (float)(position - min) / (float)(max - min), bar.top + 2);
}

// Position p stands for 10^(p/4 - 17), so position 28 gives 10^(7 - 17) = 1e-10, and 52 positions
// span the 13 decades up to 1e-4.
TEST(CutoffMappingTest, FourPositionsADecadeFromOneTenToTheMinusSeventeen)
{
    struct Case {
        long position;
        double cutoff;
    };
    for (Case c : { Case { 0, 1e-17 }, Case { 24, 1e-11 }, Case { 28, 1e-10 }, Case { 52, 1e-4 } }) {
        // The ratio is compared, not the difference: at 1e-17 an absolute tolerance of 1e-9 would
        // accept 0 as well.
        EXPECT_NEAR(CutoffBox::CutoffFromValue(c.position) / c.cutoff, 1, 1e-9) << c.position;
        EXPECT_EQ(CutoffBox::ValueFromCutoff(c.cutoff), c.position);
    }
    // Truncating instead of rounding could lose a position here whenever the logarithm comes out a
    // hair low.
    for (long position = 0; position <= 52; position++)
        EXPECT_EQ(CutoffBox::ValueFromCutoff(CutoffBox::CutoffFromValue(position)), position);
    // log10(3e-9) is about -8.52, so the exact place is 4 * (17 - 8.52) = 33.9, which rounds to
    // 34. That position's own cutoff is about 3.16e-9.
    EXPECT_EQ(CutoffBox::ValueFromCutoff(3e-9), 34);
    // What no model holds still maps to some position rather than to undefined behaviour.
    EXPECT_LT(CutoffBox::ValueFromCutoff(0), 0);
    EXPECT_GT(CutoffBox::ValueFromCutoff(std::numeric_limits<double>::infinity()), 52);
    EXPECT_EQ(CutoffBox::ValueFromCutoff(std::nan("")), 0);
}

// Starts each test with the epoch's cutoff at 1e-11 and the box already redisplayed, which puts
// the thumb at 4 * (17 - 11) = 24. DragThrough relies on that starting place and needs at least
// one position.
class CutoffBoxTest : public WidgetTest {
protected:
    CutoffBoxTest()
    {
        first->SetCutoff(1e-11);
        box = Add(new CutoffBox(MakeCutoffFactory(&portal)));
        Locked(window, [&] {
            box->MoveTo(10, 10);
            box->Redisplay();
        });
    }
    // Asks the portal's focus epoch, not first, so the reading follows the edit when it moves to a
    // branch.
    double Cutoff() const { return portal.FocusEpoch()->Cutoff(); }
    int32 Position()
    {
        return Locked(window, [&] { return box->Slider()->Value(); });
    }
    // Drags the thumb from 24 through each position to the last, noting the model's
    // cutoff and the undo steps after each move.
    void DragThrough(std::vector<int32> positions)
    {
        MySlider<double>* slider = box->Slider();
        // The lock covers just the computing of the point and is dropped before the robot acts,
        // because the window's thread needs it to handle the event.
        robot.Press(slider, Locked(window, [&] { return PointFor(slider, 24); }));
        for (int32 position : positions) {
            // The button is passed with the move so that it counts as a drag. The robot waits for
            // the window to go idle, so the cutoff read next already includes this move.
            robot.MoveTo(slider, Locked(window, [&] { return PointFor(slider, position); }), B_PRIMARY_MOUSE_BUTTON);
            live.push_back(Cutoff());
            liveSteps.push_back(chain.CountCommands());
        }
        robot.Release(slider, Locked(window, [&] { return PointFor(slider, positions.back()); }));
    }

    CutoffBox* box;
    std::vector<double> live;
    std::vector<long> liveSteps;
};

TEST_F(CutoffBoxTest, ADragSetsTheCutoffLiveAndReleasingMakesOneUndoStep)
{
    Show();
    EXPECT_EQ(Position(), 24);
    DragThrough({ 25, 26, 27, 28 });

    for (size_t i = 0; i < live.size(); i++) {
        EXPECT_NEAR(live[i] / CutoffBox::CutoffFromValue(25 + (long)i), 1, 1e-9) << i;
        EXPECT_EQ(liveSteps[i], 0) << i;
    }
    EXPECT_NEAR(Cutoff() / 1e-10, 1, 1e-9);
    EXPECT_EQ(chain.CountCommands(), 1);

    chain.Undo();
    EXPECT_NEAR(Cutoff() / 1e-11, 1, 1e-9);
    // Undo changes the model and leaves the thumb at 28 until the next Redisplay.
    EXPECT_EQ(Position(), 28);
    Locked(window, [&] { box->Redisplay(); });
    EXPECT_EQ(Position(), 24);
    EXPECT_NEAR(Cutoff() / 1e-11, 1, 1e-9);
    // The undone command still counts, so 1 means that moving the thumb back added none and Redo
    // still has its step.
    EXPECT_EQ(chain.CountCommands(), 1);
    chain.Redo();
    EXPECT_NEAR(Cutoff() / 1e-10, 1, 1e-9);
}

// A read-only epoch does not take the edit itself: a child epoch gets it and becomes the focus.
// Two moves are made to show that the second reuses the branch of the first.
TEST_F(CutoffBoxTest, ADragOnAReadOnlyEpochBranchesOnceAndUndoKeepsTheBranch)
{
    first->SetWriteable(false);
    Show();
    DragThrough({ 26, 28 });
    ASSERT_EQ(first->CountChildren(), 1);
    AbEpoch* branch = first->ChildAt(0);
    EXPECT_EQ(portal.FocusEpoch(), branch);
    EXPECT_NEAR(branch->Cutoff() / 1e-10, 1, 1e-9);
    EXPECT_NEAR(first->Cutoff() / 1e-11, 1, 1e-9);

    // Undo gives the branch its starting cutoff again; it neither removes the branch nor moves the
    // focus back.
    chain.Undo();
    EXPECT_EQ(portal.FocusEpoch(), branch);
    EXPECT_NEAR(branch->Cutoff() / 1e-11, 1, 1e-9);
    EXPECT_EQ(first->CountChildren(), 1);
}

TEST_F(CutoffBoxTest, ATypedCutoffIsOneStepAndMovesTheThumbOnRedisplay)
{
    Show();
    BTextView* field = box->TextControl()->TextView();
    EXPECT_STREQ(Locked(window, [&] { return box->TextControl()->Text(); }), "1.00e-11");
    robot.Click(field, BPoint(3, 3));
    Locked(window, [&] { field->SelectAll(); });
    robot.Type(window, "3e-9");
    robot.Key(window, "\n");

    EXPECT_DOUBLE_EQ(Cutoff(), 3e-9);
    EXPECT_EQ(chain.CountCommands(), 1);
    Locked(window, [&] {
        box->Redisplay();
        EXPECT_STREQ(box->TextControl()->Text(), "3.00e-9");
        EXPECT_EQ(box->ImpliedSigFigs(), 9);
        // The box reports the typed value, not the 3.16e-9 or so that position 34 stands for.
        EXPECT_DOUBLE_EQ(box->Cutoff(), 3e-9);
    });
    EXPECT_EQ(Position(), 34);
    // Moving the thumb to the model's value made no command.
    EXPECT_EQ(chain.CountCommands(), 1);
    EXPECT_DOUBLE_EQ(Cutoff(), 3e-9);
}

TEST_F(CutoffBoxTest, SetCutoffMovesTheModelWithoutAnUndoStep)
{
    Show();
    Locked(window, [&] { box->SetCutoff(1e-13); });
    EXPECT_NEAR(Cutoff() / 1e-13, 1, 1e-9);
    // 4 * (17 - 13) = 16: here the thumb follows without a call to Redisplay.
    EXPECT_EQ(Position(), 16);
    EXPECT_EQ(chain.CountCommands(), 0);
}

TEST_F(CutoffBoxTest, ThirteenStepsOfFourWithFourteenMarks)
{
    Show();
    Locked(window, [&] {
        // A key press moves a whole decade, four positions. The 52 / 4 = 13 steps need 14 marks,
        // as both ends have one.
        EXPECT_EQ(box->Slider()->KeyIncrementValue(), 4);
        EXPECT_EQ(box->Slider()->HashMarkCount(), 14);
    });
}

TEST_F(CutoffBoxTest, AModelValueBeyondTheEndsShowsAtTheEndWithoutACommand)
{
    Show();
    // Only a document could bring such a cutoff; the slider must not correct it.
    first->SetCutoff(1e-30);
    // The model has to keep the value as it is, or the checks below would prove nothing. By the
    // mapping it lies at 4 * (17 - 30) = -52, far below the slider's lowest position.
    ASSERT_EQ(first->Cutoff(), 1e-30);
    Locked(window, [&] { box->Redisplay(); });
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(first->Cutoff(), 1e-30);
    EXPECT_EQ(chain.CountCommands(), 0);
}

TEST_F(CutoffBoxTest, TheTwoRowsAreArrangedBelowTheLabel)
{
    Locked(window, [&] {
        float width, height;
        box->GetPreferredSize(&width, &height);
        EXPECT_EQ(box->Bounds().Width(), width);
        BRect slider = box->Slider()->Frame();
        BRect field = box->TextControl()->Frame();
        BView* end = box->FindView("End");
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(slider.left, BOX_BORDER_WIDTH);
        EXPECT_EQ(slider.Width(), width - 2 * BOX_BORDER_WIDTH);
        EXPECT_EQ(field.LeftTop(), BPoint(BOX_BORDER_WIDTH, slider.bottom + 2 + VERT_SPACE));
        EXPECT_EQ(end->Frame().left, field.right);
        EXPECT_EQ(end->Frame().bottom, field.bottom);
        // The space above the slider is taken from its actual place, so the height check does not
        // depend on how tall the label is.
        float top = slider.top - VERT_SPACE;
        EXPECT_EQ(height, top + slider.Height() + field.Height() + BOX_BORDER_HEIGHT + 3 + VERT_SPACE);

        box->ResizeBy(50, 0);
        EXPECT_EQ(box->Slider()->Frame().Width(), slider.Width() + 50);
        EXPECT_EQ(box->TextControl()->Frame(), field);
    });
}

class LogIntBoxTest : public WidgetTest {
protected:
    LogIntBoxTest()
    {
        portal.SetCalculator(&calculator);
        box = Add(new LogIntBox("Segment", "Short", "Long", "1", "10000", "Segment length", "steps",
            MakeSegmentLengthFactory(&portal), FourDecadePosition, FourDecadeValue));
        Locked(window, [&] {
            box->MoveTo(10, 10);
            box->Redisplay();
        });
    }
    ~LogIntBoxTest() override
    {
        // The calculator is a member here and is destroyed before the base class's portal and
        // window. So the window is closed first and the portal's pointer cleared; the null window
        // keeps the base destructor from closing it again.
        Close(window);
        window = nullptr;
        portal.SetCalculator(nullptr);
    }
    long Segment() const { return calculator.SegmentLength(); }
    void TypeInField(const char* text)
    {
        BTextView* field = box->TextControl()->TextView();
        robot.Click(field, BPoint(3, 3));
        Locked(window, [&] { field->SelectAll(); });
        robot.Type(window, text);
        robot.Key(window, "\n");
    }

    std::vector<CalculatorDisplay*> displays;
    TaylorCalculator calculator { &portal, &displays, nullptr };
    LogIntBox* box;
};

TEST_F(LogIntBoxTest, NamesItsPartsAfterItsLabel)
{
    Locked(window, [&] {
        EXPECT_STREQ(box->Name(), "Segment Box");
        EXPECT_STREQ(box->Slider()->Name(), "Segment Slider");
        EXPECT_STREQ(box->TextControl()->Name(), "Segment TextControl");
        EXPECT_EQ(box->Slider()->Frame().top,
            box->TextControl()->Frame().top - box->Slider()->Frame().Height() - 2 - VERT_SPACE);
    });
}

TEST_F(LogIntBoxTest, TypedDigitsAreOneStepAndEverythingElseChangesNothing)
{
    Show();
    long before = Segment();
    Locked(window, [&] { EXPECT_EQ(atol(box->TextControl()->Text()), before); });

    struct Case {
        const char* typed;
        const char* why;
    };
    for (Case c : { Case { "", "empty" }, Case { "abc", "letters are refused" },
             Case { "99999999999", "beyond what the control holds" } }) {
        TypeInField(c.typed);
        EXPECT_EQ(Segment(), before) << c.why;
        EXPECT_EQ(chain.CountCommands(), 0) << c.why;
    }
    // Refused input does not stay in the field, which shows the model's value again.
    EXPECT_EQ(Locked(window, [&] { return atol(box->TextControl()->Text()); }), before);

    TypeInField("250");
    EXPECT_EQ(Segment(), 250);
    EXPECT_EQ(chain.CountCommands(), 1);
    Locked(window, [&] { box->Redisplay(); });
    EXPECT_EQ(Locked(window, [&] { return box->Slider()->Value(); }), FourDecadePosition(250));
    EXPECT_EQ(chain.CountCommands(), 1);

    chain.Undo();
    EXPECT_EQ(Segment(), before);
    Locked(window, [&] {
        box->Redisplay();
        EXPECT_EQ(atol(box->TextControl()->Text()), before);
    });
}

TEST_F(LogIntBoxTest, ASliderDragIsOneStep)
{
    Show();
    long before = Segment();
    MySlider<long>* slider = box->Slider();
    robot.Press(slider, Locked(window, [&] { return PointFor(slider, FourDecadePosition(before)); }));
    robot.MoveTo(
        slider, Locked(window, [&] { return PointFor(slider, FourDecadePosition(1000)); }), B_PRIMARY_MOUSE_BUTTON);
    robot.MoveTo(
        slider, Locked(window, [&] { return PointFor(slider, FourDecadePosition(3000)); }), B_PRIMARY_MOUSE_BUTTON);
    // Read before the release, so that the comparison after it shows that letting go keeps the
    // value last dragged to.
    long live = Segment();
    EXPECT_EQ(chain.CountCommands(), 0);
    robot.Release(slider, Locked(window, [&] { return PointFor(slider, FourDecadePosition(3000)); }));
    EXPECT_EQ(chain.CountCommands(), 1);
    EXPECT_EQ(Segment(), live);
    // Thumb positions are whole numbers on a logarithmic scale, so the drag lands near 3000 rather
    // than exactly on it.
    EXPECT_NEAR((double)live, 3000, 100);
    chain.Undo();
    EXPECT_EQ(Segment(), before);
}

} // namespace
