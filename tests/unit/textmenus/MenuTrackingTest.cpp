/*
 * Sends synthetic mouse and key input to a window with a menu bar, then checks which menus are
 * open, what is selected, which messages arrive and when the begin and end hooks run. The input
 * helpers wait in Idle until the window and the open menus have dealt with the input, so a check
 * right after one sees the settled state. State is read through Locked, since windows work in
 * threads of their own. ItemPoint can find a place in a menu once it is open, so the order of
 * steps matters.
 */
#include "TextMenusFixture.h"

#include "platform/interface/menus/Menu.h"
#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuItem.h"

#include <algorithm>

namespace {

using Events = std::vector<std::string>;

// The tests name items by index, separators included: File holds Open 0, the separator 1, Disabled
// 2, Recent 3 and Quit 4; Edit holds Undo 0 and Redo 1. An item inserted in SetUp shifts these
// numbers.
class MenuTrackingTest : public WindowTest {
protected:
    void SetUp() override
    {
        window = new RecordingWindow();
        bar = new BMenuBar(BRect(0, 0, 10, 10), "Main Menu Bar", B_FOLLOW_LEFT | B_FOLLOW_TOP);
        file = new BMenu("File");
        file->AddItem(new BMenuItem("Open", new BMessage('open'), 'O'));
        file->AddSeparatorItem();
        auto* disabled = new BMenuItem("Disabled", new BMessage('dsbl'), 'D');
        disabled->SetEnabled(false);
        file->AddItem(disabled);
        recent = new BMenu("Recent");
        recent->AddItem(new BMenuItem("One", new BMessage('one ')));
        recent->AddItem(new BMenuItem("Two", new BMessage('two ')));
        file->AddItem(recent);
        file->AddItem(new BMenuItem("Quit", new BMessage('quit')));
        edit = new BMenu("Edit");
        edit->AddItem(new BMenuItem("Undo", new BMessage('undo'), 'Z'));
        edit->AddItem(new BMenuItem("Redo", new BMessage('redo'), 'Z', B_SHIFT_KEY));
        bar->AddItem(file);
        bar->AddItem(edit);
        below = new Probe(BRect(0, 100, 319, 239), "below");
        window->AddChild(below);
        window->AddChild(bar);
        Open(window);
    }
    void TearDown() override { Close(window); }

    void Idle()
    {
        // The main window comes first, since handling its input can open or close menus. Each
        // menu's window is fetched under the lock but waited for after Locked has let go, as a
        // held lock would stall the thread being waited for.
        InputRobot::WaitIdle(window);
        // The open menus draw in windows of their own.
        for (BMenu* menu : { file, recent, edit })
            if (BWindow* shown = Locked(window, [&] { return menu->Window(); }))
                InputRobot::WaitIdle(shown);
    }
    void Press(BPoint screen)
    {
        server.MouseMove(screen);
        server.MouseDown(screen, B_PRIMARY_MOUSE_BUTTON);
        Idle();
    }
    void Drag(BPoint screen)
    {
        // Passing the held button with the move is what sets a drag apart from Hover.
        server.MouseMove(screen, B_PRIMARY_MOUSE_BUTTON);
        Idle();
    }
    void Hover(BPoint screen)
    {
        server.MouseMove(screen);
        Idle();
    }
    void Release(BPoint screen)
    {
        server.MouseUp(screen);
        // Moving the clock on keeps the next press from counting as the second half of a double
        // click.
        server.AdvanceClock(1000000);
        Idle();
    }
    void Click(BPoint screen)
    {
        Press(screen);
        Release(screen);
    }
    // The middle of an item on the screen.
    BPoint ItemPoint(BMenu* menu, int32 index)
    {
        // The bar sits in the main window, whose lock is already held here; an open menu has a
        // window of its own, locked second. The menu has to be open, as a closed one has no window
        // to lock.
        return Locked(window, [&] {
            BWindow* shown = menu->Window();
            if (shown != window)
                shown->Lock();
            BRect frame = menu->ItemAt(index)->Frame();
            // Rounding down gives whole coordinates: edges 0 and 25 give 12.
            BPoint point = menu->ConvertToScreen(
                BPoint(std::floor((frame.left + frame.right) / 2), std::floor((frame.top + frame.bottom) / 2)));
            if (shown != window)
                shown->Unlock();
            return point;
        });
    }
    bool IsOpen(BMenu* menu)
    {
        // A closed menu is attached to no window, so null stands for closed.
        return Locked(window, [&] { return menu->Window() != nullptr; });
    }
    int32 Selected(BMenu* menu)
    {
        return Locked(window, [&] { return menu->SelectedIndex(); });
    }
    BRect ShownFrame(BMenu* menu)
    {
        BWindow* shown = Locked(window, [&] { return menu->Window(); });
        return shown ? server.FrameOf(shown->ServerId()) : BRect();
    }
    void Key(const char* bytes, uint32 modifiers = 0)
    {
        // Keys go to the main window even while a menu is open in another one.
        robot.Key(window, bytes, modifiers);
        Idle();
    }
    int32 Count(uint32 code)
    {
        auto codes = window->Codes();
        return (int32)std::count(codes.begin(), codes.end(), code);
    }

