/*
 * Wraps one StringTextControl in a bordered box and passes commits, redisplays and text access
 * straight to it. The constructor gives the control a sizing text, arranges the box around the
 * control's frame and only then empties the field.
 */
#include "Interface Widgets/TextBox.h"

#include "Interface Widgets/BoxLabelNeeds.h"
#include "Interface Widgets/NumberTextControl.h"
#include "Interface Widgets/StringTextControl.h"
#include "app/AppConstants.h"
#include "platform/app/Message.h"

#include <algorithm>

TextBox::TextBox(const char* name, const char* boxLabel, const char* textLabel, uint32 what,
    std::unique_ptr<CommandFactory<BString>> factory)
    : ArrangedBox(
        dummy_rect, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP, B_FANCY_BORDER)
    , textControl(new StringTextControl("Text", textLabel, NumberTextControl::WIDEST_TEXT, new BMessage(what),
          factory.release(), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE))
    , what(what)
{
    // Arrange measures the box's label, so it must be set by then.
    SetLabel(boxLabel);
    AddChild(textControl);
    Arrange();
    // The sizing text is no value: the field shows the model's from the first Redisplay.
    textControl->SetText("");
}

void TextBox::Arrange()
{
    BoxLabelNeeds label = box_label_needs(this);
    textControl->MoveTo(BOX_BORDER_WIDTH, label.topMargin);
    BRect field = textControl->Frame();
    // A field of 150 beats a label of 90, and the borders and space are added to the 150.
    SetPreferredSize(2 * BOX_BORDER_WIDTH + HORI_SPACE + std::max(field.Width(), label.width),
        label.topMargin + field.Height() + BOX_BORDER_HEIGHT);
    ResizeToPreferred();
    // Stretching starts only now, so that the box's own sizing leaves the field as measured.
    textControl->SetResizingMode(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
}

bool TextBox::CommitChanges()
{
    return textControl->CommitChanges();
}

void TextBox::Redisplay()
{
    textControl->Redisplay();
}

void TextBox::SetText(const char* text)
{
    textControl->SetText(text);
}

const char* TextBox::Text() const
{
    return textControl->Text();
}
