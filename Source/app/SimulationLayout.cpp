// The build chain and the main window's layout: the menu bar, the Body Settings and Global
// Controls boxes below it, sized to what they hold.

#include "app/Simulation.h"

#include "app/AppConstants.h"
#include "app/SimApp.h"
#include "commands/EditFactories.h"
#include "display/Display.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/Font.h"
#include "platform/interface/controls/Box.h"
#include "platform/interface/controls/Button.h"
#include "platform/interface/controls/StringView.h"
#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuField.h"
#include "platform/interface/menus/MenuItem.h"
#include "platform/interface/menus/PopUpMenu.h"

#include "Interface Widgets/BodyMenuItem.h"
#include "Interface Widgets/COMBox.h"
#include "Interface Widgets/CutoffBox.h"
#include "Interface Widgets/IntMenuItem.h"
#include "Interface Widgets/MyButton.h"
#include "Interface Widgets/NumberBox.h"
#include "Interface Widgets/TextBox.h"
#include "Interface Widgets/VectorBox.h"
#include "model/AbEpoch.h"
#include "model/Body.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

namespace {

// Answers an empty text for a missing label, never null, so callers can measure it or read its
// first character.
const char* Label(long id)
{
    const char* text = interface_label(id);
    return text ? text : "";
}

// For a missing or empty label this is the terminating zero, the same value AddMenuItem passes for
// no shortcut.
char ShortcutKey(long id)
{
    return Label(id)[0];
}

// The application menu, rebuilt from the application's archive; null when it has none.
// Its Open… names the window whose menu it is, so that a document chosen from an untouched
// new window replaces it.
BMenuItem* ApplicationMenuItem(BWindow* window)
{
    auto* app = dynamic_cast<SimApp*>(be_app);
    if (app == nullptr)
        return nullptr;
    BMessage copy(*app->AppMenuArchive());
    // The unique_ptr keeps the new object until the cast has succeeded, so an archive of something
    // other than a menu item is deleted on the early return. After release the caller owns the
    // item.
    std::unique_ptr<BArchivable> object(instantiate_object(&copy));
    auto* item = dynamic_cast<BMenuItem*>(object.get());
    if (item == nullptr)
        return nullptr;
    object.release();
    // Its items are the application's to answer.
    if (BMenu* menu = item->Submenu()) {
        menu->SetTargetForItems(be_app);
        for (int32 i = 0; i < menu->CountItems(); i++) {
            BMessage* message = menu->ItemAt(i)->Message();
            // Only a message that already carries this field is changed. Separators have no
            // message, hence the null test.
            if (message && message->HasPointer(SIMULATION_NAME))
                message->ReplacePointer(SIMULATION_NAME, window);
        }
    }
    return item;
}

BMenu* NewMenu(long labelID)
{
    return new BMenu(Label(labelID));
}

// The first row of a box sits below its label.
float FirstRowTop(BBox* box)
{
    font_height height;
    box->GetFontHeight(&height);
    // Adding a half before rounding keeps the row from starting above the sum: 20.2 and 20.7 both
    // give 21, and so does an exact 20.
    return std::round(height.ascent + height.descent + height.leading + VERT_SPACE + 0.5f);
}

// Lays the views out one below the other from y, each as wide as width; answers the y
// below the last.
float StackRows(std::initializer_list<BView*> rows, float y, float width)
{
    for (BView* row : rows) {
        float preferredWidth, preferredHeight;
        row->GetPreferredSize(&preferredWidth, &preferredHeight);
        // Only the preferred height is used; the width is the caller's, so that the rows line up
        // on both sides.
        row->ResizeTo(width, preferredHeight);
        row->MoveTo(BOX_BORDER_WIDTH, y);
        // The gap is added after the last row too. With a gap of 5, rows 18 and 30 high from y =
        // 20 stand at 20 and 43, and the answer is 78.
        y += preferredHeight + VERT_SPACE;
    }
    return y;
}

// Call it once the views are attached, since the controls size themselves then.
float WidestPreferred(std::initializer_list<BView*> views)
{
    float widest = 0;
    for (BView* view : views) {
        float width, height;
        view->GetPreferredSize(&width, &height);
        widest = std::max(widest, width);
    }
    return widest;
}

// The KEY constants are label IDs as well: ShortcutKey takes the first character of that label as
// the shortcut.
constexpr long FILE_LABEL = 1600, SAVE_LABEL = 1601, CLOSE_LABEL = 1604, CLOSE_KEY = 1605, CLOSE_OPEN_LABEL = 1606;
constexpr long SAVE_KEY = 1602, SAVE_AS_LABEL = 1603, SAVE_EPOCH_LABEL = 1607;
constexpr long EDIT_LABEL = 1700, UNDO_LABEL = 1701, UNDO_KEY = 1702, REDO_LABEL = 1711;
constexpr long DELETE_BODY_LABEL = 1703, DELETE_BODY_KEY = 1704;
constexpr long SIMULATION_LABEL = 1800, BODIES_LABEL = 1900, NEW_BODY_LABEL = 1901, NEW_BODY_KEY = 1902;
constexpr long BUILDING_LABEL = 1507, NEW_DISPLAY_LABEL = 2000, PROJECTION_LABEL = 2001;
constexpr long BODY_SETTINGS_LABEL = 2100, EDIT_FIELD_LABEL = 2101, NAME_LABEL = 2102, MASS_LABEL = 2103;
constexpr long RADIUS_LABEL = 2104, RELATIVE_TO_LABEL = 2113, ORIGIN_LABEL = 2114;
constexpr long GLOBAL_LABEL = 2300, GO_LABEL = 2301, PAUSE_LABEL = 2302, WAIT_LABEL = 2303, GO_KEY = 2304;
constexpr long TIME_LABEL = 2308, ORDER_LABEL = 2317, POSITION_LABEL = 2105, VELOCITY_LABEL = 2109;

} // namespace

