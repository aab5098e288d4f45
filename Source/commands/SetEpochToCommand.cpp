/*
 * Switches the portal to another epoch and back. Each Execute notes the focus epoch and system
 * before switching, since Undo needs both.
 */
#include "commands/SetEpochToCommand.h"

#include "engine/Calculator.h"
#include "model/ArchiveFields.h"
#include "model/EpochPortal.h"
#include "platform/app/Message.h"

#include <memory>

SetEpochToCommand::SetEpochToCommand(EpochPortal* portal, AbEpoch* epoch, long flags)
    : portal(portal)
    , epoch(epoch)
    , flags(flags)
{
}

void SetEpochToCommand::Execute()
{
    previousEpoch = portal->FocusEpoch();
    previousSystemID = portal->FocusSystem()->ID();
    Calculator* calculator = portal->GetCalculator();
    // A state the epoch already has is kept, so a redo does not overwrite the one stored here.
    if (previousEpoch->CalculatorState() == nullptr && calculator != nullptr) {
        auto state = std::make_unique<BMessage>(ARCHIVE_CODE);
        calculator->Archive(state.get(), true);
        previousEpoch->SetCalculatorState(state.release());
    }
    portal->SetEpochTo(epoch);
    portal->TellObservers(flags);
}

void SetEpochToCommand::Undo()
{
    portal->SetEpochTo(previousEpoch);
    // Follows SetEpochTo because the ID was read while previousEpoch had the focus.
    portal->SetSystemFromID(previousSystemID);
    portal->TellObservers(flags);
}
