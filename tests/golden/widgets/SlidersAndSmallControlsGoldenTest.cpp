// Golden images of the sliders and the small controls: the cutoff box and a logarithmic
// box with their thumbs at both ends, the colour control, and the boxes of the global and
// axis controls with a text box and a wrapped text, with the program's own labels.

#include "WidgetsGolden.h"

#include "Interface Widgets/AxisBox.h"
#include "Interface Widgets/COMBox.h"
#include "Interface Widgets/CutoffBox.h"
#include "Interface Widgets/CutoffSliderControl.h"
#include "Interface Widgets/IntSliderTextControl.h"
#include "Interface Widgets/LogIntBox.h"
#include "Interface Widgets/MyColorControl.h"
#include "Interface Widgets/TextBox.h"
#include "Interface Widgets/TextViewBox.h"
#include "platform/app/Message.h"
#include "unit/widgets_controls/FourDecades.h"

using namespace golden;

namespace {

TEST_F(WidgetsGolden, CutoffBoxAtBothEnds)
{
    Scene("cutoff_box_ends", [](BView* scene) {
        for (double cutoff : { 1e-17, 1e-4 }) {
            auto* box = Place(scene, new CutoffBox(nullptr), 10, cutoff < 1e-10 ? 10 : 150);
            box->SetCutoff(cutoff);
            box->TextControl()->SetNumber(cutoff);
        }
    });
}

TEST_F(WidgetsGolden, LogIntBoxAtBothEnds)
{
    Scene("log_int_box_ends", [](BView* scene) {
        for (long value : { 1L, 10000L }) {
            auto* box = Place(scene,
                new LogIntBox("Segment", "Short", "Long", "1", "10000", "Segment length", "steps", nullptr,
                    FourDecadePosition, FourDecadeValue),
                10, value == 1 ? 10 : 150);
            box->SetNumSteps(4);
            box->Slider()->SetValue((int32)FourDecadePosition(value));
            box->TextControl()->SetValue((int32)value);
        }
    });
}

TEST_F(WidgetsGolden, ColorControl)
{
    Scene("color_control", [](BView* scene) {
        auto* control = Place(scene, new MyColorControl(B_CELLS_32x8, 8, "colour", nullptr, nullptr), 10, 10);
        control->SetValue(rgb_color { 200, 120, 40, 0 });
    });
}

TEST_F(WidgetsGolden, SmallControlBoxes)
{
    Scene("small_control_boxes", [](BView* scene) {
        auto* com = Place(scene, new COMBox(nullptr), 10, 10);
        com->SetCOMOnGo(true);
        Place(scene, new AxisBox(), 10, 80);
        auto* text = Place(scene, new TextBox("name", "Body Name", "Name:", 'name', nullptr), 10, 150);
        text->SetText("Jupiter");
        Place(scene,
            new TextViewBox(
                "The two bodies touched and became one; the simulation goes on with the merged body.", 24, 'n'),
            10, 210);
    });
}

} // namespace
