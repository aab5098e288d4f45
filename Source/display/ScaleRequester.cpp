/*
 * Converts between a scale in pixels per metre and the length a chosen reference has at that
 * scale. SetScaleRef finds the reference's size in pixels and Redisplay divides it by the scale;
 * QuitRequested divides the same pixels by the length in the box to get the new scale. The window
 * hides itself and leaves its closing to the display that receives the answer.
 */
#include "display/ScaleRequester.h"

#include "Interface Widgets/BoxMessages.h"
#include "Interface Widgets/MyButton.h"
#include "app/AppConstants.h"
#include "app/SimApp.h"
#include "display/ProjectionDisplay.h"
#include "display/RequesterLayout.h"
#include "display/ScaleBox.h"
#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/interface/Screen.h"

namespace {
const BMessage* DistanceUnits()
{
    auto* app = dynamic_cast<SimApp*>(be_app);
    return app ? app->DistanceUnitMenuArchive() : nullptr;
}
} // namespace

// The box starts with a length of 0, because the reference's pixels are not known until
// SetScaleRef at the end fills them in. The bounds and the screen frame must be set before that
// call.
ScaleRequester::ScaleRequester(double scale_, long refTo, double units, ProjectionDisplay* display_)
    : BWindow(dummy_rect, SubWindow::Label(1506), B_TITLED_WINDOW, B_ASYNCHRONOUS_CONTROLS | B_NOT_RESIZABLE)
    , display(display_)
    , box(new ScaleBox(refTo, 0, units > 0 ? units : ASTRONOMICAL_UNIT, DistanceUnits()))
    , scale(scale_)
    , unitsChanged(units > 0)
    , windowBounds(display_->Bounds())
    , screenFrame(BScreen(display_).Frame())
{
    box->AimAt(this);
    lay_out_requester(this, box, new MyButton("Cancel", SubWindow::Label(1508), CANCEL_SCALE, display),
        new MyButton("Use", SubWindow::Label(1509), B_QUIT_REQUESTED, this));
    SetScaleRef(refTo);
}

void ScaleRequester::SetScaleRef(long ref)
{
    // A window from 0 to 399 counts 400 pixels. At a scale of 1e-9 pixels per metre that is 4e11
    // metres, about 2.674 astronomical units.
    switch (ref) {
    case REF_SCREEN_WIDTH:
        refPixels = screenFrame.Width() + 1;
        break;
    case REF_SCREEN_HEIGHT:
        refPixels = screenFrame.Height() + 1;
        break;
    case REF_WINDOW_WIDTH:
        refPixels = windowBounds.Width() + 1;
        break;
    case REF_WINDOW_HEIGHT:
        refPixels = windowBounds.Height() + 1;
        break;
    default:
        refPixels = 1;
    }
    Redisplay();
}

void ScaleRequester::Redisplay()
{
    box->SetQuantity(refPixels / scale);
}

void ScaleRequester::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case SCALE_REFERENCE: {
        int32 index;
        message->FindRect(DISPLAY_BOUNDS, &windowBounds);
        message->FindRect(DISPLAY_SCREEN, &screenFrame);
        // A menu choice carries the item's index, counted from 0. The display's message after a
        // resize has none, so the marked reference is measured again.
        SetScaleRef(message->FindInt32("index", &index) == B_OK ? index + 1 : box->RefTo());
        return;
    }
    case UNIT_CHOSEN:
        unitsChanged = true;
        // The length is worked out from the scale the window was opened with, so the new unit
        // shows that same length.
        Redisplay();
        return;
    }
    BWindow::MessageReceived(message);
}

bool ScaleRequester::QuitRequested()
{
    if (!IsHidden())
        Hide();
    BMessage set(SET_SCALE);
    set.AddInt32("Scale Ref", int32(box->RefTo()));
    if (unitsChanged)
        set.AddDouble("Units Pref", box->Uval());
    // The inverse of Redisplay: 400 pixels over 4e11 metres gives 1e-9 again.
    set.AddDouble("Scale", refPixels / box->Quantity());
    BMessenger(display).SendMessage(&set);
    // Refusing to quit keeps the window alive until the display, on SET_SCALE, reads its place and
    // closes it.
    return false;
}
