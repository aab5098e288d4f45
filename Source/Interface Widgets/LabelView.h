#pragma once

// The label that hands a click on to a text field, under the name the windows that are
// not boxes use for it.

#include "Interface Widgets/MyLabelView.h"

class LabelView : public MyLabelView {
public:
    using MyLabelView::MyLabelView;
};
