#pragma once

#include "common/contracts/external_settings.h"

// The work of the export CreateExternalInterfaceInstance: settings with a driver state of their own.
IExternalSettings* CreateExternalSettings() noexcept;
