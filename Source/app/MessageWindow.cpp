/*
 * Shows a text with up to three buttons and an optional check box, and turns a press into a
 * message for that button's target. The constructor copies the options, starts the window's
 * thread, then lays out and shows the window under its lock. A press comes back to MessageReceived
 * as a code, and DoMessage sends the copied message and goes on to QuitRequested, where a plain
 * close also arrives. That hides the window and asks the owner to delete it, so an owner has to
 * handle DELETE_ME.
 */
#include "app/MessageWindow.h"

#include "Interface Widgets/MyButton.h"
#include "Interface Widgets/MyCheckBox.h"
#include "Interface Widgets/TextViewBox.h"
#include "app/AppConstants.h"
#include "app/SimApp.h"
#include "model/NumberText.h"
#include "platform/app/Message.h"
#include "platform/interface/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr long TITLE_START_LABEL = 1510;
constexpr long TITLE_END_LABEL = 1511;
constexpr long TEXT_WIDTH_IN_CHARS = 40;
constexpr const char* BUTTON_NAMES[3] = { "Left", "Middle", "Right" };
// Index 0, 1 and 2 stand for left, middle and right in the names, the codes, the options and the
// buttons alike. The orders must agree, or a press would send another button's message.
constexpr uint32 BUTTON_CODES[3]
    = { MessageWindow::LEFT_PRESSED, MessageWindow::MIDDLE_PRESSED, MessageWindow::RIGHT_PRESSED };

struct Size {
    float width = 0;
    float height = 0;
};

// A null view measures 0 by 0, so Build can add up the sizes of absent buttons and an absent check
// box without testing for them.
Size PreferredSize(BView* view)
{
    Size size;
    if (view)
        view->GetPreferredSize(&size.width, &size.height);
    // Whole pixels, so that every control stands on the pixel grid.
    size.width = std::ceil(size.width);
    size.height = std::ceil(size.height);
    return size;
}

} // namespace

MessageWindow::MessageWindow(long id, BLooper* owner, BPoint where, const char* title, bool titleUnchanged,
    const char* text, const error_option* left, const error_option* middle, const error_option* right,
    const char* checkBoxLabel)
    : BWindow(
        dummy_rect, FullTitle(title, titleUnchanged).c_str(), B_TITLED_WINDOW, B_ASYNCHRONOUS_CONTROLS | B_NOT_ZOOMABLE)
    , id(id)
    , owner(owner, owner)
{
    SetName("Message Window");
    const error_option* given[3] = { left, middle, right };
    for (int i = 0; i < 3; i++)
        options[i] = Copy(given[i]);
    // The thread starts first (taking over the lock the window is made with), so the
    // window is built under its own lock as any running window is changed.
    Run();
    Lock();
    Build(text, given, checkBoxLabel);
    MoveTo(where);
    Show();
    Unlock();
}

MessageWindow::~MessageWindow() = default;

std::string MessageWindow::FullTitle(const char* title, bool titleUnchanged)
{
    std::string given = title ? title : "";
    if (titleUnchanged)
        return given;
    return interface_label_or(TITLE_START_LABEL) + given + interface_label_or(TITLE_END_LABEL);
}

// The message is copied because the window outlives the constructor call, while callers such as
// SimApp::AboutRequested pass options that live on their stack. A null option gives one without
// message or target, whose button just closes the window.
MessageWindow::Option MessageWindow::Copy(const error_option* option)
{
    Option copy;
    if (option == nullptr)
        return copy;
    if (option->message)
        copy.message = std::make_unique<BMessage>(*option->message);
    if (option->target) {
        // The looper itself, not its preferred handler: in a window that is whichever
        // view has the focus, which knows nothing of the answer.
        copy.target = BMessenger(option->target, option->target);
        copy.hasTarget = true;
    }
    return copy;
}

