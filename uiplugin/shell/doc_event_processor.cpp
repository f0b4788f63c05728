#include "uiplugin/shell/doc_event_processor.h"

#include "common/guarded.h"
#include "common/spooler.h"
#include "common/text.h"
#include "uiplugin/shell/core_options.h"
#include "uiplugin/shell/devmode_sync.h"
#include "uiplugin/shell/printer_setup.h"
#include "uiplugin/shell/public_devmode.h"

namespace {

constexpr DWORD kWantedEvents[] = {
    DOCUMENTEVENT_STARTDOCPOST, DOCUMENTEVENT_STARTDOC,    DOCUMENTEVENT_CREATEDCPRE, DOCUMENTEVENT_CREATEDCPOST,
    DOCUMENTEVENT_RESETDCPRE,   DOCUMENTEVENT_RESETDCPOST, DOCUMENTEVENT_STARTPAGE,   DOCUMENTEVENT_ENDPAGE,
};

constexpr FeatureId kPublicFeatures[] = {Feature::Orientation, Feature::MediaType, Feature::InputBin,
                                         Feature::Resolution,  Feature::PaperSize, Feature::IcmIntent,
                                         Feature::IcmMethod};

// The only option of the features that carry a text.
constexpr OptionId kTextOption = 1;
constexpr OptionId kPortrait = 1;
constexpr OptionId kLandscape = 2;

void AnswerFilter(const DocumentEventCall& call) {
    auto* const filter = static_cast<DOCEVENT_FILTER*>(call.output);
    if (!filter)
        return;
    if (filter->cElementsAllocated < std::size(kWantedEvents)) {
        filter->cElementsNeeded = std::size(kWantedEvents);
        filter->cElementsReturned = 0;
    } else {
        filter->cElementsReturned = std::size(kWantedEvents);
        // The list runs on past the end of the record.
        std::memcpy(static_cast<BYTE*>(call.output) + offsetof(DOCEVENT_FILTER, aDocEventCall), kWantedEvents,
                    sizeof kWantedEvents);
    }
    if (call.result)
        *call.result = DOCUMENTEVENT_SUCCESS;
}

void FreeReplacement(const DocumentEventCall& call) {
    if (DEVMODEW* const devmode = call.input ? *static_cast<DEVMODEW**>(call.input) : nullptr)
        GlobalFree(GlobalHandle(devmode));
    *call.result = DOCUMENTEVENT_SUCCESS;
}

DEVMODEW* ApplicationDevmode(const DocumentEventCall& call) {
    if (call.escape == DOCUMENTEVENT_RESETDCPRE)
        return *static_cast<DEVMODEW**>(call.input);
    return call.inputSize == sizeof(DOCEVENT_CREATEDCPRE) ? static_cast<DOCEVENT_CREATEDCPRE*>(call.input)->pdm
                                                          : nullptr;
}

// The printer's own DEVMODE, with the public part of the application's when that has the same form.
LocalPtr<DEVMODEW> RepairDevmode(HANDLE printer, const DEVMODEW& application) {
    wchar_t name[MAX_PATH];
    if (!CopyPrinterName(printer, name, MAX_PATH))
        return nullptr;
    const LONG size = DocumentPropertiesW(nullptr, printer, name, nullptr, nullptr, 0);
    auto devmode = size >= LONG{sizeof(DEVMODEW)} ? AllocLocal<DEVMODEW>(size) : nullptr;
    if (!devmode || DocumentPropertiesW(nullptr, printer, name, devmode.get(), nullptr, DM_OUT_BUFFER) != IDOK)
        return nullptr;
    if (application.dmSpecVersion == devmode->dmSpecVersion && application.dmSize == devmode->dmSize) {
        const DEVMODEW own = *devmode;
        std::memcpy(devmode.get(), &application, application.dmSize);
        devmode->dmDriverExtra = own.dmDriverExtra;
        devmode->dmDriverVersion = own.dmDriverVersion;
    }
    return devmode;
}

// As if the user had chosen the option, but without a message when it is refused.
bool ChooseQuietly(IDriverState& state, IFeatureStore& store, FeatureId feature, OptionId option) {
    state.CanCommitControl(feature, kCaptureSnapshot);
    if (store.SetCurrentOptionDirect(feature, option) != kSuccess)
        return false;
    SettleChange(state, feature);
    return true;
}

void TakePublicValue(IDriverState& state, IFeatureStore& store, FeatureId feature, LONG value) {
    OptionId option = 0;
    OptionId media = 0;
    if (store.DevmodeValueToOption(feature, value, option) != kSuccess) {
        if (feature == Feature::MediaType && store.GetCurrentOption(feature, media) == kSuccess)
            store.SetCurrentOptionDirect(feature, media, true);
        return;
    }
    if (!ChooseQuietly(state, store, feature, option) || feature != Feature::PaperSize)
        return;
    // A medium that no longer counts as the user's choice gives way to the paper.
    if (CurrentDevmodeValue(store, feature).value_or(value) != value &&
        store.GetCurrentOption(Feature::MediaType, media) == kSuccess) {
        store.SetCurrentOption(Feature::MediaType, media);
        ChooseQuietly(state, store, feature, option);
    }
}

void SetOptionText(IFeatureStore& store, FeatureId feature, std::wstring_view text) {
    if (store.RemoveOption(feature, kTextOption) != kSuccess)
        return;
    OptionInfo option = {};
    CopyText(option.DisplayText, text);
    CopyText(option.OptionName, text);
    store.AddOption(feature, kTextOption, option);
}

void FillOrientation(IFeatureStore& store, DEVMODEW& devmode, const CCoreOptions& core) {
    const auto value = CurrentDevmodeValue(store, Feature::Orientation);
    if (!value)
        return;
    WritePublicField(devmode, Feature::Orientation, *value);
    const OptionId option = store.CurrentOptionOr(Feature::Orientation, 0);
    if ((option == kPortrait || option == kLandscape) && core.Has(CoreFeature::Orientation))
        core.Set(CoreFeature::Orientation, option == kPortrait ? "PORTRAIT" : "LANDSCAPE_CC90");
}

}  // namespace

