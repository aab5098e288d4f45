/*
 * Stacks two colour-and-switch groups, the trail's above the disc's, in a borderless box sized to
 * hold both. The constructor hands each group its pair of factories, and Redisplay is passed on to
 * both, so the box keeps no values of its own.
 */
#include "Interface Widgets/TrailDiscBox.h"

#include "Interface Widgets/BoxLabelNeeds.h"
#include "Interface Widgets/ColorOnOffBox.h"
#include "app/AppConstants.h"
#include "app/SimApp.h"

#include <algorithm>

namespace {

constexpr rgb_color PLACEHOLDER = { 0, 0, 0, 255 };

} // namespace

TrailDiscBox::TrailDiscBox(std::unique_ptr<CommandFactory<rgb_color>> trailColor,
    std::unique_ptr<CommandFactory<bool>> trailOn, std::unique_ptr<CommandFactory<rgb_color>> discColor,
    std::unique_ptr<CommandFactory<bool>> discOn)
    : ArrangedBox(dummy_rect, "Trail Disc Box", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW, B_NO_BORDER)
{
    trailBox = new ColorOnOffBox(
        interface_label(2201), interface_label(2202), std::move(trailColor), std::move(trailOn), PLACEHOLDER, true);
    discBox = new ColorOnOffBox(
        interface_label(2203), interface_label(2204), std::move(discColor), std::move(discOn), PLACEHOLDER, true);
    AddChild(trailBox);
    AddChild(discBox);
    Arrange();
}

void TrailDiscBox::Arrange()
{
    BoxLabelNeeds label = box_label_needs(this);
    float trailWidth, trailHeight, discWidth, discHeight;
    trailBox->GetPreferredSize(&trailWidth, &trailHeight);
    trailBox->ResizeTo(trailWidth, trailHeight);
    discBox->GetPreferredSize(&discWidth, &discHeight);
    discBox->ResizeTo(discWidth, discHeight);
    // Neither group is stretched to match the other: with 140 and 160 the box is 160 plus borders,
    // and the narrower group keeps its 140.
    float width = 2 * BOX_BORDER_WIDTH + std::max({ label.width, trailWidth, discWidth });
    float height = label.topMargin + trailHeight + discHeight + VERT_SPACE + BOX_BORDER_HEIGHT;
    SetPreferredSize(width, height);
    trailBox->MoveTo(BOX_BORDER_WIDTH, label.topMargin);
    // The gap is counted once in the height too, so the disc's group ends BOX_BORDER_HEIGHT above
    // the bottom.
    discBox->MoveTo(BOX_BORDER_WIDTH, label.topMargin + trailHeight + VERT_SPACE);
    ResizeTo(width, height);
}

void TrailDiscBox::Redisplay()
{
    trailBox->Redisplay();
    discBox->Redisplay();
}
