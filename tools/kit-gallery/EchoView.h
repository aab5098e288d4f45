#pragma once

// A one-line field that takes the focus when clicked and shows what is typed into it.

#include "platform/interface/View.h"

#include <string>

class EchoView : public BView {
public:
    explicit EchoView(BRect frame);
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void MakeFocus(bool focus = true) override;

private:
    std::string text;
};
