/*
 * Shows three radio buttons and reports the chosen axis to the display as a message. Use and the
 * close box both arrive at QuitRequested, while Cancel goes straight to the display.
 */
#include "display/AxisRequester.h"

#include "Interface Widgets/AxisBox.h"
#include "Interface Widgets/MyButton.h"
#include "app/AppConstants.h"
#include "display/ProjectionDisplay.h"
#include "display/RequesterLayout.h"
#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/interface/controls/RadioButton.h"

AxisRequester::AxisRequester(long axis, ProjectionDisplay* display_)
    : BWindow(dummy_rect, SubWindow::Label(1505), B_TITLED_WINDOW, B_ASYNCHRONOUS_CONTROLS | B_NOT_RESIZABLE)
    , display(display_)
    , box(new AxisBox())
{
    BRadioButton* on = axis == 1 ? box->X() : axis == 2 ? box->Y() : box->Z();
    on->SetValue(B_CONTROL_ON);
    lay_out_requester(this, box, new MyButton("Cancel", SubWindow::Label(1508), CANCEL_AXIS, display),
        new MyButton("Use", SubWindow::Label(1509), B_QUIT_REQUESTED, this));
}

bool AxisRequester::QuitRequested()
{
    // Hide calls add up on a window, so a repeated request must not hide it twice.
    if (!IsHidden())
        Hide();
    BMessage set(SET_AXIS);
    BRadioButton* buttons[] = { box->X(), box->Y(), box->Z() };
    for (int32 axis = 1; axis <= 3; axis++) {
        // Axes count from 1 and the array from 0: y is buttons[1] and is sent as 2.
        if (buttons[axis - 1]->Value() == B_CONTROL_ON)
            set.AddInt32("Axis", axis);
    }
    BMessenger(display).SendMessage(&set);
    // Refusing to quit keeps the window alive for the display to close.
    return false;
}
