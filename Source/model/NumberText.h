#pragma once

// Numbers as the user reads them, and the roundings that layout and sliders use.

#include "platform/support/String.h"
#include "platform/support/SupportDefs.h"

// value with `digits` significant digits (at least 1), in plain notation when its decimal
// exponent lies in minExp..maxExp and as mantissa, 'e' and exponent otherwise. The digit
// count is fixed, so trailing zeros stay: 12.3 with 5 digits reads 12.300. NaN and the
// infinities read "NaN", "Inf" and "-Inf".
BString print_double(double value, long digits, long minExp, long maxExp);

// floor(x + 0.5): halves round up.
double round_to_unit(double x);
// The same as a 32-bit integer; values beyond its range give its nearest end, NaN gives 0.
int32 round_to_int(double x);
