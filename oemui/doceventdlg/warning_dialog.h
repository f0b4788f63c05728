#pragma once

#include "common/contracts/job_dialogs.h"

// Answers the id of the button that ended the warning; closing it counts as Cancel.
int ShowWarningDialog(const JobUIRequest& request, HWND owner);
