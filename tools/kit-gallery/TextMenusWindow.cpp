/*
 * Builds a window of menus and text fields whose choices and edits come back to it as messages,
 * and shows the latest one as a colour and a line of text. The constructor makes the menu bar and
 * then the fields; the members they set are used later by MessageReceived and MenusBeginning.
 * Items from a numbered list carry their number in the message's "choice" field, and
 * MessageReceived turns it back into a label and colour. Report is the one place that updates the
 * swatch and the status line.
 */
#include "TextMenusWindow.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/interface/controls/Box.h"
#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/controls/StringView.h"
#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuField.h"
#include "platform/interface/menus/MenuItem.h"
#include "platform/interface/menus/PopUpMenu.h"
#include "platform/interface/text/TextControl.h"
#include "platform/interface/text/TextView.h"

#include <cstring>
#include <string>

namespace {

// The codes also serve to find menu items again: MenusBeginning looks up SAVE and the TRAILS case
// looks up its own item.
enum : uint32 {
    COLOR = 'tclr',
    UNIT = 'tunt',
    ORDER = 'tord',
    TRAILS = 'ttrl',
    NAME = 'tnam',
    PASTED = 'tpst',
    DIGITS = 'tdig',
    DIGITS_TYPED = 'tdgt',
    SAVE = 'tsav',
};

// The swatch's colours: one for each thing the end-to-end test does.
constexpr rgb_color RED = { 200, 0, 0, 255 };
constexpr rgb_color GREEN = { 0, 170, 0, 255 };
constexpr rgb_color BLUE = { 0, 0, 200, 255 };
constexpr rgb_color YELLOW = { 230, 200, 0, 255 };
constexpr rgb_color GREY = { 200, 200, 200, 255 };

// COLORS and COLOR_VALUES are read with the same index, so their entries must stay in the same
// order, and the bounds in the menu loop and in MessageReceived must follow their length.
const char* const COLORS[] = { "Red", "Green", "Blue" };
const rgb_color COLOR_VALUES[] = { RED, GREEN, BLUE };
const char* const UNITS[] = { "Kilometers", "Meters", "Miles", "Astronomical units" };

// The new message is meant to be handed straight to a menu item, which owns it from then on.
BMessage* Indexed(uint32 what, int32 index)
{
    auto* message = new BMessage(what);
    message->AddInt32("choice", index);
    return message;
}

} // namespace

TextMenusWindow::TextMenusWindow()
    : BWindow(BRect(720, 420, 1319, 819), "Kit Text and Menus", B_TITLED_WINDOW, 0)
{
    auto* root = new BView(Bounds(), "root", B_FOLLOW_ALL, B_WILL_DRAW);
    root->SetViewColor(ControlLook::PANEL);
    AddChild(root);
    AddMenuBar();
    AddFields(root);
}

