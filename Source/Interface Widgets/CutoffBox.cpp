/*
 * Couples a logarithmic slider with a text field for the same cutoff, each editing the model
 * through its own copy of the factory. The field holds the exact number, so Cutoff, CommitChanges
 * and ImpliedSigFigs ask it, while the slider knows only whole positions. ValueFromCutoff and
 * CutoffFromValue are the slider's mapping between the two.
 */
#include "Interface Widgets/CutoffBox.h"

#include "Interface Widgets/CutoffSliderControl.h"
#include "Interface Widgets/MyLabelView.h"
#include "app/SimApp.h"
#include "platform/interface/text/TextView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32 MAX_POSITION = 52;
constexpr long STEPS = 13;
constexpr double ZERO_POSITION = 68.0;
// Four positions to a decade: ln(10) / 4 and its inverse.
constexpr double POSITIONS_PER_LN = -1.7371779276145507;
constexpr double LN_PER_POSITION = -0.575646273248;
// Far beyond the ends, yet a long: what the slider clamps an absurd cutoff to.
constexpr double POSITION_BOUND = 1e9;

} // namespace

CutoffBox::CutoffBox(std::unique_ptr<CommandFactory<double>> factory)
    : SliderRowsBox(dummy_rect, "Cutoff Box")
{
    SetLabel(interface_label(2309));
    // Copied before the field's construction moves the factory away; without a factory both
    // controls get null.
    std::unique_ptr<CommandFactory<double>> sliderFactory = factory ? factory->Copy() : nullptr;
    slider
        = new MySlider<double>("Cutoff slider", "", interface_label(2310), interface_label(2311), interface_label(2312),
            interface_label(2314), 0, MAX_POSITION, std::move(sliderFactory), ValueFromCutoff, CutoffFromValue);
    textControl = new CutoffSliderControl("Cutoff", interface_label(2315), 1e-11, std::move(factory));
    endLabel = new MyLabelView("End", interface_label(2316));
    BFont font;
    textControl->GetFont(&font);
    endLabel->SetFont(&font);
    endLabel->ResizeToPreferred();
    AddChild(slider);
    AddChild(textControl);
    AddChild(endLabel);
    ArrangeRows(slider, textControl, endLabel, VERT_SPACE);
}

void CutoffBox::AllAttached()
{
    SliderRowsBox::AllAttached();
    BTextView* field = textControl->TextView();
    BRect rect = field->TextRect();
    rect.right -= 1;
    field->SetTextRect(rect);
    // 52 positions in 13 steps make four positions, one decade, to a step.
    slider->SetNumSteps(STEPS);
}

long CutoffBox::ValueFromCutoff(double cutoff)
{
    // For 1e-11 the logarithm is -25.33, which gives 68 - 44 = 24; CutoffFromValue(24) leads back
    // to 1e-11.
    double position = ZERO_POSITION - std::log(cutoff) * POSITIONS_PER_LN;
    // A negative cutoff has no logarithm and lands at 0; a cutoff of 0 gives minus infinity, which
    // the clamp makes -1e9 before lround.
    if (std::isnan(position))
        return 0;
    return std::lround(std::clamp(position, -POSITION_BOUND, POSITION_BOUND));
}

double CutoffBox::CutoffFromValue(long position)
{
    return std::exp((ZERO_POSITION - (double)position) * LN_PER_POSITION);
}

bool CutoffBox::CommitChanges()
{
    return textControl->CommitChanges();
}

void CutoffBox::Redisplay()
{
    textControl->Redisplay();
    slider->Redisplay();
}

void CutoffBox::SetEnabled(bool enabled)
{
    slider->SetEnabled(enabled);
    textControl->SetEnabled(enabled);
}

void CutoffBox::SetCutoff(double cutoff)
{
    // A cutoff beyond the scale stops at its end: 1e-3 would be position 56 and becomes 52.
    slider->SetValue((int32)std::clamp(ValueFromCutoff(cutoff), 0L, (long)MAX_POSITION));
}

double CutoffBox::Cutoff() const
{
    return textControl->Number();
}

long CutoffBox::ImpliedSigFigs() const
{
    return textControl->ImpliedSigFigs();
}
