/*
 * Builds the text lines of three option lists: the driver's name with a version, the driver's
 * files with their versions, and how the printer was configured. Initialize merely registers the
 * lists that are still empty for deferred filling; FillDeferredOptions later reads the driver data
 * and writes the lines of the one list asked for. OnApply stamps the time in the printer's data
 * and rebuilds the status list at once, so the stamp has to be written before the lines are made
 * from it. Version texts pass through one cache that the whole process shares under a lock.
 */
#include "uiplugin/features/environment/driver_info_handler.h"

#include <array>
#include <cwchar>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "common/critical_section.h"
#include "common/file_stamp.h"
#include "common/printer_data.h"
#include "common/registry.h"
#include "common/spooler.h"
#include "common/text.h"
#include "uiplugin/features/environment/environment_ids.h"
#include "uiplugin/settings/host_program.h"

namespace {

constexpr wchar_t kNotifyDateValue[] = L"NotifyDate";
constexpr wchar_t kStatusValue[] = L"ZELStatus";
constexpr wchar_t kPropertiesChangedValue[] = L"PrnPropChng";
constexpr DWORD kNothingToConfigure = 1;
constexpr DWORD kConfigurationApplied = 3;

constexpr DWORD kLastConfiguredText = 3044;
constexpr DWORD kDefaultConfigurationText = 3045;
constexpr DWORD kNothingToConfigureText = 3051;

// Only programs and libraries carry a version, and each of them starts with "MZ".
bool IsModuleFile(const std::wstring& path) {
    // Without FILE_SHARE_WRITE the open would fail while another process holds the file open for
    // writing.
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    char mark[2] = {};
    DWORD read = 0;
    // A file shorter than two bytes is read with success but with a smaller count, so the count is
    // tested too.
    return file && ReadFile(file.get(), mark, sizeof mark, &read, nullptr) && read == sizeof mark && mark[0] == 'M' &&
           mark[1] == 'Z';
}

std::optional<VS_FIXEDFILEINFO> ReadFixedVersion(const std::wstring& path) {
    // The fixed part leads the block, and a block that is cut to the buffer still holds it. Loading the
    // file once, without asking for the size first, halves the cost.
    constexpr size_t kBlockSize = 16 * 1024;
    if (!IsModuleFile(path))
        return std::nullopt;
    Bytes block(kBlockSize);
    void* fixed = nullptr;
    UINT size = 0;
    if (!GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()) ||
        !VerQueryValueW(block.data(), L"\\", &fixed, &size) || size < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    // fixed points into block, so the structure is copied out here, before block is freed.
    return *static_cast<const VS_FIXEDFILEINFO*>(fixed);
}

std::wstring LastWriteText(const std::wstring& path) {
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    FILETIME written;
    SYSTEMTIME time;
    // Both calls work in UTC and nothing is converted to local time, so a file written near
    // midnight may show the neighbouring day. A file that cannot be opened gives an empty text.
    if (!file || !GetFileTime(file.get(), nullptr, nullptr, &written) || !FileTimeToSystemTime(&written, &time))
        return {};
    return Format(L"%d.%d.%d", time.wMonth, time.wDay, time.wYear);
}

std::wstring VersionText(DWORD high, DWORD low) {
    return Format(L"%d.%d.%d.%d", HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low));
}

// By VersionKind.
using VersionTexts = std::array<std::wstring, 2>;

VersionTexts ReadVersionTexts(const std::wstring& path) {
    const auto fixed = ReadFixedVersion(path);
    if (!fixed)
        return {LastWriteText(path), LastWriteText(path)};
    return {VersionText(fixed->dwFileVersionMS, fixed->dwFileVersionLS),
            VersionText(fixed->dwProductVersionMS, fixed->dwProductVersionLS)};
}

// Reading a version loads the file, which is slow, and the sheets are opened again and again in one
// process. What was read holds for as long as the file keeps its size and time of writing.
class CVersionCache {
public:
    // The lock covers the lookup and the store but not the slow reading between them, so threads
    // do not wait for each other's files. Two threads that miss the same path at once both read
    // it, and the later one replaces the entry of the earlier.
    VersionTexts Read(const std::wstring& path) {
        const auto stamp = StampOf(path.c_str());
        // Without a stamp a later change could not be noticed, so such a result is not stored.
        if (!stamp)
            return ReadVersionTexts(path);
        {
            const std::lock_guard hold(lock_);
            if (const auto entry = known_.find(path); entry != known_.end() && entry->second.stamp == *stamp)
                return entry->second.texts;
        }
        // The stamp was taken before this reading. If the file is replaced in between, the entry
        // holds the older stamp, fails the next comparison and is read again; a stamp taken
        // afterwards would keep the outdated texts.
        VersionTexts texts = ReadVersionTexts(path);
        const std::lock_guard hold(lock_);
        known_.insert_or_assign(path, Entry{*stamp, texts});
        return texts;
    }

private:
    struct Entry {
        FileStamp stamp;
        VersionTexts texts;
    };

