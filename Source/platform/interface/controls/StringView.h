#pragma once

// A line of text that the user cannot change, drawn in the view's high colour and font,
// vertically centred, at the left, right or centre.

#include "platform/interface/View.h"

#include <optional>
#include <string>

class BStringView : public BView {
public:
    BStringView(BRect frame, const char* name, const char* text, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW);

    // Takes the parent's view colour.
    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    // The text's width and a line of the font.
    void GetPreferredSize(float* width, float* height) override;

    // Null for no text. Redraws.
    void SetText(const char* text);
    const char* Text() const { return text ? text->c_str() : nullptr; }
    void SetAlignment(alignment flag);
    alignment Alignment() const { return align; }

private:
    std::optional<std::string> text;
    alignment align = B_ALIGN_LEFT;
};
