#pragma once

// The portal's scoped locks are one template now; this name stays for the files that
// include it.
#include "commands/PortalLock.h"