    RecordingWindow* window = nullptr;
    BMenuBar* bar = nullptr;
    BMenu* file = nullptr;
    BMenu* recent = nullptr;
    BMenu* edit = nullptr;
    Probe* below = nullptr;
};

TEST_F(MenuTrackingTest, AClickOpensTheMenuBelowItsItemAndAClickOnAnItemChoosesIt)
{
    Click(ItemPoint(bar, 0));
    EXPECT_EQ(window->Events(), Events { "begin" });
    ASSERT_TRUE(IsOpen(file));
    BWindow* shown = Locked(window, [&] { return file->Window(); });
    EXPECT_TRUE(server.IsVisible(shown->ServerId()));
    EXPECT_NE(shown, window);
    BRect item = Locked(window, [&] { return bar->ConvertToScreen(bar->ItemAt(0)->Frame()); });
    // Rectangles include their last row, so the first free one is bottom + 1: an item ending at 18
    // puts the menu at 19.
    EXPECT_EQ(ShownFrame(file).LeftTop(), BPoint(item.left, item.bottom + 1));
    EXPECT_TRUE(window->Codes().empty());

    Click(ItemPoint(file, 0));
    EXPECT_EQ(window->Events(), (Events { "begin", "end" }));
    EXPECT_FALSE(IsOpen(file));
    auto messages = window->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].what, 'open');
    int32 index = -1;
    EXPECT_EQ(messages[0].FindInt32("index", &index), B_OK);
    EXPECT_EQ(index, 0);
    void* source = nullptr;
    messages[0].FindPointer("source", &source);
    EXPECT_EQ(source, Locked(window, [&] { return file->ItemAt(0); }));
    EXPECT_EQ(Selected(bar), -1);
}

TEST_F(MenuTrackingTest, DraggingOpensSubmenusAndTheReleaseChooses)
{
    Press(ItemPoint(bar, 0));
    // The button is still down from Press, so reaching item 3 is enough to open Recent.
    Drag(ItemPoint(file, 3));
    ASSERT_TRUE(IsOpen(recent));
    BRect parent = ShownFrame(file);
    EXPECT_EQ(ShownFrame(recent).left, parent.right + 1);
    Drag(ItemPoint(recent, 1));
    Release(ItemPoint(recent, 1));
    EXPECT_EQ(window->Codes(), std::vector<uint32> { 'two ' });
    EXPECT_FALSE(IsOpen(recent));
    EXPECT_FALSE(IsOpen(file));

    // A drag that ends outside every menu chooses nothing and closes them.
    Press(ItemPoint(bar, 0));
    Drag(ItemPoint(file, 0));
    Drag(BPoint(700, 500));
    Release(BPoint(700, 500));
    EXPECT_FALSE(IsOpen(file));
    // The count is still 1 from 'two ' in the first half.
    EXPECT_EQ(window->Codes().size(), 1u);
}

TEST_F(MenuTrackingTest, KeysMoveOverWhatCanBeChosenAndBetweenTheBarsMenus)
{
    Click(ItemPoint(bar, 0));
    Key("\x1f");
    EXPECT_EQ(Selected(file), 0);
    // Down passes over the separator and the disabled item.
    Key("\x1f");
    EXPECT_EQ(Selected(file), 3);
    // Right opens the submenu with its first item selected; Left then closes just the submenu.
    Key("\x1d");
    ASSERT_TRUE(IsOpen(recent));
    EXPECT_EQ(Selected(recent), 0);
    Key("\x1c");
    EXPECT_FALSE(IsOpen(recent));
    EXPECT_TRUE(IsOpen(file));
    Key("\x1e");
    EXPECT_EQ(Selected(file), 0);
    // Up wraps from the first item to the last, 0 to 4.
    Key("\x1e");
    EXPECT_EQ(Selected(file), 4);
    // Right on an item without a submenu goes on to the next menu of the bar.
    Key("\x1d");
    EXPECT_FALSE(IsOpen(file));
    ASSERT_TRUE(IsOpen(edit));
    EXPECT_EQ(Selected(edit), 0);
    Key("\x1f");
    Key("\n");
    EXPECT_EQ(window->Codes(), std::vector<uint32> { 'redo' });
    EXPECT_FALSE(IsOpen(edit));

    Click(ItemPoint(bar, 1));
    Key("\x1b");
    EXPECT_FALSE(IsOpen(edit));
    // Going from File through Recent to Edit is one session with a single begin and end; the
    // second pair belongs to the menu closed by Escape.
    EXPECT_EQ(window->Events(), (Events { "begin", "end", "begin", "end" }));
}

