#pragma once

// Sets one vector of one system: a body's position or velocity. It serves inside other
// commands, which take the locks and tell the observers.

#include "commands/LCommand.h"
#include "model/ThreeVector.h"

class MassSystem;

class SetVectorCommand : public LCommand {
public:
    using Setter = void (MassSystem::*)(ThreeVector);

    SetVectorCommand(MassSystem* target, Setter setter, ThreeVector oldVector, ThreeVector newVector);

    void Execute() override;
    void Undo() override;

private:
    MassSystem* target;
    Setter setter;
    ThreeVector oldVector;
    ThreeVector newVector;
};
