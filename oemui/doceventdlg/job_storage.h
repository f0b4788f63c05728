#pragma once

#include "common/contracts/job_dialogs.h"

// Tells where a job is stored, and returns when the user has closed the notice.
void ShowJobStorageNotice(const JobStorageRequest& request);