    // The spooler calls the plug-in on many threads at once.
    CriticalSection lock_;
    // The key is the path exactly as written, so two spellings of one path get two entries.
    std::unordered_map<std::wstring, Entry> known_;
};

CVersionCache versionCache;

// Leaves out empty parts.
std::vector<std::wstring> SplitAt(const std::wstring& text, const wchar_t* separators) {
    std::vector<std::wstring> parts;
    for (size_t start = text.find_first_not_of(separators); start != text.npos;) {
        // For the last part end is npos: substr then takes the rest of the text, and the next
        // search finds nothing, which ends the loop.
        const size_t end = text.find_first_of(separators, start);
        parts.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return parts;
}

// Slashes and colons count as the same separator, so "7/4/2008:18:30:05" gives month 7, day 4,
// year 2008 and the time 18:30:05. Fewer than six parts are refused, further ones are ignored.
std::optional<SYSTEMTIME> ParseStoredTime(const std::wstring& stored) {
    constexpr WORD SYSTEMTIME::*kFields[] = {&SYSTEMTIME::wMonth, &SYSTEMTIME::wDay,    &SYSTEMTIME::wYear,
                                             &SYSTEMTIME::wHour,  &SYSTEMTIME::wMinute, &SYSTEMTIME::wSecond};
    const auto parts = SplitAt(stored, L"/:");
    if (parts.size() < std::size(kFields))
        return std::nullopt;
    SYSTEMTIME time = {};
    // A part that is no number becomes 0. A month of 0 is then refused by the Windows calls in
    // FormatStoredDate, which falls back to the stored text.
    for (size_t field = 0; field < std::size(kFields); ++field)
        time.*kFields[field] = static_cast<WORD>(std::wcstol(parts[field].c_str(), nullptr, 10));
    return time;
}

// Empty just when the value cannot be read. A value whose text is no time still counts as present,
// which matters to FillStatusLines.
std::optional<std::wstring> ReadDateText(HANDLE printer, const wchar_t* name) {
    const auto value = ReadPrinterData(printer, name);
    return value ? std::optional(FormatStoredDate(TextOfValue(*value))) : std::nullopt;
}

// An unreadable number counts as 0, which matches none of the values that FillStatusLines tests
// for.
DWORD ReadNumber(HANDLE printer, const wchar_t* name) {
    DWORD number = 0;
    return CPrinterDataStore(CScopedPrinter(printer), name, REG_DWORD).ReadDword(number) ? number : 0;
}

// Each once: the INI is also a dependent file, for the modules that look for it there, and one module
// may be both the driver and its configuration.
std::vector<std::wstring> FilesOf(const DRIVER_INFO_3W& driver) {
    std::vector<std::wstring> files;
    const auto add = [&](const wchar_t* file) {
        if (file && *file && std::ranges::none_of(files, [&](auto& listed) { return EqualsNoCase(listed, file); }))
            files.emplace_back(file);
    };
    for (const wchar_t* file : {driver.pDataFile, driver.pDriverPath, driver.pConfigFile, driver.pHelpFile})
        add(file);
    // The dependent files are one run of null-terminated names that an empty name closes. In
    // "a.dll\0b.ini\0\0" the first step is 5 + 1 characters, to "b.ini", and the one after it
    // lands on the empty name.
    for (const wchar_t* file = driver.pDependentFiles; file && *file; file += std::wcslen(file) + 1)
        add(file);
    return files;
}

}  // namespace

// The value of the kind is the position in the array, so ReadVersionTexts has to list the file
// version first and the product version second.
std::wstring GetFileVersionText(const std::wstring& path, VersionKind kind) {
    return versionCache.Read(path)[static_cast<size_t>(kind)];
}

std::wstring FormatStoredDate(const std::wstring& stored) {
    auto time = ParseStoredTime(stored);
    if (!time)
        return stored;
    SYSTEMTIME local;
    // The null zone stands for the one set on this machine. If the conversion fails, the stored
    // time is shown unconverted.
    if (!SystemTimeToTzSpecificLocalTime(nullptr, &*time, &local))
        local = *time;
    wchar_t date[MAX_PATH] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE, &local, nullptr, date, MAX_PATH);

    // In the order of the user's locale, but always with slashes and two digits.
    auto parts = SplitAt(date, L"/-.");
    // A time that GetDateFormatW refuses leaves date empty and so without parts; the caller then
    // gets the stored text back.
    if (parts.size() < 3)
        return stored;
    // "7/4/2008" becomes "07/04/2008"; parts of two or more characters stay as they are.
    for (std::wstring& part : parts) {
        if (part.size() == 1)
            part.insert(0, 1, L'0');
    }
    return parts[0] + L'/' + parts[1] + L'/' + parts[2];
}

EngineStatus CDriverInfoHandler::Initialize() {
    if (!services_)
        return kSuccess;
    for (const FeatureId list : {Feature::DriverVersion, Feature::DriverFiles, Feature::ConfigurationStatus}) {
        if (NeedsLines(list))
            services_->DeferOptions(classId_, list);
    }
    return kSuccess;
}

