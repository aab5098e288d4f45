/*
 * Drives windows with clicks, keys, wheel turns, resizes and screen changes, and checks which
 * window or view hears of them, in what order and in whose coordinates. Input comes through the
 * fixture's robot and server or as posted messages; window and view subclasses store their hook
 * calls in vectors that the tests compare with expected sequences. Windows handle messages on
 * their own threads, so tests wait for a window to go idle after server events and posted
 * messages, and lock it around direct changes while it is open.
 */
#include "WindowFixture.h"

#include "platform/app/AppDefs.h"

namespace {

// Records hook calls for the tests to compare. The vectors are filled by the window's thread, so a
// test reads them once the window is idle or while it holds the lock.
class RecordingWindow : public BWindow {
public:
    explicit RecordingWindow(BRect frame = BRect(100, 100, 399, 299), uint32 flags = 0)
        : BWindow(frame, "Recording", B_TITLED_WINDOW, flags)
    {
    }
    // The message is not passed on to BWindow, so whatever arrives here ends here and only its
    // code is kept.
    void MessageReceived(BMessage* message) override { codes.push_back(message->what); }
    void WindowActivated(bool active) override { activations.push_back(active); }
    // Width and height are right minus left and bottom minus top, one less than the pixel count:
    // 240 pixels are reported as 239.
    void FrameResized(float width, float height) override { resized.push_back(BPoint(width, height)); }
    void FrameMoved(BPoint where) override { moved.push_back(where); }
    void MenusBeginning() override { events.push_back("begin"); }
    void MenusEnded() override { events.push_back("end"); }
    bool QuitRequested() override { return mayQuit; }

