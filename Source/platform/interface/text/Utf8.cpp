/*
 * Moves byte offsets between UTF-8 character boundaries, reads code points and repairs incoming
 * bytes. The stepping functions first pass their offset through CharStart, so offsets out of range
 * or inside a character are accepted.
 */
#include "platform/interface/text/Utf8.h"

#include <glib.h>

#include <algorithm>

namespace utf8 {

int32 CharStart(const std::string& text, int32 offset)
{
    offset = std::clamp(offset, 0, (int32)text.size());
    // For a three-byte character starting at 1, offsets 2 and 3 both go back to 1.
    while (offset > 0 && offset < (int32)text.size() && IsContinuation(text[(size_t)offset]))
        offset--;
    return offset;
}

int32 Previous(const std::string& text, int32 offset)
{
    offset = CharStart(text, offset);
    if (offset == 0)
        return 0;
    const char* start = text.c_str();
    const char* previous = g_utf8_find_prev_char(start, start + offset);
    return previous ? (int32)(previous - start) : 0;
}

int32 Next(const std::string& text, int32 offset)
{
    offset = CharStart(text, offset);
    if (offset >= (int32)text.size())
        return (int32)text.size();
    const char* start = text.c_str();
    // The lead byte alone sets the step, so a character cut off at the end could carry it past the
    // text without the limit.
    return std::min((int32)text.size(), (int32)(g_utf8_next_char(start + offset) - start));
}

uint32 CodePoint(const std::string& text, int32 offset)
{
    offset = CharStart(text, offset);
    if (offset >= (int32)text.size())
        return 0;
    gunichar code = g_utf8_get_char_validated(text.c_str() + offset, (gssize)(text.size() - (size_t)offset));
    // GLib returns -1 for an invalid sequence and -2 for an incomplete one; both read as the
    // replacement character.
    return code == (gunichar)-1 || code == (gunichar)-2 ? 0xfffd : (uint32)code;
}

std::string Valid(const char* text, int32 length)
{
    if (text == nullptr || length <= 0)
        return std::string();
    // A zero byte would end the text early for every reader of Text().
    std::string bytes(text, (size_t)length);
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\0'), bytes.end());
    if (g_utf8_validate(bytes.data(), (gssize)bytes.size(), nullptr))
        return bytes;
    // GLib allocates this string, so it is copied and then released with g_free.
    gchar* valid = g_utf8_make_valid(bytes.data(), (gssize)bytes.size());
    std::string result(valid);
    g_free(valid);
    return result;
}

} // namespace utf8
