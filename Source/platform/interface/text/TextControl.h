#pragma once

// A labelled one-line text field: the label left of the divider, a text view right of it.
// The control sends its message (Invoke) when the user presses Enter in the field, and
// when the keyboard focus leaves the field after the user changed the text; it sends its
// modification message, when it has one, for every change the user makes. The text view
// is the control's child and is what takes the focus; it follows the control's left and
// right sides.

#include "platform/interface/controls/Control.h"

#include <memory>

class BTextView;
class TextControlInput;

class BTextControl : public BControl {
public:
    BTextControl(BRect frame, const char* name, const char* label, const char* initialText, BMessage* message,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    ~BTextControl() override;

    void Draw(BRect updateRect) override;
    // A press outside the field puts the focus in the field.
    void MouseDown(BPoint where) override;
    // The focus goes to the text view.
    void MakeFocus(bool focus = true) override;
    void FrameResized(float newWidth, float newHeight) override;
    void WindowActivated(bool active) override;
    // The frame's width, and the height of a line of the field's font with the field's
    // border around it.
    void GetPreferredSize(float* width, float* height) override;
    // A disabled control's text can be neither edited nor selected, and shows greyed.
    void SetEnabled(bool enabled) override;

    // The program's text: no modification message is sent for it.
    virtual void SetText(const char* text);
    const char* Text() const;
    BTextView* TextView() const;

    // Takes over the message (null for none).
    virtual void SetModificationMessage(BMessage* message);
    BMessage* ModificationMessage() const { return modificationMessage.get(); }

    virtual void SetAlignment(alignment label, alignment text);
    void GetAlignment(alignment* label, alignment* text) const;
    // The x in the control's coordinates where the label ends and the field begins.
    virtual void SetDivider(float position);
    float Divider() const { return divider; }

private:
    friend class TextControlInput;

    void LayOutField();
    BRect FieldFrame() const;
    void UserEdited();
    void FieldFocusChanged(bool focused);
    void EnterPressed();

    TextControlInput* input;
    std::unique_ptr<BMessage> modificationMessage;
    float divider;
    alignment labelAlignment = B_ALIGN_LEFT;
    // The user changed the text since the control last sent its message.
    bool editedSinceInvoke = false;
    // The field was navigable before the control was disabled.
    bool navigableInput = false;
};
