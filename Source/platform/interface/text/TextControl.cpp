/*
 * Builds a labelled field around a child text view and decides when its messages go out. The child
 * holds the text and the focus, while the control draws the label and the border around it.
 * UserEdited sets editedSinceInvoke, and leaving the field or pressing Enter clears it and sends
 * the control's message. Setting the text from the program clears it too, so that text is not
 * reported as an edit.
 */
#include "platform/interface/text/TextControl.h"

#include "platform/app/Message.h"
#include "platform/interface/Window.h"
#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/text/DividerLabel.h"
#include "platform/interface/text/TextControlInput.h"

#include <cmath>

namespace {

// The field's border takes two pixels around the text view; the label keeps this gap
// before the divider.
constexpr float FIELD_BORDER = 2;
constexpr float FIELD_MARGIN = 1;
constexpr float LABEL_GAP = 4;

float FieldHeight(const BView* input)
{
    return ControlLook::LineHeight(input) + 2;
}

} // namespace

// The navigable flag is taken from the control and given to the text view, so keyboard navigation
// stops once, at the view that takes the focus.
BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* initialText, BMessage* message,
    uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags & ~B_NAVIGABLE)
{
    divider = label ? std::ceil(StringWidth(label)) + LABEL_GAP : 0;
    float inset = FIELD_BORDER + FIELD_MARGIN;
    // The first frame is a placeholder, as the real height depends on the view's font. With a line
    // height of 16 the field is 18 pixels high, and the control's height becomes 17 + 2 * 3 = 23,
    // which is 24 pixels.
    input = new TextControlInput(BRect(0, 0, 10, 10), this, flags & B_NAVIGABLE);
    float height = FieldHeight(input);
    ResizeTo(Bounds().Width(), height - 1 + 2 * inset);
    input->MoveTo(divider + inset, inset);
    // Kept at least 1 wide when a long label leaves no room.
    input->ResizeTo(std::max(1.0f, Bounds().Width() - divider - 2 * inset), height - 1);
    input->SetTextRect(input->Bounds().InsetByCopy(FIELD_BORDER, FIELD_MARGIN));
    AddChild(input);
    input->SetText(initialText);
}

BTextControl::~BTextControl() = default;

void BTextControl::Draw(BRect updateRect)
{
    BRect field = FieldFrame();
    uint32 flags = 0;
    if (!IsEnabled())
        flags |= ControlLook::DISABLED;
    else if (ControlLook::ShowsFocus(input))
        flags |= ControlLook::FOCUSED;
    ControlLook::DrawField(this, field, flags);
    if (Label() == nullptr)
        return;
    font_height inputHeight;
    input->GetFontHeight(&inputHeight);
    // Taken from the text view's first line, so label and text share a baseline even when their
    // fonts differ.
    float baseline = std::round(input->Frame().top + input->TextRect().top + inputHeight.ascent);
    draw_divider_label(this, Label(), labelAlignment, divider, LABEL_GAP, baseline, IsEnabled());
}

BRect BTextControl::FieldFrame() const
{
    // The border takes two of the three pixels around the text view, leaving one free at the
    // control's edge.
    return input->Frame().InsetByCopy(-FIELD_BORDER, -FIELD_BORDER);
}

void BTextControl::MouseDown(BPoint where)
{
    if (IsEnabled())
        input->MakeFocus(true);
}

void BTextControl::MakeFocus(bool focus)
{
    input->MakeFocus(focus);
}

void BTextControl::FrameResized(float newWidth, float newHeight)
{
    Invalidate();
}

void BTextControl::WindowActivated(bool active)
{
    Invalidate();
}

void BTextControl::GetPreferredSize(float* width, float* height)
{
    if (width)
        *width = Bounds().Width();
    if (height)
        *height = FieldHeight(input) - 1 + 2 * (FIELD_BORDER + FIELD_MARGIN);
}

void BTextControl::SetEnabled(bool enabled)
{
    if (enabled == IsEnabled())
        return;
    // The focus goes first, so whatever its loss sets off still finds the control enabled.
    if (!enabled && input->IsFocus())
        input->MakeFocus(false);
    BControl::SetEnabled(enabled);
    input->MakeEditable(enabled);
    input->MakeSelectable(enabled);
    input->SetViewColor(enabled ? ControlLook::FIELD : ControlLook::FIELD_DISABLED);
    rgb_color color = ControlLook::TextColor(enabled);
    // No font and no font mode, so only the colour changes.
    input->SetFontAndColor(nullptr, 0, &color);
    // A disabled field is left out of keyboard navigation, as disabled controls are.
    if (!enabled && (input->Flags() & B_NAVIGABLE)) {
        // Remembered so that enabling restores navigation only to a field that had it.
        navigableInput = true;
        input->SetFlags(input->Flags() & ~B_NAVIGABLE);
    } else if (enabled && navigableInput) {
        input->SetFlags(input->Flags() | B_NAVIGABLE);
    }
    Invalidate();
}

void BTextControl::SetText(const char* text)
{
    input->SetText(text);
    editedSinceInvoke = false;
}

const char* BTextControl::Text() const
{
    return input->Text();
}

BTextView* BTextControl::TextView() const
{
    return input;
}

void BTextControl::SetModificationMessage(BMessage* message)
{
    // The control owns the message, so the previous one is deleted here.
    modificationMessage.reset(message);
}

void BTextControl::SetAlignment(alignment label, alignment text)
{
    labelAlignment = label;
    input->SetAlignment(text);
    Invalidate();
}

void BTextControl::GetAlignment(alignment* label, alignment* text) const
{
    if (label)
        *label = labelAlignment;
    if (text)
        *text = input->Alignment();
}

void BTextControl::SetDivider(float position)
{
    // Moving and shrinking by the same amount keeps the right edge in place: from 60 to 80 the
    // field moves 20 to the right and becomes 20 narrower.
    float dx = position - divider;
    divider = position;
    input->MoveBy(dx, 0);
    input->ResizeBy(-dx, 0);
    Invalidate();
}

void BTextControl::UserEdited()
{
    editedSinceInvoke = true;
    // This doesn't clear the edited flag, so the control's own message is still due.
    if (modificationMessage)
        Invoke(modificationMessage.get());
}

void BTextControl::FieldFocusChanged(bool focused)
{
    Invalidate();
    if (!focused && editedSinceInvoke) {
        // Cleared before sending, so that another focus change meanwhile doesn't send the message
        // twice.
        editedSinceInvoke = false;
        Invoke();
    }
}

void BTextControl::EnterPressed()
{
    if (!IsEnabled())
        return;
    // Enter sends the message even for unchanged text. Clearing the flag keeps leaving the field
    // afterwards from sending it again, and selecting everything lets the next typing replace the
    // text.
    editedSinceInvoke = false;
    Invoke();
    input->SelectAll();
}
