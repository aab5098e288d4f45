#pragma once

// A framed box showing a read-only text, word-wrapped to a width given in characters of a
// sample character, and as tall as the wrapped text.

#include "platform/interface/controls/Box.h"

class BTextView;

class TextViewBox : public BBox {
public:
    static constexpr long MAX_WIDTH_IN_CHARS = 1023;

    TextViewBox(const char* text, long widthInChars, char sampleChar);

    // The size the box arranged itself to; the plain box's until it has.
    void GetPreferredSize(float* width, float* height) override;
    // Rewraps the text to the new box width and takes the wrapped text's height; the
    // preferred size stays that of the arrangement.
    void ChangeWidth(float width);

    BTextView* TextView() const { return textView; }

private:
    void Arrange();
    // Wraps the text to the width and returns its height.
    float WrapTo(float width);

    BTextView* textView;
    float preferredWidth;
    float preferredHeight;
    long widthInChars;
    char sampleChar;
};
