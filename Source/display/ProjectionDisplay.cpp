/*
 * Gives a trajectory window its projection: a menu bar, and two request windows through which the
 * user picks the scale and the axis. A menu item opens a request window, whose answer returns as a
 * message; SetScale or SetAxis then closes that window, changes the shared mapping and redraws.
 * The mapping is also what the base class was given to draw with, so a change takes effect without
 * being passed on, but what was drawn under the old one must be cleared. Places and settings
 * travel to and from a document through MiniArchive and Regenerate.
 */
#include "display/ProjectionDisplay.h"

#include "app/SimApp.h"
#include "display/AxisRequester.h"
#include "display/ScaleRequester.h"
#include "display/TrajectoryView.h"
#include "model/FramePlacement.h"
#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/interface/Screen.h"
#include "platform/interface/controls/ScrollView.h"
#include "platform/interface/menus/Menu.h"
#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuItem.h"

#include <cmath>

namespace {
// A request window's stored place before it was ever shown.
constexpr float NEVER_PLACED = 16000;
constexpr BPoint FIRST_PLACE(40, 40);
// Request windows are kept within this share of the screen.
constexpr float ON_SCREEN = 0.9f;
constexpr long GO_LABEL = 2301;
constexpr long PAUSE_LABEL = 2302;
// The window's own shortcuts that the application and simulation menus carry instead.
constexpr long MENU_SHORTCUT_LABELS[] = { 2801, 2803, 1602, 2304 };

} // namespace

ProjectionDisplay::ProjectionDisplay(
    BRect frame, const char* title, EpochPortal* portal, Calculator* calculator, BMessenger owner)
    : TrajectoryDisplay(frame, title, portal, calculator, owner, &mapping)
{
    type = PROJECTION_DISPLAY_TYPE;
    rootTitle = Label(1501);
}

status_t ProjectionDisplay::Init(const char* simulationName)
{
    status_t status = TrajectoryDisplay::Init(simulationName);
    if (status != B_OK)
        return status;
    mapping.SetView(View());
    BuildMenuBar();
    return B_OK;
}

void ProjectionDisplay::BuildMenuBar()
{
    menuBar = new BMenuBar(BRect(0, 0, Bounds().Width(), 0), "Main Menu Bar");
    auto* app = dynamic_cast<SimApp*>(be_app);
    BMenuItem* appItem = app ? SimApp::MenuItemFromArchive(app->AppMenuArchive(), be_app_messenger) : nullptr;
    BMenuItem* simulationItem = app ? SimApp::MenuItemFromArchive(app->SimMenuArchive(), Owner()) : nullptr;
    // The two shared menus are added together or not at all. If one cannot be made, the other is
    // deleted, the window keeps its own shortcuts, and goItem is not set here.
    if (appItem && simulationItem) {
        menuBar->AddItem(appItem);
        menuBar->AddItem(simulationItem);
        // Borrowed from the menu, which owns it. It may be null, so the paused and going messages
        // test it before relabelling.
        goItem = simulationItem->Submenu() ? simulationItem->Submenu()->FindItem(SimApp::TOGGLE_GO) : nullptr;
        for (long label : MENU_SHORTCUT_LABELS)
            RemoveShortcut(ShortcutKey(label), 0);
    } else {
        delete appItem;
        delete simulationItem;
    }
    auto* menu = new BMenu(Label(2500));
    menu->AddItem(new BMenuItem(Label(2501), new BMessage(REQUEST_SCALE)));
    menu->AddItem(new BMenuItem(Label(2502), new BMessage(REQUEST_AXIS)));
    menu->AddSeparatorItem();
    menu->AddItem(new BMenuItem(Label(2503), new BMessage(ERASE_WINDOW)));
    // Sets the target of the items already in the menu, so it has to follow the last AddItem. The
    // simulation menu's items were targeted at the owner instead.
    menu->SetTargetForItems(this);
    menuBar->AddItem(menu);
    AddChild(menuBar);
    SetKeyMenuBar(menuBar);
    // The bar was made with height 0, so its bottom is read only once it is in the window. With a
    // bottom of 18 and window bounds 300 high, the scroll view starts at 19 and is 281 high,
    // ending at the window's bottom edge.
    float below = menuBar->Frame().bottom + 1;
    ScrollView()->MoveTo(0, below);
    ScrollView()->ResizeTo(Bounds().Width(), Bounds().Height() - below);
}

