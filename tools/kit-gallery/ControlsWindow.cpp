/*
 * Builds a window of sample controls and reports what they send in a status line at the bottom.
 * The constructor puts a root view in the window, and helpers fill it with labelled boxes.
 * Controls that report carry a message made by Named, whose "name" field is what MessageReceived
 * looks for. It then uses the message code to choose how the value is written out.
 */
#include "ControlsWindow.h"

#include "platform/app/Message.h"
#include "platform/interface/controls/Box.h"
#include "platform/interface/controls/Button.h"
#include "platform/interface/controls/CheckBox.h"
#include "platform/interface/controls/ColorControl.h"
#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/controls/ListView.h"
#include "platform/interface/controls/RadioButton.h"
#include "platform/interface/controls/ScrollView.h"
#include "platform/interface/controls/Slider.h"
#include "platform/interface/controls/StringItem.h"
#include "platform/interface/controls/StringView.h"

#include <string>

namespace {

enum : uint32 {
    BUTTON = 'cbtn',
    CHECK = 'cchk',
    RADIO = 'crad',
    SLIDER = 'csld',
    COLOR = 'ccol',
    PICKED = 'cpik',
};

// List rows are added in this order, so a row's index in a PICKED message is also its index here.
const char* const ITEMS[] = { "Mercury", "Venus", "Earth", "Mars", "Ceres", "Jupiter", "Saturn", "Uranus", "Neptune",
    "Pluto", "Haumea", "Makemake", "Eris", "Sedna" };

// Each item gets the message's code and a "name" to say which control it was.
BMessage* Named(uint32 what, const char* name)
{
    // The caller takes over the new message; here it goes straight to a control, which owns it
    // from then on.
    auto* message = new BMessage(what);
    message->AddString("name", name);
    return message;
}

BBox* AddBox(BView* root, BRect frame, const char* label)
{
    auto* box = new BBox(frame, label);
    box->SetLabel(label);
    root->AddChild(box);
    return box;
}

} // namespace

ControlsWindow::ControlsWindow()
    : BWindow(BRect(60, 420, 699, 879), "Kit Controls", B_TITLED_WINDOW, 0)
{
    // The root view follows the window's size, so the boxes are its children and not the window's.
    auto* root = new BView(Bounds(), "root", B_FOLLOW_ALL, B_WILL_DRAW);
    root->SetViewColor(ControlLook::PANEL);
    AddChild(root);
    AddButtons(root);
    AddChoices(root);
    AddSliders(root);
    AddColors(root);
    AddList(root);
    status = new BStringView(
        BRect(10, 432, 629, 452), "status", "Nothing sent yet", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);
    root->AddChild(status);
}

void ControlsWindow::AddButtons(BView* root)
{
    BBox* box = AddBox(root, BRect(10, 10, 200, 150), "Buttons");
    box->AddChild(new BButton(BRect(10, 24, 90, 52), "normal", "Normal", Named(BUTTON, "Normal")));
    auto* disabled = new BButton(BRect(10, 62, 90, 90), "disabled", "Disabled", Named(BUTTON, "Disabled"));
    disabled->SetEnabled(false);
    box->AddChild(disabled);
    auto* ok = new BButton(BRect(96, 21, 180, 55), "default", "Default", Named(BUTTON, "Default"));
    ok->MakeDefault(true);
    box->AddChild(ok);
    box->AddChild(new BStringView(BRect(10, 100, 180, 130), "hint", "Enter presses Default"));
}

void ControlsWindow::AddChoices(BView* root)
{
    BBox* box = AddBox(root, BRect(210, 10, 400, 150), "Choices");
    box->AddChild(new BCheckBox(BRect(10, 24, 180, 44), "check", "Leave Trail", Named(CHECK, "Leave Trail")));
    auto* on = new BCheckBox(BRect(10, 46, 180, 66), "on", "Draw Disc", Named(CHECK, "Draw Disc"));
    on->SetValue(B_CONTROL_ON);
    box->AddChild(on);
    // With no message of its own, this box has nothing to report.
    auto* off = new BCheckBox(BRect(10, 68, 180, 88), "off", "Disabled", nullptr);
    off->SetValue(B_CONTROL_ON);
    off->SetEnabled(false);
    box->AddChild(off);
    const char* axes[] = { "X", "Y", "Z" };
    for (int32 i = 0; i < 3; i++) {
        // The buttons are 50 wide and start at 10, 66 and 122, which leaves a gap of 6 between
        // them.
        float left = 10 + 56 * (float)i;
        auto* radio = new BRadioButton(BRect(left, 100, left + 50, 120), axes[i], axes[i], Named(RADIO, axes[i]));
        // Only X starts out on. The buttons share one box as their parent, which is what makes
        // them one group.
        radio->SetValue(i == 0);
        box->AddChild(radio);
    }
}

