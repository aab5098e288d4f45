/*
 * Measures and draws one run of text along two paths. The constructor decides which: printable
 * ASCII in a font that FixedAdvance finds to be fixed-pitch gets a non-zero advance, and widths
 * and offsets are then plain multiplication. Other text, and every baseline or drawing, goes
 * through Layout, which builds the pango layout on first use from the calling thread's context.
 * Measured advances and font heights are kept in maps shared by the threads under a mutex, while
 * the pango objects stay with their thread.
 */
#include "platform/interface/TextLayout.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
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
        // Glyph positions keep their fractions, so a width is not rounded glyph by glyph and
        // scales evenly with the length.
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
    // An absolute size is in device units, not points, so the resolution does not alter it. Pango
    // counts in 1/1024 units: size 12 becomes 12288. Sizes below 1 are raised to 1.
    pango_font_description_set_absolute_size(description, std::max(1.0f, font.Size()) * PANGO_SCALE);
    return description;
}

PangoLayout* NewLayout(const BFont& font, const char* text, int32 length)
{
    PangoLayout* layout = pango_layout_new(ThreadContext());
    PangoFontDescription* description = Describe(font);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_text(layout, text, length);
    if (font.Face() & B_UNDERSCORE_FACE) {
        PangoAttrList* attributes = pango_attr_list_new();
        // The list takes over the attribute and the layout holds its own reference to the list, so
        // only the list's first reference is given up here.
        pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    return layout;
}

float ShapedWidth(const BFont& font, const char* text)
{
    PangoLayout* layout = NewLayout(font, text, (int32)std::strlen(text));
    PangoRectangle logical;
    // The logical rectangle counts the advance of spaces; the ink rectangle, passed as null, would
    // leave them out at the ends.
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return (float)logical.width / PANGO_SCALE;
}

// The one width of the printable ASCII characters when the font gives them all the same
// (and adds no kerning between them), else 0; measured once a font and kept.
float FixedAdvance(const BFont& font)
{
    static std::mutex lock;
    static std::map<std::tuple<std::string, std::string, float, uint16>, float> known;
    auto key = std::make_tuple(font.Family(), font.Style(), font.Size(), font.Face());
    {
        // The lock covers the lookup but not the measuring below. Two threads may therefore
        // measure the same font at once; both store the same result, and slow shaping blocks
        // nobody.
        std::lock_guard<std::mutex> hold(lock);
        auto found = known.find(key);
        if (found != known.end())
            return found->second;
    }
    float one = ShapedWidth(font, "0");
    // An underlined font never counts as fixed, so its text is measured by pango.
    bool fixed = !(font.Face() & B_UNDERSCORE_FACE) && one > 0;
    for (const char* sample : { "0000", "iiii", "WWWW", "-.e+", "1.5e-7" }) {
        if (!fixed)
            break;
        // The comparison is exact: if "0" is 7.5 wide, "iiii" must be 30. A narrower i or any
        // kerning in the samples makes the font count as proportional.
        fixed = ShapedWidth(font, sample) == one * (float)std::strlen(sample);
    }
    // Zero is stored too, so a proportional font is not measured again.
    float advance = fixed ? one : 0;
    std::lock_guard<std::mutex> hold(lock);
    known[key] = advance;
    return advance;
}

bool PrintableAscii(const std::string& text)
{
    // Bytes of multibyte UTF-8 characters fail whether char is signed or not, as do tabs and
    // newlines. What passes has one byte per character, which lets byte counts stand for character
    // counts. Empty text passes.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

} // namespace

// A negative length means up to the terminator, and null text becomes empty. The advance is worked
// out from the member, which is declared before it and so already filled; the parameter of the
// same name may be null.
TextLayout::TextLayout(const BFont& font, const char* text, int32 length)
    : font(font)
    , text(text ? text : "", text ? (size_t)(length < 0 ? (int32)std::strlen(text) : length) : 0)
    , advance(PrintableAscii(this->text) ? FixedAdvance(font) : 0)
{
}

TextLayout::~TextLayout()
{
    if (layout)
        g_object_unref(layout);
}

PangoLayout* TextLayout::Layout() const
{
    if (layout == nullptr)
        layout = NewLayout(font, text.c_str(), (int32)text.size());
    return layout;
}

float TextLayout::Width() const
{
    if (advance > 0)
        return advance * (float)text.size();
    PangoRectangle logical;
    pango_layout_get_extents(Layout(), nullptr, &logical);
    return (float)logical.width / PANGO_SCALE;
}

float TextLayout::Baseline() const
{
    return (float)pango_layout_get_baseline(Layout()) / PANGO_SCALE;
}

// An index below 0 counts as 0, and one at or past the end gives the full width. With an advance
// of 7, index 3 gives 21.
float TextLayout::OffsetOf(int32 byteIndex) const
{
    int32 length = (int32)text.size();
    if (byteIndex >= length)
        return Width();
    byteIndex = std::max(0, byteIndex);
    if (advance > 0)
        return advance * (float)byteIndex;
    PangoRectangle position;
    pango_layout_index_to_pos(Layout(), byteIndex, &position);
    return (float)position.x / PANGO_SCALE;
}

// With an advance of 8, x = 11 gives floor(1.875) = 1 and x = 12 gives floor(2.0) = 2. Points left
// of the text or past its end are clamped to the first or last boundary.
int32 TextLayout::IndexAt(float x) const
{
    // The nearest boundary: past a character's middle is after it.
    if (advance > 0)
        return std::clamp((int32)std::floor(x / advance + 0.5f), 0, (int32)text.size());
    int index = 0;
    int trailing = 0;
    // The y of 0 picks the first line. For a point outside the text pango still sets the nearest
    // position, so the result is not needed.
    pango_layout_xy_to_index(Layout(), (int)(x * PANGO_SCALE), 0, &index, &trailing);
    const char* start = text.c_str();
    const char* at = start + index;
    // A trailing count says the point is past the middle of the character: step over it.
    for (; trailing > 0 && *at; trailing--)
        at = g_utf8_next_char(at);
    return (int32)(at - start);
}

void TextLayout::Draw(cairo_t* context, BPoint baselineStart) const
{
    // Pango places a layout by its top left corner: for a baseline at y = 100 that lies 12 below
    // the top, the layout starts at 88.
    cairo_move_to(context, baselineStart.x, baselineStart.y - Baseline());
    pango_cairo_show_layout(context, Layout());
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
