#pragma once

// The axis a projection looks along: three radio buttons, X, Y and Z, spread across the
// box whatever its width.

#include "Interface Widgets/ArrangedBox.h"

class BRadioButton;

class AxisBox : public ArrangedBox {
public:
    AxisBox();

    void FrameResized(float newWidth, float newHeight) override;

    BRadioButton* X() const { return x; }
    BRadioButton* Y() const { return y; }
    BRadioButton* Z() const { return z; }

private:
    void Arrange();
    // The first at the left border, the last at the right, the middle one centred between.
    void SpreadButtons(float width);

    BRadioButton* x;
    BRadioButton* y;
    BRadioButton* z;
};