bool IsPrivateDevmodeValid(const DEVMODEW* devmode) {
    return VerifyDevmodeBlobChecksum(FindPrivateDevmode(devmode));
}

HRESULT CDocEventProcessor::DocumentEvent(IDriverState* state, CDevmodeSync* sync, const DocumentEventCall& call,
                                          IPrintCoreHelper* helper) {
    if (call.escape == DOCUMENTEVENT_QUERYFILTER) {
        AnswerFilter(call);
    } else if (!call.result) {
        return S_OK;
    } else if (call.escape == DOCUMENTEVENT_CREATEDCPRE || call.escape == DOCUMENTEVENT_RESETDCPRE) {
        state_ = state;
        sync_ = sync;
        helper_ = helper;
        Guarded([&] { ReplaceDevmode(call); });
        Reset();
    } else if (call.escape == DOCUMENTEVENT_CREATEDCPOST || call.escape == DOCUMENTEVENT_RESETDCPOST) {
        FreeReplacement(call);
    }
    return S_OK;
}

HRESULT CDocEventProcessor::DriverEvent(IDriverState* state, DWORD event, DWORD level, BYTE* driverInfo,
                                        LPARAM parameter) {
    if (state)
        state->DriverEvent(event, level, driverInfo, parameter);
    return S_OK;
}

HRESULT CDocEventProcessor::PrinterEvent(IDriverState* state, wchar_t* printerName, INT event, DWORD flags,
                                         LPARAM parameter) {
    if (event == PRINTER_EVENT_INITIALIZE && printerName) {
        QueryNewDevice(printerName);
        UpdatePrintProcessor(printerName);
    }
    if (state && event != PRINTER_EVENT_CACHE_REFRESH)
        state->PrinterEvent(printerName, event, flags, parameter);
    return S_OK;
}

void CDocEventProcessor::ReplaceDevmode(const DocumentEventCall& call) {
    DEVMODEW* input = call.input && call.output ? ApplicationDevmode(call) : nullptr;
    LocalPtr<DEVMODEW> repaired;
    if (input && !IsPrivateDevmodeValid(input)) {
        repaired = RepairDevmode(call.printer, *input);
        input = repaired.get();
    }
    if (!IsPrivateDevmodeValid(input) || PrepareOutputDevmode(*input) != kSuccess)
        return;

    if (outputBlock_->PublicDuplex != output_->dmDuplex)
        WritePublicField(*output_, Feature::Duplex, outputBlock_->PublicDuplex);
    sync_->SetPublicDevmode(output_.get());
    sync_->LoadFromDevmode(outputBlock_);
    // A new device context takes its settings through the features, so that a DEVMODE of an older driver
    // prints as the rules now say; a reset, which comes page by page, skips them while its public fields are
    // those recorded.
    if (call.escape == DOCUMENTEVENT_RESETDCPRE && !sync_->IsPublicDevmodeChanged()) {
        Trace(L"[PERF] >>>>>>>>>>>>>>>>>>>>>Skipping Doc-Event Processing!<<<<<<<<<<<<<<<<");
        sync_->SaveToDevmode(outputBlock_);
    } else if (!TakePublicChanges(call, input)) {
        return;
    }
    *static_cast<DEVMODEW**>(call.output) = output_.release();
    *call.result = DOCUMENTEVENT_SUCCESS;
}

