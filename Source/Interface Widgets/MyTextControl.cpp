/*
 * Fits a text control to its contents and looks after the text view inside it. ResizeToPreferred
 * places label and field from their measured widths, and AdjustTextRect then sets the text
 * rectangle, as it does again whenever the control is attached or resized. SetText carries the
 * selection over to the new text in byte offsets and keeps it on whole UTF-8 characters.
 */
#include "Interface Widgets/MyTextControl.h"

#include "app/AppConstants.h"
#include "platform/interface/text/TextView.h"
#include "platform/interface/text/Utf8.h"

#include <cmath>
#include <string>

namespace {

// The kit's field keeps its border and margin around the text view, and its label this
// gap before the divider.
constexpr float FIELD_BORDER = 2;
constexpr float FIELD_MARGIN = 1;
constexpr float LABEL_GAP = 4;

constexpr rgb_color EDITABLE_WHITE = { 255, 255, 255, 255 };
constexpr rgb_color LIGHT_GREY = { 234, 234, 234, 255 };
constexpr rgb_color DARK_GREY = { 50, 50, 50, 255 };

// The selection after the text was replaced, as the user would expect it to stay.
void KeptSelection(int32 oldLength, int32 newLength, int32* start, int32* end)
{
    // Going from 5 bytes to 8, a full selection 0 to 5 becomes 0 to 8, and a caret at 5 moves to
    // 8. An empty old text fails this test and takes the next branch, so its caret goes to the new
    // end. A selection 2 to 4 cut to 3 bytes becomes 2 to 3.
    if (*start == 0 && *end == oldLength && oldLength > 0) {
        *end = newLength;
    } else if (*start == oldLength) {
        *start = *end = newLength;
    } else if (*end == 0) {
        *start = 0;
    } else {
        *start = std::min(*start, newLength);
        *end = std::min(*end, newLength);
    }
}

} // namespace

MyTextControl::MyTextControl(
    const char* name, const char* label, const char* initialText, BMessage* message, uint32 resizingMode, uint32 flags)
    : BTextControl(dummy_rect, name, label, initialText, message, resizingMode, flags)
{
    ResizeToPreferred();
}

void MyTextControl::AttachedToWindow()
{
    BTextControl::AttachedToWindow();
    AdjustTextRect();
}

void MyTextControl::FrameResized(float newWidth, float newHeight)
{
    BTextControl::FrameResized(newWidth, newHeight);
    AdjustTextRect();
}

void MyTextControl::ResizeToPreferred()
{
    BTextView* field = TextView();
    // The kit's own distance from divider to field, taken before anything moves, so that the new
    // layout keeps it.
    float offset = field->Frame().left - Divider();
    float labelWidth = Label() && *Label() ? std::ceil(StringWidth(Label())) + LABEL_GAP : 0;
    font_height height;
    field->GetFontHeight(&height);
    BRect fieldFrame(labelWidth + offset, field->Frame().top, 0, 0);
    // A label 41.2 wide gives 42 + 4 = 46; with an offset of 3 the field starts at 49, and a text
    // of 30 ends it at 49 + 30 + 4 = 83.
    fieldFrame.right = fieldFrame.left + std::ceil(field->StringWidth(field->Text())) + 2 * FIELD_BORDER;
    fieldFrame.bottom = fieldFrame.top + std::round(height.ascent + height.descent + height.leading + 1.5f);
    // The field follows the control's sides, so the control takes its size first. Its
    // border and margin below the field leave the control more than 5 pixels higher.
    ResizeTo(fieldFrame.right + FIELD_BORDER, fieldFrame.bottom + FIELD_BORDER + FIELD_MARGIN);
    SetDivider(labelWidth);
    // The field is placed after the divider is set, so that this position is the one that stays.
    field->MoveTo(fieldFrame.LeftTop());
    field->ResizeTo(fieldFrame.Width(), fieldFrame.Height());
    AdjustTextRect();
}

void MyTextControl::AdjustTextRect()
{
    BTextView* field = TextView();
    BRect rect = field->Bounds().InsetByCopy(FIELD_BORDER, FIELD_MARGIN);
    // In a field 100 wide the inset rectangle runs from 2 to 98. With "W" 10 wide, right alignment
    // makes it -18 to 97 and left alignment 2 to 108; centred text keeps the inset.
    if (field->Alignment() == B_ALIGN_RIGHT) {
        rect.left -= field->StringWidth("WW");
        rect.right -= 1;
    } else if (field->Alignment() == B_ALIGN_LEFT) {
        rect.right += field->StringWidth("W");
    }
    field->SetTextRect(rect);
}

void MyTextControl::SetEnabled(bool enabled)
{
    BTextControl::SetEnabled(enabled);
    // The null font and mode 0 leave the font alone and change only the colour. Enabling leaves
    // the colours to the base class.
    if (!enabled)
        TextView()->SetFontAndColor(nullptr, 0, &DARK_GREY);
}

void MyTextControl::SetText(const char* text)
{
    BTextView* field = TextView();
    int32 start = 0, end = 0;
    // Selection and length must be read before the base call replaces the text they belong to.
    field->GetSelection(&start, &end);
    int32 oldLength = field->TextLength();
    BTextControl::SetText(text);
    // Read back from the field, because the selection has to fit what the field now holds.
    const std::string newText = field->Text();
    KeptSelection(oldLength, (int32)newText.size(), &start, &end);
    // The start goes back to the first byte of its character and the end on past the last, so no
    // character is split: in "aé", 3 bytes long, a start at 2 becomes 1 and an end at 2 becomes 3.
    start = utf8::CharStart(newText, start);
    if (end < (int32)newText.size() && utf8::IsContinuation(newText[(size_t)end]))
        end = utf8::Next(newText, utf8::CharStart(newText, end));
    field->Select(start, end);
}

void MyTextControl::MakeEditable(bool editable)
{
    TextView()->MakeEditable(editable);
    TextView()->SetViewColor(editable ? EDITABLE_WHITE : LIGHT_GREY);
    TextView()->Invalidate();
}

void MyTextControl::ScrollToStartWhenFits()
{
    BTextView* field = TextView();
    // The text rectangle is wider than the field, so even a text that fits can stand scrolled.
    if (field->Alignment() == B_ALIGN_RIGHT && field->LineWidth(0) <= field->Bounds().Width())
        field->ScrollTo(0, 0);
}

status_t MyTextControl::Invoke(BMessage* message)
{
    ScrollToStartWhenFits();
    return BTextControl::Invoke(message);
}
