// orvane-batch info FILE: the epoch tree of a document, one epoch a line in pre-order
// (indented by depth) with its number, name, time and count of bodies, the focus epoch
// marked, then the focus epoch and the focus system.

#include "BatchCommands.h"
#include "BatchDocuments.h"
#include "BatchSimulation.h"

#include "document/DocumentEpochs.h"
#include "model/Body.h"
#include "model/EpochCursor.h"

#include <cstdio>
#include <string>

namespace {

long CountBodies(MassSystem* system)
{
    if (dynamic_cast<Body*>(system) != nullptr)
        return 1;
    long count = 0;
    for (long i = 0; i < system->CountChildren(); i++)
        count += CountBodies(system->ChildAt(i));
    return count;
}

long Depth(AbEpoch* epoch, AbEpoch* container)
{
    long depth = 0;
    for (AbEpoch* above = epoch->Parent(); above != nullptr && above != container; above = above->Parent())
        depth++;
    return depth;
}

} // namespace

int InfoCommand(int argc, char** argv)
{
    if (argc != 1)
        return Fail("info needs a document: info FILE", EXIT_USAGE);
    BMessage document;
    if (!LoadDocument(argv[0], &document))
        return EXIT_FAILED;
    BatchSimulation simulation;
    WarnOfDamage(argv[0], simulation.ReadEpochs(document));
    EpochPortal* portal = simulation.Portal();
    AbEpoch* container = simulation.Container();

    EpochCursor cursor(container);
    cursor.Increment();
    for (long number = 0; AbEpoch* epoch = cursor.GetEpoch(); number++, cursor.Increment()) {
        std::printf("%c %ld %s\"%s\" t=%.17g s bodies=%ld\n", epoch == portal->FocusEpoch() ? '*' : ' ', number,
            std::string(size_t(2 * Depth(epoch, container)), ' ').c_str(), epoch->Name().String(), epoch->Time(),
            CountBodies(epoch->RootSystem()));
    }
    MassSystem* focus = portal->FocusSystem();
    std::printf("focus_epoch=%ld focus_system=%lld \"%s\"\n", long(EpochNumber(container, portal->FocusEpoch())),
        focus->ID(), focus->Name().String());
    return 0;
}
