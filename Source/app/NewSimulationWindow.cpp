/*
 * Builds a menu bar from fresh copies of two archived menus and turns the closing of the window
 * into a request that the application quit.
 */
#include "app/NewSimulationWindow.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Application.h"
#include "platform/app/Message.h"
#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuItem.h"

#include <memory>

namespace {

// An item rebuilt from one of the application's archives; null when the archive holds none.
BMenuItem* RebuiltItem(const BMessage* archive)
{
    if (archive == nullptr)
        return nullptr;
    BMessage copy(*archive);
    std::unique_ptr<BArchivable> object(instantiate_object(&copy));
    auto* item = dynamic_cast<BMenuItem*>(object.get());
    // The caller takes ownership only of a real menu item; an object of another class is deleted
    // when the function returns.
    if (item)
        object.release();
    return item;
}

} // namespace

NewSimulationWindow::NewSimulationWindow(
    const char* title, const BMessage* appMenuArchive, const BMessage* simMenuArchive)
    : BWindow(BRect(100, 100, 539, 379), title, B_TITLED_WINDOW, 0)
    , menuBar(new BMenuBar(Bounds(), "Menu Bar"))
{
    // A missing or unusable archive just leaves its menu out of the bar.
    if (BMenuItem* appItem = RebuiltItem(appMenuArchive)) {
        // The application menu's items are the application's to answer.
        if (appItem->Submenu())
            appItem->Submenu()->SetTargetForItems(be_app);
        menuBar->AddItem(appItem);
    }
    if (BMenuItem* simItem = RebuiltItem(simMenuArchive))
        menuBar->AddItem(simItem);
    AddChild(menuBar);
}

bool NewSimulationWindow::QuitRequested()
{
    // The request is only posted, so this window agrees to close without waiting for the
    // application's answer.
    be_app->PostMessage(B_QUIT_REQUESTED);
    return true;
}
