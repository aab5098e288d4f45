/*
 * Breaks the text into lines and converts between byte offsets, line numbers and points. LayOut
 * fills the shared lines array one paragraph at a time, and the other methods read it, so it has
 * to run again after the text, font or rectangle changes and before they are called. An offset
 * finds its line by a search of the line starts, a point by division by the uniform line height;
 * measuring with the font then finds the place within the line.
 */
#include "platform/interface/text/TextView.h"

#include "platform/interface/TextLayout.h"
#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsBlank(char byte)
{
    return byte == ' ' || byte == '\t';
}

} // namespace

float BTextView::LineSpacing() const
{
    return ControlLook::LineHeight(this);
}

// Leaves at least one line even for empty text, which the clamps to CountLines() - 1 rely on. A
// final line feed adds an empty last line: "a\n" gives lines starting at 0 and 2.
void BTextView::LayOut()
{
    lines.clear();
    float top = textRect.top;
    int32 start = 0;
    while (true) {
        size_t feed = text.find('\n', (size_t)start);
        int32 end = feed == std::string::npos ? TextLength() : (int32)feed;
        LayOutParagraph(start, end, top);
        if (feed == std::string::npos)
            break;
        start = end + 1;
    }
}

// Breaks one paragraph (the text between line feeds) into lines that fit the text
// rectangle: after the blanks that follow a word, or within a word too long for a line.
// Every line holds at least one character, however narrow the rectangle.
void BTextView::LayOutParagraph(int32 start, int32 end, float& top)
{
    BFont font;
    GetFont(&font);
    float spacing = LineSpacing();
    if (start == end) {
        lines.push_back({ start, top, 0 });
        top += spacing;
        return;
    }
    TextLayout layout(font, text.c_str() + start, end - start);
    float available = textRect.Width();
    int32 length = end - start;
    int32 at = 0;
    while (at < length) {
        float left = layout.OffsetOf(at);
        int32 fits = length;
        if (wordWrap) {
            fits = std::clamp(layout.IndexAt(left + available), at, length);
            // Step back by whole characters while the measured text is wider than the line; the
            // 0.01 absorbs float rounding.
            while (fits > at && layout.OffsetOf(fits) - left > available + 0.01f)
                fits = utf8::Previous(text, start + fits) - start;
        }
        int32 breakAt = fits;
        int32 visible = fits;
        if (fits < length) {
            if (IsBlank(text[(size_t)(start + fits)])) {
                while (breakAt < length && IsBlank(text[(size_t)(start + breakAt)]))
                    breakAt++;
            } else {
                // Search back for the start of the word that does not fit. With "hello world" and
                // room for 8 characters, fits is 8 and blank stops at 6, so the next line starts
                // at "world" and the visible part is later trimmed to 5.
                int32 blank = fits;
                while (blank > at && !IsBlank(text[(size_t)(start + blank - 1)]))
                    blank--;
                // With no blank to break at, the word is split at fits. Taking at least the next
                // character keeps at moving forward; otherwise a very narrow rectangle would loop
                // forever.
                breakAt = blank > at ? blank : std::max(fits, utf8::Next(text, start + at) - start);
                visible = breakAt;
                // Blanks after a word broken inside belong to its end, not to a line of their own.
                while (breakAt < length && IsBlank(text[(size_t)(start + breakAt)]))
                    breakAt++;
            }
            // Blanks at a wrap do not count towards the line's width, so they cannot shift
            // right-aligned or centered text.
            while (visible > at && IsBlank(text[(size_t)(start + visible - 1)]))
                visible--;
        }
        lines.push_back({ start + at, top, layout.OffsetOf(visible) - left });
        top += spacing;
        at = breakAt;
    }
}

// The end includes the line feed or the blanks at the wrap, since it is simply where the next line
// starts.
int32 BTextView::LineEnd(int32 index) const
{
    return index + 1 < CountLines() ? lines[(size_t)index + 1].start : TextLength();
}

// Where the line's visible text ends: before its line feed, and before the blanks at
// which word wrap broke it.
int32 BTextView::VisibleLineEnd(int32 index) const
{
    int32 start = lines[(size_t)index].start, end = LineEnd(index);
    if (end > start && text[(size_t)end - 1] == '\n')
        return end - 1;
    // The last line was not wrapped, so its trailing blanks stay visible.
    if (index + 1 < CountLines())
        while (end > start && IsBlank(text[(size_t)end - 1]))
            end--;
    return end;
}

