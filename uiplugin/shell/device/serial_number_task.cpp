#include "uiplugin/shell/device/serial_number_task.h"

#include "common/contracts/settings_keys.h"
#include "common/printer_data.h"
#include "common/registry.h"
#include "common/spooler.h"
#include "uiplugin/shell/module_state.h"

namespace {

constexpr wchar_t kJobStateValue[] = L"DSQUERY";
constexpr DWORD kJobToBeTried = 0;
constexpr DWORD kJobDone = 1;

bool WriteProbe(HANDLE printer) {
    return printer && CPrinterDataStore(CScopedPrinter(printer), PrinterValue::WriteProbe, REG_DWORD).WriteDword(0);
}

}  // namespace

CSerialNumberTask::CSerialNumberTask(HANDLE printer) : printer_(printer), access_(printer) {
    access_.FindDriverIni();
    LoadSettingsHelper(printer);
    settings_.Initialize(printer);
}

int CSerialNumberTask::Run(HANDLE) {
    if (ReadDsQuery() != kJobDone)
        RunSerialNumberJob();
    return 1;
}

void CSerialNumberTask::RunSerialNumberJob() {
    if (!ProbeWriteAccess() || CPrinterAccess::IsUacActive() || !IsOnLocalPort())
        return;
    if (const auto status = ReadPrinterData(printer_, PrinterValue::StatusText); status && !status->empty()) {
        WriteDsQuery(kJobToBeTried);
        return;
    }
    CreateStatusPlaceholder();
    WriteDsQuery(SendEmptyJob() ? kJobDone : kJobToBeTried);
}

bool CSerialNumberTask::ProbeWriteAccess() const {
    if (WriteProbe(printer_))
        return true;
    const std::wstring name = GetPrinterNameCopy();
    return !name.empty() && WriteProbe(OpenPrinterWithAccess(name.c_str(), PRINTER_ALL_ACCESS).get());
}

bool CSerialNumberTask::IsOnLocalPort() const {
    const auto info = GetPrinterInfo2(printer_);
    return info && info->pPortName && (std::wcsstr(info->pPortName, L"LPT") || std::wcsstr(info->pPortName, L"USB"));
}

void CSerialNumberTask::CreateStatusPlaceholder() const {
    if (const UniqueKey key = OpenDriverData())
        WriteValue(key.get(), PrinterValue::StatusText, REG_BINARY, BytesOf(BYTE{0}));
}

bool CSerialNumberTask::SendEmptyJob() const {
    wchar_t name[] = L"SerialNumberJob";
    wchar_t outputFile[] = L"";
    wchar_t datatype[] = L"RAW";
    DOC_INFO_1W document = {name, outputFile, datatype};
    return StartDocPrinterW(printer_, 1, reinterpret_cast<BYTE*>(&document)) != 0 && EndDocPrinter(printer_);
}

std::optional<DWORD> CSerialNumberTask::ReadDsQuery() const {
    const UniqueKey key = OpenDriverData();
    if (!key)
        return std::nullopt;
    const auto value = ReadDwordValue(key.get(), kJobStateValue);
    // Set before the job is sent: spooling it loads the features, which would send another.
    if (!value)
        WriteDwordValue(key.get(), kJobStateValue, kJobDone);
    return value;
}

void CSerialNumberTask::WriteDsQuery(DWORD value) const {
    if (const UniqueKey key = OpenDriverData())
        WriteDwordValue(key.get(), kJobStateValue, value);
}

UniqueKey CSerialNumberTask::OpenDriverData() const {
    const std::wstring name = GetPrinterNameCopy();
    return name.empty() ? UniqueKey()
                        : OpenKey(HKEY_LOCAL_MACHINE, PrinterKeyPath(name) + L"\\PrinterDriverData", KEY_ALL_ACCESS);
}

std::wstring CSerialNumberTask::GetPrinterNameCopy() const {
    wchar_t name[MAX_PATH];
    return access_.GetPrinterName(name, MAX_PATH) ? name : L"";
}

template <typename Question>
bool CSerialNumberTask::AskProvider(Question&& question) {
    wchar_t path[MAX_PATH];
    if (!access_.GetComponentPath(Component::SettingsHelper, path))
        return false;
    const UniqueModule library(LoadLibraryW(path));
    void* component = nullptr;
    CreateSettingsObjectIn(library.get(), &CLSID_HelperProviderModule, &component);
    const SettingsPtr<IHelperProviderModule> provider(static_cast<IHelperProviderModule*>(component));
    return provider && provider->Init(&settings_) == 1 && provider->SetTarget(printer_) == 1 && question(*provider);
}

bool CSerialNumberTask::QueryProviderEnum(DWORD& answer) {
    return AskProvider([&](ISettingsModule& provider) {
        if (provider.OwnsEnum(Keys::InstalledDuplexUnit.index) != 1)
            return false;
        // The update's own result says whether the unit is there.
        answer = provider.UpdateEnum(Keys::InstalledDuplexUnit.index);
        return true;
    });
}

bool CSerialNumberTask::QueryProviderDword(DWORD& value) {
    return AskProvider([&](ISettingsModule& provider) {
        const LONG key = Keys::DeviceDefaultOption.index;
        return provider.OwnsDword(key) == 1 && provider.UpdateDword(key) == 1 &&
               settings_.GetDword(key, &value, false, false) == 1;
    });
}

bool CSerialNumberTask::QueryFeatureValue(FeatureId feature, bool& answered, DWORD& value) {
    if (LookupQueryCode(feature) != QueryCode::Calibration)
        return false;
    answered = true;
    return QueryProviderDword(value);
}

bool CSerialNumberTask::QueryFeatureFlag(FeatureId feature, DWORD& value) {
    return LookupQueryCode(feature) == QueryCode::DuplexUnit && QueryProviderEnum(value);
}
