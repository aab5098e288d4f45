#pragma once

// A font: family, style, size and face. The kit's three fonts are DejaVu Sans (plain),
// DejaVu Sans Bold (bold) and DejaVu Sans Mono (fixed); sizes are in pixels.

#include "platform/support/String.h"
#include "platform/support/SupportDefs.h"

#include <string>

inline constexpr int32 B_FONT_FAMILY_LENGTH = 63;
using font_family = char[B_FONT_FAMILY_LENGTH + 1];
using font_style = char[B_FONT_FAMILY_LENGTH + 1];

struct font_height {
    float ascent = 0;
    float descent = 0;
    float leading = 0;
};

enum : uint16 {
    B_ITALIC_FACE = 0x0001,
    B_UNDERSCORE_FACE = 0x0002,
    B_BOLD_FACE = 0x0020,
    B_REGULAR_FACE = 0x0040,
};

// What SetFont takes from the font given.
enum : uint32 {
    B_FONT_FAMILY_AND_STYLE = 0x0001,
    B_FONT_SIZE = 0x0002,
    B_FONT_FACE = 0x0100,
    B_FONT_ALL = 0x01ff,
};

class BFont {
public:
    // A copy of the plain font.
    BFont();
    BFont(const BFont& font) = default;
    explicit BFont(const BFont* font);
    BFont(const char* family, const char* style, float size);
    BFont& operator=(const BFont& font) = default;

    status_t SetFamilyAndStyle(const char* family, const char* style);
    void GetFamilyAndStyle(font_family* family, font_style* style) const;
    const std::string& Family() const { return family; }
    const std::string& Style() const { return style; }
    void SetSize(float size);
    float Size() const { return size; }
    void SetFace(uint16 face);
    uint16 Face() const;

    float StringWidth(const char* text) const;
    float StringWidth(const char* text, int32 length) const;
    void GetStringWidths(const char* const* texts, const int32* lengths, int32 count, float* widths) const;
    void GetHeight(font_height* height) const;
    // Cuts the text to at most the width, putting the truncation mark "…" where it was cut.
    void TruncateString(BString* text, uint32 mode, float width) const;

    // Text layout for the text controls: the x offset of a byte index in the text, and the
    // byte index of the character boundary nearest to an x offset.
    float OffsetOf(const char* text, int32 length, int32 byteIndex) const;
    int32 IndexAt(const char* text, int32 length, float x) const;

    bool operator==(const BFont& other) const;
    bool operator!=(const BFont& other) const { return !(*this == other); }

private:
    friend void set_ui_scale(float scale);

    std::string family;
    std::string style;
    float size;
};

extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
extern const BFont* be_fixed_font;