TEST_F(MenuTrackingTest, DisabledItemsAndClicksOutsideChooseNothing)
{
    Click(ItemPoint(bar, 0));
    Click(ItemPoint(file, 2));
    EXPECT_TRUE(IsOpen(file));
    Click(ItemPoint(file, 1));
    EXPECT_TRUE(IsOpen(file));
    // The click that closes the menus goes no further.
    BPoint outside = InputRobot::ScreenPoint(below, BPoint(300, 120));
    Click(outside);
    EXPECT_FALSE(IsOpen(file));
    EXPECT_TRUE(Locked(window, [&] { return below->downs.empty(); }));
    EXPECT_TRUE(window->Codes().empty());
    // Once closed, the view below takes clicks again.
    Click(outside);
    EXPECT_EQ(Locked(window, [&] { return below->downs.size(); }), 1u);
    // A second click on the bar's open item closes its menu.
    Click(ItemPoint(bar, 1));
    EXPECT_TRUE(IsOpen(edit));
    Click(ItemPoint(bar, 1));
    EXPECT_FALSE(IsOpen(edit));
}

TEST_F(MenuTrackingTest, HoveringOverTheBarWhileAMenuIsOpenSwitchesMenus)
{
    Click(ItemPoint(bar, 0));
    Hover(ItemPoint(bar, 1));
    EXPECT_FALSE(IsOpen(file));
    EXPECT_TRUE(IsOpen(edit));
    Hover(ItemPoint(edit, 1));
    EXPECT_EQ(Selected(edit), 1);
    Click(ItemPoint(edit, 1));
    EXPECT_EQ(window->Codes(), std::vector<uint32> { 'redo' });
}

TEST_F(MenuTrackingTest, ShortcutsInvokeEnabledItemsBetweenTheMenuHooks)
{
    Key("o", B_COMMAND_KEY);
    Key("d", B_COMMAND_KEY);
    Key("z", B_COMMAND_KEY);
    Key("Z", B_COMMAND_KEY | B_SHIFT_KEY);
    EXPECT_EQ(window->Codes(), (std::vector<uint32> { 'open', 'undo', 'redo' }));
    // Four shortcuts bring a begin and an end each, so 8: the hooks run for the disabled item too,
    // though it sends nothing.
    EXPECT_EQ(window->Events().size(), 8u);
    EXPECT_EQ(window->Events().front(), "begin");
    EXPECT_EQ(Locked(window, [&] { return window->KeyMenuBar(); }), bar);
}

// A window that enables an item only in MenusBeginning, as a document window enables
// Save, and notes whether any menu was open by then.
class EnablingWindow : public RecordingWindow {
public:
    void MenusBeginning() override
    {
        RecordingWindow::MenusBeginning();
        // The name has to match the one the test gives its bar, and the cast checks nothing.
        BMenuBar* bar = static_cast<BMenuBar*>(FindView("late bar"));
        BMenu* menu = bar->SubmenuAt(0);
        openBefore = menu->Window() != nullptr;
        menu->ItemAt(0)->SetEnabled(true);
    }
    // Starts true, so that the test fails if the hook never runs.
    bool openBefore = true;
};

TEST_F(MenuTrackingTest, MenusBeginningRunsBeforeTheMenuShowsAndMayEnableItsItems)
{
    auto* late = new EnablingWindow();
    auto* lateBar = new BMenuBar(BRect(0, 0, 10, 10), "late bar", B_FOLLOW_LEFT | B_FOLLOW_TOP);
    auto* menu = new BMenu("Document");
    auto* save = new BMenuItem("Save", new BMessage('save'), 'S');
    save->SetEnabled(false);
    menu->AddItem(save);
    lateBar->AddItem(menu);
    late->AddChild(lateBar);
    Open(late);
    BPoint barItem = InputRobot::ScreenPoint(lateBar, BPoint(10, 8));
    Click(barItem);
    // Click waits for the fixture's own window and menus, so this second window needs a wait of
    // its own.
    InputRobot::WaitIdle(late);
    EXPECT_FALSE(Locked(late, [&] { return late->openBefore; }));
    BPoint saveItem = Locked(late, [&] {
        BWindow* shown = menu->Window();
        shown->Lock();
        BPoint point = menu->ConvertToScreen(BPoint(20, save->Frame().top + 5));
        shown->Unlock();
        return point;
    });
    Click(saveItem);
    InputRobot::WaitIdle(late);
    // The item was added disabled, so this message shows that enabling it in the hook took effect.
    EXPECT_EQ(late->Codes(), std::vector<uint32> { 'save' });
    EXPECT_EQ(late->Events(), (Events { "begin", "end" }));
    Close(late);
}

TEST_F(MenuTrackingTest, TheMenusCloseWhenTheWindowIsNoLongerActive)
{
    Click(ItemPoint(bar, 0));
    ASSERT_TRUE(IsOpen(file));
    auto* other = new BWindow(BRect(500, 100, 599, 199), "Other", B_TITLED_WINDOW, 0);
    Open(other);
    Idle();
    EXPECT_FALSE(IsOpen(file));
    EXPECT_EQ(window->Events(), (Events { "begin", "end" }));
    Close(other);
}

} // namespace
