/*
 * Combines a colour control with an on/off check box above it in a labelled frame. Each control
 * gets its own factory for its edits, while the colour and state passed to the constructor are
 * just the first values shown. Arrange runs last in the constructor, since it measures the
 * finished controls and the label.
 */
#include "Interface Widgets/ColorOnOffBox.h"

#include "Interface Widgets/MyCheckBox.h"
#include "Interface Widgets/MyColorControl.h"
#include "app/AppConstants.h"
#include "model/NumberText.h"
#include "platform/interface/Font.h"

#include <algorithm>

ColorOnOffBox::ColorOnOffBox(const char* label, const char* checkLabel,
    std::unique_ptr<CommandFactory<rgb_color>> colorFactory, std::unique_ptr<CommandFactory<bool>> onFactory,
    rgb_color color, bool on)
    : ArrangedBox(dummy_rect, label, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW, B_FANCY_BORDER)
{
    SetLabel(label);
    // Colour cells follow the plain font's size: 12 points give cells of 8.
    float cellSize = (float)round_to_unit(2.0 / 3.0 * be_plain_font->Size());
    colorControl = new MyColorControl(B_CELLS_32x8, cellSize, "Trail/Disc Color", std::move(colorFactory), nullptr);
    // The control's own setter would write the placeholder into the model.
    colorControl->BColorControl::SetValue(pack_color(color));
    checkBox = new MyCheckBox(dummy_rect, "Trail/Disc On/Off", checkLabel, nullptr, std::move(onFactory));
    checkBox->SetValue(on ? B_CONTROL_ON : B_CONTROL_OFF);
    AddChild(checkBox);
    AddChild(colorControl);
    Arrange();
}

void ColorOnOffBox::Arrange()
{
    // Unlike the other framed boxes, no space is left under the label.
    float top = BOX_BORDER_HEIGHT;
    // Stays 0 without a label, so the controls alone then decide the width.
    float labelNeed = 0;
    if (Label()) {
        font_height fh;
        GetFontHeight(&fh);
        top = (float)round_to_unit(fh.ascent + fh.descent + fh.leading + 0.5);
        labelNeed = StringWidth(Label()) + BOX_LABEL_SLACK;
    }
    float colorWidth, colorHeight, checkWidth, checkHeight;
    colorControl->GetPreferredSize(&colorWidth, &colorHeight);
    // Both controls take their preferred sizes before the box is measured around them.
    colorControl->ResizeTo(colorWidth, colorHeight);
    checkBox->GetPreferredSize(&checkWidth, &checkHeight);
    checkBox->ResizeTo(checkWidth, checkHeight);
    // The widest of colour control, check box and label decides the inner width.
    float width = std::max({ colorWidth, checkWidth, labelNeed }) + 2 * BOX_BORDER_WIDTH;
    float height = top + colorHeight + checkHeight + 1 + BOX_BORDER_HEIGHT;
    SetPreferredSize(width, height);
    // The check box is set against the right border and the colour control against the left, one
    // pixel below it; that pixel is the 1 in the height.
    checkBox->MoveTo(width - checkWidth - BOX_BORDER_WIDTH, top);
    colorControl->MoveTo(BOX_BORDER_WIDTH, top + checkHeight + 1);
    ResizeTo(width, height);
}

void ColorOnOffBox::Redisplay()
{
    // Both controls are refreshed, since colour and switch are separate settings.
    colorControl->Redisplay();
    checkBox->Redisplay();
}
