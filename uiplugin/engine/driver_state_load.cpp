// How a driver state is filled from the product's databases.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/contracts/private_devmode.h"
#include "common/spooler.h"
#include "common/text.h"
#include "common/user_settings.h"
#include "uiplugin/engine/data_source.h"
#include "uiplugin/engine/device_query.h"
#include "uiplugin/engine/driver_state.h"
#include "uiplugin/engine/handler_factory.h"
#include "uiplugin/engine/reg_feature_store.h"

namespace {

constexpr FeatureId kLastLoadedFeature = Feature::FirstControl - 1;
constexpr FeatureId kLastLoadedControl = 8000;
// Of the BiDiUpdate and SoftLink columns.
constexpr DWORD kAskDevice = 1;
constexpr DWORD kLinked = 1;
constexpr OptionId kNoOption = -1;

void TraceSkippedRow(FeatureId feature) {
    Trace((L"Feature row " + std::to_wstring(static_cast<LONG>(feature)) + L" skipped").c_str());
}

}  // namespace

// One pass over the capabilities database.
struct CDriverState::Load {
    FeatureId Limit() const { return request.scope == LoadScope::Controls ? kLastLoadedControl : kLastLoadedFeature; }

    CDriverState& state;
    LoadRequest request;
    // Whether the running query reached a feature above the limit.
    bool stopped = false;
    // Whether the printer has been found to be one that cannot be asked; that does not change during a load.
    mutable bool isDeviceMute = false;
    // The links, in the order of their rows. They are built once all are known, so that a cycle shows.
    mutable std::vector<FeatureId> links;
};

bool CDriverState::ValidatePrivateDevmode(const DEVMODEW* devmode) {
    return VerifyDevmodeBlobChecksum(FindPrivateDevmode(devmode));
}

std::wstring CDriverState::LoadText(DWORD id) {
    return stringDll_ ? stringDll_->GetText(id) : L"";
}

void CDriverState::BindPrinter(std::unique_ptr<CPrinterAccess> printer) {
    SetPrinterAccess(std::move(printer));
    PrepareLoad();
}

void CDriverState::SetPrinterAccess(std::unique_ptr<CPrinterAccess> printer) {
    printerAccess_ = std::move(printer);
    printerFacts_.Forget();
}

// A load reads the printer's record once, and the name with it.
const std::wstring& CDriverState::GetPrinterName() {
    if (isLoading_ && !printerFacts_.KnowsName()) {
        if (const auto info = GetPrinterInfo2())
            printerFacts_.LearnName(info->pPrinterName);
    }
    return printerFacts_.Name(printerAccess_.get());
}

std::shared_ptr<const PRINTER_INFO_2W> CDriverState::GetPrinterInfo2() {
    if (loadPrinterInfo_)
        return loadPrinterInfo_;
    const auto release = [](const PRINTER_INFO_2W* info) { LocalFree(const_cast<PRINTER_INFO_2W*>(info)); };
    std::shared_ptr<const PRINTER_INFO_2W> info(
        ::GetPrinterInfo2(printerAccess_ ? printerAccess_->GetHandle() : nullptr).release(), release);
    if (!info)
        return nullptr;
    if (isLoading_)
        loadPrinterInfo_ = info;
    return info;
}

void CDriverState::EnsurePrinter(HANDLE printer) {
    // One that has no handle came from a call without a printer.
    if (!printerAccess_ || !printerAccess_->GetHandle())
        SetPrinterAccess(std::make_unique<CPrinterAccess>(printer));
}

void CDriverState::PrepareLoad() {
    if (!store_)
        store_ = std::make_unique<CFeatureStore>(this);
    if (!capabilitySource_)
        capabilitySource_ = CreateDataSource(DataSourceKind::Capabilities);
    if (!layoutSource_)
        layoutSource_ = CreateDataSource(DataSourceKind::UiLayout);
    wchar_t path[MAX_PATH];
    if (printerAccess_ && printerAccess_->FindDriverIni() && !stringDll_ &&
        GetComponentPath(Component::StringModule, path))
        stringDll_.reset(AcquireStringDll(path));
}

