#pragma once

// The application object: a looper built once in main with the application's signature.
// Run() returns when the application quits.

#include "platform/app/Looper.h"
#include "platform/app/Messenger.h"

#include <mutex>
#include <string>
#include <vector>

class BApplication;
class BWindow;

// What the main thread does while the application runs. Without one, the main thread just
// waits; the window server installs one that serves the display there.
class ApplicationMainLoop {
public:
    virtual ~ApplicationMainLoop() = default;
    // Runs on the thread that called BApplication::Run until Stop is called.
    virtual void Run(BApplication* app) = 0;
    // May be called from any thread.
    virtual void Stop() = 0;
};

class BApplication : public BLooper {
public:
    explicit BApplication(const char* signature);
    BApplication(const char* signature, status_t* error);
    ~BApplication() override;

    // Delivers the launch arguments, then ReadyToRun, then handles messages until Quit.
    // The application's messages are handled on a looper thread of their own.
    thread_id Run() override;
    void Quit() override;
    bool QuitRequested() override;

    virtual void ReadyToRun() { }
    virtual void RefsReceived(BMessage* message) { }
    virtual void ArgvReceived(int32 argc, char** argv) { }
    virtual void AboutRequested() { }
    void MessageReceived(BMessage* message) override;
    void DispatchMessage(BMessage* message, BHandler* handler) override;

    const char* Signature() const { return signature.c_str(); }

    // Launch arguments: those naming existing files arrive together as B_REFS_RECEIVED
    // ("refs"), the rest as B_ARGV_RECEIVED.
    void SetLaunchArguments(int argc, const char* const* argv);
    void SetMainLoop(ApplicationMainLoop* loop) { mainLoop = loop; }
    ApplicationMainLoop* MainLoop() const { return mainLoop; }

    // The windows, in the order they were made. Windows add and remove themselves.
    int32 CountWindows() const;
    // Defined by the interface kit, which knows what a window is.
    BWindow* WindowAt(int32 index) const;
    void AddWindow(BLooper* window);
    void RemoveWindow(BLooper* window);

    // The window server installs this at start-up: a new application object takes its
    // main loop from it.
    using MainLoopProvider = ApplicationMainLoop* (*)();
    static void SetMainLoopProvider(MainLoopProvider provider);

protected:
    bool DeletesItselfWhenQuit() const override { return false; }

private:
    void PostLaunchMessages();

    std::string signature;
    std::vector<std::string> launchArguments;
    ApplicationMainLoop* mainLoop = nullptr;
    mutable std::mutex windowsLock;
    std::vector<BLooper*> windows;

protected:
    // The windows' loopers and messengers, taken together so that a window that goes
    // meanwhile is seen to be gone.
    std::vector<BMessenger> WindowMessengers() const;
};

extern BApplication* be_app;
extern BMessenger be_app_messenger;
