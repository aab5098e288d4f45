#pragma once

// The factories that the windows give their edit controls, one for each value a control
// edits, bound to a portal. The system ones follow the portal's focus system and the epoch
// ones its focus epoch.

#include "commands/CommandFactory.h"
#include "model/DimValue.h"
#include "model/DimVector.h"
#include "platform/support/GraphicsDefs.h"
#include "platform/support/String.h"

#include <memory>

class EpochPortal;

// The body settings.
std::unique_ptr<CommandFactory<BString>> MakeNameFactory(EpochPortal* portal);
std::unique_ptr<CommandFactory<DimValue>> MakeMassFactory(EpochPortal* portal);
std::unique_ptr<CommandFactory<DimValue>> MakeRadiusFactory(EpochPortal* portal);
std::unique_ptr<CommandFactory<DimVector>> MakePositionFactory(EpochPortal* portal);
std::unique_ptr<CommandFactory<DimVector>> MakeVelocityFactory(EpochPortal* portal);
std::unique_ptr<CommandFactory<long long>> MakeRelativeToFactory(EpochPortal* portal);

// The trail and disc window.
std::unique_ptr<CommandFactory<rgb_color>> MakeTrailColorFactory(EpochPortal* portal);
std::unique_ptr<CommandFactory<bool>> MakeTrailOnFactory(EpochPortal* portal);
std::unique_ptr<CommandFactory<rgb_color>> MakeDiscColorFactory(EpochPortal* portal);
std::unique_ptr<CommandFactory<bool>> MakeDiscOnFactory(EpochPortal* portal);

// The global controls; each item of the order menu has its own order factory.
std::unique_ptr<CommandFactory<bool>> MakeCOMOnGoFactory(EpochPortal* portal);
std::unique_ptr<CommandFactory<DimValue>> MakeTimeFactory(EpochPortal* portal);
std::unique_ptr<CommandFactory<double>> MakeCutoffFactory(EpochPortal* portal);
std::unique_ptr<CommandFactory<long>> MakeOrderFactory(EpochPortal* portal);

// The animation window: settings of the portal's calculator.
std::unique_ptr<CommandFactory<long>> MakeSegmentLengthFactory(EpochPortal* portal);
std::unique_ptr<CommandFactory<long>> MakeUpdatesPerSecondFactory(EpochPortal* portal);

// The epoch list, on its own portal.
std::unique_ptr<CommandFactory<BString>> MakeEpochNameFactory(EpochPortal* portal);
