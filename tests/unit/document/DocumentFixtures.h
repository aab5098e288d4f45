#pragma once

// A simulation's epochs for the document tests: a container epoch with its portal and the
// state of its new bodies, and builders of epochs and of the messages documents hold.

#include "commands/PortalLock.h"
#include "document/BodyNaming.h"
#include "document/DocumentEpochs.h"
#include "document/DocumentFields.h"
#include "model/Body.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "support/TestBodies.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// An epoch with its own name holding bodies with the given IDs, each of mass 1.
inline Epoch* NewEpoch(const char* name, std::initializer_list<long long> ids = {})
{
    auto* epoch = new Epoch;
    epoch->SetName(name);
    for (long long id : ids)
        epoch->RootSystem()->AddChild(NewBody(id, 1));
    return epoch;
}

// A document's pacing fields and next body name, -1 for any that is missing.
struct Pacing {
    int32 segmentLength = -1;
    float updatesPerSecond = -1;
    int32 bodyNameIndex = -1;

    bool operator==(const Pacing&) const = default;
};

inline Pacing PacingOf(const BMessage& document)
{
    Pacing pacing;
    document.FindInt32(SEGMENT_LENGTH_FIELD, &pacing.segmentLength);
    document.FindFloat(UPDATES_PER_SEC_FIELD, &pacing.updatesPerSecond);
    document.FindInt32(BODY_NAME_INDEX_FIELD, &pacing.bodyNameIndex);
    return pacing;
}

inline BMessage ArchiveOf(const AbEpoch& epoch, bool deep = false)
{
    BMessage archive;
    epoch.Archive(&archive, deep);
    return archive;
}

struct TestSimulation {
    TestSimulation() { container.SetName("Root Epoch"); }

    void Read(const BMessage& document)
    {
        PortalWriteLock hold(&portal);
        FindEpochs(&document, &portal, &naming);
    }

    BMessage Save(bool allEpochs)
    {
        BMessage document;
        PortalReadLock hold(&portal);
        status = SetEpochs(&document, &portal, allEpochs);
        return document;
    }

    AbEpoch* Focus() const { return portal.FocusEpoch(); }
    std::string FocusName() const { return Focus()->Name().String(); }
    // The names of the epochs in pre-order, each after as many dashes as it is deep.
    std::vector<std::string> Tree() const
    {
        std::vector<std::string> names;
        Walk(&container, -1, &names);
        return names;
    }

    Epoch container;
    EpochPortal portal { nullptr, &container };
    BodyNaming naming;
    status_t status = B_OK;

private:
    static void Walk(const AbEpoch* epoch, int depth, std::vector<std::string>* names)
    {
        if (depth >= 0)
            names->push_back(std::string(size_t(depth), '-') + epoch->Name().String());
        for (long i = 0; i < epoch->CountChildren(); i++)
            Walk(epoch->ChildAt(i), depth + 1, names);
    }
};
