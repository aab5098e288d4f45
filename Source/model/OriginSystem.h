#pragma once

// The origin: a fixed, massless body at (0, 0, 0) with ID -2, named by label 2114. It
// belongs to no tree; epochs hand it out for ID -2, and every system is shown relative to
// it unless told otherwise.

#include "model/Body.h"

extern Body ORIGIN_SYSTEM;
