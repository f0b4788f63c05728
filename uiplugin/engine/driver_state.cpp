// The entry points of a driver state, and its way to the handlers.

#include "uiplugin/engine/driver_state.h"

#include <algorithm>

#include "common/text.h"
#include "uiplugin/engine/color_profile_query.h"
#include "uiplugin/features/schema/print_ticket.h"

namespace {

// Which feature to load for a capability, so that a query need not load the others. Several
// capabilities may share a feature: DC_BINS and DC_BINNAMES both load Feature::InputBin. One that
// is not listed loads nothing.
constexpr std::pair<WORD, FeatureId> kCapabilityFeatures[] = {
    {DC_PAPERS, Feature::PaperSize},
    {DC_PAPERSIZE, Feature::PaperSize},
    {DC_PAPERNAMES, Feature::PaperSize},
    {DC_BINS, Feature::InputBin},
    {DC_BINNAMES, Feature::InputBin},
    {DC_DUPLEX, Feature::DuplexUnit},
    {DC_ENUMRESOLUTIONS, Feature::Resolution},
    {DC_COPIES, Feature::Copies},
    {DC_COLLATE, Feature::Collate},
    {DC_MEDIATYPENAMES, Feature::MediaType},
    {DC_MEDIATYPES, Feature::MediaType},
};

// What LoadColorProfile asks a filtered load for: the profile's own feature along with the others
// that it requests for the choice.
constexpr FeatureId kColorProfileFeatures[] = {Feature::InputColorSpace, Feature::MediaType, Feature::ProfileCatalogue,
                                               Feature::IcmMethod,       Feature::IcmIntent, Feature::ColorProfile};

}  // namespace

// Null when the construction throws, so no exception reaches the caller.
std::unique_ptr<IDriverState> CreateDriverState() {
    std::unique_ptr<IDriverState> state;
    Guarded([&] { state = std::make_unique<CDriverState>(); });
    return state;
}

CDriverState::CDriverState() = default;

// A handler that goes may still use the services, and must then find neither itself nor another.
CDriverState::~CDriverState() {
    // As the first member it is destroyed last, and so outlives the databases that the other
    // members close after this body.
    closing_.emplace();
    // With the records gone, WithHandlerOf answers kFailure for any feature, even while handlers_
    // is still being destroyed.
    featureRecords_.Clear();
}

HRESULT CDriverState::DriverEvent(DWORD, DWORD, BYTE*, LPARAM) {
    return S_OK;
}

HRESULT CDriverState::PrinterEvent(const wchar_t* printerName, INT, DWORD, LPARAM) {
    Guarded([&] {
        // A printer that is already bound with a handle is kept; otherwise one is opened by name.
        // The load below needs the access object to exist.
        if (!printerAccess_ || !printerAccess_->GetHandle())
            SetPrinterAccess(std::make_unique<CPrinterAccess>(printerName));
        ConstructDriverState(printerAccess_->GetHandle());
    });
    return S_OK;
}

HRESULT CDriverState::DocumentEvent(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input, ULONG outputSize,
                                    void* output, INT* result, IDocEventProcessor* processor, DEVMODEW* devmode) {
    const auto synchronize = [&] {
        if (processor)
            processor->ResyncFromDevmode();
    };
    const auto tell = [&](IFeatureHandler& handler) {
        return handler.OnDocumentEvent(printer, dc, escape, inputSize, input, outputSize, output, result, devmode);
    };
    Trace(L"DocEvent Start");
    // The four events around creating and resetting a device context have consecutive numbers, so
    // a range covers them. Other events load nothing and reach no handler.
    if (escape >= DOCUMENTEVENT_CREATEDCPRE && escape <= DOCUMENTEVENT_RESETDCPOST) {
        Guarded([&] {
            EnsurePrinter(printer);
            LoadConstraints(true);
            if (ConstructOrSynchronize(printer, {.scope = LoadScope::Features, .synchronize = synchronize}) == kSuccess)
                ForEachHandler(kFailure, tell);
        });
    }
    Trace(L"DocEvent End");
    // Written last, over whatever a handler left there: neither a failed load nor a handler's
    // failure is reported to the caller.
    if (result)
        *result = DOCUMENTEVENT_SUCCESS;
    return S_OK;
}