    std::vector<uint32> codes;
    std::vector<bool> activations;
    std::vector<BPoint> resized, moved;
    std::vector<std::string> events;
    // The answer to a request to close; a test sets it to false to make the window refuse.
    bool mayQuit = true;
};

TEST_F(WindowTest, ClickReachesTheDeepestViewInItsOwnCoordinates)
{
    auto* window = new RecordingWindow();
    auto* outer = new Probe(BRect(10, 10, 200, 150), "outer");
    auto* inner = new Probe(BRect(20, 30, 80, 90), "inner");
    outer->AddChild(inner);
    window->AddChild(outer);
    Open(window);

    // The point (5, 6) of inner is (35, 46) in the window: 10 + 20 + 5 and 10 + 30 + 6. Both views
    // contain it, and only the deeper one may get the click.
    robot.Click(inner, BPoint(5, 6));
    ASSERT_EQ(inner->downs.size(), 1u);
    EXPECT_EQ(inner->downs[0], BPoint(5, 6));
    EXPECT_EQ(inner->ups.size(), 1u);
    EXPECT_TRUE(outer->downs.empty());

    // The wheel goes to the view under the pointer.
    BMessage wheel(B_MOUSE_WHEEL_CHANGED);
    wheel.AddFloat("be:wheel_delta_y", 1);
    // The message carries no position, so the target depends on the pointer still resting over
    // inner after the click above.
    window->PostMessage(&wheel);
    InputRobot::WaitIdle(window);
    EXPECT_EQ(inner->codes, (std::vector<uint32> { B_MOUSE_WHEEL_CHANGED }));

    // Column 150 and row 100 lie beyond inner's frame, which ends at 80 and 90, so this click
    // belongs to outer itself.
    robot.Click(outer, BPoint(150, 100));
    ASSERT_EQ(outer->downs.size(), 1u);
    EXPECT_EQ(outer->downs[0], BPoint(150, 100));
    EXPECT_EQ(inner->downs.size(), 1u);

    window->Lock();
    // The point is in window coordinates, the inner view's origin (30, 40) plus 5. On the screen
    // the window's corner at (100, 100) is added, giving (130, 140) below.
    EXPECT_EQ(window->FindView(BPoint(35, 45)), inner);
    EXPECT_EQ(window->FindView("inner"), inner);
    EXPECT_EQ(inner->ConvertToScreen(BPoint(0, 0)), BPoint(130, 140));
    // The window is still locked here, while other tests call Close unlocked; both ways are in
    // use.
    Close(window);
}

TEST_F(WindowTest, ADragStaysWithTheViewItStartedIn)
{
    auto* window = new RecordingWindow();
    auto* source = new Probe(BRect(0, 0, 49, 49), "source");
    auto* other = new Probe(BRect(100, 0, 149, 49), "other");
    window->AddChild(source);
    window->AddChild(other);
    Open(window);

    robot.MoveTo(source, BPoint(10, 10));
    robot.Press(source, BPoint(10, 10));
    // Column 120 lies over the other view, which spans 100 to 149, but the button went down in
    // source, so source keeps getting the events until the release.
    robot.MoveTo(source, BPoint(120, 10), B_PRIMARY_MOUSE_BUTTON);
    // GetMouse answers in the view's coordinates, wherever the pointer is.
    source->LockLooper();
    BPoint where;
    uint32 buttons = 0;
    source->GetMouse(&where, &buttons);
    source->UnlockLooper();
    EXPECT_EQ(where, BPoint(120, 10));
    EXPECT_EQ(buttons, (uint32)B_PRIMARY_MOUSE_BUTTON);
    robot.Release(source, BPoint(120, 10));
    EXPECT_EQ(source->ups.size(), 1u);
    EXPECT_TRUE(other->downs.empty());
    EXPECT_TRUE(other->ups.empty());
    // The source saw the pointer enter, leave and go on outside it; the other view saw it enter.
    ASSERT_GE(source->transits.size(), 2u);
    EXPECT_EQ(source->transits.front(), B_ENTERED_VIEW);
    EXPECT_EQ(source->transits.back(), B_EXITED_VIEW);
    ASSERT_FALSE(other->transits.empty());
    EXPECT_EQ(other->transits.front(), B_ENTERED_VIEW);
    Close(window);
}

TEST_F(WindowTest, TabMovesTheFocusAmongNavigableViewsInTreeOrder)
{
    auto* window = new RecordingWindow();
    auto* a = new Probe(BRect(0, 0, 9, 9), "a", B_WILL_DRAW | B_NAVIGABLE);
    // The box is not navigable itself, yet the search must go down into it to find b and c.
    auto* box = new Probe(BRect(20, 0, 99, 99), "box", B_WILL_DRAW);
    auto* b = new Probe(BRect(0, 0, 9, 9), "b", B_WILL_DRAW | B_NAVIGABLE);
    auto* hidden = new Probe(BRect(20, 0, 29, 9), "hidden", B_WILL_DRAW | B_NAVIGABLE);
    auto* c = new Probe(BRect(40, 0, 49, 9), "c", B_WILL_DRAW | B_NAVIGABLE);
    box->AddChild(b);
    box->AddChild(hidden);
    box->AddChild(c);
    window->AddChild(a);
    window->AddChild(box);
    // Navigable but hidden, this view sits between b and c and has to be skipped.
    hidden->Hide();
    Open(window);

    auto focusAfter = [&](uint32 modifiers) {
        robot.Key(window, "\t", modifiers);
        window->Lock();
        BView* focus = window->CurrentFocus();
        window->Unlock();
        return focus;
    };
    // No view has the focus at first, so the first Tab goes to a. The fourth wraps from c back to
    // a, and Shift+Tab wraps the other way.
    EXPECT_EQ(focusAfter(0), a);
    EXPECT_EQ(focusAfter(0), b);
    EXPECT_EQ(focusAfter(0), c);
    EXPECT_EQ(focusAfter(0), a);
    EXPECT_EQ(focusAfter(B_SHIFT_KEY), c);
    // The two escaped bytes are one accented letter in UTF-8; it has to arrive whole at c, which
    // the Shift+Tab left in focus.
    robot.Type(window, "x\xc3\xa9");
    // Each view hears the Tab that moved the focus away from it.
    EXPECT_EQ(c->keys, "\tx\xc3\xa9");
    // One Tab took the focus from a to b, and the later Shift+Tab took it from a to c, so a heard
    // two.
    EXPECT_EQ(a->keys, "\t\t");
    Close(window);
}

TEST_F(WindowTest, ControlKeysRunShortcutsAndOtherKeysGoToTheFocus)
{
    auto* window = new RecordingWindow();
    auto* field = new Probe(BRect(0, 0, 99, 19), "field", B_WILL_DRAW | B_NAVIGABLE);
    window->AddChild(field);
    // Shortcuts are added without B_COMMAND_KEY, although it must be held to run them, and the
    // capital letter here is matched by the lower-case key pressed below.
    window->AddShortcut('G', 0, new BMessage('tgps'));
    // The same letter is registered twice and told apart only by Shift, so the modifiers must
    // match exactly.
    window->AddShortcut('Z', B_SHIFT_KEY, new BMessage('redo'));
    window->AddShortcut('Z', 0, new BMessage('undo'));
    // With a target given, the message goes to that view: 'eras' shows up in the field's codes and
    // not in the window's.
    window->AddShortcut('E', 0, new BMessage('eras'), field);
    Open(window);
    window->Lock();
    field->MakeFocus(true);
    window->Unlock();

    robot.Key(window, "g", B_COMMAND_KEY);
    robot.Key(window, "z", B_COMMAND_KEY | B_SHIFT_KEY);
    robot.Key(window, "z", B_COMMAND_KEY);
    robot.Key(window, "e", B_COMMAND_KEY);
    // Without the command key this is ordinary typing and goes to the focused field.
    robot.Key(window, "g");
    EXPECT_EQ(window->codes, (std::vector<uint32> { 'tgps', 'redo', 'undo' }));
    EXPECT_EQ(field->codes, (std::vector<uint32> { 'eras' }));
    EXPECT_EQ(field->keys, "g");

    window->Lock();
    window->RemoveShortcut('g', 0);
    EXPECT_FALSE(window->HasShortcut('G', 0));
    window->Unlock();
    robot.Key(window, "g", B_COMMAND_KEY);
    // The three codes are those from before; the removed shortcut added none.
    EXPECT_EQ(window->codes.size(), 3u);
    // A command key that no shortcut takes still reaches the focus (text views use Ctrl+A).
    EXPECT_EQ(field->keys, "gg");
    // A shortcut aimed at a view leaves with the view.
    window->Lock();
    window->RemoveChild(field);
    EXPECT_FALSE(window->HasShortcut('E', 0));
    window->Unlock();
    // A removed view belongs to the caller again, so the test deletes it; Close would no longer do
    // so.
    delete field;
    Close(window);
}

TEST_F(WindowTest, EnterPressesTheDefaultButtonWhereverTheFocusIs)
{
    auto* window = new RecordingWindow();
    auto* field = new Probe(BRect(0, 0, 99, 19), "field", B_WILL_DRAW | B_NAVIGABLE);
    auto* use = new Probe(BRect(0, 30, 49, 49), "use", B_WILL_DRAW | B_NAVIGABLE);
    window->AddChild(field);
    window->AddChild(use);
    Open(window);
    window->Lock();
    field->MakeFocus(true);
    window->Unlock();

    robot.Key(window, "\n");
    // With no default button set, Enter is an ordinary key for the focused view.
    EXPECT_EQ(field->keys, "\n");
    window->Lock();
    window->SetDefaultButton(use);
    window->Unlock();
    robot.Key(window, "\n");
    EXPECT_EQ(use->keys, "\n");
    // The field still has the focus, but its text has not grown: the second Enter went to the
    // button alone.
    EXPECT_EQ(field->keys, "\n");
    // Removing the button forgets it.
    window->Lock();
    window->RemoveChild(use);
    EXPECT_EQ(window->DefaultButton(), nullptr);
    window->Unlock();
    // The window must have dropped its pointer before this, or the next Enter would be sent to a
    // deleted view.
    delete use;
    robot.Key(window, "\n");
    EXPECT_EQ(field->keys, "\n\n");
    Close(window);
}

TEST_F(WindowTest, PulsesReachOnlyTheViewsThatAskForThem)
{
    auto* window = new RecordingWindow();
    auto* ticking = new Probe(BRect(0, 0, 9, 9), "ticking", B_WILL_DRAW | B_PULSE_NEEDED);
    auto* quiet = new Probe(BRect(20, 0, 29, 9), "quiet", B_WILL_DRAW);
    window->AddChild(ticking);
    window->AddChild(quiet);
    // The rate is in microseconds: 10000 asks for a pulse every 10 milliseconds.
    window->SetPulseRate(10000);
    Open(window);
    // Waiting for three pulses gives the quiet view three chances to be pulsed by mistake, which
    // makes the zero below meaningful.
    EXPECT_TRUE(SpinUntil([&] { return ticking->pulses.load() >= 3; }));
    EXPECT_EQ(quiet->pulses.load(), 0);
    Close(window);
}

// Stands in for a menu bar with a single shortcut, 'o'. It logs into the window's own event list,
// so its calls can be ordered against the window's menu hooks.
class MenuBarProbe : public Probe {
public:
    MenuBarProbe(RecordingWindow* window)
        : Probe(BRect(0, 0, 99, 19), "menu bar")
        , window(window)
    {
    }
    bool InvokeShortcut(uint32 key, uint32 modifiers) override
    {
        window->events.push_back(std::string("item ") + (char)key);
        // True means the key is taken and goes no further; any other key is logged but refused, so
        // it can go on to the focused view.
        return key == 'o';
    }
    // Borrowed, not owned: the view sits inside this window.
    RecordingWindow* window;
};

TEST_F(WindowTest, MenusBeginningComesBeforeAMenuShortcutIsTaken)
{
    auto* window = new RecordingWindow();
    auto* bar = new MenuBarProbe(window);
    auto* field = new Probe(BRect(0, 30, 99, 49), "field", B_WILL_DRAW | B_NAVIGABLE);
    window->AddChild(bar);
    window->AddChild(field);
    window->SetKeyMenuBar(bar);
    Open(window);
    window->Lock();
    field->MakeFocus(true);
    window->Unlock();

    robot.Key(window, "o", B_COMMAND_KEY);
    // The begin hook comes first so that a window can bring its menu items up to date before one
    // of them is asked for the key.
    EXPECT_EQ(window->events, (std::vector<std::string> { "begin", "item o", "end" }));
    EXPECT_EQ(field->keys, "");
    robot.Key(window, "k", B_COMMAND_KEY);
    EXPECT_EQ(field->keys, "k");
    Close(window);
}

TEST_F(WindowTest, ActivationFollowsClicksAndReachesEveryView)
{
    auto* first = new RecordingWindow(BRect(10, 10, 109, 109));
    auto* second = new RecordingWindow(BRect(300, 10, 399, 109));
    auto* probe = new Probe(BRect(0, 0, 9, 9), "probe");
    first->AddChild(probe);
    Open(first);
    Open(second);
    InputRobot::WaitIdle(first);
    // The window opened last is active, so the first one has gained and then lost activation.
    EXPECT_EQ(server.ActiveWindow(), second->ServerId());
    EXPECT_EQ(first->activations, (std::vector<bool> { true, false }));

    robot.Click(probe, BPoint(2, 2));
    InputRobot::WaitIdle(second);
    EXPECT_EQ(server.ActiveWindow(), first->ServerId());
    EXPECT_EQ(second->activations, (std::vector<bool> { true, false }));
    first->Lock();
    EXPECT_TRUE(first->IsActive());
    // The probe went through the same changes as its window: active on opening, inactive when the
    // second opened, active again by the click.
    EXPECT_EQ(probe->activations, (std::vector<bool> { true, false, true }));
    first->Unlock();
    Close(first);
    Close(second);
}

TEST_F(WindowTest, ResizingMovesAndStretchesViewsByTheirModes)
{
    auto* window = new RecordingWindow(BRect(50, 50, 249, 149));
    struct Case {
        // Each view starts at 10 to 29 and the window grows by 40 and 20. Following right and
        // bottom shifts the view by the full growth, following all sides moves only the right and
        // bottom edges, and centring shifts it by half, 20 and 10.
        uint32 mode;
        BRect after;
    } cases[] = {
        { B_FOLLOW_LEFT | B_FOLLOW_TOP, BRect(10, 10, 29, 29) },
        { B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, BRect(50, 30, 69, 49) },
        { B_FOLLOW_ALL, BRect(10, 10, 69, 49) },
        { B_FOLLOW_H_CENTER | B_FOLLOW_V_CENTER, BRect(30, 20, 49, 39) },
    };
    std::vector<Probe*> probes;
    for (const Case& c : cases) {
        probes.push_back(new Probe(BRect(10, 10, 29, 29), "p", B_WILL_DRAW | B_FRAME_EVENTS, c.mode));
        window->AddChild(probes.back());
    }
    Open(window);
    window->Lock();
    window->ResizeBy(40, 20);
    EXPECT_EQ(window->Bounds(), BRect(0, 0, 239, 119));
    for (size_t i = 0; i < probes.size(); i++)
        EXPECT_EQ(probes[i]->Frame(), cases[i].after) << i;
    // Read while the lock is still held, so the views must be laid out within ResizeBy. The size
    // is 69 - 10 = 59 by 49 - 10 = 39; the first view kept its size and hears nothing.
    EXPECT_EQ(probes[2]->resized, (std::vector<BPoint> { BPoint(59, 39) }));
    EXPECT_TRUE(probes[0]->resized.empty());
    window->MoveTo(70, 80);
    window->Unlock();
    // The window's own resize and move hooks are checked only after its queue has run empty.
    InputRobot::WaitIdle(window);
    EXPECT_EQ(window->resized, (std::vector<BPoint> { BPoint(239, 119) }));
    EXPECT_EQ(window->moved, (std::vector<BPoint> { BPoint(70, 80) }));
    // The size is unchanged by the move: 70 + 239 = 309 and 80 + 119 = 199.
    EXPECT_EQ(server.FrameOf(window->ServerId()), BRect(70, 80, 309, 199));
    // Size limits hold the window in.
    window->Lock();
    // The order is least and greatest width, then least and greatest height, so 1000 by 10 becomes
    // 300 by 50.
    window->SetSizeLimits(100, 300, 50, 200);
    window->ResizeTo(1000, 10);
    EXPECT_EQ(window->Bounds(), BRect(0, 0, 300, 50));
    Close(window);
}

// The server may report a size wider than cairo makes surfaces (32767 pixels): the window
// keeps its pixels and its size, tells the server so, and goes on handling messages.
TEST_F(WindowTest, ASizeWithoutPixelsLeavesTheWindowAsItWas)
{
    auto* window = Open(new RecordingWindow(BRect(50, 50, 249, 149)));
    BMessage tooWide(B_WINDOW_RESIZED);
    tooWide.AddFloat("width", 40000);
    // This is the height the window already has, so only the width is out of range.
    tooWide.AddFloat("height", 99);
    window->PostMessage(&tooWide);
    InputRobot::WaitIdle(window);
    window->Lock();
    EXPECT_EQ(window->Bounds(), BRect(0, 0, 199, 99));
    EXPECT_EQ(window->PixelWidth(), 200);
    // The server's frame must be the old one, or the two sides would disagree about the size.
    EXPECT_EQ(server.FrameOf(window->ServerId()), BRect(50, 50, 249, 149));
    EXPECT_TRUE(window->resized.empty());
    // An ordinary resize must still work after the refused one; a width of 239 means 240 pixels.
    window->ResizeTo(239, 119);
    EXPECT_EQ(window->PixelWidth(), 240);
    Close(window);
}

TEST_F(WindowTest, ClosingAsksTheWindow)
{
    auto* window = new RecordingWindow();
    window->mayQuit = false;
    Open(window);
    // The messenger can tell whether the window still exists without touching the pointer, which
    // dangles once the window has quit.
    BMessenger messenger(nullptr, window);
    server.Close(window->ServerId());
    InputRobot::WaitIdle(window);
    EXPECT_TRUE(messenger.IsValid());
    window->Lock();
    // The window's thread reads this flag when it is asked to close, so it is changed under the
    // lock.
    window->mayQuit = true;
    window->Unlock();
    server.Close(window->ServerId());
    // The window goes away on its own thread, so the test polls. It makes no call to Close, as the
    // pointer is no longer usable.
    EXPECT_TRUE(SpinUntil([&] { return !messenger.IsValid(); }));
}

// Paints just a 5 by 5 square in its corner, so the rest of the view shows its background colour.
class PaintedView : public BView {
public:
    PaintedView(BRect frame)
        : BView(frame, "painted", B_FOLLOW_NONE, B_WILL_DRAW)
    {
    }
    void Draw(BRect) override
    {
        SetHighColor(color);
        FillRect(BRect(0, 0, 4, 4));
    }
    // Read at each redraw; a change becomes visible only after Invalidate.
    rgb_color color = make_color(255, 0, 0);
};

TEST_F(WindowTest, WhatViewsDrawReachesTheServerAndInvalidateRedraws)
{
    auto* window = new RecordingWindow(BRect(0, 0, 99, 99));
    auto* view = new PaintedView(BRect(10, 20, 49, 59));
    view->SetViewColor(0, 0, 255);
    window->AddChild(view);
    Open(window);
    // The view starts at (10, 20), so this is the first pixel of its square. Column 15 is the
    // first one past the square and shows the view colour, and (5, 5) lies outside the view on the
    // window's grey.
    EXPECT_EQ(ScreenPixel(window, 10, 20), 0xff0000u);
    EXPECT_EQ(ScreenPixel(window, 15, 20), 0x0000ffu);
    EXPECT_EQ(ScreenPixel(window, 5, 5), 0xf0f0f0u);
    window->Lock();
    view->color = make_color(0, 255, 0);
    view->Invalidate();
    window->Unlock();
    InputRobot::WaitIdle(window);
    EXPECT_EQ(ScreenPixel(window, 12, 22), 0x00ff00u);
    Close(window);
}

TEST_F(WindowTest, HidingAViewUncoversWhatWasBehindIt)
{
    auto* window = new RecordingWindow(BRect(0, 0, 99, 99));
    auto* view = new PaintedView(BRect(10, 20, 49, 59));
    window->AddChild(view);
    Open(window);
    // Makes sure the square was there before hiding; without this the grey below could mean that
    // the view had not been drawn at all.
    ASSERT_EQ(ScreenPixel(window, 12, 22), 0xff0000u);
    window->Lock();
    view->Hide();
    window->Unlock();
    InputRobot::WaitIdle(window);
    EXPECT_EQ(ScreenPixel(window, 12, 22), 0xf0f0f0u);
    // This point was inside the view but outside its square, so the whole frame must be uncovered
    // and not just what Draw painted.
    EXPECT_EQ(ScreenPixel(window, 40, 50), 0xf0f0f0u);
    Close(window);
}

} // namespace

