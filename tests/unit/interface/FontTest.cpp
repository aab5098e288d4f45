/*
 * Measures strings in the shared plain, bold and fixed fonts and checks mostly that the results
 * agree with one another, so few pixel values are written down. Widths are the base: truncated
 * strings are measured again to see that they fit, and offsets are compared with the widths of the
 * text before them. Positions in text are byte positions in UTF-8, which is why several strings
 * hold characters of two or three bytes. The shared fonts are only read; a test that changes a
 * size does so on its own copy.
 */
#include "platform/interface/Font.h"
#include "platform/interface/InterfaceDefs.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

TEST(Font, KitFontsAreDejaVu)
{
    EXPECT_EQ(be_plain_font->Family(), "DejaVu Sans");
    EXPECT_EQ(be_bold_font->Family(), "DejaVu Sans");
    EXPECT_EQ(be_bold_font->Face() & B_BOLD_FACE, B_BOLD_FACE);
    EXPECT_EQ(be_fixed_font->Family(), "DejaVu Sans Mono");
    // Bold glyphs are wider, and a fixed font gives every character one width.
    EXPECT_GT(be_bold_font->StringWidth("Orbit"), be_plain_font->StringWidth("Orbit"));
    EXPECT_FLOAT_EQ(be_fixed_font->StringWidth("iiii"), be_fixed_font->StringWidth("WWWW"));
    EXPECT_LT(be_plain_font->StringWidth("iiii"), be_plain_font->StringWidth("WWWW"));
}

TEST(Font, WidthsAndHeightsFollowTheSize)
{
    BFont small(be_plain_font);
    small.SetSize(10);
    BFont large(be_plain_font);
    large.SetSize(20);
    float width = small.StringWidth("Projection of Orbit");
    // Width must grow in step with size: the slack is 1% of the small width, so half a percent of
    // the large one. Advances rounded to whole pixels at each size could drift further than that.
    EXPECT_NEAR(large.StringWidth("Projection of Orbit"), 2 * width, 0.01 * width);
    font_height h;
    large.GetHeight(&h);
    EXPECT_GT(h.ascent, h.descent);
    EXPECT_GT(h.descent, 0);
    // At size 20 the sum is expected near 23.2, so anything from 20.7 to 25.7 passes.
    EXPECT_NEAR(h.ascent + h.descent, 20 * 1.16, 2.5);
    EXPECT_EQ(small.StringWidth(""), 0);
    EXPECT_EQ(small.StringWidth(nullptr), 0);
    // Sizes that make no sense are refused.
    small.SetSize(-3);
    EXPECT_EQ(small.Size(), 10);
}

TEST(Font, MeasuresAlikeOnEveryThread)
{
    float here = be_bold_font->StringWidth("Choose Display Scale");
    float there = 0;
    std::thread other([&] { there = be_bold_font->StringWidth("Choose Display Scale"); });
    // The join must come before the comparison: it ends the other thread's write to the shared
    // variable.
    other.join();
    EXPECT_FLOAT_EQ(here, there);
}

TEST(Font, TruncateStringCutsWhereAskedAndFits)
{
    const char* text = "Display options for Jupiter";
    float full = be_plain_font->StringWidth(text);
    struct Case {
        uint32 mode;
        bool keepsStart;
        bool keepsEnd;
    } cases[]
        = { { B_TRUNCATE_END, true, false }, { B_TRUNCATE_BEGINNING, false, true }, { B_TRUNCATE_MIDDLE, true, true } };
    for (const Case& c : cases) {
        BString s(text);
        be_plain_font->TruncateString(&s, c.mode, full * 0.6f);
        SCOPED_TRACE(s.String());
        EXPECT_LE(be_plain_font->StringWidth(s.String()), full * 0.6f);
        // These three bytes are the ellipsis in UTF-8; FindFirst gives B_ERROR when it is absent.
        EXPECT_NE(s.FindFirst("\xe2\x80\xa6"), B_ERROR);
        // The text starts with D and ends with r, so one byte at each end tells which side was
        // cut: a cut end holds a byte of the ellipsis instead.
        EXPECT_EQ(s.String()[0] == 'D', c.keepsStart);
        EXPECT_EQ(s.Std().back() == 'r', c.keepsEnd);
    }
    BString fits(text);
    be_plain_font->TruncateString(&fits, B_TRUNCATE_END, full + 1);
    EXPECT_EQ(fits, text);
    BString none(text);
    // One pixel has no room even for the ellipsis, and the result is then empty rather than a mark
    // that overflows.
    be_plain_font->TruncateString(&none, B_TRUNCATE_END, 1);
    EXPECT_EQ(none, "");
}

