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
#include "platform/interface/menus/MenuItem.h"
#include "platform/interface/menus/PopUpMenu.h"

#include "Interface Widgets/AnimationWindow.h"
#include "Interface Widgets/BodyMenuItem.h"
#include "Interface Widgets/COMBox.h"
#include "Interface Widgets/CutoffBox.h"
#include "Interface Widgets/EpochWindow.h"
#include "Interface Widgets/IntMenuItem.h"
#include "Interface Widgets/MyButton.h"
#include "Interface Widgets/MyMenu.h"
#include "Interface Widgets/MyMenuField.h"
#include "Interface Widgets/MyPopUpMenu.h"
#include "Interface Widgets/NumberBox.h"
#include "Interface Widgets/TextBox.h"
#include "Interface Widgets/TrailDiscButton.h"
#include "Interface Widgets/VectorBox.h"
#include "model/AbEpoch.h"
#include "model/Body.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>

namespace {

// Only the first character of the label counts, so the shortcut can change with the label set. An
// empty label gives zero, the value NewMenu passes for an item without a shortcut.
char ShortcutKey(long id)
{
    return interface_label_or(id)[0];
}

// A menu of items aimed at the window, each given as its code, label and shortcut; a zero
// label is a separator.
struct MenuRow {
    uint32 code;
    long labelID;
    long shortcutID = 0;
    uint32 modifiers = 0;
};

// Items keep the order of the rows, and callers find them again by code or index. Two items may
// share a key if their modifiers differ: redo takes undo's key with Shift.
MyMenu* NewMenu(long labelID, std::initializer_list<MenuRow> rows, BLooper* target)
{
    auto* menu = new MyMenu(interface_label_or(labelID));
    for (const MenuRow& row : rows)
        menu->AddItem(row.code, row.labelID ? interface_label_or(row.labelID) : nullptr, target,
            row.shortcutID ? ShortcutKey(row.shortcutID) : 0, row.modifiers);
    return menu;
}

// The first row of a box sits below its label.
float FirstRowTop(BBox* box)
{
    font_height height;
    box->GetFontHeight(&height);
    // Adding the half before rounding gives the next whole number above the sum, even when the sum
    // is already whole: 17 becomes 17.5 and rounds to 18, and 17.9 becomes 18.4 and also gives 18.
    // The row therefore never starts inside the label's line.
    return std::round(height.ascent + height.descent + height.leading + VERT_SPACE + 0.5f);
}

// Asks the view what it wants, whatever its frame is now. The answer is used for sizing only once
// the view is attached.
float PreferredWidth(BView* view)
{
    float width = 0, height = 0;
    view->GetPreferredSize(&width, &height);
    return width;
}

float PreferredHeight(BView* view)
{
    float width = 0, height = 0;
    view->GetPreferredSize(&width, &height);
    return height;
}

float WidestPreferred(std::initializer_list<BView*> views)
{
    float widest = 0;
    for (BView* view : views)
        widest = std::max(widest, PreferredWidth(view));
    return widest;
}

// A view's size as it stands, in whole pixels as the layout counts them.
float FrameWidth(BView* view)
{
    return view->Bounds().Width();
}

float FrameHeight(BView* view)
{
    return view->Bounds().Height();
}

// Numbers of interface labels. Those ending in KEY are read through ShortcutKey, which uses just
// their first character.
constexpr long FILE_LABEL = 1600, SAVE_LABEL = 1601, CLOSE_LABEL = 1604, CLOSE_KEY = 1605, CLOSE_OPEN_LABEL = 1606;
constexpr long SAVE_KEY = 1602, SAVE_AS_LABEL = 1603, SAVE_EPOCH_LABEL = 1607;
constexpr long EDIT_LABEL = 1700, UNDO_LABEL = 1701, UNDO_KEY = 1702, REDO_LABEL = 1711;
constexpr long DELETE_BODY_LABEL = 1703, DELETE_BODY_KEY = 1704;
constexpr long BODIES_LABEL = 1900, NEW_BODY_LABEL = 1901, NEW_BODY_KEY = 1902;
constexpr long TRAIL_DISC_LABEL = 1903;
constexpr long BUILDING_LABEL = 1507, NEW_DISPLAY_LABEL = 2000, PROJECTION_LABEL = 2001;
constexpr long BODY_SETTINGS_LABEL = 2100, EDIT_FIELD_LABEL = 2101, NAME_LABEL = 2102, MASS_LABEL = 2103;
constexpr long RADIUS_LABEL = 2104, RELATIVE_TO_LABEL = 2113;
constexpr long GLOBAL_LABEL = 2300, GO_LABEL = 2301, PAUSE_LABEL = 2302, WAIT_LABEL = 2303;
constexpr long TIME_LABEL = 2308, ORDER_LABEL = 2317, POSITION_LABEL = 2105, VELOCITY_LABEL = 2109;

} // namespace

