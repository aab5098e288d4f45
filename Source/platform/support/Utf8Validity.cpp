/*
 * Walks the bytes one character at a time: the lead byte fixes how many continuation bytes must
 * follow and the smallest code point that length may carry. The first fault ends the walk, and an
 * empty input passes without a byte being read.
 */
#include "platform/support/Utf8Validity.h"

bool is_valid_utf8(const char* text, size_t length)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t at = 0;
    while (at < length) {
        unsigned char lead = bytes[at];
        if (lead < 0x80) {
            at++;
            continue;
        }
        size_t more;
        unsigned long point;
        unsigned long least;
        if ((lead & 0xe0) == 0xc0) {
            more = 1;
            point = lead & 0x1f;
            least = 0x80;
        } else if ((lead & 0xf0) == 0xe0) {
            more = 2;
            point = lead & 0x0f;
            least = 0x800;
        } else if ((lead & 0xf8) == 0xf0) {
            more = 3;
            point = lead & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        // With two bytes left and more = 2, this refuses the character before bytes[at + 2] is
        // read. The subtraction cannot wrap, since at < length here.
        if (length - at <= more)
            return false;
        for (size_t k = 1; k <= more; k++) {
            if ((bytes[at + k] & 0xc0) != 0x80)
                return false;
            point = point << 6 | (bytes[at + k] & 0x3f);
        }
        // C0 80 decodes to 0, below its least of 0x80, so it is overlong; ED A0 80 decodes to the
        // surrogate 0xD800.
        if (point < least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
            return false;
        at += more + 1;
    }
    return true;
}
