#pragma once

// A simulation without windows: the container epoch with the epochs of a document, the
// portal every thread reaches them through, and what the simulation keeps for new bodies.

#include "document/BodyNaming.h"
#include "document/ReadDamage.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "platform/app/Message.h"

#include <vector>

class Body;

// The bodies of an epoch, in the order of its tree.
std::vector<Body*> BodiesOf(AbEpoch* epoch);

class BatchSimulation {
public:
    BatchSimulation();

    // Replaces the epochs with the document's and focuses its stored epoch and system;
    // the damage says what could not be read.
    ReadDamage ReadEpochs(const BMessage& document);
    // Adds every epoch and the focus to document.
    status_t AddEpochs(BMessage* document);

    EpochPortal* Portal() { return &portal; }
    AbEpoch* Container() { return &container; }
    const BodyNaming& Naming() const { return naming; }
    BodyNaming& Naming() { return naming; }

private:
    Epoch container;
    EpochPortal portal;
    BodyNaming naming;
};
