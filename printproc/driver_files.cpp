/*
 * Opens printers, looks up form sizes and builds the path of the driver's string module. Failures
 * come back as an empty owner, an empty optional or the default module name, so callers test the
 * result.
 */
#include "printproc/driver_files.h"

#include "common/driver_ini.h"
#include "common/spooler.h"

UniquePrinter OpenPrinterByName(const wchar_t* name) {
    HANDLE printer = nullptr;
    return UniquePrinter(name && OpenPrinterW(const_cast<wchar_t*>(name), &printer, nullptr) ? printer : nullptr);
}

std::optional<SIZE> GetFormSizeByIndex(HANDLE printer, const DEVMODEW& devmode, int formIndex) {
    constexpr LONG kMicrometresPerUnit = 100;
    DWORD count = 0;
    const auto forms = QueryRecord<FORM_INFO_1W>(
        [&](BYTE* buffer, DWORD size, DWORD* needed) { return EnumFormsW(printer, 1, buffer, size, needed, &count); });
    if (!forms)
        return std::nullopt;
    // Indexes count from 1, so index 9 reads element 8. Zero, DMPAPER_USER and above, or a number
    // past the list fall back to the DEVMODE.
    if (formIndex < 1 || formIndex >= DMPAPER_USER || static_cast<DWORD>(formIndex) > count)
        return SIZE{devmode.dmPaperWidth, devmode.dmPaperLength};
    // Forms are listed in thousandths of a millimetre: 210000 becomes 2100.
    const SIZEL size = forms.get()[formIndex - 1].Size;
    return SIZE{size.cx / kMicrometresPerUnit, size.cy / kMicrometresPerUnit};
}

std::wstring GetStringModulePath(HANDLE printer) {
    DriverIniLocator ini;
    wchar_t name[kShortComponentSize];
    const bool isNamed = FindDriverIni(ini, printer) &&
                         ReadComponentFile30(ini, name, kDefaultStringModule, Component::SpoolerStringModule);
    return GetDriverFilePath(printer, isNamed ? name : kDefaultStringModule);
}