HRESULT CDriverState::DeviceCapabilities(OEMUIOBJ*, HANDLE printer, wchar_t* deviceName, WORD capability, void* output,
                                         DEVMODEW* devmode, void* block, DWORD oldResult, DWORD* result) {
    Trace(L"DevCaps Start");
    const ScopeExit traceEnd([] { Trace(L"DevCaps End"); });
    // An unlisted capability ends the test below before Construct runs. Then, as after a failed
    // load, the answer is S_OK and the result stays as the caller set it.
    const auto* row = std::ranges::find(kCapabilityFeatures, capability, &std::pair<WORD, FeatureId>::first);
    if (row == std::end(kCapabilityFeatures) ||
        Construct(printer, {.scope = LoadScope::Filtered, .features = {&row->second, 1}, .asksDevice = false}) !=
            kSuccess)
        return S_OK;

    HRESULT answer = S_OK;
    // Unlike ForEachHandler, this stops at the first handler that claims the capability. Until
    // then each answer replaces the one before, so when none claims it, the last handler's answer
    // is returned. One that throws counts as E_FAIL.
    for (const auto& entry : handlers_) {
        bool handled = false;
        answer = Guarded(E_FAIL, [&] {
            return entry.value->DeviceCapabilities(printer, deviceName, capability, output, devmode, block, oldResult,
                                                   result, handled);
        });
        if (handled)
            break;
    }
    return answer;
}

HRESULT CDriverState::SetCoreDriverBridge(IUnknown*, OEMUIPSPARAM* sheetParameters) {
    sheetParameters_ = sheetParameters;
    return S_OK;
}

HRESULT CDriverState::QueryColorProfile(HANDLE printer, OEMUIOBJ* driver, DEVMODEW* devmode, void* block, ULONG mode,
                                        void* profile, ULONG* size, FLONG* kind, IPluginShell* plugin) {
    if (!IsDeviceProfileQuery(printer, driver, devmode, block, mode) || !size || !kind)
        return E_FAIL;
    // Kept for the synchronization in LoadColorProfile. A null leaves an earlier one in place.
    if (plugin)
        plugin_ = plugin;
    LoadConstraints(true);
    OptionInfo record;
    // The load comes first because store_ is used right after it. The chosen profile is then read
    // back as the option kProfileInUse, whose display text is the name to copy.
    if (LoadColorProfile(printer, devmode, block) != kSuccess ||
        store_->GetOptionInfo(Feature::ColorProfile, kProfileInUse, record) != kSuccess)
        return E_FAIL;
    return CopyProfileName(FieldText(record.DisplayText), profile, *size, *kind);
}

EngineStatus CDriverState::LoadColorProfile(HANDLE printer, DEVMODEW* devmode, void* block) {
    return Guarded(kFailure, [&] {
        const LoadRequest request{.scope = LoadScope::Filtered, .features = kColorProfileFeatures, .synchronize = [&] {
                                      if (plugin_)
                                          plugin_->SyncDevmodeToSettings(devmode, block);
                                  }};
        // Asked before the load, since a successful load would make the answer yes in either case
        // and the handler would be initialised twice.
        const bool wasLoaded = Holds(request);
        const EngineStatus status = ConstructOrSynchronize(printer, request);
        // The handler picks the profile when it is initialised, which only a load does by itself.
        if (wasLoaded)
            WithHandlerOf(Feature::ColorProfile, std::mem_fn(&IFeatureHandler::Initialize));
        return status;
    });
}

// Controls and refused features are left out, so a handler that serves no feature has no entry
// here, and callers must look it up with that in mind.
std::unordered_map<const IFeatureHandler*, std::vector<FeatureId>> CDriverState::FeaturesByHandler() const {
    std::unordered_map<const IFeatureHandler*, std::vector<FeatureId>> features;
    for (const auto& [feature, record] : featureRecords_) {
        if (record.handler && record.isFeature)
            features[record.handler].push_back(feature);
    }
    return features;
}

