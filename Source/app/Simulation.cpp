/*
 * Carries a simulation window from construction to destruction. The constructor builds the epoch
 * tree and its portal; Init takes the document, joins portal and calculator, starts the window's
 * thread and posts the first build step; ReadDocument later loads the document into them. Quit
 * rests the run before the window deletes itself, and the destructor then takes the parts down,
 * users before what they use.
 */
#include "app/Simulation.h"

#include "app/AppConstants.h"
#include "app/MessageWindow.h"
#include "app/SimApp.h"
#include "commands/EditFactories.h"
#include "document/DocumentEpochs.h"
#include "document/DocumentSimInfo.h"
#include "engine/TaylorCalculator.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "platform/interface/Font.h"
#include "platform/kernel/OS.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr long NEW_SIMULATION_LABEL = 1500;
// In microseconds, so a tenth of a second.
constexpr bigtime_t RETRY_PAUSE = 100000;
// A title's width: the bold text and room for the tab's close and zoom boxes.
constexpr float TITLE_SLACK = 58;

} // namespace

float Simulation::TitleWidth(const char* title)
{
    return be_bold_font->StringWidth(title) + TITLE_SLACK;
}

Simulation::Simulation(BRect frame, BLooper* relay)
    : BWindow(frame, "Simulation Window", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, B_ASYNCHRONOUS_CONTROLS)
    , relay(relay ? relay : be_app)
    , rootEpoch(new Epoch())
{
    minWidth = Bounds().Width();
    minHeight = Bounds().Height();
    rootEpoch->SetName("Root Epoch");
    portal = std::make_unique<EpochPortal>(&undoChain, rootEpoch.get());
    portal->Broadcast(false);
    portal->AddObserver(this);
    relativeToFactory = MakeRelativeToFactory(portal.get());
}

Simulation::~Simulation()
{
    // The displays go before the calculator they are attached to, and the calculator before
    // the portal and the epochs its thread reaches. Quit rested it, as its destructor asks.
    CloseDisplays();
    calculator.reset();
    for (MessageWindow* window : messageWindows) {
        // BWindow::Quit needs the window locked and deletes it, so no Unlock follows.
        window->Lock();
        window->Quit();
    }
    if (buildingWindow && buildingWindow->Lock())
        buildingWindow->Quit();
    portal->RemoveObserver(this);
    portal.reset();
    rootEpoch.reset();
}

status_t Simulation::Init(BMessage* newDocument, entry_ref folder, const char* name, bool created)
{
    directory = folder;
    document.reset(newDocument);
    SetNewlyCreated(created);
    if (name == nullptr) {
        const char* untitled = interface_label(NEW_SIMULATION_LABEL);
        SetName(untitled ? untitled : "");
        // SetName has just set this to true for the untitled label, so it must be cleared
        // afterwards.
        hasFileName = false;
    } else {
        SetName(name);
    }
    calculator = std::make_unique<TaylorCalculator>(portal.get(), &calculatorDisplays, this);
    portal->SetCalculator(calculator.get());
    // The thread starts once the window is whole, subclasses included.
    Run();
    AttemptMessage(BUILD_MENU_BAR, relay);
    return B_OK;
}

void Simulation::ReadDocument()
{
    if (!document)
        document = std::make_unique<BMessage>();
    FindSimInfo(document.get(), calculator.get());
    // The epochs' archives leave the document as they are built, so that a large one is
    // never held twice; a save archives the epochs afresh.
    if (portal->WriteLock()) {
        TakeEpochs(document.get(), portal.get(), &naming);
        portal->WriteUnlock();
    }
    FindSimWindowInfo();
    FindDisplays();
}

void Simulation::AttemptMessage(uint32 what, BLooper* target)
{
    BMessage message(what);
    if (message.AddPointer(SIMULATION_NAME, this) != B_OK)
        throw std::bad_alloc();
    PostWithRetry(&message, target);
}

void Simulation::PostWithRetry(BMessage* message, BLooper* target)
{
    // With a limit of 3, a post is tried four times with three pauses between, 0.3 seconds in all,
    // before the throw; the caller's thread waits throughout. A null target counts as a failed
    // post, so it too ends in the throw.
    int attempts = 0;
    while (target == nullptr || target->PostMessage(message) != B_OK) {
        if (attempts == MAX_MESSAGE_ATTEMPTS)
            throw std::bad_alloc();
        attempts++;
        snooze(RETRY_PAUSE);
    }
}

void Simulation::SetName(const char* name)
{
    // Only the 255 characters that fit are compared. The same name again changes nothing, not even
    // hasFileName.
    if (name && strncmp(name, simName, sizeof(simName) - 1) != 0) {
        hasFileName = true;
        strncpy(simName, name, sizeof(simName) - 1);
        simName[sizeof(simName) - 1] = '\0';
        if (Lock()) {
            SetTitle(simName);
            float minW, maxW, minH, maxH;
            GetSizeLimits(&minW, &maxW, &minH, &maxH);
            float titleWidth = TitleWidth(simName);
            // The maximum is raised where needed so that it does not fall below the new minimum: a
            // title needing 258 under a maximum of 240 sets both to 258.
            SetSizeLimits(titleWidth, std::max(maxW, titleWidth), minH, maxH);
            if (Bounds().Width() < titleWidth)
                ResizeTo(titleWidth, Bounds().Height());
            Unlock();
        }
        SetDisplayNames(simName);
    }
}

void Simulation::TellWindow(BWindow* window, const char* name)
{
    if (window == nullptr)
        return;
    BMessage message('nwsn');
    message.AddString(NEW_SIM_NAME_NAME, name);
    window->PostMessage(&message);
}

bool Simulation::IsSaved()
{
    // Compares counts, not contents: with 5 recorded at the save, an executed count of 6 is
    // unsaved.
    return savedCommandCount == undoChain.ExecutedCount();
}

void Simulation::Quit()
{
    // BWindow::Quit deletes this object, and the calculator must be at rest before the destructor
    // resets it.
    Rest();
    BWindow::Quit();
}
