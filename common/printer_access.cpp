#include "common/printer_access.h"

#include "common/guarded.h"
#include "common/printer_data.h"
#include "common/process.h"
#include "common/spooler.h"
#include "common/system_info.h"
#include "common/text.h"
#include "common/wide_string.h"

namespace {

constexpr EngineStatus kNoPrinter = 1;

// The first that occurs in the port's name decides.
constexpr std::pair<std::wstring_view, PortKind> kPortMarks[] = {
    {L"LPT1:", PortKind::Lpt1}, {L"LPT2:", PortKind::Lpt2}, {L"LPT3:", PortKind::Lpt3},
    {L"USB", PortKind::Usb},    {L"DOT4", PortKind::Dot4},  {L"FILE:", PortKind::File},
    {L":\\", PortKind::Path},   {L"\\\\", PortKind::Path},  {L"NULL", PortKind::Path},
};

bool HasText(const wchar_t* text) {
    return text && *text;
}

std::wstring SerialNumberIn(const Bytes& status) {
    constexpr std::wstring_view kField = L"SN:";
    constexpr size_t kLongestSerialNumber = 519;
    const std::wstring text = Widen(std::string(status.begin(), std::ranges::find(status, 0)));
    const size_t field = text.find(kField);
    if (field == std::wstring::npos)
        return {};
    const std::wstring rest = text.substr(field + kField.size(), kLongestSerialNumber);
    return rest.substr(0, rest.find(L';'));
}

bool IsFile(const wchar_t* path) {
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool StartProcess(const wchar_t* commandLine) {
    // A bare path must not be split at its blanks, which could start another program.
    return IsFile(commandLine) ? StartProgram(commandLine) : StartCommandLine(commandLine);
}

}  // namespace

std::optional<PortKind> PortKindOf(const wchar_t* port) {
    if (!HasText(port))
        return std::nullopt;
    const auto* mark =
        std::ranges::find_if(kPortMarks, [&](const auto& row) { return ContainsNoCase(port, row.first); });
    return mark != std::end(kPortMarks) ? mark->second : PortKind::Network;
}

bool IsLocalQueue(const PRINTER_INFO_2W& info) {
    // The two marks are those of ports redirected from a remote desktop.
    return !HasText(info.pServerName) && HasText(info.pPortName) && !ContainsNoCase(info.pPortName, L"client:") &&
           !ContainsNoCase(info.pPortName, L"ts00");
}

CPrinterAccess::CPrinterAccess(HANDLE printer) {
    if (const auto info = GetPrinterInfo1(printer); info && HasText(info->pName))
        printer_ = OpenPrinterWithAccess(info->pName, PRINTER_ALL_ACCESS).release();
    if (!printer_) {
        printer_ = printer;
        borrowed_ = TRUE;
    }
}

CPrinterAccess::CPrinterAccess(const wchar_t* name)
    : printer_(OpenPrinterWithAccess(name, PRINTER_ALL_ACCESS).release()) {
    if (!printer_)
        printer_ = OpenPrinterWithAccess(name, PRINTER_ACCESS_USE).release();
}

void CPrinterAccess::Close() {
    const UniquePrinter owned(borrowed_ ? nullptr : printer_);
    printer_ = nullptr;
}

bool CPrinterAccess::GetPrinterName(wchar_t* buffer, DWORD size) const {
    return CopyPrinterName(printer_, buffer, size);
}

LocalPtr<DRIVER_INFO_3W> CPrinterAccess::GetDriverInfo3(HANDLE printer, const wchar_t* name, const DEVMODEW* devmode) {
    return ::GetDriverInfo3(printer, name, devmode);
}

bool CPrinterAccess::FindDriverIni(bool force) {
    if (iniFound_ && !force)
        return true;
    if (!printer_)
        return false;
    DriverIniLocator locator;
    iniFound_ = ::FindDriverIni(locator, printer_) && Guarded([&] { CopyText(driverIni_, ToUpper(locator.path)); });
    foundIni_ = iniFound_ ? locator : DriverIniLocator{};
    return iniFound_;
}

bool ReadComponentValue(const wchar_t* ini, wchar_t (&value)[kComponentSize], const wchar_t* defaultValue,
                        const wchar_t* key) {
    wchar_t read[kComponentSize];
    return key && HasText(ini) &&
           GetPrivateProfileStringW(kComponentSection, key, defaultValue, read, kComponentSize, ini) > 0 &&
           CopyText(value, read);
}

bool ComponentPathOf(const wchar_t* file, wchar_t (&path)[MAX_PATH]) {
    wchar_t folder[MAX_PATH];
    DWORD needed = 0;
    return GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed) &&
           Guarded(false, [&] { return CopyText(path, std::wstring(folder) + L"\\3\\" + file); });
}

