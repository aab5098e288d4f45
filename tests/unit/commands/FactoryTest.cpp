/*
 * Gets commands from the edit factories and runs them against the focused body or epoch, then
 * undoes and redoes them. A factory reads the current value with GetValue and makes a command in
 * two ways: from the new value alone, where the old one is read on execution, or from an old and a
 * new value, as a slider does. The tests show how these behave on unchanged values, read-only
 * epochs, vectors shown relative to another body, and drags. The last one reads through the
 * factories on a second thread while edits run.
 */
#include "CommandFixture.h"

#include "commands/EditFactories.h"
#include "commands/VectorCommandFactory.h"
#include "model/OriginSystem.h"

#include <atomic>
#include <thread>

namespace {

class FactoryTest : public CommandFixture {
protected:
    double sink = 0;

    // T is deduced from both arguments, so a text literal needs Edit<BString> and a number needs
    // the exact type, as in 2L for long.
    template <typename T>
    void Edit(CommandFactory<T>& factory, T value)
    {
        Run(factory.GetCommand(value, true));
    }
};

TEST_F(FactoryTest, ProxyEditsTheFocusSystemAndUndoesWhatItEdited)
{
    auto name = MakeNameFactory(&portal);
    EXPECT_EQ(name->GetValue(), "Body");
    Edit<BString>(*name, "Sun");
    EXPECT_EQ(System(1)->Name(), "Sun");
    EXPECT_EQ(observer.TakeFlags(), NAME_CHANGED);

    portal.SetSystemFromID(2);
    EXPECT_EQ(name->GetValue(), "Body");
    Edit<BString>(*name, "Earth");
    EXPECT_EQ(System(2)->Name(), "Earth");
    // The focus moves outside the history, as a collision moves it.
    portal.SetSystemFromID(3);
    // Both undos run with body 3 focused: a command returns to the body it edited, not to the
    // focus.
    chain.Undo();
    chain.Undo();
    EXPECT_EQ(System(1)->Name(), "Body");
    EXPECT_EQ(System(2)->Name(), "Body");
    EXPECT_EQ(System(3)->Name(), "Body");
    chain.Redo();
    EXPECT_EQ(System(1)->Name(), "Sun");
    EXPECT_EQ(System(3)->Name(), "Body");
}

TEST_F(FactoryTest, RedoReadsTheOldValueAgain)
{
    auto mass = MakeMassFactory(&portal);
    System(1)->SetM(1);
    Edit(*mass, DimValue(5, 1));
    chain.Undo();
    // Changed outside the history, as a collision changes it.
    System(1)->SetM(2);
    chain.Redo();
    EXPECT_EQ(System(1)->M(), 5);
    chain.Undo();
    // Had redo kept the 1 read by the first execution, this undo would lose the 2 set in between.
    EXPECT_EQ(System(1)->M(), 2);
}

TEST_F(FactoryTest, EditOfASystemThatIsGoneDoesNothing)
{
    auto name = MakeNameFactory(&portal);
    Edit<BString>(*name, "Sun");
    chain.Undo();
    MassSystem* body = System(1);
    first->RootSystem()->RemoveChild(body);
    // The body is really gone, so the command must look it up again instead of keeping a pointer
    // to it.
    delete body;
    observer.TakeFlags();
    chain.Redo();
    chain.Undo();
    EXPECT_EQ(observer.TakeFlags(), 0);
}

TEST_F(FactoryTest, UnchangedValueIsAnEmptyStepOrNoCommand)
{
    auto name = MakeNameFactory(&portal);
    Edit<BString>(*name, "Body");
    EXPECT_EQ(chain.CountCommands(), 1);
    EXPECT_EQ(observer.TakeFlags(), 0);
    // Given both values, the factory can compare them at once and returns null. With the new value
    // alone the comparison waits for execution, so the edit above became a step that changes
    // nothing.
    EXPECT_EQ(name->GetCommand("Body", "Body", true), nullptr);
    EXPECT_EQ(name->GetCommand(BString(), "", true), nullptr);
    EXPECT_EQ(MakeOrderFactory(&portal)->GetCommand(4, 4, true), nullptr);
    EXPECT_EQ(MakeEpochNameFactory(&portal)->GetCommand("First", "First", true), nullptr);
    EXPECT_EQ(MakeMassFactory(&portal)->GetCommand(DimValue(2, 3), DimValue(2, 3), true), nullptr);
    EXPECT_EQ(MakePositionFactory(&portal)->GetCommand(DimVector(1, 2, 3, 4), DimVector(1, 2, 3, 4), true), nullptr);
}

TEST_F(FactoryTest, ColoursDifferOnlyByRedGreenAndBlue)
{
    auto trail = MakeTrailColorFactory(&portal);
    const rgb_color shown = trail->GetValue();
    rgb_color seeThrough = shown;
    seeThrough.alpha = 0;
    EXPECT_EQ(trail->GetCommand(shown, seeThrough, true), nullptr);
    Edit(*trail, seeThrough);
    EXPECT_EQ(observer.TakeFlags(), 0);

    rgb_color red = { 200, 0, 0, 0 };
    Edit(*trail, red);
    // The given alpha of 0 is replaced: the stored colour is opaque.
    EXPECT_EQ(System(1)->TrailColor(), (rgb_color { 200, 0, 0, 255 }));
    EXPECT_EQ(observer.TakeFlags(), TRAIL_DISC_CHANGED);
    chain.Undo();
    EXPECT_EQ(System(1)->TrailColor(), shown);
}

TEST_F(FactoryTest, SameNumberInAnotherTextIsAnEmptyStep)
{
    auto mass = MakeMassFactory(&portal);
    System(1)->SetM(1);
    Edit(*mass, DimValue(1.0, 1.0));
    EXPECT_EQ(chain.CountCommands(), 1);
    EXPECT_EQ(observer.TakeFlags(), 0);
    chain.Undo();
    EXPECT_EQ(System(1)->M(), 1);
}

TEST_F(FactoryTest, UnitAloneChangesOnlyTheUnit)
{
    auto mass = MakeMassFactory(&portal);
    System(1)->SetM(5);
    // The value is kept apart from the unit, so choosing 1000 leaves the number at 5 and does not
    // rescale it.
    Edit(*mass, DimValue(5, 1000));
    EXPECT_EQ(mass->GetValue(), DimValue(5, 1000));
    EXPECT_EQ(observer.TakeFlags(), MASS_CHANGED);
    chain.Undo();
    EXPECT_EQ(mass->GetValue(), DimValue(5, 1));
}

TEST_F(FactoryTest, EditOfAReadOnlyEpochBranchesOnceWhenValueAndUnitChange)
{
    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    // The mass and position edits change the value and also the unit, from 1 to 10, yet the two
    // changes together may make just one branch.
    const Case cases[] = {
        { "mass", [this] { Edit(*MakeMassFactory(&portal), DimValue(7, 10)); } },
        { "time", [this] { Edit(*MakeTimeFactory(&portal), DimValue(7, 10)); } },
        { "position", [this] { Edit(*MakePositionFactory(&portal), DimVector(7, 0, 0, 10)); } },
        { "name", [this] { Edit<BString>(*MakeNameFactory(&portal), "Changed"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        first->SetWriteable(false);
        c.edit();
        EXPECT_NE(BranchOfFirst(), nullptr);
        // One undo takes back both the edit and the branch, and leaves first read-only as it was.
        chain.Undo();
        EXPECT_EQ(first->CountChildren(), 0);
        EXPECT_EQ(FocusEpoch(), first);
        EXPECT_FALSE(first->Writeable());
    }
}

TEST_F(FactoryTest, UnchangedEditOfAReadOnlyEpochBranchesNothing)
{
    first->SetWriteable(false);
    Edit<BString>(*MakeNameFactory(&portal), "Body");
    EXPECT_EQ(first->CountChildren(), 0);
}

TEST_F(FactoryTest, VectorsAreShownAndEditedRelativeToTheRelativeToSystem)
{
    auto position = MakePositionFactory(&portal);
    portal.SetSystemFromID(3);
    // Body 1 is at x = 1, so body 3 at x = 3 shows as 3 - 1 = 2, and the entered 5 is stored as 5
    // + 1 = 6.
    System(3)->SetRelativeTo(1);
    EXPECT_EQ(position->GetValue(), DimVector(2, 0, 0, 1));

    Edit(*position, DimVector(5, 0, 0, 1));
    EXPECT_EQ(System(3)->Position(), ThreeVector(6, 0, 0));
    EXPECT_EQ(observer.TakeFlags(), POSITION_CHANGED);
    chain.Undo();
    EXPECT_EQ(System(3)->Position(), ThreeVector(3, 0, 0));

    // The two-value form takes both vectors relative to the same system.
    Run(position->GetCommand(DimVector(2, 0, 0, 1), DimVector(4, 1, 0, 2), true));
    // (4, 1, 0) from body 1 at (1, 0, 0) is (5, 1, 0); the 2 is the unit and scales nothing.
    EXPECT_EQ(System(3)->Position(), ThreeVector(5, 1, 0));
    EXPECT_EQ(System(3)->PositionUval(), 2);
    chain.Undo();
    EXPECT_EQ(System(3)->Position(), ThreeVector(3, 0, 0));
    EXPECT_EQ(System(3)->PositionUval(), 1);

    // A relative-to system that is not in the epoch stands for the origin.
    System(3)->SetRelativeTo(99);
    EXPECT_EQ(position->GetValue(), DimVector(3, 0, 0, 1));
}

TEST_F(FactoryTest, VelocityOfTheFocusIsBoostedAndUnitSet)
{
    auto velocity = MakeVelocityFactory(&portal);
    System(2)->SetVelocity(ThreeVector(0, 1, 0));
    System(1)->SetRelativeTo(2);
    // Body 1 at rest, seen from body 2, moves at 0 - 1 = -1 in y. The edit below adds body 2's
    // velocity back, giving (0, 1, 3).
    EXPECT_EQ(velocity->GetValue(), DimVector(0, -1, 0, 1));
    Edit(*velocity, DimVector(0, 0, 3, 10));
    EXPECT_EQ(System(1)->Velocity(), ThreeVector(0, 1, 3));
    EXPECT_EQ(System(1)->SpeedUval(), 10);
    EXPECT_EQ(observer.TakeFlags(), VELOCITY_CHANGED);
    chain.Undo();
    EXPECT_EQ(System(1)->Velocity(), ThreeVector());
    EXPECT_EQ(System(1)->SpeedUval(), 1);
}

TEST_F(FactoryTest, SliderDragBecomesOneUndoStep)
{
    auto cutoff = MakeCutoffFactory(&portal);
    first->SetCutoff(3e-9);
    double previous = 3e-9;
    for (double value : { 4e-9, 5e-9, 6e-9, 7e-9 }) {
        // A step between equal values would be null. Passing false keeps these wrappers out of the
        // chain.
        if (LCommand* step = cutoff->GetCommand(previous, value, false))
            step->Execute();
        previous = value;
        EXPECT_EQ(first->Cutoff(), value);
    }
    EXPECT_EQ(chain.CountCommands(), 0);
    // The cutoff is 7e-9 by now, so this run leaves it as it is; what it adds is a step with 3e-9
    // as the value undo returns to.
    Run(cutoff->GetCommand(3e-9, 7e-9, true));
    EXPECT_EQ(chain.CountCommands(), 1);
    EXPECT_EQ(first->Cutoff(), 7e-9);
    chain.Undo();
    EXPECT_EQ(first->Cutoff(), 3e-9);
    EXPECT_FALSE(chain.CanUndo());
}

TEST_F(FactoryTest, SliderDragOnAReadOnlyEpochBranchesWithItsFirstStep)
{
    auto cutoff = MakeCutoffFactory(&portal);
    first->SetWriteable(false);
    // The first step finds first read-only and branches; the second edits that branch, which is
    // writable, so one child results.
    cutoff->GetCommand(1e-11, 2e-11, false)->Execute();
    cutoff->GetCommand(2e-11, 3e-11, false)->Execute();
    Run(cutoff->GetCommand(1e-11, 3e-11, true));
    ASSERT_EQ(first->CountChildren(), 1);
    AbEpoch* branch = first->ChildAt(0);
    EXPECT_EQ(branch->Cutoff(), 3e-11);
    EXPECT_EQ(first->Cutoff(), 1e-11);
    // The branch is not part of the drag's step.
    chain.Undo();
    EXPECT_EQ(FocusEpoch(), branch);
    EXPECT_EQ(branch->Cutoff(), 1e-11);
    EXPECT_EQ(first->CountChildren(), 1);
}

TEST_F(FactoryTest, EpochSettingsFollowTheFocusEpoch)
{
    auto order = MakeOrderFactory(&portal);
    auto comOnGo = MakeCOMOnGoFactory(&portal);
    auto relativeTo = MakeRelativeToFactory(&portal);
    Edit(*order, 2L);
    Edit(*comOnGo, false);
    Edit(*relativeTo, 3LL);
    EXPECT_EQ(first->Order(), 2);
    EXPECT_FALSE(first->COMOnGo());
    EXPECT_EQ(System(1)->RelativeTo(), 3);
    // The edits of order and comOnGo tell the same flag, so three edits leave two flags.
    EXPECT_EQ(observer.TakeFlags(), CALC_SETTINGS_CHANGED | RELATIVE_TO_CHANGED);
    EXPECT_EQ(order->GetValue(), 2);
    for (int i = 0; i < 3; i++)
        chain.Undo();
    EXPECT_EQ(first->Order(), 4);
    EXPECT_TRUE(first->COMOnGo());
    EXPECT_EQ(System(1)->RelativeTo(), ORIGIN_SYSTEM_ID);
}

TEST_F(FactoryTest, EpochNameOfTheFocusEpoch)
{
    auto name = MakeEpochNameFactory(&portal);
    EXPECT_EQ(name->GetValue(), "First");
    Edit<BString>(*name, "First");
    EXPECT_EQ(chain.CountCommands(), 1);
    Run(name->GetCommand("First", "Renamed", true));
    EXPECT_EQ(first->Name(), "Renamed");
    chain.Undo();
    EXPECT_EQ(first->Name(), "First");
}

TEST_F(FactoryTest, CopyIsBoundToTheSameValue)
{
    auto radius = MakeRadiusFactory(&portal);
    std::unique_ptr<CommandFactory<DimValue>> copy = radius->Copy();
    // The original is destroyed before the edit, so the copy must work without it.
    radius.reset();
    Edit(*copy, DimValue(8, 2));
    EXPECT_EQ(System(1)->Radius(), 8);
    EXPECT_EQ(System(1)->RadiusUval(), 2);
    EXPECT_EQ(observer.TakeFlags(), RADIUS_CHANGED);
}

TEST_F(FactoryTest, ValuesCanBeShownWhileAnotherThreadEdits)
{
    auto position = MakePositionFactory(&portal);
    auto mass = MakeMassFactory(&portal);
    std::atomic<bool> done = false;
    std::atomic<int> reads = 0;
    // A display or an auxiliary window reads under the lock while the window's thread edits.
    std::thread reader([&] {
        while (!done) {
            sink += position->GetValue().vector.x + mass->GetValue().value;
            reads++;
        }
    });
    for (int i = 0; i < 200; i++) {
        Edit(*position, DimVector(i, 0, 0, 1));
        Edit(*mass, DimValue(i, 1));
        // A pause makes the focus epoch read-only, so the next edit branches.
        if (i % 10 == 0 && portal.WriteLock()) {
            // The reader runs meanwhile, so this direct change needs the write lock that Edit
            // otherwise gets from its wrapper.
            FocusEpoch()->SetWriteable(false);
            portal.WriteUnlock();
        }
    }
    // The edits may end before the reader gets going; waiting for 10 reads makes sure it has run
    // before it is stopped.
    while (reads < 10)
        std::this_thread::yield();
    done = true;
    reader.join();
    EXPECT_EQ(position->GetValue(), DimVector(199, 0, 0, 1));
    EXPECT_EQ(mass->GetValue(), DimValue(199, 1));
    // 200 rounds run 400 edits, of which the chain keeps 100.
    EXPECT_EQ(chain.CountCommands(), 100);
}

} // namespace
