// Choosing a shortcut, going back to it, and changing its summary.

#include "common/owners.h"
#include "uiplugin/shortcuts/shortcuts_handler.h"

using namespace KnownOption;

namespace {

// Controls through which other handlers are reached.
constexpr FeatureId kToolboxButton = 6005;
constexpr FeatureId kFormWidthRange = 6015;
constexpr FeatureId kPopupControl = 6334;
constexpr FeatureId kShowTilesButton = 6349;

constexpr OptionId kTray2Bin = 9;
constexpr DWORD kUnreadableText = 5424;
// An option of PrintColorAsGrayOptions that no shortcut offers.
constexpr OptionId kUnofferedGray = 5;

bool NeedsSpooler(FeatureId feature) {
    return feature == Feature::Duplex || feature == Feature::NupChoice;
}

}  // namespace

EngineStatus CShortcutsHandler::OnControlCommand(FeatureId control) {
    if (!services_)
        return kFailure;
    if (hasSummary_)
        mirror_.Retry(pool_);
    switch (control) {
    case Feature::Shortcuts: return OnShortcutChosen();
    case ShortcutControl::Reset: return OnReset();
    case ShortcutControl::Name: return OnNameChanged();
    case ShortcutControl::AcceptName: return OnSave();
    case ShortcutControl::Delete: return OnDelete();
    }
    const bool isSummary = control >= ShortcutControl::FirstSummary && control <= ShortcutControl::LastSummary;
    return isSummary ? OnSummaryChanged(control) : kSuccess;
}

std::optional<LocatedRecord> CShortcutsHandler::LocateOrTell(OptionId shortcut) {
    if (!IsUserShortcutId(shortcut))
        return LocatedRecord{true, std::nullopt};
    LocatedRecord located = pool_.LocateShortcutRecord(NameOf(shortcut));
    if (located.isReadable)
        return located;
    Tell(kUnreadableText);
    return std::nullopt;
}

// A shortcut that cannot be read leaves the settings, and the list, as they were.
EngineStatus CShortcutsHandler::OnShortcutChosen() {
    OpenPool();
    const OptionId shortcut = CurrentShortcut();
    const auto located = LocateOrTell(shortcut);
    if (!located) {
        if (const FeatureEntry* entry = features_.Entry(Feature::Shortcuts); entry && entry->info.Previous != shortcut)
            features_.Force(Feature::Shortcuts, entry->info.Previous);
        return kFailure;
    }
    applyShortcutValues_ = selectingShortcut_ = true;
    const ScopeExit selected([&] { selectingShortcut_ = false; });
    optionSnapshot_.clear();
    changedFeatures_.clear();
    DropCustomized();

    EngineStatus applied = kSuccess;
    if (IsUserShortcutId(shortcut)) {
        applied = ApplyShortcut(shortcut, located->record);
    } else {
        services_->ResetToDefaults(Feature::Shortcuts);
        ApplyShippedShortcut(shortcut, /*keepEnabled*/ false);
        if (shortcut == Shortcut::FactoryDefaults)
            RestoreFactoryDefaults();
    }

    Notify(Feature::AppCompat, Notification::ShortcutApplied);
    Notify(Feature::PaperSizeText, Notification::RefreshPaperSizeText);
    LONG hasToolbox = 0;
    Notify(kToolboxButton, Notification::IsToolboxPresent, nullptr, &hasToolbox);
    OptionId duplex = features_.Current(Feature::Duplex);
    Notify(Feature::Poster, Notification::ShortcutChosen, &duplex);
    ShowChanged(false);
    features_.Withdraw(Feature::PrintColorAsGrayOptions, kUnofferedGray);

    const QueueKind queue = GetQueueKind();
    for (FeatureId feature = Feature::FirstDevice; feature <= kLastShortcutFeature; ++feature) {
        if (!services_->IsFeatureSupported(feature))
            continue;
        AdaptToPrinter({feature, features_.Current(feature)}, queue);
        optionSnapshot_[feature] = features_.Current(feature);
    }
    return applied;
}

void CShortcutsHandler::RestoreFactoryDefaults() {
    DeleteJobCheckFlags(services_->PrinterName());
    // The reset also hides the summary, which is to stay in view.
    services_->ResetToDefaults(Feature::Shortcuts);
    for (const FeatureId link : shortcutFeatures_) {
        if (services_->GetOptionCount(link) > 0)
            features_.Disable(link);
    }
    Notify(kPopupControl, Notification::ResetPopups);
    Notify(Feature::ColorSample, Notification::ResetColorAdjustments);
    Notify(Feature::PosterTiles, Notification::SelectAllTiles);
    Notify(Feature::PrintQuality, Notification::MaxDpiChanged);
    Notify(kFormWidthRange, Notification::RefreshUnits);
}