// A line as wide as the rectangle or wider starts at the left edge under every alignment.
// Otherwise, with 63 pixels free, right alignment moves it by 63 and centering by 31.
float BTextView::LineLeft(int32 index) const
{
    float free = textRect.Width() - lines[(size_t)index].width;
    if (free <= 0 || textAlignment == B_ALIGN_LEFT)
        return textRect.left;
    return textRect.left + (textAlignment == B_ALIGN_RIGHT ? free : std::floor(free / 2));
}

float BTextView::LineOffsetOf(int32 index, int32 offset) const
{
    int32 start = lines[(size_t)index].start;
    int32 end = VisibleLineEnd(index);
    if (offset <= start)
        return 0;
    BFont font;
    GetFont(&font);
    // Offsets among the hidden blanks or on the line feed are measured at the visible end.
    return font.OffsetOf(text.c_str() + start, end - start, std::min(offset, end) - start);
}

int32 BTextView::LineAt(int32 offset) const
{
    auto after = std::upper_bound(
        lines.begin(), lines.end(), offset, [](int32 at, const Line& line) { return at < line.start; });
    return std::max(0, (int32)(after - lines.begin()) - 1);
}

int32 BTextView::LineAt(BPoint point) const
{
    int32 line = (int32)std::floor((point.y - textRect.top) / LineSpacing());
    // Points above the text give the first line and points below it the last.
    return std::clamp(line, 0, CountLines() - 1);
}

BPoint BTextView::PointAt(int32 offset, float* height) const
{
    offset = utf8::CharStart(text, offset);
    int32 line = LineAt(offset);
    if (height)
        *height = LineSpacing();
    return BPoint(std::round(LineLeft(line) + LineOffsetOf(line, offset)), lines[(size_t)line].top);
}

int32 BTextView::OffsetAt(BPoint point) const
{
    int32 line = LineAt(point);
    int32 start = lines[(size_t)line].start;
    int32 end = VisibleLineEnd(line);
    BFont font;
    GetFont(&font);
    int32 index = font.IndexAt(text.c_str() + start, end - start, point.x - LineLeft(line));
    return utf8::CharStart(text, std::min(end, start + index));
}

int32 BTextView::OffsetAt(int32 line) const
{
    // An index past the last line gives the text length, so the offset of line n + 1 also serves
    // as the end of line n.
    if (line < 0)
        return 0;
    return line < CountLines() ? lines[(size_t)line].start : TextLength();
}

void BTextView::GoToLine(int32 index)
{
    int32 offset = OffsetAt(std::clamp(index, 0, CountLines() - 1));
    goalX = -1;
    SetSelection(offset, offset);
    ScrollToOffset(offset);
}

float BTextView::LineWidth(int32 lineNumber) const
{
    return lineNumber >= 0 && lineNumber < CountLines() ? lines[(size_t)lineNumber].width : 0;
}

float BTextView::LineHeight(int32 lineNumber) const
{
    return LineSpacing();
}

float BTextView::TextHeight(int32 startLine, int32 endLine) const
{
    startLine = std::clamp(startLine, 0, CountLines() - 1);
    endLine = std::clamp(endLine, startLine, CountLines() - 1);
    return (float)(endLine - startLine + 1) * LineSpacing();
}

void BTextView::ScrollToOffset(int32 offset)
{
    float height = 0;
    BPoint at = PointAt(offset, &height);
    BRect visible = Bounds();
    float dx = 0, dy = 0;
    if (at.x < visible.left)
        dx = at.x - visible.left;
    else if (at.x > visible.right - 1)
        dx = at.x - (visible.right - 1);
    // Scroll only as far as needed. BRect edges are inclusive, hence the + 1: with bottom 99, a
    // line at 95 of height 15 ends at 110 and scrolls by 10.
    if (at.y < visible.top)
        dy = at.y - visible.top;
    else if (at.y + height > visible.bottom + 1)
        dy = at.y + height - (visible.bottom + 1);
    if (dx != 0 || dy != 0)
        ScrollBy(dx, dy);
}

void BTextView::ScrollToSelection()
{
    ScrollToOffset(caret);
}

void BTextView::FrameResized(float newWidth, float newHeight)
{
    Changed();
}
