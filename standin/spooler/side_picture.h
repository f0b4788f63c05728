#pragma once

#include "standin/spooler/print_job.h"
#include "standin/system/picture.h"

namespace standin {

enum class SideArea { Paper, Printable };

// The side as the printer would print it.
Picture DrawSide(const PrintedSide& side, int dotsPerInch, SideArea area = SideArea::Paper);
// Only what lies within `shown`, in device pixels. What lies beyond the printable area stays blank.
Picture DrawSide(const PrintedSide& side, int dotsPerInch, const RECT& shown);

}  // namespace standin
