#include "platform/interface/TextLayout.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

namespace {

// Pango's font maps are not to be shared between threads, so each thread has its own.
struct ThreadFonts {
    PangoFontMap* map = nullptr;
    PangoContext* context = nullptr;

    ThreadFonts()
    {
        map = pango_cairo_font_map_new();
        context = pango_font_map_create_context(map);
        // Unhinted outlines and metrics give the same widths at any position and on any
        // thread, which keeps layouts and the golden images stable.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_context_set_language(context, pango_language_from_string("en"));
        pango_context_set_round_glyph_positions(context, FALSE);
    }
    ~ThreadFonts()
    {
        g_object_unref(context);
        g_object_unref(map);
    }
};

PangoContext* ThreadContext()
{
    thread_local ThreadFonts fonts;
    return fonts.context;
}

PangoFontDescription* Describe(const BFont& font)
{
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.Family().c_str());
    uint16 face = font.Face();
    pango_font_description_set_weight(description, (face & B_BOLD_FACE) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, (face & B_ITALIC_FACE) ? PANGO_STYLE_OBLIQUE : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(description, std::max(1.0f, font.Size()) * PANGO_SCALE);
    return description;
}

} // namespace

TextLayout::TextLayout(const BFont& font, const char* text, int32 length)
    : layout(pango_layout_new(ThreadContext()))
{
    PangoFontDescription* description = Describe(font);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    if (text == nullptr)
        text = "";
    if (length < 0)
        length = (int32)std::strlen(text);
    pango_layout_set_text(layout, text, length);
    if (font.Face() & B_UNDERSCORE_FACE) {
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
}

TextLayout::~TextLayout()
{
    g_object_unref(layout);
}

float TextLayout::Width() const
{
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return (float)logical.width / PANGO_SCALE;
}

float TextLayout::Baseline() const
{
    return (float)pango_layout_get_baseline(layout) / PANGO_SCALE;
}

float TextLayout::OffsetOf(int32 byteIndex) const
{
    int32 length = (int32)std::strlen(pango_layout_get_text(layout));
    if (byteIndex >= length)
        return Width();
    PangoRectangle position;
    pango_layout_index_to_pos(layout, std::max(0, byteIndex), &position);
    return (float)position.x / PANGO_SCALE;
}

int32 TextLayout::IndexAt(float x) const
{
    int index = 0;
    int trailing = 0;
    pango_layout_xy_to_index(layout, (int)(x * PANGO_SCALE), 0, &index, &trailing);
    const char* text = pango_layout_get_text(layout);
    const char* at = text + index;
    // A trailing count says the point is past the middle of the character: step over it.
    for (; trailing > 0 && *at; trailing--)
        at = g_utf8_next_char(at);
    return (int32)(at - text);
}

void TextLayout::Draw(cairo_t* context, BPoint baselineStart) const
{
    cairo_move_to(context, baselineStart.x, baselineStart.y - Baseline());
    pango_cairo_show_layout(context, layout);
}

void TextLayout::WarmThread()
{
    TextLayout warm(*be_plain_font, "Warm", 4);
    warm.Width();
}

font_height font_metrics(const BFont& font)
{
    static std::mutex lock;
    static std::map<std::tuple<std::string, std::string, float>, font_height> known;
    auto key = std::make_tuple(font.Family(), font.Style(), font.Size());
    {
        std::lock_guard<std::mutex> hold(lock);
        auto found = known.find(key);
        if (found != known.end())
            return found->second;
    }
    PangoFontDescription* description = Describe(font);
    PangoFontMetrics* metrics = pango_context_get_metrics(ThreadContext(), description, nullptr);
    font_height height;
    height.ascent = (float)pango_font_metrics_get_ascent(metrics) / PANGO_SCALE;
    height.descent = (float)pango_font_metrics_get_descent(metrics) / PANGO_SCALE;
    float line = (float)pango_font_metrics_get_height(metrics) / PANGO_SCALE;
    height.leading = std::max(0.0f, line - height.ascent - height.descent);
    pango_font_metrics_unref(metrics);
    pango_font_description_free(description);
    std::lock_guard<std::mutex> hold(lock);
    known[key] = height;
    return height;
}
