#pragma once

// A panel that counts the clicks it gets and turns green once clicked.

#include "platform/interface/View.h"

class ClickView : public BView {
public:
    explicit ClickView(BRect frame);
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;

private:
    int32 clicks = 0;
};
