// The CSV reader of import: what it takes, and every refusal with its line.

#include "BodyCsv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const std::string HEADER = std::string(BODY_CSV_HEADER) + "\n";

// Reads from memory with the text's full size, so zero bytes inside it reach the reader.
bool Read(const std::string& text, std::vector<CsvBody>* bodies, std::string* error)
{
    BMemoryIO in(text.data(), text.size());
    return ReadBodyCsv(&in, bodies, error);
}

TEST(BodyCsv, ReadsQuotedNamesMarksAndSubnormals)
{
    // One text for many allowances: a byte order mark, a quoted name with a comma and doubled
    // quotes, a CRLF line end, an empty line that makes no body, and a last line without an end.
    std::string text = "\xEF\xBB\xBF" + HEADER + "\"Planet, \"\"b\"\"\",5.97e24,6.4e6,1.5e11,0,-0,0,29780,0\r\n\n"
        + "Étoile ☉,1e-310,0,1e-320,2,3,4,5,6";
    std::vector<CsvBody> bodies;
    std::string error;
    ASSERT_TRUE(Read(text, &bodies, &error)) << error;
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0].name, "Planet, \"b\"");
    EXPECT_EQ(bodies[0].massKg, 5.97e24);
    EXPECT_EQ(bodies[0].velocity.y, 29780.0);
    // -0 equals 0 in a comparison, so the sign bit is checked to see that it was kept.
    EXPECT_TRUE(std::signbit(bodies[0].position.z));
    EXPECT_EQ(bodies[1].name, "Étoile ☉");
    // 1e-310 and 1e-320 are below the smallest normal double, about 2.2e-308. They are read as
    // they are, unlike 1e-400 below, which is refused.
    EXPECT_EQ(bodies[1].massKg, 1e-310);
    EXPECT_EQ(bodies[1].position.x, 1e-320);
}

TEST(BodyCsv, RefusesWithTheLineAndTheReason)
{
    struct Case {
        std::string text;
        std::string error;
    };
    // The eight numbers after a name, so a case can spoil the name alone.
    const std::string row = ",1,1,0,0,0,0,0,0\n";
    const Case cases[] = {
        { "", "line 1: the file is empty" },
        { "name,mass\n", "line 1: the header must be" },
        { HEADER + "A,0x10,1,0,0,0,0,0,0\n", "line 2: mass_kg is not a decimal number: \"0x10\"" },
        { HEADER + "A,1,1,inf,0,0,0,0,0\n", "line 2: x_m is not a decimal number" },
        { HEADER + "A,1,1,0,nan,0,0,0,0\n", "line 2: y_m is not a decimal number" },
        { HEADER + "A,1,1,0,0,1e400,0,0,0\n", "line 2: z_m is too large for a double" },
        { HEADER + "A,1,1,0,0,0,1e-400,0,0\n", "line 2: vx_mps is too small for a double" },
        { HEADER + "A,-1,1,0,0,0,0,0,0\n", "line 2: mass_kg is negative" },
        { HEADER + "A,1,-1,0,0,0,0,0,0\n", "line 2: radius_m is negative" },
        { HEADER + "A" + row + "B,1,1,0,0,0,0,0\n", "line 3: expected 9 fields, found 8" },
        { HEADER + "\"A" + row, "line 2: a quoted field is not closed" },
        { HEADER + "\"A\"x" + row, "line 2: text follows a quoted field" },
        { HEADER + std::string("A\0B", 3) + row, "line 2: the line holds a zero byte" },
        { HEADER + "A,1,1,0,0,0,0,0,0" + std::string("\0", 1) + "\n", "line 2: the line holds a zero byte" },
        { HEADER + "\xC3" + row, "line 2: the name is not UTF-8 text" },
        { HEADER + "\xC0\xAF" + row, "line 2: the name is not UTF-8 text" },
        { HEADER + "\xED\xA0\x80" + row, "line 2: the name is not UTF-8 text" },
        { HEADER + "\xF4\x90\x80\x80" + row, "line 2: the name is not UTF-8 text" },
        { HEADER + "\n" + std::string(MAX_CSV_LINE + 1, 'A') + row, "line 3: the line is longer than 64 KiB" },
    };
    for (const Case& c : cases) {
        std::vector<CsvBody> bodies;
        std::string error;
        EXPECT_FALSE(Read(c.text, &bodies, &error)) << c.error;
        // Finding the text at position 0 means that the message starts with it; some cases leave
        // out the end.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "said \"" << error << "\", not \"" << c.error << "\"";
    }
}

TEST(BodyCsv, ALineOfExactlyTheLimitIsRead)
{
    // The other eight fields take 16 characters, so the name fills the rest of the limit. One more
    // "A" would be refused.
    std::string name(MAX_CSV_LINE - std::string(",1,1,0,0,0,0,0,0").size(), 'A');
    std::vector<CsvBody> bodies;
    std::string error;
    ASSERT_TRUE(Read(HEADER + name + ",1,1,0,0,0,0,0,0", &bodies, &error)) << error;
    EXPECT_EQ(bodies.at(0).name.size(), name.size());
}

} // namespace
