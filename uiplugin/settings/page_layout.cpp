/*
 * Works out the page in device pixels from the paper's measures in the settings. ReadPageLayout
 * gathers the measures of the portrait page and adds the overspray; OrientPage then decides which
 * axis lies along x and converts each measure on its own. A caller gets a whole result or nothing,
 * never a partly filled page.
 */
#include "uiplugin/settings/page_layout.h"

#include <climits>
#include <cmath>

#include "common/contracts/settings_values.h"

namespace {

template <SettingsKeyType Type>
bool ReadInto(ISettingsAccess& settings, TypedKey<Type> key, SettingValue<Type>& field) {
    const auto value = ReadSetting(settings, key);
    // The field is set even when the key is missing, so it is never left uninitialised. The result
    // tells a stored 0 from a missing value.
    field = value.value_or(0);
    return value.has_value();
}

bool AddOverspray(ISettingsAccess& settings, PageLayout& layout) {
    float left, right, top, bottom;
    if (!ReadInto(settings, Keys::LeftOverspray, left) || !ReadInto(settings, Keys::RightOverspray, right) ||
        !ReadInto(settings, Keys::TopOverspray, top) || !ReadInto(settings, Keys::BottomOverspray, bottom))
        return false;
    // One negative overspray drops all four, and the paper keeps its size.
    if (left >= 0 && right >= 0 && top >= 0 && bottom >= 0) {
        // Added one after the other: summing left and right first could round differently in
        // single precision.
        layout.across.length = layout.across.length + left + right;
        layout.down.length = layout.down.length + top + bottom;
    }
    return true;
}

LONG ToPixels(const PageAxis& axis, float inches) {
    // Cuts the fraction: 300 dots per inch times 0.125 inches is 37.5 and gives 37.
    return TruncateToLong(static_cast<float>(axis.resolution) * inches);
}

}  // namespace

std::optional<PageLayout> ReadPageLayout(ISettingsAccess& settings) {
    PageLayout layout = {};
    const bool complete = ReadInto(settings, Keys::Orientation, layout.orientation) &&
                          ReadInto(settings, Keys::PaperLeftMarginInches, layout.across.leadingMargin) &&
                          ReadInto(settings, Keys::PaperTopMarginInches, layout.down.leadingMargin) &&
                          ReadInto(settings, Keys::PaperRightMarginInches, layout.across.trailingMargin) &&
                          ReadInto(settings, Keys::PaperBottomMarginInches, layout.down.trailingMargin) &&
                          ReadInto(settings, Keys::PaperWidthInches, layout.across.length) &&
                          ReadInto(settings, Keys::PaperHeightInches, layout.down.length) &&
                          ReadInto(settings, Keys::ReportedHorzDpi, layout.across.resolution) &&
                          ReadInto(settings, Keys::ReportedVertDpi, layout.down.resolution);
    // A missing OversprayPage counts as false, but once it is true all four overspray keys must
    // exist.
    if (!complete || (ReadSetting(settings, Keys::OversprayPage).value_or(false) && !AddOverspray(settings, layout)))
        return std::nullopt;
    return layout;
}

std::optional<OrientedPage> OrientPage(const PageLayout& layout) {
    const bool portrait = layout.orientation == kPortraitOrientation;
    if (!portrait && layout.orientation != kLandscapeOrientation)
        return std::nullopt;
    // An axis takes its resolution and margins along when it turns. Paper of 8.5 by 11 inches at
    // 600 by 1200 becomes 13200 by 5100 pixels in landscape, with the top margin at the left.
    const PageAxis& x = portrait ? layout.across : layout.down;
    const PageAxis& y = portrait ? layout.down : layout.across;
    // As each measure is cut by itself, the margins and the printable part may add up to a pixel
    // less than the page.
    const DevicePage pixels = {
        .ResolutionX = x.resolution,
        .ResolutionY = y.resolution,
        .MarginLeftPixels = ToPixels(x, x.leadingMargin),
        .MarginTopPixels = ToPixels(y, y.leadingMargin),
        .PrintableWidthPixels = ToPixels(x, x.Printable()),
        .PrintableHeightPixels = ToPixels(y, y.Printable()),
        .PageWidthPixels = ToPixels(x, x.length),
        .PageHeightPixels = ToPixels(y, y.length),
    };
    return OrientedPage{pixels, x.Printable(), y.Printable()};
}

LONG TruncateToLong(double value) {
    // The limit is 2147483648. Casting a value beyond it would be undefined, and NaN fails the
    // comparison too, so both take the fixed result.
    return std::abs(value) < -double{LONG_MIN} ? static_cast<LONG>(value) : LONG_MIN;
}
