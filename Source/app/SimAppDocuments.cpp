/*
 * Handles the application's document work: opening files into windows, creating new simulations,
 * running the open panel and showing notices. The panel's reply carries a mark and the window that
 * asked for it, and RefsReceived uses both to decide whether to remember the folder and whether to
 * reuse that window. OpenFile reads a file completely before it touches a window, and reports a
 * failure in a notice. The notices and the panel belong to the application object, which keeps the
 * notices in a list until they ask to be deleted.
 */
#include "app/SimApp.h"

#include "app/DocumentProblems.h"
#include "app/MessageWindow.h"
#include "app/OpenedDocument.h"
#include "app/Simulation.h"
#include "app/SimulationRelay.h"
#include "platform/app/AppDefs.h"

#include <algorithm>

namespace {

constexpr uint32 SHOW_NOTICE = 'dprb';
constexpr const char* NOTICE_TEXT = "Text";
constexpr long MESSAGE_TITLE_LABEL = 1512;
constexpr long OK_LABEL = 1515;
constexpr long NOTICE_WINDOW_ID = 3;
constexpr BPoint NOTICE_AT(60, 60);
// Marks the open panel's replies, whose folder the panel remembers.
constexpr const char* FROM_OPEN_PANEL = "Open Panel";

} // namespace

// True means the message is dealt with and MessageReceived stops there.
bool SimApp::HandleDocumentMessage(BMessage* message)
{
    switch (message->what) {
    case DEFAULT_RESPONSES_CODE:
        GetDefaultResponses(message);
        return true;
    case CLEAR_DEFAULT_RESPONSES_CODE:
        defaultResponses.Clear();
        return true;
    case SHOW_NOTICE:
        if (const char* text = nullptr; message->FindString(NOTICE_TEXT, &text) == B_OK)
            ShowNotice(text);
        return true;
    case MessageWindow::DELETE_ME:
        // False for a window that is not in the list, which lets MessageReceived try the same
        // message on the About box.
        return DeleteNotice(message);
    case SIMULATION_SHOWN:
        // A window that opened after a notice, the first one at launch above all, would
        // hide it: a document that could not be opened is told in front.
        for (MessageWindow* notice : notices)
            notice->Activate(true);
        return true;
    case NEW_SIMULATION:
        CreateSimulation();
        return true;
    case OPEN_DOCUMENT:
        Open(live_simulation(message, SIMULATION_NAME));
        return true;
    case B_CANCEL:
        // With the panel cancelled and no simulation open, nothing is left for the user to work
        // in, so the program quits.
        if (!any_simulation_open())
            PostMessage(B_QUIT_REQUESTED);
        return true;
    default:
        return false;
    }
}

BMessage SimApp::NoticeMessage(const BString& text)
{
    BMessage notice(SHOW_NOTICE);
    notice.AddString(NOTICE_TEXT, text.String());
    return notice;
}

void SimApp::ShowNotice(const char* text)
{
    const char* ok = InterfaceLabel(OK_LABEL);
    error_option right = { nullptr, nullptr, ok ? ok : "OK" };
    // Several notices at once are staggered, so that none hides another.
    float step = 20.0f * float(notices.size() % 10);
    // With three notices open the next is moved by 60 and stands at (120, 120). With ten open the
    // step is back to 0, so the notices do not wander off the screen.
    BPoint where = NOTICE_AT + BPoint(step, step);
    notices.push_back(new MessageWindow(NOTICE_WINDOW_ID, this, where, InterfaceLabel(MESSAGE_TITLE_LABEL), true, text,
        nullptr, nullptr, &right, nullptr));
}

// The pointer from the message is just compared with the list until it is found there, so an
// unknown one is not followed. The entry is removed before Quit deletes the window, and the
// pointer is taken out first because erasing makes the iterator invalid.
bool SimApp::DeleteNotice(BMessage* message)
{
    void* doomed = nullptr;
    if (message->FindPointer(MessageWindow::DOOMED_FIELD, &doomed) != B_OK)
        return false;
    auto found = std::find(notices.begin(), notices.end(), doomed);
    if (found == notices.end())
        return false;
    MessageWindow* notice = *found;
    notices.erase(found);
    notice->Lock();
    notice->Quit();
    return true;
}

