/*
 * Sizes a label to its text and hands a click on to another view: MouseDown calls MakeFocus, which
 * passes the focus to the target instead of taking it.
 */
#include "Interface Widgets/MyLabelView.h"

#include "app/AppConstants.h"
#include "model/NumberText.h"
#include "platform/interface/text/TextView.h"

namespace {

constexpr float TEXT_MARGIN = 2;

} // namespace

MyLabelView::MyLabelView(const char* name, const char* text, BTextView* target)
    : BStringView(dummy_rect, name, text, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW)
    , target(target)
{
    ResizeToPreferred();
}

void MyLabelView::GetPreferredSize(float* width, float* height)
{
    const char* text = Text();
    bool empty = text == nullptr || text[0] == '\0';
    font_height metrics;
    GetFontHeight(&metrics);
    if (width)
        *width = empty ? TEXT_MARGIN : TEXT_MARGIN + StringWidth(text);
    // An empty or null text leaves only the margin both ways, 2 by 2.
    if (height)
        *height = empty ? TEXT_MARGIN
                        : TEXT_MARGIN + (float)round_to_unit(metrics.ascent + metrics.descent + metrics.leading);
}

void MyLabelView::MouseDown(BPoint)
{
    MakeFocus(true);
}

void MyLabelView::MakeFocus(bool focus)
{
    // Losing the focus asks nothing of the target, and without one a click has no effect.
    if (!focus || target == nullptr)
        return;
    target->MakeFocus(true);
    target->SelectAll();
}
