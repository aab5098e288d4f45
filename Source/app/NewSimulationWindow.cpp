#include "app/NewSimulationWindow.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Application.h"

NewSimulationWindow::NewSimulationWindow(const char* title)
    : BWindow(BRect(100, 100, 539, 379), title, B_TITLED_WINDOW, 0)
{
}

bool NewSimulationWindow::QuitRequested()
{
    be_app->PostMessage(B_QUIT_REQUESTED);
    return true;
}
