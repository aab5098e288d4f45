/*
 * Builds a request window's view tree, then sizes the window from its contents and places the
 * pieces. Views are attached and the default button is set before anything is measured, since both
 * can change the preferred sizes.
 */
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
    auto* root = new BView(window->Bounds(), "Root View", B_FOLLOW_ALL, B_WILL_DRAW);
    root->SetViewColor(box->ViewColor());
    window->AddChild(root);
    root->AddChild(box);
    root->AddChild(cancel);
    root->AddChild(use);
    // The default button is sized with room for its ring.
    window->SetDefaultButton(use);
    float boxWidth = 0, boxHeight = 0;
    box->GetPreferredSize(&boxWidth, &boxHeight);
    cancel->ResizeToPreferred();
    use->ResizeToPreferred();
    float buttonsWidth = cancel->Frame().Width() + use->Frame().Width() + MARGIN;
    // The widest of box, button row and title decides. A box of 200, buttons of 75 each (160 with
    // the gap) and a title of 120 give 200 plus two margins, 220.
    float width = std::max({ boxWidth, buttonsWidth, title_width(window->Title()) }) + 2 * MARGIN;
    float buttonHeight = std::max(cancel->Frame().Height(), use->Frame().Height());
    float height = MARGIN + boxHeight + MARGIN + buttonHeight + MARGIN;
    window->ResizeTo(width, height);
    box->MoveTo(MARGIN, MARGIN);
    // The box is stretched when the buttons or the title set the width.
    box->ResizeTo(width - 2 * MARGIN, boxHeight);
    float top = box->Frame().bottom + MARGIN;
    // Placed from the right edge leftward, so Cancel's place depends on Use's.
    use->MoveTo(width - MARGIN - use->Frame().Width(), top);
    cancel->MoveTo(use->Frame().left - MARGIN - cancel->Frame().Width(), top);
}