// A reset offers everything again, whatever this printer and this queue can do.
void CShortcutsHandler::AdaptToPrinter(FeatureOption current, QueueKind queue) {
    const auto link = features_.FindLinkFeature(current.feature);
    if (link && queue.remote)
        links_.RestrictForRemoteQueue(link->id, current.feature);
    switch (current.feature) {
    case Feature::Duplex:
        if (current.option == ManualDuplex)
            features_.Withdraw(Feature::PrintColorAsGrayOptions, Option::BlackOnly);
        DropAutomaticDuplex();
        break;
    case Feature::Poster:
        if (current.option != Off)
            features_.Enable(kShowTilesButton);
        break;
    case Feature::InputBin:
        if (features_.Current(Feature::Tray2) == NotInstalled)
            features_.Withdraw(Feature::InputBin, kTray2Bin);
        break;
    }
    if (link && queue.direct && NeedsSpooler(current.feature))
        features_.Disable(link->id);
}

// Without the duplex unit, a two-sided shortcut has the user turn the sheets.
void CShortcutsHandler::DropAutomaticDuplex() {
    if (!links_.LacksDuplexUnit())
        return;
    const auto found = features_.FindLinkFeature(Feature::Duplex);
    const FeatureId link = found ? found->id : 0;
    links_.RemoveDuplexUnitOptions(link);
    if (!features_.Has(Feature::Duplex, ManualDuplex)) {
        for (const FeatureId feature : {link, Feature::NupChoice, Feature::Duplex})
            features_.Set(feature, Off);
    } else if (features_.Current(Feature::Duplex) == AutomaticDuplex) {
        features_.Set(Feature::Duplex, ManualDuplex);
        if (features_.Current(Feature::BookletPrintingChoice) == Off)
            features_.Set(link, ManualDuplex);
    }
    features_.Withdraw(Feature::Duplex, AutomaticDuplex);
}

EngineStatus CShortcutsHandler::OnReset() {
    const OptionId shortcut = CurrentShortcut();
    const auto located = LocateOrTell(shortcut);
    if (!located)
        return kFailure;
    applyShortcutValues_ = true;
    {
        replayingSettings_ = true;
        const ScopeExit replayed([&] { replayingSettings_ = false; });
        services_->ResetToDefaults(Feature::Shortcuts);
        for (const FeatureId link : std::vector(shortcutFeatures_))
            OnControlCommand(link);
    }
    Notify(Feature::PosterTiles, Notification::SelectAllTiles);
    Notify(Feature::ColorSample, Notification::ResetColorAdjustments);
    Notify(Feature::Poster, Notification::ShortcutReset);
    if (IsUserShortcutId(shortcut))
        ApplyShortcut(shortcut, located->record);
    else
        ApplyShippedShortcut(shortcut, /*keepEnabled*/ false);
    DropAutomaticDuplex();
    Notify(Feature::AppCompat, Notification::ShortcutApplied);

    if (GetQueueKind().direct) {
        for (FeatureId link = Feature::FirstLink; link <= Feature::LastLink; ++link) {
            if (const auto targets = features_.LinkTargets(link); targets && NeedsSpooler(targets->first))
                features_.Disable(link);
        }
    }
    Notify(Feature::PaperSizeText, Notification::RefreshPaperSizeText);
    Notify(kFormWidthRange, Notification::RefreshUnits);
    DropCustomized();
    RefreshChangedSnapshot();
    ShowChanged(false);
    return kSuccess;
}

EngineStatus CShortcutsHandler::OnSummaryChanged(FeatureId link) {
    const OptionId value = features_.Current(link);
    if (!customized_)
        customized_ = NewCustomized();
    customized_->baseId = CurrentShortcut();
    UpdateCustomizedSetting(customized_->settings,
                            {link, SettingKind::Option, value, features_.Default(link) == value});
    if (customized_->settings.empty())
        customized_.reset();
    MirrorCustomized();
    if (const FeatureEntry* entry = features_.Entry(link); entry && entry->ui)
        SetLinkedFeatures(link, *entry->ui, value);
    return Notify(Feature::AppCompat, Notification::ShortcutApplied);
}

void CShortcutsHandler::SetLinkedFeatures(FeatureId link, const FeatureUiInfo& ui, OptionId value) {
    FeatureOption source{ui.SoftLinkFeatureId, value};
    if (ui.SecondLinkFeatureId == 0) {
        features_.Choose(source, replayingSettings_ ? 0 : kUserRequester);
    } else {
        source = features_.SourceOf(link, value).value_or(source);
        features_.Choose(source, 0);
        if (source.feature == Feature::Duplex) {
            if (IsTwoSidedOption(value) || source.option == AutomaticDuplex)
                features_.Set(Feature::BookletPrintingChoice, Off);
            if (value == Off) {
                features_.Disable(Feature::BookletPrintingChoice);
                features_.Disable(Feature::DuplexEdge);
            }
        } else if (source.feature == Feature::BookletPrintingChoice && IsTwoSidedOption(source.option)) {
            TurnOnTwoSided();
        } else if (source.feature == Feature::PrintColorAsGrayOptions) {
            features_.Set(Feature::PrintInColor, Gray);
        }
    }
    // The rules may have changed it again.
    features_.Choose(source, kUserRequester);
}
