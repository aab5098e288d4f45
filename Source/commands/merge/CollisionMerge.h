#pragma once

// The merge of touching bodies, as the simulation window makes it when the calculator
// reports a collision: each pair becomes one body with the total mass, the centre of mass
// and its motion, the combined volume, mass-weighted colours and a joined name, and the
// absorbed body leaves the focus epoch. A collision is part of the motion: it enters no
// undo history.

#include "platform/app/Message.h"

class EpochPortal;

// Merges the pairs of a collision message, item k of "p" (the absorbed body) with item k
// of "q" (the survivor), in the portal's focus epoch; a survivor's name becomes its name,
// then joiner, then the absorbed body's. Pairs that name no body of the epoch, or a body
// already absorbed, are skipped. Commits the observers' pending edits first, holds the
// portal's write lock for the merges, and tells the observers afterwards. The calculator
// must be paused. Returns the number of bodies absorbed.
int32 MergeCollisions(EpochPortal* portal, const BMessage& collision, const char* joiner);
