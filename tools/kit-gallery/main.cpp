// kit-gallery: opens a window with what the interface kit can draw. Click the grey panel,
// click the field and type; Ctrl+Q quits.

#include "ControlsWindow.h"
#include "GalleryWindow.h"
#include "ListsWindow.h"
#include "TextMenusWindow.h"

#include "platform/app/Application.h"

class GalleryApp : public BApplication {
public:
    GalleryApp()
        : BApplication("application/x-vnd.trevale-KitGallery")
    {
    }
    void ReadyToRun() override
    {
        (new GalleryWindow())->Show();
        (new ListsWindow())->Show();
        (new ControlsWindow())->Show();
        (new TextMenusWindow())->Show();
    }
};

int main(int argc, char** argv)
{
    GalleryApp app;
    app.SetLaunchArguments(argc, argv);
    app.Run();
    return 0;
}
