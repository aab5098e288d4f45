/*
 * Describes a font by family name, style name and pixel size, and measures or shortens text set in
 * it. Measuring calls build a TextLayout from the font and the text, and truncation repeats such
 * measurements on shortened candidates. The kit's three shared fonts live here behind const
 * pointers, and set_ui_scale resizes them in place, so code reading through the pointers sees the
 * new size while copies made earlier keep theirs.
 */
#include "platform/interface/Font.h"

#include "platform/interface/InterfaceDefs.h"
#include "platform/interface/TextLayout.h"
#include "platform/interface/text/Utf8.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr float PLAIN_SIZE = 12.0f;
constexpr float BOLD_SIZE = 12.0f;
constexpr float FIXED_SIZE = 12.0f;
const char* const ELLIPSIS = "\xe2\x80\xa6";

// Steps back at least one byte, then on over continuation bytes: in "a" followed by a two-byte
// character, 3 gives 1. From 0 the index becomes -1, which ends the loop before text is read and
// is raised to 0.
int32 PreviousCharStart(const std::string& text, int32 index)
{
    do
        index--;
    while (index > 0 && utf8::IsContinuation(text[(size_t)index]));
    return std::max(0, index);
}

// Needs an index below the size. From the last character it returns the size, one past the end.
int32 NextCharStart(const std::string& text, int32 index)
{
    do
        index++;
    while (index < (int32)text.size() && utf8::IsContinuation(text[(size_t)index]));
    return index;
}

} // namespace

BFont::BFont(const char* family, const char* style, float size)
    : family(family)
    , style(style)
    , size(size)
{
}

BFont::BFont()
    : BFont(*be_plain_font)
{
}

BFont::BFont(const BFont* font)
    : BFont(font ? *font : *be_plain_font)
{
}

status_t BFont::SetFamilyAndStyle(const char* newFamily, const char* newStyle)
{
    // One null name leaves that part as it was; only two nulls are an error. Whether such a font
    // exists is not checked.
    if (newFamily == nullptr && newStyle == nullptr)
        return B_BAD_VALUE;
    if (newFamily)
        family = newFamily;
    if (newStyle)
        style = newStyle;
    return B_OK;
}

void BFont::GetFamilyAndStyle(font_family* outFamily, font_style* outStyle) const
{
    if (outFamily) {
        // strncpy writes no terminator when the name fills the count, so the last byte of the
        // buffer is set by hand. Longer names are cut at 63 bytes.
        std::strncpy(*outFamily, family.c_str(), B_FONT_FAMILY_LENGTH);
        (*outFamily)[B_FONT_FAMILY_LENGTH] = 0;
    }
    if (outStyle) {
        std::strncpy(*outStyle, style.c_str(), B_FONT_FAMILY_LENGTH);
        (*outStyle)[B_FONT_FAMILY_LENGTH] = 0;
    }
}

void BFont::SetSize(float newSize)
{
    // Sizes outside what a screen can show are kept to the nearest that it can.
    if (!(newSize > 0))
        return;
    size = std::min(newSize, 10000.0f);
}

// The face is kept only as a style name, which replaces the one before. Bits other than bold and
// italic are dropped, so Face() cannot give B_UNDERSCORE_FACE back.
void BFont::SetFace(uint16 face)
{
    bool bold = face & B_BOLD_FACE;
    bool italic = face & B_ITALIC_FACE;
    if (bold && italic)
        style = "Bold Oblique";
    else if (bold)
        style = "Bold";
    else if (italic)
        style = "Oblique";
    else
        style = "Book";
}

uint16 BFont::Face() const
{
    uint16 face = 0;
    if (style.find("Bold") != std::string::npos)
        face |= B_BOLD_FACE;
    if (style.find("Oblique") != std::string::npos || style.find("Italic") != std::string::npos)
        face |= B_ITALIC_FACE;
    return face ? face : (uint16)B_REGULAR_FACE;
}

float BFont::StringWidth(const char* text) const
{
    return StringWidth(text, text ? (int32)std::strlen(text) : 0);
}

float BFont::StringWidth(const char* text, int32 length) const
{
    if (text == nullptr || length <= 0)
        return 0;
    return TextLayout(*this, text, length).Width();
}

void BFont::GetStringWidths(const char* const* texts, const int32* lengths, int32 count, float* widths) const
{
    for (int32 i = 0; i < count; i++)
        widths[i] = StringWidth(texts[i], lengths[i]);
}

void BFont::GetHeight(font_height* height) const
{
    if (height)
        *height = font_metrics(*this);
}