TEST(Font, ALongNameIsCutToTheLongestPartThatFits)
{
    // A body that swallowed hundreds of others carries all their names.
    std::string name = "Body 1";
    // The name grows to nearly 5,500 bytes, with a two-byte ö in each added part, so a cut can
    // fall next to a multi-byte character.
    for (int i = 2; i <= 400; i++)
        name += " & K\xc3\xb6rper " + std::to_string(i);
    const std::string mark = "\xe2\x80\xa6";
    const float width = 150;
    auto fits = [&](const std::string& s) { return be_plain_font->StringWidth(s.c_str()) <= width; };

    BString end(name.c_str());
    be_plain_font->TruncateString(&end, B_TRUNCATE_END, width);
    // Without the three bytes of the mark, what is left must be an unbroken prefix of the name.
    std::string kept = end.Std().substr(0, end.Std().size() - mark.size());
    ASSERT_TRUE(fits(end.Std()));
    ASSERT_EQ(name.compare(0, kept.size(), kept), 0);
    size_t more = kept.size() + 1;
    // Bytes of the form 10xxxxxx continue a character. If the next one is ö (c3 b6), the end moves
    // on by two bytes, so the longer candidate is never half a character.
    while (more < name.size() && (name[more] & 0xc0) == 0x80)
        more++;
    EXPECT_FALSE(fits(name.substr(0, more) + mark)) << "one character more would have fitted";

    BString beginning(name.c_str());
    be_plain_font->TruncateString(&beginning, B_TRUNCATE_BEGINNING, width);
    std::string tail = beginning.Std().substr(mark.size());
    ASSERT_TRUE(fits(beginning.Std()));
    ASSERT_EQ(name.compare(name.size() - tail.size(), tail.size(), tail), 0);
    // The same step backwards: from the last byte of the character before the tail, go back until
    // its first byte is reached.
    size_t from = name.size() - tail.size() - 1;
    while (from > 0 && (name[from] & 0xc0) == 0x80)
        from--;
    EXPECT_FALSE(fits(mark + name.substr(from))) << "one character more would have fitted";

    BString middle(name.c_str());
    be_plain_font->TruncateString(&middle, B_TRUNCATE_MIDDLE, width);
    EXPECT_TRUE(fits(middle.Std()));
    // Searching backwards from position 0 can only match at 0, so this tests for a prefix.
    EXPECT_EQ(middle.Std().rfind("Body 1", 0), 0u);
    EXPECT_NE(middle.FindFirst(mark.c_str()), B_ERROR);
}

TEST(Font, OffsetsAndIndexesAgree)
{
    // The bytes are m at 0, é at 1 and 2, t at 3, r at 4 and e at 5, so the length is 6 and index
    // 3 lies just after é.
    const char* text = "m\xc3\xa9tre";
    int32 length = (int32)strlen(text);
    float afterE = be_plain_font->OffsetOf(text, length, 3);
    EXPECT_NEAR(afterE, be_plain_font->StringWidth(text, 3), 0.01);
    // A point just past the middle of a character belongs after it; the index never splits é.
    EXPECT_EQ(be_plain_font->IndexAt(text, length, afterE - 0.5f), 3);
    // A point far beyond the text gives the length, not an error.
    EXPECT_EQ(be_plain_font->IndexAt(text, length, 1000), length);
    // Half a pixel into é, either edge of the character is accepted; only 2, between its two
    // bytes, is wrong.
    int32 inE = be_plain_font->IndexAt(text, length, be_plain_font->StringWidth(text, 1) + 0.5f);
    EXPECT_TRUE(inE == 1 || inE == 3);
}

} // namespace

namespace {

// Number text in the fixed font is measured by arithmetic, other text by pango: the two
// must agree, or fields would place their caret and right-aligned text wrongly.
TEST(Font, FixedPitchNumbersMeasureAsPangoLaysThemOut)
{
    const BFont& fixed = *be_fixed_font;
    // A character outside ASCII sends the whole text through pango.
    const char* mark = "\xc2\xb7";
    float markWidth = fixed.StringWidth(mark);
    for (const char* text : { "0", "1.23457e6", "-4.444444444444444444e-444", "WWii  .." }) {
        std::string marked = std::string(text) + mark;
        // Widths can be added here because the pitch is fixed: the mark takes its own width and
        // does not shift what stands before it.
        EXPECT_NEAR(fixed.StringWidth(text) + markWidth, fixed.StringWidth(marked.c_str()), 0.01) << text;
        int32 length = (int32)strlen(text);
        // The loop includes the length itself, the caret position after the last character, which
        // in the marked text is where the mark begins.
        for (int32 i = 0; i <= length; i++) {
            EXPECT_NEAR(fixed.OffsetOf(text, length, i), fixed.OffsetOf(marked.c_str(), (int32)marked.size(), i), 0.01)
                << text << " at " << i;
            float x = fixed.OffsetOf(text, length, i);
            // A tenth of a pixel past a boundary is still in the first half of the next character,
            // so the index stays i; at the end of the text it is the length.
            EXPECT_EQ(fixed.IndexAt(text, length, x + 0.1f), i) << text << " at " << i;
        }
    }
    // The plain font gives characters their own widths, and is measured as pango lays it out.
    EXPECT_LT(be_plain_font->StringWidth("iiii"), be_plain_font->StringWidth("WWWW"));
}

} // namespace
