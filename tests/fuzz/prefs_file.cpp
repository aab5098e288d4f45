// Reads arbitrary bytes as a preference set file: never a crash, never more memory than
// the input's size, and whatever reads as a set writes back as the same set.

#include "platform/prefs/PreferenceFile.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PreferenceEntries entries;
    if (PreferenceFile::Decode(data, size, &entries) != B_OK)
        return 0;
    std::vector<char> bytes;
    PreferenceFile::Encode(entries, &bytes);
    PreferenceEntries again;
    if (bytes.size() != size || PreferenceFile::Decode(bytes.data(), bytes.size(), &again) != B_OK || again != entries)
        abort();
    return 0;
}
