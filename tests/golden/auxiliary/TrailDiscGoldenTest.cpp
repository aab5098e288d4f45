/*
 * Compares pictures of a body's trail and disc colours, once in the whole window and once on the
 * button alone. For the window, the fixture puts a body under an epoch's root system and selects
 * the epoch and then the system in the portal that the window and its factories share. The button
 * test bypasses the portal and sets colours and radius directly.
 */
#include "AuxiliaryGolden.h"

#include "Interface Widgets/TrailDiscButton.h"
#include "Interface Widgets/TrailDiscWindow.h"
#include "app/SimApp.h"
#include "commands/EditFactories.h"
#include "commands/UndoChain.h"
#include "model/Body.h"
#include "model/ChangeFlags.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"

namespace {

class TrailDiscGolden : public AuxiliaryGolden {
protected:
    TrailDiscGolden()
        : portal(&chain, &container)
    {
        auto* first = new Epoch;
        container.AddChild(first);
        auto* body
            = new Body("Io", 1, rgb_color { 200, 40, 40, 255 }, rgb_color { 40, 120, 240, 255 }, ORIGIN_SYSTEM_ID);
        // The window is thus pictured with its trail switch off.
        body->SetTrailOn(false);
        first->RootSystem()->AddChild(body);
        portal.SetEpochTo(first);
        portal.SetSystemFromID(1);
    }

    SimApp app;
    Epoch container;
    UndoChain chain;
    EpochPortal portal;
};

TEST_F(TrailDiscGolden, TheColoursAndSwitchesOfABody)
{
    auto* window = new TrailDiscWindow(&portal, MakeTrailColorFactory(&portal), MakeTrailOnFactory(&portal),
        MakeDiscColorFactory(&portal), MakeDiscOnFactory(&portal), nullptr);
    window->Changed(ALL_CHANGED);
    CheckWindow("trail-disc", window);
}

TEST_F(TrailDiscGolden, TheButtonPicturesABodyAsADisplayDraws)
{
    Check(
        "trail-disc-button", [](BView*) {},
        [](BWindow*, BView* scene) {
            auto* button = new TrailDiscButton('s_td');
            button->MoveTo(20, 20);
            button->ResizeTo(48, 28);
            button->Arrange();
            scene->AddChild(button);
            // The same two colours as the fixture's body, so both images show one colour pair.
            button->SetTrailColor(rgb_color { 200, 40, 40, 255 });
            button->SetDiscColor(rgb_color { 40, 120, 240, 255 });
            button->SetRadius(6.4e7);
        });
}

} // namespace