// Keeps the order of the features given; one without a current option is listed with 0.
CDriverState::FeatureOptions CDriverState::CurrentOptions(const std::vector<FeatureId>& features) const {
    FeatureOptions options;
    options.reserve(features.size());
    for (const FeatureId feature : features)
        options.emplace_back(feature, store_->CurrentOptionOr(feature, 0));
    return options;
}

// What each handler reads is one change, which is undone when it leaves a conflict. A ticket also repeats
// much of the DEVMODE that it is read over, and a part that only repeats it can undo, through the rules,
// what an earlier part changed. Such a change is read again, as one that clashed is.
HRESULT CDriverState::ReadPrintTicket(IXMLDOMDocument2* ticket) {
    LoadConstraints(true);
    std::optional<CTicketReading> document;
    // The document is made inside the guard because its construction may throw; the comma
    // expression then answers S_OK. The optional lets it outlive the lambda.
    if (const HRESULT made = GuardedSchema([&] { return document.emplace(ticket), S_OK; }); FAILED(made))
        return made;
    return ReadPrintTicket(*document);
}

HRESULT CDriverState::ReadPrintTicket(const CTicketReading& document) {
    LoadConstraints(true);
    // The order matters: the snapshot is what a conflict is rolled back to, so it is captured
    // before the handler touches the store. The handler is guarded so that conflicts are resolved
    // even after it throws. Both steps cover Feature::All, as rules may change features of other
    // handlers.
    const auto read = [&](IFeatureHandler& handler, bool& conflict) {
        CanCommitControl(Feature::All, kCaptureSnapshot);
        StartChange(0);
        const HRESULT result = Guarded(E_FAIL, [&] { return handler.ReadPrintTicket(document); });
        ResolveConstraintConflicts(Feature::All, conflict, true, true);
        return result;
    };
    // A read adds no feature, so each handler's features are found once.
    const auto servedBy = FeaturesByHandler();
    // Taken for all handlers before the first one reads, because reading one part can change,
    // through the rules, the features of a handler whose turn comes later.
    std::unordered_map<const IFeatureHandler*, FeatureOptions> fromDevmode;
    ForEachHandler(kFailure, [&](IFeatureHandler& handler) {
        if (const auto found = servedBy.find(&handler); found != servedBy.end())
            fromDevmode[&handler] = CurrentOptions(found->second);
        return kSuccess;
    });
    struct Read {
        IFeatureHandler* handler;
        bool conflict;
        // What the ticket changed of the handler's features.
        FeatureOptions changed;
    };
    std::vector<Read> reads;
    const HRESULT result = ForEachHandler(E_FAIL, [&](IFeatureHandler& handler) {
        // The reference holds because nothing is appended to the vector until this handler is
        // done.
        Read& done = reads.emplace_back(&handler, false);
        const HRESULT own = read(handler, done.conflict);
        for (const auto& [feature, before] : fromDevmode[&handler]) {
            // If the DEVMODE gave 1 and the store now holds 2, the pair with 2 is kept. Should a
            // later part bring back 1, the loop below sees the difference and reads this handler
            // again. A value that stayed at 1 is not recorded, so it causes no second reading.
            if (const OptionId now = store_->CurrentOptionOr(feature, 0); now != before)
                done.changed.emplace_back(feature, now);
        }
        return own;
    });
    // What a choice clashed with, or what undid it, may be a later part of the same ticket.
    for (bool conflict = false; const auto& [handler, wasRolledBack, changed] : reads) {
        const auto isUndone = [&](const auto& option) {
            return store_->CurrentOptionOr(option.first, 0) != option.second;
        };
        // One repeat at most for each handler, in the same order, and each test sees what earlier
        // repeats did. A repeat that clashes again is rolled back and left so; its result does not
        // alter the answer, which comes from the first pass.
        if (wasRolledBack || std::ranges::any_of(changed, isUndone))
            read(*handler, conflict);
    }
    return result;
}

