#pragma once

// The epochs of a document: the trees of top-level epochs, which of them is the focus
// epoch, whether it is writeable, and the focus system. Callers hold the portal's lock.

#include "document/BodyNaming.h"
#include "document/ReadDamage.h"
#include "platform/app/Message.h"

class AbEpoch;
class EpochPortal;

// Adds "Epochs", then "Cur Epoch" (only for all epochs), "Cur Ep Writ" and "Cur Sys"
// (only for a focus system that is not negative). With allEpochs false only the focus
// epoch is stored, without its children.
status_t SetEpochs(BMessage* document, EpochPortal* portal, bool allEpochs);

// Replaces every epoch under the portal's container with the document's, in the current
// layout or either older one, and focuses the stored epoch and system. The portal is
// always left with a focus epoch that has a root system: the first top-level epoch when
// "Cur Epoch" names none, or a new empty epoch when the document holds none. naming is
// set to continue the document's body names, IDs and colours. Bodies whose values no
// simulation can hold are left out; damage, when given, counts them with every body that
// did not build or took a default.
void FindEpochs(const BMessage* document, EpochPortal* portal, BodyNaming* naming, ReadDamage* damage = nullptr);
// As FindEpochs, but the epochs are moved out of the document, which is left without its
// "Epochs": reading a large document then never holds its epochs' archives twice.
void TakeEpochs(BMessage* document, EpochPortal* portal, BodyNaming* naming, ReadDamage* damage = nullptr);

// The epoch's number in pre-order over the container's tree (the first top-level epoch
// is 0), or -1 when it is not in the tree.
int32 EpochNumber(AbEpoch* container, AbEpoch* epoch);
