// Reads arbitrary bytes as a document, into a simulation's epochs, and saves that again:
// nothing may crash, read out of bounds or take memory without bound, and whatever was
// read must leave a focus epoch with a root system and save.

#include "document/DocumentEpochs.h"
#include "document/DocumentFields.h"
#include "document/DocumentFile.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BMessage document;
    if (ReadDocument(data, size, &document) != B_OK)
        return 0;
    Epoch container;
    EpochPortal portal(nullptr, &container);
    BodyNaming naming;
    FindEpochs(&document, &portal, &naming);
    if (portal.FocusEpoch()->RootSystem() == nullptr || portal.FocusEpoch()->Parent() == nullptr)
        std::abort();
    BMessage saved;
    if (SetEpochs(&saved, &portal, true) != B_OK || CopyApplicationFields(document, &saved) != B_OK)
        std::abort();
    BMessage alone;
    if (SetEpochs(&alone, &portal, false) != B_OK)
        std::abort();
    return 0;
}
