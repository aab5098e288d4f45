/*
 * Puts number and vector boxes into a real window over a small model, so that tests can work them
 * with clicks and keys and read the model directly. An edit goes from a box to the model, and the
 * change comes back as a posted message on which the window redisplays its boxes, so a test calls
 * Settle before it reads the result of an edit. The helpers hold the window's lock only for short
 * reads and changes and release it before the robot acts, since the window's thread needs that
 * lock to handle input.
 */
#pragma once

// A live model for the boxes: one epoch with two bodies, a portal focused on the first, an
// undo chain, and a window that observes the portal as the simulation window does: it
// commits its boxes before any command runs and redisplays them when told of a change.

#include "unit/textmenus/TextMenusFixture.h"

#include "Interface Widgets/AbbrevMenuField.h"
#include "Interface Widgets/NumberBox.h"
#include "Interface Widgets/NumberTextControl.h"
#include "Interface Widgets/VectorBox.h"
#include "app/SimApp.h"
#include "commands/UndoChain.h"
#include "model/Body.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "model/Observer.h"
#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuItem.h"
#include "platform/interface/text/TextView.h"

#include <vector>

class ObservingWindow : public BWindow, public Observer {
public:
    static constexpr uint32 REDISPLAY = 'rdsp';

    ObservingWindow()
        : BWindow(BRect(50, 50, 549, 349), "Boxes", B_TITLED_WINDOW, 0)
    {
    }
    // Only queues a message, so the boxes are refreshed later on the window's own thread,
    // whichever thread made the change.
    void Changed(long) override { PostMessage(REDISPLAY); }
    bool CommitChanges() override
    {
        bool any = false;
        // The call stands left of || so that it runs for each box; with `any` first, the boxes
        // after one that had something to commit would be skipped.
        for (NumberBox* box : numberBoxes)
            any = box->CommitChanges() || any;
        for (VectorBox* box : vectorBoxes)
            any = box->CommitChanges() || any;
        return any;
    }
    void MessageReceived(BMessage* message) override
    {
        if (message->what != REDISPLAY) {
            BWindow::MessageReceived(message);
            return;
        }
        for (NumberBox* box : numberBoxes)
            box->Redisplay();
        for (VectorBox* box : vectorBoxes)
            box->Redisplay();
    }
    template <typename Box>
    Box* Add(Box* box, BPoint where)
    {
        box->MoveTo(where);
        AddChild(box);
        if constexpr (std::is_same_v<Box, NumberBox>)
            numberBoxes.push_back(box);
        else
            vectorBoxes.push_back(box);
        box->Redisplay();
        return box;
    }

    std::vector<NumberBox*> numberBoxes;
    std::vector<VectorBox*> vectorBoxes;
};

class BoxTest : public WindowTest {
protected:
    BoxTest()
        : portal(&chain, &container)
    {
        auto* epoch = new Epoch;
        epoch->SetName("First");
        container.AddChild(epoch);
        for (long long id = 1; id <= 2; id++) {
            auto* body = new Body("Body", id, { 10, 20, 30, 255 }, { 40, 50, 60, 255 }, ORIGIN_SYSTEM_ID);
            // A box shows the stored quantity divided by its unit: for body 1 the mass reads
            // 1.32712440e20 / 1.32712440e20 = 1.00000 and the radius 7e8 / 1000 = 700000.
            body->SetM(1.32712440e20 * (double)id);
            body->SetMassUval(1.32712440e20);
            body->SetRadius(7e8);
            body->SetRadiusUval(1000.0);
            body->SetPosition(ThreeVector(1.5e11 * (double)id, 0, 0));
            body->SetPositionUval(1.0);
            epoch->RootSystem()->AddChild(body);
        }
        portal.SetEpochTo(epoch);
        window = new ObservingWindow();
        portal.AddObserver(window);
    }
    ~BoxTest() override
    {
        Close(window);
        portal.RemoveObserver(window);
    }

    Body* Focus() const { return static_cast<Body*>(portal.FocusSystem()); }
    template <typename F>
    auto Do(F f)
    {
        return Locked(window, f);
    }
    void ClickInto(BTextControl* control)
    {
        BTextView* field = control->TextView();
        BPoint corner = Do([&] { return field->Bounds().RightBottom() - BPoint(3, 3); });
        robot.Click(field, corner);
    }
    // Replaces the text of the field as a person does: click, select all, type.
    void TypeInto(BTextControl* control, const char* text)
    {
        ClickInto(control);
        Do([&] { control->TextView()->SelectAll(); });
        robot.Type(window, text);
    }
    std::string Shown(BTextControl* control)
    {
        return Do([&] { return std::string(control->Text()); });
    }
    // Opens the box's unit menu and chooses the unit at the index.
    void ChooseUnit(UnitMenuBox* box, int32 index)
    {
        BMenuField* field = box->MenuField();
        BPoint bar = Do([&] { return field->MenuBar()->Frame().LeftTop() + BPoint(4, 4); });
        robot.Click(field, bar);
        BMenu* menu = field->Menu();
        // The open menu has a window of its own with its own lock, so the item's frame is read
        // under that lock and not under the main window's. A failed ASSERT here returns from this
        // helper only; the calling test goes on.
        BWindow* menuWindow = Do([&] { return menu->Window(); });
        ASSERT_NE(menuWindow, nullptr);
        menuWindow->Lock();
        BPoint item = menu->ItemAt(index)->Frame().LeftTop() + BPoint(5, 4);
        menuWindow->Unlock();
        robot.Click(menu, item);
        ASSERT_TRUE(InputRobot::WaitIdle(window));
    }
    void Settle() { ASSERT_TRUE(InputRobot::WaitIdle(window)); }
    SimApp app;
    // The portal is built from the addresses of the container and the chain, so both are declared
    // before it. Destruction runs in reverse: portal, chain, then the container with its epoch.
    Epoch container;
    UndoChain chain;
    EpochPortal portal;
    ObservingWindow* window;
};
