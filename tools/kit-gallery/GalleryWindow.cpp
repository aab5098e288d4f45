/*
 * Lays out the three sample views in one window and ties the application's life to it.
 */
#include "GalleryWindow.h"

#include "ClickView.h"
#include "EchoView.h"
#include "ShapesView.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Application.h"
#include "platform/app/Message.h"

GalleryWindow::GalleryWindow()
    : BWindow(BRect(60, 60, 699, 379), "Kit Gallery", B_TITLED_WINDOW, 0)
{
    AddChild(new ShapesView(BRect(10, 10, 400, 309)));
    AddChild(new ClickView(BRect(420, 10, 629, 90)));
    auto* echo = new EchoView(BRect(420, 110, 629, 140));
    AddChild(echo);
    // The echo view is named as target, so the shortcut reaches it even without the focus.
    AddShortcut('C', 0, new BMessage(B_COPY), echo);
    SetSizeLimits(300, 4000, 200, 4000);
}

bool GalleryWindow::QuitRequested()
{
    // Closing this window asks the whole application to quit.
    be_app->PostMessage(B_QUIT_REQUESTED);
    return true;
}
