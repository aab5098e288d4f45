#pragma once

// The bytes of one preference set on disk, all numbers little-endian:
//   "OPRF", version (uint16, 1), flags (uint16, 0), entry count (uint32),
//   then per entry: key length (uint16, 1 to 255), the key without a terminator,
//   type code (uint32), data length (uint32), the data;
// and nothing after the last entry. Keys are unique. Every length is checked against what
// remains, so a reader allocates no more than the file's own size.

#include "platform/support/SupportDefs.h"

#include <map>
#include <string>
#include <vector>

struct PreferenceEntry {
    type_code type = 0;
    std::vector<char> data;

    bool operator==(const PreferenceEntry& other) const = default;
};

using PreferenceEntries = std::map<std::string, PreferenceEntry>;

class PreferenceFile {
public:
    // A set file larger than this is not read, and no set may grow past it.
    static constexpr size_t MAX_SIZE = 16 << 20;
    static constexpr size_t MAX_KEY_LENGTH = 255;

    // Non-empty, at most MAX_KEY_LENGTH bytes.
    static bool IsValidKey(const char* key);
    static size_t EntrySize(size_t keyLength, size_t dataLength);
    static size_t EncodedSize(const PreferenceEntries& entries);
    static void Encode(const PreferenceEntries& entries, std::vector<char>* bytes);
    // B_BAD_DATA, with entries left empty, unless bytes are a whole, well-formed set.
    static status_t Decode(const void* bytes, size_t size, PreferenceEntries* entries);
};
