#pragma once

#include "common/contracts/job_dialogs.h"

// The warning as a plain window. Runs the thread's message loop until the window is gone.
void ShowModelessWarning(const JobUIRequest& request);
