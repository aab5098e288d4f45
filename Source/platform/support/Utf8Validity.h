#pragma once

// Whether bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF, no character cut short. Zero bytes are well-formed; callers that cannot hold
// them refuse them themselves.

#include <cstddef>

bool is_valid_utf8(const char* text, size_t length);
