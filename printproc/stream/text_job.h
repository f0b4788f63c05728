#pragma once

#include "printproc/processor_handle.h"

// Draws plain text on the handle's DC in a fixed-pitch font. A job that is cancelled has not failed.
bool PrintTextJob(PrintProcessorHandle& handle, const wchar_t* streamName);
