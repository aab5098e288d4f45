/*
 * Loads what the windows share from the resources at start-up, then runs the application's side of
 * the message traffic: the About box, messages relayed for simulations, and quitting. Messages are
 * offered to the document handler first, then to the About box or the relay, and last to
 * BApplication. Quitting takes two passes while simulations are open: the first asks them to close
 * and refuses, and a later KILL_ME, once none is left, posts the request again.
 */
#include "app/SimApp.h"

#include "app/AppConstants.h"
#include "app/MessageWindow.h"
#include "app/Simulation.h"
#include "app/SimulationRelay.h"
#include "document/DocumentFile.h"
#include "model/AbEpoch.h"
#include "model/Body.h"
#include "platform/app/AppDefs.h"
#include "platform/storage/Entry.h"
#include "platform/storage/Path.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr long LABEL_GROUP_FIRST = 1500;
constexpr long LABEL_GROUP_LAST = 3200;
constexpr long LABEL_GROUP_STEP = 100;
constexpr long ORIGIN_LABEL = 2114;
constexpr long OK_LABEL = 1515;
constexpr long ABOUT_TITLE_LABEL = 1516;
constexpr long ABOUT_TEXT_LABEL = 3200;
constexpr long ABOUT_WINDOW_ID = 2;
constexpr BPoint ABOUT_WINDOW_AT(50, 50);

} // namespace

SimApp::SimApp()
    : BApplication(APP_SIG)
{
    BResources resources(embedded_resources());
    ExtractResources(&resources);
    ReadPreferences();
}

SimApp::SimApp(const BResources* resources)
    : BApplication(APP_SIG)
{
    ExtractResources(resources);
}

SimApp::~SimApp() = default;

void SimApp::ExtractResources(const BResources* resources)
{
    // An installed program's folder (/usr/bin) takes no documents: panels then start at home.
    const char* home = getenv("HOME");
    // GetAppDir fills openDirectory before access tests it, so the order of the two conditions
    // matters. If HOME is unset or is no folder, whatever GetAppDir stored stays in use.
    if ((GetAppDir(&openDirectory) != B_OK || access(BPath(&openDirectory).Path(), W_OK) != 0) && home != nullptr) {
        BEntry folder(home);
        entry_ref ref;
        if (folder.IsDirectory() && folder.GetRef(&ref) == B_OK)
            openDirectory = ref;
    }
    bodyNames.Read(resources);
    if (ReadTemplate(resources, &newSimTemplate) != B_OK)
        newSimTemplate.MakeEmpty();
    // Calls AddLabels with 1500, 1600 and so on up to and including 3200, 18 groups in all. A
    // label group outside this range needs the limits changed.
    for (long first = LABEL_GROUP_FIRST; first <= LABEL_GROUP_LAST; first += LABEL_GROUP_STEP)
        AddLabels(resources, first);
    units.Read(resources);
    MakeUnitArchives();
    size_t iconSize = 0;
    // The icon is copied because the loaded data belongs to the resources object, which in the
    // default constructor is a local that ends with it.
    if (const void* icon = resources->LoadResource(MINI_ICON_TYPE, MINI_ICON_ID, &iconSize))
        miniIcon.AddResource(MINI_ICON_TYPE, MINI_ICON_ID, icon, iconSize);
    MakeAppMenuArchive();
    MakeSimMenuArchive();
    if (const char* origin = InterfaceLabel(ORIGIN_LABEL))
        AbEpoch::origin->SetName(origin);
}

void SimApp::AddLabels(const BResources* resources, long firstID)
{
    labels.AddLabels(resources, firstID);
}

const char* SimApp::InterfaceLabel(long id) const
{
    return labels.InterfaceLabel(id);
}

const char* SimApp::BodyName(long index) const
{
    return bodyNames.BodyName(index);
}

status_t SimApp::GetAppDir(entry_ref* ref)
{
    char path[PATH_MAX];
    // readlink writes no terminating zero, so one byte of the buffer is held back for the one
    // added below.
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return B_ERROR;
    path[length] = '\0';
    BEntry app(path);
    BEntry folder;
    if (app.GetParent(&folder) != B_OK)
        return B_ERROR;
    return folder.GetRef(ref);
}

void SimApp::ReadyToRun()
{
    // Documents given at launch came first, each in a window of its own.
    if (!any_simulation_open())
        OpenFirstWindow();
}

BWindow* SimApp::OpenFirstWindow()
{
    return CreateSimulation();
}

void SimApp::AboutRequested()
{
    if (aboutWindow) {
        aboutWindow->Activate();
        return;
    }
    const char* ok = InterfaceLabel(OK_LABEL);
    error_option right = { nullptr, nullptr, ok ? ok : "OK" };
    aboutWindow = new MessageWindow(ABOUT_WINDOW_ID, this, ABOUT_WINDOW_AT, InterfaceLabel(ABOUT_TITLE_LABEL), true,
        InterfaceLabel(ABOUT_TEXT_LABEL), nullptr, nullptr, &right, nullptr);
}

void SimApp::MessageReceived(BMessage* message)
{
    if (HandleDocumentMessage(message))
        return;
    // DELETE_ME gets here when the pointer was none of the open notices. The KILL_ME test is
    // reached after the relay has taken that message; an open panel still showing keeps the
    // application alive, since the user may be choosing a document.
    if (message->what == MessageWindow::DELETE_ME)
        DeleteMessageWindow(message);
    else if (!relay_simulation_message(message))
        BApplication::MessageReceived(message);
    else if (message->what == KILL_ME && !any_simulation_open() && !(openPanel && openPanel->IsShowing()))
        PostMessage(B_QUIT_REQUESTED);
}

void SimApp::DeleteMessageWindow(BMessage* message)
{
    void* doomed = nullptr;
    // Only a window this application opened is quit.
    if (message->FindPointer(MessageWindow::DOOMED_FIELD, &doomed) != B_OK || doomed == nullptr
        || doomed != aboutWindow)
        return;
    CloseAboutWindow();
}

// The member is cleared before the window goes, so a further DELETE_ME with the same pointer no
// longer matches. Quit must be called with the window locked, and it deletes the window, so the
// pointer is not used afterwards.
void SimApp::CloseAboutWindow()
{
    if (aboutWindow == nullptr)
        return;
    MessageWindow* window = aboutWindow;
    aboutWindow = nullptr;
    window->Lock();
    window->Quit();
}

bool SimApp::QuitRequested()
{
    // Message windows answer a quit request with false, so any left open would make
    // BApplication::QuitRequested refuse.
    CloseAboutWindow();
    CloseNotices();
    if (AskSimulationsToClose())
        return false;
    return BApplication::QuitRequested();
}

const char* interface_label(long id)
{
    // The cast also gives null when there is no application object at all, so widgets can ask for
    // labels without one.
    auto* app = dynamic_cast<SimApp*>(be_app);
    return app ? app->InterfaceLabel(id) : nullptr;
}

const char* interface_label_or(long id, const char* fallback)
{
    const char* text = interface_label(id);
    return text ? text : fallback;
}
