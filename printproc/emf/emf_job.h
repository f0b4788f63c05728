#pragma once

#include "printproc/processor_handle.h"

// Plays a spooled EMF job into the driver: once, or first for the preview and then, if the user agrees,
// for the printer. False when a page was lost or the user declined; a cancelled job has not failed.
bool PrintEmfJob(PrintProcessorHandle& handle, wchar_t* streamName);
