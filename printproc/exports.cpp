// What the spooler calls.

#include "common/guarded.h"
#include "common/spooler.h"
#include "platform/emf_spool.h"
#include "printproc/devmode.h"
#include "printproc/driver_files.h"
#include "printproc/emf/emf_job.h"
#include "printproc/failure_cause.h"
#include "printproc/parameters.h"
#include "printproc/processor_handle.h"
#include "printproc/processor_settings_client.h"
#include "printproc/stream/raw_job.h"
#include "printproc/stream/text_job.h"

namespace {

template <typename Result = BOOL>
Result Fail(DWORD error) {
    SetLastError(error);
    return Result{};
}

// The settings, and not the application, say whether the job is two-sided and on which edge.
void ApplyDuplexSetting(const wchar_t* printerName, DEVMODEW* devmode) {
    constexpr DWORD kOneSided = 1;
    CProcessorSettingsClient settings;
    if (IsValidDevmode(devmode) && settings.Open(printerName, devmode) &&
        ReadSetting(settings, Keys::ManualDuplexEnabled).value_or(0) > kOneSided)
        devmode->dmDuplex = ReadSetting(settings, Keys::FlipOnShortEdge) == true ? DMDUP_HORIZONTAL : DMDUP_VERTICAL;
}

bool OpenDevice(PrintProcessorHandle& handle) {
    SetLastError(ERROR_SUCCESS);
    if (IsRaw(handle.DatatypeIndex))
        handle.Printer = OpenPrinterByName(handle.PrinterName.Get());
    else if (handle.DatatypeIndex == Datatype::Text)
        handle.Dc.reset(CreateDCW(L"", handle.PrinterName.Get(), L"", handle.Devmode.get()));
    return WithCause(IsEmf(handle.DatatypeIndex) || handle.Printer || handle.Dc, ERROR_INVALID_PRINTER_NAME);
}

// A job that is not spooled can be read only once. When the spooler cannot tell, one copy is the safe answer:
// a passing failure of the spooler then costs the extra copies and not the job.
bool CanRepeatJob(PrintProcessorHandle& handle) {
    const UniquePrinter opened = handle.Printer ? UniquePrinter() : OpenPrinterByName(handle.PrinterName.Get());
    const auto info = GetPrinterInfo2(handle.Printer ? handle.Printer.get() : opened.get());
    return info && !(info->Attributes & PRINTER_ATTRIBUTE_DIRECT);
}

void ApplyParameters(PrintProcessorHandle& handle) {
    const auto numberOf = [&](const wchar_t* key) -> std::optional<DWORD> {
        DWORD value = 0;
        WORD length = sizeof value;
        if (ParseParameterValue(handle.Parameters.Get(), key, &length, &value) != ERROR_SUCCESS)
            return std::nullopt;
        return value;
    };
    handle.Copies = numberOf(L"COPIES").value_or(1);
    if (handle.Copies > 1 && !CanRepeatJob(handle))
        handle.Copies = 1;
    if (const DWORD tabs = numberOf(L"TABS").value_or(0); tabs != 0 && handle.DatatypeIndex == Datatype::Text)
        handle.Tabs = tabs;
}

HANDLE OpenJob(const wchar_t* printerName, const PRINTPROCESSOROPENDATA& data) {
    ApplyDuplexSetting(data.pPrinterName, data.pDevMode);
    if (!data.pDatatype || !*data.pDatatype)
        return Fail<HANDLE>(ERROR_INVALID_PARAMETER);
    const auto datatype = FindPrintableDatatype(data.pDatatype);
    if (!datatype)
        return Fail<HANDLE>(ERROR_INVALID_DATATYPE);

    const auto handle = std::make_shared<PrintProcessorHandle>();
    handle->DatatypeIndex = *datatype;
    handle->PrinterName = printerName;
    handle->OpenPrinterName = data.pPrinterName;
    handle->DocumentName = data.pDocumentName;
    handle->OutputFile = data.pOutputFile;
    handle->DatatypeName = data.pDatatype;
    handle->Parameters = data.pParameters;
    handle->JobId = data.JobId;
    handle->Devmode = CopyDevmode(data.pDevMode);
    if (data.pDevMode && !handle->Devmode)
        return Fail<HANDLE>(ERROR_NOT_ENOUGH_MEMORY);
    if (!OpenDevice(*handle))
        return nullptr;
    ApplyParameters(*handle);
    return RegisterProcessorHandle(handle);
}

PRINTPROCESSOR_CAPS_1 CapabilitiesFor(Datatype datatype, DWORD printerAttributes) {
    constexpr DWORD kOneUp = 1;
    constexpr DWORD kOneToSixteenUp = 0x812B;  // bit n - 1 for 1, 2, 4, 6, 9 and 16
    constexpr DWORD kAnyCopies = MAXDWORD;
    constexpr DWORD kMasquerading = PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_NETWORK;
    if (!IsEmf(datatype))
        return {1, kOneUp, NORMAL_PRINT, kAnyCopies};
    if ((printerAttributes & (PRINTER_ATTRIBUTE_DIRECT | PRINTER_ATTRIBUTE_RAW_ONLY)) ||
        (printerAttributes & kMasquerading) == kMasquerading)
        return {1, kOneUp, NORMAL_PRINT, 1};
    return {1, kOneToSixteenUp, REVERSE_PRINT | BOOKLET_PRINT, kAnyCopies};
}

// What the exports throw is a failure to allocate.
template <typename Result, typename Work>
Result GuardedExport(Work&& work) {
    const auto result = Guarded(std::optional<Result>(), [&] { return std::optional<Result>(work()); });
    return result ? *result : Fail<Result>(ERROR_NOT_ENOUGH_MEMORY);
}

template <typename Work>
BOOL WithHandle(HANDLE processor, Work&& work) {
    return GuardedExport<BOOL>([&] {
        const auto handle = ValidateProcessorHandle(processor);
        return handle && work(*handle);
    });
}

}  // namespace

