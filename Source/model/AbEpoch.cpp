/*
 * Binds the origin body shared by every epoch to the address of ORIGIN_SYSTEM.
 */
#include "model/AbEpoch.h"

#include "model/OriginSystem.h"

Body* const AbEpoch::origin = &ORIGIN_SYSTEM;