// Each step does its part and then sends the code of the next one through the relay, so the window
// returns to its message loop in between. The order is fixed by what the steps leave behind: the
// root view needs the menu bar's height, the boxes need the root view, the second box is placed by
// the first one's height, and the arranging needs the sizes of all of them.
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

void Simulation::BuildMainMenuBar()
{
    // Made to fit its items, which gives the width the window needs for them.
    menuBar = new BMenuBar(BRect(0, 0, 0, 0), "Main Menu Bar", B_FOLLOW_LEFT | B_FOLLOW_TOP);
    // If the application object is not a SimApp, the application and simulation menus are left out
    // and the rest of the bar is still built.
    auto* app = dynamic_cast<SimApp*>(be_app);
    if (BMenuItem* appItem = app ? SimApp::MenuItemFromArchive(app->AppMenuArchive(), be_app_messenger) : nullptr) {
        // Its Open… names the window whose menu it is, so that a document chosen from an
        // untouched new window replaces it.
        if (BMenuItem* open = appItem->Submenu()->FindItem(SimApp::OPEN_DOCUMENT))
            if (BMessage* message = open->Message(); message && message->HasPointer(SIMULATION_NAME))
                message->ReplacePointer(SIMULATION_NAME, this);
        menuBar->AddItem(appItem);
    }

    BMenu* file = NewMenu(FILE_LABEL,
        { { 'save', SAVE_LABEL, SAVE_KEY }, { 'svas', SAVE_AS_LABEL }, { 'svep', SAVE_EPOCH_LABEL }, { 0, 0 },
            { B_QUIT_REQUESTED, CLOSE_LABEL, CLOSE_KEY }, { 'c_op', CLOSE_OPEN_LABEL } },
        this);
    saveItem = file->FindItem('save');
    menuBar->AddItem(file);

    BMenu* edit = NewMenu(
        EDIT_LABEL, { { 'undo', UNDO_LABEL, UNDO_KEY }, { 'redo', REDO_LABEL, UNDO_KEY, B_SHIFT_KEY } }, this);
    undoItem = edit->FindItem('undo');
    redoItem = edit->FindItem('redo');
    menuBar->AddItem(edit);

    menuBar->AddItem(NewMenu(BODIES_LABEL,
        { { 's_td', TRAIL_DISC_LABEL }, { 'dlcb', DELETE_BODY_LABEL, DELETE_BODY_KEY },
            { 'nwbd', NEW_BODY_LABEL, NEW_BODY_KEY } },
        this));

    // Aimed at this window, unlike the application menu above, whose items go to the application.
    // The Go item is kept because SetRunControls changes its label and state together with the
    // button's.
    if (BMenuItem* simulationItem
        = app ? SimApp::MenuItemFromArchive(app->SimMenuArchive(), BMessenger(this)) : nullptr) {
        goMenuItem = simulationItem->Submenu()->FindItem(SimApp::TOGGLE_GO);
        menuBar->AddItem(simulationItem);
    }

    MyMenu* newDisplay = NewMenu(NEW_DISPLAY_LABEL, { { 'nwds', PROJECTION_LABEL } }, this);
    // The kind of display travels inside the item's message, not in its code.
    newDisplay->ItemAt(0)->Message()->AddInt32(DISPLAY_TYPE_NAME, PROJECTION_DISPLAY_TYPE);
    menuBar->AddItem(newDisplay);

    menuBar->MoveTo(0, 0);
    AddChild(menuBar);
    // A rectangle's width and height are one less than the pixels it covers, hence the added one.
    // Both sizes have to be taken before the bar is stretched below: ArrangeWindow uses the width
    // as the least that shows all the menus.
    menuBarHeight = menuBar->Bounds().Height() + 1;
    menuBarWidth = menuBar->Bounds().Width() + 1;
    menuBar->SetResizingMode(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
    menuBar->ResizeTo(Bounds().Width() + 1, menuBarHeight);
    SetKeyMenuBar(menuBar);
}

void Simulation::BuildRootView()
{
    // Starts right below the menu bar, so menuBarHeight must be known by now. It follows all sides
    // of the window.
    rootView = new BView(
        BRect(0, menuBarHeight, Bounds().Width(), Bounds().Height()), "Root View", B_FOLLOW_ALL, B_WILL_DRAW);
    rootView->SetViewColor(219, 219, 219);
    AddChild(rootView);

    const char* label = interface_label_or(BUILDING_LABEL);
    BFont font(*be_plain_font);
    font.SetSize(font.Size() * 2);
    // Wide enough for the message with 10 pixels to spare on each side, or for the title if that
    // is wider: a message of 200 and a title of 180 give 220.
    float width = std::max(font.StringWidth(label) + 20, TitleWidth(simName));
    font_height height;
    font.GetHeight(&height);
    BRect frame(40, 40, 40 + width, 40 + std::ceil(height.ascent + height.descent + height.leading) + 10);
    // A separate window with a thread of its own, so that it can draw while this one is still
    // building. It has no close button; ShowSelf ends it and clears the pointer.
    buildingWindow = new BWindow(frame, simName, B_TITLED_WINDOW, B_NOT_CLOSABLE);
    auto* message = new BStringView(frame.OffsetToCopy(0, 0), "Building controls message", label);
    message->SetFont(&font);
    message->SetViewColor(219, 219, 219);
    buildingWindow->AddChild(message);
    buildingWindow->Show();
}

// Works in a strict order: make the controls, attach them so that their sizes are real, align the
// dividers, derive the box's size from the rows, size the box, and only then place the rows. The
// resulting bodyBoxWidth and bodyBoxHeight are used again by the next two build steps.
void Simulation::BuildBodySettingsBox()
{
    auto* app = dynamic_cast<SimApp*>(be_app);
    bodySettingsBox = new BBox(dummy_rect, "Body Settings Box");
    bodySettingsBox->SetLabel(interface_label_or(BODY_SETTINGS_LABEL));

    auto* bodies = new MyPopUpMenu("Bodies Menu");
    bodies->AddItem(0, nullptr, nullptr, 0);
    bodies->AddItem('nwbd', interface_label_or(NEW_BODY_LABEL), this, ShortcutKey(NEW_BODY_KEY));
    bodiesMenu = bodies;
    auto* bodiesField = new MyMenuField("Bodies Menu Field", interface_label_or(EDIT_FIELD_LABEL), bodiesMenu);

    nameBox = new TextBox("Name Box", nullptr, interface_label_or(NAME_LABEL), 'txmd', MakeNameFactory(portal.get()));
    trailDiscButton = new TrailDiscButton('s_td');
    // The unit menu is null when the application is not a SimApp. After release() nothing in this
    // function deletes the factory any more; it is in the box's hands.
    massBox = new NumberBox("Mass Box", nullptr, interface_label_or(MASS_LABEL),
        app ? app->MassUnitMenuArchive() : nullptr, MakeMassFactory(portal.get()).release());
    radiusBox = new NumberBox("Radius Box", nullptr, interface_label_or(RADIUS_LABEL),
        app ? app->DistanceUnitMenuArchive() : nullptr, MakeRadiusFactory(portal.get()).release());

    relativeToMenu = new MyPopUpMenu("Relative-to Menu");
    relativeToMenu->AddItem(new BodyMenuItem(AbEpoch::origin, this, 'rel2'));
    auto* relativeToField
        = new MyMenuField("Relative-to Menu Field", interface_label_or(RELATIVE_TO_LABEL), relativeToMenu);

    const char* const positionLabels[3]
        = { interface_label_or(2106), interface_label_or(2107), interface_label_or(2108) };
    positionBox = new VectorBox("Position Box", interface_label_or(POSITION_LABEL), positionLabels,
        app ? app->DistanceUnitMenuArchive() : nullptr, MakePositionFactory(portal.get()).release());
    const char* const velocityLabels[3]
        = { interface_label_or(2110), interface_label_or(2111), interface_label_or(2112) };
    velocityBox = new VectorBox("Velocity Box", interface_label_or(VELOCITY_LABEL), velocityLabels,
        app ? app->SpeedUnitMenuArchive() : nullptr, MakeVelocityFactory(portal.get()).release());

    // Controls size themselves from their fonts as they are attached: they are measured
    // after that.
    rootView->AddChild(bodySettingsBox);
    // The rows from top to bottom. The same list attaches, measures and places them, so a new
    // control belongs here. The trail disc button is not in it because it shares the name box's
    // row.
    const std::initializer_list<BView*> rows
        = { bodiesField, nameBox, massBox, radiusBox, relativeToField, positionBox, velocityBox };
    for (BView* row : rows) {
        bodySettingsBox->AddChild(row);
        if (row == massBox || row == radiusBox || row == positionBox || row == velocityBox)
            focusRegistry.Register(row);
    }
    bodySettingsBox->AddChild(trailDiscButton);

    // The value boxes' fields line up.
    float divider
        = std::max({ massBox->Divider(), radiusBox->Divider(), positionBox->Divider(), velocityBox->Divider() });
    // With dividers of 60, 70, 90 and 85, all four become 90. This comes before the widths are
    // asked for, so that these are the widths of the aligned boxes.
    massBox->SetDivider(divider);
    radiusBox->SetDivider(divider);
    positionBox->SetDivider(divider);
    velocityBox->SetDivider(divider);

    float width
        = std::max(WidestPreferred({ massBox, radiusBox, positionBox, velocityBox }), FrameWidth(relativeToField));
    // A fifth of the row: for a width of 300 the button gets 60, and the name box gets 240 less
    // the gap.
    float buttonWidth = std::round(0.2f * width);
    // The name box takes the rest of the row, so that the button ends where the value boxes do.
    float nameWidth = width - buttonWidth - HORI_SPACE;
    // When the rest of the row is too narrow for the name box, the whole column widens instead. If
    // it needs 260 beside a button of 60, width becomes 320 plus the gap; the button keeps its 60.
    if (float preferred = PreferredWidth(nameBox); nameWidth < preferred) {
        nameWidth = preferred;
        width = nameWidth + buttonWidth + HORI_SPACE;
    }
    // The menu field and the box's own label can be wider than the value rows. In that case width
    // stays as it is, and just the menu fields take the full inner width.
    bodyBoxWidth = 2 * BOX_BORDER_WIDTH
        + std::max({ width, FrameWidth(bodiesField),
            bodySettingsBox->StringWidth(interface_label_or(BODY_SETTINGS_LABEL)) + BOX_LABEL_SLACK });
    float y0 = FirstRowTop(bodySettingsBox);
    float fieldWidth = bodyBoxWidth - 2 * BOX_BORDER_WIDTH;
    // Seven gaps, one below each of the seven rows; the number has to change with the list. The
    // loop then adds the heights: menu fields count as they stand, the others by their preferred
    // height, which are the same heights the placing loop gives them.
    bodyBoxHeight = y0 + 7 * VERT_SPACE + BOX_BORDER_HEIGHT;
    for (BView* row : rows)
        bodyBoxHeight += row == bodiesField || row == relativeToField ? FrameHeight(row) : PreferredHeight(row);

    // The box takes its size first: the rows follow its sides.
    bodySettingsBox->ResizeTo(bodyBoxWidth, bodyBoxHeight);
    float y = y0;
    for (BView* row : rows) {
        // Menu fields fill the box from border to border. The other rows take the common width,
        // except the name box, which leaves room for the button.
        if (auto* field = dynamic_cast<MyMenuField*>(row)) {
            field->SetMaxWidth(fieldWidth);
            field->ResizeTo(fieldWidth, FrameHeight(field));
            field->SetMaxContent();
        } else {
            row->ResizeTo(row == nameBox ? nameWidth : width, PreferredHeight(row));
        }
        row->MoveTo(BOX_BORDER_WIDTH, y);
        // Set once the row has its place in a box of final height. When BuildGlobalControlsBox
        // later widens the box, the rows stretch with it.
        row->SetResizingMode(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
        y += FrameHeight(row) + VERT_SPACE;
    }
    // Comes after the loop, because it copies the height and top that the name box received there.
    trailDiscButton->ResizeTo(buttonWidth, FrameHeight(nameBox));
    trailDiscButton->Arrange();
    trailDiscButton->MoveTo(BOX_BORDER_WIDTH + nameWidth + HORI_SPACE, nameBox->Frame().top);
    // Follows the right side only: as the box widens, the name box grows and the button moves
    // along, so the gap between them stays the same.
    trailDiscButton->SetResizingMode(B_FOLLOW_RIGHT | B_FOLLOW_TOP);
    bodySettingsBox->MoveTo(BOX_BORDER_WIDTH, VERT_SPACE);
    MakeTrailDiscWindow();
}

// Runs after the Body Settings box is finished, since it is placed below that box and shares its
// width. The first row holds the Pause/Go button and comBox side by side; the time box, the cutoff
// box and the order menu follow beneath.
void Simulation::BuildGlobalControlsBox()
{
    auto* app = dynamic_cast<SimApp*>(be_app);
    globalControlsBox = new BBox(dummy_rect, "Global Controls Box");
    globalControlsBox->SetLabel(interface_label_or(GLOBAL_LABEL));

    pauseGoButton = new MyButton("Pause/Go Button", interface_label_or(PAUSE_LABEL), 'tgps', this);
    comBox = new COMBox(MakeCOMOnGoFactory(portal.get()));
    nowButton = comBox->NowButton();
    timeBox = new NumberBox("Time Box", nullptr, interface_label_or(TIME_LABEL),
        app ? app->TimeUnitMenuArchive() : nullptr, MakeTimeFactory(portal.get()).release());
    cutoffBox = new CutoffBox(MakeCutoffFactory(portal.get()));
    orderMenu = new BPopUpMenu("Order Menu");
    // Offers the orders 2, 3 and 4. Each item gets a factory of its own.
    for (long order = 2; order <= 4; order++) {
        char text[24];
        snprintf(text, sizeof text, "%ld", order);
        orderMenu->AddItem(
            new IntMenuItem(text, MakeOrderFactory(portal.get()).release(), order, new BMessage('ordr')));
    }
    orderMenu->SetTargetForItems(this);
    // The index counts from zero, so this marks the third item, order 4.
    orderMenu->ItemAt(2)->SetMarked(true);
    auto* orderField = new MyMenuField("Order Menu Field", interface_label_or(ORDER_LABEL), orderMenu);

    rootView->AddChild(globalControlsBox);
    for (BView* view : std::initializer_list<BView*> { pauseGoButton, comBox, timeBox, cutoffBox, orderField })
        globalControlsBox->AddChild(view);
    focusRegistry.Register(timeBox);

    // The button keeps one size whatever it says.
    float buttonWidth = 0, buttonHeight = 0;
    // Tries on each label and keeps the largest size: widths of 50, 58 and 40 give 58. The label
    // left at the end does not matter, as SetRunControls sets it below.
    for (long label : { PAUSE_LABEL, WAIT_LABEL, GO_LABEL }) {
        pauseGoButton->SetLabel(interface_label_or(label));
        float width, height;
        pauseGoButton->GetPreferredSize(&width, &height);
        buttonWidth = std::max(buttonWidth, width);
        buttonHeight = std::max(buttonHeight, height);
    }
    pauseGoButton->ResizeTo(buttonWidth, buttonHeight);
    comBox->ResizeToPreferred();
    float comWidth = FrameWidth(comBox), comHeight = FrameHeight(comBox);
    float rowHeight = std::max(buttonHeight, comHeight);

    float y0 = FirstRowTop(globalControlsBox);
    float width = std::max({ FrameWidth(orderField), buttonWidth + comWidth + HORI_SPACE, PreferredWidth(timeBox),
        PreferredWidth(cutoffBox) });
    globalBoxWidth = 2 * BOX_BORDER_WIDTH
        + std::max(width, globalControlsBox->StringWidth(interface_label_or(GLOBAL_LABEL)) + BOX_LABEL_SLACK);
    // Three gaps here, because they are counted only between the four rows, whereas the Body
    // Settings box also has one below its last row.
    globalBoxHeight = y0 + rowHeight + PreferredHeight(timeBox) + PreferredHeight(cutoffBox) + FrameHeight(orderField)
        + 3 * VERT_SPACE + BOX_BORDER_HEIGHT;
    globalControlsBox->ResizeTo(globalBoxWidth, globalBoxHeight);

    // Centres the button in the space left of comBox. With a width of 300, a comBox of 120, a
    // button of 80 and a gap of 10, 90 remain and the button starts 45 inside the border.
    // Whichever of the two is lower is centred in the row's height.
    pauseGoButton->MoveTo(BOX_BORDER_WIDTH + std::round((width - comWidth - buttonWidth - HORI_SPACE) / 2),
        y0 + std::round((rowHeight - buttonHeight) / 2));
    comBox->MoveTo(BOX_BORDER_WIDTH + width - comWidth, y0 + std::round((rowHeight - comHeight) / 2));
    comBox->SetResizingMode(B_FOLLOW_RIGHT | B_FOLLOW_TOP);
    float y = y0 + rowHeight + VERT_SPACE;
    for (BView* row : std::initializer_list<BView*> { timeBox, cutoffBox }) {
        row->ResizeTo(width, PreferredHeight(row));
        row->MoveTo(BOX_BORDER_WIDTH, y);
        row->SetResizingMode(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
        y += FrameHeight(row) + VERT_SPACE;
    }
    // Keeps its own width and gets no resizing mode, unlike the two rows above it.
    orderField->MoveTo(BOX_BORDER_WIDTH, y);
    // One gap stands above the Body Settings box and one between the boxes.
    globalControlsBox->MoveTo(BOX_BORDER_WIDTH, bodyBoxHeight + 2 * VERT_SPACE);

    // Both boxes take the width of the wider.
    float common = std::max(bodyBoxWidth, globalBoxWidth);
    // Boxes of 320 and 280 both become 320, and the rows follow through their resizing modes,
    // which must therefore be set already. The two width fields keep their separate values;
    // ArrangeWindow takes the larger again.
    bodySettingsBox->ResizeTo(common, bodyBoxHeight);
    globalControlsBox->ResizeTo(common, globalBoxHeight);
    SetRunControls(GO_LABEL, true);
    MakeAnimationAndEpochWindows();
}

// Derives the window's full size from the sizes the earlier steps stored, never going below the
// minimum, and reads the document once the controls exist.
void Simulation::ArrangeWindow()
{
    fullWidth = std::max(minWidth, std::max({ bodyBoxWidth, globalBoxWidth, menuBarWidth }) + 2 * BOX_BORDER_WIDTH);
    // The three gaps lie above, between and below the two boxes.
    fullHeight = std::max(minHeight, menuBarHeight + bodyBoxHeight + globalBoxHeight + 3 * VERT_SPACE);
    // The full size is also the upper limit: the user can make the window smaller, but not larger
    // than its contents.
    SetSizeLimits(minWidth, fullWidth, minHeight, fullHeight);
    SetZoomLimits(fullWidth, fullHeight);
    TellWindow(animationWindow, simName);
    TellWindow(epochWindow, simName);
    ResizeTo(fullWidth, fullHeight);
    rootView->ResizeTo(fullWidth, fullHeight - menuBarHeight);
    ReadDocument();
}

// Ends the build: the document has been read, observers are switched on and told that everything
// changed, and only then does the window appear, so that it opens with its values in place.
void Simulation::ShowSelf()
{
    // Asked first, because the window is gone or going once it has been told to quit. The
    // activation is then passed on to this window.
    bool buildingActive = buildingWindow && buildingWindow->IsActive();
    // A document that brought no display still gets one.
    if (displays.empty())
        CreateDisplay(PROJECTION_DISPLAY_TYPE, nullptr);
    portal->Broadcast(true);
    // SetEditControlsEnabled does nothing until this is true, so it has to be set before the
    // observers are told.
    controlsBuilt = true;
    portal->TellObservers(ALL_CHANGED);
    if (buildingWindow) {
        // Posted rather than called, as the building window must quit in its own thread. It
        // deletes itself there, so the pointer is dropped at once.
        buildingWindow->PostMessage(B_QUIT_REQUESTED);
        buildingWindow = nullptr;
    }
    Show();
    if (buildingActive)
        Activate(true);
    AttemptMessage(SIMULATION_SHOWN, relay);
}
