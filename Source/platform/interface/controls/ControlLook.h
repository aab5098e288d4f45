#pragma once

// The look that every control of the kit shares: a light theme with one accent colour,
// thin grey borders with small rounded corners, and the border drawn twice as thick in the
// accent colour on the control that has the keyboard focus in the active window. Disabled
// controls keep their shapes in paler greys. Controls of every family draw with these
// colours, metrics and helpers, so that a window looks of one piece.

#include "platform/support/GraphicsDefs.h"
#include "platform/support/Rect.h"

class BFont;
class BView;

namespace ControlLook {

// Backgrounds of windows, boxes and the controls on them.
inline constexpr rgb_color PANEL = { 240, 240, 240, 255 };
// Text fields, lists and other places that hold the user's content.
inline constexpr rgb_color FIELD = { 255, 255, 255, 255 };
inline constexpr rgb_color FIELD_DISABLED = { 246, 246, 246, 255 };
inline constexpr rgb_color TEXT = { 30, 30, 30, 255 };
inline constexpr rgb_color TEXT_DISABLED = { 158, 158, 158, 255 };
inline constexpr rgb_color BORDER = { 164, 164, 164, 255 };
inline constexpr rgb_color BORDER_DISABLED = { 208, 208, 208, 255 };
// Faces of buttons, thumbs and check boxes.
inline constexpr rgb_color FACE = { 252, 252, 252, 255 };
inline constexpr rgb_color FACE_PRESSED = { 214, 214, 214, 255 };
inline constexpr rgb_color FACE_DISABLED = { 244, 244, 244, 255 };
// Marks, fills, the focus border and the selection; what is drawn on it is ON_ACCENT.
inline constexpr rgb_color ACCENT = { 36, 112, 204, 255 };
inline constexpr rgb_color ACCENT_PRESSED = { 24, 84, 160, 255 };
inline constexpr rgb_color ACCENT_DISABLED = { 166, 190, 222, 255 };
inline constexpr rgb_color ON_ACCENT = { 255, 255, 255, 255 };
// The selection of a list that does not have the focus.
inline constexpr rgb_color SELECTION_INACTIVE = { 206, 214, 226, 255 };
// Tracks of sliders and scroll bars, and the scroll bar's thumb.
inline constexpr rgb_color TRACK = { 214, 214, 214, 255 };
inline constexpr rgb_color SCROLL_TRACK = { 230, 230, 230, 255 };
inline constexpr rgb_color SCROLL_THUMB = { 150, 150, 150, 255 };
inline constexpr rgb_color SCROLL_THUMB_PRESSED = { 110, 110, 110, 255 };
// The etched line of a box: a grey line with a white one below and right of it.
inline constexpr rgb_color BOX_LINE = { 190, 190, 190, 255 };
inline constexpr rgb_color BOX_LIGHT = { 255, 255, 255, 255 };

inline constexpr float CORNER_RADIUS = 3;

// What a control's part is doing, for the helpers below.
enum : uint32 {
    DISABLED = 0x01,
    FOCUSED = 0x02,
    PRESSED = 0x04,
    MARKED = 0x08,
};

rgb_color TextColor(bool enabled);
// The colour of a face, and of a part filled with the accent, in the state the flags say.
rgb_color FaceColor(uint32 flags);
rgb_color AccentColor(uint32 flags);
// The border of a control's part: grey, pale when disabled, and two pixels of the accent
// inside the rectangle when focused.
void DrawBorder(BView* view, BRect rect, float radius, uint32 flags);
// A raised face with its border, as a button or a thumb shows it.
void DrawFace(BView* view, BRect rect, float radius, uint32 flags);
// A field's white ground with its border, as text fields and lists show it.
void DrawField(BView* view, BRect rect, uint32 flags);
// The baseline that centres a line of the view's font in the rectangle.
float CenteredBaseline(const BView* view, BRect rect);
// The height of a line of the view's font, or of a font, in whole pixels.
float LineHeight(const BView* view);
float LineHeight(const BFont& font);
// Whether the view has the keyboard in the active window, and so shows its focus.
bool ShowsFocus(const BView* view);

} // namespace ControlLook