EngineStatus CDocEventProcessor::PrepareOutputDevmode(const DEVMODEW& input) {
    outputSize_ = input.dmSize + input.dmDriverExtra;
    output_ = AllocGlobal<DEVMODEW>(outputSize_);
    if (!output_ || !sync_)
        return kFailure;
    std::memcpy(output_.get(), &input, outputSize_);
    outputBlock_ = FindPrivateDevmode(output_.get());
    return StatusOf(outputBlock_ != nullptr);
}

bool CDocEventProcessor::TakePublicChanges(const DocumentEventCall& call, DEVMODEW* input) {
    Trace(L"[PERF] >>>>>>>>>>>>>>>>>>>>>Continuing Doc-Event Processing!!<<<<<<<<<<<<<<<<");
    if (state_) {
        INT engineResult = *call.result;
        state_->DocumentEvent(call.printer, call.dc, call.escape, call.inputSize, call.input, call.outputSize,
                              call.output, &engineResult, this, input);
        // The driver state asks for the DEVMODE only when it loads its features, which it does once.
        if (!isResynced_)
            ResyncFromDevmode();
        if (helper_)
            FillPublicDevmode(state_, *output_, outputSize_, helper_);
    }
    *static_cast<DEVMODEW**>(call.output) = nullptr;
    return sync_->FeaturesToDevmode(outputBlock_, state_);
}

EngineStatus CDocEventProcessor::ResyncFromDevmode() {
    isResynced_ = true;
    if (!outputBlock_ || !sync_->ExportToFeatures(state_))
        return kFailure;
    const EngineStatus status = Guarded(kFailure, [&] { return ApplyPublicDevmode(*state_, *output_, *outputBlock_); });
    state_->ApplyWithdrawals();
    return status;
}

EngineStatus CDocEventProcessor::ApplyPublicDevmode(IDriverState& state, const DEVMODEW& devmode,
                                                    const PrivateDevmode& block) {
    IFeatureStore& store = *StoreOf(&state);
    const bool takesAll = !IsFromPhotoPrinting(block);
    for (const FeatureId feature : kPublicFeatures) {
        const LONG value = ReadPublicField(devmode, feature);
        if ((takesAll || feature == Feature::PaperSize) && value != ReadAppliedField(block, feature))
            TakePublicValue(state, store, feature, value);
    }

    const std::string_view narrowPath = FieldText(block.HostPath);
    const std::wstring path = Widen(narrowPath);
    if (path.empty() && !narrowPath.empty())
        return kFailure;
    SetOptionText(store, Feature::HostProgramPath, path);
    wchar_t user[MAX_PATH];
    std::memcpy(user, block.UserName, sizeof user);
    SetOptionText(store, Feature::UserName, FieldText(user));
    return kSuccess;
}

EngineStatus CDocEventProcessor::FillPublicDevmode(IDriverState* state, DEVMODEW& devmode, DWORD size,
                                                   IPrintCoreHelper* helper) {
    IFeatureStore* const store = StoreOf(state);
    return StatusOf(store && Guarded([&] {
                        FillOrientation(*store, devmode, CCoreOptions(helper, &devmode, size));
                        WriteCurrentFields(devmode, *store,
                                           {Feature::MediaType, Feature::Resolution, Feature::PaperSize,
                                            Feature::IcmIntent, Feature::IcmMethod});
                    }));
}

void CDocEventProcessor::Reset() {
    state_ = nullptr;
    sync_ = nullptr;
    helper_ = nullptr;
    output_.reset();
    outputBlock_ = nullptr;
    outputSize_ = 0;
    isResynced_ = false;
}
