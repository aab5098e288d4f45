/*
 * Builds a small modal window that asks about one file name and sends the answer back to the panel
 * once. The constructor measures the texts and buttons, places them, sizes the window from the
 * result and shows it. Button presses arrive in MessageReceived and close requests in
 * DispatchMessage; both end in Answer, which sends FILE_PANEL_REPLACE and quits the window.
 */
#include "platform/interface/filepanel/ReplaceAlert.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/interface/controls/Button.h"
#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/controls/StringView.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

enum : uint32 {
    ANSWER_CANCEL = 'racn',
    ANSWER_REPLACE = 'rarp',
};

constexpr float MARGIN = 12;
constexpr float SPACING = 8;
constexpr float MIN_TEXT_WIDTH = 260;
constexpr float MAX_NAME_WIDTH = 360;

} // namespace

ReplaceAlert::ReplaceAlert(const char* fileName, BRect panelFrame, BMessenger panel)
    : BWindow(BRect(0, 0, 99, 99), "Replace File", B_MODAL_WINDOW, B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE)
    , panel(panel)
{
    BView* root = new BView(Bounds(), "root", B_FOLLOW_ALL, B_WILL_DRAW);
    root->SetViewColor(ControlLook::PANEL);
    AddChild(root);

    BString name(fileName);
    // Cutting in the middle keeps the start and the end of a long name, and bounds how wide the
    // name can make the window.
    be_plain_font->TruncateString(&name, B_TRUNCATE_MIDDLE, MAX_NAME_WIDTH);
    std::string question = std::string("\xe2\x80\x9c") + name.String() + "\xe2\x80\x9d already exists.";
    auto* text = new BStringView(BRect(0, 0, 10, 10), "question", question.c_str());
    auto* detail = new BStringView(BRect(0, 0, 10, 10), "detail", "Do you want to replace it?");
    auto* replace = new BButton(BRect(0, 0, 10, 10), "replace", "Replace", new BMessage(ANSWER_REPLACE));
    auto* cancel = new BButton(BRect(0, 0, 10, 10), "cancel", "Cancel", new BMessage(ANSWER_CANCEL));
    for (BView* view : { (BView*)text, (BView*)detail, (BView*)replace, (BView*)cancel })
        root->AddChild(view);
    cancel->MakeDefault(true);

    float textWidth, textHeight, detailWidth, buttonWidth, buttonHeight, replaceWidth;
    text->GetPreferredSize(&textWidth, &textHeight);
    detail->GetPreferredSize(&detailWidth, nullptr);
    cancel->GetPreferredSize(&buttonWidth, &buttonHeight);
    replace->GetPreferredSize(&replaceWidth, nullptr);
    // Both buttons get the width of the wider one, at least 80.
    buttonWidth = std::max({ buttonWidth, replaceWidth, 80.0f });
    // The widest of the texts, the minimum and the button pair decides. With 80 wide buttons the
    // pair needs 2 * 80 + 8 = 168, so short texts leave the width at 260.
    float width = std::max({ textWidth, detailWidth, MIN_TEXT_WIDTH, 2 * buttonWidth + SPACING });
    text->MoveTo(MARGIN, MARGIN);
    text->ResizeTo(width, textHeight);
    detail->MoveTo(MARGIN, MARGIN + textHeight + 4);
    detail->ResizeTo(width, textHeight);
    // Two lines of text with 4 between them, then a double gap: a text height of 16 gives 12 + 32
    // + 4 + 16 = 64.
    float buttonTop = MARGIN + 2 * textHeight + 4 + 2 * SPACING;
    // The buttons are set from the right edge. With width 260 and buttons of 80, Cancel starts at
    // 12 + 260 - 80 = 192 and Replace at 104, which leaves the gap of 8 between them.
    cancel->MoveTo(MARGIN + width - buttonWidth, buttonTop);
    cancel->ResizeTo(buttonWidth, buttonHeight);
    replace->MoveTo(MARGIN + width - 2 * buttonWidth - SPACING, buttonTop);
    replace->ResizeTo(buttonWidth, buttonHeight);

    float windowWidth = width + 2 * MARGIN, windowHeight = buttonTop + buttonHeight + MARGIN;
    // A frame's width is right minus left, one less than the pixels it covers, so 284 pixels need
    // ResizeTo(283).
    ResizeTo(windowWidth - 1, windowHeight - 1);
    // Centred across the panel, but with a third of the spare height above, so it sits higher than
    // the middle. Rounding keeps the window on whole pixels.
    MoveTo(std::round(panelFrame.left + (panelFrame.Width() - windowWidth) / 2),
        std::round(panelFrame.top + (panelFrame.Height() - windowHeight) / 3));
    Show();
}

void ReplaceAlert::Answer(bool replace)
{
    // Lets the first answer through and drops later ones, so the panel hears once per question.
    if (answered)
        return;
    answered = true;
    BMessage answer(FILE_PANEL_REPLACE);
    answer.AddBool("replace", replace);
    panel.SendMessage(&answer);
    // Stays last, since it ends the window whose members the lines above use.
    Quit();
}

void ReplaceAlert::DispatchMessage(BMessage* message, BHandler* handler)
{
    // Caught before BWindow handles it, since closing the window there would leave the panel
    // without an answer.
    if (is_close_request(message)) {
        Answer(false);
        return;
    }
    BWindow::DispatchMessage(message, handler);
}

void ReplaceAlert::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case ANSWER_REPLACE:
        Answer(true);
        break;
    case ANSWER_CANCEL:
        Answer(false);
        break;
    default:
        BWindow::MessageReceived(message);
        break;
    }
}
