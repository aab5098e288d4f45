#pragma once

// A one-line field that takes the focus when clicked and shows what is typed into it; B_COPY
// puts the whole text on the clipboard, so that a test can read back what arrived.

#include "platform/interface/View.h"

#include <string>

class EchoView : public BView {
public:
    explicit EchoView(BRect frame);
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void MakeFocus(bool focus = true) override;
    void MessageReceived(BMessage* message) override;

private:
    std::string text;
};
