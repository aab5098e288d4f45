#pragma once

// A text control that shows one number, formatted with a number of significant figures and
// in plain notation within a range of decimal exponents, and reads back what the user types.
// Only the characters of a number can be typed.

#include "Interface Widgets/MyTextControl.h"
#include "platform/support/String.h"

class NumberTextControl : public MyTextControl {
public:
    // The widest number text, which the boxes pass as the initial text to size the field.
    static constexpr const char* WIDEST_TEXT = "-4.444444444444444444e-444";

    // The initial text only sizes the control.
    NumberTextControl(const char* name, const char* label, const char* initialText, BMessage* message,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);

    void AttachedToWindow() override;
    // Reads the typed text first.
    status_t Invoke(BMessage* message = nullptr) override;

    void SetNumber(double number);
    double Number() const { return number; }
    // Kept between 1 and 22.
    void SetSigFigs(long figures);
    long SigFigs() const { return sigFigs; }
    void SetMinStdExp(long exponent);
    long MinStdExp() const { return minStdExp; }
    void SetMaxStdExp(long exponent);
    long MaxStdExp() const { return maxStdExp; }

    // Shows the number in the control's format.
    void NumberToText();
    // When the text differs from what was shown, reads it as the number and answers true.
    // Text that holds no finite number changes nothing: the number is shown again.
    bool CommitChanges();
    // The text when it differs from what was shown, else null.
    const char* ChangedText() const;
    bool IsChanged() const { return ChangedText() != nullptr; }

    static constexpr long MIN_SIG_FIGS = 1;
    static constexpr long MAX_SIG_FIGS = 22;

private:
    double number = 0;
    long sigFigs = 6;
    long minStdExp = -3;
    long maxStdExp = 5;
    BString shownText;
};
