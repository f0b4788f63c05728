/*
 * Fills a caller's GDIINFO from the settings in two stages. SetTarget keeps the pointer and
 * corrects the colour count at once; UpdateKey then writes the halftone flag, the resolution or
 * the size, depending on the key. The layout is read anew for each resolution or paper key, so the
 * result follows the settings of that moment. The structure must stay alive until ClearMembers
 * drops the pointer.
 */
#include "uiplugin/settings/page_geometry_module.h"

#include <cmath>

#include "common/text.h"
#include "platform/graphics_driver.h"
#include "uiplugin/settings/page_layout.h"

namespace {

constexpr KeyRange PageGeometryKeyTable[] = {
    Keys::GdiAntiAliasingEnabled,
    {Keys::ReportedHorzDpi, Keys::ReportedVertDpi},
    {Keys::PaperWidthInches, Keys::PaperBottomMarginInches},
};

constexpr DWORD kManyColorsFlag = 0x1000;
constexpr ULONG kLeastOfManyColors = 256;
constexpr wchar_t kFewColorsProgram[] = L"waol.exe";
constexpr ULONG kFewColors = 8;
constexpr ULONG kNoAntiAliasingHalftoneFlag = 0x200;
constexpr ULONG kStyleStepsPerInch = 50;

void WritePage(const DevicePage& page, GDIINFO& info) {
    info.szlPhysSize = {page.PageWidthPixels, page.PageHeightPixels};
    info.ptlPhysOffset = {page.MarginLeftPixels, page.MarginTopPixels};
    info.ulHorzRes = page.PrintableWidthPixels;
    info.ulVertRes = page.PrintableHeightPixels;
}

void WriteResolution(const std::optional<OrientedPage>& page, GDIINFO& info) {
    // Without a page the lines below still run, on the resolution that info already holds.
    if (page) {
        WritePage(page->pixels, info);
        info.ulLogPixelsX = info.ulAspectX = page->pixels.ResolutionX;
        info.ulLogPixelsY = info.ulAspectY = page->pixels.ResolutionY;
    }
    const ULONG squares = info.ulAspectX * info.ulAspectX + info.ulAspectY * info.ulAspectY;
    // The diagonal is cut, not rounded: 600 by 600 gives 720000, whose root 848.53 becomes 848.
    info.ulAspectXY = static_cast<ULONG>(static_cast<float>(std::sqrt(static_cast<double>(squares))));
    // At 600 dots per inch this is 600 / 50 = 12.
    info.denStyleStep = info.ulLogPixelsX / kStyleStepsPerInch;
}

// GDI takes a negative size as micrometres.
void WriteSize(const OrientedPage& page, GDIINFO& info) {
    WritePage(page.pixels, info);
    // A printable width of 8 inches gives -203200, which the ULONG field keeps as the bits of the
    // negative LONG.
    info.ulHorzSize = TruncateToLong(-kMicrometresPerInch * page.printableWidthInches);
    info.ulVertSize = TruncateToLong(-kMicrometresPerInch * page.printableHeightInches);
}

}  // namespace

CPageGeometryModule::CPageGeometryModule() : CSettingsModule(PageGeometryKeyTable) {}

BYTE CPageGeometryModule::SetTarget(GDIINFO* target) {
    return target && IsInitialised() && Guarded([&] {
               target_ = target;
               if (ReadSetting(Settings(), Keys::ColorFlags).value_or(0) & kManyColorsFlag) {
                   // A count of 2 rises to 256, while 16777216, whose low word is 0, drops to
                   // 16777215 below. Raising it first keeps the count from being 0 at the
                   // decrement.
                   target->ulNumColors = std::max(target->ulNumColors, kLeastOfManyColors);
                   // A program that keeps only 16 bits of the count would see no colours.
                   if (LOWORD(target->ulNumColors) == 0)
                       --target->ulNumColors;
               }
               // Comes last so that the fixed count replaces the one worked out above.
               if (ContainsNoCase(ReadSetting(Settings(), Keys::HostName).value_or(L""), kFewColorsProgram))
                   target->ulNumColors = kFewColors;
           });
}

void CPageGeometryModule::ClearMembers() {
    CSettingsModule::ClearMembers();
    target_ = nullptr;
}

bool CPageGeometryModule::UpdateKey(SettingsKey key) {
    if (!target_)
        return false;
    if (key == Keys::GdiAntiAliasingEnabled) {
        // The flag is only ever added: when the setting is on, flHTFlags stays as the caller
        // filled it. A missing setting counts as off.
        if (!ReadSetting(Settings(), Keys::GdiAntiAliasingEnabled).value_or(false))
            target_->flHTFlags |= kNoAntiAliasingHalftoneFlag;
    } else if (const auto layout = ReadPageLayout(Settings())) {
        const auto page = OrientPage(*layout);
        // The dword keys of this module are the two resolutions; the other keys that get here are
        // paper measures. Both branches write the pixel sizes.
        if (key.type == EKeyTypeDword)
            WriteResolution(page, *target_);
        else if (page)
            WriteSize(*page, *target_);
    }
    // Without a readable layout the target stays as it was, and the key still counts as done.
    return true;
}
