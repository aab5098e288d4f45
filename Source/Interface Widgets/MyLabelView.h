#pragma once

// A label for a text field: a click on it puts the focus in the field with all its text
// selected. The label itself never takes the keyboard focus.

#include "platform/interface/controls/StringView.h"

class BTextView;

class MyLabelView : public BStringView {
public:
    // Made off screen and sized to its text; the target may be null.
    MyLabelView(const char* name, const char* text, BTextView* target = nullptr);

    void GetPreferredSize(float* width, float* height) override;
    void MouseDown(BPoint where) override;
    void MakeFocus(bool focus = true) override;

    BTextView* Target() const { return target; }
    void SetTarget(BTextView* newTarget) { target = newTarget; }

private:
    BTextView* target;
};