void ProjectionDisplay::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case REQUEST_SCALE:
        RequestScale();
        break;
    case REQUEST_AXIS:
        RequestAxis();
        break;
    case ERASE_WINDOW:
        ClearLow();
        break;
    case CANCEL_SCALE:
        CancelScaleRequest();
        break;
    case CANCEL_AXIS:
        CancelAxisRequest();
        break;
    case SET_SCALE:
        SetScale(message);
        break;
    case SET_AXIS:
        SetAxis(message);
        break;
    case SIMULATION_PAUSED:
    case SIMULATION_GOING:
        // The item names what choosing it would do next, so a paused simulation shows the go
        // label.
        if (goItem)
            goItem->SetLabel(Label(message->what == SIMULATION_PAUSED ? GO_LABEL : PAUSE_LABEL));
        break;
    default:
        TrajectoryDisplay::MessageReceived(message);
    }
}

void ProjectionDisplay::FrameResized(float width, float height)
{
    TrajectoryDisplay::FrameResized(width, height);
    // Only noted here; the next pulse reports it, so a drag that resizes many times between two
    // pulses sends the request window one message.
    frameResized = true;
}

void ProjectionDisplay::DispatchMessage(BMessage* message, BHandler* handler)
{
    if (message->what == B_PULSE)
        Pulse();
    TrajectoryDisplay::DispatchMessage(message, handler);
}

void ProjectionDisplay::Pulse()
{
    if (frameResized && scaleRequester) {
        // The request window measures the window's width or height from this.
        BMessage remeasure(SCALE_REFERENCE);
        remeasure.AddRect(DISPLAY_BOUNDS, Bounds());
        remeasure.AddRect(DISPLAY_SCREEN, BScreen(this).Frame());
        BMessenger(scaleRequester).SendMessage(&remeasure);
    }
    frameResized = false;
}

void ProjectionDisplay::Place(BWindow* requester, BPoint at)
{
    if (at.x == NEVER_PLACED)
        at = FIRST_PLACE;
    else
        confine_point_to_frame(at, BScreen(this).Frame(), ON_SCREEN);
    requester->MoveTo(at);
    requester->Show();
}

void ProjectionDisplay::RequestAxis()
{
    // At most one axis window exists at a time: a second request brings the open one forward. The
    // pointer stays set until CancelAxisRequest clears it.
    if (axisRequester) {
        if (axisRequester->Lock()) {
            if (axisRequester->IsHidden())
                axisRequester->Show();
            axisRequester->Activate();
            axisRequester->Unlock();
        }
        return;
    }
    axisRequester = new AxisRequester(SupAxis(), this);
    Place(axisRequester, axisAt);
}

void ProjectionDisplay::RequestScale()
{
    if (scaleRequester) {
        if (scaleRequester->Lock()) {
            if (scaleRequester->IsHidden())
                scaleRequester->Show();
            scaleRequester->Activate();
            scaleRequester->Unlock();
        }
        return;
    }
    // Units of 0 tell the request window that no unit has been chosen yet.
    scaleRequester = new ScaleRequester(Scale(), refTo, unitsChosen ? units : 0, this);
    Place(scaleRequester, scaleAt);
}

bool ProjectionDisplay::CancelAxisRequest()
{
    // The result says whether a window was open and has now been closed, and SetAxis relies on it.
    // The request window stays open after posting, so two quick posts can arrive; the second finds
    // a null pointer here and changes nothing.
    if (axisRequester == nullptr || !axisRequester->Lock())
        return false;
    // Read before Quit, which destroys the window, so that the next request opens at the same
    // place.
    axisAt = axisRequester->Frame().LeftTop();
    axisRequester->Quit();
    axisRequester = nullptr;
    return true;
}

