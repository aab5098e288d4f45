/*
 * Builds one column of number and vector boxes with unit menus, and below them a menu for the
 * order. The unit menus come from the application object, the links to the model from factories
 * made with the portal. CommitChanges gathers what was typed into the boxes, and Redisplay shows
 * the model in them and marks the current order in its menu.
 */
#include "MenusPage.h"

#include "GalleryModel.h"

#include "Interface Widgets/IntMenuItem.h"
#include "Interface Widgets/MyMenuField.h"
#include "Interface Widgets/MyPopUpMenu.h"
#include "Interface Widgets/NumberBox.h"
#include "Interface Widgets/TextViewBox.h"
#include "Interface Widgets/VectorBox.h"
#include "app/SimApp.h"
#include "commands/EditFactories.h"
#include "platform/app/Message.h"
#include "platform/interface/controls/ControlLook.h"

#include <string>

namespace {

constexpr uint32 ORDER_CHOSEN = 'ordr';

// Builds one item for each order from 2 to 4, so item 0 stands for 2 and item 2 for 4. Every item
// gets a factory of its own for the same property, which is why Redisplay can read the current
// order through any one of them.
MyMenuField* OrderField(EpochPortal* portal)
{
    auto* menu = new MyPopUpMenu("Order menu");
    menu->SetPopUpAlignment(B_ALIGN_RIGHT);
    for (long order = 2; order <= 4; order++) {
        std::string label = std::to_string(order);
        // The item takes a plain pointer, so release gives up the unique pointer's hold on the
        // factory; the boxes below are handed theirs in the same way.
        menu->AddItem(
            new IntMenuItem(label.c_str(), MakeOrderFactory(portal).release(), order, new BMessage(ORDER_CHOSEN)));
    }
    return new MyMenuField("Order field", "Order:", menu);
}

} // namespace

MenusPage::MenusPage(GalleryModel* model)
    : GalleryPage(BRect(760, 60, 1319, 579), "Widgets: number boxes and menus", model)
{
    EpochPortal* portal = model->Portal();
    // The cast is unchecked: the running application must be a SimApp, and must exist before this
    // page is made.
    auto* app = static_cast<SimApp*>(be_app);
    auto* root = new BView(Bounds(), "root", B_FOLLOW_ALL, B_WILL_DRAW);
    root->SetViewColor(ControlLook::PANEL);
    AddChild(root);

    mass = place_view(root,
        new NumberBox("Mass box", "Mass", "Mass:", app->MassUnitMenuArchive(), MakeMassFactory(portal).release()), 10,
        10);
    radius = place_view(root,
        new NumberBox(
            "Radius box", nullptr, "Radius:", app->DistanceUnitMenuArchive(), MakeRadiusFactory(portal).release()),
        10, mass->Frame().bottom + 8);
    static const char* const positionLabels[3] = { "X:", "Y:", "Z:" };
    position = place_view(root,
        new VectorBox("Position box", "Position", positionLabels, app->DistanceUnitMenuArchive(),
            MakePositionFactory(portal).release()),
        10, radius->Frame().bottom + 8);
    static const char* const velocityLabels[3] = { "Vx:", "Vy:", "Vz:" };
    velocity = place_view(root,
        new VectorBox("Velocity box", "Velocity", velocityLabels, app->SpeedUnitMenuArchive(),
            MakeVelocityFactory(portal).release()),
        10, position->Frame().bottom + 8);
    time = place_view(root,
        new NumberBox("Time box", nullptr, "Time:", app->TimeUnitMenuArchive(), MakeTimeFactory(portal).release()), 10,
        velocity->Frame().bottom + 8);
    order = place_view(root, OrderField(portal), 10, time->Frame().bottom + 8);
    // The casts give the list a single element type. Registering the boxes lets DispatchMessage
    // find the one that the keyboard focus has left and post FOCUS_LOST to it; the order menu is
    // not registered.
    for (BView* box : { (BView*)mass, (BView*)radius, (BView*)position, (BView*)velocity, (BView*)time })
        Registry()->Register(box);
    place_view(root,
        new TextViewBox("Type a number and press Enter, or Tab out of the box and click elsewhere, or choose a "
                        "unit: the model takes the value in the unit shown. Choosing a unit alone shows the same "
                        "value converted.",
            48, 'n'),
        10, order->Frame().bottom + 12);

    AddUndoRedo(root);
    StartObserving();
}

bool MenusPage::CommitChanges()
{
    // As each call stands in a statement of its own, every box commits even when an earlier one
    // has already reported a change. The order menu has no part in this.
    bool committed = mass->CommitChanges();
    committed |= radius->CommitChanges();
    committed |= position->CommitChanges();
    committed |= velocity->CommitChanges();
    committed |= time->CommitChanges();
    return committed;
}

void MenusPage::Redisplay()
{
    mass->Redisplay();
    radius->Redisplay();
    position->Redisplay();
    velocity->Redisplay();
    time->Redisplay();
    // Any item would do here, since all their factories read the same property; the first is
    // always there.
    auto* item = static_cast<IntMenuItem*>(order->Menu()->ItemAt(0));
    long current = item->Factory()->GetValue();
    for (int32 i = 0; i < order->Menu()->CountItems(); i++) {
        auto* each = static_cast<IntMenuItem*>(order->Menu()->ItemAt(i));
        // For order 3 this marks item 1. An item already marked is left alone, and an order
        // outside 2 to 4 matches none, so no mark is set.
        if (each->Value() == current && !each->IsMarked())
            each->SetMarked(true);
    }
}
