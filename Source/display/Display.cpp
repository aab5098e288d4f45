/*
 * Carries a display window from opening to its end and moves two streams of work through it.
 * Batches come from the calculator: ReadOk wakes the drawing thread, which calls DisplayData and
 * then releases the calculator's writeOk. Model changes come through Changed, which merges flags
 * atomically until a message brings them to Redisplay on the window's thread. Both streams must
 * stop before the window goes, so Close detaches from the calculator first and takes the window's
 * lock only afterwards.
 */
#include "display/Display.h"

#include "engine/Calculator.h"
#include "model/Benaphore.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"
#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/interface/WindowPlacement.h"

namespace {
constexpr long OF_LABEL = 1502;
} // namespace

Display::Display(
    BRect frame, const char* title, window_type type_, EpochPortal* portal_, Calculator* calculator_, BMessenger owner)
    : SubWindow(frame, title, type_, B_ASYNCHRONOUS_CONTROLS, owner)
    , writeOk(calculator_->WriteOk())
    , portal(portal_)
    , calculator(calculator_)
{
    portal->AddObserver(this);
    Changed(ALL_CHANGED);
}

Display::~Display() = default;

status_t Display::Open(const char* simulationName)
{
    Lock();
    status_t status = Init(simulationName);
    if (status != B_OK) {
        // Quit needs the window locked and ends it, so this path returns without Unlock. It copes
        // with a half-finished Init by skipping a negative drawThread or a null readOk.
        Quit();
        return status;
    }
    Unlock();
    // Shown while the calculator rests: the notice that showing sends is then taken, or
    // discarded by the run's restart, before any batch; taken in the middle of a run it
    // would move the trails' start away from where the batch being drawn begins.
    calculator->Pause();
    calculator->AttachDisplay(this);
    Show();
    calculator->UnPause();
    return B_OK;
}

void Display::Close()
{
    calculator->DetachDisplay(this);
    Lock();
    Quit();
}

status_t Display::Init(const char* simulationName)
{
    SetTitle(simulationName);
    readOk = create_ben(0, "Read Ok");
    if (readOk == nullptr)
        return B_ERROR;
    drawThread = spawn_thread(&display_entry, "Display Thread", B_LOW_PRIORITY, this);
    if (drawThread < 0)
        return B_ERROR;
    resume_thread(drawThread);
    return B_OK;
}

void Display::SetTitle(const char* simulationName)
{
    BString title = rootTitle;
    title << Label(OF_LABEL) << simulationName;
    BWindow::SetTitle(title.String());
}

int32 Display::display_entry(void* display)
{
    static_cast<Display*>(display)->DisplayThread();
    return 0;
}

void Display::DisplayThread()
{
    for (;;) {
        acquire_ben(readOk);
        // Tested between waking and drawing, so that the release made by Quit neither draws nor
        // releases writeOk.
        if (quitFlag.load())
            return;
        DisplayData();
        batchesDrawn.fetch_add(1, std::memory_order_relaxed);
        release_ben(writeOk);
    }
}

void Display::ReadOk()
{
    release_ben(readOk, 1, B_DO_NOT_RESCHEDULE);
}

void Display::Changed(long flags)
{
    // Only a change that finds no flags waiting posts. With flags 4 then 1, the first posts, the
    // second merges, and Redisplay gets 5 once.
    if (pendingChanges.fetch_or(flags) == 0)
        PostMessage(REDISPLAY_MESSAGE);
}

void Display::MessageReceived(BMessage* message)
{
    if (message->what == REDISPLAY_MESSAGE) {
        // Taken and cleared in one step, so a flag that arrives during Redisplay finds 0 and posts
        // anew. The value is 0 here when PrepareForGo cleared it first.
        long flags = pendingChanges.exchange(0);
        if (flags != 0)
            Redisplay(flags);
        return;
    }
    SubWindow::MessageReceived(message);
}

void Display::PrepareForGo(long reportsPerDraw)
{
    pendingChanges.store(0);
}

void Display::Show()
{
    SubWindow::Show();
    Changed(ALL_CHANGED);
}

bool Display::QuitRequested()
{
    if (!IsHidden())
        Hide();
    BMessage doomed(DOOMED_DISPLAY_MESSAGE);
    doomed.AddPointer(DOOMED_DISPLAY, this);
    Owner().SendMessage(&doomed);
    return false;
}

void Display::Quit()
{
    portal->RemoveObserver(this);
    if (drawThread >= 0) {
        // Detached, the thread waits for a batch that will not come: wake it to end.
        quitFlag.store(true);
        ReadOk();
        status_t result;
        wait_for_thread(drawThread, &result);
        drawThread = -1;
    }
    if (readOk) {
        // Deleted only after the thread has ended, since the thread waits on it.
        delete_ben(readOk);
        readOk = nullptr;
    }
    SubWindow::Quit();
}

status_t Display::MiniArchive(BMessage* into) const
{
    return into->AddRect("Disp frame", Frame());
}

void Display::Regenerate(BMessage* archive)
{
    BRect frame;
    if (archive->FindRect("Disp frame", &frame) == B_OK)
        confine_to_frame_and_screen(this, frame, 0, 0);
}
