/*
 * Runs the application's message loop from launch to quit. Run queues the launch arguments as
 * messages, starts the looper's thread and keeps the calling thread in the optional main loop
 * until Quit stops it. DispatchMessage turns the queued messages into hook calls on the loop's
 * thread. The window list has its own mutex, since it can be used from several threads.
 */
#include "platform/app/Application.h"

#include "platform/app/AppDefs.h"
#include "platform/app/LooperPort.h"
#include "platform/app/Message.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace {
// Quit asked from another thread, handled on the application's own thread.
constexpr uint32 QUIT_NOW = '_QIT';
} // namespace

BApplication* be_app = nullptr;
BMessenger be_app_messenger;

namespace {
BApplication::MainLoopProvider mainLoopProvider = nullptr;
} // namespace

// Must be called before the application is constructed: the constructor asks the provider for the
// main loop once.
void BApplication::SetMainLoopProvider(MainLoopProvider provider)
{
    mainLoopProvider = provider;
}

BApplication::BApplication(const char* signature)
    : BApplication(signature, nullptr)
{
}

BApplication::BApplication(const char* signature, status_t* error)
    : BLooper("application")
    , signature(signature ? signature : "")
{
    status_t status = B_OK;
    // A second application is reported but does not replace the first: be_app stays as it was, and
    // this object gets no main loop.
    if (be_app) {
        debugger("BApplication: there is already an application object");
        status = B_ALREADY_RUNNING;
    } else {
        be_app = this;
        be_app_messenger = BMessenger(nullptr, this);
        if (mainLoopProvider)
            mainLoop = mainLoopProvider();
    }
    if (error)
        *error = status;
}

BApplication::~BApplication()
{
    // A rejected second application must not clear the globals that belong to the first.
    if (be_app == this) {
        be_app = nullptr;
        be_app_messenger = BMessenger();
    }
}

void BApplication::SetLaunchArguments(int argc, const char* const* argv)
{
    launchArguments.clear();
    for (int i = 0; i < argc; i++)
        launchArguments.emplace_back(argv[i] ? argv[i] : "");
}

// Sorts the arguments into files to open and plain arguments. With "app --fast plan.txt", where
// plan.txt is a regular file, argv becomes app and --fast with argc 2, and refs holds plan.txt.
void BApplication::PostLaunchMessages()
{
    BMessage refs(B_REFS_RECEIVED);
    BMessage args(B_ARGV_RECEIVED);
    int32 argCount = 0;
    for (size_t i = 1; i < launchArguments.size(); i++) {
        const std::string& argument = launchArguments[i];
        struct stat info;
        char resolved[PATH_MAX];
        // The path is resolved because the ref needs an absolute directory and a leaf name, and a
        // relative argument may have no slash.
        if (stat(argument.c_str(), &info) == 0 && S_ISREG(info.st_mode) && realpath(argument.c_str(), resolved)) {
            std::string path = resolved;
            size_t slash = path.rfind('/');
            // A file directly under the root has its only slash at 0, where the substring would
            // leave an empty directory.
            entry_ref ref(slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1));
            refs.AddRef("refs", &ref);
        } else {
            // The program's name goes in once, ahead of the first plain argument, which is why
            // argc is argCount + 1.
            if (argCount == 0)
                args.AddString("argv", launchArguments[0].c_str());
            args.AddString("argv", argument.c_str());
            argCount++;
        }
    }
    if (argCount > 0) {
        args.AddInt32("argc", argCount + 1);
        PostMessage(&args);
    }
    if (!refs.IsEmpty())
        PostMessage(&refs);
    // Posted last, so that arguments and files are queued ahead of ReadyToRun.
    PostMessage(B_READY_TO_RUN);
}

thread_id BApplication::Run()
{
    // The messages are queued before the loop starts, so they are already waiting when it begins
    // to read.
    PostLaunchMessages();
    thread_id loop = BLooper::Run();
    if (loop < 0)
        return loop;
    // Holds the calling thread until Quit calls Stop; without a main loop, the wait below does the
    // blocking.
    if (mainLoop)
        mainLoop->Run(this);
    wait_for_thread(loop, nullptr);
    return loop;
}

void BApplication::Quit()
{
    // Run returns on the main thread once the loop has ended; the object itself stays
    // for main to delete.
    if (Thread() < 0) {
        if (mainLoop)
            mainLoop->Stop();
        return;
    }
    if (find_thread(nullptr) == Thread()) {
        BLooper::Quit();
        if (mainLoop)
            mainLoop->Stop();
        return;
    }
    // On any other thread the request is only queued: this returns at once, and the loop's own
    // thread later calls Quit again.
    PostMessage(QUIT_NOW);
}

// Asks each window in turn; one that refuses stops the quit, the others go.
bool BApplication::QuitRequested()
{
    // Works on a copy of the list, so windowsLock is not held while windows answer and close; that
    // mutex is not recursive, and RemoveWindow takes it.
    for (const BMessenger& messenger : WindowMessengers()) {
        // Fails for a window that has gone since the copy was made; it is skipped.
        if (!messenger.LockTarget())
            continue;
        BLooper* window = nullptr;
        messenger.Target(&window);
        if (!window->QuitRequested()) {
            window->Unlock();
            return false;
        }
        // Called with the window still locked and not followed by Unlock, since the window may no
        // longer exist afterwards.
        window->Quit();
    }
    return true;
}

int32 BApplication::CountWindows() const
{
    std::lock_guard<std::mutex> hold(windowsLock);
    return (int32)windows.size();
}

void BApplication::AddWindow(BLooper* window)
{
    std::lock_guard<std::mutex> hold(windowsLock);
    windows.push_back(window);
}

void BApplication::RemoveWindow(BLooper* window)
{
    std::lock_guard<std::mutex> hold(windowsLock);
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

std::vector<BMessenger> BApplication::WindowMessengers() const
{
    std::lock_guard<std::mutex> hold(windowsLock);
    std::vector<BMessenger> messengers;
    for (BLooper* window : windows)
        messengers.emplace_back(nullptr, window);
    return messengers;
}

void BApplication::MessageReceived(BMessage* message)
{
    BLooper::MessageReceived(message);
}

void BApplication::DispatchMessage(BMessage* message, BHandler* handler)
{
    // The application's hooks run only for messages aimed at the application itself.
    if (handler != this) {
        BLooper::DispatchMessage(message, handler);
        return;
    }
    switch (message->what) {
    case B_READY_TO_RUN:
        ReadyToRun();
        break;
    case B_REFS_RECEIVED:
        RefsReceived(message);
        break;
    case B_ARGV_RECEIVED: {
        std::vector<std::string> texts;
        const char* text;
        for (int32 i = 0; message->FindString("argv", i, &text) == B_OK; i++)
            texts.emplace_back(text);
        // Filled in a second pass, because growing texts can move its strings and leave earlier
        // pointers dangling. The pointers last only for the call, so ArgvReceived must copy what
        // it keeps.
        std::vector<char*> argv;
        for (auto& t : texts)
            argv.push_back(t.data());
        // Ends the array with null as main's argv does; the count passed on leaves it out.
        argv.push_back(nullptr);
        ArgvReceived((int32)texts.size(), argv.data());
        break;
    }
    case B_ABOUT_REQUESTED:
        AboutRequested();
        break;
    case QUIT_NOW:
        Quit();
        break;
    default:
        BLooper::DispatchMessage(message, handler);
        break;
    }
}