// Each step does its work and then sends the next code, so the steps run as separate messages.
// Their order is fixed: the root view starts at menuBarHeight, both boxes are added to rootView,
// the global box is placed under bodyBoxHeight, and ArrangeWindow adds up the sizes of all three.
void Simulation::HandleBuildStep(BMessage* message)
{
    switch (message->what) {
    case BUILD_MENU_BAR:
        BuildMainMenuBar();
        AttemptMessage(BUILD_ROOT_VIEW, relay);
        break;
    case BUILD_ROOT_VIEW:
        BuildRootView();
        AttemptMessage(BUILD_BODY_SETTINGS, relay);
        break;
    case BUILD_BODY_SETTINGS:
        BuildBodySettingsBox();
        AttemptMessage(BUILD_GLOBAL_CONTROLS, relay);
        break;
    case BUILD_GLOBAL_CONTROLS:
        BuildGlobalControlsBox();
        AttemptMessage(ARRANGE_WINDOW, relay);
        break;
    case ARRANGE_WINDOW:
        ArrangeWindow();
        AttemptMessage(BUILD_DONE, relay);
        break;
    case BUILD_DONE:
        ShowSelf();
        break;
    }
}

// A shortcutID of 0 means no shortcut. The menu owns the item; the returned pointer is for callers
// that later enable or relabel it.
BMenuItem* Simulation::AddMenuItem(BMenu* menu, uint32 code, long labelID, long shortcutID, uint32 modifiers)
{
    auto* item = new BMenuItem(Label(labelID), new BMessage(code), shortcutID ? ShortcutKey(shortcutID) : 0, modifiers);
    item->SetTarget(this);
    menu->AddItem(item);
    return item;
}

