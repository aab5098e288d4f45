// Golden images of the controls in their states: normal, focused, disabled, pressed or
// marked, side by side in one scene a family, on the panel colour.

#include "GoldenFixture.h"

#include "platform/app/Message.h"
#include "platform/interface/controls/Box.h"
#include "platform/interface/controls/Button.h"
#include "platform/interface/controls/CheckBox.h"
#include "platform/interface/controls/ColorControl.h"
#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/controls/ListView.h"
#include "platform/interface/controls/RadioButton.h"
#include "platform/interface/controls/ScrollBar.h"
#include "platform/interface/controls/ScrollView.h"
#include "platform/interface/controls/Slider.h"
#include "platform/interface/controls/StringItem.h"
#include "platform/interface/controls/StringView.h"

#include <memory>
#include <vector>

using namespace golden;

namespace {

// Draws families of controls in fixed arrangements and compares each with its stored image. The
// tests call Scene, which passes the fixture's Check an empty paint function, so what shows is the
// panel colour and the child views added by the build callback. Check runs that callback before it
// shows the window, so states such as value, focus and enabling are already set when the picture
// is taken. Add and MarkRows are helpers for the build callbacks.
class ControlsGolden : public Golden {
protected:
    // The scene is the panel colour; the build adds the controls to it. A focused control
    // shows its focus only in the active window, so the window is made active.
    void Scene(const std::string& name, const std::function<void(BWindow*, BView*)>& build)
    {
        // The lambda captures by reference, which holds because Check calls it before returning
        // and does not keep it.
        Check(
            name, [](BView*) {},
            [&](BWindow* window, BView* scene) {
                // Replaces the white that SceneView sets in its constructor.
                scene->SetViewColor(ControlLook::PANEL);
                build(window, scene);
                server.Activate(window->ServerId());
            });
    }
};

// Returns the view with its own type, so that a caller can go on with calls of the concrete class,
// such as MakeDefault on a button. The view is in the tree by then, which MakeFocus needs, as
// focus belongs to a window.
template <typename T>
T* Add(BView* parent, T* view)
{
    parent->AddChild(view);
    return view;
}

// Rows: off, on, focused (the check box off, the radio button on), disabled, disabled on.
// Only one view has the focus, so each scene focuses one column.
void MarkRows(BView* scene, bool focusRadio)
{
    // The three arrays are read by the same row index, so a new row needs an entry in each of them
    // and a higher loop limit.
    const char* names[] = { "Off", "On", "Focused", "Disabled", "Disabled on" };
    const int32 checkValues[] = { 0, 1, 0, 0, 1 };
    const int32 radioValues[] = { 0, 1, 1, 0, 1 };
    for (int32 i = 0; i < 5; i++) {
        // Rows are 28 apart and 20 high: the last, i = 4, runs from 120 to 140 and stays inside
        // the scene's height of 160.
        float y = 8 + 28 * (float)i;
        auto* check = Add(scene, new BCheckBox(BRect(8, y, 112, y + 20), names[i], names[i], nullptr));
        // Each radio button sits in a parent of its own, so that several can be on at once.
        auto* holder = Add(scene, new BView(BRect(122, y, 232, y + 20), "holder", B_FOLLOW_NONE, B_WILL_DRAW));
        holder->SetViewColor(ControlLook::PANEL);
        auto* radio = Add(holder, new BRadioButton(holder->Bounds(), names[i], names[i], nullptr));
        check->SetValue(checkValues[i]);
        radio->SetValue(radioValues[i]);
        check->SetEnabled(i < 3);
        radio->SetEnabled(i < 3);
        // The casts give both branches one type; pointers to two sibling classes would not compile
        // in the conditional. Row 2 is the "Focused" row.
        if (i == 2)
            (focusRadio ? (BControl*)radio : (BControl*)check)->MakeFocus(true);
    }
}

} // namespace

