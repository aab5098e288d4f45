/*
 * Wraps a read-only text to a width and fits the box to the height that results. WrapTo measures
 * for both paths: Arrange derives the width from the sample character and also sets the preferred
 * size, while ChangeWidth starts from a given box width and only resizes.
 */
#include "Interface Widgets/TextViewBox.h"

#include "app/AppConstants.h"
#include "model/NumberText.h"
#include "platform/interface/text/TextView.h"

#include <algorithm>
#include <string>

namespace {

// Tall enough for the view to lay out its lines before it takes their height.
constexpr float MEASURING_HEIGHT = 100;

} // namespace

TextViewBox::TextViewBox(const char* text, long widthInChars, char sampleChar)
    : ArrangedBox(dummy_rect, nullptr, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP,
        B_FANCY_BORDER)
    , textView(new BTextView(dummy_rect, "Text View", dummy_rect, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW))
    , widthInChars(std::min(widthInChars, MAX_WIDTH_IN_CHARS))
    , sampleChar(sampleChar)
{
    textView->SetText(text);
    textView->SetWordWrap(true);
    textView->MakeEditable(false);
    textView->SetViewColor(ViewColor());
    AddChild(textView);
    Arrange();
}

float TextViewBox::WrapTo(float width)
{
    textView->ResizeTo(width, MEASURING_HEIGHT);
    textView->SetTextRect(textView->Bounds());
    // TextHeight takes the first and last line numbers, 0 to 2 for three lines; the lower bound
    // keeps the last from going below 0.
    float height = (float)round_to_unit(textView->TextHeight(0, std::max(textView->CountLines() - 1, 0)));
    textView->ResizeTo(width, height);
    return height;
}

void TextViewBox::Arrange()
{
    // A negative width gives an empty sample; widths above 1023 were cut in the constructor.
    std::string sample(widthInChars > 0 ? (size_t)widthInChars : 0, sampleChar);
    float textWidth = (float)round_to_unit(textView->StringWidth(sample.c_str()));
    float textHeight = WrapTo(textWidth);
    textView->MoveTo(BOX_BORDER_WIDTH, BOX_BORDER_HEIGHT);
    SetPreferredSize(2 * BOX_BORDER_WIDTH + textWidth, 2 * BOX_BORDER_HEIGHT + textHeight);
    ResizeToPreferred();
}

void TextViewBox::ChangeWidth(float width)
{
    // Takes off the two borders that Arrange adds around the text.
    float textHeight = WrapTo(width - 2 * BOX_BORDER_WIDTH);
    ResizeTo(width, 2 * BOX_BORDER_HEIGHT + textHeight);
}
