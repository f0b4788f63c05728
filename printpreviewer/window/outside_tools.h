#pragma once

// The two optional companions that may be installed beside the driver.

#include <string>

#include "printpreviewer/document/preview_document.h"

// Does not wait for it. Starts nothing when the driver's folder cannot be found.
void StartColorUtility(const std::wstring& printerName, const std::wstring& argument);

// Tells the user when the library is not installed. Answers whether a page changed.
bool RunImageEnhancement(const CPreviewDocument& document);
