/*
 * Connects a page to the model in both directions. Changed may be called many times, but posts one
 * REDISPLAY message for a burst of changes, and MessageReceived then refreshes the controls. Undo
 * and Redo, from buttons or shortcuts, arrive as messages too.
 */
#include "GalleryPage.h"

#include "GalleryModel.h"

#include "Interface Widgets/BoxMessages.h"
#include "Interface Widgets/MyButton.h"
#include "platform/app/AppDefs.h"
#include "platform/app/Application.h"
#include "platform/app/Message.h"

namespace {

constexpr uint32 REDISPLAY = 'rdsp';
constexpr uint32 UNDO = 'undo';
constexpr uint32 REDO = 'redo';

} // namespace

GalleryPage::GalleryPage(BRect frame, const char* title, GalleryModel* model)
    : BWindow(frame, title, B_TITLED_WINDOW, 0)
    , model(model)
{
    AddShortcut('Z', B_COMMAND_KEY, new BMessage(UNDO));
    AddShortcut('Z', B_COMMAND_KEY | B_SHIFT_KEY, new BMessage(REDO));
}

GalleryPage::~GalleryPage()
{
    // The portal must not keep a pointer to a destroyed page, so the model has to outlive it.
    model->Portal()->RemoveObserver(this);
}

void GalleryPage::StartObserving()
{
    model->Portal()->AddObserver(this);
    Redisplay();
}

void GalleryPage::AddUndoRedo(BView* root)
{
    auto* undo = place_view(root, new MyButton("Undo", "Undo", UNDO, nullptr), 10, Bounds().bottom - 40);
    place_view(root, new MyButton("Redo", "Redo", REDO, nullptr), undo->Frame().right + 10, undo->Frame().top);
}

void GalleryPage::Changed(long flags)
{
    // Only the change that finds no flags pending posts a message; later ones just add their
    // flags.
    if (pendingFlags.fetch_or(flags) == 0)
        PostMessage(REDISPLAY);
}

void GalleryPage::DispatchMessage(BMessage* message, BHandler* handler)
{
    // The focus is noted before dispatch, since handling the key or click may move it.
    BView* before = CurrentFocus();
    BWindow::DispatchMessage(message, handler);
    if (message->what != B_KEY_DOWN && message->what != B_MOUSE_DOWN)
        return;
    if (BView* root = registry.LostGroupRoot(before, CurrentFocus()))
        PostMessage(FOCUS_LOST, root);
}

void GalleryPage::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case REDISPLAY:
        // Cleared before the redisplay, so that a change arriving meanwhile posts a new message
        // instead of being lost.
        pendingFlags = 0;
        Redisplay();
        break;
    case UNDO:
        // A value still being typed is committed first, so that it is in the model before the
        // chain steps back.
        model->Portal()->CommitChanges();
        model->Chain()->Undo();
        break;
    case REDO:
        model->Portal()->CommitChanges();
        model->Chain()->Redo();
        break;
    default:
        BWindow::MessageReceived(message);
    }
}

bool GalleryPage::QuitRequested()
{
    be_app->PostMessage(B_QUIT_REQUESTED);
    return true;
}
