#pragma once

#include "printpreviewer/document/preview_document.h"

// As seen on the screen.
enum class PageTurn { None, Clockwise, CounterClockwise, Half };

// The render side draws a sheet as it runs through the printer. This turn makes it readable.
PageTurn ChoosePageTurn(const PreviewSettings& settings, LONG orientation, int counter);
