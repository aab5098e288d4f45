#pragma once

// The names that new bodies take, in resource ID order from ID 0.

#include "platform/storage/Resources.h"
#include "platform/support/String.h"

#include <vector>

inline constexpr long BODY_NAMES_COUNT_EST = 206;
inline constexpr long MAX_BODY_NAMES_COUNT = 1000;

class BodyNames {
public:
    // Reads the names from ID 0 upward until the first missing ID or MAX_BODY_NAMES_COUNT
    // names, in place of any read before.
    void Read(const BResources* resources);

    // The name at index, or null when index is negative or past the last name.
    const char* BodyName(long index) const;
    long CountNames() const { return (long)names.size(); }

private:
    std::vector<BString> names;
};
