#pragma once

#include <windows.h>

#include "langmon/pcllm/port_device.h"

// Has the printer report one of its counters in its device ID, stores the report as printer data, and
// resets the printer to its usual ID. Answers whether a report was stored. The commands go straight to
// the port: the caller sees to it that no job's data is on its way.
bool QueryDynamicCounter(PortDevice& device, DWORD counter);
