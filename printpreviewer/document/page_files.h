#pragma once

// The sheets' pictures, which the render side leaves in the user's local application-data folder.

#include <string>

#include "printpreviewer/document/preview_document.h"

// Empty when the user has no such folder.
std::wstring PageBitmapPath(const CPreviewDocument& document, int fileNumber);
void DeletePageBitmaps(const CPreviewDocument& document);
