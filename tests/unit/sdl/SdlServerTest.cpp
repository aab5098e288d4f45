#include "platform/app/AppDefs.h"
#include "platform/app/Application.h"
#include "platform/interface/Screen.h"
#include "platform/interface/View.h"
#include "platform/interface/Window.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

class Counting : public BView {
public:
    Counting(BRect frame, std::atomic<int>& draws)
        : BView(frame, "counting", B_FOLLOW_ALL, B_WILL_DRAW)
        , draws(draws)
    {
    }
    void Draw(BRect) override { draws++; }
    std::atomic<int>& draws;
};

// What SDL's wake-ups meet when the window they are sent to has just been destroyed: an X
// error for a message sent to a window that is gone. Xlib's own handler would end the
// process here.
void SendToGoneWindow()
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = gone;
    event.xclient.format = 32;
    XSendEvent(display, gone, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
}

// What the program says on stderr of each request to a window that is gone, once its
// handler is in place: nothing for SDL's late dealings with a destroyed window, a line for
// any other.
void ExpectGoneWindowErrorsReported()
{
    struct Case {
        const char* request;
        void (*make)(Display*, Window);
        bool reported;
    };
    const Case cases[] = {
        { "a wake-up sent",
            [](Display* display, Window gone) {
                XEvent event = {};
                event.xclient.type = ClientMessage;
                event.xclient.window = gone;
                event.xclient.format = 32;
                XSendEvent(display, gone, False, NoEventMask, &event);
            },
            false },
        { "its place read",
            [](Display* display, Window gone) {
                int x = 0, y = 0;
                Window child = 0;
                XTranslateCoordinates(display, gone, DefaultRootWindow(display), 0, 0, &x, &y, &child);
            },
            false },
        { "a map", [](Display* display, Window gone) { XMapWindow(display, gone); }, true },
    };
    for (const Case& c : cases) {
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XDestroyWindow(display, gone);
        testing::internal::CaptureStderr();
        c.make(display, gone);
        XSync(display, False);
        std::string said = testing::internal::GetCapturedStderr();
        XCloseDisplay(display);
        EXPECT_EQ(!said.empty(), c.reported) << c.request << ": " << said;
    }
}

// Windows come and go while other threads present and so wake the server; the program
// lives through the X errors of wake-ups that come too late, also once its loop has ended.
TEST(SdlServer, WindowsComeAndGoAndLateWakeUpsAreHarmless)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display";
    unsetenv("ORVANE_HEADLESS");
    BApplication app("application/x-vnd.trevale-SdlServerTest");
    std::atomic<int> steadyDraws { 0 }, passingDraws { 0 };
    auto* steady = new BWindow(BRect(40, 40, 239, 139), "steady", B_TITLED_WINDOW, 0);
    auto* view = new Counting(steady->Bounds(), steadyDraws);
    steady->AddChild(view);
    steady->Show();

    std::atomic<bool> churning { true };
    std::thread redraw([&] {
        while (churning) {
            if (steady->Lock()) {
                view->Invalidate();
                steady->Unlock();
            }
            std::this_thread::yield();
        }
    });
    constexpr int rounds = 120;
    std::atomic<int> shown { 0 };
    std::thread churn([&] {
        // Asking for the screen waits until the server has started SDL.
        EXPECT_TRUE(BScreen().Frame().IsValid());
        for (int i = 0; i < rounds; i++) {
            auto* passing = new BWindow(BRect(300, 40, 379, 99), "passing", B_BORDERED_WINDOW, 0);
            passing->AddChild(new Counting(passing->Bounds(), passingDraws));
            passing->Show();
            if (passing->Lock()) {
                shown += !passing->IsHidden();
                passing->UpdateIfNeeded();
                passing->Quit();
            }
        }
        SendToGoneWindow();
        // The steady window goes with the application: its drawing stops first.
        churning = false;
        redraw.join();
        be_app->PostMessage(B_QUIT_REQUESTED);
    });
    app.Run();
    churn.join();
    SendToGoneWindow();
    ExpectGoneWindowErrorsReported();

    EXPECT_EQ(shown, rounds);
    EXPECT_GT(steadyDraws, 1);
    EXPECT_GT(passingDraws, 0);
    EXPECT_EQ(app.CountWindows(), 0);
}

} // namespace
