#pragma once

// What reading a document left out or filled in. Reading keeps whatever builds, as it
// always has, but a damaged document should not pass for a whole one: the bodies whose
// archives did not build (a damaged class name, an ID repeated in one system, an epoch
// that did not read), those refused for values no simulation can hold (a position,
// velocity, mass or radius that is not a finite number, a negative radius), and those
// that lacked a value and took its default are counted here, for the reader to show.

#include "platform/app/Message.h"

#include <string>

class AbEpoch;

struct ReadDamage {
    int64 bodiesLost = 0;
    int64 bodiesDefaulted = 0;

    bool Any() const { return bodiesLost > 0 || bodiesDefaulted > 0; }
    // "2 bodies could not be read", "1 body lacked values and took defaults", or both
    // joined by "; ", or nothing.
    std::string Describe() const;
};

// The bodies the document's epochs hold, counted in its messages, and those among them
// that lack a value.
void CountArchivedBodies(const BMessage& document, int64* bodies, int64* defaulted);
// Removes from every epoch under container the bodies whose values no simulation can
// hold; returns how many.
int64 RefuseBadBodies(AbEpoch* container);
// The bodies of every epoch under container.
int64 CountBuiltBodies(AbEpoch* container);