EngineStatus CDriverState::LoadConstraints(bool suppressMessages) {
    return Guarded(kFailure, [&] {
        wchar_t path[MAX_PATH];
        // A load that failed, as where the database could not be copied, is made again by the next call.
        if (!hasRules_ && GetComponentPath(Component::ConstraintDatabase, path)) {
            if (!constraintManager_)
                constraintManager_ = std::make_unique<CConstraintManager>();
            hasRules_ = constraintManager_->Open(&constraintServices_, path) == kSuccess &&
                        constraintManager_->LoadRules() == kSuccess;
        }
        if (constraintManager_)
            constraintManager_->SetSuppressMessages(suppressMessages);
        return StatusOf(hasRules_ || !constraintManager_);
    });
}

EngineStatus CDriverState::ConstructDriverState(HANDLE printer, IDocEventProcessor* processor) {
    return Construct(printer, {.scope = LoadScope::Features, .synchronize = [&] { SynchronizeDevmode(processor); }});
}

EngineStatus CDriverState::LoadFeatures(IDocEventProcessor* processor) {
    return RunLoad({.scope = LoadScope::Controls, .synchronize = [&] { SynchronizeDevmode(processor); }});
}

bool CDriverState::Holds(const LoadRequest& request) const {
    if (loaded_ != LoadScope::Filtered || request.scope != LoadScope::Filtered)
        return loaded_ >= request.scope;
    return std::ranges::all_of(request.features, [&](FeatureId feature) { return featureFilter_.contains(feature); });
}

EngineStatus CDriverState::Construct(HANDLE printer, const LoadRequest& request) {
    Trace(L"ConstructDriverState - Start");
    // A handler or the shell may come back here in the middle of a load.
    const bool isBuilt = isLoading_ || Holds(request) || Guarded(false, [&] {
                             EnsurePrinter(printer);
                             return RunLoad(request) == kSuccess;
                         });
    Trace(isBuilt ? L"ConstructDriverState - END" : L"ConstructDriverState - FAIL");
    return StatusOf(isBuilt);
}

EngineStatus CDriverState::RunLoad(const LoadRequest& request) {
    if (isLoading_)
        return kFailure;
    Trace(L"Start Feature Enum");
    const UserGuidMemo userGuid(printerAccess_ ? printerAccess_->GetHandle() : nullptr);
    isLoading_ = true;
    loaded_ = LoadScope::Nothing;
    const bool succeeded = Guarded(false, [&] {
        PrepareLoad();
        StartChange(0);
        if (!ReadRows(request))
            return false;
        ForEachHandler(kFailure, std::mem_fn(&IFeatureHandler::OnFeaturesLoaded));
        RestoreSettings(request);
        if (plugin_)
            plugin_->RunZelUpdate(printerAccess_.get());
        ForEachHandler(kFailure, std::mem_fn(&IFeatureHandler::Initialize));
        return true;
    });
    if (succeeded)
        loaded_ = request.scope;
    isLoading_ = false;
    loadPrinterInfo_.reset();
    Trace(L"End Feature Enum");
    return StatusOf(succeeded);
}

bool CDriverState::OpenCapabilities() {
    wchar_t path[MAX_PATH];
    if (!GetComponentPath(Component::CapabilityDatabase, path))
        return false;
    capabilitySource_->Open(path);
    // The handlers read the copy of the load. They keep the query object, so it is never replaced.
    auto* source = dynamic_cast<CDatabaseSource*>(capabilitySource_.get());
    if (auto shared = source ? source->ShareDatabase() : nullptr; shared && capabilityQuery_)
        capabilityQuery_->Share(std::move(shared));
    else if (shared)
        capabilityQuery_ = std::make_unique<CProductDbQuery>(std::move(shared));
    else if (!capabilityQuery_)
        capabilityQuery_ = std::make_unique<CProductDbQuery>(path);
    else if (!capabilityQuery_->IsOpen())
        capabilityQuery_->Open(path);
    return true;
}

