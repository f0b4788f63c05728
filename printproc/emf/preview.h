#pragma once

#include "printproc/emf/job_context.h"

// Describes the sheets that the preview pass had drawn to the preview window, and waits for the user.
// False when the user declines or the window cannot be shown.
bool AskWhetherToPrint(CJobContext& job);