void Simulation::BuildMainMenuBar()
{
    // This height is provisional; the real one is read after the bar has been attached.
    menuBar = new BMenuBar(BRect(0, 0, Bounds().Width(), 20), "Main Menu Bar");
    if (BMenuItem* appItem = ApplicationMenuItem(this))
        menuBar->AddItem(appItem);

    BMenu* file = NewMenu(FILE_LABEL);
    saveItem = AddMenuItem(file, 'save', SAVE_LABEL, SAVE_KEY);
    AddMenuItem(file, 'svas', SAVE_AS_LABEL);
    AddMenuItem(file, 'svep', SAVE_EPOCH_LABEL);
    file->AddSeparatorItem();
    AddMenuItem(file, B_QUIT_REQUESTED, CLOSE_LABEL, CLOSE_KEY);
    AddMenuItem(file, 'c_op', CLOSE_OPEN_LABEL);
    menuBar->AddItem(file);

    BMenu* edit = NewMenu(EDIT_LABEL);
    undoItem = AddMenuItem(edit, 'undo', UNDO_LABEL, UNDO_KEY);
    // Redo shares the Undo key and differs only by Shift, so there is no key label of its own.
    redoItem = AddMenuItem(edit, 'redo', REDO_LABEL, UNDO_KEY, B_SHIFT_KEY);
    menuBar->AddItem(edit);

    BMenu* bodies = NewMenu(BODIES_LABEL);
    AddMenuItem(bodies, 'dlcb', DELETE_BODY_LABEL, DELETE_BODY_KEY);
    AddMenuItem(bodies, 'nwbd', NEW_BODY_LABEL, NEW_BODY_KEY);
    menuBar->AddItem(bodies);

    BMenu* simulation = NewMenu(SIMULATION_LABEL);
    // Sends the same code as pauseGoButton, so menu and button lead to one handler.
    goMenuItem = AddMenuItem(simulation, 'tgps', GO_LABEL, GO_KEY);
    menuBar->AddItem(simulation);

    BMenu* newDisplay = NewMenu(NEW_DISPLAY_LABEL);
    // Built by hand rather than with AddMenuItem, because its message must also carry the display
    // type.
    auto* projection = new BMessage('nwds');
    projection->AddInt32(DISPLAY_TYPE_NAME, PROJECTION_DISPLAY_TYPE);
    auto* projectionItem = new BMenuItem(Label(PROJECTION_LABEL), projection);
    projectionItem->SetTarget(this);
    newDisplay->AddItem(projectionItem);
    menuBar->AddItem(newDisplay);

    AddChild(menuBar);
    // Measured after AddChild, when the bar has its final size. A view's bounds span one less than
    // the pixels it covers: bounds from 0 to 19 have a height of 19 but fill 20 rows, hence the 1.
    menuBarHeight = menuBar->Bounds().Height() + 1;
    menuBarWidth = menuBar->Bounds().Width() + 1;
    SetKeyMenuBar(menuBar);
}

void Simulation::BuildRootView()
{
    rootView = new BView(
        BRect(0, menuBarHeight, Bounds().Width(), Bounds().Height()), "Root View", B_FOLLOW_ALL, B_WILL_DRAW);
    rootView->SetViewColor(219, 219, 219);
    AddChild(rootView);

    const char* label = Label(BUILDING_LABEL);
    // A copy, so that doubling the size leaves the shared plain font alone.
    BFont font(*be_plain_font);
    font.SetSize(font.Size() * 2);
    // Wide enough for both the message and the title, whichever needs more.
    float width = std::max(font.StringWidth(label) + 20, TitleWidth(simName));
    font_height height;
    font.GetHeight(&height);
    BRect frame(40, 40, 40 + width, 40 + std::ceil(height.ascent + height.descent + height.leading) + 10);
    // Not closable, so the user cannot close it while buildingWindow still points to it; ShowSelf
    // ends it.
    buildingWindow = new BWindow(frame, simName, B_TITLED_WINDOW, B_NOT_CLOSABLE);
    // The frame is in screen coordinates; moved to 0, 0 it covers the inside of the window.
    auto* message = new BStringView(frame.OffsetToCopy(0, 0), "Building controls message", label);
    message->SetFont(&font);
    message->SetViewColor(219, 219, 219);
    buildingWindow->AddChild(message);
    buildingWindow->Show();
}

