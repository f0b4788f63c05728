#pragma once

// What the settings helper library knows of the device: REG_DWORD values of the printer's data. It
// provides a key only while the printer has the value.
namespace standin::HelperValue {

inline constexpr wchar_t PenSet[] = L"InstalledPenSet";
inline constexpr wchar_t DuplexUnit[] = L"InstalledDuplexUnit";
inline constexpr wchar_t DefaultOption[] = L"DeviceDefaultOption";

}  // namespace standin::HelperValue
