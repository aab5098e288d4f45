// Golden images of the text views, text controls, menu bars, open menus and menu fields
// in their states.

#include "GoldenFixture.h"

#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuField.h"
#include "platform/interface/menus/MenuItem.h"
#include "platform/interface/menus/PopUpMenu.h"
#include "platform/interface/text/TextControl.h"
#include "platform/interface/text/TextView.h"

using namespace golden;

namespace {

// Passed to Check as the drawing callback, it lays an even light grey behind the controls that a
// scene adds.
void Plain(BView* view)
{
    view->SetHighColor(240, 240, 240);
    view->FillRect(view->Bounds());
}

// Tests reach items by index: in "File", the separator counts as 2, "Revert" is 3 and "Order" is
// 4. Adding or moving an item shifts the submenu that the open-menu test looks for.
BMenuBar* MakeBar()
{
    auto* bar = new BMenuBar(BRect(0, 0, 10, 10), "bar", B_FOLLOW_LEFT | B_FOLLOW_TOP);
    auto* file = new BMenu("File");
    file->AddItem(new BMenuItem("Save", new BMessage('save'), 'S'));
    // The three escaped bytes are one character, the ellipsis in UTF-8.
    file->AddItem(new BMenuItem("Save As\xe2\x80\xa6", new BMessage('svas')));
    file->AddSeparatorItem();
    auto* disabled = new BMenuItem("Revert", new BMessage('rvrt'));
    disabled->SetEnabled(false);
    file->AddItem(disabled);
    auto* order = new BMenu("Order");
    // In radio mode marking an item unmarks its siblings, so only "4" carries a mark.
    order->SetRadioMode(true);
    order->AddItem(new BMenuItem("2", new BMessage('ordr')));
    order->AddItem(new BMenuItem("4", new BMessage('ordr')));
    order->ItemAt(1)->SetMarked(true);
    file->AddItem(order);
    file->AddItem(new BMenuItem("Redo", new BMessage('redo'), 'Z', B_SHIFT_KEY));
    bar->AddItem(file);
    bar->AddItem(new BMenu("Edit"));
    bar->AddItem(new BMenu("Bodies"));
    return bar;
}

// The marked item gives the field its text, so a new field shows "Kilometers" until another item
// is marked.
BMenuField* MakeField(BRect frame, const char* label)
{
    auto* menu = new BPopUpMenu("Units");
    menu->AddItem(new BMenuItem("Kilometers", new BMessage('unit')));
    menu->AddItem(new BMenuItem("Astronomical units", new BMessage('unit')));
    menu->AddItem(new BMenuItem("Light years", new BMessage('unit')));
    menu->ItemAt(0)->SetMarked(true);
    return new BMenuField(frame, "field", label, menu);
}

// The screen around a window, with whatever menus are open over it.
class MenuGolden : public Golden {
protected:
    // Shows the window, acts on it, and compares the screen once the menus given have drawn.
    void CheckScreen(const std::string& name, BWindow* window, const std::function<void(InputRobot&)>& act,
        std::vector<BMenu*> menus)
    {
        // Without pulses a caret doesn't blink, so the picture doesn't depend on when it is taken.
        window->SetPulseRate(0);
        window->Show();
        ASSERT_TRUE(InputRobot::WaitIdle(window));
        InputRobot robot(server);
        act(robot);
        // The window must have handled the clicks and keys before its menus can be expected to be
        // open.
        ASSERT_TRUE(InputRobot::WaitIdle(window));
        // The open menus draw in windows of their own, on their own threads.
        for (BMenu* menu : menus) {
            // The menu's window is read under the lock, but the lock is dropped before the
            // assertion. A failed ASSERT returns at once and would otherwise leave the window
            // locked. A menu that did not open has no window and fails here, before any
            // comparison.
            window->Lock();
            BWindow* shown = menu->Window();
            window->Unlock();
            ASSERT_NE(shown, nullptr) << menu->Name();
            ASSERT_TRUE(InputRobot::WaitIdle(shown));
        }
        // The whole screen is read because a capture of this window alone would lack the menus'
        // own windows.
        std::vector<uint32> screen;
        int32 width = 0, height = 0;
        server.ScreenPixels(0, &screen, &width, &height);
        // Cuts out the top left corner, where the test windows are placed. Source rows are as wide
        // as the screen and target rows are WIDTH wide: on a screen 1024 across, pixel (3, 2) is
        // read from index 2051 and stored at 2 * WIDTH + 3.
        std::vector<uint32> pixels((size_t)WIDTH * HEIGHT);
        for (int32 y = 0; y < HEIGHT; y++)
            for (int32 x = 0; x < WIDTH; x++)
                pixels[(size_t)(y * WIDTH + x)] = screen[(size_t)(y * width + x)];
        // Escape goes to the open menus before their window is quit.
        robot.Key(window, "\x1b");
        // Quit needs the lock and takes the window away with it, so no Unlock follows. The
        // comparison works on copied pixels and comes last, when the window is already gone.
        window->Lock();
        window->Quit();
        Compare(name, pixels, WIDTH, HEIGHT);
    }
};

} // namespace