namespace {

class ScreenWatcher : public BWindow {
public:
    ScreenWatcher()
        : BWindow(BRect(10, 10, 109, 109), "screens", B_TITLED_WINDOW, 0)
    {
    }
    void ScreenChanged(BRect frame, color_space space) override { frames.push_back(frame); }
    std::vector<BRect> frames;
};

TEST_F(WindowTest, ScreenChangesReachTheWindowsOnThatScreen)
{
    auto* window = Open(new ScreenWatcher());
    // The window at (10, 10) is on the first of the two screens, so it should get one call, with
    // that screen's frame.
    server.SetScreens({ BRect(0, 0, 1279, 1023), BRect(1280, 0, 2559, 1023) });
    InputRobot::WaitIdle(window);
    window->Lock();
    EXPECT_EQ(window->frames, (std::vector<BRect> { BRect(0, 0, 1279, 1023) }));
    Close(window);
}

// Logs its hooks with its name. The log is a reference shared by all recorders of a test, so their
// calls form one sequence, and it must outlive the views.
class HookRecorder : public BView {
public:
    HookRecorder(const char* name, std::vector<std::string>& log)
        : BView(BRect(0, 0, 9, 9), name, B_FOLLOW_NONE, 0)
        , log(log)
    {
    }
    void AttachedToWindow() override { log.push_back(std::string("attached ") + Name()); }
    void AllAttached() override { log.push_back(std::string("all attached ") + Name()); }
    void DetachedFromWindow() override { log.push_back(std::string("detached ") + Name()); }
    std::vector<std::string>& log;
};

TEST_F(WindowTest, AttachingRunsTheHooksParentsFirstAndAllAttachedChildrenFirst)
{
    std::vector<std::string> log;
    auto* window = new RecordingWindow();
    auto* parent = new HookRecorder("parent", log);
    auto* first = new HookRecorder("first", log);
    auto* second = new HookRecorder("second", log);
    parent->AddChild(first);
    parent->AddChild(second);
    // The parent is not in a window yet, so adding children to it runs no hooks.
    EXPECT_TRUE(log.empty());
    window->AddChild(parent);
    // Each view runs AttachedToWindow before its children are visited and AllAttached after the
    // last of them, so first is finished before second begins.
    EXPECT_EQ(log,
        (std::vector<std::string> { "attached parent", "attached first", "all attached first", "attached second",
            "all attached second", "all attached parent" }));
    EXPECT_EQ(first->Window(), window);
    EXPECT_EQ(first->NextSibling(), second);
    EXPECT_EQ(second->PreviousSibling(), first);
    EXPECT_EQ(parent->ChildAt(1), second);
    EXPECT_EQ(window->FindView("second"), second);
    log.clear();
    EXPECT_TRUE(parent->RemoveChild(first));
    // Only the removed view is detached; its parent and sibling stay attached and log nothing.
    EXPECT_EQ(log, (std::vector<std::string> { "detached first" }));
    EXPECT_EQ(first->Window(), nullptr);
    EXPECT_EQ(first->Parent(), nullptr);
    delete first;
    window->Quit();
}

} // namespace

