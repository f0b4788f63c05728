// The handler's life, and how it builds its page.

#include "uiplugin/shortcuts/shortcuts_handler.h"

#include <algorithm>

#include "common/guarded.h"
#include "common/printer_access.h"
#include "common/text.h"

using namespace KnownOption;

CShortcutsHandler::~CShortcutsHandler() {
    Detach();
}

EngineStatus CShortcutsHandler::Attach(IEngineServices* services, HandlerKey classId, IProductDbQuery* query) {
    CFeatureHandler::Attach(services ? services : services_, classId, query);
    if (query)
        productDb_ = query;
    features_ = FeatureEditor(services_, classId);
    links_ = SummaryLinks(features_);
    unloadedLinks_ = UnloadedLinks(features_);
    if (services_)
        IsZelPresent(services_->GetPrinterHandle(), zelPresent_);
    return kSuccess;
}

// Once detached, the pool is no longer reached: the engine's services that lend it a printer may be gone.
EngineStatus CShortcutsHandler::Detach() {
    if (services_ && hasSummary_)
        Guarded([&] { DropCustomized(); });
    changedFeatures_.clear();
    optionSnapshot_.clear();
    return CFeatureHandler::Detach();
}

// One handler may see several loads, and each starts from the document's settings.
EngineStatus CShortcutsHandler::OnFeaturesLoaded() {
    isInitialized_ = applyShortcutValues_ = false;
    customized_.reset();
    isBaseCopied_ = true;
    links_ = SummaryLinks(features_);
    unloadedLinks_ = UnloadedLinks(features_);
    restoredFeatures_.clear();
    return kSuccess;
}

EngineStatus CShortcutsHandler::Initialize() {
    if (!services_)
        return kFailure;
    hasSummary_ = HasSummary();
    OpenPool();
    if (hasSummary_)
        RecoverPool();
    const bool isRestricted = services_->IsFeatureFlagged(Feature::Shortcuts) == 1;
    if (isRestricted)
        RestrictToDefaultShortcut();
    ListUserShortcuts(/*isListed*/ !isRestricted);
    const QueueKind queue = GetQueueKind();
    if (queue.direct)
        features_.Remove(Feature::Shortcuts, Shortcut::NeedsSpooler);
    const std::set<FeatureId> restored = std::exchange(restoredFeatures_, {});
    if (hasSummary_) {
        LoadSummary(queue, restored);
    } else {
        changedFeatures_.clear();
        TakeDefaultsAsBaseline();
    }
    isInitialized_ = true;
    return Notify(Feature::AppCompat, Notification::ShortcutApplied);
}

// Only the sheets load the shortcuts page, whose summary links carry the values of the shipped shortcuts.
bool CShortcutsHandler::HasSummary() const {
    return services_->IsFeatureSupported(ShortcutControl::Save) || services_->IsFeatureSupported(Feature::FirstLink);
}

// Elsewhere a document keeps its settings, also where the shortcut that it names is unknown.
void CShortcutsHandler::LoadSummary(QueueKind queue, const std::set<FeatureId>& restored) {
    MirrorFeatures(LoadCurrentShortcut(), queue);
    TakeDefaultsAsBaseline();
    // What was changed when the page was last open can still be saved.
    if (features_.Current(Feature::ShortcutModified) != Changed)
        return;
    for (const FeatureId feature : restored) {
        if (features_.Current(feature) != optionSnapshot_[feature])
            OnFeatureChanged(feature);
    }
}

// A sheet that opens finds the pool as the last command left it, or as it was before: not half changed by one
// that never ended. Unless the pool is held just now, by a command that has not ended yet.
void CShortcutsHandler::RecoverPool() {
    const MachineLock lock = pool_.TryLock();
    if (lock.IsHeld())
        PoolChange::Recover(pool_);
    mirror_.DropStale(pool_);
}

void CShortcutsHandler::OpenPool() {
    const std::wstring printerName = services_->PrinterName();
    pool_ = ShortcutPool(printerName, ShortcutPool::ProbePrinterDataAccess(printerName, services_), services_);
}

void CShortcutsHandler::RestrictToDefaultShortcut() {
    for (const OptionId shortcut : features_.Options(Feature::Shortcuts)) {
        if (shortcut != Shortcut::FactoryDefaults)
            features_.Remove(Feature::Shortcuts, shortcut);
    }
    features_.Force(Feature::Shortcuts, Shortcut::FactoryDefaults);
    if (!customized_ || features_.Has(Feature::Shortcuts, customized_->baseId))
        return;
    customized_->baseId = Shortcut::FactoryDefaults;
    customized_->baseName = NameOf(Shortcut::FactoryDefaults);
    MirrorCustomized();
}

// A list that is held to the factory defaults shows none of the user's.
void CShortcutsHandler::ListUserShortcuts(bool isListed) {
    const ShortcutIndex index = pool_.ReadShortcutPool();
    userShortcutCount_ = static_cast<int>(index.size());
    shippedShortcutCount_ = services_->GetOptionCount(Feature::Shortcuts);
    services_->GetFeatureRangeMax(Feature::Shortcuts, maxShortcuts_);
    if (!isListed)
        return;
    for (const ShortcutIndexEntry& entry : index)
        ListShortcut(entry.id, entry.baseId, entry.name, GetShortcutBitmapId(entry.baseId));
}

