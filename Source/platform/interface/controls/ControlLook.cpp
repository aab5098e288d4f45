/*
 * Turns state flags into the shared colours and shapes, and font heights into whole-pixel
 * positions. DrawFace and DrawField fill first and leave the outline to DrawBorder, which draws
 * over the edge of the fill. Colours and pen size are set between PushState and PopState, so the
 * view gets its own back.
 */
#include "platform/interface/controls/ControlLook.h"

#include "platform/interface/Font.h"
#include "platform/interface/View.h"
#include "platform/interface/Window.h"

#include <cmath>

namespace ControlLook {

rgb_color TextColor(bool enabled)
{
    return enabled ? TEXT : TEXT_DISABLED;
}

rgb_color FaceColor(uint32 flags)
{
    // DISABLED is tested first, so it wins over PRESSED when both are set.
    if (flags & DISABLED)
        return FACE_DISABLED;
    return flags & PRESSED ? FACE_PRESSED : FACE;
}

rgb_color AccentColor(uint32 flags)
{
    if (flags & DISABLED)
        return ACCENT_DISABLED;
    return flags & PRESSED ? ACCENT_PRESSED : ACCENT;
}

void DrawBorder(BView* view, BRect rect, float radius, uint32 flags)
{
    view->PushState();
    view->SetPenSize(1);
    if (flags & FOCUSED && !(flags & DISABLED)) {
        view->SetHighColor(ACCENT);
        view->StrokeRoundRect(rect, radius, radius);
        // The second line lies one pixel further in with a radius one smaller: 3 gives 2, while 0
        // stays 0.
        view->StrokeRoundRect(rect.InsetByCopy(1, 1), std::max(0.0f, radius - 1), std::max(0.0f, radius - 1));
    } else {
        view->SetHighColor(flags & DISABLED ? BORDER_DISABLED : BORDER);
        view->StrokeRoundRect(rect, radius, radius);
    }
    view->PopState();
}

void DrawFace(BView* view, BRect rect, float radius, uint32 flags)
{
    view->PushState();
    view->SetHighColor(FaceColor(flags));
    view->FillRoundRect(rect, radius, radius);
    view->PopState();
    DrawBorder(view, rect, radius, flags);
}

void DrawField(BView* view, BRect rect, uint32 flags)
{
    view->PushState();
    view->SetHighColor(flags & DISABLED ? FIELD_DISABLED : FIELD);
    view->FillRoundRect(rect, CORNER_RADIUS, CORNER_RADIUS);
    view->PopState();
    DrawBorder(view, rect, CORNER_RADIUS, flags);
}

float CenteredBaseline(const BView* view, BRect rect)
{
    font_height height;
    view->GetFontHeight(&height);
    float textHeight = height.ascent + height.descent;
    // Height is one less than the pixel rows covered, hence the + 1. Top 10 and bottom 29 with
    // ascent 9 and descent 3 give 10 + 4 + 9 + 0.5, floored to 23.
    return std::floor(rect.top + (rect.Height() + 1 - textHeight) / 2 + height.ascent + 0.5f);
}

float LineHeight(const BView* view)
{
    font_height height;
    view->GetFontHeight(&height);
    return std::ceil(height.ascent + height.descent + height.leading);
}

float LineHeight(const BFont& font)
{
    font_height height;
    font.GetHeight(&height);
    return std::ceil(height.ascent + height.descent + height.leading);
}

bool ShowsFocus(const BView* view)
{
    return view->IsFocus() && view->Window() && view->Window()->IsActive();
}

} // namespace ControlLook
