/*
 * Reads the render command line into RenderOptions. ParseIntegratingOptions does the parsing and
 * fills options->run, while the take callback checks and stores the options that concern the
 * picture. The path of the picture comes back as an extra operand.
 */
#include "RenderOptions.h"

#include <charconv>
#include <cstring>

namespace {

// The largest picture side: a bitmap of 16384 × 16384 already takes a gigabyte.
constexpr int32 MAX_SIDE = 16384;

// The number must fill the whole range: "12a" stops early and fails, and a value too large for
// int32 sets the error code. The side may already be overwritten when this returns false, as with
// "0".
bool ParseSide(const char* begin, const char* end, int32* side)
{
    auto [stop, failure] = std::from_chars(begin, end, *side);
    return begin != end && stop == end && failure == std::errc() && *side > 0 && *side <= MAX_SIDE;
}

// Splits at the first x, so "1024x768" gives 1024 and 768. In "10x20x30" the height would be
// "20x30", which ParseSide refuses.
bool ParseSize(const std::string& text, int32* width, int32* height)
{
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    const char* cross = std::strchr(begin, 'x');
    return cross && ParseSide(begin, cross, width) && ParseSide(cross + 1, end, height);
}

const char* const EXCLUSIVE = "--fit and --scale exclude each other";

} // namespace

bool ParseRenderOptions(int argc, char** argv, RenderOptions* options, std::string* error)
{
    // options->scale has a default above 0, so it cannot tell whether --scale was given. This flag
    // can, and with options->fit it catches the clash in either order.
    bool scaled = false;
    auto take = [&](const std::string& option, const std::string& value, std::string* why) {
        long long whole = 0;
        double real = 0;
        auto bad = [&](const char* wanted) {
            *why = option + " needs " + wanted + ", not " + value;
            return false;
        };
        if (option == "--fit") {
            if (scaled) {
                *why = EXCLUSIVE;
                return false;
            }
            options->fit = true;
        } else if (option == "--scale") {
            if (options->fit) {
                *why = EXCLUSIVE;
                return false;
            }
            if (!ParseReal(value, &real) || real <= 0)
                return bad("a number of pixels per metre above 0");
            options->scale = real;
            scaled = true;
        } else if (option == "--axis") {
            const char* axes[] = { "x", "y", "z" };
            // The index plus one, so that 0 is left to mean no match: "y" gives 2.
            int32 found = 0;
            for (int32 a = 0; a < 3; a++)
                found = value == axes[a] ? a + 1 : found;
            if (found == 0)
                return bad("x, y or z");
            options->axis = found;
        } else if (option == "--size") {
            if (!ParseSize(value, &options->width, &options->height))
                return bad("a size WxH, each side from 1 to 16384 pixels");
        } else if (option == "--segment") {
            if (!ParseWhole(value, 1, 1000, &whole))
                return bad("a segment length from 1 to 1000 pixels");
            options->segment = int32(whole);
        }
        return true;
    };
    IntegratingCommand render { "render", 2, "a document and a picture",
        "a document and a picture: render DOC OUT.png [options]",
        { { "--axis", true }, { "--scale", true }, { "--fit", false }, { "--size", true }, { "--segment", true } },
        take };
    std::vector<std::string> picture;
    if (!ParseIntegratingOptions(render, argc, argv, &options->run, &picture, error))
        return false;
    if (!picture.empty())
        options->picture = picture[0];
    return true;
}
