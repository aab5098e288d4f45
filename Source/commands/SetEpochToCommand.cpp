#include "commands/SetEpochToCommand.h"

#include "model/ArchiveFields.h"
#include "model/EpochPortal.h"
#include "platform/app/Message.h"

#include <memory>

#if __has_include("engine/Calculator.h")
#include "engine/Calculator.h"
#define ORVANE_HAVE_CALCULATOR 1
#endif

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
#ifdef ORVANE_HAVE_CALCULATOR
    Calculator* calculator = portal->GetCalculator();
    if (previousEpoch->CalculatorState() == nullptr && calculator != nullptr) {
        auto state = std::make_unique<BMessage>(ARCHIVE_CODE);
        calculator->Archive(state.get(), true);
        previousEpoch->SetCalculatorState(state.release());
    }
#endif
    portal->SetEpochTo(epoch);
    portal->TellObservers(flags);
}

void SetEpochToCommand::Undo()
{
    portal->SetEpochTo(previousEpoch);
    portal->SetSystemFromID(previousSystemID);
    portal->TellObservers(flags);
}
