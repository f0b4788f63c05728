#pragma once

#include "common/contracts/job_dialogs.h"

// Shows how to turn the stack over, and returns when the user has closed the dialog.
void ShowManualDuplexDialog(const ManualDuplexRequest& request);