void Simulation::BuildBodySettingsBox()
{
    // Without a SimApp the boxes are still built, with null in place of their unit menus.
    auto* app = dynamic_cast<SimApp*>(be_app);
    bodySettingsBox = new BBox(dummy_rect, "Body Settings Box");
    bodySettingsBox->SetLabel(Label(BODY_SETTINGS_LABEL));

    bodiesMenu = new BPopUpMenu("Bodies Menu");
    // Only the fixed items are made here; the bodies are filled in by MakeBodiesMenu when
    // Redisplay sees a system added or removed.
    bodiesMenu->AddSeparatorItem();
    AddMenuItem(bodiesMenu, 'nwbd', NEW_BODY_LABEL, NEW_BODY_KEY);
    auto* bodiesField = new BMenuField(dummy_rect, "Bodies Menu Field", Label(EDIT_FIELD_LABEL), bodiesMenu);

    nameBox = new TextBox("Name Box", nullptr, Label(NAME_LABEL), 'txmd', MakeNameFactory(portal.get()));
    massBox = new NumberBox("Mass Box", nullptr, Label(MASS_LABEL), app ? app->MassUnitMenuArchive() : nullptr,
        MakeMassFactory(portal.get()).release());
    radiusBox = new NumberBox("Radius Box", nullptr, Label(RADIUS_LABEL),
        app ? app->DistanceUnitMenuArchive() : nullptr, MakeRadiusFactory(portal.get()).release());

    relativeToMenu = new BPopUpMenu("Relative-to Menu");
    relativeToMenu->AddItem(new BodyMenuItem(AbEpoch::origin, this, 'rel2'));
    auto* relativeToField
        = new BMenuField(dummy_rect, "Relative-to Menu Field", Label(RELATIVE_TO_LABEL), relativeToMenu);

    const char* const positionLabels[3] = { Label(2106), Label(2107), Label(2108) };
    positionBox = new VectorBox("Position Box", Label(POSITION_LABEL), positionLabels,
        app ? app->DistanceUnitMenuArchive() : nullptr, MakePositionFactory(portal.get()).release());
    const char* const velocityLabels[3] = { Label(2110), Label(2111), Label(2112) };
    velocityBox = new VectorBox("Velocity Box", Label(VELOCITY_LABEL), velocityLabels,
        app ? app->SpeedUnitMenuArchive() : nullptr, MakeVelocityFactory(portal.get()).release());

    // Controls size themselves as they are attached: they are laid out after that.
    rootView->AddChild(bodySettingsBox);
    // One list sets the order of attaching, the widths to measure and the order from top to
    // bottom, so a new row belongs here.
    std::initializer_list<BView*> rows
        = { bodiesField, nameBox, massBox, radiusBox, relativeToField, positionBox, velocityBox };
    for (BView* row : rows) {
        bodySettingsBox->AddChild(row);
        // Registered boxes are the ones DispatchMessage can send FOCUS_LOST to when the focus
        // leaves them; the name box is not among them.
        if (row == massBox || row == radiusBox || row == positionBox || row == velocityBox)
            focusRegistry.Register(row);
    }
    float divider
        = std::max({ massBox->Divider(), radiusBox->Divider(), positionBox->Divider(), velocityBox->Divider() });
    // The widest label column is given to all four boxes, so their fields line up: dividers of 60,
    // 72, 55 and 68 all become 72.
    massBox->SetDivider(divider);
    radiusBox->SetDivider(divider);
    positionBox->SetDivider(divider);
    velocityBox->SetDivider(divider);

    float width
        = std::max(WidestPreferred(rows), bodySettingsBox->StringWidth(Label(BODY_SETTINGS_LABEL)) + BOX_LABEL_SLACK);
    // The rows follow the box's sides: the box takes its width before they are placed.
    bodyBoxWidth = width + 2 * BOX_BORDER_WIDTH;
    bodySettingsBox->ResizeTo(bodyBoxWidth, bodySettingsBox->Bounds().Height());
    // The height is known only after stacking, so the box is resized a second time below, now with
    // its final height.
    float bottom = StackRows(rows, FirstRowTop(bodySettingsBox), width);
    bodyBoxHeight = bottom + BOX_BORDER_HEIGHT;
    bodySettingsBox->ResizeTo(bodyBoxWidth, bodyBoxHeight);
    bodySettingsBox->MoveTo(BOX_BORDER_WIDTH, VERT_SPACE);
}

