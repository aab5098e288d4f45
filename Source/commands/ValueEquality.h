#pragma once

// When an edit changes nothing. Texts compare as C strings; colours by their red, green
// and blue only, since the model keeps every colour opaque.

#include "platform/support/GraphicsDefs.h"
#include "platform/support/String.h"

#include <cstring>

template <typename T>
bool SameValue(const T& a, const T& b)
{
    return a == b;
}

inline bool SameValue(const BString& a, const BString& b)
{
    return std::strcmp(a.String(), b.String()) == 0;
}

inline bool SameValue(const rgb_color& a, const rgb_color& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
