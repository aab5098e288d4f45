#pragma once

// A framed box that works out its own layout once, when it is made, and from then on
// answers that size as its preferred one; until it has, the plain box's.

#include "app/AppConstants.h"
#include "platform/interface/controls/Box.h"

class ArrangedBox : public BBox {
public:
    using BBox::BBox;

    void GetPreferredSize(float* width, float* height) override;

protected:
    void SetPreferredSize(float width, float height);
    float PreferredWidth() const { return preferredWidth; }
    float PreferredHeight() const { return preferredHeight; }

private:
    float preferredWidth = INIT_PREF_W_H;
    float preferredHeight = INIT_PREF_W_H;
};
