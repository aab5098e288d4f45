#pragma once

// A framed box showing a read-only text, word-wrapped to a width given in characters of a
// sample character, and as tall as the wrapped text.

#include "Interface Widgets/ArrangedBox.h"

class BTextView;

class TextViewBox : public ArrangedBox {
public:
    static constexpr long MAX_WIDTH_IN_CHARS = 1023;

    TextViewBox(const char* text, long widthInChars, char sampleChar);

    // Rewraps the text to the new box width and takes the wrapped text's height; the
    // preferred size stays that of the arrangement.
    void ChangeWidth(float width);

    BTextView* TextView() const { return textView; }

private:
    void Arrange();
    // Wraps the text to the width and returns its height.
    float WrapTo(float width);

    BTextView* textView;
    long widthInChars;
    char sampleChar;
};
