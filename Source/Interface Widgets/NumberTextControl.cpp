/*
 * Keeps a number and its text in step: NumberToText formats the number into the field, and
 * CommitChanges parses the field back into the number. Both record the text in shownText, and an
 * edit is pending only while the field differs from that record. Formatting again overwrites typed
 * text, so Invoke and the format setters commit first, while SetNumber lets the new number replace
 * it.
 */
#include "Interface Widgets/NumberTextControl.h"

#include "model/NumberText.h"
#include "platform/interface/Font.h"
#include "platform/interface/text/TextView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

bool IsNumberCharacter(uint32 c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
}

// The longest leading decimal number of the text, as strtod reads it; false when there is
// none or it is not finite.
bool ReadNumber(const char* text, double* number)
{
    char* end = nullptr;
    double value = std::strtod(text, &end);
    // An empty field or a lone sign leaves end at the start, and 1e999 overflows to infinity; both
    // are refused with *number untouched, while 12e reads as 12.
    if (end == text || !std::isfinite(value))
        return false;
    *number = value;
    return true;
}

} // namespace

NumberTextControl::NumberTextControl(
    const char* name, const char* label, const char* initialText, BMessage* message, uint32 resizingMode, uint32 flags)
    : MyTextControl(name, label, "", message, resizingMode, flags)
{
    TextView()->SetFontAndColor(be_fixed_font);
    SetAlignment(B_ALIGN_LEFT, B_ALIGN_RIGHT);
    // The fixed font is already set here, so the control takes the size this text needs in it.
    BTextControl::SetText(initialText);
    ResizeToPreferred();
}

void NumberTextControl::AttachedToWindow()
{
    MyTextControl::AttachedToWindow();
    BTextView* field = TextView();
    for (uint32 c = 1; c < 0x100; c++) {
        if (!IsNumberCharacter(c))
            field->DisallowChar(c);
    }
    NumberToText();
}

status_t NumberTextControl::Invoke(BMessage* message)
{
    CommitChanges();
    return MyTextControl::Invoke(message);
}

void NumberTextControl::SetNumber(double newNumber)
{
    number = newNumber;
    NumberToText();
}

void NumberTextControl::SetSigFigs(long figures)
{
    CommitChanges();
    sigFigs = std::clamp(figures, MIN_SIG_FIGS, MAX_SIG_FIGS);
    NumberToText();
}

void NumberTextControl::SetMinStdExp(long exponent)
{
    CommitChanges();
    minStdExp = exponent;
    NumberToText();
}

void NumberTextControl::SetMaxStdExp(long exponent)
{
    CommitChanges();
    maxStdExp = exponent;
    NumberToText();
}

void NumberTextControl::NumberToText()
{
    shownText = print_double(number, sigFigs, minStdExp, maxStdExp);
    // Most repaints show the text already there: laying it out again costs far more.
    if (std::strcmp(Text(), shownText.String()) == 0)
        return;
    SetText(shownText.String());
    ScrollToStartWhenFits();
}

bool NumberTextControl::CommitChanges()
{
    if (!IsChanged())
        return false;
    if (!ReadNumber(Text(), &number)) {
        NumberToText();
        return false;
    }
    // The typed spelling stays, so 1.50 is not reformatted yet, and a second commit answers false.
    shownText = Text();
    return true;
}

const char* NumberTextControl::ChangedText() const
{
    return std::strcmp(Text(), shownText.String()) != 0 ? Text() : nullptr;
}
