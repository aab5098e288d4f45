#pragma once

// The undoable moves of a system as a whole. A body's is a vector command on its own
// position or velocity; a composite's moves every member by the same shift, so its centre
// of mass goes from `from` to `to` and each member keeps its offset from it. The null
// system makes no command.

#include "model/ThreeVector.h"

#include <memory>

class LCommand;
class MassSystem;

using VectorCommandMaker = std::unique_ptr<LCommand> (*)(MassSystem* system, ThreeVector from, ThreeVector to);

std::unique_ptr<LCommand> DisplaceCommand(MassSystem* system, ThreeVector from, ThreeVector to);
std::unique_ptr<LCommand> BoostCommand(MassSystem* system, ThreeVector from, ThreeVector to);
