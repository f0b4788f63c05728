#pragma once

#include "printpreviewer/document/preview_document.h"

// Asks for a file for every sheet of every copy and writes the sheet there, until the user cancels.
void SavePagesAsBitmaps(const CPreviewDocument& document, int resolution);
