#pragma once

// A list item that shows one line of text, indented by its outline level.

#include "platform/interface/controls/ListItem.h"

#include <string>

class BStringItem : public BListItem {
public:
    explicit BStringItem(const char* text, uint32 outlineLevel = 0, bool expanded = true);

    void DrawItem(BView* owner, BRect itemRect, bool complete = false) override;
    // A line of the font high; as wide as the text with its margins.
    void Update(BView* owner, const BFont* font) override;

    virtual void SetText(const char* text);
    const char* Text() const { return text.c_str(); }

private:
    std::string text;
};