void BFont::TruncateString(BString* text, uint32 mode, float width) const
{
    if (text == nullptr || StringWidth(text->String()) <= width)
        return;
    std::string full = text->Std();
    // An empty text gets past the width test only when the width is negative or not a number. It
    // must stop here, since an empty list of candidates would make kept.size() - 1 wrap round.
    if (full.empty())
        return;
    int32 size = (int32)full.size();
    auto fits = [&](const std::string& candidate) { return StringWidth(candidate.c_str()) <= width; };
    // The candidates, each a character shorter than the one before, are listed first and
    // measured by halving: measuring them one by one took seconds for a name of thousands
    // of characters (a body that swallowed hundreds of others) at every redraw.
    std::vector<std::pair<int32, int32>> kept; // what is kept before and after the mark
    if (mode == B_TRUNCATE_BEGINNING) {
        // Drop characters from the start until the mark and the rest fit.
        for (int32 from = 0; from < size;) {
            from = NextCharStart(full, from);
            kept.emplace_back(0, from);
        }
    } else if (mode == B_TRUNCATE_MIDDLE || mode == B_TRUNCATE_SMART) {
        // Drop characters on either side of the middle, from the longer side first.
        int32 head = utf8::CharStart(full, size / 2);
        // Both ends start at the same character boundary. For "abcd" the candidates are "ab…cd",
        // "a…cd", "a…d", "…d" and "…".
        int32 tail = head;
        while (true) {
            kept.emplace_back(head, tail);
            if (head == 0 && tail == size)
                break;
            if (head > 0 && (head >= size - tail || tail == size))
                head = PreviousCharStart(full, head);
            else
                tail = NextCharStart(full, tail);
        }
    } else {
        // The whole text is known not to fit, so the first candidate already lacks the last
        // character. Unknown modes cut here at the end too.
        for (int32 end = PreviousCharStart(full, size);; end = PreviousCharStart(full, end)) {
            kept.emplace_back(end, size);
            if (end == 0)
                break;
        }
    }
    auto candidate = [&](size_t i) {
        return full.substr(0, (size_t)kept[i].first) + ELLIPSIS + full.substr((size_t)kept[i].second);
    };
    // The first that fits, or the last (the mark alone) when none does.
    size_t low = 0, high = kept.size() - 1;
    // Every candidate before low was too wide, and high either fits or is the last. With five
    // candidates of which 3 and 4 fit, middle 2 moves low to 3, then middle 3 moves high to 3. The
    // last may be chosen unmeasured, hence the test after the loop.
    while (low < high) {
        size_t middle = low + (high - low) / 2;
        if (fits(candidate(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    std::string result = candidate(low);
    // Not even the mark fits: the text becomes empty.
    if (!fits(result))
        result.clear();
    text->SetTo(result.c_str());
}

float BFont::OffsetOf(const char* text, int32 length, int32 byteIndex) const
{
    if (text == nullptr || length <= 0 || byteIndex <= 0)
        return 0;
    return TextLayout(*this, text, length).OffsetOf(byteIndex);
}

int32 BFont::IndexAt(const char* text, int32 length, float x) const
{
    if (text == nullptr || length <= 0 || x <= 0)
        return 0;
    return std::min(length, TextLayout(*this, text, length).IndexAt(x));
}

// Names are compared as text, so "Oblique" and "Italic" differ although Face() reports the same
// for both.
bool BFont::operator==(const BFont& other) const
{
    return family == other.family && style == other.style && size == other.size;
}

namespace {
BFont plainFont("DejaVu Sans", "Book", PLAIN_SIZE);
BFont boldFont("DejaVu Sans", "Bold", BOLD_SIZE);
BFont fixedFont("DejaVu Sans Mono", "Book", FIXED_SIZE);
float uiScale = 1.0f;
} // namespace

const BFont* be_plain_font = &plainFont;
const BFont* be_bold_font = &boldFont;
const BFont* be_fixed_font = &fixedFont;

float ui_scale()
{
    return uiScale;
}

void set_ui_scale(float scale)
{
    // Written as a negated range so that NaN is refused as well; a refused scale changes nothing.
    if (!(scale >= 0.25f && scale <= 8.0f))
        return;
    uiScale = scale;
    // Sizes are worked out from the constants, not from the current sizes, so scales do not pile
    // up: 2 and then 1.5 gives 18, not 36.
    plainFont.size = PLAIN_SIZE * scale;
    boldFont.size = BOLD_SIZE * scale;
    fixedFont.size = FIXED_SIZE * scale;
}
