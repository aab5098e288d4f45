/*
 * Asks a question with a check box and two buttons, and reports to the owner by posted messages.
 * Both buttons end in a quit request to this window, and QuitRequested turns that into a request
 * that the owner delete it. The owner is kept as a plain pointer, so it must outlive the window.
 */
#include "app/QuitConfirmWindow.h"

#include "app/SimApp.h"
#include "app/Simulation.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/controls/Button.h"
#include "platform/interface/controls/CheckBox.h"
#include "platform/interface/controls/StringView.h"

#include <string>

namespace {

constexpr uint32 DONT_SAVE = 'rlyq';
constexpr uint32 CANCEL = 'cncl';
constexpr long TITLE_START_LABEL = 1510;
constexpr long TITLE_END_LABEL = 1511;
constexpr long QUESTION_START_LABEL = 3100;
constexpr long QUESTION_END_LABEL = 3101;
constexpr long DONT_SAVE_LABEL = 3102;
constexpr long CANCEL_LABEL = 1508;
constexpr long NEVER_ASK_LABEL = 3103;
constexpr float MARGIN = 10;

// Gives empty text for a missing label, because a std::string must not be built from a null
// pointer.
std::string Label(long id)
{
    const char* text = interface_label(id);
    return text ? text : "";
}

} // namespace

QuitConfirmWindow::QuitConfirmWindow(BLooper* owner, const char* simName)
    : BWindow(BRect(50, 50, 450, 170), (Label(TITLE_START_LABEL) + simName + Label(TITLE_END_LABEL)).c_str(),
        B_TITLED_WINDOW, B_NOT_RESIZABLE | B_ASYNCHRONOUS_CONTROLS)
    , owner(owner)
{
    auto* background = new BView(Bounds(), "Message Background", B_FOLLOW_ALL, B_WILL_DRAW);
    background->SetViewColor(219, 219, 219);
    AddChild(background);
    std::string question = Label(QUESTION_START_LABEL) + simName + Label(QUESTION_END_LABEL);
    auto* text = new BStringView(BRect(MARGIN, MARGIN, 390, 30), "Message Text", question.c_str());
    background->AddChild(text);
    neverAsk = new BCheckBox(BRect(MARGIN, 40, 390, 60), "Never Ask", Label(NEVER_ASK_LABEL).c_str(), nullptr);
    background->AddChild(neverAsk);
    auto* dontSave = new BButton(
        BRect(MARGIN, 80, 130, 105), "Dont Save", Label(DONT_SAVE_LABEL).c_str(), new BMessage(DONT_SAVE));
    background->AddChild(dontSave);
    auto* cancel = new BButton(BRect(270, 80, 390, 105), "Cancel", Label(CANCEL_LABEL).c_str(), new BMessage(CANCEL));
    background->AddChild(cancel);
    // The Return key presses Cancel, so a stray key press does not discard the changes.
    SetDefaultButton(cancel);
}

void QuitConfirmWindow::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case DONT_SAVE: {
        // The answer is posted before the window starts to quit, so it reaches the owner's queue
        // ahead of the request to delete the window and the check box state is read while the box
        // still exists.
        BMessage answer(DONT_SAVE);
        answer.AddBool(CHECK_BOX_STATE, neverAsk->Value() != 0);
        owner->PostMessage(&answer);
        PostMessage(B_QUIT_REQUESTED);
        break;
    }
    case CANCEL:
        PostMessage(B_QUIT_REQUESTED);
        break;
    default:
        BWindow::MessageReceived(message);
        break;
    }
}

// The close box leads here too, without an answer being sent, so it counts as Cancel. Returning
// false keeps the window alive until the owner has handled the message and its pointer.
bool QuitConfirmWindow::QuitRequested()
{
    BMessage doomed(DELETE_MESSAGE_WINDOW);
    doomed.AddPointer(DOOMED_MESSAGE_WINDOW, this);
    owner->PostMessage(&doomed);
    return false;
}
