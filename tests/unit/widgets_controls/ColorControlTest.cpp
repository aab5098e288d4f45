// The colour control that edits a body's trail colour: live commands while dragging, one
// undo step for the drag, and opaque colours throughout.

#include "WidgetFixture.h"

#include "Interface Widgets/MyColorControl.h"
#include "commands/EditFactories.h"

#include <cmath>

namespace {

constexpr uint32 COLOUR = 'colr';
constexpr rgb_color START { 10, 20, 30, 255 };

// The focus body's trail colour, where the focus moves to the second body, as another
// window would move it, just after the next reading of the model.
class FocusMovingFactory : public CommandFactory<rgb_color> {
public:
    explicit FocusMovingFactory(EpochPortal* portal)
        : portal(portal)
        , colour(MakeTrailColorFactory(portal))
    {
    }
    LCommand* GetCommand(rgb_color value, bool undoable) override { return colour->GetCommand(value, undoable); }
    LCommand* GetCommand(rgb_color from, rgb_color to, bool undoable) override
    {
        return colour->GetCommand(from, to, undoable);
    }
    rgb_color GetValue() const override
    {
        rgb_color value = colour->GetValue();
        if (moving) {
            moving = false;
            portal->SetSystemFromID(2);
        }
        return value;
    }
    std::unique_ptr<CommandFactory<rgb_color>> Copy() const override { return colour->Copy(); }
    void MoveAfterNextReading() { moving = true; }

private:
    EpochPortal* portal;
    std::unique_ptr<CommandFactory<rgb_color>> colour;
    mutable bool moving = false;
};

class ColorControlTest : public WidgetTest {
protected:
    MyColorControl* MakeControl(std::unique_ptr<CommandFactory<rgb_color>> factory)
    {
        auto* made = Add(new MyColorControl(B_CELLS_32x8, 8, "trail", std::move(factory), new BMessage(COLOUR)));
        Locked(window, [&] { made->Redisplay(); });
        return made;
    }
    // A point on the red ramp where the channel reads the level: the ramps are 32 cells of
    // 8 pixels wide and two cells high each, 2 pixels in.
    static BPoint RedPoint(int32 level) { return BPoint(2 + (float)level, 2 + 16 + 8); }
    rgb_color Trail() const { return portal.FocusSystem()->TrailColor(); }
};

TEST_F(ColorControlTest, TheModelFollowsADragWhichBecomesOneUndoStep)
{
    MyColorControl* control = MakeControl(MakeTrailColorFactory(&portal));
    Show();
    EXPECT_EQ(Locked(window, [&] { return control->ValueAsColor(); }), START);

    robot.Press(control, RedPoint(100));
    robot.MoveTo(control, RedPoint(150), B_PRIMARY_MOUSE_BUTTON);
    int32 liveRed = Trail().red;
    size_t liveSteps = (size_t)chain.CountCommands();
    // The window redisplays on the live changes' notices while the drag goes on.
    Locked(window, [&] { control->Redisplay(); });
    robot.Release(control, RedPoint(150));

    EXPECT_NEAR(liveRed, 150, 1);
    EXPECT_EQ(liveSteps, 0u);
    EXPECT_EQ(chain.CountCommands(), 1);
    EXPECT_EQ(ReceivedCount(COLOUR), 1u);
    rgb_color shown = Locked(window, [&] { return control->ValueAsColor(); });
    EXPECT_EQ(Trail(), shown);

    chain.Undo();
    EXPECT_EQ(Trail(), START);
    Locked(window, [&] {
        control->Redisplay();
        EXPECT_EQ(control->ValueAsColor(), START);
    });
    EXPECT_EQ(chain.CountCommands(), 1);
    chain.Redo();
    EXPECT_EQ(Trail(), shown);
}

TEST_F(ColorControlTest, ADragThatEndsOnTheStartColourLeavesNoUndoStep)
{
    MyColorControl* control = MakeControl(MakeTrailColorFactory(&portal));
    Show();
    robot.Press(control, RedPoint(100));
    robot.MoveTo(control, RedPoint(200), B_PRIMARY_MOUSE_BUTTON);
    robot.MoveTo(control, RedPoint(START.red), B_PRIMARY_MOUSE_BUTTON);
    robot.Release(control, RedPoint(START.red));

    ASSERT_EQ(Locked(window, [&] { return control->ValueAsColor(); }), START);
    EXPECT_EQ(Trail(), START);
    EXPECT_EQ(chain.CountCommands(), 0);
}

TEST_F(ColorControlTest, ColoursAreShownOpaqueAndAlphaAloneMakesNoCommand)
{
    MyColorControl* control = MakeControl(MakeTrailColorFactory(&portal));
    Show();
    Locked(window, [&] {
        control->SetValue(rgb_color { START.red, START.green, START.blue, 0 });
        EXPECT_EQ(control->ValueAsColor().alpha, 255);
        control->SetValue(rgb_color { 1, 2, 3, 0 });
        EXPECT_EQ(control->ValueAsColor(), (rgb_color { 1, 2, 3, 255 }));
    });
    // Set from the program, the model follows without an undo step.
    EXPECT_EQ(Trail(), (rgb_color { 1, 2, 3, 255 }));
    EXPECT_EQ(chain.CountCommands(), 0);
}

TEST_F(ColorControlTest, ARedisplayShowsTheModelAndNeverWritesItEvenWhenTheFocusMovesMeanwhile)
{
    auto owned = std::make_unique<FocusMovingFactory>(&portal);
    FocusMovingFactory* factory = owned.get();
    MyColorControl* control = MakeControl(std::move(owned));
    Show();
    constexpr rgb_color FIRST { 200, 0, 0, 255 }, SECOND { 0, 200, 0, 255 };
    portal.SystemWithID(1)->SetTrailColor(FIRST);
    portal.SystemWithID(2)->SetTrailColor(SECOND);

    factory->MoveAfterNextReading();
    Locked(window, [&] { control->Redisplay(); });
    EXPECT_EQ(Locked(window, [&] { return control->ValueAsColor(); }), FIRST);
    EXPECT_EQ(portal.SystemWithID(1)->TrailColor(), FIRST);
    EXPECT_EQ(portal.SystemWithID(2)->TrailColor(), SECOND);
    EXPECT_EQ(chain.CountCommands(), 0);
}

TEST_F(ColorControlTest, WithoutAFactoryItIsAPlainColourControl)
{
    MyColorControl* control = MakeControl(nullptr);
    Show();
    robot.Click(control, RedPoint(150));
    EXPECT_NEAR(Locked(window, [&] { return control->ValueAsColor().red; }), 150, 1);
    EXPECT_EQ(ReceivedCount(COLOUR), 1u);
    EXPECT_EQ(Trail(), START);
    EXPECT_EQ(chain.CountCommands(), 0);
}

} // namespace