TEST_F(Golden, TextControlStates)
{
    Check("text_control_states", Plain, [](BWindow* window, BView* scene) {
        window->SetPulseRate(0);
        auto* normal = new BTextControl(BRect(10, 10, 229, 30), "normal", "Name:", "Sirius B", nullptr);
        auto* focused = new BTextControl(BRect(10, 45, 229, 65), "focused", "Mass:", "1.0e30", nullptr);
        auto* disabled = new BTextControl(BRect(10, 80, 229, 100), "disabled", "Time:", "0.0000 yr", nullptr);
        // Each accented letter takes two bytes, so right alignment is tried on text whose byte
        // count and character count differ.
        auto* right
            = new BTextControl(BRect(10, 115, 229, 135), "right", "Radius:", "\xc3\xa9t\xc3\xa9 6.96e8", nullptr);
        right->SetAlignment(B_ALIGN_RIGHT, B_ALIGN_RIGHT);
        disabled->SetEnabled(false);
        for (BView* view : { (BView*)normal, (BView*)focused, (BView*)disabled, (BView*)right })
            scene->AddChild(view);
        // Focus is set after AddChild, since a view outside a window can't take it.
        focused->MakeFocus(true);
        // "1.0e30" has six characters, so an empty selection at 6 puts the caret at its end with
        // nothing highlighted.
        focused->TextView()->Select(6, 6);
    });
}

TEST_F(Golden, TextViewWrappedWithSelection)
{
    Check("text_view_wrapped", Plain, [](BWindow* window, BView* scene) {
        window->SetPulseRate(0);
        // The text rectangle is in the view's own coordinates: the frame moved to the origin is
        // (0, 0, 219, 139), and inset by 4 it is (4, 4, 215, 135).
        BRect frame(10, 10, 229, 149);
        auto* text = new BTextView(
            frame, "text", frame.OffsetToCopy(0, 0).InsetByCopy(4, 4), B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
        text->SetText("An N-body gravitational simulator: bodies move under their mutual attraction, "
                      "and those that touch merge.\n\nCaf\xc3\xa9 \xe2\x82\xac 12");
        scene->AddChild(text);
        text->MakeFocus(true);
        // Offsets count from 0 and the end is excluded: the selection starts at the "N" of
        // "N-body" and stops before the "s" of "bodies".
        text->Select(3, 40);
    });
}

TEST_F(Golden, MenuBarAndFields)
{
    Check("menu_bar_fields", Plain, [](BWindow* window, BView* scene) {
        scene->AddChild(MakeBar());
        scene->AddChild(MakeField(BRect(10, 40, 229, 60), "Unit:"));
        auto* focused = MakeField(BRect(10, 75, 229, 95), "Focused:");
        scene->AddChild(focused);
        focused->MakeFocus(true);
        auto* disabled = MakeField(BRect(10, 110, 229, 130), "Disabled:");
        scene->AddChild(disabled);
        disabled->SetEnabled(false);
    });
}

TEST_F(MenuGolden, OpenMenuWithSubmenuMarksShortcutsAndADisabledItem)
{
    auto* window = new BWindow(BRect(0, 0, WIDTH - 1, HEIGHT - 1), "menus", B_TITLED_WINDOW, 0);
    BMenuBar* bar = MakeBar();
    window->AddChild(bar);
    CheckScreen("menu_open", window,
        [&](InputRobot& robot) {
            // The click opens "File". Up then goes to the last item, "Redo" at 5, and to "Order"
            // at 4, whose submenu the Right arrow opens. That is why the menus waited for are
            // submenu 0 of the bar and submenu 4 within it.
            robot.Click(bar, BPoint(12, 8));
            robot.Key(window, "\x1e");
            robot.Key(window, "\x1e");
            robot.Key(window, "\x1d");
        },
        { bar->SubmenuAt(0), bar->SubmenuAt(0)->SubmenuAt(4) });
}

TEST_F(MenuGolden, OpenMenuFieldWithItsMarkedItemOverTheBar)
{
    auto* window = new BWindow(BRect(0, 0, WIDTH - 1, HEIGHT - 1), "field", B_TITLED_WINDOW, 0);
    BMenuField* field = MakeField(BRect(10, 50, 229, 70), "Unit:");
    // Moves the mark from "Kilometers" to the second item, so the menu has a choice above the
    // marked one as well as below.
    field->Menu()->ItemAt(1)->SetMarked(true);
    window->AddChild(field);
    CheckScreen("menu_field_open", window,
        [&](InputRobot& robot) {
            // The window is already running when this is called, so the focus is changed under its
            // lock. The lock is released before the keys are sent, so that the window can handle
            // them.
            window->Lock();
            field->MakeFocus(true);
            window->Unlock();
            // Space opens the menu of the focused field, and the Down arrow then moves within it.
            robot.Key(window, " ");
            robot.Key(window, "\x1f");
        },
        { field->Menu() });
}
