#pragma once

// The driver's INI file, whose section "ComponentFiles" names every module and data file.

#include <windows.h>

#include <string>

namespace Component {
inline constexpr wchar_t PresentationModule[] = L"ORVO_UI_DLL";
inline constexpr wchar_t UiPlugin[] = L"ORVO_UI_PLUGIN";
inline constexpr wchar_t PreviewModule[] = L"ORVO_PR_DLL";
inline constexpr wchar_t ResourceModule[] = L"PRODUCT_DATA_FILE";
inline constexpr wchar_t StringModule[] = L"ORVO_STRING_DLL";
inline constexpr wchar_t LayoutDatabase[] = L"ORVO_UILAYOUT_XML";
inline constexpr wchar_t CapabilityDatabase[] = L"ORVO_CAPABILITY_XML";
inline constexpr wchar_t ConstraintDatabase[] = L"ORVO_CONSTRAINT_XML";
inline constexpr wchar_t OidList[] = L"ORVO_PMLOID_XML";
inline constexpr wchar_t AutoConfigLibrary[] = L"ORVO_ZEL_CORE_DLL";
inline constexpr wchar_t AutoConfigFile[] = L"ORVO_ZEL_CONFIG_FILE";
inline constexpr wchar_t SettingsApi[] = L"PRINTER_SETTING_API";
inline constexpr wchar_t PrintProcessor[] = L"Component_F_B";
inline constexpr wchar_t SettingsHelper[] = L"Component_F_C";
inline constexpr wchar_t SpoolerStringModule[] = L"Component_R_B";
}  // namespace Component

inline constexpr wchar_t kComponentSection[] = L"ComponentFiles";
inline constexpr wchar_t kDefaultStringModule[] = L"orvostrings.DLL";

// The INI as the print processor and the language monitor know it.
struct DriverIniLocator {
    wchar_t path[MAX_PATH] = {};
};

// Takes the driver's first dependent file whose name contains ".INI" in any case.
bool FindDriverIni(DriverIniLocator& locator, HANDLE printer);

inline constexpr size_t kShortComponentSize = 30;

// A missing key gives the default. So does a value that fills the buffer, and the answer is then false.
bool ReadComponentFile30(const DriverIniLocator& locator, wchar_t (&value)[kShortComponentSize],
                         const wchar_t* defaultValue, const wchar_t* key);

// The folder of the driver's main file, followed by the file name when one is given; empty on failure.
std::wstring GetDriverFilePath(HANDLE printer, const wchar_t* fileName);