HRESULT CDriverState::WritePrintTicket(IXMLDOMDocument2* ticket) {
    std::optional<CTicketWriting> document;
    if (const HRESULT made = GuardedSchema([&] { return document.emplace(ticket), S_OK; }); FAILED(made))
        return made;
    return WritePrintTicket(*document);
}

HRESULT CDriverState::WritePrintTicket(CTicketWriting& ticket) {
    // Loads nothing itself: the handlers must be there from an earlier load, and without any the
    // answer is E_FAIL. A failing handler does not keep the later ones from writing their parts.
    return ForEachHandler(E_FAIL, [&](IFeatureHandler& handler) { return handler.WritePrintTicket(ticket); });
}

HRESULT CDriverState::WritePrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2* capabilities) {
    return ForEachHandler(
        E_FAIL, [&](IFeatureHandler& handler) { return handler.WritePrintCapabilities(ticket, capabilities); });
}

// The store remains the state's own and must not be deleted by the caller. The pointer is null
// before a printer is bound, though the answer is kSuccess even then.
EngineStatus CDriverState::GetFeatureStore(IFeatureStore*& store) {
    store = store_.get();
    return kSuccess;
}

EngineStatus CDriverState::GetFeatureStore(CFeatureStore*& store) {
    store = store_.get();
    return kSuccess;
}

IFeatureHandler* CDriverState::GetHandler(HandlerKey classId) const {
    const auto* handler = handlers_.Find(classId);
    return handler ? handler->get() : nullptr;
}

EngineStatus CDriverState::GetHandlerKey(FeatureId feature, HandlerKey& key) {
    // Without a record the key is left untouched, so it may be used only after kSuccess.
    const FeatureRecord* record = GetFeatureRecord(feature);
    if (record)
        key = record->classId;
    return StatusOf(record);
}

EngineStatus CDriverState::OptionToDevmodeValue(FeatureId feature, OptionId option, LONG& value) {
    // WithHandlerOf answers kFailure when the feature has no record, its class has no handler, or
    // the handler throws. The value then need not have been written. The forwarders below share
    // this rule.
    return WithHandlerOf(feature, [&](auto& handler) { return handler.OptionToDevmodeValue(feature, option, value); });
}

EngineStatus CDriverState::DevmodeValueToOption(FeatureId feature, LONG value, OptionId& option) {
    return WithHandlerOf(feature, [&](auto& handler) { return handler.DevmodeValueToOption(feature, value, option); });
}

EngineStatus CDriverState::FillDeferredOptions(FeatureId feature) {
    return WithHandlerOf(feature, [&](auto& handler) { return handler.FillDeferredOptions(feature); });
}

EngineStatus CDriverState::CallHandlerNotify(FeatureId sender, FeatureId target, Notification code, void* data,
                                             void* reply) {
    // The target selects the handler; the sender is merely passed on, so that the handler knows
    // where the notification came from.
    return WithHandlerOf(target, [&](auto& handler) { return handler.OnNotify(sender, code, data, reply); });
}

EngineStatus CDriverState::CallHandlerCommit(FeatureId feature, const char* data1, const char* data2,
                                             const char* data3) {
    return WithHandlerOf(feature, [&](auto& handler) { return handler.Commit(feature, data1, data2, data3); });
}

EngineStatus CDriverState::CallHandlerQuery(FeatureId feature, const char* data1, const char* data2, const char* data3,
                                            LONG& result) {
    return WithHandlerOf(feature,
                         [&](auto& handler) { return handler.QueryOptionText(feature, data1, data2, data3, result); });
}

EngineStatus CDriverState::NotifyHandlerOfChange(FeatureId feature, ChangeKind kind) {
    // The handler's answer is dropped: a feature without a handler, or a handler that fails, does
    // not turn the change into a failure.
    WithHandlerOf(feature, [&](auto& handler) { return handler.OnStoreChange(feature, kind); });
    return kSuccess;
}