void MessageWindow::Build(const char* text, const error_option* given[3], const char* checkBoxLabel)
{
    auto* root = new BView(Bounds(), "Root Message Window View", B_FOLLOW_ALL, B_WILL_DRAW);
    AddChild(root);
    textBox = new TextViewBox(text ? text : "", TEXT_WIDTH_IN_CHARS, 'a');
    root->SetViewColor(textBox->ViewColor());
    root->AddChild(textBox);
    for (int i = 0; i < 3; i++) {
        // A skipped button leaves its slot null instead of moving the next one up, so the slot
        // still matches its code.
        if (given[i] == nullptr || given[i]->label == nullptr)
            continue;
        buttons[i] = new MyButton(BUTTON_NAMES[i], given[i]->label, BUTTON_CODES[i], this);
        root->AddChild(buttons[i]);
    }
    if (buttons[2])
        SetDefaultButton(buttons[2]);
    if (checkBoxLabel) {
        checkBox = new MyCheckBox(dummy_rect, "CheckBox", checkBoxLabel, nullptr, nullptr);
        checkBox->ResizeToPreferred();
        root->AddChild(checkBox);
    }

    Size textSize = PreferredSize(textBox);
    Size sizes[3] = { PreferredSize(buttons[0]), PreferredSize(buttons[1]), PreferredSize(buttons[2]) };
    Size check = PreferredSize(checkBox);
    float buttonHeight = std::max({ sizes[0].height, sizes[1].height, sizes[2].height });
    float titleWidth = title_width(Title());
    float innerWidth = std::max(check.width, sizes[0].width + sizes[1].width + sizes[2].width);
    float contentWidth = std::max(textSize.width, innerWidth + 2 * HORI_SPACE);
    // The window is at least as wide as the three buttons plus four gaps, so the space shared out
    // around the middle button below cannot be negative.
    float windowWidth = std::max(titleWidth, contentWidth + 2 * HORI_SPACE);
    // The four vertical gaps lie above the text, below it, below the check box and below the
    // buttons. Without a check box its height is 0 but its gap stays.
    float windowHeight = textSize.height + buttonHeight + check.height + 4 * VERT_SPACE;

    textBox->MoveTo(HORI_SPACE, VERT_SPACE);
    if (textSize.width < windowWidth - 2 * HORI_SPACE)
        textBox->ChangeWidth(windowWidth - 2 * HORI_SPACE);
    if (checkBox)
        checkBox->MoveTo(HORI_SPACE, textSize.height + 2 * VERT_SPACE);
    float buttonTop = textSize.height + check.height + 3 * VERT_SPACE;
    // The middle button is centred in the space between the outer two, not in the window. With a
    // gap of 10, a window 300 wide and buttons of 60, 50 and 80, the lefts are 10, 20 + 60 + 35 =
    // 115 and 210, which leaves 45 on both sides of the middle one.
    float lefts[3] = {
        HORI_SPACE,
        2 * HORI_SPACE + sizes[0].width
            + (float)round_to_unit(
                (windowWidth - 4 * HORI_SPACE - sizes[0].width - sizes[2].width - sizes[1].width) / 2),
        windowWidth - sizes[2].width - HORI_SPACE,
    };
    for (int i = 0; i < 3; i++) {
        if (buttons[i] == nullptr)
            continue;
        buttons[i]->ResizeTo(sizes[i].width, sizes[i].height);
        buttons[i]->MoveTo(lefts[i], buttonTop + (float)round_to_unit((buttonHeight - sizes[i].height) / 2));
    }
    root->MoveTo(0, 0);
    ResizeTo(windowWidth, windowHeight);
    // The laid-out size is also the largest: the controls are placed once, for this width and
    // height.
    SetSizeLimits(titleWidth, windowWidth, 1, windowHeight);
}

MyButton* MessageWindow::Button(int index) const
{
    return index >= 0 && index < 3 ? buttons[index] : nullptr;
}

void MessageWindow::MessageReceived(BMessage* message)
{
    for (int i = 0; i < 3; i++) {
        if (message->what == BUTTON_CODES[i]) {
            DoMessage(options[i]);
            return;
        }
    }
    BWindow::MessageReceived(message);
}

void MessageWindow::DoMessage(const Option& option)
{
    if (option.hasTarget && option.message) {
        // The check box's state goes into a fresh copy, so the stored message stays as it was
        // given and does not gather a second "CheckBox" field.
        BMessage message(*option.message);
        if (checkBox)
            message.AddBool("CheckBox", checkBox->Value() == B_CONTROL_ON);
        option.target.SendMessage(&message);
    }
    QuitRequested();
}

// Returning false keeps the window's own thread from deleting it, since the owner still holds a
// pointer to it. The test for hidden matters because calls of Hide add up, and a second one would
// need a second Show to undo.
bool MessageWindow::QuitRequested()
{
    if (!IsHidden())
        Hide();
    BMessage doomed(DELETE_ME);
    doomed.AddPointer(DOOMED_FIELD, this);
    owner.SendMessage(&doomed);
    return false;
}