// Colors (the first menu, so that its place is known), Edit, Options with a radio
// submenu, a marked item and a disabled one.
void TextMenusWindow::AddMenuBar()
{
    bar = new BMenuBar(BRect(0, 0, 10, 10), "bar", B_FOLLOW_LEFT | B_FOLLOW_TOP);
    auto* colors = new BMenu("Colors");
    for (int32 i = 0; i < 3; i++)
        colors->AddItem(new BMenuItem(COLORS[i], Indexed(COLOR, i), COLORS[i][0]));
    bar->AddItem(colors);

    auto* edit = new BMenu("Edit");
    struct Command {
        const char* label;
        uint32 code;
        char shortcut;
    };
    const Command commands[] = { { "Cut", B_CUT, 'X' }, { "Copy", B_COPY, 'C' }, { "Paste", B_PASTE, 'V' },
        { "Select All", B_SELECT_ALL, 'A' } };
    for (const Command& command : commands) {
        auto* item = new BMenuItem(command.label, new BMessage(command.code), command.shortcut);
        // The edit commands go to whatever has the focus.
        item->SetTarget(nullptr, this);
        edit->AddItem(item);
    }
    bar->AddItem(edit);

    auto* options = new BMenu("Options");
    auto* order = new BMenu("Order");
    order->SetRadioMode(true);
    // Label and "choice" are both the number itself, 2 to 4, not the item's position. The item
    // marked below at position 2 is therefore "4".
    for (int32 i = 2; i <= 4; i++)
        order->AddItem(new BMenuItem(std::to_string(i).c_str(), Indexed(ORDER, i)));
    order->ItemAt(2)->SetMarked(true);
    options->AddItem(order);
    // Starts marked, and the TRAILS case flips the mark, so the mark itself is the only record of
    // the setting.
    auto* trails = new BMenuItem("Leave Trails", new BMessage(TRAILS), 'T', B_SHIFT_KEY);
    trails->SetMarked(true);
    options->AddItem(trails);
    options->AddSeparatorItem();
    options->AddItem(new BMenuItem("Save Name", new BMessage(SAVE), 'S'));
    // Shares the SAVE code with "Save Name". FindItem gives the first match, so this item has to
    // stay after that one, or MenusBeginning would enable the wrong item.
    auto* never = new BMenuItem("Never Enabled", new BMessage(SAVE));
    never->SetEnabled(false);
    options->AddItem(never);
    bar->AddItem(options);
    AddChild(bar);
    bar->SetResizingMode(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
    // The bar was made with a placeholder frame of 10 by 10. It is stretched to the window's width
    // here, keeping the height it has once added, and the resizing mode set above makes it follow
    // later width changes.
    bar->ResizeTo(Bounds().Width(), bar->Bounds().Height());
}

void TextMenusWindow::AddFields(BView* root)
{
    name = new BTextControl(BRect(20, 40, 300, 60), "name", "Name:", "", new BMessage(NAME));
    pasted = new BTextControl(BRect(20, 80, 300, 100), "pasted", "Paste here:", "", new BMessage(PASTED));
    auto* digits = new BTextControl(BRect(20, 120, 300, 140), "digits", "Digits:", "", new BMessage(DIGITS));
    // Bars the codes from 0x20 up except the ten digits: '7' passes, 'a' does not. Codes below
    // 0x20 are left alone, so that Backspace and Enter still work.
    for (uint32 c = 0x20; c <= 0xff; c++)
        if (c < '0' || c > '9')
            digits->TextView()->DisallowChar(c);
    // Sent on edits, whereas the control's own DIGITS message is sent when the entry is committed.
    digits->SetModificationMessage(new BMessage(DIGITS_TYPED));
    digits->SetAlignment(B_ALIGN_LEFT, B_ALIGN_RIGHT);
    for (BTextControl* control : { name, pasted, digits }) {
        control->SetDivider(90);
        root->AddChild(control);
    }

    auto* units = new BPopUpMenu("Units");
    for (int32 i = 0; i < 4; i++)
        units->AddItem(new BMenuItem(UNITS[i], Indexed(UNIT, i)));
    // Marking an item sends no message, so the field shows "Kilometers" while the status line
    // still says that nothing is chosen.
    units->ItemAt(0)->SetMarked(true);
    auto* field = new BMenuField(BRect(20, 160, 300, 180), "units", "Unit:", units);
    field->SetDivider(90);
    root->AddChild(field);

    swatch = new BView(BRect(340, 40, 579, 120), "swatch", B_FOLLOW_NONE, B_WILL_DRAW);
    swatch->SetViewColor(GREY);
    root->AddChild(swatch);
    status = new BStringView(BRect(340, 130, 579, 150), "status", "Nothing chosen yet");
    root->AddChild(status);

    auto* box = new BBox(BRect(20, 200, 579, 389), "notes");
    box->SetLabel("Notes");
    root->AddChild(box);
    // The box's bounds are 559 by 189, so the notes get (8, 20) to (551, 181), with the extra 12
    // at the top leaving room for the label. The text rectangle is in the text view's own
    // coordinates, hence the move to the origin: (3, 3) to (540, 158).
    BRect frame = box->Bounds().InsetByCopy(8, 8);
    frame.top += 12;
    auto* notes = new BTextView(frame, "notes text", frame.OffsetToCopy(0, 0).InsetByCopy(3, 3), B_FOLLOW_ALL,
        B_WILL_DRAW | B_NAVIGABLE | B_PULSE_NEEDED);
    notes->SetText("A text view that wraps its lines at the edge of its text rectangle. Select with the "
                   "mouse or with Shift and the arrows; Ctrl+C, Ctrl+X and Ctrl+V go through the clipboard. "
                   "Caf\xc3\xa9, na\xc3\xafve, \xe2\x82\xac and \xe2\x88\x9e are single characters.");
    box->AddChild(notes);
}

void TextMenusWindow::Report(const char* what, rgb_color swatchColor)
{
    status->SetText(what);
    swatch->SetViewColor(swatchColor);
    // A new view colour does not show until the view is drawn again.
    swatch->Invalidate();
}

void TextMenusWindow::MenusBeginning()
{
    // Works from the field's present text each time menus are about to open, so edits need not
    // keep the item up to date.
    if (BMenuItem* save = bar->FindItem(SAVE))
        save->SetEnabled(name->Text()[0] != '\0');
}

void TextMenusWindow::MessageReceived(BMessage* message)
{
    // Stays 0 for messages without the field, such as those of the text controls. The list cases
    // check the range before they index an array.
    int32 choice = 0;
    message->FindInt32("choice", &choice);
    switch (message->what) {
    case COLOR:
        if (choice >= 0 && choice < 3)
            Report((std::string("Color: ") + COLORS[choice]).c_str(), COLOR_VALUES[choice]);
        break;
    case UNIT:
        // Index 2, "Miles", is the one unit that turns the swatch blue.
        if (choice >= 0 && choice < 4)
            Report((std::string("Unit: ") + UNITS[choice]).c_str(), choice == 2 ? BLUE : GREY);
        break;
    case ORDER:
        Report(("Order: " + std::to_string(choice)).c_str(), GREY);
        break;
    case TRAILS: {
        // Unlike the Order items, whose menu is in radio mode and moves the mark itself, a plain
        // item has to be flipped by hand.
        BMenuItem* trails = bar->FindItem(TRAILS);
        trails->SetMarked(!trails->IsMarked());
        Report(trails->IsMarked() ? "Trails on" : "Trails off", GREY);
        break;
    }
    case NAME:
        // Only the exact text "Vega" gives green; case and spaces count.
        Report((std::string("Name: ") + name->Text()).c_str(), std::strcmp(name->Text(), "Vega") == 0 ? GREEN : GREY);
        break;
    case PASTED:
        Report((std::string("Pasted: ") + pasted->Text()).c_str(),
            std::strcmp(pasted->Text(), "Sirius B") == 0 ? YELLOW : GREY);
        break;
    case DIGITS:
        Report("Digits entered", GREY);
        break;
    case DIGITS_TYPED:
        Report(("Digits edited " + std::to_string(++digitsTyped) + " times").c_str(), GREY);
        break;
    case SAVE:
        Report((std::string("Saved ") + name->Text()).c_str(), GREY);
        break;
    default:
        // The window's standard messages are handled by the base class and would be lost without
        // this call.
        BWindow::MessageReceived(message);
        break;
    }
}
