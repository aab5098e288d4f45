/*
 * Works out a button's size from its label and font, adding a margin and, for the default button,
 * room for the ring. A button without a label keeps the kit's own size.
 */
#include "Interface Widgets/MyButton.h"

#include "app/AppConstants.h"
#include "model/NumberText.h"
#include "platform/app/Looper.h"
#include "platform/app/Message.h"

namespace {

constexpr float LABEL_MARGIN = 12;
constexpr float DEFAULT_EXTRA = 6;

} // namespace

MyButton::MyButton(const char* name, const char* label, uint32 what, BLooper* target, uint32 resizingMode, uint32 flags)
    : MyButton(name, label, new BMessage(what), resizingMode, flags)
{
    if (target != nullptr)
        SetTarget(target);
}

MyButton::MyButton(const char* name, const char* label, BMessage* message, uint32 resizingMode, uint32 flags)
    : BButton(dummy_rect, name, label, message, resizingMode, flags)
{
    // During construction this reaches MyButton's own GetPreferredSize, never an override in a
    // derived class.
    ResizeToPreferred();
}

void MyButton::GetPreferredSize(float* width, float* height)
{
    if (Label() == nullptr) {
        BButton::GetPreferredSize(width, height);
        return;
    }
    // A label 40 wide gives a width of 52, or 58 as the default button.
    float extra = IsDefault() ? DEFAULT_EXTRA : 0;
    font_height metrics;
    GetFontHeight(&metrics);
    if (width)
        *width = StringWidth(Label()) + LABEL_MARGIN + extra;
    if (height)
        *height = (float)round_to_unit(metrics.ascent + metrics.descent + metrics.leading) + LABEL_MARGIN + extra;
}