void SimApp::CloseNotices()
{
    for (MessageWindow* notice : notices) {
        notice->Lock();
        notice->Quit();
    }
    // The list is cleared after the loop, not during it, as it is being walked; until then it
    // holds pointers to deleted windows.
    notices.clear();
}

bool SimApp::AskSimulationsToClose()
{
    bool asked = false;
    for (int32 i = 0; BWindow* window = WindowAt(i); i++) {
        if (auto* simulation = dynamic_cast<Simulation*>(window)) {
            // The request is posted, not called, so this loop does not wait for a confirmation and
            // each window answers in its own thread. The true returned tells QuitRequested to
            // refuse for now.
            simulation->PostMessage(B_QUIT_REQUESTED);
            asked = true;
        }
    }
    return asked;
}

Simulation* SimApp::CreateSimulation()
{
    auto* document = new BMessage(newSimTemplate);
    // A new simulation's save panel opens where the open panel was last.
    if (openPanelArea) {
        // Adding to a message appends to a field of the same name, so the template's values are
        // removed first. Otherwise they would stay at index 0, where a reader looks first.
        for (const char* name : { SAVE_AT_NAME, SAVE_WIDTH_NAME, SAVE_HEIGHT_NAME })
            document->RemoveName(name);
        document->AddPoint(SAVE_AT_NAME, openPanelArea->corner);
        document->AddFloat(SAVE_WIDTH_NAME, openPanelArea->width);
        document->AddFloat(SAVE_HEIGHT_NAME, openPanelArea->height);
    }
    return CreateSimulation(document, openDirectory, nullptr, true);
}

Simulation* SimApp::CreateSimulation(BMessage* document, entry_ref directory, const char* name, bool newlyCreated)
{
    auto* simulation = new Simulation(BRect(40, 40, 240, 240));
    simulation->Init(document, directory, name, newlyCreated);
    return simulation;
}

void SimApp::RefsReceived(BMessage* message)
{
    bool fromPanel = message->HasBool(FROM_OPEN_PANEL);
    Simulation* from = live_simulation(message, SIMULATION_NAME);
    entry_ref file;
    // The window is tested again for each file. Of three good files chosen from an untouched
    // window, the first loads into it and the other two get windows of their own; if the first
    // cannot be read, the window is still untouched and takes the second.
    for (int32 i = 0; message->FindRef("refs", i, &file) == B_OK; i++) {
        // Only an untouched new window is replaced; the first document ends that state.
        Simulation* reuse = from && from->IsNewlyCreated() ? from : nullptr;
        OpenFile(file, fromPanel, reuse);
    }
}

void SimApp::OpenFile(const entry_ref& file, bool rememberDirectory, Simulation* target)
{
    OpenedDocument opened;
    if (status_t status = opened.Read(file, openPanelArea); status != B_OK) {
        ShowNotice(OpenFailureText(file, status).String());
        return;
    }
    // This is the folder where the file really lies once links are followed, and it changes only
    // after a successful read.
    if (rememberDirectory)
        openDirectory = opened.directory;
    auto* document = new BMessage(std::move(opened.document));
    if (target)
        target->ReLoad(document, opened.directory, opened.name.c_str());
    else
        CreateSimulation(document, opened.directory, opened.name.c_str(), false);
}

void SimApp::Open(Simulation* from)
{
    if (!openPanel) {
        openPanel = std::make_unique<MyFilePanel>(B_OPEN_PANEL);
        openPanel->SetPanelDirectory(&openDirectory);
        // A remembered area whose width is 1 or less is not applied, and the panel keeps its own
        // size.
        if (openPanelArea && openPanelArea->width > 1)
            openPanel->SetArea(*openPanelArea);
    } else if (openPanel->Window()->Lock()) {
        // The frame is read under the window's lock and set again unchanged, because SetFrame
        // brings a panel back onto its screen.
        BRect frame = openPanel->Window()->Frame();
        openPanel->Window()->Unlock();
        openPanel->SetFrame(frame);
    }
    BMessage reply(B_REFS_RECEIVED);
    reply.AddBool(FROM_OPEN_PANEL, true);
    if (from)
        reply.AddPointer(SIMULATION_NAME, from);
    // The reply is set anew at each opening because a different window, or none, may be asking
    // this time.
    openPanel->SetMessage(&reply);
    openPanel->Show();
}
