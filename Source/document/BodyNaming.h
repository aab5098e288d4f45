#pragma once

// What a simulation keeps for its next new body: the index of its default name, its ID and
// the colour sequence. A document restores all three when it is read.

#include "document/BodyColors.h"

struct BodyNaming {
    int32 bodyNameIndex = 0;
    int64 nextBodyID = 0;
    BodyColors colors;
};
