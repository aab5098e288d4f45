/*
 * Lays out three radio buttons in one row and spreads them again whenever the box's width changes.
 * Arrange sets the preferred size and first positions, and FrameResized hands later widths to
 * SpreadButtons.
 */
#include "Interface Widgets/AxisBox.h"

#include "Interface Widgets/BoxLabelNeeds.h"
#include "app/SimApp.h"
#include "model/NumberText.h"
#include "platform/interface/controls/RadioButton.h"

#include <algorithm>

namespace {

BRadioButton* MakeButton(const char* name, long labelID)
{
    auto* button = new BRadioButton(dummy_rect, name, interface_label(labelID), nullptr);
    button->ResizeToPreferred();
    return button;
}

} // namespace

AxisBox::AxisBox()
    : ArrangedBox(dummy_rect, nullptr)
    , x(MakeButton("x", 2701))
    , y(MakeButton("y", 2702))
    , z(MakeButton("z", 2703))
{
    SetLabel(interface_label(2700));
    AddChild(x);
    AddChild(y);
    AddChild(z);
    Arrange();
}

void AxisBox::Arrange()
{
    BoxLabelNeeds label = box_label_needs(this);
    float widest = std::max({ x->Frame().Width(), y->Frame().Width(), z->Frame().Width() });
    // Four times the widest button leaves room for three buttons and two gaps of half a button.
    // With a widest of 20 they start at 0, 30 and 60 past the border and end by 80; a longer label
    // widens the box further.
    SetPreferredSize(std::max(4 * widest, label.width) + 2 * BOX_BORDER_WIDTH,
        label.topMargin + x->Frame().Height() + VERT_SPACE + BOX_BORDER_HEIGHT);
    // Sized first: the resize spreads the buttons by their own widths.
    ResizeToPreferred();
    x->MoveTo(BOX_BORDER_WIDTH, label.topMargin);
    y->MoveTo(BOX_BORDER_WIDTH + (float)round_to_unit(1.5 * widest), label.topMargin);
    z->MoveTo(BOX_BORDER_WIDTH + 3 * widest, label.topMargin);
}

void AxisBox::FrameResized(float newWidth, float newHeight)
{
    ArrangedBox::FrameResized(newWidth, newHeight);
    SpreadButtons(newWidth);
}

void AxisBox::SpreadButtons(float width)
{
    float top = x->Frame().top;
    x->MoveTo(BOX_BORDER_WIDTH, top);
    z->MoveTo(width - BOX_BORDER_WIDTH - z->Frame().Width(), top);
    // The outer buttons must be placed first, because the middle one is centred in the room
    // between their facing edges.
    float room = z->Frame().left - x->Frame().right;
    y->MoveTo((float)round_to_unit(x->Frame().right + (room - y->Frame().Width()) / 2), top);
}
