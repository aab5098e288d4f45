// Reads arbitrary bytes as a document, into a simulation's epochs, and saves that again:
// nothing may crash, read out of bounds or take memory without bound, whatever was read
// must leave a focus epoch with a root system and save, and what was saved must read back
// and save again as the very same bytes.

#include "document/DocumentEpochs.h"
#include "document/DocumentFields.h"
#include "document/DocumentFile.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A simulation as a document window holds one: its epochs, read from a document.
struct Simulation {
    explicit Simulation(const BMessage& document)
        : portal(nullptr, &container)
    {
        FindEpochs(&document, &portal, &naming);
        if (portal.FocusEpoch()->RootSystem() == nullptr || portal.FocusEpoch()->Parent() == nullptr)
            std::abort();
    }

    // The document file's bytes, with the application's fields of the document read.
    std::vector<char> Saved(const BMessage& read)
    {
        BMessage saved;
        if (SetEpochs(&saved, &portal, true) != B_OK || CopyApplicationFields(read, &saved) != B_OK)
            std::abort();
        ssize_t size = saved.FlattenedSize();
        if (size < 0)
            std::abort();
        std::vector<char> bytes(SAVE_FILE_MAGIC_LENGTH + (size_t)size);
        std::memcpy(bytes.data(), SAVE_FILE_MAGIC_TAG, SAVE_FILE_MAGIC_LENGTH);
        if (saved.Flatten(bytes.data() + SAVE_FILE_MAGIC_LENGTH, size) != B_OK)
            std::abort();
        return bytes;
    }

    Epoch container;
    EpochPortal portal;
    BodyNaming naming;
};

// Reads the saved bytes as a new simulation and saves that.
std::vector<char> SavedAgain(const std::vector<char>& saved)
{
    BMessage reread;
    if (ReadDocument(saved.data(), saved.size(), &reread) != B_OK)
        std::abort();
    return Simulation(reread).Saved(reread);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BMessage document;
    if (ReadDocument(data, size, &document) != B_OK)
        return 0;
    Simulation first(document);
    std::vector<char> saved = first.Saved(document);
    BMessage alone;
    if (SetEpochs(&alone, &first.portal, false) != B_OK)
        std::abort();

    // A focus system with a negative ID (the root system, or the null system for an ID the
    // document does not hold) is not saved, and reading the save then focuses the first
    // top-level system; from there on, what is saved reads back and saves the same.
    std::vector<char> again = SavedAgain(saved);
    if (first.portal.FocusSystem()->ID() < 0) {
        saved = std::move(again);
        again = SavedAgain(saved);
    }
    if (again != saved)
        std::abort();
    return 0;
}
