/*
 * Checks when a value typed into a box reaches the model, in which unit it is read, and how many
 * undo steps it leaves. Each test types through the robot, triggers a commit with Enter, a unit
 * choice, a FOCUS_LOST message or a command from elsewhere, waits with Settle, and then compares
 * the model, the command count and the text shown. Values are compared exactly, because storing a
 * typed number must be one multiplication by the unit with no further rounding. Two tests look at
 * layout instead: the divider, and the alignment of the three components.
 */
#include "BoxFixture.h"

#include "Interface Widgets/BoxMessages.h"
#include "Interface Widgets/UnitMenu.h"
#include "commands/EditFactories.h"
#include "commands/LCommand.h"

#include <cmath>

namespace {

constexpr double SOLAR_MASS = 1.32712440e20;
// Masses are held as G·M, so a unit of mass is G times that mass; one kilogram is therefore the
// gravitational constant itself.
constexpr double KILOGRAM = 6.672e-11;

class NumberBoxTest : public BoxTest {
protected:
    void SetUp() override
    {
        // release() gives up the unique_ptr's ownership, so the box receives a bare pointer that
        // nothing in this fixture deletes.
        mass = window->Add(
            new NumberBox("mass", "Mass", "Mass:", app.MassUnitMenuArchive(), MakeMassFactory(&portal).release()),
            BPoint(10, 10));
        radius = window->Add(new NumberBox("radius", nullptr, "Radius:", app.DistanceUnitMenuArchive(),
                                 MakeRadiusFactory(&portal).release()),
            BPoint(10, 90));
        Open(window);
    }

