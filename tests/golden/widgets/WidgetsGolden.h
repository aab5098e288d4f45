#pragma once

// The golden fixture of the program's own widgets: scenes of 400 by 300 pixels on the
// panel colour, with the images in tests/golden/widgets/images and the application's
// labels and unit archives at hand.

#include "GoldenFixture.h"

#include "app/SimApp.h"
#include "platform/interface/controls/ControlLook.h"

namespace golden {

class WidgetsGolden : public Golden {
protected:
    WidgetsGolden()
    {
        imageFolder = "tests/golden/widgets/images";
        sceneFrame = BRect(0, 0, 399, 299);
    }
    void Scene(const std::string& name, const std::function<void(BView*)>& build)
    {
        Check(
            name, [](BView*) {},
            [&](BWindow*, BView* scene) {
                scene->SetViewColor(ControlLook::PANEL);
                build(scene);
            });
    }
    template <typename V>
    static V* Place(BView* scene, V* view, float x, float y)
    {
        scene->AddChild(view);
        view->MoveTo(x, y);
        return view;
    }

    SimApp app;
};

} // namespace golden
