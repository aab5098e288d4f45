#pragma once

// The integrator's correction cutoff: a slider over thirteen decades, a quarter decade a
// step, from 1e-17 at the left to 1e-4 at the right, and the exact value in a text field
// under it. Both edit the focus epoch's cutoff through the factory.

#include "Interface Widgets/MySlider.h"
#include "Interface Widgets/SliderRowsBox.h"

#include <memory>

class CutoffSliderControl;
class MyLabelView;

class CutoffBox : public SliderRowsBox {
public:
    explicit CutoffBox(std::unique_ptr<CommandFactory<double>> factory);

    void AllAttached() override;

    static long ValueFromCutoff(double cutoff);
    static double CutoffFromValue(long position);

    bool CommitChanges();
    void Redisplay();
    void SetEnabled(bool enabled);
    // Moves the thumb there, which sets the model without an undo step.
    void SetCutoff(double cutoff);
    double Cutoff() const;
    long ImpliedSigFigs() const;
    MySlider<double>* Slider() const { return slider; }
    CutoffSliderControl* TextControl() const { return textControl; }

private:
    MySlider<double>* slider;
    CutoffSliderControl* textControl;
    MyLabelView* endLabel;
};
