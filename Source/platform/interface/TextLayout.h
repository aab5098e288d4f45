#pragma once

// One run of text laid out in a font with pango, for measuring and drawing. Pango's font
// map is kept per thread: a layout belongs to the thread that made it.
//
// Printable ASCII in a fixed-pitch font is measured without pango, as so many advances of
// its one character width: the number fields show such text and set it on every repaint,
// and shaping it costs far more than the arithmetic. Pango lays the text out only when it
// is drawn or measured otherwise.

#include "platform/interface/Font.h"
#include "platform/support/Point.h"

#include <string>

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

class TextLayout {
public:
    TextLayout(const BFont& font, const char* text, int32 length);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    float Width() const;
    float Baseline() const;
    float OffsetOf(int32 byteIndex) const;
    int32 IndexAt(float x) const;
    // Draws with the context's current source, the baseline's left end at the point.
    void Draw(cairo_t* context, BPoint baselineStart) const;

    // Loads this thread's font map, so that its first text does not wait for it.
    static void WarmThread();

private:
    PangoLayout* Layout() const;

    BFont font;
    std::string text;
    // The width of every character when the text is measured without pango, else 0.
    float advance;
    mutable PangoLayout* layout = nullptr;
};

// Ascent, descent and leading of a font, measured once and kept.
font_height font_metrics(const BFont& font);
