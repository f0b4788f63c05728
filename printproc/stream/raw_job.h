#pragma once

#include "printproc/processor_handle.h"

// Copies the spooled bytes to the printer. A job that is cancelled has not failed.
bool PrintRawJob(PrintProcessorHandle& handle, const wchar_t* streamName);