    NumberBox* mass = nullptr;
    NumberBox* radius = nullptr;
};

TEST_F(NumberBoxTest, EnterStoresTheTypedValueInTheChosenUnitAsOneUndoStep)
{
    EXPECT_EQ(Shown(mass->TextControl()), "1.00000");
    EXPECT_STREQ(Do([&] { return mass->MenuField()->MenuBar()->ItemAt(0)->Label(); }), "Ms");
    TypeInto(mass->TextControl(), "1");
    EXPECT_EQ(Focus()->M(), SOLAR_MASS) << "typed without Enter: nothing sent yet";
    EXPECT_FALSE(chain.CanUndo());
    TypeInto(mass->TextControl(), "2");
    robot.Key(window, "\n");
    Settle();
    EXPECT_EQ(Focus()->M(), 2 * SOLAR_MASS);
    EXPECT_EQ(chain.CountCommands(), 1);
    EXPECT_EQ(Shown(mass->TextControl()), "2.00000");

    chain.Undo();
    Settle();
    EXPECT_EQ(Focus()->M(), SOLAR_MASS);
    EXPECT_EQ(Shown(mass->TextControl()), "1.00000");
    chain.Redo();
    Settle();
    EXPECT_EQ(Focus()->M(), 2 * SOLAR_MASS);
    EXPECT_EQ(Shown(mass->TextControl()), "2.00000");

    // One solar mass typed is stored as exactly its G·M.
    TypeInto(mass->TextControl(), "1");
    robot.Key(window, "\n");
    Settle();
    EXPECT_EQ(Focus()->M(), 1.32712440e20);
    EXPECT_EQ(chain.CountCommands(), 2);
}

TEST_F(NumberBoxTest, AnotherUnitShowsTheSameValueConvertedAndChangesOnlyTheUnit)
{
    ChooseUnit(mass, 0); // Kilograms
    Settle();
    EXPECT_EQ(Focus()->M(), SOLAR_MASS);
    EXPECT_EQ(Focus()->MassUval(), KILOGRAM);
    // The stored mass is untouched and only the divisor changes: 1.32712440e20 / 6.672e-11 is
    // about 1.98910e30.
    EXPECT_EQ(Shown(mass->TextControl()), "1.98910e30");
    EXPECT_STREQ(Do([&] { return mass->MenuField()->MenuBar()->ItemAt(0)->Label(); }), "kg");
    EXPECT_EQ(chain.CountCommands(), 1);
    chain.Undo();
    Settle();
    EXPECT_EQ(Focus()->MassUval(), SOLAR_MASS);
    EXPECT_EQ(Shown(mass->TextControl()), "1.00000");
}

TEST_F(NumberBoxTest, AValueTypedThenGivenAUnitIsReadInThatUnit)
{
    EXPECT_EQ(Shown(radius->TextControl()), "700000");
    TypeInto(radius->TextControl(), "5");
    ChooseUnit(radius, 2); // Kilometers
    Settle();
    // The 5 is still uncommitted when the unit is chosen, so it is multiplied by the chosen unit:
    // 5 * 1000 = 5000. Value and unit together make a single command.
    EXPECT_EQ(Focus()->Radius(), 5000.0);
    EXPECT_EQ(Focus()->RadiusUval(), 1000.0);
    EXPECT_EQ(chain.CountCommands(), 1);
}

TEST_F(NumberBoxTest, LeavingTheFieldWaitsUntilTheFocusLeavesTheBox)
{
    TypeInto(mass->TextControl(), "3");
    robot.Key(window, "\t");
    Settle();
    EXPECT_EQ(Focus()->M(), SOLAR_MASS);
    // Tab has left the text field but committed nothing. The message is posted straight to the box
    // to stand for the focus leaving it as a whole, and that is what commits the 3.
    window->PostMessage(FOCUS_LOST, mass);
    Settle();
    EXPECT_EQ(Focus()->M(), 3 * SOLAR_MASS);
    EXPECT_EQ(chain.CountCommands(), 1);
    window->PostMessage(FOCUS_LOST, mass);
    Settle();
    EXPECT_EQ(chain.CountCommands(), 1) << "nothing waits any more";
}

TEST_F(NumberBoxTest, TextWithoutAFiniteNumberChangesNothingAndTheOldValueShowsAgain)
{
    for (const char* typed : { "1e999", "", "e", "-", "." }) {
        TypeInto(mass->TextControl(), typed);
        // Typing an empty string sends no keys and leaves the old text selected, so the selection
        // is deleted here to make the field really empty. Of the other inputs, 1e999 overflows a
        // double and the rest hold no digits.
        if (*typed == '\0')
            Do([&] { mass->TextControl()->TextView()->Delete(); });
        robot.Key(window, "\n");
        Settle();
        EXPECT_EQ(Focus()->M(), SOLAR_MASS) << typed;
        EXPECT_EQ(Shown(mass->TextControl()), "1.00000") << typed;
        EXPECT_FALSE(chain.CanUndo()) << typed;
    }
    // Enter on the value as shown stores nothing either.
    ClickInto(mass->TextControl());
    robot.Key(window, "\n");
    Settle();
    EXPECT_FALSE(chain.CanUndo());
}

TEST_F(NumberBoxTest, AnyOtherCommandCommitsATypedValueFirstAsItsOwnStep)
{
    TypeInto(mass->TextControl(), "4");
    TypeInto(radius->TextControl(), "9");
    // The radius box has the focus and its typed text; a command from elsewhere commits
    // both boxes before it runs.
    Do([&] {
        // GetCommand may return null, hence the test. The temporary factory is destroyed as soon
        // as the command is made, so Execute has to work without it. The window stays locked
        // throughout, because the commit that comes first reads the boxes from this thread.
        if (LCommand* command = MakeMassFactory(&portal)->GetCommand(DimValue(Focus()->M(), KILOGRAM), true))
            command->Execute();
    });
    Settle();
    EXPECT_EQ(Focus()->Radius(), 9000.0);
    EXPECT_EQ(Focus()->MassUval(), KILOGRAM);
    // One step each for the typed mass, the typed radius and the change of unit; a typed value is
    // not folded into the command that forced its commit.
    EXPECT_EQ(chain.CountCommands(), 3);
}

TEST_F(NumberBoxTest, TheBoxArrangesItsFieldAndMenuAndLinesUpByDivider)
{
    auto [boxWidth, controlRight, menuLeft, menuRight, preferred] = Do([&] {
        float w = 0, h = 0;
        mass->GetPreferredSize(&w, &h);
        return std::tuple(mass->Bounds().Width(), mass->TextControl()->Frame().right, mass->MenuField()->Frame().left,
            mass->MenuField()->Frame().right, w);
    });
    EXPECT_EQ(menuLeft, controlRight + 3);
    EXPECT_EQ(boxWidth, preferred);
    EXPECT_LE(menuRight, boxWidth - 4);
    float before = Do([&] { return mass->TextControl()->Frame().left; });
    // A wider divider must push the text control right and widen the box by the same 20, not
    // squeeze the field or the menu.
    Do([&] { mass->SetDivider(mass->Divider() + 20); });
    EXPECT_EQ(Do([&] { return mass->TextControl()->Frame().left; }), before + 20);
    EXPECT_EQ(Do([&] { return mass->Bounds().Width(); }), boxWidth + 20);
}

class VectorBoxTest : public BoxTest {
protected:
    void SetUp() override
    {
        static const char* const labels[3] = { "X:", "Y:", "Z:" };
        position = window->Add(new VectorBox("position", "Position", labels, app.DistanceUnitMenuArchive(),
                                   MakePositionFactory(&portal).release()),
            BPoint(10, 10));
        mass = window->Add(
            new NumberBox("mass", "Mass", "Mass:", app.MassUnitMenuArchive(), MakeMassFactory(&portal).release()),
            BPoint(10, 160));
        Open(window);
    }

