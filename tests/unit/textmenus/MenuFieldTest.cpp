/*
 * Drives a menu field in a window as a user would, with clicks and keys sent through the test
 * server, and checks where its pop-up menu opens, what is chosen and what the window hears. Make
 * builds a field whose middle item is marked; Click or robot.Key acts on it; Idle lets the windows
 * involved settle before a test looks. Views are read under the window's lock through Locked.
 * PlacedMenu covers menus that pick their own place.
 */
#include "TextMenusFixture.h"

#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuField.h"
#include "platform/interface/menus/MenuItem.h"
#include "platform/interface/menus/PopUpMenu.h"

#include <cmath>

namespace {

// Opens with the marked item's right end under the pointer, as a program's pop-up menu
// may; or at a fixed place.
class PlacedMenu : public BPopUpMenu {
public:
    // A negative x means no fixed place was given.
    explicit PlacedMenu(BPoint fixed = BPoint(-1, -1))
        : BPopUpMenu("Units")
        , fixed(fixed)
    {
    }

protected:
    BPoint ScreenLocation() override
    {
        if (fixed.x >= 0)
            return fixed;
        BMenuItem* marked = FindMarked();
        if (marked == nullptr)
            return BPopUpMenu::ScreenLocation();
        BPoint mouse;
        uint32 buttons = 0;
        // GetMouse answers in the view's coordinates, so the point is converted before the menu is
        // placed by it.
        GetMouse(&mouse, &buttons, false);
        ConvertToScreen(&mouse);
        float right = 0;
        GetItemMargins(nullptr, nullptr, &right, nullptr);
        BRect frame = marked->Frame();
        // The result is the menu's top left corner. With the marked frame from (0, 20) to (100,
        // 40), a right margin of 10 and the mouse at (300, 200), it is (300 - 95, 200 - 30), or
        // (205, 170).
        return mouse - BPoint(frame.right - right / 2, (frame.top + frame.bottom) / 2);
    }

private:
    BPoint fixed;
};

class MenuFieldTest : public WindowTest {
protected:
    // A test may call this again once it has closed the earlier window; the fields then point to
    // the new one.
    void Make(BPopUpMenu* menu)
    {
        window = new RecordingWindow();
        menu->AddItem(new BMenuItem("Kilometers", new BMessage('unit')));
        menu->AddItem(new BMenuItem("Meters", new BMessage('unit')));
        menu->AddItem(new BMenuItem("Miles", new BMessage('unit')));
        menu->ItemAt(1)->SetMarked(true);
        this->menu = menu;
        field = new BMenuField(BRect(10, 10, 249, 40), "field", "Unit:", menu);
        window->AddChild(field);
        Open(window);
    }
    void TearDown() override { Close(window); }

    // The field's window is awaited first because its handling may open or close the menu; after
    // that the menu's own window is looked up, if there is one, and awaited too.
    void Idle()
    {
        InputRobot::WaitIdle(window);
        if (BWindow* shown = Locked(window, [&] { return menu->Window(); }))
            InputRobot::WaitIdle(shown);
    }
    // The clock moves on after the release, so that two clicks in a row are apart in time.
    void Click(BPoint screen)
    {
        server.MouseMove(screen);
        server.MouseDown(screen, B_PRIMARY_MOUSE_BUTTON);
        server.MouseUp(screen);
        server.AdvanceClock(1000000);
        Idle();
    }
    BPoint BarPoint()
    {
        return Locked(window, [&] {
            BRect bar = field->MenuBar()->Frame();
            return field->ConvertToScreen(BPoint(bar.left + 10, std::floor((bar.top + bar.bottom) / 2)));
        });
    }
    // An open menu sits in a window with a looper of its own, so both are locked, the field's
    // window first.
    BPoint ItemPoint(int32 index)
    {
        return Locked(window, [&] {
            menu->LockLooper();
            BRect frame = menu->ItemAt(index)->Frame();
            BPoint point = menu->ConvertToScreen(BPoint(frame.left + 10, std::floor((frame.top + frame.bottom) / 2)));
            menu->UnlockLooper();
            return point;
        });
    }
    bool IsOpen()
    {
        return Locked(window, [&] { return menu->Window() != nullptr; });
    }
    // A closed menu gives a default rectangle.
    BRect Shown()
    {
        BWindow* shown = Locked(window, [&] { return menu->Window(); });
        return shown ? server.FrameOf(shown->ServerId()) : BRect();
    }
    std::string BarLabel()
    {
        return Locked(window, [&] { return std::string(field->MenuItem()->Label()); });
    }