// A printer whose driver cannot be asked for gets no lines.
EngineStatus CDriverInfoHandler::FillDeferredOptions(FeatureId list) {
    if (!services_)
        return kSuccess;
    const HANDLE printer = services_->GetPrinterHandle();
    const auto driver = GetDriverInfo3(printer);
    // The list is checked again because it may have been filled since Initialize, the status list
    // by OnApply for one. AddLine appends, so a second filling would show each line twice.
    if (!driver || !NeedsLines(list))
        return kSuccess;
    if (list == Feature::DriverVersion)
        AddHeaderLine(*driver);
    else if (list == Feature::DriverFiles)
        AddComponentLines(*driver);
    else if (list == Feature::ConfigurationStatus)
        FillStatusLines(printer);
    return kSuccess;
}

EngineStatus CDriverInfoHandler::OnApply() {
    if (!services_)
        return kSuccess;
    const CPrinterAccess printer(services_->PrinterName().c_str());
    WritePrinterTime(printer.GetHandle(), kNotifyDateValue);
    // NeedsLines refuses a list that has options, so without this clearing the old status lines
    // would stay.
    services_->ClearOptions(Feature::ConfigurationStatus);
    if (NeedsLines(Feature::ConfigurationStatus))
        FillStatusLines(printer.GetHandle());
    return kSuccess;
}

// A load without the pages' controls has no lists to fill.
bool CDriverInfoHandler::NeedsLines(FeatureId list) const {
    // Just the success of the lookup counts; the entry itself is not used. Callers must have
    // checked services_ beforehand.
    FeatureEntry* entry = nullptr;
    return services_->GetFeatureEntry(list, entry) == kSuccess && services_->GetOptionCount(list) == 0;
}

void CDriverInfoHandler::AddLine(FeatureId list, const std::wstring& text) {
    // Numbers start at 1 and follow the count, which works because this handler adds at the end or
    // clears a whole list and takes no single line out.
    const OptionId option = services_->GetOptionCount(list) + 1;
    OptionInfo line = {};
    line.OptionIndex = option;
    line.FeatureId = list;
    line.State = line.LoadedState = OptionState::Available;
    CopyText(line.DisplayText, text);
    services_->AddOption(classId_, list, option, line);
}

void CDriverInfoHandler::AddHeaderLine(const DRIVER_INFO_3W& driver) {
    // By its full path: a bare name would be looked for in the host program's folders.
    wchar_t plugin[MAX_PATH];
    const std::wstring version = services_->GetComponentPath(Component::UiPlugin, plugin) == kSuccess
                                     ? GetFileVersionText(plugin, VersionKind::Product)
                                     : L"";
    // The version is the product version of the UI plug-in, not of a file in the driver record. If
    // the plug-in's path is not found, the brackets stay empty.
    AddLine(Feature::DriverVersion, Format(L"%s  (%s)", driver.pName, version.c_str()));
}

void CDriverInfoHandler::AddComponentLines(const DRIVER_INFO_3W& driver) {
    for (const std::wstring& file : FilesOf(driver)) {
        // The name is padded to 12 characters but not cut, so a longer one pushes the version
        // further right.
        AddLine(Feature::DriverFiles, Format(L"%-12s\t\t%s", ToUpper(FileNameOf(file)).c_str(),
                                             GetFileVersionText(file, VersionKind::File).c_str()));
    }
}

void CDriverInfoHandler::FillStatusLines(HANDLE handle) {
    const auto add = [&](const std::wstring& text) { AddLine(Feature::ConfigurationStatus, text); };
    const std::wstring installDate = ReadDateText(handle, PrinterValue::InstallDate).value_or(L"");
    if (const auto info = services_->PrinterInfo2(); info && PortKindOf(info->pPortName) == PortKind::Network)
        add(L"Auto-Configured " + installDate);
    const DWORD status = ReadNumber(handle, kStatusValue);
    if (status == kNothingToConfigure)
        add(TextOf(kNothingToConfigureText));

    const auto notifyDate = ReadDateText(handle, kNotifyDateValue);
    // The date of the last apply wins over that of the installation. With neither, the text stands
    // without a date.
    add(TextOf(kLastConfiguredText) + L' ' + notifyDate.value_or(installDate));
    // A stored notify date decides first, whatever the status says. Without it, status 3 together
    // with a change value of 1 means the administrator, while status 3 alone gets the default
    // text. After OnApply has stored its time, the list therefore says "User-Configured".
    if (notifyDate)
        add(L"User-Configured");
    else if (status == kConfigurationApplied && ReadNumber(handle, kPropertiesChangedValue) == 1)
        add(L"Administrator-Configured");
    else
        add(TextOf(kDefaultConfigurationText));
}

std::wstring CDriverInfoHandler::TextOf(DWORD id) {
    // Zeroed, so the result is an empty text if nothing is loaded.
    wchar_t text[kOptionTextSize] = {};
    LoadDisplayString(id, text);
    return text;
}