bool CDriverState::ReadRows(const LoadRequest& request) {
    if (!OpenCapabilities())
        return false;
    Load load{.state = *this, .request = request, .links = {}};
    // The rows come in signed order of their ids: those below the range, negative ones among them, come first,
    // and the first above it ends the load.
    const RecordCallback onRow = [](FeatureId feature, RowKind kind, void* record, void* user) -> int {
        auto& running = *static_cast<Load*>(user);
        if (static_cast<LONG>(feature) < static_cast<LONG>(Feature::FirstDevice)) {
            TraceSkippedRow(feature);
            return 0;
        }
        running.stopped = feature > running.Limit();
        return running.stopped || !running.state.OnFeatureRow(running, feature, kind, record);
    };
    const auto isComplete = [&](EngineStatus status) {
        return std::exchange(load.stopped, false) || status == kSuccess;
    };

    CNodeList<FeatureId> filter;
    if (request.scope == LoadScope::Filtered) {
        featureFilter_.insert(request.features.begin(), request.features.end());
        return std::ranges::all_of(featureFilter_, [&](FeatureId feature) { return ListAppend(filter, feature); }) &&
               isComplete(capabilitySource_->EnumerateFeatureInfo(onRow, &load, filter));
    }
    const auto buildLinks = [&] {
        for (const FeatureId link : load.links)
            store_->ApplyLinkedFeatures(link, kNoOption);
        return true;
    };
    return isComplete(capabilitySource_->EnumerateFeatureInfo(onRow, &load, filter)) &&
           isComplete(capabilitySource_->EnumerateFeatureUiInfo(onRow, &load)) && buildLinks() &&
           isComplete(capabilitySource_->EnumerateVocabulary(onRow, &load)) &&
           isComplete(capabilitySource_->EnumerateTreeViewInfo(onRow, &load));
}

bool CDriverState::OnFeatureRow(const Load& load, FeatureId feature, RowKind kind, void* record) {
    switch (kind) {
    case RowKind::Feature: return AddFeature(load, *static_cast<FeatureInfo*>(record));
    case RowKind::FeatureUi: AddUiInfo(load, *static_cast<FeatureUiInfo*>(record)); break;
    case RowKind::Vocabulary: store_->AttachVocabulary(feature, *static_cast<VocabularyRecord*>(record)); break;
    case RowKind::TreeView: {
        auto& row = *static_cast<TreeViewOption*>(record);
        CopyText(row.DisplayText, row.StringId != 0 ? LoadText(row.StringId) : row.OptionName);
        store_->SetTreeViewOption(feature, row.OptionId, row);
        break;
    }
    }
    return true;
}

bool CDriverState::AddFeature(const Load& load, FeatureInfo& info) {
    bool generic = false;
    IFeatureHandler* handler = FindOrAttachHandler(info.ClassId, generic);
    if (!handler)
        return true;

    const bool isOffered = info.BiDiUpdate != kAskDevice || !load.request.asksDevice || IsOfferedByDevice(load, info);
    FeatureRecord& record = featureRecords_.FindOrInsert(info.FeatureId);
    const bool isNew = isOffered && !record.isDependant;
    const bool isRefused = isNew && handler->AddDependant(info.FeatureId) == kFailure;
    record = {.handler = isRefused ? nullptr : handler,
              .state = isRefused ? 0 : info.FeatureState,
              .generic = generic || record.generic,
              .isFeature = info.FeatureId < Feature::FirstControl,
              .classId = info.ClassId,
              .isDependant = record.isDependant || (isNew && !isRefused)};

    info.Current = info.Previous = info.Default;
    const OptionCallback onOption = [](OptionId option, OptionInfo& row, void* user) {
        static_cast<CDriverState*>(user)->OnOptionRow(option, row);
    };
    if (store_->AddFeature(info) != kSuccess ||
        capabilitySource_->EnumerateOptions(info.FeatureId, onOption, this) != kSuccess)
        return false;
    KeepDefaultOffered(info.FeatureId);
    return true;
}