bool CPrinterAccess::ReadComponentFile(wchar_t (&value)[kComponentSize], const wchar_t* defaultValue,
                                       const wchar_t* key) const {
    return ReadComponentValue(driverIni_, value, defaultValue, key);
}

bool CPrinterAccess::GetComponentPath(const wchar_t* key, wchar_t (&path)[MAX_PATH]) {
    wchar_t file[kComponentSize];
    return printer_ && FindDriverIni() && ReadComponentFile(file, L"", key) && ComponentPathOf(file, path);
}

bool CPrinterAccess::GetPortName(CWideString& name) const {
    const auto info = GetPrinterInfo2(printer_);
    return info && info->pPortName && Guarded([&] { name.Assign(info->pPortName); });
}

bool CPrinterAccess::GetPortKind(PortKind& kind) const {
    CWideString port;
    if (!GetPortName(port))
        return false;
    const auto found = PortKindOf(port.GetChars());
    if (found)
        kind = *found;
    return found.has_value();
}

bool CPrinterAccess::IsLocalQueue() const {
    const auto info = GetPrinterInfo2(printer_);
    return info && ::IsLocalQueue(*info);
}

EngineStatus CPrinterAccess::IsDirectPrinting(bool& isDirect) const {
    const auto info = GetPrinterInfo2(printer_);
    isDirect = info && (info->Attributes & PRINTER_ATTRIBUTE_DIRECT);
    return printer_ ? kSuccess : kNoPrinter;
}

EngineStatus CPrinterAccess::IsZelPresent(bool& isPresent) const {
    return ::IsZelPresent(printer_, isPresent);
}

EngineStatus IsZelPresent(HANDLE printer, bool& isPresent) {
    isPresent = false;
    if (!printer)
        return ERROR_INVALID_HANDLE;
    wchar_t text[7] = {};
    const auto read = [&] {
        DWORD type = 0;
        DWORD size = sizeof text;
        return GetPrinterDataW(printer, const_cast<wchar_t*>(PrinterValue::AutoConfigured), &type,
                               reinterpret_cast<BYTE*>(text), sizeof text, &size);
    };
    // A failed read is tried once more, but a value that is not there is not there a moment later either.
    DWORD error = read();
    if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND)
        error = read();
    if (error != ERROR_SUCCESS)
        return kFailure;
    isPresent = EqualsNoCase(FieldText(text), L"True");
    return kSuccess;
}

bool CPrinterAccess::UpdateSerialNumber() const {
    return Guarded(false, [&] {
        // Without the printer's name there is no handle to write the number through.
        wchar_t name[MAX_PATH] = {};
        const bool hasName = GetPrinterName(name, MAX_PATH);
        if (!WritePrinterText(printer_, PrinterValue::SerialNumber, kNoSerialNumber))
            return false;
        const std::wstring serialNumber =
            SerialNumberIn(ReadPrinterData(printer_, PrinterValue::StatusText).value_or(Bytes()));
        if (serialNumber.empty() || !hasName)
            return false;
        Trace(serialNumber.c_str());
        return WritePrinterText(OpenPrinterWithAccess(name, PRINTER_ALL_ACCESS).get(), PrinterValue::SerialNumber,
                                serialNumber);
    });
}

bool CPrinterAccess::IsUacActive() {
    if (GetWindowsVersion() < kWindowsVista)
        return false;
    UniqueHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put()))
        return true;
    TOKEN_ELEVATION_TYPE type = TokenElevationTypeDefault;
    DWORD size = 0;
    return GetTokenInformation(token.get(), TokenElevationType, &type, sizeof type, &size) &&
           (type == TokenElevationTypeFull || type == TokenElevationTypeLimited);
}

bool CPrinterAccess::LaunchProgram(const wchar_t* commandLine) {
    if (commandLine && Guarded(false, [&] { return StartProcess(commandLine); }))
        return true;
    MessageBoxW(nullptr, nullptr, L"Launching of PU has Failed", MB_OK);
    return false;
}
