#pragma once

// Moves or accelerates one system as a whole, and may set the unit its vector is shown
// in. The target is the focus system (ID -1) or the system with an ID in the focus epoch;
// on the first execution it makes the vector command that every redo then reuses.

#include "commands/BranchingStep.h"
#include "commands/LCommand.h"
#include "commands/SetSystemValCommand.h"
#include "commands/VectorCommandMaker.h"
#include "model/MassSystem.h"

#include <memory>

class EpochPortal;

class SetCompVectorCommand : public LCommand {
public:
    using Getter = ThreeVector (MassSystem::*)() const;
    using UvalSetter = void (MassSystem::*)(double);
    using UvalGetter = double (MassSystem::*)() const;

    // The old vector is read with the getter (when given) on the first execution. The unit
    // value is set only when both of its accessors are given.
    SetCompVectorCommand(EpochPortal* portal, VectorCommandMaker maker, Getter getter, ThreeVector newVector,
        UvalSetter uvalSetter, UvalGetter uvalGetter, double newUval, long flags, long long targetID);
    // Both vectors and both unit values are given; the unit value is set when its setter is.
    SetCompVectorCommand(EpochPortal* portal, VectorCommandMaker maker, ThreeVector oldVector, ThreeVector newVector,
        UvalSetter uvalSetter, double oldUval, double newUval, long flags, long long targetID);
    ~SetCompVectorCommand() override;

    void Execute() override;
    void Undo() override;

private:
    using UvalCommand = SetSystemValCommand<MassSystem, double>;

    // What both forms share; the unit-value command is theirs to make.
    SetCompVectorCommand(EpochPortal* portal, VectorCommandMaker maker, Getter getter, ThreeVector oldVector,
        ThreeVector newVector, long flags, long long targetID);

    EpochPortal* portal;
    long long targetID;
    VectorCommandMaker maker;
    Getter getter;
    ThreeVector oldVector;
    ThreeVector newVector;
    long flags;
    BranchingStep branching;
    bool made = false;
    std::unique_ptr<LCommand> vectorCommand;
    std::unique_ptr<UvalCommand> uvalCommand;
};