    RecordingWindow* window = nullptr;
    BPopUpMenu* menu = nullptr;
    BMenuField* field = nullptr;
};

TEST_F(MenuFieldTest, TheMenuOpensWithItsMarkedItemOverTheBarAndTheChoiceShowsInTheBar)
{
    Make(new BPopUpMenu("Units"));
    EXPECT_EQ(BarLabel(), "Meters");
    float narrow = Locked(window, [&] { return field->MenuBar()->Bounds().Width(); });
    Click(BarPoint());
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(window->Events(), std::vector<std::string> { "begin" });
    // The marked item's label lies where the bar's label is.
    BPoint barLabel = Locked(window, [&] {
        BMenuBar* bar = field->MenuBar();
        float left = 0, top = 0;
        bar->GetItemMargins(&left, &top, nullptr, nullptr);
        return bar->ConvertToScreen(bar->ItemAt(0)->Frame().LeftTop() + BPoint(left, top));
    });
    BPoint markedLabel = Locked(window, [&] {
        float left = 0, top = 0;
        menu->GetItemMargins(&left, &top, nullptr, nullptr);
        return Shown().LeftTop() + menu->ItemAt(1)->Frame().LeftTop() + BPoint(left, top);
    });
    EXPECT_EQ(markedLabel, barLabel);

    // The keys move the selection; a click still chooses what it is on.
    robot.Key(window, "\x1f");
    Idle();
    // The menu opened by a click has nothing selected, so the first down arrow goes to item 0 and
    // not on from the marked item 1.
    EXPECT_EQ(Locked(window, [&] { return menu->SelectedIndex(); }), 0);
    robot.Key(window, "\x1f");
    Idle();
    EXPECT_EQ(Locked(window, [&] { return menu->SelectedIndex(); }), 1);
    Click(ItemPoint(0));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(BarLabel(), "Kilometers");
    EXPECT_TRUE(Locked(window, [&] { return menu->ItemAt(0)->IsMarked() && !menu->ItemAt(1)->IsMarked(); }));
    auto messages = window->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].what, 'unit');
    int32 index = -1;
    messages[0].FindInt32("index", &index);
    EXPECT_EQ(index, 0);
    // The bar fits its new, longer label.
    EXPECT_GT(Locked(window, [&] { return field->MenuBar()->Bounds().Width(); }), narrow);
}

TEST_F(MenuFieldTest, TheKeyboardOpensTheMenuWithTheMarkedItemSelected)
{
    Make(new BPopUpMenu("Units"));
    Locked(window, [&] { field->MakeFocus(true); });
    robot.Key(window, " ");
    Idle();
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(Locked(window, [&] { return menu->SelectedIndex(); }), 1);
    // The down arrow moves on from the marked item 1 to item 2, and Enter chooses it.
    robot.Key(window, "\x1f");
    robot.Key(window, "\n");
    Idle();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(BarLabel(), "Miles");
    EXPECT_TRUE(Locked(window, [&] { return field->IsFocus(); }));
}

TEST_F(MenuFieldTest, APressRightOfTheDividerOpensAndADisabledFieldTakesNothing)
{
    Make(new BPopUpMenu("Units"));
    BPoint labelPoint = Locked(window, [&] { return field->ConvertToScreen(BPoint(2, 12)); });
    Click(labelPoint);
    EXPECT_FALSE(IsOpen());
    // One pixel left of and above the bar is outside it but still past the divider.
    BPoint framePoint = Locked(window, [&] {
        BRect bar = field->MenuBar()->Frame();
        return field->ConvertToScreen(BPoint(bar.left - 1, bar.top - 1));
    });
    Click(framePoint);
    EXPECT_TRUE(IsOpen());
    robot.Key(window, "\x1b");
    Idle();
    EXPECT_FALSE(IsOpen());

    Locked(window, [&] { field->SetEnabled(false); });
    EXPECT_FALSE(Locked(window, [&] { return field->MenuItem()->IsEnabled(); }));
    EXPECT_FALSE(Locked(window, [&] { return bool(field->Flags() & B_NAVIGABLE); }));
    Click(BarPoint());
    EXPECT_FALSE(IsOpen());
    // Disabling only the menu, as a window does while it runs, disables the field too.
    Locked(window, [&] {
        field->SetEnabled(true);
        menu->SetEnabled(false);
    });
    EXPECT_FALSE(Locked(window, [&] { return field->IsEnabled(); }));
    Click(BarPoint());
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(window->Codes().empty());
}

TEST_F(MenuFieldTest, ADerivedMenuChoosesWhereItOpensWithinTheScreen)
{
    Make(new PlacedMenu());
    BPoint mouse = BarPoint();
    Click(mouse);
    ASSERT_TRUE(IsOpen());
    BRect marked = Locked(window, [&] { return menu->ItemAt(1)->Frame(); });
    float right = 0;
    Locked(window, [&] { menu->GetItemMargins(nullptr, nullptr, &right, nullptr); });
    BPoint under = Shown().LeftTop() + BPoint(marked.right - right / 2, (marked.top + marked.bottom) / 2);
    // The place is worked out as in ScreenLocation; a difference of 1 is allowed for rounding to
    // whole pixels.
    EXPECT_NEAR(under.x, mouse.x, 1);
    EXPECT_NEAR(under.y, mouse.y, 1);
    robot.Key(window, "\x1b");
    Idle();
    // TearDown closes just the latest window, so this one is closed before Make replaces it.
    Close(window);

    // Asked for a place off the screen's corner, the menu is kept on the screen.
    Make(new PlacedMenu(BPoint(790, 590)));
    Click(BarPoint());
    ASSERT_TRUE(IsOpen());
    BRect shown = Shown();
    // The screen is 800 by 600, with its last pixel at (799, 599), so a corner at (790, 590) had
    // to move left and up.
    EXPECT_EQ(shown.right, 799);
    EXPECT_EQ(shown.bottom, 599);
    robot.Key(window, "\x1b");
    Idle();
}

} // namespace