namespace {

// A pop-up that takes every pointer event, as an open menu does.
TEST_F(WindowTest, APopUpThatAsksForPointerEventsGetsClicksAnywhere)
{
    auto* window = Open(new RecordingWindow(BRect(0, 0, 199, 199)));
    auto* popup = new BWindow(BRect(300, 0, 399, 99), "menu", B_NO_BORDER_WINDOW_LOOK, B_POPUP_WINDOW_FEEL, 0);
    auto* menu = new Probe(popup->Bounds(), "menu view");
    popup->AddChild(menu);
    Open(popup);
    // A pop-up never takes the keyboard from its owner.
    EXPECT_EQ(server.ActiveWindow(), window->ServerId());
    popup->Lock();
    menu->SetMouseEventMask(B_POINTER_EVENTS);
    popup->Unlock();

    // This point is over the first window and left of the pop-up, so it gets to the menu only
    // through the event mask.
    server.MouseDown(BPoint(50, 60));
    server.MouseUp(BPoint(50, 60));
    InputRobot::WaitIdle(popup);
    InputRobot::WaitIdle(window);
    popup->Lock();
    ASSERT_EQ(menu->downs.size(), 1u);
    // The pop-up starts at column 300, so the click is at 50 - 300 = -250 in the menu's
    // coordinates; positions outside the view are passed on unclipped.
    EXPECT_EQ(menu->downs[0], BPoint(-250, 60));
    EXPECT_EQ(menu->ups.size(), 1u);
    // Once the menu lets go, clicks reach the window under the pointer again.
    menu->SetMouseEventMask(0);
    popup->Unlock();
    auto* field = new Probe(BRect(0, 0, 99, 99), "field");
    window->Lock();
    window->AddChild(field);
    window->Unlock();
    robot.Click(field, BPoint(10, 10));
    EXPECT_EQ(field->downs.size(), 1u);
    popup->Lock();
    // The count is still 1: the click on the field did not reach the menu as well.
    EXPECT_EQ(menu->downs.size(), 1u);
    Close(popup);
    Close(window);
}

// A submenu that asked for every pointer event closes while its menu bar still tracks: the
// window keeps the pointer, so a press outside it still reaches the menu and can close it.
TEST_F(WindowTest, APointerListenerLeavingKeepsTheCaptureWhileAMenuTracks)
{
    auto* window = Open(new RecordingWindow(BRect(0, 0, 199, 199)));
    auto* bar = new Probe(BRect(0, 0, 199, 19), "bar");
    auto* submenu = new Probe(BRect(0, 20, 99, 99), "submenu");
    window->Lock();
    window->AddChild(bar);
    window->AddChild(submenu);
    window->SetMenuTrackingView(bar);
    submenu->SetMouseEventMask(B_POINTER_EVENTS);
    // The leaving view had asked for all pointer events; dropping its request must not also drop
    // the one that the tracked bar still needs.
    window->RemoveChild(submenu);
    delete submenu;
    window->Unlock();

    // The point is far outside the window, which ends at 199, so the bar can only hear of it while
    // the window holds the pointer.
    server.MouseDown(BPoint(500, 400));
    server.MouseUp(BPoint(500, 400));
    InputRobot::WaitIdle(window);
    window->Lock();
    EXPECT_EQ(bar->downs.size(), 1u);
    EXPECT_EQ(bar->ups.size(), 1u);
    // Once the menu stops tracking, the press elsewhere is no longer the window's.
    window->SetMenuTrackingView(nullptr);
    window->Unlock();
    server.MouseDown(BPoint(500, 400));
    server.MouseUp(BPoint(500, 400));
    InputRobot::WaitIdle(window);
    window->Lock();
    // Still the one press from before: the capture ended together with the tracking.
    EXPECT_EQ(bar->downs.size(), 1u);
    Close(window);
}

} // namespace