// Must follow BuildBodySettingsBox, whose height places this box and whose width is matched at the
// end.
void Simulation::BuildGlobalControlsBox()
{
    auto* app = dynamic_cast<SimApp*>(be_app);
    globalControlsBox = new BBox(dummy_rect, "Global Controls Box");
    globalControlsBox->SetLabel(Label(GLOBAL_LABEL));

    pauseGoButton = new MyButton("Pause/Go Button", Label(PAUSE_LABEL), 'tgps', this);
    comBox = new COMBox(MakeCOMOnGoFactory(portal.get()));
    // The button is part of comBox; this is only a second pointer to it.
    nowButton = comBox->NowButton();
    timeBox = new NumberBox("Time Box", nullptr, Label(TIME_LABEL), app ? app->TimeUnitMenuArchive() : nullptr,
        MakeTimeFactory(portal.get()).release());
    cutoffBox = new CutoffBox(MakeCutoffFactory(portal.get()));
    orderMenu = new BPopUpMenu("Order Menu");
    // The item for an order stands at index order - 2, which Redisplay relies on when it marks the
    // focus epoch's order.
    for (long order = 2; order <= 4; order++) {
        BString text;
        text << order;
        orderMenu->AddItem(
            new IntMenuItem(text.String(), MakeOrderFactory(portal.get()).release(), order, new BMessage('ordr')));
    }
    // Reaches only items already in the menu, so it follows the loop.
    orderMenu->SetTargetForItems(this);
    // Index 2 is order 4, the mark shown until Redisplay finds another of these orders in the
    // focus epoch.
    orderMenu->ItemAt(2)->SetMarked(true);
    auto* orderField = new BMenuField(dummy_rect, "Order Menu Field", Label(ORDER_LABEL), orderMenu);

    rootView->AddChild(globalControlsBox);
    for (BView* view : std::initializer_list<BView*> { pauseGoButton, comBox, timeBox, cutoffBox, orderField })
        globalControlsBox->AddChild(view);
    focusRegistry.Register(timeBox);

    // The button keeps one size whatever it says.
    float buttonWidth = 0, buttonHeight = 0;
    // Tries each label in turn and keeps the largest size: widths of 60, 75 and 40 give 75. The
    // label left over from the last round is replaced by SetRunControls at the end.
    for (long label : { PAUSE_LABEL, WAIT_LABEL, GO_LABEL }) {
        pauseGoButton->SetLabel(Label(label));
        float width, height;
        pauseGoButton->GetPreferredSize(&width, &height);
        buttonWidth = std::max(buttonWidth, width);
        buttonHeight = std::max(buttonHeight, height);
    }
    pauseGoButton->ResizeTo(buttonWidth, buttonHeight);
    comBox->ResizeToPreferred();
    orderField->ResizeToPreferred();
    float comWidth = comBox->Bounds().Width(), comHeight = comBox->Bounds().Height();
    // The button and comBox share the first row, each centred vertically in the height of the
    // taller.
    float rowHeight = std::max(buttonHeight, comHeight);

    float y0 = FirstRowTop(globalControlsBox);
    // The inner width must hold the stacked boxes, the order field, the first row with its gap,
    // and the box's own label.
    float width = std::max({ WidestPreferred({ timeBox, cutoffBox }), orderField->Bounds().Width(),
        buttonWidth + comWidth + HORI_SPACE, globalControlsBox->StringWidth(Label(GLOBAL_LABEL)) + BOX_LABEL_SLACK });
    globalBoxWidth = width + 2 * BOX_BORDER_WIDTH;
    globalControlsBox->ResizeTo(globalBoxWidth, globalControlsBox->Bounds().Height());
    // Centres the button in what comBox leaves on the left. With a width of 200, comBox 90, button
    // 75 and gap 5, the offset is (200 - 90 - 75 - 5) / 2 = 15. It cannot be negative, as width is
    // at least the sum of the three.
    pauseGoButton->MoveTo(BOX_BORDER_WIDTH + std::round((width - comWidth - buttonWidth - HORI_SPACE) / 2),
        y0 + std::round((rowHeight - buttonHeight) / 2));
    comBox->MoveTo(BOX_BORDER_WIDTH + width - comWidth, y0 + std::round((rowHeight - comHeight) / 2));
    float bottom = StackRows({ timeBox, cutoffBox }, y0 + rowHeight + VERT_SPACE, width);
    // Placed by hand instead of in StackRows, which would stretch it to the full width.
    orderField->MoveTo(BOX_BORDER_WIDTH, bottom);
    bottom += orderField->Bounds().Height() + VERT_SPACE;
    globalBoxHeight = bottom + BOX_BORDER_HEIGHT;
    globalControlsBox->ResizeTo(globalBoxWidth, globalBoxHeight);
    // One gap above the body box and one between the boxes make the two.
    globalControlsBox->MoveTo(BOX_BORDER_WIDTH, bodyBoxHeight + 2 * VERT_SPACE);

    // Both boxes take the width of the wider.
    float common = std::max(bodyBoxWidth, globalBoxWidth);
    // Only the views are widened; bodyBoxWidth and globalBoxWidth keep their own values, and
    // ArrangeWindow takes the larger again.
    bodySettingsBox->ResizeTo(common, bodyBoxHeight);
    globalControlsBox->ResizeTo(common, globalBoxHeight);
    SetRunControls(GO_LABEL, true);
}

