// widget-gallery: the program's own widgets on a small live model. Each page is a window;
// closing any of them quits.

#include "ControlsPage.h"
#include "GalleryModel.h"
#include "MenusPage.h"

#include "app/SimApp.h"

class WidgetGalleryApp : public SimApp {
public:
    // The pages, one window each.
    void ReadyToRun() override
    {
        (new ControlsPage(&model))->Show();
        (new MenusPage(&model))->Show();
    }

private:
    GalleryModel model;
};

int main(int argc, char** argv)
{
    WidgetGalleryApp app;
    app.SetLaunchArguments(argc, argv);
    app.Run();
    return 0;
}