void ControlsWindow::AddSliders(BView* root)
{
    BBox* box = AddBox(root, BRect(10, 160, 400, 300), "Sliders");
    auto* slider = new BSlider(BRect(10, 22, 380, 70), "slider", "Drawing Frequency", Named(SLIDER, "Slider"), 0, 100,
        B_BLOCK_THUMB, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
    slider->SetLimitLabels("Choppy", "Smooth");
    slider->SetHashMarks(B_HASH_MARKS_BOTTOM);
    // Eleven marks over 0 to 100 stand 10 apart, the same as one key step.
    slider->SetHashMarkCount(11);
    slider->SetKeyIncrementValue(10);
    // Sent while the thumb is being dragged. It has the same code as the final message, so only
    // the name tells them apart in the status line.
    slider->SetModificationMessage(Named(SLIDER, "Slider moving"));
    box->AddChild(slider);
    // The preferred size supplies the height; the width is then set back to the 370 of the frame
    // given above.
    slider->ResizeToPreferred();
    slider->ResizeTo(370, slider->Frame().Height());
    auto* disabled = new BSlider(BRect(10, 90, 380, 130), "disabled", nullptr, nullptr, 0, 10);
    disabled->SetValue(4);
    disabled->SetEnabled(false);
    box->AddChild(disabled);
    disabled->ResizeToPreferred();
    disabled->ResizeTo(370, disabled->Frame().Height());
}

void ControlsWindow::AddColors(BView* root)
{
    BBox* box = AddBox(root, BRect(10, 310, 400, 420), "Trail Color");
    auto* color = new BColorControl(BPoint(10, 24), B_CELLS_32x8, 8, "color", Named(COLOR, "Colour"));
    color->SetValue(make_color(255, 160, 0));
    box->AddChild(color);
}

void ControlsWindow::AddList(BView* root)
{
    BBox* box = AddBox(root, BRect(410, 10, 629, 420), "Bodies");
    auto* list = new BListView(BRect(10, 26, 190, 390), "list", B_MULTIPLE_SELECTION_LIST, B_FOLLOW_ALL);
    for (const char* name : ITEMS) {
        items.push_back(std::make_unique<BStringItem>(name));
        list->AddItem(items.back().get());
    }
    // Index 4 is Ceres, shown disabled, and index 2 below is Earth, selected from the start.
    list->ItemAt(4)->SetEnabled(false);
    list->SetInvocationMessage(Named(PICKED, "List"));
    list->Select(2);
    // The two flags ask for a vertical scroll bar and no horizontal one.
    box->AddChild(new BScrollView("scroll", list, B_FOLLOW_ALL, 0, false, true));
}

void ControlsWindow::MessageReceived(BMessage* message)
{
    const char* name = nullptr;
    // Messages without a "name" are not from these controls and go on to the base class.
    if (message->FindString("name", &name) != B_OK) {
        BWindow::MessageReceived(message);
        return;
    }
    int32 value = 0;
    // The result isn't checked: a message without "be:value" leaves value at 0.
    message->FindInt32("be:value", &value);
    std::string text = std::string(name) + ": ";
    switch (message->what) {
    case COLOR: {
        // The colour travels as one packed integer and is split here, so the starting colour would
        // read "Colour: 255, 160, 0".
        rgb_color color = unpack_color(value);
        text += std::to_string(color.red) + ", " + std::to_string(color.green) + ", " + std::to_string(color.blue);
        break;
    }
    case PICKED: {
        int32 index = 0;
        // The message holds one "index" for each selected row, and the loop ends at the first one
        // not found. Rows 2 and 3 give "List: Earth, Mars".
        for (int32 i = 0; message->FindInt32("index", i, &index) == B_OK; i++)
            text += std::string(i ? ", " : "") + ITEMS[index];
        break;
    }
    case BUTTON:
        text += "pressed";
        break;
    default:
        // Check boxes, radio buttons and sliders show their plain value, such as "Leave Trail: 1".
        text += std::to_string(value);
    }
    status->SetText(text.c_str());
}