TEST_F(ControlsGolden, Buttons)
{
    Scene("controls_buttons", [](BWindow* window, BView* scene) {
        Add(scene, new BButton(BRect(10, 10, 110, 38), "normal", "Normal", nullptr));
        Add(scene, new BButton(BRect(10, 50, 110, 78), "focused", "Focused", nullptr))->MakeFocus(true);
        Add(scene, new BButton(BRect(10, 90, 110, 118), "disabled", "Disabled", nullptr))->SetEnabled(false);
        Add(scene, new BButton(BRect(10, 128, 110, 150), "long", "A label too long to fit", nullptr));
        Add(scene, new BButton(BRect(126, 10, 226, 38), "pressed", "Pressed", nullptr))->SetValue(B_CONTROL_ON);
        Add(scene, new BButton(BRect(126, 50, 226, 84), "default", "Default", nullptr))->MakeDefault(true);
        // With no label, the preferred size replaces the given frame, so this image also pins the
        // size an empty button asks for.
        auto* small = Add(scene, new BButton(BRect(126, 96, 226, 130), "small", nullptr, nullptr));
        small->ResizeToPreferred();
    });
    // The default button with the focus, and disabled.
    Scene("controls_buttons_default", [](BWindow* window, BView* scene) {
        // A scene of its own, because a window has one focus and the first scene gives it to a
        // button that is not the default.
        auto* focused = Add(scene, new BButton(BRect(10, 10, 110, 44), "focused", "Focused", nullptr));
        focused->MakeDefault(true);
        focused->MakeFocus(true);
    });
    Scene("controls_buttons_default_disabled", [](BWindow* window, BView* scene) {
        auto* disabled = Add(scene, new BButton(BRect(10, 10, 110, 44), "disabled", "Disabled", nullptr));
        disabled->MakeDefault(true);
        disabled->SetEnabled(false);
    });
}

TEST_F(ControlsGolden, CheckBoxesAndRadioButtons)
{
    Scene("controls_marks_check_focused", [](BWindow*, BView* scene) { MarkRows(scene, false); });
    Scene("controls_marks_radio_focused", [](BWindow*, BView* scene) { MarkRows(scene, true); });
}

TEST_F(ControlsGolden, Sliders)
{
    Scene("controls_sliders", [](BWindow* window, BView* scene) {
        // Keeps the height the slider prefers but forces the width to 224, so each slider spans x
        // 8 to 232. The preferred height is taken at this moment; labels or hash marks set
        // afterwards would not count towards it.
        auto place = [scene](BSlider* slider, float top) {
            Add(scene, slider);
            slider->ResizeToPreferred();
            slider->ResizeTo(224, slider->Frame().Height());
            slider->MoveTo(8, top);
            return slider;
        };
        // Labels and marks are set before place is called, so that the height allows for them.
        // Eleven marks over 0 to 100 fall on every tenth value, and 30 puts the thumb on the
        // fourth.
        auto* plain = new BSlider(BRect(0, 0, 10, 10), "plain", "Label", nullptr, 0, 100);
        plain->SetLimitLabels("Slow", "Fast");
        plain->SetHashMarks(B_HASH_MARKS_BOTTOM);
        plain->SetHashMarkCount(11);
        plain->SetValue(30);
        place(plain, 2);
        auto* focused = place(new BSlider(BRect(0, 0, 10, 10), "focused", nullptr, nullptr, 0, 10), 64);
        // The top of the range 0 to 10, so the thumb is drawn at its far end; the disabled slider
        // below stands at the middle.
        focused->SetValue(10);
        focused->MakeFocus(true);
        auto* disabled = place(new BSlider(BRect(0, 0, 10, 10), "disabled", nullptr, nullptr, 0, 10), 86);
        disabled->SetValue(5);
        disabled->SetEnabled(false);
        // No value is set, so the thumb stays where the constructor leaves it in a range that
        // starts below zero. The three marks fall on -5, 0 and 5.
        auto* triangle = new BSlider(BRect(0, 0, 10, 10), "triangle", nullptr, nullptr, -5, 5, B_TRIANGLE_THUMB);
        triangle->SetHashMarks(B_HASH_MARKS_BOTH);
        triangle->SetHashMarkCount(3);
        triangle->UseFillColor(false);
        triangle->SetLimitLabels("-5", "5");
        place(triangle, 108);
    });
}

