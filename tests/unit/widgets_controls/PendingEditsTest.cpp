// Values typed and not entered are not lost: leaving a box's focus group commits it, and
// any command commits every box that still holds an edit first, each as an undo step of
// its own. The window does what the simulation window does: it notes the focus around each
// key and mouse press and tells the group the focus left.

#include "WidgetFixture.h"

#include "Interface Widgets/BoxMessages.h"
#include "Interface Widgets/FocusRegistry.h"
#include "Interface Widgets/MyCheckBox.h"
#include "Interface Widgets/NumberBox.h"
#include "Interface Widgets/NumberTextControl.h"
#include "commands/EditFactories.h"
#include "model/Observer.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/text/TextView.h"

namespace {

class FocusGroupWindow : public RecordingWindow, public Observer {
public:
    void DispatchMessage(BMessage* message, BHandler* handler) override
    {
        BView* before = CurrentFocus();
        RecordingWindow::DispatchMessage(message, handler);
        if (message->what != B_KEY_DOWN && message->what != B_MOUSE_DOWN)
            return;
        if (BView* root = registry.LostGroupRoot(before, CurrentFocus()))
            PostMessage(FOCUS_LOST, root);
    }
    void Changed(long) override { }
    bool CommitChanges() override
    {
        bool committed = false;
        for (NumberBox* box : boxes)
            committed |= box->CommitChanges();
        return committed;
    }

    FocusRegistry registry;
    std::vector<NumberBox*> boxes;
};

class PendingEditsTest : public WidgetTest {
protected:
    PendingEditsTest()
        : WidgetTest([]() -> RecordingWindow* { return new FocusGroupWindow; })
        , groups(static_cast<FocusGroupWindow*>(window))
    {
        for (long long id = 1; id <= 2; id++) {
            portal.SystemWithID(id)->SetMassUval(1);
            portal.SystemWithID(id)->SetRadiusUval(1);
        }
        first->SetCOMOnGo(false);
        mass = AddBox(new NumberBox("Mass", "Mass", "GM:", nullptr, MakeMassFactory(&portal).release()), 10);
        radius = AddBox(new NumberBox("Radius", "Radius", "R:", nullptr, MakeRadiusFactory(&portal).release()), 90);
        comOnGo
            = Add(new MyCheckBox(BRect(10, 170, 200, 190), "COM", "Upon \"Go\"", nullptr, MakeCOMOnGoFactory(&portal)));
        portal.AddObserver(groups);
    }
    ~PendingEditsTest() override
    {
        Close(window);
        window = nullptr;
        portal.RemoveObserver(groups);
    }
    NumberBox* AddBox(NumberBox* box, float top)
    {
        Add(box);
        box->MoveTo(10, top);
        box->Redisplay();
        groups->registry.Register(box);
        groups->boxes.push_back(box);
        return box;
    }
    // Puts the focus in the box's field by a click and types over its text, without Return.
    void TypeInto(NumberBox* box, const char* text)
    {
        BTextView* field = box->TextControl()->TextView();
        robot.Click(field, BPoint(3, 3));
        Locked(window, [&] { field->SelectAll(); });
        robot.Type(window, text);
    }
    double Mass() const { return portal.SystemWithID(1)->M(); }
    double Radius() const { return portal.SystemWithID(1)->Radius(); }

    FocusGroupWindow* groups;
    NumberBox* mass;
    NumberBox* radius;
    MyCheckBox* comOnGo;
};

TEST_F(PendingEditsTest, LeavingABoxAndThenAnyCommandCommitEachEditAsItsOwnStep)
{
    double oldMass = Mass(), oldRadius = Radius();
    Show();
    TypeInto(mass, "5");
    EXPECT_EQ(chain.CountCommands(), 0);
    TypeInto(radius, "7");
    EXPECT_DOUBLE_EQ(Mass(), 5);
    EXPECT_EQ(chain.CountCommands(), 1);
    EXPECT_EQ(Radius(), oldRadius);

    robot.Click(comOnGo, BPoint(4, 4));
    EXPECT_DOUBLE_EQ(Radius(), 7);
    EXPECT_TRUE(first->COMOnGo());
    EXPECT_EQ(chain.CountCommands(), 3);

    chain.Undo();
    EXPECT_FALSE(first->COMOnGo());
    EXPECT_DOUBLE_EQ(Radius(), 7);
    chain.Undo();
    EXPECT_EQ(Radius(), oldRadius);
    EXPECT_DOUBLE_EQ(Mass(), 5);
    chain.Undo();
    EXPECT_EQ(Mass(), oldMass);
}

} // namespace
