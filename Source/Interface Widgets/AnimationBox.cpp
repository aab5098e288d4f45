/*
 * Stacks two sliders, one for trail length and one for update frequency, and supplies the
 * functions that turn their positions into values and back. Length runs linearly and frequency
 * logarithmically over the same range of positions. Each LogIntBox receives its factory and its
 * pair of conversions when made; commits, redisplays and enabling are passed on to both.
 */
#include "Interface Widgets/AnimationBox.h"

#include "Interface Widgets/LogIntBox.h"
#include "app/AppConstants.h"
#include "app/SimApp.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr long LONGEST_PIECE = 30;
constexpr long MOST_UPDATES = 100;
constexpr long TRAIL_STEPS = 10;
constexpr long FREQUENCY_STEPS = 8;
// ln(MOST_UPDATES) over the slider's positions.
const double LN_PER_POSITION = std::log((double)MOST_UPDATES) / LogIntBox::MAX_POSITION;

} // namespace

AnimationBox::AnimationBox(
    std::unique_ptr<CommandFactory<long>> segmentFactory, std::unique_ptr<CommandFactory<long>> updatesFactory)
    : ArrangedBox(dummy_rect, "Animation Box", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW, B_NO_BORDER)
{
    trailBox = new LogIntBox(interface_label(2401), interface_label(2310), interface_label(2311), interface_label(2402),
        interface_label(2403), interface_label(2404), interface_label(2405), std::move(segmentFactory), ValueFromLength,
        LengthFromValue);
    frequencyBox = new LogIntBox(interface_label(2406), interface_label(2311), interface_label(2310),
        interface_label(2408), interface_label(2407), interface_label(2409), interface_label(2410),
        std::move(updatesFactory), ValueFromUpdates, UpdatesFromValue);
    AddChild(trailBox);
    AddChild(frequencyBox);
    Arrange();
}

void AnimationBox::AllAttached()
{
    ArrangedBox::AllAttached();
    Arrange();
    // The follow modes are set after Arrange, which ends by resizing this box; set before, they
    // would make that resize stretch the sliders again.
    trailBox->SetResizingMode(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
    frequencyBox->SetResizingMode(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
    trailBox->SetNumSteps(TRAIL_STEPS);
    frequencyBox->SetNumSteps(FREQUENCY_STEPS);
}

void AnimationBox::Arrange()
{
    float trailWidth, trailHeight, frequencyWidth, frequencyHeight;
    trailBox->GetPreferredSize(&trailWidth, &trailHeight);
    frequencyBox->GetPreferredSize(&frequencyWidth, &frequencyHeight);
    // Both sliders get the width of the wider one, so their edges line up.
    float inside = std::max(trailWidth, frequencyWidth);
    float top = BOX_BORDER_HEIGHT;
    float width = inside + 2 * BOX_BORDER_WIDTH;
    float height = top + trailHeight + frequencyHeight + VERT_SPACE + BOX_BORDER_HEIGHT;
    SetPreferredSize(width, height);
    trailBox->MoveTo(BOX_BORDER_WIDTH, top);
    trailBox->ResizeTo(inside, trailHeight);
    frequencyBox->MoveTo(BOX_BORDER_WIDTH, top + trailHeight + VERT_SPACE);
    frequencyBox->ResizeTo(inside, frequencyHeight);
    ResizeTo(width, height);
}

long AnimationBox::ValueFromLength(long length)
{
    // Length 1 gives position 0 and length 30 gives MAX_POSITION. Multiplying before the integer
    // division keeps the fraction from being lost early.
    return (length - 1) * LogIntBox::MAX_POSITION / (LONGEST_PIECE - 1);
}

long AnimationBox::LengthFromValue(long position)
{
    return round_to_int((double)(LONGEST_PIECE - 1) * position / LogIntBox::MAX_POSITION) + 1;
}

long AnimationBox::ValueFromUpdates(long updates)
{
    // Equal ratios take equal distances: 1 update gives 0, 10 the middle and 100 MAX_POSITION. The
    // argument must be at least 1, since the logarithm of 0 has no finite value.
    return round_to_int(std::log((double)updates) / LN_PER_POSITION);
}

long AnimationBox::UpdatesFromValue(long position)
{
    return round_to_int(std::exp(position * LN_PER_POSITION));
}

bool AnimationBox::CommitChanges()
{
    // Both results are stored before they are combined; with the calls inside the ||, a change in
    // the first box would leave the second uncommitted.
    bool frequency = frequencyBox->CommitChanges();
    bool trail = trailBox->CommitChanges();
    return frequency || trail;
}

void AnimationBox::Redisplay()
{
    trailBox->Redisplay();
    frequencyBox->Redisplay();
}

void AnimationBox::SetEnabled(bool enabled)
{
    trailBox->SetEnabled(enabled);
    frequencyBox->SetEnabled(enabled);
}
