#pragma once

// From the paper in inches to the page in device pixels. Every step is in single precision, which the
// render side relies on to arrive at the same pixel.

#include <optional>

#include "common/contracts/private_devmode.h"
#include "common/contracts/settings.h"

inline constexpr float kMicrometresPerInch = 25400;

// One direction of the paper, in inches.
struct PageAxis {
    DWORD resolution;
    float length;
    float leadingMargin;
    float trailingMargin;

    float Printable() const { return length - leadingMargin - trailingMargin; }
};

// Across and down are those of the portrait page.
struct PageLayout {
    DWORD orientation;
    PageAxis across;
    PageAxis down;
};

struct OrientedPage {
    DevicePage pixels;
    float printableWidthInches;
    float printableHeightInches;
};

// The paper with its overspray, when the page has that. Nothing when a key is missing.
std::optional<PageLayout> ReadPageLayout(ISettingsAccess& settings);
// Nothing for an orientation that is neither portrait nor landscape.
std::optional<OrientedPage> OrientPage(const PageLayout& layout);

// Toward zero. What does not fit becomes the lowest LONG, as it does in the processor.
LONG TruncateToLong(double value);