void Simulation::ArrangeWindow()
{
    fullWidth = std::max(minWidth, std::max({ bodyBoxWidth, globalBoxWidth, menuBarWidth }) + 2 * BOX_BORDER_WIDTH);
    // The three gaps are above, between and below the two boxes.
    fullHeight = std::max(minHeight, menuBarHeight + bodyBoxHeight + globalBoxHeight + 3 * VERT_SPACE);
    // The full size is also the largest: the user can shrink the window down to the minimum, but
    // not stretch it past its contents.
    SetSizeLimits(minWidth, fullWidth, minHeight, fullHeight);
    SetZoomLimits(fullWidth, fullHeight);
    ResizeTo(fullWidth, fullHeight);
    rootView->ResizeTo(fullWidth, fullHeight - menuBarHeight);
    // Comes last, when the controls exist and the window has its full size.
    ReadDocument();
}

void Simulation::ShowSelf()
{
    // Asked before the building window is told to quit, while the pointer is still good.
    bool buildingActive = buildingWindow && buildingWindow->IsActive();
    // Reading the document may already have opened displays; only when none is open does the
    // window get a projection.
    if (displays.empty())
        CreateDisplay(PROJECTION_DISPLAY_TYPE, nullptr);
    portal->Broadcast(true);
    // Must be set before the observers are told: until then Redisplay returns at once and the
    // flags given to it are lost.
    controlsBuilt = true;
    portal->TellObservers(ALL_CHANGED);
    if (buildingWindow) {
        // Posted, so the window closes in its own thread; the pointer is dropped at once and not
        // used again.
        buildingWindow->PostMessage(B_QUIT_REQUESTED);
        buildingWindow = nullptr;
    }
    Show();
    // Takes the focus only if the building window had it, so a user who has moved on to another
    // window is not interrupted.
    if (buildingActive)
        Activate(true);
}
