#pragma once

#include <string>

#include "platform/oem_plugin.h"

namespace CoreFeature {
inline constexpr char Orientation[] = "Orientation";
inline constexpr char InputBin[] = "InputBin";
inline constexpr char PagesPerSheet[] = "%PagePerSheet";
inline constexpr char PageOrder[] = "%PageOrder";
}  // namespace CoreFeature

// The universal driver's own options. Without a helper it has none, and setting one does nothing.
class CCoreOptions {
public:
    // Without a DEVMODE, the options are those of the open property sheets.
    CCoreOptions(IPrintCoreHelper* helper, DEVMODEW* devmode, DWORD size)
        : helper_(helper), devmode_(devmode), size_(size) {}

    bool Has(std::string_view feature) const;
    void Set(const char* feature, const std::string& option) const;

private:
    IPrintCoreHelper* helper_;
    DEVMODEW* devmode_;
    DWORD size_;
};