bool ProjectionDisplay::CancelScaleRequest()
{
    if (scaleRequester == nullptr || !scaleRequester->Lock())
        return false;
    scaleAt = scaleRequester->Frame().LeftTop();
    scaleRequester->Quit();
    scaleRequester = nullptr;
    return true;
}

void ProjectionDisplay::SetAxis(BMessage* message)
{
    if (!CancelAxisRequest())
        return;
    int32 axis;
    // The request window is already closed here, so a missing field, an axis outside 1 to 3 or the
    // present axis just leaves the picture as it was.
    if (message->FindInt32("Axis", &axis) != B_OK || axis < 1 || axis > 3 || axis == SupAxis())
        return;
    mapping.projection.supAxis = axis;
    ClearLow();
    SetLastDisp();
    DrawDiscs();
}

void ProjectionDisplay::SetScale(BMessage* message)
{
    if (!CancelScaleRequest())
        return;
    int32 reference;
    // The reference and the units are kept even when the scale below is refused or unchanged, so
    // the next request window opens with them.
    if (message->FindInt32("Scale Ref", &reference) == B_OK)
        refTo = reference;
    double chosen;
    if (message->FindDouble("Units Pref", &chosen) == B_OK) {
        units = chosen;
        unitsChosen = true;
    }
    double scale;
    // Written as !(scale > 0) so that a value that is not a number is refused along with zero and
    // negatives; isfinite then stops infinity, which would ruin the mapped points.
    if (message->FindDouble("Scale", &scale) != B_OK || scale == Scale() || !(scale > 0) || !std::isfinite(scale))
        return;
    mapping.projection.scale = scale;
    ClearLow();
    // Needed here but not in SetAxis: a disc's size depends on the scale and the body's radius,
    // not on the axis. It comes before the discs are drawn again.
    MakeDiscDomains();
    SetLastDisp();
    DrawDiscs();
}

void ProjectionDisplay::Quit()
{
    // Both request windows hold a pointer to this display, so they are closed before the base
    // class ends it.
    CancelAxisRequest();
    CancelScaleRequest();
    TrajectoryDisplay::Quit();
}

status_t ProjectionDisplay::MiniArchive(BMessage* into) const
{
    status_t status = TrajectoryDisplay::MiniArchive(into);
    BPoint axisPlace = axisAt;
    BPoint scalePlace = scaleAt;
    // An open window's place is where it is now.
    auto* self = const_cast<ProjectionDisplay*>(this);
    // Locked only while its frame is read. If there is no window, or the lock fails, the place
    // remembered from the last closing is stored.
    if (self->axisRequester && self->axisRequester->Lock()) {
        axisPlace = self->axisRequester->Frame().LeftTop();
        self->axisRequester->Unlock();
    }
    if (self->scaleRequester && self->scaleRequester->Lock()) {
        scalePlace = self->scaleRequester->Frame().LeftTop();
        self->scaleRequester->Unlock();
    }
    // A request window that was never placed writes no place. Each step runs only while the status
    // is B_OK, so the first failure skips the rest and is what the caller gets.
    if (status == B_OK && axisPlace.x != NEVER_PLACED)
        status = into->AddPoint("Axis at", axisPlace);
    if (status == B_OK && scalePlace.x != NEVER_PLACED)
        status = into->AddPoint("Scale at", scalePlace);
    if (status == B_OK)
        status = into->AddDouble("Scale", Scale());
    if (status == B_OK)
        status = into->AddInt32("Sup axis", SupAxis());
    if (status == B_OK)
        status = into->AddInt32("Ref to", refTo);
    if (status == B_OK)
        status = into->AddDouble("Units", units);
    return status;
}

void ProjectionDisplay::Regenerate(BMessage* archive)
{
    TrajectoryDisplay::Regenerate(archive);
    archive->FindPoint("Axis at", &axisAt);
    archive->FindPoint("Scale at", &scaleAt);
    archive->FindDouble("Scale", &mapping.projection.scale);
    archive->FindInt32("Sup axis", &mapping.projection.supAxis);
    archive->FindInt32("Ref to", &refTo);
    archive->FindDouble("Units", &units);
}