// A default that the feature neither offers nor holds in its range gives way to its first option. A feature
// without options keeps its default, as its options may come later.
void CDriverState::KeepDefaultOffered(FeatureId feature) {
    FeatureEntry* entry = nullptr;
    if (store_->GetFeatureEntry(feature, entry) != kSuccess || entry->options.GetCount() == 0)
        return;
    FeatureInfo& info = entry->info;
    const bool inRange =
        info.RangeMin < info.RangeMax && info.Default >= info.RangeMin && info.Default <= info.RangeMax;
    if (inRange || entry->options.Contains(info.Default))
        return;
    // The options are kept newest first.
    info.Default = info.Current = info.Previous = entry->options.ValueAt(entry->options.GetCount() - 1)->key;
}

IFeatureHandler* CDriverState::FindOrAttachHandler(HandlerKey classId, bool& generic) {
    if (IFeatureHandler* known = GetHandler(classId))
        return known;
    auto handler = CFeatureHandlerFactory::CreateFeatureHandler(classId, generic);
    const auto attach = [&] { return handler->Attach(&engineServices_, classId, capabilityQuery_.get()); };
    if (Guarded(kFailure, attach) != kSuccess) {
        std::fputs("Failed\n", stdout);
        return nullptr;
    }
    handler->OnAttached();
    return (handlers_.FindOrInsert(classId) = std::move(handler)).get();
}

// A device that cannot be asked offers nothing; one that does not answer offers all. It also says which
// calibration is the default.
bool CDriverState::IsOfferedByDevice(const Load& load, FeatureInfo& info) {
    const auto device =
        load.isDeviceMute ? nullptr : CreateDeviceQuery(printerAccess_->GetHandle(), GetPrinterInfo2().get());
    load.isDeviceMute = !device;
    if (!device)
        return false;
    device->QueryDevice(printerAccess_->GetHandle());
    if (OptionId value = 0; info.FeatureId == Feature::Calibration && device->GetFeatureValue(info.FeatureId, value))
        info.Default = value;
    bool supported = false;
    return !device->IsFeatureSupported(info.FeatureId, supported) || supported;
}

void CDriverState::OnOptionRow(OptionId option, OptionInfo& record) {
    CopyText(record.DisplayText, record.StringId != 0 ? LoadText(record.StringId) : record.OptionName);
    record.LoadedState = record.State;
    record.WasConflict = record.State == OptionState::Conflict;
    store_->AddOption(record.FeatureId, option, record);
}

void CDriverState::AddUiInfo(const Load& load, FeatureUiInfo& ui) {
    if (DWORD state = 0; ui.BiDiUpdate == kAskDevice && store_->GetFeatureEnabled(ui.FeatureId, state) == kSuccess)
        ui.DisplayState = static_cast<WidgetState>(state);
    store_->AttachUiInfo(ui.FeatureId, ui);
    if (ui.SoftLink == kLinked && static_cast<LONG>(ui.SoftLinkFeatureId) > 0)
        load.links.push_back(ui.FeatureId);
}

void CDriverState::SynchronizeDevmode(IDocEventProcessor* processor) {
    if (plugin_ && sheetParameters_)
        plugin_->SyncSnapshotToSettings(sheetParameters_->pPublicDM);
    else if (processor)
        processor->ResyncFromDevmode();
}

// What the user saved for the printer comes last, and so overrules the document.
void CDriverState::RestoreSettings(const LoadRequest& request) {
    if (request.synchronize)
        request.synchronize();
    // The synchronisation may have gone through the steps of a user's change.
    changedFeature_ = 0;
    RestoreSavedFeatures();
    ApplyWithdrawals();
}

// The device sheets save controls too, so the features of a smaller load may be anywhere among the stored ones.
EngineStatus CDriverState::RestoreSavedFeatures() {
    if (!store_)
        return kFailure;
    CNodeList<FeatureId> saved;
    store_->GetSavedFeatureList(saved);
    return CRegFeatureStore(store_.get()).LoadFeatureValues(saved, &engineServices_, &storedFeatures_);
}

EngineStatus CDriverState::ConstructOrSynchronize(HANDLE printer, const LoadRequest& request) {
    const bool isStale = Holds(request);
    const EngineStatus status = Construct(printer, request);
    if (!isStale)
        return status;
    return StatusOf(Guarded([&] {
        StartChange(0);
        RestoreSettings(request);
    }));
}
