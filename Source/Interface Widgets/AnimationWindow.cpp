/*
 * Wraps an AnimationBox in a window sized to fit it, and passes commits, redisplays and enabling
 * on to the box. The window is hidden rather than closed, so the box and its settings outlast a
 * click on the close button. Typed values are committed when the window loses activation.
 */
#include "Interface Widgets/AnimationWindow.h"

#include "Interface Widgets/AnimationBox.h"
#include "Interface Widgets/WindowTitle.h"
#include "app/AppConstants.h"
#include "app/SimApp.h"
#include "platform/app/Message.h"
#include "platform/interface/WindowPlacement.h"

#include <algorithm>

AnimationWindow::AnimationWindow(std::unique_ptr<CommandFactory<long>> segmentFactory,
    std::unique_ptr<CommandFactory<long>> updatesFactory, BLooper* owner)
    : SubWindow(dummy_rect, "Animation Controls Window", B_TITLED_WINDOW, B_ASYNCHRONOUS_CONTROLS, BMessenger(owner))
    , box(new AnimationBox(std::move(segmentFactory), std::move(updatesFactory)))
{
    auto* root = new BView(Bounds(), "Root Animation View", B_FOLLOW_ALL, B_WILL_DRAW);
    root->SetViewColor(box->ViewColor());
    AddChild(root);
    root->AddChild(box);
    box->MoveTo(HORI_SPACE, VERT_SPACE);
    float width, height;
    box->GetPreferredSize(&width, &height);
    float titleWidth = title_width(Title());
    // The window opens at its largest size, the box plus its margins or the title if that is
    // wider; the user can only shrink it, down to the title's width.
    float widest = std::max(titleWidth, width + 2 * HORI_SPACE);
    float tallest = height + 2 * VERT_SPACE;
    SetSizeLimits(titleWidth, widest, 1, tallest);
    ResizeTo(widest, tallest);
}

void AnimationWindow::MessageReceived(BMessage* message)
{
    const char* name = nullptr;
    // A rename without its name string is left to SubWindow.
    if (message->what == NEW_SIM_NAME && message->FindString("New Sim Name", &name) == B_OK) {
        NewSimName(name);
        return;
    }
    SubWindow::MessageReceived(message);
}

bool AnimationWindow::QuitRequested()
{
    // Hide calls are counted, so a second one would need a second Show; returning false keeps the
    // window from quitting.
    if (!IsHidden())
        Hide();
    return false;
}

void AnimationWindow::WindowActivated(bool active)
{
    if (!active)
        box->CommitChanges();
}

void AnimationWindow::NewSimName(const char* name)
{
    SetTitleWidening(this, interface_label(1504), name);
}

bool AnimationWindow::CommitChanges()
{
    return box->CommitChanges();
}

void AnimationWindow::Redisplay()
{
    box->Redisplay();
}

void AnimationWindow::SetEnabled(bool enabled)
{
    box->SetEnabled(enabled);
}
