#include "app/SimApp.h"

#include "app/MessageWindow.h"
#include "app/Simulation.h"
#include "platform/app/AppDefs.h"

#include <algorithm>

namespace {

constexpr uint32 DOCUMENT_PROBLEM = 'dprb';
constexpr const char* PROBLEM_TEXT = "Text";
constexpr long MESSAGE_TITLE_LABEL = 1512;
constexpr long OK_LABEL = 1515;
constexpr long DOCUMENT_PROBLEM_WINDOW_ID = 3;
constexpr BPoint NOTICE_AT(60, 60);

} // namespace

bool SimApp::HandleDocumentMessage(BMessage* message)
{
    switch (message->what) {
    case DEFAULT_RESPONSES_CODE:
        GetDefaultResponses(message);
        return true;
    case CLEAR_DEFAULT_RESPONSES_CODE:
        defaultResponses.Clear();
        return true;
    case DOCUMENT_PROBLEM:
        if (const char* text = nullptr; message->FindString(PROBLEM_TEXT, &text) == B_OK)
            ShowNotice(text);
        return true;
    case MessageWindow::DELETE_ME:
        return DeleteNotice(message);
    default:
        return false;
    }
}

void SimApp::TellDocumentProblem(const BString& text)
{
    if (be_app == nullptr)
        return;
    BMessage problem(DOCUMENT_PROBLEM);
    problem.AddString(PROBLEM_TEXT, text.String());
    be_app->PostMessage(&problem);
}

void SimApp::ShowNotice(const char* text)
{
    const char* ok = InterfaceLabel(OK_LABEL);
    error_option right = { nullptr, nullptr, ok ? ok : "OK" };
    // Several notices at once are staggered, so that none hides another.
    float step = 20.0f * float(notices.size() % 10);
    BPoint where = NOTICE_AT + BPoint(step, step);
    notices.push_back(new MessageWindow(DOCUMENT_PROBLEM_WINDOW_ID, this, where, InterfaceLabel(MESSAGE_TITLE_LABEL),
        true, text, nullptr, nullptr, &right, nullptr));
}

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
    notices.clear();
}

bool SimApp::AskSimulationsToClose()
{
    bool asked = false;
    for (int32 i = 0; BWindow* window = WindowAt(i); i++) {
        if (auto* simulation = dynamic_cast<Simulation*>(window)) {
            simulation->PostMessage(B_QUIT_REQUESTED);
            asked = true;
        }
    }
    return asked;
}
