/*
 * Keeps a box of trail and disc settings in step with the portal. The constructor builds and sizes
 * the views, then starts observing. Changed gathers flags in pendingChanges and posts REDISPLAY;
 * MessageReceived takes the gathered flags and lets Redisplay refresh the box, the title or both.
 */
#include "Interface Widgets/TrailDiscWindow.h"

#include "Interface Widgets/TrailDiscBox.h"
#include "Interface Widgets/WindowTitle.h"
#include "app/AppConstants.h"
#include "app/SimApp.h"
#include "commands/PortalReadLock.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"
#include "model/MassSystem.h"
#include "platform/app/Message.h"
#include "platform/interface/WindowPlacement.h"

#include <algorithm>

TrailDiscWindow::TrailDiscWindow(EpochPortal* portal, std::unique_ptr<CommandFactory<rgb_color>> trailColor,
    std::unique_ptr<CommandFactory<bool>> trailOn, std::unique_ptr<CommandFactory<rgb_color>> discColor,
    std::unique_ptr<CommandFactory<bool>> discOn, BLooper* owner)
    : SubWindow(dummy_rect, "Trail & Disc Window", B_TITLED_WINDOW, B_ASYNCHRONOUS_CONTROLS, BMessenger(owner))
    , portal(portal)
    , box(new TrailDiscBox(std::move(trailColor), std::move(trailOn), std::move(discColor), std::move(discOn)))
{
    auto* root = new BView(Bounds(), "Root Trail Disc View", B_FOLLOW_ALL, B_WILL_DRAW);
    AddChild(root);
    root->SetViewColor(box->ViewColor());
    root->MoveTo(0, 0);
    root->AddChild(box);
    float width, height;
    box->GetPreferredSize(&width, &height);
    width += 2 * HORI_SPACE;
    height += 2 * VERT_SPACE;
    float titleWidth = title_width(Title());
    // The title sets the least width and the padded box the greatest: a title of 150 and a box of
    // 200 allow 150 to 200, while a title of 250 fixes the width at 250.
    SetSizeLimits(titleWidth, std::max(titleWidth, width), 1, height);
    ResizeTo(std::max(titleWidth, width), height);
    box->MoveTo(HORI_SPACE, VERT_SPACE);
    root->ResizeTo(Bounds().Width(), Bounds().Height());
    portal->AddObserver(this);
}

void TrailDiscWindow::Quit()
{
    // Must come before SubWindow::Quit, which destroys the window: a later notice would reach a
    // dead observer.
    portal->RemoveObserver(this);
    SubWindow::Quit();
}

bool TrailDiscWindow::QuitRequested()
{
    if (!IsHidden())
        Hide();
    return false;
}

void TrailDiscWindow::MessageReceived(BMessage* message)
{
    if (message->what == REDISPLAY) {
        // Emptied before the redisplay, so a change that arrives meanwhile finds 0 and posts
        // again.
        Redisplay(pendingChanges.exchange(0));
        return;
    }
    SubWindow::MessageReceived(message);
}

void TrailDiscWindow::Changed(long flags)
{
    // Changes made before the message is handled merge into one redisplay.
    if (pendingChanges.fetch_or(flags) == 0)
        PostMessage(REDISPLAY);
}

void TrailDiscWindow::Redisplay(long flags)
{
    if (flags & (TRAIL_DISC_CHANGED | FOCUS_SYSTEM_CHANGED))
        box->Redisplay();
    if (flags & (NAME_CHANGED | FOCUS_SYSTEM_CHANGED)) {
        BString name;
        {
            // The lock covers only the copying of the name; the title is set after its release.
            PortalReadLock lock(portal);
            name = portal->FocusSystem()->Name();
        }
        NewBodyName(name.String());
    }
}

void TrailDiscWindow::NewBodyName(const char* name)
{
    SetTitleWidening(this, interface_label(1503), name);
}
