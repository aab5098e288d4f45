#include "display/RequesterLayout.h"

#include "app/AppConstants.h"
#include "platform/interface/Window.h"
#include "platform/interface/WindowPlacement.h"
#include "platform/interface/controls/Box.h"
#include "platform/interface/controls/Button.h"

#include <algorithm>

namespace {
constexpr float MARGIN = 10;
} // namespace

void lay_out_requester(BWindow* window, BBox* box, BButton* cancel, BButton* use)
{
    float boxWidth = 0, boxHeight = 0;
    box->GetPreferredSize(&boxWidth, &boxHeight);
    cancel->ResizeToPreferred();
    use->ResizeToPreferred();
    float buttonsWidth = cancel->Frame().Width() + use->Frame().Width() + MARGIN;
    float width = std::max({ boxWidth, buttonsWidth, title_width(window->Title()) }) + 2 * MARGIN;
    float buttonHeight = std::max(cancel->Frame().Height(), use->Frame().Height());
    float height = MARGIN + boxHeight + MARGIN + buttonHeight + MARGIN;

    auto* root = new BView(BRect(0, 0, width, height), "Root View", B_FOLLOW_ALL, B_WILL_DRAW);
    root->SetViewColor(box->ViewColor());
    window->ResizeTo(width, height);
    window->AddChild(root);
    box->MoveTo(MARGIN, MARGIN);
    box->ResizeTo(width - 2 * MARGIN, boxHeight);
    root->AddChild(box);
    float top = box->Frame().bottom + MARGIN;
    use->MoveTo(width - MARGIN - use->Frame().Width(), top);
    cancel->MoveTo(use->Frame().left - MARGIN - cancel->Frame().Width(), top);
    root->AddChild(cancel);
    root->AddChild(use);
    window->SetDefaultButton(use);
}
