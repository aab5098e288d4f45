#include "RenderOptions.h"

#include <charconv>
#include <cstring>

namespace {

// The largest picture side: a bitmap of 16384 × 16384 already takes a gigabyte.
constexpr int32 MAX_SIDE = 16384;

template <typename T>
bool Parse(const char* begin, const char* end, T* value)
{
    auto [stop, failure] = std::from_chars(begin, end, *value);
    return begin != end && stop == end && failure == std::errc();
}

bool Parse(const char* text, double* value)
{
    return Parse(text, text + std::strlen(text), value) && std::isfinite(*value);
}

bool ParseSize(const char* text, int32* width, int32* height)
{
    const char* cross = std::strchr(text, 'x');
    return cross && Parse(text, cross, width) && Parse(cross + 1, text + std::strlen(text), height) && *width > 0
        && *height > 0 && *width <= MAX_SIDE && *height <= MAX_SIDE;
}

} // namespace

bool ParseRenderOptions(int argc, char** argv, RenderOptions* options, std::string* error)
{
    bool limited = false;
    bool scaled = false;
    for (int i = 0; i < argc; i++) {
        const char* option = argv[i];
        if (std::strncmp(option, "--", 2) != 0) {
            const char** slot = options->file == nullptr ? &options->file : &options->picture;
            if (*slot != nullptr) {
                *error = std::string("render takes a document and a picture, not also ") + option;
                return false;
            }
            *slot = option;
            continue;
        }
        if (std::strcmp(option, "--fit") == 0) {
            if (scaled) {
                *error = "--fit and --scale exclude each other";
                return false;
            }
            options->fit = true;
            continue;
        }
        if (i + 1 == argc) {
            *error = std::string(option) + " needs a value";
            return false;
        }
        const char* value = argv[++i];
        const char* end = value + std::strlen(value);
        int64 whole = 0;
        double real = 0;
        auto bad = [&](const char* wanted) {
            *error = std::string(option) + " needs " + wanted + ", not " + value;
            return false;
        };
        if (std::strcmp(option, "--steps") == 0) {
            if (!Parse(value, end, &whole) || whole < 1)
                return bad("a whole number of steps above 0");
            options->steps = whole;
            limited = true;
        } else if (std::strcmp(option, "--time") == 0) {
            if (!Parse(value, &real) || real <= 0)
                return bad("a number of seconds above 0");
            options->span = real;
            limited = true;
        } else if (std::strcmp(option, "--axis") == 0) {
            const char* axes[] = { "x", "y", "z" };
            int32 found = 0;
            for (int32 a = 0; a < 3; a++)
                found = std::strcmp(value, axes[a]) == 0 ? a + 1 : found;
            if (found == 0)
                return bad("x, y or z");
            options->axis = found;
        } else if (std::strcmp(option, "--scale") == 0) {
            if (options->fit) {
                *error = "--fit and --scale exclude each other";
                return false;
            }
            if (!Parse(value, &real) || real <= 0)
                return bad("a number of pixels per metre above 0");
            options->scale = real;
            scaled = true;
        } else if (std::strcmp(option, "--size") == 0) {
            if (!ParseSize(value, &options->width, &options->height))
                return bad("a size WxH, each side from 1 to 16384 pixels");
        } else if (std::strcmp(option, "--segment") == 0) {
            if (!Parse(value, end, &whole) || whole < 1 || whole > 1000)
                return bad("a segment length from 1 to 1000 pixels");
            options->segment = int32(whole);
        } else {
            *error = std::string("render has no option ") + option;
            return false;
        }
    }
    if (options->file == nullptr || options->picture == nullptr) {
        *error = "render needs a document and a picture: render DOC OUT.png [options]";
        return false;
    }
    if (!limited)
        options->steps = DEFAULT_RUN_STEPS;
    return true;
}
