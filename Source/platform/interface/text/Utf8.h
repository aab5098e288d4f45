#pragma once

// Stepping through UTF-8 text by characters, for the text views and the menus: offsets
// are byte offsets, and these keep them on character boundaries.

#include "platform/support/SupportDefs.h"

#include <string>

namespace utf8 {

inline bool IsContinuation(char byte)
{
    return ((unsigned char)byte & 0xc0) == 0x80;
}

// The offset kept within the text and moved back to the start of its character.
int32 CharStart(const std::string& text, int32 offset);
// The start of the character before an offset (0 at the start) and of the one after it
// (the length at the end).
int32 Previous(const std::string& text, int32 offset);
int32 Next(const std::string& text, int32 offset);
// The code point of the character at an offset.
uint32 CodePoint(const std::string& text, int32 offset);
// Valid UTF-8 without zero bytes: bytes that are not UTF-8 become U+FFFD.
std::string Valid(const char* text, int32 length);

} // namespace utf8