void CShortcutsHandler::ListShortcut(OptionId id, OptionId anchor, const std::wstring& name, DWORD bitmapId) {
    OptionInfo option{};
    option.OptionIndex = id;
    option.FeatureId = Feature::Shortcuts;
    option.BitmapId = bitmapId;
    option.State = option.LoadedState = OptionState::Available;
    CopyText(option.DisplayText, name);
    services_->UpdateOption(classId_, Feature::Shortcuts, anchor, id, option);
}

// Answers the record when the current shortcut is one of the user's.
std::optional<ShortcutRecord> CShortcutsHandler::LoadCurrentShortcut() {
    features_.Disable(ShortcutControl::Save);
    features_.Disable(ShortcutControl::Reset);
    OptionId current = 0;
    bool isGone = false;
    if (services_->GetCurrentOption(Feature::Shortcuts, current, nullptr, &isGone) != kSuccess)
        return std::nullopt;

    const auto record = RecordOf(current);
    const OptionId root = ResolveRootShortcut(record ? record->baseId : current);
    if (isGone || (IsUserShortcutId(current) && !record)) {
        features_.Set(Feature::Shortcuts, root);
        services_->ResetToDefaults(Feature::Shortcuts);
    }
    ClearLinkFeatures();
    LoadShortcutRows(root, record.has_value());
    features_.Enable(ShortcutControl::Delete, MayDelete(CurrentShortcut()));
    return record;
}

// For the buttons, a later feature overrules an earlier one.
void CShortcutsHandler::MirrorFeatures(const std::optional<ShortcutRecord>& record, QueueKind queue) {
    std::optional<OptionId> modified;
    for (FeatureId feature = Feature::FirstDevice; feature <= kLastShortcutFeature; ++feature) {
        const auto link = features_.FindLinkFeature(feature);
        if (!link) {
            const OptionId now = features_.Current(Feature::ShortcutModified);
            if (std::exchange(modified, now) != now && (now == Unchanged || now == Changed))
                ShowChanged(now == Changed);
            continue;
        }
        modified.reset();
        const FeatureOption source{feature, features_.Current(feature)};
        const auto [linkOption, wasMissing] = links_.MirrorAtStart(*link, feature, queue);
        if (wasMissing)
            ShowChanged(!record);
        if (record)
            CompareWithRecord(*record, *link, source);
        else if (features_.Default(link->id) != (linkOption != 0 ? linkOption : source.option))
            ShowChanged(true);
    }
    if (CurrentShortcut() == Shortcut::FactoryDefaults) {
        for (const FeatureId link : shortcutFeatures_)
            features_.Disable(link);
    }
}

void CShortcutsHandler::CompareWithRecord(const ShortcutRecord& record, const FeatureLink& link, FeatureOption source) {
    if (record.settings.empty())
        return;
    const auto setting = std::ranges::find(record.settings, source.feature, &ShortcutSetting::featureId);
    if (setting == record.settings.end()) {
        if (features_.Default(link.id) != source.option)
            ShowChanged(true);
        return;
    }
    const OptionId linkOption =
        link.paired ? features_.LinkOption(link.id, {source.feature, setting->option}) : setting->option;
    if (setting->customOption > 0 && !features_.Has(link.id, setting->customOption))
        features_.Add(link.id, setting->customOption, {source.feature, setting->customOption});
    else if (!features_.Has(link.id, linkOption) && source.feature == Feature::Duplex &&
             features_.Current(Feature::DuplexUnit) == NotInstalled)
        features_.Remove(link.id, features_.LinkOption(link.id, {Feature::Duplex, AutomaticDuplex}));
    if (setting->option != source.option)
        ShowChanged(true);
}

void CShortcutsHandler::TakeDefaultsAsBaseline() {
    optionSnapshot_.clear();
    for (FeatureId feature = Feature::FirstDevice; feature <= kLastShortcutFeature; ++feature) {
        const auto link =
            feature == Feature::PrintColorAsGrayOptions ? std::nullopt : features_.FindLinkFeature(feature);
        if (const auto option = features_.Default(link ? link->id : feature))
            optionSnapshot_[feature] = *option;
    }
}

void CShortcutsHandler::ShowChanged(bool changed) {
    features_.Enable(ShortcutControl::Save, changed);
    features_.Enable(ShortcutControl::Reset, changed);
    features_.Enable(ShortcutControl::Delete, !changed && MayDelete(CurrentShortcut()));
}

bool CShortcutsHandler::MayDelete(OptionId shortcut) const {
    return IsUserShortcutId(shortcut) && pool_.MayChange(NameOf(shortcut));
}

QueueKind CShortcutsHandler::GetQueueKind() const {
    const auto printer = services_->PrinterInfo2();
    return {.direct = printer && (printer->Attributes & PRINTER_ATTRIBUTE_DIRECT),
            .remote = !printer || !IsLocalQueue(*printer)};
}

EngineStatus CShortcutsHandler::Notify(FeatureId target, Notification code, void* data, void* reply) {
    return services_->SendFeatureNotification(Feature::Shortcuts, target, code, data, reply);
}

EngineStatus CShortcutsHandler::OnNotify(FeatureId, Notification code, void* data, void*) {
    if (code != Notification::PaperOptionRemoved)
        return kSuccess;
    const auto link = services_ && data ? features_.FindLinkFeature(Feature::PaperSize) : std::nullopt;
    return link ? services_->RemoveOption(classId_, link->id, *static_cast<const OptionId*>(data)) : kFailure;
}
