#pragma once

// Edits the focus system's position or velocity, and the unit it is shown in. The vector
// is shown and edited relative to the focus system's relative-to system: what GetValue
// gives and what GetCommand takes is the difference from that system's vector.

#include "commands/CommandFactory.h"
#include "commands/SetCompVectorCommand.h"
#include "model/DimVector.h"

class VectorCommandFactory : public CommandFactory<DimVector> {
public:
    VectorCommandFactory(EpochPortal* portal, VectorCommandMaker maker, SetCompVectorCommand::Getter getter,
        SetCompVectorCommand::UvalSetter uvalSetter, SetCompVectorCommand::UvalGetter uvalGetter, long flags);

    LCommand* GetCommand(DimVector newValue, bool undoable) override;
    LCommand* GetCommand(DimVector oldValue, DimVector newValue, bool undoable) override;
    DimVector GetValue() const override;
    std::unique_ptr<CommandFactory<DimVector>> Copy() const override;

    // The vector of the focus system's relative-to system, or of the origin when that is
    // not in the focus epoch. The caller holds the portal's lock.
    ThreeVector GetReferent() const;

private:
    EpochPortal* portal;
    VectorCommandMaker maker;
    SetCompVectorCommand::Getter getter;
    SetCompVectorCommand::UvalSetter uvalSetter;
    SetCompVectorCommand::UvalGetter uvalGetter;
    long flags;
};
