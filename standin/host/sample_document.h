#pragma once

#include "standin/spooler/print_job.h"

namespace host {

// A page of the built-in document, in the proportions of `area`: its number, text, shapes and a picture.
standin::PageContent DrawSamplePage(DWORD page, DWORD pageCount, SIZE area);

}  // namespace host
