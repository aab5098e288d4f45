#pragma once

// A window that shows a simulation's bodies moving. Besides its window thread it has a
// drawing thread, which draws each batch of the calculator while the calculator computes
// the next one (the hand-shake is written out in engine/Calculator.h). It observes the
// simulation's portal and redisplays on its own thread when the model changes.
//
// The owner (the simulation window) uses a display like this, on its own thread:
//
//     Display* display = make_display(type, archive, portal, calculator, BMessenger(this));
//     if (display && display->Open(simulationName) == B_OK)
//         displays.push_back(display);   // its own list, for names and the document
//     ...
//     display->Close();                   // on 'klme' with "Doomed Display", or when closing
//
// Open starts the drawing thread, attaches the display to the calculator and shows it;
// Close detaches it from the calculator, then quits it. The calculator must outlive its
// displays; neither call may be made with the display's window locked, since attaching and
// detaching rest the calculator, which waits for every display to finish drawing.

#include "display/SubWindow.h"
#include "engine/CalculatorDisplay.h"
#include "model/Observer.h"
#include "platform/support/String.h"

#include <atomic>

class Calculator;
class EpochPortal;
struct Benaphore;

inline constexpr uint32 REDISPLAY_MESSAGE = 'rdsp';
inline constexpr uint32 DOOMED_DISPLAY_MESSAGE = 'klme';
inline constexpr const char* DOOMED_DISPLAY = "Doomed Display";
inline constexpr int32 PROJECTION_DISPLAY_TYPE = 1;

class Display : public SubWindow, public Observer, public CalculatorDisplay {
public:
    Display(BRect frame, const char* title, window_type type, EpochPortal* portal, Calculator* calculator,
        BMessenger owner);
    ~Display() override;

    // The owner's two calls (above). Open answers B_ERROR, having quit the display, when
    // its drawing thread cannot be made.
    status_t Open(const char* simulationName);
    void Close();

    // Titles the window and starts the drawing thread.
    virtual status_t Init(const char* simulationName);
    // The window title: the root title, " of " and the simulation's name.
    virtual void SetTitle(const char* simulationName);
    // Drawing thread: draws the batch read last.
    virtual void DisplayData() = 0;
    // Window thread: the model changed in what the flags name.
    virtual void Redisplay(long flags) = 0;
    // Adds the window's frame; subclasses add their settings.
    virtual status_t MiniArchive(BMessage* into) const;
    // Takes a frame and settings from a document's archive, kept on the screen.
    virtual void Regenerate(BMessage* archive);

    void Show() override;
    // Hides the window and asks the owner to delete it.
    bool QuitRequested() override;
    void Quit() override;
    void MessageReceived(BMessage* message) override;

    // Any thread: the flags wait, merged, for one redisplay on the window's thread.
    void Changed(long flags) override;
    bool CommitChanges() override { return false; }

    bool LockDisplay() override { return Lock(); }
    void UnlockDisplay() override { Unlock(); }
    // Under the window's lock: the restart makes waiting change notices moot.
    void PrepareForGo(long reportsPerDraw) override;
    void ReadOk() override;

    EpochPortal* Epoch() const { return portal; }
    Calculator* GetCalculator() const { return calculator; }
    int32 Type() const { return type; }
    const char* RootTitle() const { return rootTitle.String(); }
    // Batches the drawing thread has drawn: the frames shown.
    int64 BatchesDrawn() const { return batchesDrawn.load(std::memory_order_relaxed); }

protected:
    int32 type = 0;
    BString rootTitle = "Generic Display";

private:
    static int32 display_entry(void* display);
    void DisplayThread();

    std::atomic<bool> quitFlag { false };
    thread_id drawThread = -1;
    Benaphore* readOk = nullptr;
    Benaphore* writeOk;
    EpochPortal* portal;
    Calculator* calculator;
    std::atomic<long> pendingChanges { 0 };
    std::atomic<int64> batchesDrawn { 0 };
};
