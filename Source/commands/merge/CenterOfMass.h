#pragma once

// The move of a whole simulation that puts its centre of mass at the origin, at rest:
// every body is displaced by one vector and boosted by another.

#include <memory>

class EpochPortal;
class LCommand;

// The move as one command on the focus epoch's root system: the displacement, then the
// boost. Like every edit it first branches a writable epoch from a read-only one.
std::unique_ptr<LCommand> CenterOfMassCommand(EpochPortal* portal);

// Runs the move under the portal's lock; undoable, it becomes one step of the undo chain,
// otherwise it runs once and enters no history (as on Go).
void ToCenterOfMass(EpochPortal* portal, bool undoable);