extern "C" {

BOOL WINAPI EnumPrintProcessorDatatypesW(LPWSTR, LPWSTR, DWORD, LPBYTE buffer, DWORD size, LPDWORD needed,
                                         LPDWORD returned) {
    if (!needed || !returned)
        return Fail(ERROR_INVALID_PARAMETER);
    const auto sizeOf = [](std::wstring_view name) { return (name.size() + 1) * sizeof(wchar_t); };
    *returned = 0;
    *needed = 0;
    for (const std::wstring_view name : kDatatypeNames)
        *needed += sizeof(DATATYPES_INFO_1W) + sizeOf(name);
    if (size < *needed)
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    if (!buffer)
        return Fail(ERROR_INVALID_PARAMETER);

    BYTE* names = buffer + (size - size % sizeof(wchar_t));
    for (const std::wstring_view name : kDatatypeNames) {
        names -= sizeOf(name);
        std::memcpy(names, name.data(), sizeOf(name));
        reinterpret_cast<DATATYPES_INFO_1W*>(buffer)[(*returned)++].pName = reinterpret_cast<wchar_t*>(names);
    }
    return TRUE;
}

HANDLE WINAPI OpenPrintProcessor(LPWSTR printerName, PRINTPROCESSOROPENDATA* data) {
    if (!data)
        return Fail<HANDLE>(ERROR_INVALID_PARAMETER);
    return GuardedExport<HANDLE>([&] { return OpenJob(printerName, *data); });
}

BOOL WINAPI PrintDocumentOnPrintProcessor(HANDLE processor, LPWSTR streamName) {
    return WithHandle(processor, [&](PrintProcessorHandle& handle) {
        // A code left by an earlier call is no cause of this job's failure.
        SetLastError(ERROR_SUCCESS);
        bool printed = false;
        if (IsRaw(handle.DatatypeIndex))
            printed = PrintRawJob(handle, streamName);
        else
            printed = IsEmf(handle.DatatypeIndex) ? PrintEmfJob(handle, streamName) : PrintTextJob(handle, streamName);
        return WithCause(printed, ERROR_GEN_FAILURE);
    });
}

BOOL WINAPI ControlPrintProcessor(HANDLE processor, DWORD command) {
    return WithHandle(processor, [&](PrintProcessorHandle& handle) {
        switch (command) {
        case JOB_CONTROL_PAUSE: handle.Pause(); return true;
        case JOB_CONTROL_RESUME: handle.Resume(); return true;
        case JOB_CONTROL_CANCEL: handle.Cancel(); return true;
        default: return Fail<bool>(ERROR_INVALID_PARAMETER);
        }
    });
}

BOOL WINAPI ClosePrintProcessor(HANDLE processor) {
    return WithHandle(processor, [&](PrintProcessorHandle&) {
        UnregisterProcessorHandle(processor);
        return true;
    });
}

DWORD WINAPI GetPrintProcessorCapabilities(LPWSTR datatypeName, DWORD printerAttributes, LPBYTE buffer, DWORD size,
                                           LPDWORD needed) {
    return Guarded(DWORD{ERROR_NOT_ENOUGH_MEMORY}, [&]() -> DWORD {
        if (!datatypeName || !buffer || !needed)
            return ERROR_INVALID_PARAMETER;
        *needed = sizeof(PRINTPROCESSOR_CAPS_1);
        if (size < *needed)
            return ERROR_MORE_DATA;
        auto& capabilities = *reinterpret_cast<PRINTPROCESSOR_CAPS_1*>(buffer);
        capabilities.dwLevel = 1;
        const auto datatype = FindPrintableDatatype(datatypeName);
        if (!datatype)
            return ERROR_INVALID_DATATYPE;
        capabilities = CapabilitiesFor(*datatype, printerAttributes);
        return ERROR_SUCCESS;
    });
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* processIsEnding) {
    if (reason == DLL_PROCESS_DETACH && !processIsEnding)
        FreeSettingsModule();
    return TRUE;
}

}  // extern "C"
