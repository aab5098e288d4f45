/*
 * Runs whole applications to check the order of their start, the threads involved and how they
 * end. The first test gives launch arguments and a main loop before Run, and its application ends
 * itself by posting messages once ready. The second has no main loop and is ended from another
 * thread. What the hooks recorded is read after Run has returned.
 */
#include "platform/app/Application.h"
#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class TestApp : public BApplication {
public:
    TestApp()
        : BApplication("application/x-vnd.test-app")
    {
    }

    // The event is logged once the arguments are collected, so a second delivery would show as a
    // second entry.
    void ArgvReceived(int32 argc, char** argv) override
    {
        for (int32 i = 0; i < argc; i++)
            args.emplace_back(argv[i]);
        events.push_back("argv");
    }
    void RefsReceived(BMessage* message) override
    {
        entry_ref ref;
        for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++)
            refs.push_back(ref.Path());
        events.push_back("refs");
    }
    void ReadyToRun() override
    {
        events.push_back("ready");
        runThread = find_thread(nullptr);
        // Messages are handled in the order they are posted, so about comes before the question
        // whether to quit. Without the second message Run wouldn't return.
        PostMessage(B_ABOUT_REQUESTED);
        PostMessage(B_QUIT_REQUESTED);
    }
    void AboutRequested() override { events.push_back("about"); }
    // Returning true agrees to quit, which lets the application's loop end.
    bool QuitRequested() override
    {
        events.push_back("quit?");
        return true;
    }

    std::vector<std::string> events;
    std::vector<std::string> args;
    std::vector<std::string> refs;
    thread_id runThread = -1;
};

class RecordingMainLoop : public ApplicationMainLoop {
public:
    // Holds the thread that called Run until Stop is called, sleeping a millisecond between looks.
    void Run(BApplication*) override
    {
        ranOn = find_thread(nullptr);
        while (!stopped)
            snooze(1000);
    }
    void Stop() override { stopped = true; }
    // Atomic because Stop may come from another thread while Run is polling. ranOn needs no such
    // care, as the thread running the loop is the one that reads it later.
    std::atomic<bool> stopped { false };
    thread_id ranOn = -1;
};

} // namespace

TEST(Application, DeliversLaunchArgumentsThenReadyToRunThenQuits)
{
    char path[] = "/tmp/orvane-app-test-XXXXXX";
    // Creates the file, so the path names something real and arrives as a ref, while the other two
    // arguments stay in the argument list.
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);

    RecordingMainLoop mainLoop;
    {
        // The inner block destroys the application before be_app is checked for null, while the
        // main loop outlives it.
        TestApp app;
        EXPECT_EQ(be_app, &app);
        EXPECT_TRUE(be_app_messenger.IsValid());
        const char* argv[] = { "orvane", path, "--not-a-file" };
        app.SetLaunchArguments(3, argv);
        app.SetMainLoop(&mainLoop);
        app.Run();

        EXPECT_EQ(app.events, (std::vector<std::string> { "argv", "refs", "ready", "about", "quit?" }));
        EXPECT_EQ(app.refs, std::vector<std::string> { path });
        EXPECT_EQ(app.args, (std::vector<std::string> { "orvane", "--not-a-file" }));
        EXPECT_TRUE(mainLoop.stopped.load());
        EXPECT_EQ(mainLoop.ranOn, find_thread(nullptr)) << "the main loop runs on the thread that called Run";
        EXPECT_NE(app.runThread, find_thread(nullptr)) << "the application's messages have a thread of their own";
    }
    EXPECT_EQ(be_app, nullptr);
    std::remove(path);
}

TEST(Application, QuitFromAnotherThreadEndsRun)
{
    struct Idle : BApplication {
        Idle()
            : BApplication("application/x-vnd.test-idle")
        {
        }
        void ReadyToRun() override
        {
            // The waiting is left to a thread of its own, so this hook returns at once and the
            // application's loop can run before Quit comes 10 milliseconds later.
            thread_id t = spawn_thread(
                [](void*) -> int32 {
                    snooze(10000);
                    be_app->Quit();
                    return 0;
                },
                "quitter", B_NORMAL_PRIORITY, nullptr);
            // A spawned thread is suspended until it is resumed; without this Quit would never be
            // called.
            resume_thread(t);
        }
    } app;
    app.Run();
    // Checked while the application object still exists: the messenger turns invalid with the end
    // of the loop, not with the destructor.
    EXPECT_FALSE(be_app_messenger.IsValid()) << "the application's loop has ended";
}