    VectorBox* position = nullptr;
    NumberBox* mass = nullptr;
};

TEST_F(VectorBoxTest, MovingWithinTheBoxSendsNothingAndLeavingItSendsOnlyTheEditedComponent)
{
    EXPECT_EQ(Shown(position->TextControl(0)), "1.50000e11");
    TypeInto(position->TextControl(0), "7");
    ClickInto(position->TextControl(1));
    Settle();
    EXPECT_EQ(Focus()->Position().x, 1.5e11);
    window->PostMessage(FOCUS_LOST, position);
    Settle();
    // The unit of position is 1.0, so 7 is stored as it stands, and the y and z that were not
    // edited keep their zeros.
    EXPECT_EQ(Focus()->Position(), ThreeVector(7, 0, 0));
    EXPECT_EQ(chain.CountCommands(), 1);

    TypeInto(position->TextControl(2), "-2.5");
    robot.Key(window, "\n");
    Settle();
    EXPECT_EQ(Focus()->Position(), ThreeVector(7, 0, -2.5));
    chain.Undo();
    Settle();
    EXPECT_EQ(Shown(position->TextControl(2)), "0.00000");
}

TEST_F(VectorBoxTest, ComponentsLineUpAndTheUnitConvertsAllThree)
{
    auto lefts = Do([&] {
        std::array<float, 3> l;
        // The text view's frame is relative to its control, so the two lefts are added to get
        // where the text starts inside the box. Labels of different widths must not shift it.
        for (int i = 0; i < 3; i++)
            l[(size_t)i] = position->TextControl(i)->Frame().left + position->TextControl(i)->TextView()->Frame().left;
        return l;
    });
    EXPECT_EQ(lefts[0], lefts[1]);
    EXPECT_EQ(lefts[1], lefts[2]);
    ChooseUnit(position, 3); // Astronomical Units
    Settle();
    EXPECT_EQ(Focus()->Position().x, 1.5e11);
    // 1.5e11 divided by about 1.49598e11 gives 1.00269. The unit is shared by the three
    // components, so changing it is one command, not three.
    EXPECT_EQ(Shown(position->TextControl(0)), "1.00269");
    EXPECT_EQ(chain.CountCommands(), 1);
}

} // namespace