TEST_F(ControlsGolden, ColorControls)
{
    Scene("controls_colors", [](BWindow* window, BView* scene) {
        // A colour control takes a corner point and a cell size instead of a frame, and works out
        // its own size. The three are placed 50 apart, so a control that grew taller could run
        // into the next.
        auto* normal = Add(scene, new BColorControl(BPoint(8, 6), B_CELLS_32x8, 5, "normal"));
        normal->SetValue(make_color(255, 128, 0));
        auto* focused = Add(scene, new BColorControl(BPoint(8, 56), B_CELLS_32x8, 5, "focused"));
        focused->SetValue(make_color(40, 200, 90));
        focused->MakeFocus(true);
        auto* disabled = Add(scene, new BColorControl(BPoint(8, 106), B_CELLS_32x8, 5, "disabled"));
        disabled->SetValue(make_color(20, 60, 220));
        disabled->SetEnabled(false);
    });
}

TEST_F(ControlsGolden, BoxesAndStringViews)
{
    Scene("controls_boxes", [](BWindow* window, BView* scene) {
        auto* fancy = Add(scene, new BBox(BRect(8, 4, 116, 76), "fancy"));
        fancy->SetLabel("Fancy Box");
        // Frames of the box's children count from the box's own corner: left 6, top 20 lands at
        // 14, 24 in the scene. The three strings have equal widths, so that only the alignment
        // moves the text.
        Add(fancy, new BStringView(BRect(6, 20, 100, 36), "left", "Left text"));
        auto* right = Add(fancy, new BStringView(BRect(6, 38, 100, 54), "right", "Right"));
        right->SetAlignment(B_ALIGN_RIGHT);
        auto* center = Add(fancy, new BStringView(BRect(6, 54, 100, 70), "center", "Centre"));
        center->SetAlignment(B_ALIGN_CENTER);
        Add(scene, new BBox(BRect(124, 4, 232, 76), "plain", B_FOLLOW_NONE, B_WILL_DRAW, B_PLAIN_BORDER))
            ->SetLabel("Plain");
        Add(scene, new BBox(BRect(8, 86, 116, 152), "unlabelled"));
        // Has a label although it has no border, while the box before it has a border and no
        // label.
        Add(scene, new BBox(BRect(124, 86, 232, 152), "none", B_FOLLOW_NONE, B_WILL_DRAW, B_NO_BORDER))
            ->SetLabel("No border");
    });
}

// A list in a scroll view with the focus, its second item selected and a disabled item;
// beside it one without the focus; under them a horizontal scroll bar.
TEST_F(ControlsGolden, ListsAndScrollBars)
{
    // The items are owned here, as a list view does not delete the items it holds. The vector
    // stands outside the Scene call so that it outlives both lists.
    std::vector<std::unique_ptr<BStringItem>> items;
    const char* names[] = { "Mercury", "Venus", "Earth", "Mars", "Moon", "Ceres", "Vesta", "Jupiter", "Saturn",
        "Uranus", "Neptune", "Triton", "Pluto", "Eris" };
    // Indices 4 and 11, "Moon" and "Triton", get outline level 1 and the others level 0, so each
    // list shows one indented item.
    for (int32 i = 0; i < 14; i++)
        items.push_back(std::make_unique<BStringItem>(names[i], i % 7 == 4 ? 1 : 0));
    items[3]->SetEnabled(false);
    Scene("controls_lists", [&](BWindow* window, BView* scene) {
        BListView* lists[2];
        for (int32 i = 0; i < 2; i++) {
            float left = 8 + 116 * (float)i;
            lists[i] = new BListView(BRect(left, 8, left + 92, 115), "list");
            // The first list takes items 0 to 6 and the second 7 to 13; no item is in both. Index
            // 1 is then "Venus" in the first and "Saturn" in the second.
            for (int32 k = 0; k < 7; k++)
                lists[i]->AddItem(items[(size_t)(7 * i + k)].get());
            Add(scene, new BScrollView("scroll", lists[i], B_FOLLOW_NONE, 0, false, true));
            lists[i]->Select(1);
        }
        lists[0]->MakeFocus(true);
        lists[1]->ScrollBy(0, 20);
        // Value 100 in the range 0 to 300 puts the thumb a third of the way along its travel, and
        // the proportion makes it 0.4 of the track, so both its place and its length are compared.
        auto* bar = Add(scene, new BScrollBar(BRect(8, 134, 231, 147), "bar", nullptr, 0, 300, B_HORIZONTAL));
        bar->SetProportion(0.4f);
        bar->SetValue(100);
    });
}
